// The complex-numbers scene's commands: numbers entered and computed from
// the selection, transformations and constructions, editing, draw options,
// animation, hiding, selecting and deleting; which commands apply to the
// selection, with their captions; and the page's context menu.
#include <list>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvcommandids.h"
#include "core/mvobjecthold.h"
#include "core/mvtypeids.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "objects2d/constructions/mvimageobject.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvcomplexnumbercalcsobject.h"
#include "scenes2d/mvcomplexnumberobject.h"
#include "scenes2d/mvcomplexnumbersaxis.h"
#include "scenes2d/mvcomplextransformationobject.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisinput.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

enum : int {
    DEPENDANTS_QUESTION = 6005,
    WARNING_CAPTION = 6000,
    PART_OF_OBJECT_MESSAGE = 65226,
    ERROR_CAPTION = 4000,
};
constexpr uint32_t FlagPartOfObject = 0x200;
// 23 is 1 + 2 + 4 + 16, four bits for the four colours ColourNew fills in; a further field set
// there would need its bit here too.
constexpr int NewObjectMask = 23; // line, selected, fill and fifth colours
const TColor ScribbleColour(153, 51, 0);

// The context menu: 0 asks for a separator before the next group.
constexpr int Separator = 0;
// The array's order is the menu's order. ContextMenuCommands hands out the same array, separators
// included, so a caller walking it has to expect zeros.
constexpr int MenuCommands[] = {CmEditObjectId,
                                CmEditDrawOptionsId,
                                CmAnimateObjectId,
                                CmDeleteObjectsId,
                                CmHideObjectsId,
                                CmUnhideObjectsId,
                                CmUnhideAllId,
                                Separator,
                                CmEnterComplexNumberId,
                                CmSelectAllPointsId,
                                Separator,
                                CmTextBoxId,
                                CmInsertImageId,
                                CmFractalId,
                                Separator,
                                CmMultiplyByScalarId,
                                CmRaiseToPowerId,
                                CmMultiplyByIId,
                                CmComplexConjugateId,
                                CmRealPartId,
                                CmImaginaryPartId,
                                CmAddComplexNumbersId,
                                CmSubtractComplexNumbersId,
                                CmMultiplyComplexNumbersId,
                                CmDivideComplexNumbersId,
                                CmCircleRadiusId,
                                CmEllipseId,
                                CmPerpendicularBisectorId,
                                CmComplexTransformationId,
                                CmDisplayInformationId};

int Ask(int textId, int captionId, UINT style) {
    const mvstring text = mvstring::LoadLanguageText(textId);
    const mvstring caption = mvstring::LoadLanguageText(captionId);
    // Both strings are kept in locals so that their text lives until the box is closed. The box
    // has no owner window.
    return MessageBox(nullptr, text.GetText(), caption.GetText(), style);
}

int DependantCount(mvaxisobject& object) {
    mvdoublelist dependants;
    // The collected objects belong to the scene's lists; a list that owned them would delete them
    // when it goes out of scope here.
    dependants.GetInstance()->SetOwnsObjects(false);
    object.CollectDependents(dependants);
    return MemberCount(dependants);
}

// A snapshot of plain pointers, so callers may change the list while they loop over the result. It
// owns nothing: after a removal a pointer must be checked against the list again, as
// DeleteSelection does.
std::vector<mvaxisobject*> Selected(const mvdoublelist& list) {
    std::vector<mvaxisobject*> chosen;
    ForEachMember<mvaxisobject>(list, [&](mvaxisobject& object) {
        if (object.IsSelected() != 0) {
            chosen.push_back(&object);
        }
    });
    return chosen;
}

bool IsNumber(const mvaxisobject* object) {
    // A null object gives false, and classes derived from mvcomplexnumberobject count as numbers
    // too.
    return dynamic_cast<const mvcomplexnumberobject*>(object) != nullptr;
}

void Link(mvaxisobject& made, mvaxisobject& parent, int index) {
    // Both directions are needed: the parent gives made its input, and the child entry lets the
    // parent reach made when it changes or is deleted.
    made.SetParent(&parent, index);
    parent.AddChild(&made);
}

} // namespace

