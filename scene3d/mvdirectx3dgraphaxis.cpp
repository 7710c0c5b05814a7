// The 3D page's model: construction, the key, queries, selection, hiding,
// deleting equations, draw options and colours, preferences, texts and the
// record.
#include "scene3d/mvdirectx3dgraphaxis.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <new>

#include "app/TMVantaApp.h"
#include "core/mvobjectpalette.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "expressions/mvapplicationlink.h"
#include "expressions/mvconstantlist.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dequationlistcontrol.h"
#include "objects3d/equations/mv3dexpression.h"
#include "objects3d/lines/mv3dcursor.h"
#include "platform/owl/TColorHLS.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/TWindow.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "platform/win/locale.h"
#include "platform/win/windialog.h"
#include "scene3d/mvdirectx3dgraphaxisdialog.h"
#include "scene3d/mvdirectx3dgraphaxiswalk.h"
#include "ui/mvaxisobjectdrawoptions.h"

using mvscene3dwalk::ForEach;
using mvscene3dwalk::Selected;

namespace {

// The caption is shared by the three delete questions below; both are looked up as language texts
// at the moment of asking.
constexpr int WarningCaptionStringId = 6000;
// Indexed by the kind passed to DeleteEquation, so the order must stay that of DELETE_CURRENT,
// DELETE_ALL_BUT_CURRENT and DELETE_ALL: kind 1 asks text 6003.
constexpr int DeleteQuestionStringIds[] = {6002, 6003, 6004};
// Compared with GetTypeId when looking for the shape of the selected points and when choosing the
// target of the draw options dialog.
constexpr uint32_t ShapeTypeId = 530;

// Details flags: the results-box form, and right to left.
constexpr int ResultsBoxDetails = 1;
// A separate bit, so it can be joined to the results-box form: both together make 9.
constexpr int RightToLeftDetails = 8;

// A list may have no instance yet; it then counts as empty, so loops running down from the count
// never touch the null instance.
int CountOf(const mvdoublelist& list) {
    return list.GetInstance() != nullptr ? list.GetInstance()->GetCount() : 0;
}

// Both must hold: the program's own right-to-left setting and a right-to-left locale of the
// Windows user.
bool RightToLeftUser() {
    return IsRightToLeft() && IsRightToLeftLocale(GetUserDefaultLCID());
}

// An expression stands for its equation.
mv3daxisobject* EquationOf(mv3daxisobject* object) {
    // Only an expression that has an owner is replaced. An expression without one, another kind of
    // object and null all come back unchanged.
    if (auto* expression = dynamic_cast<mv3dexpression*>(object);
        expression != nullptr && expression->owner) {
        return expression->owner;
    }
    return object;
}

} // namespace

// Construction

mvdirectx3dgraphaxis::mvdirectx3dgraphaxis() {
    equations.SetOption(1);
    // A new scene starts turned to the standard view, not at the identity rotation.
    arcball.SetStandardView();
}

// Delegating first means the equation list is fully set up before the key control is given its
// address.
mvdirectx3dgraphaxis::mvdirectx3dgraphaxis(TWindow* parent) : mvdirectx3dgraphaxis() {
    CreateKeyControl(parent);
}

// Does not delegate to the default constructor, so neither the list option nor the standard view
// is set. The plain values hold until Read fills them in; members not named here take their
// defaults from the class, among them a null keyControl, which Read tests.
mvdirectx3dgraphaxis::mvdirectx3dgraphaxis(StreamableInit)
    : grid(streamableInit), backgroundColour(0), transparencyPercent(0), eye(0, 0, 0),
      lighting(streamableInit), viewFlags(0) {}

mvdirectx3dgraphaxis::~mvdirectx3dgraphaxis() = default;

// The key control, the mouse state and noShiftMultiSelect are not assigned, so the target keeps
// its own. A member added to the class must be added here too if a working copy is to carry it.
mvdirectx3dgraphaxis& mvdirectx3dgraphaxis::operator=(const mvdirectx3dgraphaxis& source) {
    if (this == &source) {
        return *this;
    }
    grid = source.grid;
    gridSnap = source.gridSnap;
    // The casts choose mvdoublelist's assignment in place of the typed lists' own; this is how the
    // copy comes to share the objects.
    static_cast<mvdoublelist&>(equations) = source.equations;
    static_cast<mvdoublelist&>(points) = source.points;
    static_cast<mvdoublelist&>(objects) = source.objects;
    static_cast<mvdoublelist&>(textBoxes) = source.textBoxes;
    keyRows = source.keyRows;
    arcball = source.arcball;
    viewRect = source.viewRect;
    backgroundColour = source.backgroundColour;
    transparencyEnabled = source.transparencyEnabled;
    transparencyPercent = source.transparencyPercent;
    eye = source.eye;
    // The lighting is taken member by member; anything in it beyond these four keeps the target's
    // value.
    lighting.lights = source.lighting.lights;
    lighting.maxLights = source.lighting.maxLights;
    lighting.ambient = source.lighting.ambient;
    lighting.material = source.lighting.material;
    viewFlags = source.viewFlags;
    std::copy(std::begin(source.savedRanges), std::end(source.savedRanges), savedRanges);
    return *this;
}

