// The 3D page's commands: equations, shapes and objects added, edited and
// deleted, default scales, colour schemes, the context command bar, and the
// placing of points and text boxes.
#include <algorithm>
#include <initializer_list>
#include <new>
#include <vector>

#include "core/mvcommandids.h"
#include "core/mvnumericutilities.h"
#include "core/mvvalidatedtriplevalues.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dequationlistcontrol.h"
#include "objects3d/equations/mv3dexpression.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/solids/mv3ddependenttextbox.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TWindow.h"
#include "platform/win/windialog.h"
#include "platform/win/wingdi.h"
#include "scene3d/mv3dtypeidregistration.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "scene3d/mvdirectx3dgraphaxiswalk.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvdialog.h"

using mvcommandbarwalk::ItemOf;
using mvscene3dwalk::ForEach;
using mvscene3dwalk::Selected;

namespace {

// Language text ids, resolved through mvstring::LoadLanguageText at the moment a dialog or message
// needs them, so the texts follow the language in force then.
constexpr int ManageListStringId = 16080;
constexpr int InformationCaptionStringId = 5000;
constexpr int ErrorCaptionStringId = 4000;
constexpr int DependantsQuestionStringId = 6005;
constexpr int PartOfShapeStringId = 65226;
// Marks a point that belongs to an image. RebuildShapePoints sets it, and DeleteObject refuses to
// delete a point that carries it, because the image's outline is built on that point.
constexpr uint32_t ShapeVertexFlag = mv3dcursor::FLAG_SHAPE_VERTEX;
// Shapes whose vertex points are their own (they move the shape); the
// points of the others, the images, follow their shape.
constexpr uint32_t OwnPointsFlags = 0x80 | mv3dgroupobject::FLAG_DRAGGABLE;
// Passed to SetDrawOptions with an options record in which just the two colours were filled in.
// The mask names those two, so the record's other, default values are not meant to replace the
// object's own.
constexpr int ColourMask =
    mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR | mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1;
// The same value as the 0 entries in ContextCommands. A mark is a real but temporary button on the
// bar: AddCommandBarControl adds it and FillContextCommandBar deletes it again, so its caption is
// not meant to be seen.
constexpr LONG GroupMarkId = 0;
constexpr const char16_t* GroupMarkCaption = u"Dummy";

// Rounded to nine decimals. These serve as axis limits in SetDefaultRanges, where that is close
// enough; they are not meant for calculating with angles.
constexpr double Pi = 3.141592654;
constexpr double TwoPi = 6.283185308;

// The context bar's commands; 0 marks the end of a group.
constexpr int ContextCommands[] = {CmEnterEquationId,
                                   0,
                                   CmEditObjectId,
                                   CmEditDrawOptionsId,
                                   CmAnimateObjectId,
                                   CmDeleteObjectsId,
                                   CmHideObjectsId,
                                   CmUnhideObjectsId,
                                   CmUnhideAllId,
                                   CmDrawCoOrdinateBoxId,
                                   0,
                                   CmEnterCoOrdinatesId,
                                   CmEnterVectorStraightLineId,
                                   CmEnterVectorPlaneId,
                                   CmPlaneThroughPointId,
                                   CmAttachToObjectId,
                                   CmSelectAllPointsId,
                                   0,
                                   CmEnterShapeId,
                                   CmGroupToShapeId,
                                   CmUngroupShapeId,
                                   0,
                                   CmTextBoxId,
                                   0,
                                   CmLineParallelToXAxisId,
                                   CmLineParallelToYAxisId,
                                   CmLineParallelToZAxisId,
                                   CmStraightLineId,
                                   CmLineSegmentId,
                                   CmGradientId,
                                   CmNormalLineId,
                                   CmLineFromVectorId,
                                   CmTangentId,
                                   CmVectorId,
                                   CmCreateVectorId,
                                   CmNegativeVectorId,
                                   CmMultiplyVectorId,
                                   CmCopyVectorId,
                                   CmUnitVectorId,
                                   CmAddVectorsId,
                                   CmSubtractVectorsId,
                                   CmCrossProductId,
                                   CmNormalUnitVectorId,
                                   CmVelocityVectorId,
                                   CmAccelerationVectorId,
                                   CmScalarProductId,
                                   CmAngleBetweenId,
                                   CmPlanePerpendicularToXAxisId,
                                   CmPlanePerpendicularToYAxisId,
                                   CmPlanePerpendicularToZAxisId,
                                   CmPlaneThreePointsId,
                                   CmTangentPlaneId,
                                   CmNormalPlaneId,
                                   CmPlaneFromVectorId,
                                   CmPlanePointAndLineId,
                                   CmPlaneTwoLinesId,
                                   CmPlanePointAndVectorsId,
                                   CmCircleRadiusId,
                                   CmCircleThreePointsId,
                                   CmCircleInPlaneId,
                                   CmCirclePerpendicularToPlaneId,
                                   CmCylinderId,
                                   CmConeId,
                                   CmSphereId,
                                   CmParallelepipedId,
                                   CmMeanId,
                                   CmIntersectionOfLinesId,
                                   CmIntersectionOfPlanesId,
                                   CmClosestPointId,
                                   CmShortestDistanceId,
                                   CmClosestPointOnPlaneId,
                                   CmIntersectionLineAndPlaneId,
                                   CmIntersectionLineId,
                                   0,
                                   CmRotationAboutXAxisId,
                                   CmRotationAboutYAxisId,
                                   CmRotationAboutZAxisId,
                                   CmRotationAboutLineId,
                                   CmReflectionInXEquals0Id,
                                   CmReflectionInYEquals0Id,
                                   CmReflectionInZEquals0Id,
                                   CmReflectionInPlaneId,
                                   CmEnlargementId,
                                   CmMatrixTransformationId,
                                   CmFindAreaId,
                                   CmFindVolumeId};

// The grid members do not map one to one by name. ApplyColourScheme gives gridFirst to the axes,
// gridSecond to the grid lines, and gridOthers to both the numbers and the labels.
struct TColourScheme {
    TColor background;
    TColor gridFirst, gridSecond, gridOthers;
    TColor keyBackground, keyText, keyFrame;
};

// A scheme number is an index into this table, so the rows must stay in step with the scheme
// constants below. The last row repeats the colours of row 0; it differs in the larger fonts that
// ApplyColourScheme picks for it.
constexpr TColourScheme ColourSchemes[] = {
    {TColor::Black, TColor::White, TColor(128, 128, 128), TColor::White, TColor::Black, TColor::White,
     TColor::White},
    {TColor::White, TColor::Black, TColor(128, 128, 128), TColor::Black, TColor::White, TColor::Black,
     TColor::Black},
    {TColor(175, 238, 238), TColor::Black, TColor(128, 128, 128), TColor::Black, TColor(64, 224, 208),
     TColor(0, 0, 139), TColor::Black},
    {TColor(255, 215, 0), TColor::Black, TColor(128, 128, 128), TColor::Black, TColor(255, 173, 91),
     TColor::LtRed, TColor::Black},
    {TColor(194, 194, 194), TColor::Black, TColor(40, 40, 40), TColor::Black, TColor(141, 141, 141),
     TColor::Black, TColor::Black},
    {TColor::Black, TColor::White, TColor(128, 128, 128), TColor::White, TColor::Black, TColor::White,
     TColor::White},
};
// Row numbers in ColourSchemes. Inserting or moving a row there means changing these as well. Rows
// 3 and 4 have no constant here and are reached by number.
constexpr int DarkScheme = 0;
constexpr int LightScheme = 1;
constexpr int MediumScheme = 2;
constexpr int LargeFontScheme = 5;
// Copied whole into LOGFONTW::lfFaceName, which holds 32 characters with the terminating null. A
// longer replacement has to stay within 31.
constexpr const char16_t* KeyFontFace = u"Arial for Mirovanta Uni";

// Gives null when there is no key or the key has no parent. MessageBoxW accepts a null owner, and
// the box then has no owner window to disable while it is open.
HWND OwnerOf(const mv3dequationlistcontrol* key) {
    return key != nullptr && key->GetParentO() != nullptr ? key->GetParentO()->GetHandle() : nullptr;
}

// Returns the id of the button pressed, such as IDYES. The two strings are locals so that the text
// pointers stay valid for as long as the message box is open.
int Ask(HWND owner, int questionId, int captionId, UINT type) {
    const mvstring question = mvstring::LoadLanguageText(questionId);
    const mvstring caption = mvstring::LoadLanguageText(captionId);
    return MessageBoxW(owner, question.GetText(), caption.GetText(), type);
}

// An expression is drawn and selected on the page, but editing and deleting work on the equation
// that owns it. Other objects, and an expression without an owner, come back as they are. Null
// comes back as null, which DeleteObject relies on when it tests after this call.
mv3daxisobject* EquationOf(mv3daxisobject* object) {
    if (auto* expression = dynamic_cast<mv3dexpression*>(object);
        expression != nullptr && expression->owner) {
        return expression->owner;
    }
    return object;
}

// The list's instance can be null, which counts as having no dependants.
bool HasDependants(const mvaxisobject& object) {
    return object.GetChildren().GetInstance() != nullptr &&
           object.GetChildren().GetInstance()->GetCount() > 0;
}

int CountOf(const mvdoublelist& list) {
    return list.GetInstance() != nullptr ? list.GetInstance()->GetCount() : 0;
}

} // namespace