// Objects from the selection

int mvcomplexnumbersaxis::AddObjectFromSelection(TWindow* window, TDC& dc, int typeId, int variant) {
    mvaxisobject* made = mvaxisobject::CreateObjectOfType(typeId);
    if (made == nullptr) {
        return 0;
    }
    // Operands come in the order of the walk over the list, not in the order they were clicked.
    // For a subtraction or division the first selected member met is parent 0.
    const std::vector<mvaxisobject*> chosenPoints = Selected(points);
    const std::vector<mvaxisobject*> chosenObjects = Selected(objects);
    const size_t p = chosenPoints.size();
    const size_t o = chosenObjects.size();
    made->SetAxis(&grid);
    mvstring noCaption;
    // Runs the new object's own dialog; anything but OK leads to the clean-up below the switch.
    const auto edited = [&] { return made->Edit(window, noCaption) == IDOK; };
    bool kept = true;
    switch (typeId) {
    case TYPE_CIRCLE:
    case TYPE_PARAMETRIC_ELLIPSE:
        if ((typeId == TYPE_CIRCLE && p == 1) || (typeId == TYPE_PARAMETRIC_ELLIPSE && p == 2)) {
            made->SetConstructionVariant(0);
            for (size_t k = 0; k < p; ++k) {
                // Only the parent side is set before the dialog, so the dialog can use the parents
                // while the points do not yet know the new object. AddChild waits for OK, and
                // Cancel leaves nothing to undo in the points.
                made->SetParent(chosenPoints[k], static_cast<int>(k));
            }
            kept = edited();
            if (kept) {
                for (size_t k = 0; k < p; ++k) {
                    chosenPoints[k]->AddChild(made);
                }
            }
        }
        break;
    case TYPE_PERPENDICULAR_BISECTOR:
        if (p == 2) {
            // No dialog can be cancelled here, so both directions are linked at once.
            Link(*made, *chosenPoints[0], 0);
            Link(*made, *chosenPoints[1], 1);
        }
        break;
    case TYPE_COMPLEX_NUMBER:
        // The cast relies on CreateObjectOfType giving an mvcursor for this type id. The snapping
        // is set before the dialog opens.
        static_cast<mvcursor*>(made)->SetGridSnap(&gridSnap);
        kept = edited();
        break;
    case TYPE_COMPLEX_CALCULATION:
        made->SetConstructionVariant(variant);
        if (p == 1 && IsNumber(chosenPoints[0]) && !mvcomplexnumbercalcsobject::IsBinary(variant)) {
            // A calculation without a parameter is kept without a dialog; one with a parameter is
            // linked only after OK.
            kept = !mvcomplexnumbercalcsobject::HasParameter(variant) || edited();
            if (kept) {
                Link(*made, *chosenPoints[0], 0);
            }
        } else if (p == 2 && IsNumber(chosenPoints[0]) && IsNumber(chosenPoints[1]) &&
                   mvcomplexnumbercalcsobject::IsBinary(variant)) {
            Link(*made, *chosenPoints[0], 0);
            Link(*made, *chosenPoints[1], 1);
        }
        break;
    case TYPE_COMPLEX_TRANSFORMATION:
        if (o == 1) {
            // As with the circle, the parent is set for the dialog and the child entry follows
            // only after OK.
            made->SetParent(chosenObjects[0], 0);
            kept = edited();
            if (kept) {
                chosenObjects[0]->AddChild(made);
            }
        }
        break;
    default:
        break;
    }
    if (!kept) {
        // The parents may have been set already for the dialog, so the object lets go of them
        // before it is deleted.
        made->DetachFromParents(0, -1);
        delete made;
        return 0;
    }
    // Decides both the colour cycle and the list: entered and computed numbers are points, and the
    // other types go to the objects list.
    const bool point = typeId == TYPE_COMPLEX_NUMBER || typeId == TYPE_COMPLEX_CALCULATION;
    TRegion saved;
    // Keeps the first drawing inside the plot area. The caller's clip region is saved here and put
    // back at the end, so a return added in between must restore it too.
    grid.ClipToPlotArea(saved, dc);
    made->SetAxis(&grid);
    // Must come before Append: the colour depends on how many members are already on the page, and
    // counting the new one would move it one step on in the cycle.
    ColourNew(*made, point, typeId == TYPE_SCRIBBLE);
    made->Recalculate();
    made->Draw(&dc, 0, 1);
    mvaxisobjectlist& list = point ? points : objects;
    // The selected point or object is the list's current member, so the cursor is put back after
    // Append to leave the selection's main member unchanged.
    const int32_t previous = list.GetCurrentIndex();
    list.GetInstance()->Append(made);
    list.MoveTo(previous);
    UpdateStatusText();
    if (typeId != TYPE_SCRIBBLE) {
        DisplayInformation(made);
    }
    dc.SelectClipRgn(saved);
    return 1;
}

