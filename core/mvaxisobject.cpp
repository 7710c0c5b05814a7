#include "core/mvaxisobject.h"

#include <algorithm>
#include <array>
#include <new>
#include <unordered_set>
#include <vector>

#include "core/mvaxisobjectservices.h"
#include "core/mvdrawingpreferences.h"
#include "core/mvobjecthold.h"
#include "core/mvplotareaclip.h"
#include "core/mvresults.h"
#include "core/mvstring.h"
#include "core/mvtypeids.h"

namespace {

using ObjectHold = mvobjecthold;

// Visits each drawn child by index from the last to the first, holding it
// meanwhile; an index beyond the list, which the visits shrink, is skipped.
template <class Visit> void ForEachChildFromLast(const mvdoublelist& children, Visit visit) {
    mvdoublelistinstance* instance = children.GetInstance();
    for (int32_t index = instance->GetCount() - 1; index >= 0; --index) {
        if (index >= instance->GetCount()) {
            continue;
        }
        if (auto* child = dynamic_cast<mvaxisobject*>(instance->GetAt(index))) {
            ObjectHold hold(child);
            visit(*child);
        }
    }
}

// The drawn objects of a list, in order (other entries are skipped).
std::vector<mvaxisobject*> DrawnObjectsOf(const mvdoublelist& list) {
    std::vector<mvaxisobject*> objects;
    const mvdoublelistinstance* instance = list.GetInstance();
    for (const mvdoublelistnode* node = instance != nullptr ? instance->GetHead() : nullptr; node != nullptr;
         node = node->next) {
        if (auto* object = dynamic_cast<mvaxisobject*>(node->object)) {
            objects.push_back(object);
        }
    }
    return objects;
}

// Each object of a collected list once, at its last occurrence, so that it
// comes after everything that precedes any of its occurrences.
std::vector<mvaxisobject*> LastOccurrences(const mvdoublelist& list) {
    std::vector<mvaxisobject*> objects;
    std::unordered_set<const mvaxisobject*> seen;
    const mvdoublelistinstance* instance = list.GetInstance();
    for (const mvdoublelistnode* node = instance != nullptr ? instance->GetTail() : nullptr; node != nullptr;
         node = node->previous) {
        auto* object = dynamic_cast<mvaxisobject*>(node->object);
        if (object != nullptr && seen.insert(object).second) {
            objects.push_back(object);
        }
    }
    std::reverse(objects.begin(), objects.end());
    return objects;
}

// The recursive walks that a dependant may be reached by along several
// paths: while one runs, nested calls of the same walk (overrides calling
// the base step) share its set of visited objects.
enum WalkKind { WALK_SET_AXIS, WALK_PREPARE, WALK_INVALIDATE, WALK_KINDS };
std::array<std::unordered_set<const mvaxisobject*>*, WALK_KINDS> activeWalks{};

class WalkOnce {
public:
    WalkOnce(WalkKind kind, const mvaxisobject* object) : active_(activeWalks[kind]) {
        if (active_ == nullptr) {
            active_ = &visited_;
            owner_ = true;
        }
        active_->insert(object);
    }
    ~WalkOnce() {
        if (owner_) {
            active_ = nullptr;
        }
    }
    WalkOnce(const WalkOnce&) = delete;
    WalkOnce& operator=(const WalkOnce&) = delete;