// mvobject

void mvdirectx3dgraphaxis::Recalculate() {
    // The step covers more than the spin: a drag held still beyond the arcball's delay is
    // re-anchored here as well.
    arcball.FrameMove();
}

int mvdirectx3dgraphaxis::Edit(TWindow* parent, mvstring&) {
    // The non-throwing new gives null when memory runs out, which is reported as 2, apart from the
    // dialog's own results.
    const std::unique_ptr<mvdirectx3dgraphaxisdialog> sheet(new (std::nothrow)
                                                                mvdirectx3dgraphaxisdialog(this, parent));
    if (sheet == nullptr) {
        return 2;
    }
    const int result = sheet->Execute();
    // The scene may have no key, or a key whose window does not exist yet, so both are tested
    // before it is refilled and repainted.
    if (result == IDOK && keyControl != nullptr && keyControl->GetHandle() != nullptr) {
        keyControl->Refill();
        keyControl->Invalidate(true);
    }
    return result;
}

// Replaces any earlier key. The pointer is cleared straight after the delete, so a null parent or
// a failed allocation leaves the scene without a key instead of with a dangling pointer; passing
// null is thus also a way to drop the key.
void mvdirectx3dgraphaxis::CreateKeyControl(TWindow* parent) {
    delete keyControl;
    keyControl = nullptr;
    if (parent == nullptr) {
        return;
    }
    keyControl = new (std::nothrow) mv3dequationlistcontrol(&equations, parent, -1, 0, 0, 10, 10, 1, nullptr);
    if (keyControl == nullptr) {
        return;
    }
    // The window takes its extended style from Attr when it is created, so this must be set
    // beforehand. The first flag mirrors the control, the second keeps the mirroring from passing
    // to its child windows.
    if (RightToLeftUser()) {
        keyControl->Attr.ExStyle |= WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT;
    }
    keyControl->SetBackgroundColor(TColor::Black);
    keyControl->SetTextColor(TColor::White);
    keyControl->SetFrameColor(TColor::White);
    keyControl->SetFrameWidth(1);
}

// Queries

mv3dcursor* mvdirectx3dgraphaxis::GetSelectedPoint() const {
    // Only the entry at the list's cursor is looked at: if that point is not selected the answer
    // is null, even when other points are.
    auto* point = dynamic_cast<mv3dcursor*>(points.GetCurrent());
    return point != nullptr && point->IsSelected() != 0 ? point : nullptr;
}

// Objects come before equations: the equation list is asked only when the entry at the objects'
// cursor is missing or not selected. When both lists hold a selected current entry, the equation
// is therefore not reported.
mv3daxisobject* mvdirectx3dgraphaxis::GetSelectedObject() const {
    if (auto* object = dynamic_cast<mv3daxisobject*>(objects.GetCurrent());
        object != nullptr && object->IsSelected() != 0) {
        return object;
    }
    auto* equation = dynamic_cast<mv3daxisobject*>(equations.GetCurrent());
    return equation != nullptr && equation->IsSelected() != 0 ? equation : nullptr;
}

mv3daxisobject* mvdirectx3dgraphaxis::GetSelectedTextBox() const {
    auto* box = dynamic_cast<mv3daxisobject*>(textBoxes.GetCurrent());
    return box != nullptr && box->IsSelected() != 0 ? box : nullptr;
}

mv3dequation* mvdirectx3dgraphaxis::GetCurrentEquation() const {
    // Unlike the getters above, this does not ask whether the equation is selected; DeleteEquation
    // works on the one at the cursor either way.
    return dynamic_cast<mv3dequation*>(equations.GetCurrent());
}