int mvcomplexnumbersaxis::AddComplexNumber(TWindow* window) {
    auto* number = new mvcomplexnumberobject();
    number->SetGridSnap(&gridSnap);
    number->SetAxis(&grid);
    mvstring noCaption;
    // The number has no parents yet, so after Cancel it can simply be deleted. Until Append hands
    // it to the list, this method owns it.
    if (number->Edit(window, noCaption) != IDOK) {
        delete number;
        return 0;
    }
    number->SetAxis(&grid);
    ColourNew(*number, true, false);
    number->Recalculate();
    // One save and restore covers both appends, the number and the conjugate that may follow it.
    const int32_t previous = points.GetCurrentIndex();
    points.GetInstance()->Append(number);
    AddConjugateForPlusMinus(*number);
    points.MoveTo(previous);
    UpdateStatusText();
    DisplayInformation(number);
    return 1;
}

int mvcomplexnumbersaxis::AddConjugateForPlusMinus(mvcomplexnumberobject& number) {
    // Makes repeated calls harmless: a number that already has its conjugate gets no second one.
    // The answer is 1 whether or not one was added.
    if (!number.HasPlusMinusExpression() || number.HasConjugateChild()) {
        return 1;
    }
    auto* conjugate = new mvcomplexnumbercalcsobject();
    conjugate->SetAxis(&grid);
    conjugate->SetConstructionVariant(mvcomplexnumbercalcsobject::CONJUGATE);
    // Linked before Recalculate, which needs the number as its input, and registered as the
    // number's child so that later edits reach the conjugate.
    Link(*conjugate, number, 0);
    // The conjugate takes the number's four colours instead of the next in the cycle, so the pair
    // looks alike.
    conjugate->SetDrawOptions(number.GetDrawOptions(), NewObjectMask);
    conjugate->Recalculate();
    points.GetInstance()->Append(conjugate);
    return 1;
}

int mvcomplexnumbersaxis::AddTextBox(TWindow* window, TDC& dc) {
    mvaxisobject* point = GetSelectedPoint();
    // A selected point wins over a selected object; the last argument below tells the dialog which
    // of the two the source is. With neither, the source is null and the box is free.
    mvaxisobject* source = point != nullptr ? point : GetSelectedObject();
    mvaxisobject* box = NewTextBoxFromDialog(grid, window, dc, source, point != nullptr);
    if (box == nullptr) {
        return 0;
    }
    textBoxes.GetInstance()->Append(box);
    return 1;
}

int mvcomplexnumbersaxis::InsertPicture(TWindow* window) {
    const mvstring path = mvgraphaxis::ChoosePictureFile(window);
    // An empty path means the user cancelled; nothing has been created yet.
    if (path.IsEmpty()) {
        return 0;
    }
    auto* image =
        new mvimageobject(path, mvpoint((grid.xMin + grid.xMax) / 2.0, (grid.yMin + grid.yMax) / 2.0, 0.0));
    image->SetAxis(&grid);
    images.GetInstance()->Append(image);
    return 1;
}