// Equations

int mvdirectx3dgraphaxis::EnterEquation(TWindow* page) {
    // The colour is fetched before the equation is added. It is applied afterwards, and just when
    // something was added: a result below 1 goes back to the caller with the page unchanged.
    TColor next;
    GetNextObjectColour(&next);
    const int result = equations.AddEquation(page);
    if (result < 1) {
        return result;
    }
    // Relies on AddEquation leaving the new equation as the list's current one. If the current
    // entry is some other type, the colours are skipped.
    if (auto* equation = dynamic_cast<mv3dequation*>(equations.GetCurrent())) {
        mvaxisobjectdrawoptions options;
        options.lineColour = next;
        options.fillColour1 = next;
        equation->SetDrawOptions(options, ColourMask);
    }
    ApplyDefaultAppearance();
    return result;
}

// The equation list decides which equation is edited. To edit a particular one, move the list to
// it first, as EditObject does with MoveToObject. A result below 1 leaves the displayed details
// alone.
int mvdirectx3dgraphaxis::EditEquation(TWindow* page) {
    const int result = equations.EditFirstEquation(page);
    if (result >= 1) {
        ShowSelectedDetails();
    }
    return result;
}

int mvdirectx3dgraphaxis::ManageList(TWindow* page) {
    mvstring title = mvdialog::CaptionForPage(mvstring::LoadLanguageText(ManageListStringId), page);
    // Any result but 1 leaves before the deleted list is touched, so equations are taken off the
    // page just when the dialog is accepted.
    if (equations.Edit(page, title) != 1) {
        return 0;
    }
    // Two steps, in this order: DeleteOneEquation needs each equation to be still alive while it
    // takes it off the page, and RemoveAll then empties the list and frees those that nothing else
    // refers to.
    mvdoublelist& deleted = equations.GetDeletedEquations();
    ForEach<mv3dequation>(deleted, [this](mv3dequation& equation) { DeleteOneEquation(&equation, true); });
    deleted.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    ApplyDefaultAppearance();
    return 1;
}