void mvdirectx3dgraphaxis::CountSelectedStyles(int* withPointOptions, int* filled) const {
    *withPointOptions = 0;
    *filled = 0;
    // The point flag is a negative one, so an object counts when it is clear, while the filled
    // flag counts when set. One object may add to both: two points without either flag and one
    // filled object with FLAG_NO_POINT_STYLE give 2 and 1.
    for (const mv3daxisobjectlist* list : std::initializer_list<const mv3daxisobjectlist*>{
             &points, &objects, static_cast<const mv3daxisobjectlist*>(&equations)}) {
        for (const mv3daxisobject* object : Selected(*list)) {
            *withPointOptions += (object->GetFlags() & mvaxisobject::FLAG_NO_POINT_STYLE) == 0 ? 1 : 0;
            *filled += (object->GetFlags() & mvaxisobject::FLAG_FILLED) != 0 ? 1 : 0;
        }
    }
}

// The shape met most often among the selected points' dependants; the first
// reached wins a tie.
mv3daxisobject* mvdirectx3dgraphaxis::GetGroupOfSelectedPoints() const {
    // A shape is entered once for each selected point that has it as a child, so the repeats are
    // the votes.
    std::vector<mv3daxisobject*> shapes;
    for (mv3daxisobject* point : Selected(points)) {
        ForEach<mv3daxisobject>(point->GetChildren(), [&](mv3daxisobject& child) {
            if (static_cast<uint32_t>(child.GetTypeId()) == ShapeTypeId) {
                shapes.push_back(&child);
            }
        });
    }
    // Stays null when no selected point has a shape among its children.
    mv3daxisobject* best = nullptr;
    long bestCount = 0;
    for (mv3daxisobject* shape : shapes) {
        // Counts the whole vector afresh for each entry. Entries S, T, T give S with 1, then T
        // with 2, and T is returned.
        const long count = std::count(shapes.begin(), shapes.end(), shape);
        if (count > bestCount) {
            best = shape;
            bestCount = count;
        }
    }
    return best;
}

void mvdirectx3dgraphaxis::CollectConstants(mvconstantlist* list) {
    // Text boxes are not asked for constants. The casts give the three lists one common pointer
    // type, which the initializer list needs.
    for (const mvdoublelist* source : std::initializer_list<const mvdoublelist*>{
             static_cast<const mvdoublelist*>(&equations), static_cast<const mvdoublelist*>(&objects),
             static_cast<const mvdoublelist*>(&points)}) {
        ForEach<mv3daxisobject>(*source, [&](mv3daxisobject& object) { object.GetConstants(*list); });
    }
}

void mvdirectx3dgraphaxis::GetNextObjectColour(TColor* out) const {
    // The number of equations and objects together serves as the place in the palette; points do
    // not move it on. Three equations and one object hand on 4. After a deletion the count falls,
    // so a colour still in use may be offered again.
    const int count = CountOf(equations) + CountOf(objects);
    *out = mvobjectpalette::Next(mvobjectpalette::Transformations, count);
}

void mvdirectx3dgraphaxis::GetContrastColour(TColor* out) const {
    *out = TColorHLS(backgroundColour).GetLightness() < 0.5 ? TColor::White : TColor(128, 128, 128);
}

// Selection and visibility