// Editing

int mvcomplexnumbersaxis::EditSelectedObject(TWindow* window, TDC& dc, mvaxisobject* object) {
    mvstring noCaption;
    // Only without a given object is the selection searched: text box first, then point, then
    // object. A text box takes its own short path because it needs measuring again rather than
    // recalculating.
    if (object == nullptr) {
        if (mvaxisobject* box = GetSelectedTextBox()) {
            if (box->Edit(window, noCaption) != IDOK) {
                return 0;
            }
            RemeasureTextBox(*box, dc);
            return 1;
        }
        object = GetSelectedPoint();
        if (object == nullptr) {
            object = GetSelectedObject();
        }
    }
    if (object == nullptr || object->Edit(window, noCaption) != IDOK) {
        return 0;
    }
    // The object itself comes first, since its dependents are computed from its new values further
    // down.
    object->Recalculate();
    if (auto* number = dynamic_cast<mvcomplexnumberobject*>(object);
        number != nullptr && number->GetTypeId() == TYPE_COMPLEX_NUMBER) {
        AddConjugateForPlusMinus(*number);
    }
    object->RecalculateDependents(&dc, 32);
    UpdateStatusText();
    return 1;
}

bool mvcomplexnumbersaxis::EditSelectionDrawOptions(TWindow* window, mvaxisobject* object) {
    mvstring noCaption;
    const std::vector<mvaxisobject*> chosenPoints = Selected(points);
    const std::vector<mvaxisobject*> chosenObjects = Selected(objects);
    // Exactly one selected member is edited in its own dialog; several share one dialog whose
    // choices are then applied to all of them.
    if (object == nullptr && chosenPoints.size() + chosenObjects.size() == 1) {
        object = GetSelectedPoint();
        if (auto* point = dynamic_cast<mvcursor*>(object); point != nullptr &&
                                                           point->GetOwningShape() != nullptr &&
                                                           point->GetOwningShape()->IsSelected() != 0) {
            // A point whose shape is itself selected stands for that shape, so the shape's options
            // are edited.
            object = point->GetOwningShape();
        }
        // If the single selected member is not its list's current one, object stays null and the
        // shared dialog below is used instead.
        if (object == nullptr && chosenPoints.empty()) {
            object = GetSelectedObject();
        }
    }
    if (object != nullptr) {
        if (object->EditDrawOptions(window, noCaption) != IDOK) {
            return false;
        }
        RefreshKey();
        return true;
    }
    if (chosenPoints.empty() && chosenObjects.empty()) {
        return false;
    }
    int withPointOptions = 0;
    int withFillOptions = 0;
    CountSelectionOptions(withPointOptions, withFillOptions);
    // Each bit group opens a part of the dialog that suits the selection. Objects with point
    // options but no fill, plus a point, give 3 + 0x20 = 0x23; with fill options as well it is
    // 0x3f.
    int groups = withPointOptions > 0 ? 3 : 0;
    groups |= withFillOptions > 0 ? 0x1c : 0;
    groups |= chosenPoints.empty() ? 0 : 0x20;
    mvaxisobjectdrawoptions options;
    int mask = 0;
    if (options.Edit(window, mvstring(), groups, &mask) != IDOK) {
        return false;
    }
    // The mask set by the dialog goes along, so fields outside it keep each object's own values in
    // a mixed selection.
    ApplyDrawOptionsToSelection(options, mask);
    RefreshKey();
    return true;
}

void mvcomplexnumbersaxis::ApplyDrawOptionsToSelection(const mvaxisobjectdrawoptions& options, int mask) {
    for (const mvdoublelist* list : {&objects, &points}) {
        for (mvaxisobject* object : Selected(*list)) {
            object->SetDrawOptions(options, mask);
        }
    }
}