// Turns a menu command into a row number of ColourSchemes. For other commands it gives -1, which
// ShowsSchemeBackground and ApplyColourScheme both reject by their range test.
int mvdirectx3dgraphaxis::BackgroundSchemeOf(int command) {
    switch (command) {
    case CmDarkBackgroundId:
        return DarkScheme;
    case CmMediumBackgroundId:
        return MediumScheme;
    case CmLightBackgroundId:
        return LightScheme;
    default:
        return -1;
    }
}

// Compares the background colour and nothing else, so more than one scheme can match: with a black
// background both scheme 0 and scheme 5 give true. The range test comes first because the table is
// indexed with the same number.
bool mvdirectx3dgraphaxis::ShowsSchemeBackground(int scheme) const {
    return scheme >= 0 && scheme < static_cast<int>(std::size(ColourSchemes)) &&
           backgroundColour == ColourSchemes[scheme].background;
}

// Shapes and objects

// A new shape from its dialog, selected; nothing when the dialog is cancelled.
int mvdirectx3dgraphaxis::EnterShape(TWindow* page) {
    // Until it is appended to the objects list the new shape belongs to this method, so each early
    // return after this must delete it.
    mv3daxisobject* shape = Create3dObjectOfType(mv3dgroupobject::TYPE_SHAPE);
    if (shape == nullptr) {
        return 0;
    }
    // Set before the dialog opens, so that the shape already knows the page's grid while it is
    // being edited.
    shape->Set3dGrid(&grid);
    mvstring title;
    if (shape->Edit(page, title) != 1) {
        delete shape;
        return 0;
    }
    // The dialog has settled the vertices by now, so the points can be made from them. For a shape
    // of another class the cast gives null, and RebuildShapePoints then does nothing.
    RebuildShapePoints(dynamic_cast<mv3dgroupobject*>(shape));
    mvaxisobjectdrawoptions options;
    options.lineColour = TColor::LtBlue;
    options.fillColour1 = TColor::LtBlue;
    shape->SetDrawOptions(options, ColourMask);
    shape->SetSelected(1);
    shape->Recalculate();
    objects.GetInstance()->Append(shape);
    ShowSelectedDetails();
    return 1;
}

int mvdirectx3dgraphaxis::EditObject(TWindow* page, mv3daxisobject* object) {
    // The object passed in comes first, then the selected object, then the selected point. With
    // none of them the method returns 0, which reports that nothing was edited.
    if (object == nullptr) {
        object = GetSelectedObject();
    }
    if (object == nullptr) {
        object = GetSelectedPoint();
    }
    if (object == nullptr) {
        return 0;
    }
    object = EquationOf(object);
    if (auto* equation = dynamic_cast<mv3dequation*>(object)) {
        // EditEquation takes no equation; it works from the list's position, so the list is moved
        // to this equation first.
        equations.GetInstance()->MoveToObject(equation);
        return EditEquation(page);
    }
    mvstring title;
    if (object->Edit(page, title) != 1) {
        return 0;
    }
    // Editing may have changed the number or place of the vertices. The shape's own points are
    // remade first, then the images built from it, which would otherwise still show the old
    // outline.
    if (object->GetTypeId() == mv3dgroupobject::TYPE_SHAPE) {
        RebuildShapePoints(dynamic_cast<mv3dgroupobject*>(object));
        RebuildDependentShapes(object);
    }
    // A point is not recalculated here, but its dependants are, by the call below that runs for
    // all types.
    if (object->GetTypeId() != mv3daxisobject::TYPE_3D_POINT) {
        object->Recalculate();
    }
    object->RecalculateDependents3d(nullptr, 0);
    ShowSelectedDetails();
    return 1;
}