    bool FirstVisit(const mvaxisobject* object) { return active_->insert(object).second; }

private:
    std::unordered_set<const mvaxisobject*>*& active_;
    std::unordered_set<const mvaxisobject*> visited_;
    bool owner_ = false;
};

// Prepare and Invalidate: with bit 0 of the flags the same operation on each
// dependant (once), until the first result of 0 or below, which is returned.
int PassToDependants(const mvdoublelist& children, WalkKind kind, int (mvaxisobject::*operation)(int),
                     const mvaxisobject* object, int flags) {
    if ((flags & 1) == 0) {
        return 1;
    }
    WalkOnce walk(kind, object);
    for (mvaxisobject* child : DrawnObjectsOf(children)) {
        if (walk.FirstVisit(child)) {
            const int result = (child->*operation)(flags);
            if (result <= 0) {
                return result;
            }
        }
    }
    return 1;
}

// The list into which CollectDependents is asked for the immediate
// dependants only (its own children, and whatever an override adds as the
// same step), while the linear walk below orders the whole graph.
mvdoublelist* immediateDependants = nullptr;

std::vector<mvaxisobject*> ImmediateDependantsOf(mvaxisobject* object) {
    mvdoublelist list;
    list.GetInstance()->SetOwnsObjects(false);
    mvdoublelist* outer = immediateDependants;
    immediateDependants = &list;
    object->CollectDependents(list);
    immediateDependants = outer;
    return DrawnObjectsOf(list);
}

// Every descendant once, in the order of their last occurrences in the
// depth-first pre-order that repeats shared descendants: the reverse of the
// post-order of a depth-first walk that takes children from the last.
std::vector<mvaxisobject*> DescendantsInOrder(const std::vector<mvaxisobject*>& roots) {
    struct Frame {
        mvaxisobject* object;
        std::vector<mvaxisobject*> successors;
        size_t taken;
    };
    // A walk from a root that stands for all of them: its successors are the
    // roots' immediate dependants, the last root's last.
    std::vector<mvaxisobject*> start;
    for (mvaxisobject* root : roots) {
        for (mvaxisobject* child : ImmediateDependantsOf(root)) {
            start.push_back(child);
        }
    }
    // Most objects have no dependants: every walk over a page's equations
    // asks each of them.
    if (start.empty()) {
        return {};
    }
    std::vector<mvaxisobject*> postOrder;
    std::unordered_set<const mvaxisobject*> visited;
    if (roots.size() == 1) {
        visited.insert(roots.front());
    }
    std::vector<Frame> stack;
    stack.push_back({nullptr, std::move(start), 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.taken < top.successors.size()) {
            mvaxisobject* next = top.successors[top.successors.size() - 1 - top.taken++];
            if (visited.insert(next).second) {
                stack.push_back({next, ImmediateDependantsOf(next), 0});
            }
            continue;
        }
        if (top.object != nullptr) {
            postOrder.push_back(top.object);
        }
        stack.pop_back();
    }
    std::reverse(postOrder.begin(), postOrder.end());
    return postOrder;
}

std::vector<mvaxisobject*> DescendantsInOrder(mvaxisobject* root) {
    return DescendantsInOrder(std::vector<mvaxisobject*>{root});
}

// The members of the draw options that SetDrawOptions copies, by change bit.
using MemberCopy = void (*)(mvaxisobjectdrawoptions& to, const mvaxisobjectdrawoptions& from);
struct DrawOptionMember {
    uint32_t bit;
    MemberCopy copy;
};
#define MV_DRAW_OPTION(bit, member)                                                                          \
    DrawOptionMember {                                                                                       \
        mvaxisobjectdrawoptions::bit, [](mvaxisobjectdrawoptions& to, const mvaxisobjectdrawoptions& from) { \
            to.member = from.member;                                                                         \
        }                                                                                                    \
    }
constexpr std::array drawOptionMembers = {
    MV_DRAW_OPTION(CHANGE_LINE_COLOUR, lineColour),
    MV_DRAW_OPTION(CHANGE_SELECTED_COLOUR, selectedColour),
    MV_DRAW_OPTION(CHANGE_FILL_COLOUR_1, fillColour1),
    MV_DRAW_OPTION(CHANGE_FILL_COLOUR_2, fillColour2),
    MV_DRAW_OPTION(CHANGE_FIFTH_COLOUR, fifthColour),
    MV_DRAW_OPTION(CHANGE_LINE_THICKNESS, lineThickness),
    MV_DRAW_OPTION(CHANGE_DASH_STYLE, dashStyle),
    MV_DRAW_OPTION(CHANGE_GRADIENT_FILL, gradientFill),
    MV_DRAW_OPTION(CHANGE_GRADIENT_ANGLE, gradientAngle),
    MV_DRAW_OPTION(CHANGE_TRANSPARENT, transparent),
    MV_DRAW_OPTION(CHANGE_TRANSPARENCY, transparency),
    MV_DRAW_OPTION(CHANGE_DRAWING_MODE, drawingMode),
    MV_DRAW_OPTION(CHANGE_POINT_TYPE, pointType),
    MV_DRAW_OPTION(CHANGE_POINT_SIZE, pointSize),
};
#undef MV_DRAW_OPTION

// Drawn in the exclusive-or mode, in which a dependant is drawn at once.
constexpr int32_t DRAWING_MODE_XOR = 1;

} // namespace