int mvcomplexnumbersaxis::AnimateSelection(TWindow* window) {
    mvaxisobject* target = GetSelectedPoint();
    const bool fromObjects = target == nullptr;
    if (fromObjects) {
        target = GetSelectedObject();
    }
    // Only the list's current member is animated, the point before the object, and it must carry
    // the animatable flag.
    if (target == nullptr || (target->GetFlags() & mvaxisobject::FLAG_ANIMATABLE) == 0) {
        return 0;
    }
    mvstring noCaption;
    target->EditAnimation(window, noCaption);
    // An object is deselected after its dialog while a point stays selected. The dialog's own
    // result is not looked at: 1 means it was shown.
    if (fromObjects) {
        target->SetSelected(0);
    }
    return 1;
}

// Deleting

int mvcomplexnumbersaxis::DeleteObject(mvaxisobject* object, bool ask) {
    if (object == nullptr) {
        return 0;
    }
    // Lives to the end of the method, spanning the detaching and removal steps that still use the
    // pointer.
    mvobjecthold hold(object);
    // DeleteSelection passes ask = false because it has already put this question once for the
    // whole selection.
    if (ask && DependantCount(*object) > 0 &&
        Ask(DEPENDANTS_QUESTION, WARNING_CAPTION, MB_YESNO | MB_ICONQUESTION) == IDNO) {
        return 0;
    }
    // Tested before anything is changed, so a refused point keeps its links. Such a point is
    // removed together with its object, not alone.
    if ((object->GetFlags() & FlagPartOfObject) != 0) {
        if (ask) {
            Ask(PART_OF_OBJECT_MESSAGE, ERROR_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        }
        return 0;
    }
    // First the object leaves its parents, then everything built on it leaves the three lists, and
    // last the object itself goes.
    object->DetachFromParents(0, -1);
    object->RemoveDependents(&objects, &points, &textBoxes, nullptr, nullptr, nullptr, nullptr);
    // Whatever is not in points is taken to be in objects, so text boxes and images must not be
    // passed here; DeleteSelection removes those itself.
    RemoveFromList(IsInList(points, object) ? points : objects, object);
    RefreshKey();
    return 1;
}

// Answered No, nothing is deleted and 0 comes back: no undo step is
// recorded for nothing.
int mvcomplexnumbersaxis::DeleteSelection() {
    // All four selections are taken before the first deletion, because removing one object can
    // take others, and their selection, with it.
    const std::vector<mvaxisobject*> chosenObjects = Selected(objects);
    const std::vector<mvaxisobject*> chosenPoints = Selected(points);
    const std::vector<mvaxisobject*> chosenBoxes = Selected(textBoxes);
    const std::vector<mvaxisobject*> chosenImages = Selected(images);
    bool warn = false;
    for (const std::vector<mvaxisobject*>* chosen : {&chosenObjects, &chosenPoints}) {
        for (mvaxisobject* object : *chosen) {
            warn = warn || DependantCount(*object) > 0;
        }
    }
    // One question for the whole selection, asked while everything is still in place.
    if (warn && Ask(DEPENDANTS_QUESTION, WARNING_CAPTION, MB_YESNO | MB_ICONQUESTION) == IDNO) {
        return 0;
    }
    // A std::list builds each hold in place and never moves it when it grows, as a vector would.
    // The holds stay until the method returns, so the pointers collected above outlast the
    // removals.
    std::list<mvobjecthold> holds;
    for (const std::vector<mvaxisobject*>* chosen :
         {&chosenObjects, &chosenPoints, &chosenBoxes, &chosenImages}) {
        for (mvaxisobject* object : *chosen) {
            holds.emplace_back(object);
        }
    }
    for (mvaxisobject* object : chosenObjects) {
        // An earlier deletion may have taken this object as a dependent, so membership is tested
        // first. Objects go before points, which lets a shape take its own points along.
        if (IsInList(objects, object) && object->IsSelected() != 0) {
            DeleteObject(object, false);
        }
    }
    bool pointDeleted = false;
    for (mvaxisobject* point : chosenPoints) {
        if (IsInList(points, point) && point->IsSelected() != 0) {
            // DeleteObject stands on the left of || so that it runs for each point; the other way
            // round, deletion would stop after the first success.
            pointDeleted = DeleteObject(point, false) == 1 || pointDeleted;
        }
    }
    for (mvaxisobject* box : chosenBoxes) {
        // A box attached to something deleted above may have gone with it already.
        if (IsInList(textBoxes, box)) {
            box->DetachFromParents(0, -1);
            RemoveFromList(textBoxes, box);
        }
    }
    for (mvaxisobject* image : chosenImages) {
        RemoveFromList(images, image);
    }
    // Once a point is gone, the list's current point becomes the selected one, ready for the next
    // command. When no point was deleted nothing new is selected, and an empty list gives null.
    if (pointDeleted) {
        if (auto* current = dynamic_cast<mvaxisobject*>(points.GetCurrent())) {
            current->SetSelected(1);
        }
    }
    UpdateStatusText();
    return 1;
}

int mvcomplexnumbersaxis::SetObjectsHidden(bool selectedOnly, bool show) {
    int result = 0;
    // Despite the method's name, show = true unhides. A result of 0 or less for the points ends
    // the loop, leaving the objects as they were.
    for (mvaxisobjectlist* list : {&points, &objects}) {
        if (selectedOnly) {
            const std::unique_ptr<mvaxisobjectlist> chosen = list->CopySelected();
            result = chosen->ShowAll(show);
        } else {
            result = list->ShowAll(show);
        }
        if (result <= 0) {
            break;
        }
    }
    return result;
}

// Selecting

int mvcomplexnumbersaxis::SelectAll() {
    // Text boxes and images are left as they are.
    for (const mvdoublelist* list : {&objects, &points}) {
        ForEachMember<mvaxisobject>(*list, [](mvaxisobject& object) { object.SetSelected(1); });
    }
    UpdateStatusText();
    return 1;
}

int mvcomplexnumbersaxis::SelectAllPoints() {
    ForEachMember<mvaxisobject>(points, [](mvaxisobject& object) { object.SetSelected(1); });
    UpdateStatusText();
    return 1;
}

int mvcomplexnumbersaxis::SelectAllScribbles() {
    // Adds to the selection: members already selected stay so.
    ForEachMember<mvaxisobject>(objects, [](mvaxisobject& object) {
        if (object.GetTypeId() == TYPE_SCRIBBLE) {
            object.SetSelected(1);
        }
    });
    UpdateStatusText();
    return 1;
}

int mvcomplexnumbersaxis::DisplayInformation(mvaxisobject* object) {
    if (object == nullptr) {
        // Only the objects list is searched, so callers reporting on a point have to pass it in.
        object = GetSelectedObject();
    }
    if (object == nullptr) {
        return 0;
    }
    AddToResultsBox(object->GetDetailsText(1));
    return 1;
}

std::span<const int> mvcomplexnumbersaxis::ContextMenuCommands() {
    // The span refers to a constant array that lasts for the whole program, so callers may keep
    // it.
    return MenuCommands;
}

void mvcomplexnumbersaxis::FillContextMenu(
    IDispatch* popup, const std::function<int(int command, mvstring& caption)>& available) {
    // The shared menu builder recognises group lines by its own value; this stops the build if the
    // two ever differ.
    static_assert(Separator == mvgraphaxis::MenuSeparatorRequest);
    mvgraphaxis::FillContextMenu(popup, MenuCommands, available);
}

// Helpers

void mvcomplexnumbersaxis::ColourNew(mvaxisobject& object, bool point, bool scribble) {
    mvaxisobjectdrawoptions colours;
    // Scribbles have a fixed colour and take no part in the choice by count. For the others the
    // list must not yet contain the object.
    colours.lineColour = scribble ? ScribbleColour : GetNewObjectColour(point);
    colours.fillColour1 = colours.lineColour;
    // Selected and fifth colours come from the contrast colour, not from the cycle, so a selected
    // object stands out whichever line colour it was given.
    colours.selectedColour = GetContrastColour();
    colours.fifthColour = colours.selectedColour;
    object.SetDrawOptions(colours, NewObjectMask);
}