// Returns 1 when the object was deleted and 0 when it was refused or the user answered No. With
// ask false neither the question nor the error message appears; DeleteObjectsCommand uses that
// because it has asked once for the whole selection.
int mvdirectx3dgraphaxis::DeleteObject(mv3daxisobject* object, bool ask) {
    object = EquationOf(object);
    if (object == nullptr) {
        return 0;
    }
    if (ask && HasDependants(*object) &&
        Ask(OwnerOf(keyControl), DependantsQuestionStringId, InformationCaptionStringId,
            MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return 0;
    }
    // A vertex point of an image cannot go by itself. The refusal holds with ask false too; just
    // the message is left out.
    if ((object->GetFlags() & ShapeVertexFlag) != 0) {
        if (ask) {
            Ask(OwnerOf(keyControl), PartOfShapeStringId, ErrorCaptionStringId, MB_OK | MB_ICONEXCLAMATION);
        }
        return 0;
    }
    // Done for points and other objects alike, before either is removed, so that no parent keeps
    // the deleted object among its children.
    object->DetachFromParents(0, -1);
    if (auto* point = dynamic_cast<mv3dcursor*>(object)) {
        return DeletePoint(point);
    }
    // Dependants go while the object still exists, because they are found through it. The removal
    // below may free the object, so nothing after it may use the pointer unless the caller holds a
    // reference.
    RemoveDependentsOf(object);
    if (auto* equation = dynamic_cast<mv3dequation*>(object)) {
        equations.GetInstance()->RemoveObject(equation, mvdoublelistinstance::DeleteUnreferenced);
        // The key lists the equations, so it is refilled after one goes, provided its window
        // exists.
        if (keyControl != nullptr && keyControl->GetHandle() != nullptr) {
            keyControl->Refill();
        }
    } else {
        objects.GetInstance()->RemoveObject(object, mvdoublelistinstance::DeleteUnreferenced);
    }
    return 1;
}

// A shape that is not selected keeps the point's place as a plain vertex
// and stays; the point's other dependants go.
int mvdirectx3dgraphaxis::DeletePoint(mv3dcursor* point) {
    // The shapes to keep are gathered first because the loop below removes children from the very
    // list being walked. Selected shapes are left out: they are being deleted as well.
    std::vector<mv3dgroupobject*> shapes;
    ForEach<mv3dgroupobject>(point->GetChildren(), [&shapes](mv3dgroupobject& shape) {
        if (shape.IsSelected() == 0) {
            shapes.push_back(&shape);
        }
    });
    for (mv3dgroupobject* shape : shapes) {
        // The shape copies the point in as a vertex before the link is cut, and its images are
        // rebuilt once it has its new form. Cutting the link also keeps the shape out of the
        // removal of dependants that follows.
        shape->AddVertexFromPoint(point);
        point->RemoveChild(shape);
        RebuildDependentShapes(shape);
    }
    if (shapes.empty()) {
        RemoveDependentsOf(point);
    } else {
        point->RemoveDependentsFromLists(&equations, &objects, &points, &textBoxes, nullptr, nullptr,
                                         nullptr);
    }
    points.GetInstance()->RemoveObject(point, mvdoublelistinstance::DeleteUnreferenced);
    return 1;
}

// Each image once, at its last place in the collection, so that an image
// of an image builds after its source. Shapes grouped from points keep
// their elements: only images build from another shape.
void mvdirectx3dgraphaxis::RebuildDependentShapes(mv3daxisobject* object) {
    // This list just borrows the dependants. If it owned them, they would be deleted with it when
    // the method returns.
    mvdoublelist dependants;
    dependants.GetInstance()->SetOwnsObjects(false);
    object->CollectDependents(dependants);
    std::vector<mv3dgroupobject*> images;
    ForEach<mv3dgroupobject>(dependants, [&images](mv3dgroupobject& image) {
        if (image.GetFixedParentCount() > 0) {
            // Erasing before appending moves a repeated image to the end. If the collection gives
            // A, B, A, the result is B, A, so A is built after B.
            std::erase(images, &image);
            images.push_back(&image);
        }
    });
    for (mv3dgroupobject* image : images) {
        // The order matters: the vertices are built from the source shape first, and the image's
        // points are then remade on those vertices.
        image->BuildFromPoints();
        image->Recalculate();
        RebuildShapePoints(image);
    }
}

// Answering No to the dependants question deletes nothing and reports
// nothing done, so that no undo step is recorded.
int mvdirectx3dgraphaxis::DeleteObjectsCommand() {
    // Copies of the selection, taken before anything is deleted, because deleting changes both the
    // lists and what is selected in them.
    const std::vector<mv3daxisobject*> selectedEquations = Selected(equations);
    const std::vector<mv3daxisobject*> selectedPoints = Selected(points);
    const std::vector<mv3daxisobject*> selectedObjects = Selected(objects);
    const std::vector<mv3daxisobject*> selectedBoxes = Selected(textBoxes);
    bool dependants = false;
    bool partOfShape = false;
    for (const std::vector<mv3daxisobject*>* list :
         std::initializer_list<const std::vector<mv3daxisobject*>*>{&selectedEquations, &selectedObjects}) {
        for (mv3daxisobject* object : *list) {
            dependants = dependants || HasDependants(*object);
        }
    }
    // Points follow a milder rule than other objects: a single dependant that is a shape needs no
    // question. So no child or one shape passes silently, while one line, or two shapes, makes the
    // question appear.
    for (mv3daxisobject* point : selectedPoints) {
        const int count = CountOf(point->GetChildren());
        const auto* only =
            count == 1 ? dynamic_cast<const mvaxisobject*>(point->GetChildren().GetInstance()->GetAt(0))
                       : nullptr;
        dependants = dependants || count > 1 ||
                     (count == 1 && (only == nullptr || only->GetTypeId() != mv3dgroupobject::TYPE_SHAPE));
        // A vertex point whose selection state is 2 raises no message. DeleteObject refuses it all
        // the same.
        partOfShape = partOfShape || ((point->GetFlags() & ShapeVertexFlag) != 0 && point->IsSelected() != 2);
    }
    if (dependants && Ask(OwnerOf(keyControl), DependantsQuestionStringId, InformationCaptionStringId,
                          MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return 0;
    }
    // The message does not stop the command. The rest of the selection is still deleted, while
    // DeleteObject turns down the vertex points one by one.
    if (partOfShape) {
        Ask(OwnerOf(keyControl), PartOfShapeStringId, ErrorCaptionStringId, MB_OK | MB_ICONEXCLAMATION);
    }
    // Each is held while the others go: deleting one may drop another.
    std::vector<mv3daxisobject*> all;
    for (const std::vector<mv3daxisobject*>* list :
         std::initializer_list<const std::vector<mv3daxisobject*>*>{&selectedEquations, &selectedPoints,
                                                                    &selectedObjects}) {
        all.insert(all.end(), list->begin(), list->end());
    }
    for (mv3daxisobject* object : all) {
        object->AddReference();
    }
    bool pointDeleted = false;
    for (mv3daxisobject* object : all) {
        // An earlier deletion in this loop may have taken this object off the page as a dependant.
        // The reference keeps the pointer valid, and the search shows whether there is still
        // something to delete.
        const bool inList = equations.GetInstance()->IndexOf(object, 0) >= 0 ||
                            points.GetInstance()->IndexOf(object, 0) >= 0 ||
                            objects.GetInstance()->IndexOf(object, 0) >= 0;
        if (inList && DeleteObject(object, false) == 1 && dynamic_cast<mv3dcursor*>(object) != nullptr) {
            pointDeleted = true;
        }
    }
    // An object that left its list while it was held here was not freed then. When this was the
    // last reference, it is freed now; objects that were refused remain in their lists.
    for (mv3daxisobject* object : all) {
        if (object->ReleaseReference() < 1) {
            delete object;
        }
    }
    // The deleted points took the selection with them, so the list's current point, if there is
    // one, becomes the selected point.
    if (pointDeleted) {
        if (auto* current = dynamic_cast<mv3daxisobject*>(points.GetCurrent())) {
            current->SetSelected(1);
        }
    }
    for (mv3daxisobject* box : selectedBoxes) {
        box->DetachFromParents(0, -1);
        textBoxes.GetInstance()->RemoveObject(box, mvdoublelistinstance::DeleteUnreferenced);
    }
    ShowSelectedDetails();
    return 1;
}

// Scales and colours

int mvdirectx3dgraphaxis::SetDefaultScales() {
    // Called before the new ranges are set, since afterwards the old ones could no longer be read
    // from the grid. The rebuild option then makes the grid be built anew for the new ranges.
    SaveRanges();
    SetDefaultRanges();
    grid.options |= mvdirectx3dgrid::OPTION_REBUILD;
    return 1;
}

// Without an angle equation each axis runs from -4 to 4. With one solved for z, x and y run from
// -90 to 360 in degrees, or from -Pi to 2 Pi in radians, and z from -2 to 2. If the page has a
// shape, the ranges are then widened to take it in.
void mvdirectx3dgraphaxis::SetDefaultRanges() {
    // The pi markings are cleared for all three axes first, so that an axis which no longer has an
    // angle range loses its mark. Those still needed are set again from piBits.
    grid.options &= ~(mvdirectx3dgrid::OPTION_X_IN_PI | mvdirectx3dgrid::OPTION_Y_IN_PI |
                      mvdirectx3dgrid::OPTION_Z_IN_PI);
    const mv3dequation* first = GetCurrentEquation();
    const bool radians = grid.angleMode == mvdirectx3dgrid::RADIANS;
    const double low = radians ? -Pi : -90.0;
    const double high = radians ? TwoPi : 360.0;
    // The three lows come first and then the three highs, in the order SetRanges takes them. An
    // axis therefore has its low at index axis and its high at axis + 3.
    double r[6] = {-4, -4, -4, 4, 4, 4};
    uint32_t piBits = 0;
    if (first != nullptr && first->angleUse != mv3dequation::ANGLE_NONE &&
        first->angleUse != mv3dequation::ANGLE_UNSET) {
        // The axis that is solved for keeps -2 to 2; the other two take the
        // angle range.
        int solved = -1;
        switch (first->GetCurveKind()) {
        case mv3dcursor::KIND_Z_SOLVED:
            solved = 2;
            break;
        case mv3dcursor::KIND_X_SOLVED:
            solved = 0;
            break;
        case mv3dcursor::KIND_Y_SOLVED:
            solved = 1;
            break;
        default:
            return;
        }
        for (int axis = 0; axis < 3; ++axis) {
            r[axis] = axis == solved ? -2.0 : low;
            r[axis + 3] = axis == solved ? 2.0 : high;
            if (radians && axis != solved) {
                // Shifting the x option by 1 or 2 has to give the y or z option, so the three
                // option bits must stay next to each other in that order.
                piBits |= mvdirectx3dgrid::OPTION_X_IN_PI << axis;
            }
        }
    }
    grid.options |= piBits;
    grid.SetRanges(r[0], r[1], r[2], r[3], r[4], r[5]);
    bool shape = false;
    ForEach<mv3daxisobject>(objects, [&](mv3daxisobject& object) {
        shape = shape || object.GetTypeId() == mv3dgroupobject::TYPE_SHAPE;
    });
    // AutoScale overwrites the grid's ranges, so the defaults kept in r are joined with the fitted
    // ones: the lower low and the higher high win. A default of -4 to 4 and a fitted -1 to 10 give
    // -4 to 10.
    if (shape) {
        AutoScale();
        double fitted[6];
        grid.GetRanges(&fitted[0], &fitted[1], &fitted[2], &fitted[3], &fitted[4], &fitted[5]);
        grid.SetRanges(std::min(r[0], fitted[0]), std::min(r[1], fitted[1]), std::min(r[2], fitted[2]),
                       std::max(r[3], fitted[3]), std::max(r[4], fitted[4]), std::max(r[5], fitted[5]));
    }
}

// Returns 0 and changes nothing for a number outside the table. With keepFonts not 0 just the
// colours change, and the fonts of the axes and the key stay as they are.
int mvdirectx3dgraphaxis::ApplyColourScheme(int scheme, int keepFonts) {
    if (scheme < 0 || scheme >= static_cast<int>(std::size(ColourSchemes))) {
        return 0;
    }
    const TColourScheme& colours = ColourSchemes[scheme];
    backgroundColour = colours.background;
    grid.drawOptions.axesColour = colours.gridFirst;
    grid.drawOptions.gridColour = colours.gridSecond;
    grid.drawOptions.numbersColour = colours.gridOthers;
    grid.drawOptions.labelsColour = colours.gridOthers;
    if (keepFonts == 0) {
        const bool large = scheme == LargeFontScheme;
        HDC screen = GetDC(nullptr);
        // Converts points to pixels at the screen's resolution. At 96 dpi, 8 points give -11, 10
        // give -13 and 13 give -17; a negative lfHeight asks for the height of the characters and
        // not of the line. For the grid fonts nothing but the height changes.
        const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        ReleaseDC(nullptr, screen);
        grid.drawOptions.numbersFont.lfHeight = -MulDiv(large ? 13 : 8, dpi, 72);
        grid.drawOptions.labelsFont.lfHeight = -MulDiv(large ? 13 : 10, dpi, 72);
        if (keyControl != nullptr) {
            LOGFONTW key = mvdirectx3dgriddrawoptions::DefaultFont(8);
            key.lfHeight = -MulDiv(large ? 13 : 8, dpi, 72);
            std::u16string_view face(KeyFontFace);
            // Clearing the whole field supplies the terminating null, which the copy below does
            // not write, and removes the rest of a longer default name.
            std::fill(std::begin(key.lfFaceName), std::end(key.lfFaceName), u'\0');
            std::copy(face.begin(), face.end(), key.lfFaceName);
            keyControl->SetFont(new TFont(key), true);
        }
    }
    if (keyControl != nullptr) {
        keyControl->SetBackgroundColor(colours.keyBackground);
        keyControl->SetTextColor(colours.keyText);
        keyControl->SetFrameColor(colours.keyFrame);
        if (keyControl->GetHandle() != nullptr) {
            keyControl->Refill();
        }
    }
    ApplyDefaultAppearance();
    return 1;
}

// The context command bar

std::span<const int> mvdirectx3dgraphaxis::ContextMenuCommands() {
    // A view of the table itself, with no copy made. It includes the 0 entries, so a caller must
    // treat those as the ends of groups and not as commands.
    return ContextCommands;
}

void mvdirectx3dgraphaxis::FillContextCommandBar(
    IDispatch* controls, const std::function<int(int command, mvstring& caption)>& available) {
    // The first pass adds the usable commands and a mark for each group end. The callback fills in
    // the caption and gives the state, and disabled commands are left out. A group with no usable
    // command leaves no second mark, because AddCommandBarControl refuses a mark that would follow
    // another.
    for (int id : ContextCommands) {
        if (id == 0) {
            AddCommandBarControl(controls, GROUP_MARK, 0, mvstring());
            continue;
        }
        mvstring caption;
        if (available(id, caption) != STATE_DISABLED) {
            AddCommandBarControl(controls, 0, id, caption);
        }
    }
    // Each mark gives way to a separator before the control that follows.
    bool groupStarts = false;
    // Positions count from 1. After a deletion the next control moves into the same position, so
    // index stays and the count is read afresh. From A, mark, B the mark at 2 is deleted, then B
    // is found at 2 and gets the separator. A mark at the very end just disappears.
    for (LONG index = 1; index <= mvcommandbarwalk::CountOf(controls);) {
        const mvcomptr<IDispatch> control = ItemOf(controls, index);
        if (!control) {
            break;
        }
        const mvdispatchdriver driver(control.Get());
        // Starts at -1 so that a failed read is not taken for a mark, whose id is 0, and the
        // control is not deleted by mistake.
        LONG id = -1;
        driver.GetLong(DispidControlId, &id);
        if (id == GroupMarkId) {
            driver.Call(DispidControlDelete, {});
            groupStarts = true;
            continue;
        }
        // Written for each control that stays, also when false, so that no separator is left over
        // from an earlier state.
        driver.Put(DispidControlBeginGroup, mvvariant(groupStarts));
        groupStarts = false;
        ++index;
    }
}

bool mvdirectx3dgraphaxis::AddCommandBarControl(IDispatch* controls, int kind, int id,
                                                const mvstring& caption) {
    if (controls == nullptr) {
        return false;
    }
    LONG controlId = id;
    std::u16string_view text(caption.GetText());
    // A mark is refused on an empty bar and straight after another mark. This keeps separators
    // from standing first or doubling when whole groups are disabled. The id and text passed in
    // are replaced for a mark.
    if ((kind & GROUP_MARK) != 0) {
        const LONG count = mvcommandbarwalk::CountOf(controls);
        if (count == 0) {
            return false;
        }
        LONG lastId = -1;
        if (const mvcomptr<IDispatch> last = ItemOf(controls, count)) {
            mvdispatchdriver(last.Get()).GetLong(DispidControlId, &lastId);
        }
        if (lastId == GroupMarkId) {
            return false;
        }
        controlId = GroupMarkId;
        text = GroupMarkCaption;
    }
    mvvariant added;
    mvdispatchdriver(controls).Call(
        DispidControlsAdd, {mvvariant(ControlTypeButton), mvvariant(controlId), mvvariant(text)}, &added);
    // Success is judged by the control handed back, not by the result of the call.
    return added.vt == VT_DISPATCH && added.pdispVal != nullptr;
}

// Points and text boxes

int mvdirectx3dgraphaxis::EnterCoordinates(TWindow* parent, mv3daxisobject* object, double x, double y,
                                           double z) {
    if (object == nullptr) {
        // With no object given, the selected one is used. For an equation the point is attached to
        // one of its expressions, the reverse of what EquationOf does later when such an object is
        // edited or deleted.
        object = GetSelectedObject();
        if (auto* equation = dynamic_cast<mv3dequation*>(object)) {
            object = equation->GetExpression(-1);
        }
    }
    auto* point = new (std::nothrow) mv3dcursor();
    if (point == nullptr) {
        return 0;
    }
    point->Set3dGrid(&grid);
    point->SetGridSnap(&gridSnap);
    // Its object parameters come in the page's angle unit.
    point->angleModeSeen = grid.angleMode;
    // The link is made on both sides: the point names the object as parent 0, and the object lists
    // the point as a child. Cancelling the dialog has to undo both.
    if (object != nullptr) {
        point->state = mv3dcursor::STATE_ON_OBJECT;
        point->SetParent(object, 0);
        object->AddChild(point);
    } else {
        point->state = mv3dcursor::STATE_FREE;
    }
    mvaxisobjectdrawoptions options;
    GetContrastColour(&options.lineColour);
    point->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    // The mode tells SetPosition how to read x, y and z. Curves, surfaces and objects of the angle
    // and z kind each have their own; a free point or any other kind takes them as plain
    // coordinates.
    int mode = mv3dcursor::MODE_COORDINATES;
    switch (object != nullptr ? object->GetCurveKind() : -1) {
    case mv3dcursor::KIND_CURVE:
        mode = mv3dcursor::MODE_CURVE;
        break;
    case mv3dcursor::KIND_SURFACE:
        mode = mv3dcursor::MODE_SURFACE;
        break;
    case mv3dcursor::KIND_ANGLE_AND_Z:
        mode = mv3dcursor::MODE_ANGLE_AND_Z;
        break;
    default:
        break;
    }
    point->SetPosition(nullptr, x, y, z, 0, 0, 0, mode);
    mvstring title;
    // Held while the dialog runs, so that a parent letting go does not
    // delete it under the dialog.
    point->AddReference();
    const int result = point->Edit(parent, title);
    if (result == 1) {
        // The point joins the list before the dialog's reference is given back, so it has a holder
        // when the count drops.
        points.GetInstance()->Append(point);
        point->ReleaseReference();
        return 1;
    }
    // Unlinked first, so that the object does not keep a child that is about to be freed.
    if (object != nullptr) {
        point->DetachFromParents(0, -1);
    }
    if (point->ReleaseReference() < 1) {
        delete point;
    }
    return 0;
}

int mvdirectx3dgraphaxis::AttachPointToObject(mv3daxisobject* target, int, int) {
    mv3dcursor* point = GetSelectedPoint();
    // Returns 0 and changes nothing without a selected 3D point or a target, when the point is on
    // the target already, or when the target does not take points.
    if (point == nullptr || point->GetTypeId() != mv3daxisobject::TYPE_3D_POINT || target == nullptr) {
        return 0;
    }
    auto* oldParent = point->GetParentCount() > 0 ? point->GetParent(0) : nullptr;
    if (target == oldParent || (target->GetFlags() & mvaxisobject::FLAG_NO_POINTS) != 0) {
        return 0;
    }
    // Held during the move, because the old parent's letting go could otherwise free the point
    // while it is still in use here.
    point->AddReference();
    point->state = mv3dcursor::STATE_ON_OBJECT;
    point->SetParent(target, 0);
    target->AddChild(point);
    if (oldParent != nullptr) {
        oldParent->RemoveChild(point);
        std::vector<mvaxisobject*> dependants;
        ForEach<mvaxisobject>(point->GetChildren(),
                              [&](mvaxisobject& child) { dependants.push_back(&child); });
        for (mvaxisobject* child : dependants) {
            for (int index = 0; index < child->GetParentCount(); ++index) {
                if (child->GetParent(index) == oldParent) {
                    child->SetParent(target, index);
                }
            }
        }
    }
    // The point's present coordinates are given back to it now that its parent is the target, so
    // that its place is worked out on the new object. Its dependants are recalculated after that,
    // from the new place.
    point->SetPosition(nullptr, point->Coordinate(0).GetValue(), point->Coordinate(1).GetValue(),
                       point->Coordinate(2).GetValue(), point->Coordinate(3).GetValue(), 0, 0,
                       mv3dcursor::MODE_COORDINATES);
    point->RecalculateDependents3d(nullptr, 0);
    point->ReleaseReference();
    return 1;
}

// A new box sits at the centre of the axes and shows the selected point
// (anchored to it) or object; it joins the page when its dialog is left
// with OK.
int mvdirectx3dgraphaxis::AddTextBox(TWindow* parent) {
    // The centre is the middle of each axis range: -2 to 6 gives 2.
    double low[3];
    double high[3];
    grid.GetRanges(&low[0], &low[1], &low[2], &high[0], &high[1], &high[2]);
    const mv3dpoint centre((low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2);
    auto* box = new mv3ddependenttextbox(centre);
    mv3daxisobject* point = GetSelectedPoint();
    // A selected point is preferred to a selected object. The choice also sets the construction
    // variant and the anchoring, so the three must agree.
    mv3daxisobject* shown = point != nullptr ? point : GetSelectedObject();
    if (shown != nullptr) {
        box->SetConstructionVariant(point != nullptr ? mv3ddependenttextbox::SHOWS_POINT : 0);
        box->anchorToPoint = point != nullptr ? 1 : 0;
        box->SetParent(shown, 0);
        shown->AddChild(box);
        box->UpdateCaptionPrefix();
        box->Recalculate();
    } else {
        // A free box keeps its place on the screen from where it was made.
        box->referencePoint = mv3dpoint(centre.x, centre.y, centre.z);
    }
    box->Set3dGrid(&grid);
    // Held during the dialog as in EnterCoordinates: an accepted box goes into the list before the
    // reference is released, and a cancelled one is unlinked and then freed.
    box->AddReference();
    mvstring title;
    if (box->Edit(parent, title) == 1) {
        textBoxes.GetInstance()->Append(box);
        box->ReleaseReference();
        return 1;
    }
    if (shown != nullptr) {
        box->DetachFromParents(0, -1);
    }
    if (box->ReleaseReference() < 1) {
        delete box;
    }
    return 0;
}

// The old points go with their dependants other than shapes. A shape's own
// points (selected, moving the shape) pair with its valid vertices; an
// image's points lie on all of its vertices, follow them, and are part of
// the image, which holds them.
void mvdirectx3dgraphaxis::RebuildShapePoints(mv3dgroupobject* shape) {
    if (shape == nullptr) {
        return;
    }
    // True for an image: neither of the flags that give a shape its own movable points is set. It
    // decides below which vertices get a point and which way the links run.
    const bool derived = (shape->GetFlags() & OwnPointsFlags) == 0;
    std::vector<mv3dcursor*> old;
    ForEach<mv3dcursor>(shape->GetPoints(), [&old](mv3dcursor& point) {
        point.AddReference(); // held until the shape has let go of it
        old.push_back(&point);
    });
    // Collected beforehand, since this loop changes the shape's links and the page's points list.
    // The references taken above keep each point alive after it has left the list, until the
    // shape's parent links are gone as well.
    for (mv3dcursor* point : old) {
        point->RemoveDependentsFromLists(&equations, &objects, &points, &textBoxes, nullptr, nullptr,
                                         nullptr);
        shape->RemoveChild(point);
        points.GetInstance()->RemoveObject(point, mvdoublelistinstance::DeleteUnreferenced);
    }
    // The first parents of an image are what it is built from and must survive. Just the slots
    // after them, which held the old points, are cleared.
    const int first = shape->GetFixedParentCount();
    shape->DetachFromParents(first, -1);
    for (mv3dcursor* point : old) {
        if (point->ReleaseReference() < 1) {
            delete point;
        }
    }
    std::vector<mvvalidatedtriplevalues> corners;
    ForEach<mvvalidatedtriplevalues>(shape->GetVertices(), [&](mvvalidatedtriplevalues& vertex) {
        // An image keeps its invalid vertices too, so that point i still belongs to vertex i. With
        // vertices A, an invalid one and C, an image gets three points and a shape with its own
        // points gets two.
        if (derived || vertex.IsValid()) {
            corners.push_back(vertex);
        }
    });
    mvaxisobjectdrawoptions options;
    GetContrastColour(&options.lineColour);
    for (size_t i = 0; i < corners.size(); ++i) {
        auto* point = new (std::nothrow) mv3dcursor(corners[i].first, corners[i].second, corners[i].third);
        if (point == nullptr) {
            return;
        }
        point->Set3dGrid(&grid);
        point->SetGridSnap(&gridSnap);
        point->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
        const int index = static_cast<int>(i);
        // An image holds its points as children, and their parent slots come after the fixed ones:
        // with one fixed parent, vertices 0 and 1 use slots 1 and 2. The flag and the fixed state
        // stop the points from being deleted or moved by themselves.
        if (derived) {
            point->SetFlags(point->GetFlags() | ShapeVertexFlag);
            point->state |= mv3dcursor::STATE_FIXED;
            point->snap = 0;
            shape->AddChild(point);
            shape->SetParent(point, first + index);
        } else {
            // Here the link runs the other way: the shape is a child of the point and so follows
            // when the point moves. The points start out selected, so they can be moved together.
            point->SetSelected(1);
            point->AddChild(shape);
            shape->SetParent(point, index);
        }
        points.GetInstance()->Append(point);
    }
}