// Construction.

mvaxisobject::mvaxisobject() : drawOptions_(TColor(153, 0, 153), TColor::Black, 0.0, 0, 0.0, 2) {
    mvdrawingpreferences preferences;
    const mvapplicationoptions* options = GetApplicationOptions();
    if (options != nullptr && GetDrawingPreferences(*options, preferences)) {
        ApplyDrawingPreferences(preferences, 0x2 | 0x4 | 0x8);
    }
}

mvaxisobject::mvaxisobject(StreamableInit) : mvobject(streamableInit), children_() {}

// A dependant that outlives this object keeps no pointer to it: it is told
// to remove this object as its parent first.
mvaxisobject::~mvaxisobject() {
    for (mvaxisobject* child : DrawnObjectsOf(children_)) {
        for (int index = child->GetParentCount() - 1; index >= 0; --index) {
            if (child->GetParent(index) == this) {
                child->RemoveParent(this, index);
            }
        }
    }
    children_.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
}

// Overridden operations, in the base's slot order.

mvstring mvaxisobject::GetName() const {
    return mvstring(u"<<Axes Object>>");
}

int mvaxisobject::IsSelected() const {
    return selected_;
}

void mvaxisobject::SetSelected(int selected) {
    recordStamp_.Set(selected_, selected);
}

// New operations, in slot order.

void mvaxisobject::SetAxis(mvgrid* grid) {
    grid_ = grid;
    // The page gives its grid to every equation at each layout.
    if (children_.GetInstance() == nullptr || children_.GetInstance()->GetCount() == 0) {
        return;
    }
    WalkOnce walk(WALK_SET_AXIS, this);
    for (mvaxisobject* child : DrawnObjectsOf(children_)) {
        if (walk.FirstVisit(child)) {
            child->SetAxis(grid);
        }
    }
}

int mvaxisobject::Refresh() {
    return Invalidate(0);
}

int mvaxisobject::GetTypeId() const {
    return TYPE_AXIS_OBJECT;
}

int mvaxisobject::GetCurveKind() const {
    return curveKind_;
}

int mvaxisobject::GetPosition(double*, double*) {
    return 0;
}

int mvaxisobject::GetStraightLine(double*, double*) {
    return (flags_ & FLAG_STRAIGHT_LINE) != 0 ? 1 : 0;
}

int mvaxisobject::GetSegment(double*, double*, double*, double*) {
    return 0;
}

int mvaxisobject::GetCircle(mvpoint*, double*) {
    return (flags_ & FLAG_CIRCLE) != 0 ? 1 : 0;
}

int mvaxisobject::GetStateFlag() {
    return 1;
}

void mvaxisobject::GetExtent(double*, double*, double*, double*) {}

void mvaxisobject::SetPlotState(int state) {
    recordStamp_.Set(plotState_, state);
}

const mvaxisobjectdrawoptions& mvaxisobject::SetDrawOptions(const mvaxisobjectdrawoptions& options,
                                                            int mask) {
    mvaxisobjectdrawoptions changed = drawOptions_;
    for (const DrawOptionMember& member : drawOptionMembers) {
        if ((static_cast<uint32_t>(mask) & member.bit) != 0) {
            member.copy(changed, options);
        }
    }
    recordStamp_.Set(drawOptions_, changed);
    return options;
}

void mvaxisobject::UpdateLocus() {}

// With bit 0 the call goes on to every dependant, and the first result of 0
// or below ends it.
int mvaxisobject::Prepare(int flags) {
    return PassToDependants(children_, WALK_PREPARE, &mvaxisobject::Prepare, this, flags);
}