int mvdirectx3dgraphaxis::SelectAll() {
    // An equation is selected through its expressions, each branch in turn, not by marking the
    // equation itself. A hidden equation is passed over with all its branches.
    ForEach<mv3dequation>(equations, [](mv3dequation& equation) {
        if ((equation.GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0) {
            return;
        }
        for (int index = 0; index < equation.GetExpressionCount(); ++index) {
            equation.GetExpression(index)->SetSelected(1);
        }
    });
    ForEach<mv3daxisobject>(objects, [](mv3daxisobject& object) {
        if ((object.GetFlags() & mvaxisobject::FLAG_HIDDEN) == 0) {
            object.SetSelected(1);
        }
    });
    // Points are selected last, and their constant 1 is the result of the whole command. Text
    // boxes are left as they are.
    return SelectAllPoints();
}

int mvdirectx3dgraphaxis::SelectAllPoints() {
    ForEach<mv3dcursor>(points, [](mv3dcursor& point) {
        if ((point.GetFlags() & mvaxisobject::FLAG_HIDDEN) == 0) {
            point.SetSelected(1);
        }
    });
    return 1;
}

// The flag show goes straight to ShowAll, so true shows and false hides, whatever the method's
// name suggests. Points, objects and equations are handled in that order; a result of 0 or less
// ends the walk, leaves the later lists as they were and is returned.
int mvdirectx3dgraphaxis::SetObjectsHidden(bool selectedOnly, bool show) {
    int result = 1;
    for (mv3daxisobjectlist* list : std::initializer_list<mv3daxisobjectlist*>{
             &points, &objects, static_cast<mv3daxisobjectlist*>(&equations)}) {
        if (result <= 0) {
            break;
        }
        result = selectedOnly ? list->CopySelected()->ShowAll(show) : list->ShowAll(show);
    }
    // Runs even after an early end, so nothing that was just hidden in these three lists stays
    // selected. It must follow the loop, because CopySelected reads the selection.
    points.DeselectAll();
    objects.DeselectAll();
    equations.DeselectAll();
    return result;
}

// Deleting equations

bool mvdirectx3dgraphaxis::DeleteEquation(int kind) {
    // The kind is used below as an index into the question texts, so a value outside 0 to 2 has to
    // be turned away first.
    if (kind < DELETE_CURRENT || kind > DELETE_ALL) {
        return false;
    }
    const mvstring caption = mvstring::LoadLanguageText(WarningCaptionStringId);
    const mvstring question = mvstring::LoadLanguageText(DeleteQuestionStringIds[kind]);
    // Without a key, or a key without a parent, the owner is null and the message box appears
    // without an owner window.
    HWND owner = keyControl != nullptr && keyControl->GetParentO() != nullptr
                     ? keyControl->GetParentO()->GetHandle()
                     : nullptr;
    if (MessageBoxW(owner, question.GetText(), caption.GetText(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return false;
    }
    // Looked up only after the answer, since the message box runs its own message loop while it is
    // open.
    mv3dequation* current = GetCurrentEquation();
    switch (kind) {
    case DELETE_CURRENT:
        if (current == nullptr) {
            return false;
        }
        DeleteOneEquation(current, true);
        break;
    case DELETE_ALL_BUT_CURRENT: {
        if (current == nullptr) {
            return false;
        }
        // Goes from the end so that taking an equation out does not shift those still to be
        // visited: removing index 3 leaves 0 to 2 in place.
        for (int32_t index = CountOf(equations) - 1; index >= 0; --index) {
            auto* equation = dynamic_cast<mv3dequation*>(equations.GetInstance()->GetAt(index));
            if (equation != nullptr && equation != current) {
                DeleteOneEquation(equation, true);
            }
        }
        break;
    }
    // After the range check only DELETE_ALL can arrive here.
    default:
        // The equations are detached but left in the list, because the walk is still going over
        // it; RemoveAll then empties the list in one go.
        ForEach<mv3dequation>(equations,
                              [this](mv3dequation& equation) { DeleteOneEquation(&equation, false); });
        equations.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
        break;
    }
    // Reached only after a deletion; the paths that return false leave the key's rows alone.
    if (keyControl != nullptr && keyControl->GetHandle() != nullptr) {
        keyControl->Refill();
    }
    return true;
}

// Draw options and colours

void mvdirectx3dgraphaxis::SetDrawOptionsOfSelection(const mvaxisobjectdrawoptions* options, int mask) {
    // The mask tells which fields of the options are to be taken, so the others in the record need
    // no meaningful value.
    for (const mv3daxisobjectlist* list : std::initializer_list<const mv3daxisobjectlist*>{
             static_cast<const mv3daxisobjectlist*>(&equations), &objects, &points}) {
        for (mv3daxisobject* object : Selected(*list)) {
            object->SetDrawOptions(*options, mask);
        }
    }
}

// Works in two ways: one target is edited in its own dialog, several selected objects share a
// blank record from which only the changed fields are applied. Returns 1 when something was
// accepted, 0 when the dialog was not confirmed or nothing is selected.
int mvdirectx3dgraphaxis::EditDrawOptionsOfSelection(TWindow* parent, mv3daxisobject* object) {
    const std::vector<mv3daxisobject*> selectedPoints = Selected(points);
    std::vector<mv3daxisobject*> others = Selected(objects);
    for (mv3daxisobject* equation : Selected(equations)) {
        others.push_back(equation);
    }
    mv3daxisobject* target = object;
    // An object handed in wins over the selection. Without one, a selection of exactly one object
    // is edited like a single target.
    if (target == nullptr && selectedPoints.size() + others.size() == 1) {
        mv3daxisobject* selectedObject = GetSelectedObject();
        if (selectedObject != nullptr && static_cast<uint32_t>(selectedObject->GetTypeId()) == ShapeTypeId) {
            target = selectedObject;
        } else if (mv3dcursor* point = GetSelectedPoint()) {
            target = point;
        } else {
            // This can still be null, as the getters look only at the lists' cursors; the
            // selection is then handled by the shared record below.
            target = selectedObject;
        }
    }
    mvstring title;
    if (target != nullptr) {
        // A branch of an equation is edited through the equation that owns it.
        target = EquationOf(target);
        if (target->EditDrawOptions(parent, title) != 1) {
            return 0;
        }
    } else if (!selectedPoints.empty() || !others.empty()) {
        int withPointOptions = 0;
        int filled = 0;
        CountSelectedStyles(&withPointOptions, &filled);
        // The two values share no bits, so each group of options can be offered alone: points only
        // give 3, filled objects that take no point options 0x1C, both 0x1F.
        const int options = (withPointOptions > 0 ? 3 : 0) + (filled > 0 ? 0x1C : 0);
        mvaxisobjectdrawoptions record;
        int changed = 0;
        if (record.Edit(parent, title, options, &changed) != 1) {
            return 0;
        }
        // Only the fields named in changed are written, so whatever else differs between the
        // selected objects stays different.
        SetDrawOptionsOfSelection(&record, changed);
    } else {
        return 0;
    }
    if (keyControl != nullptr && keyControl->GetHandle() != nullptr) {
        keyControl->Invalidate();
    }
    return 1;
}

// Fits the objects to the background: the contrast colour goes to two colour fields of equations
// and objects, and to the lines of some points.
void mvdirectx3dgraphaxis::ApplyDefaultAppearance() {
    TColor contrast;
    GetContrastColour(&contrast);
    mvaxisobjectdrawoptions record;
    record.selectedColour = contrast;
    record.fifthColour = contrast;
    record.transparent = transparencyEnabled;
    record.transparency = transparencyPercent;
    constexpr int Colours =
        mvaxisobjectdrawoptions::CHANGE_SELECTED_COLOUR | mvaxisobjectdrawoptions::CHANGE_FIFTH_COLOUR;
    constexpr int WithTransparency =
        Colours | mvaxisobjectdrawoptions::CHANGE_TRANSPARENT | mvaxisobjectdrawoptions::CHANGE_TRANSPARENCY;
    ForEach<mv3dequation>(equations, [&](mv3dequation& equation) {
        // Equations get the transparency fields only while the page's switch is on; with it off
        // they keep their own. The objects below are always given both fields, so there the switch
        // being off is written too.
        equation.SetDrawOptions(record, transparencyEnabled ? WithTransparency : Colours);
    });
    ForEach<mv3daxisobject>(objects,
                            [&](mv3daxisobject& object) { object.SetDrawOptions(record, WithTransparency); });
    mvaxisobjectdrawoptions pointColour;
    pointColour.lineColour = contrast;
    ForEach<mv3dcursor>(points, [&](mv3dcursor& point) {
        const TColor colour = point.GetDrawOptions().lineColour;
        // These are the two colours GetContrastColour can return, so only points still wearing one
        // are recoloured. On a change from black to a light background a white point turns grey,
        // while a red one stays red. A change to the contrast colours must be made in both places.
        if (colour == TColor::White || colour == TColor(128, 128, 128)) {
            point.SetDrawOptions(pointColour, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
        }
    });
}

void mvdirectx3dgraphaxis::ApplyTransparency() {
    mvaxisobjectdrawoptions record;
    record.transparent = transparencyEnabled;
    record.transparency = transparencyPercent;
    // The fields are written whether the switch is on or off, so this also turns the equations'
    // transparency off, which ApplyDefaultAppearance does not. Objects and points are not touched.
    ForEach<mv3dequation>(equations, [&](mv3dequation& equation) {
        equation.SetDrawOptions(record, mvaxisobjectdrawoptions::CHANGE_TRANSPARENT |
                                            mvaxisobjectdrawoptions::CHANGE_TRANSPARENCY);
    });
}

void mvdirectx3dgraphaxis::ApplyPreferences(const mvapplicationoptions& preferences, int flags) {
    for (const mvdoublelist* list : std::initializer_list<const mvdoublelist*>{
             static_cast<const mvdoublelist*>(&equations), static_cast<const mvdoublelist*>(&points),
             static_cast<const mvdoublelist*>(&objects)}) {
        ForEach<mv3daxisobject>(*list,
                                [&](mv3daxisobject& object) { object.ApplyDefaults(preferences, flags); });
    }
    // True by the plain preference, or by the whiteboard option while whiteboard mode is on; that
    // option's bit has no effect outside the mode. It stands before the level test, so each call
    // brings it up to date.
    noShiftMultiSelect =
        preferences.NoShiftMultiSelect != 0 ||
        (preferences.IWBMode != 0 &&
         (preferences.IWBModeOptions & mvapplicationoptions::WhiteboardNoShiftMultiSelect) != 0);
    constexpr int LevelChanged = 0x20;
    // The key and the snap step follow the level only when the caller says it changed; otherwise a
    // step or key setting made since then would be overwritten.
    if ((flags & LevelChanged) == 0) {
        return;
    }
    const bool advanced = preferences.ComplexityMode == 1;
    // Only the key's bit changes: from the default 15, the simpler level leaves 11 and the
    // advanced level brings back 15.
    viewFlags = advanced ? viewFlags | KEY_SHOWN : viewFlags & ~KEY_SHOWN;
    const double step = advanced ? 0.1 : 1.0;
    gridSnap.xFactor = gridSnap.yFactor = gridSnap.zFactor = step;
    gridSnap.SetGrid(&grid);
}

// One step for the three axes. The factors are set before SetGrid is called, the same order as in
// ApplyPreferences.
void mvdirectx3dgraphaxis::SetGridSnapStep(double step) {
    gridSnap.xFactor = gridSnap.yFactor = gridSnap.zFactor = step;
    gridSnap.SetGrid(&grid);
}

// Object commands

int mvdirectx3dgraphaxis::AnimateSelectedObject(IDirect3DDevice9* device, TWindow* parent) {
    // A selected point is preferred, but one that cannot be animated does not end the command: the
    // selected object is tried next.
    mv3daxisobject* target = GetSelectedPoint();
    bool fromObject = false;
    if (target == nullptr || (target->GetFlags() & mvaxisobject::FLAG_ANIMATABLE) == 0) {
        target = GetSelectedObject();
        fromObject = true;
        if (target == nullptr) {
            return 0;
        }
        // Must come before the flag is tested, since it is the equation, not its branch, that has
        // to be animatable.
        target = EquationOf(target);
        if ((target->GetFlags() & mvaxisobject::FLAG_ANIMATABLE) == 0) {
            return 0;
        }
    }
    mvstring text;
    target->EditAnimation3d(device, parent, text);
    // An object or equation is deselected afterwards, a point stays selected. The result is 1 once
    // the dialog has been opened, however it was closed.
    if (fromObject) {
        target->SetSelected(0);
    }
    return 1;
}

int mvdirectx3dgraphaxis::ToggleCoordinateBox() {
    // The exclusive or flips the one bit and keeps the point's other states. Without a selected
    // point nothing changes, yet the answer is still 1.
    if (mv3dcursor* point = GetSelectedPoint()) {
        point->state ^= mv3dcursor::STATE_COORDINATE_BOX;
    }
    return 1;
}

int mvdirectx3dgraphaxis::EditGridSnap(TWindow* parent) {
    mvstring title;
    return gridSnap.Edit(parent, title);
}

int mvdirectx3dgraphaxis::ShowEquationHistory(TWindow* parent) {
    return equations.AddFromHistory(parent);
}

void mvdirectx3dgraphaxis::OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) {
    for (const mvdoublelist* list : std::initializer_list<const mvdoublelist*>{
             static_cast<const mvdoublelist*>(&equations), static_cast<const mvdoublelist*>(&objects),
             static_cast<const mvdoublelist*>(&points)}) {
        ForEach<mv3daxisobject>(*list,
                                [&](mv3daxisobject& object) { object.OnConstantChanged(device, name); });
    }
    // Comes after the walk, so that the details shown are those the objects have with the new
    // constant.
    ShowSelectedDetails();
}

// Texts

void mvdirectx3dgraphaxis::ShowSelectedDetails() {
    mvapplicationlink* application = mvapplicationlink::Get();
    // Both the application object and the link are needed, so early or late calls without them do
    // nothing.
    if (TMVantaApp::GetApplicationObject() == nullptr || application == nullptr) {
        return;
    }
    const int flags = RightToLeftUser() ? RightToLeftDetails : 0;
    mvstring text;
    // The point's details come first and the object's are added to them. With nothing selected the
    // text stays empty and is still sent on.
    if (mv3dcursor* point = GetSelectedPoint()) {
        text = point->GetDetailsText(flags);
    }
    if (mv3daxisobject* object = GetSelectedObject()) {
        text += object->GetDetailsText(flags);
    }
    // Puts the minus sign U+2212 in place of the keyboard hyphen. It works on the finished text,
    // so hyphens in names are affected as well as signs of numbers.
    text.Replace(mvstring(u"-"), mvstring(u"\u2212"));
    application->ShowStatusText(text, false);
}

int mvdirectx3dgraphaxis::ShowDetailsInResultsBox(mv3daxisobject* object) {
    // Null stands for the selected object, so a menu on one object and a command on the selection
    // can share this method.
    if (object == nullptr) {
        object = GetSelectedObject();
    }
    if (object == nullptr) {
        return 0;
    }
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        // The flags are 1, or 9 for a right-to-left user. Hyphens are not replaced here as they
        // are for the status text.
        application->AddToResultsBox(
            object->GetDetailsText(ResultsBoxDetails | (RightToLeftUser() ? RightToLeftDetails : 0)));
    }
    return 1;
}

mvstring mvdirectx3dgraphaxis::CopyEquationsText() const {
    mvstring text;
    ForEach<mv3dequation>(equations, [&](mv3dequation& equation) {
        // One line for each equation in list order, as in "name: description". The last line ends
        // with a line break too, and a page without equations gives an empty text.
        text += equation.GetName() + mvstring(u": ") + equation.GetDescription() + mvstring(u"\r\n");
    });
    return text;
}

// Helpers

void mvdirectx3dgraphaxis::RemoveDependentsOf(mvaxisobject* object) {
    // Text boxes are included, so those depending on the object go with it.
    object->RemoveDependents(&equations, &objects, &points, &textBoxes, nullptr, nullptr, nullptr);
}

// The order matters: the dependants go while the equation is still whole, then it lets go of its
// parents, and the removal comes last because it may free the equation. Callers must not use the
// pointer after a call with remove set.
void mvdirectx3dgraphaxis::DeleteOneEquation(mv3dequation* equation, bool remove) {
    RemoveDependentsOf(equation);
    equation->DetachFromParents(0, -1);
    if (remove) {
        equations.GetInstance()->RemoveObject(equation, mvdoublelistinstance::DeleteUnreferenced);
    }
}

void mvdirectx3dgraphaxis::SaveRanges() {
    // The six values go into savedRanges in the order GetRanges gives them; a later save
    // overwrites them, so one step of zoom can be undone.
    grid.GetRanges(&savedRanges[0], &savedRanges[1], &savedRanges[2], &savedRanges[3], &savedRanges[4],
                   &savedRanges[5]);
    zoomSaved = true;
}

// Persistence
//
// Record, version 3: word32 1 (the mvobject part); the grid and the grid
// snap (embedded); the view rectangle (four word32); the background colour
// (word32); word32 transparency on; float64 transparency percent; three
// float32 of the eye; the lighting, the arcball (embedded); word32 view
// flags; the equation, point, object and text-box lists (embedded); word32
// 1 when the key control follows (embedded), else 0; word32 key rows.
// Version 1 lacks the lighting and the text boxes, version 2 the text boxes;
// what a version lacks keeps its present value.

void mvdirectx3dgraphaxis::Streamer::Write(opstream& os) const {
    // Each write here has its counterpart at the same place in Read. A change to the order or a
    // new field needs a new version number and a test for it there.
    mvdirectx3dgraphaxis& scene = *GetObject();
    WriteBaseObject<mvobject>(&scene, os);
    WriteEmbeddedObject(os, scene.grid);
    WriteEmbeddedObject(os, scene.gridSnap);
    for (LONG value :
         {scene.viewRect.left, scene.viewRect.top, scene.viewRect.right, scene.viewRect.bottom}) {
        os.writeWord32(static_cast<uint32_t>(value));
    }
    os.writeWord32(static_cast<uint32_t>(scene.backgroundColour.GetValue()));
    os.writeWord32(scene.transparencyEnabled ? 1 : 0);
    os.writeDouble(scene.transparencyPercent);
    for (float value : {scene.eye.x, scene.eye.y, scene.eye.z}) {
        // The float's bits are written as they are, so the eye comes back exactly.
        os.writeWord32(std::bit_cast<uint32_t>(value));
    }
    WriteEmbeddedObject(os, scene.lighting);
    WriteEmbeddedObject(os, scene.arcball);
    os.writeWord32(static_cast<uint32_t>(scene.viewFlags));
    WriteEmbeddedObject(os, scene.equations);
    WriteEmbeddedObject(os, scene.points);
    WriteEmbeddedObject(os, scene.objects);
    WriteEmbeddedObject(os, scene.textBoxes);
    // The flag tells the reader whether a key record follows, since a scene may have been saved
    // without a key.
    os.writeWord32(scene.keyControl != nullptr ? 1 : 0);
    if (scene.keyControl != nullptr) {
        WriteEmbeddedObject(os, *scene.keyControl);
    }
    os.writeWord32(static_cast<uint32_t>(scene.keyRows));
}

int mvdirectx3dgraphaxis::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Checked before anything is read or cleared, so a record of an unknown version leaves the
    // scene unchanged.
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvdirectx3dgraphaxis& scene = *GetObject();
    if (ReadBaseObject<mvobject>(&scene, is) != PS_OK) {
        return is.result();
    }
    const bool hasTextBoxes = classVersion >= 3;
    // The present objects are dropped first, so the record's objects replace them and are not
    // mixed with them. This assumes each list has its instance.
    for (mv3daxisobjectlist* list : std::initializer_list<mv3daxisobjectlist*>{
             static_cast<mv3daxisobjectlist*>(&scene.equations), &scene.points, &scene.objects}) {
        list->GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    }
    // An older record brings no text boxes, so the page's own must not be cleared for it.
    if (hasTextBoxes) {
        scene.textBoxes.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    }
    ReadEmbeddedObject(is, scene.grid);
    ReadEmbeddedObject(is, scene.gridSnap);
    // The casts restore the sign: -1 was written as 0xFFFFFFFF and is read back as -1.
    scene.viewRect.left = static_cast<int32_t>(is.readWord32());
    scene.viewRect.top = static_cast<int32_t>(is.readWord32());
    scene.viewRect.right = static_cast<int32_t>(is.readWord32());
    scene.viewRect.bottom = static_cast<int32_t>(is.readWord32());
    scene.backgroundColour = TColor(static_cast<COLORREF>(is.readWord32()));
    scene.transparencyEnabled = is.readWord32() != 0;
    scene.transparencyPercent = is.readDouble();
    for (float* value : std::initializer_list<float*>{&scene.eye.x, &scene.eye.y, &scene.eye.z}) {
        *value = std::bit_cast<float>(is.readWord32());
    }
    // Version 1 has no lighting here; reading it anyway would take the arcball's data for it and
    // upset all that follows.
    if (classVersion >= 2) {
        ReadEmbeddedObject(is, scene.lighting);
    }
    ReadEmbeddedObject(is, scene.arcball);
    scene.viewFlags = static_cast<int32_t>(is.readWord32());
    // The lists are given this scene's grid before their objects are read from the record.
    scene.equations.SetGrid(&scene.grid);
    scene.points.SetGrid(&scene.grid);
    scene.objects.SetGrid(&scene.grid);
    if (hasTextBoxes) {
        scene.textBoxes.SetGrid(&scene.grid);
    }
    ReadEmbeddedObject(is, scene.equations);
    ReadEmbeddedObject(is, scene.points);
    ReadEmbeddedObject(is, scene.objects);
    if (hasTextBoxes) {
        ReadEmbeddedObject(is, scene.textBoxes);
    }
    // Can only be done once the points exist. Each is pointed at the snap inside this scene, which
    // a record cannot hold as an address.
    ForEach<mv3dcursor>(scene.points, [&](mv3dcursor& point) { point.SetGridSnap(&scene.gridSnap); });
    if (is.readWord32() != 0) {
        // A scene without its key reads the key's record into a scratch
        // control, keeping the stream aligned.
        if (scene.keyControl != nullptr) {
            ReadEmbeddedObject(is, *scene.keyControl);
            // A key without a window has no rows to refill yet.
            if (scene.keyControl->GetHandle() != nullptr) {
                scene.keyControl->Refill();
            }
        } else {
            mv3dequationlistcontrol scratch(streamableInit);
            ReadEmbeddedObject(is, scratch);
        }
    }
    // Stands after the optional key record, which is why that record has to be read even when its
    // contents are not wanted.
    scene.keyRows = static_cast<int32_t>(is.readWord32());
    // The single reads are not tested; the stream keeps its state, and a failure on the way is
    // reported here.
    return is.result();
}

// Registers the class with the streaming system, so that a scene can be made by its class name
// while a file is read.
REGISTER_STREAMABLE(mvdirectx3dgraphaxis);