int mvaxisobject::Invalidate(int flags) {
    return PassToDependants(children_, WALK_INVALIDATE, &mvaxisobject::Invalidate, this, flags);
}

void mvaxisobject::Draw(TDC*, int, int) {}

int mvaxisobject::HandleMouse(TWindow*, TDC*, UINT, UINT, TPoint*) {
    return 0;
}

int mvaxisobject::SelectNextPart(TDC*) {
    return 0;
}

int mvaxisobject::KeyDown(TDC*, UINT) {
    return 0;
}

int mvaxisobject::MoveBy(TDC*, double*, double*) {
    return 0;
}

int mvaxisobject::HitTest(TPoint*) {
    return 0;
}

int mvaxisobject::IsInRect(TRect*) {
    return 0;
}

double mvaxisobject::DistanceFrom(TPoint*) {
    return -1.0;
}

int mvaxisobject::ConstrainPoint(mvgridsnap*, double*, double*, int) {
    return 0;
}

int mvaxisobject::GetPointParameter(mvgridsnap*, double*, double*, double*, int) {
    return 0;
}

void mvaxisobject::OnConstantChanged(TDC*, const mvstring&, int) {}

void mvaxisobject::GetConstants(mvconstantlist&) {}

int mvaxisobject::EvaluateY(double*, double) {
    return 0;
}

int mvaxisobject::EvaluateXAt(double*, double) {
    return 0;
}

int mvaxisobject::EvaluateYAt(double*, double) {
    return 0;
}

int mvaxisobject::EvaluateRadiusAt(double*, double) {
    return 0;
}

// A central difference over a ten-thousandth of the page's x range.
int mvaxisobject::EvaluateGradient(double* out, double x) {
    double minimum = 0.0;
    double maximum = 0.0;
    if (grid_ == nullptr || !GetGridXRange(*grid_, minimum, maximum)) {
        return MV_UNDEFINED;
    }
    const double h = (maximum - minimum) / 10000.0;
    double below = 0.0;
    double above = 0.0;
    int result = EvaluateY(&below, x - h);
    if (result == 0) {
        result = EvaluateY(&above, x + h);
    }
    if (result != 0) {
        return result;
    }
    *out = (above - below) / (2.0 * h);
    return 0;
}

// The dialog edits the options in place; they are then applied again
// through SetDrawOptions, so that classes that override it pass them on.
int mvaxisobject::EditDrawOptions(TWindow* window, mvstring& caption) {
    int groups = (flags_ & FLAG_NO_POINT_STYLE) != 0 ? 0 : 3;
    if ((flags_ & FLAG_FILLED) != 0) {
        groups |= 0x1c;
    }
    const int result = drawOptions_.Edit(window, caption, groups, nullptr);
    // The dialog edits the options in place.
    recordStamp_.Renew();
    if (result == 1) {
        const mvaxisobjectdrawoptions edited = drawOptions_;
        SetDrawOptions(edited, EDITED_DRAW_OPTIONS);
    }
    return result;
}

int mvaxisobject::EditAnimation(TWindow*, mvstring&) {
    return 1;
}

void mvaxisobject::ApplyAnimationTexts() {}

void mvaxisobject::AdjustStep(TWindow*, int, double, int) {}

// FormatValue, GetDetailsText, GetTableOfValues and FillValuePairs, which
// the page grid's number formats shape, are in core/mvaxisobjectvalues.cpp.

double mvaxisobject::GetValue(int) {
    return 0.0;
}

double mvaxisobject::GetAltValue(int) {
    return 0.0;
}

int mvaxisobject::GetParameterFlags(int) {
    return 0;
}

int mvaxisobject::TestPart(int) {
    return 0;
}

int mvaxisobject::GetMeasurementCount() {
    return 0;
}

double mvaxisobject::GetMeasurement(int) {
    return 0.0;
}

mvstring mvaxisobject::GetMeasurementNames(int) {
    return mvstring();
}

void mvaxisobject::SetParent(mvaxisobject*, int) {}

void mvaxisobject::RemoveParent(mvaxisobject*, int) {}

// The parents forget this object; the parent fields themselves stay set.
void mvaxisobject::DetachFromParents(int first, int last) {
    const int count = GetParentCount();
    if (last == -1) {
        last = count - 1;
    }
    // The last parent's list may hold the last reference to this object.
    ObjectHold hold(this);
    for (int index = first < 0 ? 0 : first; index <= last && index < count; ++index) {
        if (mvaxisobject* parent = GetParent(index)) {
            parent->RemoveChild(this);
        }
    }
}

int mvaxisobject::GetParentCount() const {
    return 0;
}

mvaxisobject* mvaxisobject::GetParent(int) const {
    return nullptr;
}

void mvaxisobject::RemoveChild(mvaxisobject* child) {
    children_.GetInstance()->RemoveObject(child, mvdoublelistinstance::RemoveByFlag);
}

// Without building the list: a page asks it of every equation at each
// one added.
bool mvaxisobject::HasDependants() const {
    const mvdoublelistinstance* instance = children_.GetInstance();
    for (const mvdoublelistnode* node = instance != nullptr ? instance->GetHead() : nullptr; node != nullptr;
         node = node->next) {
        if (MemberCast<const mvaxisobject>(node->object) != nullptr) {
            return true;
        }
    }
    return false;
}

void mvaxisobject::CollectDependents(mvdoublelist& list) {
    if (&list == immediateDependants) {
        for (mvaxisobject* child : DrawnObjectsOf(children_)) {
            list.GetInstance()->Append(child);
        }
        return;
    }
    for (mvaxisobject* dependant : DescendantsInOrder(this)) {
        list.GetInstance()->Append(dependant);
    }
}

// Takes every object built on this one off the page: the lists are the
// page's object and selection lists (any may be null); each dependant is
// removed from them in the order third, second, first, fourth ... seventh,
// and goes when the last list that holds it drops it.
void mvaxisobject::RemoveDependents(mvdoublelist* first, mvdoublelist* second, mvdoublelist* third,
                                    mvdoublelist* fourth, mvdoublelist* fifth, mvdoublelist* sixth,
                                    mvdoublelist* seventh) {
    ForEachChildFromLast(children_, [&](mvaxisobject& child) {
        child.RemoveDependents(first, second, third, fourth, fifth, sixth, seventh);
        child.DetachFromParents(0, -1);
        child.SetSelected(0);
        for (mvdoublelist* list : {third, second, first, fourth, fifth, sixth, seventh}) {
            mvdoublelistinstance* instance = list != nullptr ? list->GetInstance() : nullptr;
            if (instance != nullptr && instance->IndexOf(&child, 0) >= 0) {
                instance->RemoveObject(&child, mvdoublelistinstance::RemoveByFlag);
            }
        }
    });
}

void mvaxisobject::DrawDependents(TDC* dc) {
    mvdoublelist collected;
    CollectDependents(collected);
    DrawDependantsInOrder(LastOccurrences(collected), dc);
}

void mvaxisobject::RecalculateDependents(TDC* dc, int flags) {
    // Most objects have none, and a page recalculates every equation's at
    // each one added: every dependant is reached through an immediate one.
    if (!HasDependants()) {
        return;
    }
    mvdoublelist collected;
    CollectDependents(collected);
    RecalculateDependantsInOrder(LastOccurrences(collected), dc, flags);
}

const mvapplicationoptions& mvaxisobject::ApplyDefaults(const mvapplicationoptions& preferences, int flags) {
    mvdrawingpreferences drawing;
    if (GetDrawingPreferences(preferences, drawing)) {
        ApplyDrawingPreferences(drawing, flags);
    }
    return preferences;
}

// Further operations.

std::vector<mvaxisobject*> mvaxisobject::DependantsOf(const std::vector<mvaxisobject*>& objects) {
    return DescendantsInOrder(objects);
}

// Only dependants drawn in the exclusive-or mode are drawn at once; the
// others wait for the page's next repaint.
void mvaxisobject::DrawDependantsInOrder(const std::vector<mvaxisobject*>& dependants, TDC* dc) {
    for (mvaxisobject* object : dependants) {
        if (object->drawOptions_.drawingMode != DRAWING_MODE_XOR) {
            continue;
        }
        const int type = object->GetTypeId();
        if (IsEquationType(type) || IsBranchType(type)) {
            object->SetPlotState(PLOT_ALL_NOW);
        }
        if (type != TYPE_LOCUS) {
            object->DrawDependant(dc);
        }
    }
}

void mvaxisobject::RecalculateDependantsInOrder(const std::vector<mvaxisobject*>& dependants, TDC* dc,
                                                int flags) {
    for (mvaxisobject* object : dependants) {
        const int type = object->GetTypeId();
        const bool deferrable =
            IsGroupOrTransformationType(type) ||
            (type == TYPE_FREE_POINT && object->GetParentCount() > 0 && object->GetParent(0) != nullptr);
        const bool deferred = deferrable && (flags & RECALCULATE_DEFER) != 0;
        if (!deferred) {
            object->Recalculate();
        }
        if (IsEquationType(type) && (flags & RECALCULATE_REBUILD_BRANCHES) != 0) {
            RebuildDependentBranches(*object);
        }
        if ((IsEquationType(type) || IsBranchType(type)) && object->GetPlotState() != PLOT_IDLE) {
            object->SetPlotState(PLOT_ALL_NOW);
        }
        if ((flags & RECALCULATE_REDRAW) == 0 || deferred) {
            continue;
        }
        if (object->drawOptions_.drawingMode == DRAWING_MODE_XOR) {
            object->DrawDependant(dc);
        } else {
            object->Invalidate(0);
            object->Prepare(0);
        }
    }
}

void mvaxisobject::AddChild(mvaxisobject* child) {
    children_.GetInstance()->Append(child);
}

bool mvaxisobject::LeadsTo(const mvaxisobject& target) const {
    std::unordered_set<const mvaxisobject*> visited;
    std::vector<const mvaxisobject*> pending{this};
    while (!pending.empty()) {
        const mvaxisobject* object = pending.back();
        pending.pop_back();
        if (object == &target) {
            return true;
        }
        if (visited.insert(object).second) {
            for (const mvaxisobject* child : DrawnObjectsOf(object->children_)) {
                pending.push_back(child);
            }
            // An equation's dependants hang on its branches: a ring may pass
            // through them.
            for (const mvaxisobject* part : HeldParts(*object)) {
                pending.push_back(part);
            }
        }
    }
    return false;
}

uint64_t mvaxisobject::GetAxisObjectStamp() const {
    return std::max(recordStamp_.Get(), children_.GetChangeStamp());
}

void mvaxisobject::DropFreePointChildren() {
    std::unordered_set<const mvaxisobject*> visited{this};
    DropFreePointChildren(visited);
}

void mvaxisobject::ApplyDrawingPreferences(const mvdrawingpreferences& preferences, int flags) {
    mvaxisobjectdrawoptions applied = drawOptions_;
    if ((flags & 0x4) != 0 && (flags & 0x8) != 0) {
        applied.lineThickness = preferences.LineThickness();
    }
    if ((flags & 0x2) != 0) {
        applied.drawingMode = preferences.plottingMode;
    }
    recordStamp_.Set(drawOptions_, applied);
}

// Helpers.

void mvaxisobject::DrawDependant(TDC* dc) {
    const mvplotareaclip clip(dc, GetTypeId() != TYPE_FREE_POINT ? grid_ : nullptr);
    Draw(dc, 0, 1);
}

// Each dependant once, its own dependants first; a free point not marked to
// be kept leaves every child list it is found in.
void mvaxisobject::DropFreePointChildren(std::unordered_set<const mvaxisobject*>& visited) {
    ForEachChildFromLast(children_, [&](mvaxisobject& child) {
        if (visited.insert(&child).second) {
            child.DropFreePointChildren(visited);
        }
        if (child.GetTypeId() == TYPE_FREE_POINT && (GetPointFlags(child) & 4) == 0) {
            children_.GetInstance()->RemoveObject(&child, mvdoublelistinstance::RemoveByFlag);
        }
    });
}
