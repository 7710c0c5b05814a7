/*
 * Keeps a point of a 2D page at a place its state allows: anywhere when it is free, otherwise on
 * its parent object. Mouse, keys, changed constants and recalculation all end in MoveTo or
 * MoveToPolar, which snap or constrain the wanted place and pass the result to ApplyMove; that
 * alone decides on visibility, redraws and stores all four coordinates. The grid snap is borrowed:
 * spacings and steps changed for one call are put back before it returns. Theta is kept in the
 * unit recorded in thetaUnit_, which must follow the page before the angle is used.
 */
#include "objects2d/constructions/mvcursor.h"

#include <cmath>
#include <vector>

#include "core/mvangles.h"
#include "core/mvstreams.h"
#include "core/mvtypeids.h"
#include "expressions/mvconstant.h"
#include "expressions/mvexpression.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// The system's own pi and the degree factor made from it.
constexpr double Pi = mvangles::Pi;
// Multiplying by this turns degrees into radians, dividing turns them back: 90 becomes about
// 1.5708.
constexpr double DegreeFactor = Pi / 180.0;
// Steps along parametric and polar parents.
constexpr double RadianStep = Pi / 32.0;
// For a parametric branch whose parameter is no angle, so the page's angle unit has no influence
// on it.
constexpr double ParametricStep = 0.1;
constexpr double ParametricDegreeStep = 4.0;
constexpr double PolarDegreeStep = 6.0;
constexpr double CircleDegreeStep = 1.0;
constexpr double OtherDegreeStep = 4.0;
// Trigonometric codes of a branch whose parameter is an angle.
constexpr int32_t TrigDegrees = 1;
constexpr int32_t TrigRadians = 2;
// GetPointParameter flags: snap first; the parameter is given.
constexpr int ParameterSnap = 0x1;
constexpr int ParameterGiven = 0x2;
// Results of KeyDown: status text and redraw.
constexpr int KeyMoved = 3;
// Stream versions that carry the constants, the step and the window.
constexpr uint32_t VersionWithRecords = 2;
constexpr uint32_t VersionWithConstants = 3;
constexpr uint32_t VersionWithStep = 4;

bool IsParameterKind(int kind) {
    return kind == mvaxisobject::CURVE_PARAMETRIC || kind == mvaxisobject::CURVE_POLAR;
}

// GetKeyState sets the high bit of its signed 16-bit result while the key is down, which makes it
// negative; the low bit is only the toggle state.
bool IsHeld(int key) {
    return GetKeyState(key) < 0;
}

} // namespace

// Construction

mvcursor::mvcursor() : mvcursor(static_cast<mvdoublelist*>(nullptr)) {}

// The four evaluators share the point's one constant list, so a constant used in the formulas for
// both x and y is a single object.
mvcursor::mvcursor(mvdoublelist* pointList) : pointList_(pointList) {
    for (mvevaluatedparameter* coordinate : {&x_, &y_, &theta_, &r_}) {
        coordinate->evaluator.SetConstantList(&constants_);
    }
    drawOptions_.lineColour = TColor(128, 128, 128);
    drawOptions_.fillColour1 = TColor(128, 128, 128);
    drawOptions_.transparent = true;
    drawOptions_.transparency = 40.0;
}

mvcursor::mvcursor(StreamableInit)
    : mvaxisobject(streamableInit), constants_(streamableInit), x_(streamableInit), y_(streamableInit),
      theta_(streamableInit), r_(streamableInit) {
    // The evaluators are tied to the list before Read runs, because Read fills the constants first
    // and the coordinates that use them afterwards.
    for (mvevaluatedparameter* coordinate : {&x_, &y_, &theta_, &r_}) {
        coordinate->evaluator.SetConstantList(&constants_);
    }
}

// The shape keeps a pointer to its vertex, so it has to be told before the point's memory goes.
mvcursor::~mvcursor() {
    window_.Reset();
    if (owningShape_ != nullptr) {
        owningShape_->ForgetVertex(this);
    }
}

// Overridden operations, in the base's slot order

mvstring mvcursor::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// Moves the point back onto its parent (or to its place on a polar grid)
// without snapping, after a change of the page's angle unit.
void mvcursor::Recalculate() {
    if (grid_ == nullptr) {
        return;
    }
    // Snapping is off for the whole call; otherwise a recalculation would pull the point to the
    // nearest snap position. Both paths below reach the line that restores it.
    const int32_t snapping = snapping_;
    snapping_ = 0;
    ConvertThetaToPageUnit();
    TDC noDevice(nullptr);
    const int kind = GetParentKind();
    // The coordinate that drives the curve (x on a y-of-x curve, y on an x-of-y curve, theta in
    // the other branch) is set with evaluateOnSet off, and the flag goes back on right after the
    // move.
    if (!IsPolarGrid() && !IsParameterKind(kind)) {
        x_.evaluateOnSet = kind != CURVE_Y_OF_X;
        y_.evaluateOnSet = kind != CURVE_X_OF_Y;
        // The target is the present place. A free point therefore stays where it is, while a point
        // on a parent moves only if the parent now puts it elsewhere. MOVE_OUTSIDE_AXES lets
        // dependants recalculate even when the point lies off the page.
        MoveTo(&noDevice, x_.GetValue(), y_.GetValue(), MOVE_RECALCULATE_DEPENDANTS | MOVE_OUTSIDE_AXES);
        x_.evaluateOnSet = true;
        y_.evaluateOnSet = true;
    } else {
        theta_.evaluateOnSet = false;
        MoveToPolar(&noDevice, r_.GetValue(), theta_.GetValue(), 0);
        theta_.evaluateOnSet = true;
    }
    snapping_ = snapping;
}

void mvcursor::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    // Only a point without a unit takes the page's. One that already has a unit keeps it, so that
    // ConvertThetaToPageUnit can see the difference and convert theta.
    if (thetaUnit_ == THETA_UNKNOWN && grid_ != nullptr) {
        thetaUnit_ = grid_->angleUnit;
    }
}

int mvcursor::GetPosition(double* x, double* y) {
    *x = x_.GetValue();
    *y = y_.GetValue();
    return 1;
}

int mvcursor::HandleMouse(TWindow*, TDC* dc, UINT message, UINT keys, TPoint* point) {
    if ((state_ & STATE_FIXED) != 0 || grid_ == nullptr || point == nullptr) {
        return 0;
    }
    const double x = grid_->PixelToWorldX(point->x);
    const double y = grid_->PixelToWorldY(point->y);
    const int drag = MOVE_XOR_FEEDBACK | MOVE_RECALCULATE_DEPENDANTS;
    if (message == WM_MOUSEMOVE && (keys & MK_LBUTTON) != 0) {
        MoveTo(dc, x, y, drag);
    } else if (message == WM_LBUTTONDOWN) {
        MoveTo(dc, x, y, drag);
        // A hidden point is moved first and shown afterwards, so this drawing is made at the new
        // place.
        if (shown_ == 0) {
            shown_ = 1;
            Draw(dc, 0, 1);
        }
    }
    return 0;
}

// Arrows move by the grid snap's spacings (a point on a parametric or
// polar parent by its own step); Ctrl takes a tenth of them, Shift ten
// times, both a hundredth. The snap's own spacings come back afterwards.
int mvcursor::KeyDown(TDC* dc, UINT virtualKey) {
    const bool arrow =
        virtualKey == VK_LEFT || virtualKey == VK_RIGHT || virtualKey == VK_UP || virtualKey == VK_DOWN;
    if ((state_ & STATE_FIXED) != 0 || grid_ == nullptr || gridSnap_ == nullptr || !arrow) {
        return 0;
    }
    mvgridsnap& snap = *gridSnap_;
    // The factor applies to the live snap, since the constraining code reads the spacings from
    // there. With an x spacing of 0.5, Ctrl gives 0.05, Shift 5 and both together 0.005.
    const mvgridsnap saved = snap;
    const double savedStep = step_;
    double factor = 1.0;
    // The test for both keys must come first, or the Ctrl branch would catch that case.
    if (IsHeld(VK_SHIFT) && IsHeld(VK_CONTROL)) {
        factor = 0.01;
    } else if (IsHeld(VK_CONTROL)) {
        factor = 0.1;
    } else if (IsHeld(VK_SHIFT)) {
        factor = 10.0;
    }
    snap.xSpacing *= factor;
    snap.ySpacing *= factor;
    snap.rSpacing *= factor;
    snap.thetaStep *= factor;
    step_ *= factor;

    const int kind = GetParentKind();
    const bool polar = IsPolarGrid();
    auto* shape = static_cast<mvaxisobject*>(owningShape_);
    // When the owning shape is selected, the arrows move the whole shape by the Cartesian
    // spacings, on a polar grid too, and the point is not moved on its own.
    const bool moveShape = shape != nullptr && shape->IsSelected() != 0;
    const int drag = MOVE_XOR_FEEDBACK | MOVE_RECALCULATE_DEPENDANTS;
    if (virtualKey == VK_LEFT || virtualKey == VK_RIGHT) {
        const double sign = virtualKey == VK_RIGHT ? 1.0 : -1.0;
        if (moveShape) {
            double dx = sign * snap.xSpacing;
            double dy = 0.0;
            shape->MoveBy(dc, &dx, &dy);
        } else if (IsParameterKind(kind)) {
            // A point on a parametric or polar curve has theta as its one freedom, so left and
            // right walk along the curve by step_ whatever the grid.
            MoveToPolar(dc, r_.GetValue(), theta_.GetValue() + sign * step_, drag);
        } else if (!polar || kind == CURVE_Y_OF_X) {
            // A point on a y-of-x curve goes through MoveTo even on a polar grid, because
            // MoveToPolar refuses parents that are neither parametric nor polar.
            MoveTo(dc, x_.GetValue() + sign * snap.xSpacing, y_.GetValue(), drag);
        } else {
            MoveToPolar(dc, r_.GetValue(), theta_.GetValue() + sign * snap.thetaStep, drag);
        }
    } else {
        const double sign = virtualKey == VK_UP ? 1.0 : -1.0;
        if (moveShape) {
            double dx = 0.0;
            double dy = sign * snap.ySpacing;
            shape->MoveBy(dc, &dx, &dy);
        } else if (!polar || kind == CURVE_X_OF_Y) {
            // On a Cartesian grid, up and down leave a point on a parametric or polar curve where
            // it is; the key still counts as handled and KeyMoved is returned.
            if (!IsParameterKind(kind)) {
                MoveTo(dc, x_.GetValue(), y_.GetValue() + sign * snap.ySpacing, drag);
            }
        } else {
            MoveToPolar(dc, r_.GetValue() + sign * snap.rSpacing, theta_.GetValue(), drag);
        }
    }
    // Just the four spacings are put back, not the whole snap: a snap mode that SnapFree chose
    // during the move stays in force.
    snap.xSpacing = saved.xSpacing;
    snap.ySpacing = saved.ySpacing;
    snap.rSpacing = saved.rSpacing;
    snap.thetaStep = saved.thetaStep;
    step_ = savedStep;
    return KeyMoved;
}

int mvcursor::IsInRect(TRect* rect) {
    if (grid_ == nullptr || rect == nullptr) {
        return 0;
    }
    // The rectangle is normalised first, so one dragged up or to the left still contains its
    // points.
    return rect->Normalized().Contains(LogicalPosition()) ? 1 : 0;
}

double mvcursor::DistanceFrom(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return -1.0;
    }
    const TPoint at = LogicalPosition();
    // The distance is in logical units: offsets of 3 and 4 give 5. Converting to double before
    // subtracting rules out integer overflow, and -1 above marks a distance that could not be
    // measured.
    return std::hypot(static_cast<double>(point->x) - at.x, static_cast<double>(point->y) - at.y);
}

// Only a change of one of the point's own constants moves it: the typed
// formulas are evaluated again and the point goes there, unsnapped.
void mvcursor::OnConstantChanged(TDC* dc, const mvstring& name, int) {
    if (constants_.Find(name) == nullptr) {
        return;
    }
    mvevaluatedparameter* const coordinates[] = {&x_, &y_, &r_, &theta_};
    // The formulas are evaluated with the new constant before evaluateOnSet is switched off below;
    // Recalculate then moves the point using these values.
    for (mvevaluatedparameter* coordinate : coordinates) {
        coordinate->EvaluateIfTextual();
    }
    // Recalculate saves and restores snapping_ itself, but here it finds 0 and puts back 0, so the
    // user's setting has to be kept in this method.
    const int32_t snapping = snapping_;
    snapping_ = 0;
    for (mvevaluatedparameter* coordinate : coordinates) {
        coordinate->evaluateOnSet = false;
    }
    Recalculate();
    if (drawOptions_.drawingMode == DrawingModeXor) {
        Draw(dc, 0, 1);
        RecalculateDependents(dc, RECALCULATE_REDRAW);
    } else {
        RecalculateDependents(dc, 0);
        Invalidate(1);
        Prepare(1);
    }
    snapping_ = snapping;
    for (mvevaluatedparameter* coordinate : coordinates) {
        coordinate->evaluateOnSet = true;
    }
}

void mvcursor::GetConstants(mvconstantlist& constants) {
    // Adds to the caller's list without emptying it, and hands over the point's own constant
    // objects, not copies made here.
    for (const mvdoublelistnode* node = constants_.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        if (auto* constant = dynamic_cast<mvconstant*>(node->object)) {
            constants.GetInstance()->Append(constant);
        }
    }
}

// The point style always; the fill groups for a point drawn as a filled object.
int mvcursor::EditDrawOptions(TWindow* window, mvstring& caption) {
    constexpr int PointStyle = 0x20;
    constexpr int LineAndFill = 0x3;
    constexpr int FillGroups = 0x1C;
    // Without either flag the groups are 0x23; FLAG_FILLED makes that 0x3F. With
    // FLAG_NO_POINT_STYLE they are 0x20, or 0x3C if the point is filled too.
    int groups = PointStyle | ((flags_ & FLAG_NO_POINT_STYLE) != 0 ? 0 : LineAndFill);
    if ((flags_ & FLAG_FILLED) != 0) {
        groups |= FillGroups;
    }
    const int result = drawOptions_.Edit(window, caption, groups, nullptr);
    if (result == 1) {
        // The edited options are copied so that SetDrawOptions does not receive a reference to the
        // point's own member.
        const mvaxisobjectdrawoptions edited = drawOptions_;
        SetDrawOptions(edited, EDITED_DRAW_OPTIONS);
    }
    return result;
}

// The cases must match those of DrivingParameter, which returns the same coordinate for changing;
// a point without a driving coordinate reports 0.
double mvcursor::GetValue(int) {
    switch (GetParentKind()) {
    case CURVE_Y_OF_X:
        return x_.GetValue();
    case CURVE_X_OF_Y:
        return y_.GetValue();
    case CURVE_PARAMETRIC:
    case CURVE_POLAR:
        return theta_.GetValue();
    default:
        return 0.0;
    }
}

double mvcursor::GetAltValue(int) {
    return step_;
}

int mvcursor::GetParameterFlags(int) {
    return IsOnParameterCurve() ? PARAMETER_ANGLE : 0;
}

// The step is new for a first parent, or for a point on an object whose new
// parent is of another kind, or a curve branch of another trigonometric
// code than the last.
void mvcursor::SetParent(mvaxisobject* parent, int index) {
    if (index != 0) {
        return;
    }
    const auto* newBranch = dynamic_cast<const mvexpression*>(parent);
    bool newStep = lastParentKind_ < 0;
    // The comparison has to run before the last kind and code are overwritten below. A
    // trigonometric code of -1 stands for a parent that was no expression, and then the kind alone
    // decides.
    if (!newStep && (state_ & STATE_ON_OBJECT) != 0 && parent != nullptr) {
        newStep =
            parent->GetCurveKind() != lastParentKind_ ||
            (lastParentTrig_ >= 0 && newBranch != nullptr && lastParentTrig_ != newBranch->GetTrigCode());
    }
    parent_ = parent;
    // A null parent leaves the last kind and code in place, as RemoveParent does, so a point
    // detached and then put on a similar curve keeps its step.
    if (parent != nullptr) {
        lastParentKind_ = parent->GetCurveKind();
        lastParentTrig_ = newBranch != nullptr ? newBranch->GetTrigCode() : -1;
    }
    if (newStep) {
        UpdateAdjustStep();
    }
}

void mvcursor::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == parent_) {
        parent_ = nullptr;
    }
}

// The count follows the state, not the pointer: a point that is not free reports one parent even
// while parent_ is null, so callers of GetParent must expect null.
int mvcursor::GetParentCount() const {
    return (state_ & STATE_FREE) != 0 ? 0 : 1;
}

mvaxisobject* mvcursor::GetParent(int) const {
    return parent_;
}

void mvcursor::RemoveChild(mvaxisobject* child) {
    mvaxisobject::RemoveChild(child);
    if (owningShape_ != nullptr) {
        static_cast<mvaxisobject*>(owningShape_)->RemoveChild(child);
    }
}

// New operations

void mvcursor::MoveTo(TDC* dc, double x, double y, int flags) {
    // For a point on an object r keeps its old value; only a free point has r and theta worked out
    // from the new place. Without a page or a snap, x and y are taken as given.
    double r = r_.GetValue();
    double theta = theta_.GetValue();
    int constrained = 0;
    if (grid_ != nullptr && gridSnap_ != nullptr) {
        if ((state_ & STATE_FREE) != 0) {
            if (snapping_ != 0) {
                SnapFree(x, y);
            }
            // CartesianToPolar converts in place, so r and theta go in holding x and y, after
            // snapping, and come out as radius and angle.
            r = x;
            theta = y;
            grid_->CartesianToPolar(r, theta);
        } else if (parent_ != nullptr && IsOnParameterCurve()) {
            constrained = ConstrainToParameterCurve(x, y, theta, snapping_ != 0 ? ParameterSnap : 0);
        } else if (parent_ != nullptr) {
            constrained = parent_->ConstrainPoint(gridSnap_, &x, &y, snapping_);
            // A negative result means that the parent has no place for the point. Theta is then
            // not asked for and the move is dropped below.
            if (constrained >= 0) {
                parent_->GetPointParameter(gridSnap_, &x, &y, &theta, snapping_);
            }
        }
    }
    if ((x == x_.GetValue() && y == y_.GetValue()) || constrained < 0) {
        return;
    }
    ApplyMove(dc, x, y, r, theta, flags, (flags & MOVE_SKIP_COINCIDENT_TEST) == 0);
}

void mvcursor::MoveToPolar(TDC* dc, double r, double theta, int flags) {
    double x = x_.GetValue();
    double y = y_.GetValue();
    int constrained = 0;
    if (gridSnap_ != nullptr && grid_ != nullptr) {
        if ((state_ & STATE_FREE) != 0) {
            // The page's unit decides how theta is read: r = 2 and theta = 90 on a page in degrees
            // give x near 0 and y = 2.
            const double angle = grid_->angleUnit == mvgrid::DEGREES ? theta * DegreeFactor : theta;
            x = r * std::cos(angle);
            y = r * std::sin(angle);
            if (snapping_ != 0) {
                SnapFree(x, y);
            }
        } else if (parent_ != nullptr && IsOnParameterCurve()) {
            constrained =
                ConstrainToParameterCurve(x, y, theta, ParameterGiven | (snapping_ != 0 ? ParameterSnap : 0));
        } else {
            // Reached by points on parents that are neither parametric nor polar, and by bound
            // points without a parent; r and theta cannot place these.
            return;
        }
    }
    // Any result but 0 ends the move here, whereas MoveTo gives up only on negative ones. Without
    // a page or a snap, x and y are still the present ones, so nothing happens.
    if ((x == x_.GetValue() && y == y_.GetValue()) || constrained != 0) {
        return;
    }
    ApplyMove(dc, x, y, r, theta, flags, true);
}

void mvcursor::SetState(int32_t state) {
    state_ = state;
    // The flag is added for a point that can slide along an object; setting another state later
    // does not take it away.
    if ((state & STATE_ON_OBJECT) != 0 && (state & STATE_FIXED) == 0) {
        flags_ |= FLAG_ANIMATABLE;
    }
}

void mvcursor::Show(TDC& dc, bool draw) {
    if (shown_ != 0) {
        return;
    }
    shown_ = 1;
    if (draw) {
        Draw(&dc, 0, 1);
    }
}

void mvcursor::Hide(TDC& dc, bool erase) {
    if (shown_ == 0) {
        return;
    }
    // Erasing is a second drawing, which undoes the first in exclusive-or mode. The test of shown_
    // here and in Show keeps drawings paired, since one too many would bring the point back.
    if (erase) {
        Draw(&dc, 0, 1);
    }
    shown_ = 0;
}

int mvcursor::GetParentKind() const {
    return parent_ != nullptr ? parent_->GetCurveKind() : -1;
}

// Gives the step that suits the parent and the page's angle unit. Nothing changes unless the point
// is on an object and has a page, a snap and a parent, nor for an expression of a kind not listed
// here.
void mvcursor::UpdateAdjustStep() {
    if (grid_ == nullptr || gridSnap_ == nullptr || (state_ & STATE_ON_OBJECT) == 0 || parent_ == nullptr) {
        return;
    }
    const bool degrees = grid_->angleUnit == mvgrid::DEGREES;
    const int kind = parent_->GetCurveKind();
    const auto* branch = dynamic_cast<const mvexpression*>(parent_);
    if (kind == CURVE_Y_OF_X) {
        step_ = gridSnap_->xSpacing;
    } else if (kind == CURVE_X_OF_Y) {
        step_ = gridSnap_->ySpacing;
    } else if (branch != nullptr && kind == CURVE_PARAMETRIC) {
        const bool angle = branch->GetTrigCode() == TrigDegrees || branch->GetTrigCode() == TrigRadians;
        step_ = !angle ? ParametricStep : degrees ? ParametricDegreeStep : RadianStep;
    } else if (branch != nullptr && kind == CURVE_POLAR) {
        step_ = degrees ? PolarDegreeStep : RadianStep;
    } else if (branch == nullptr) {
        mvpoint centre;
        double radius = 0.0;
        // Only whether the parent has a circle matters; centre and radius are discarded. In
        // degrees a circle steps by 1 and other objects by 4, in radians both step by pi/32, which
        // is 5.625 degrees.
        step_ = !degrees                                    ? RadianStep
                : parent_->GetCircle(&centre, &radius) != 0 ? CircleDegreeStep
                                                            : OtherDegreeStep;
    }
}

void mvcursor::UpdateCoincidentFlag() {
    const mvdoublelistinstance* list = pointList_ != nullptr ? pointList_->GetInstance() : nullptr;
    bool coincident = false;
    // Longer lists are not searched, which bounds the cost of each move; the flag is then cleared.
    // Coordinates must be exactly equal, and only this point's flag is set, not that of the other
    // point.
    if (list != nullptr && list->GetCount() <= CoincidentTestLimit) {
        for (const mvdoublelistnode* node = list->GetHead(); node != nullptr && !coincident;
             node = node->next) {
            const auto* other = dynamic_cast<const mvcursor*>(node->object);
            coincident =
                other != nullptr && other != this && other->GetX() == GetX() && other->GetY() == GetY();
        }
    }
    displayFlags_ = coincident ? displayFlags_ | DISPLAY_COINCIDENT : displayFlags_ & ~DISPLAY_COINCIDENT;
}

void mvcursor::RemoveDependentObjects(mvdoublelist* first, mvdoublelist* second, mvdoublelist* third,
                                      mvdoublelist* fourth, mvdoublelist* fifth, mvdoublelist* sixth,
                                      mvdoublelist* seventh) {
    if (first == nullptr || second == nullptr || third == nullptr) {
        return;
    }
    // The loop works on a copy because detaching a child from its parents changes children_ while
    // the loop is running.
    std::vector<mvaxisobject*> children;
    for (const mvdoublelistnode* node = children_.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        if (auto* child = dynamic_cast<mvaxisobject*>(node->object)) {
            children.push_back(child);
        }
    }
    // Children added last go first, so objects built on earlier children are taken off before
    // those.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const int type = (*child)->GetTypeId();
        if (type == TYPE_SHAPE || type == TYPE_EQUALLY_SPACED_POINTS || type == TYPE_DATA_SET_GROUP) {
            continue;
        }
        // The lists below may hold the last references.
        (*child)->AddReference();
        (*child)->RemoveDependents(first, second, third, fourth, fifth, sixth, seventh);
        (*child)->DetachFromParents(0, -1);
        // The null lists are skipped. Each remaining list is searched for the child first, since
        // it need not be in all of them.
        for (mvdoublelist* list : {third, second, first, fourth, fifth, sixth, seventh}) {
            if (list != nullptr && list->GetInstance()->IndexOf(*child, 0) >= 0) {
                list->GetInstance()->RemoveObject(*child, mvdoublelistinstance::RemoveByFlag);
            }
        }
        // Gives back the reference taken above; if no list or other holder has one left, the child
        // is deleted here.
        if ((*child)->ReleaseReference() < 1) {
            delete *child;
        }
    }
}

// Protected helpers

void mvcursor::PlaceAt(double x, double y) {
    // Sets x and y directly, with no snapping, no constraint and no redraw; r and theta keep their
    // values.
    x_.SetValue(x);
    y_.SetValue(y);
    shown_ = 1;
}

mvevaluatedparameter* mvcursor::DrivingParameter() {
    switch (GetParentKind()) {
    case CURVE_Y_OF_X:
        return &x_;
    case CURVE_X_OF_Y:
        return &y_;
    case CURVE_PARAMETRIC:
    case CURVE_POLAR:
        return &theta_;
    default:
        return nullptr;
    }
}

bool mvcursor::IsOnParameterCurve() const {
    return IsParameterKind(GetParentKind());
}

// Private helpers

void mvcursor::SetCoordinates(double x, double y, double r, double theta, bool coincidentTest) {
    x_.SetValue(x);
    y_.SetValue(y);
    r_.SetValue(r);
    theta_.SetValue(theta);
    // The test reads the point's stored coordinates, so it must come after they are set.
    if (coincidentTest) {
        UpdateCoincidentFlag();
    }
}

void mvcursor::ApplyMove(TDC* dc, double x, double y, double r, double theta, int flags,
                         bool coincidentTest) {
    // Both the old and the new place must be on the page. If not, a move with feedback is refused,
    // so a drag past the edge leaves the point at its last visible place, while a move without
    // feedback stores the coordinates and draws nothing.
    const bool visible = IsVisible(x_.GetValue(), y_.GetValue()) && IsVisible(x, y);
    if (!visible && (flags & MOVE_OUTSIDE_AXES) == 0) {
        if ((flags & MOVE_XOR_FEEDBACK) == 0) {
            SetCoordinates(x, y, r, theta, coincidentTest);
        }
        return;
    }
    const bool feedback = (flags & MOVE_XOR_FEEDBACK) != 0 && drawOptions_.drawingMode == DrawingModeXor;
    // In exclusive-or mode this first drawing erases the point at its old place, and the one at
    // the end draws it at the new. The coordinates must change between the two.
    if (feedback) {
        Draw(dc, 0, 1);
    }
    if ((flags & MOVE_LEAVE_DEPENDANTS) == 0) {
        // Dependants are drawn while the old coordinates still hold, because their shape follows
        // from the point; afterwards the old picture could no longer be matched.
        DrawDependents(dc);
    }
    SetCoordinates(x, y, r, theta, coincidentTest);
    if ((flags & MOVE_RECALCULATE_DEPENDANTS) != 0 && (flags & MOVE_LEAVE_DEPENDANTS) == 0) {
        RecalculateDependents(dc, flags & RECALCULATE_REDRAW);
    }
    if (feedback) {
        Draw(dc, 0, 1);
    }
}

bool mvcursor::IsVisible(double x, double y) const {
    if (grid_ == nullptr) {
        return false;
    }
    const double w = grid_->GetXPixelWorld();
    // Only x has a tolerance of one pixel: with x from -10 to 10 and 0.02 per pixel, 10.02 still
    // counts as visible, while y must lie within its limits exactly.
    return x >= grid_->xMin - w && x <= grid_->xMax + w && y >= grid_->yMin && y <= grid_->yMax;
}

void mvcursor::SnapFree(double& x, double& y) const {
    // The page's grid, not the caller, decides the kind of snapping. Callers must have checked
    // gridSnap_, which is used here without a test and keeps the chosen mode.
    if (IsPolarGrid()) {
        gridSnap_->SetSnapMode(mvgridsnap::SNAP_POLAR);
        gridSnap_->SnapPolar(&x, &y);
    } else {
        gridSnap_->SetSnapMode(mvgridsnap::SNAP_CARTESIAN);
        gridSnap_->SnapCartesian(&x, &y);
    }
}

int mvcursor::ConstrainToParameterCurve(double& x, double& y, double& theta, int flags) {
    const double thetaStep = gridSnap_->thetaStep;
    // GetPointParameter takes its step from the snap, so the point's own step stands in for the
    // length of the call. The caller must have made sure of both parent_ and gridSnap_.
    gridSnap_->thetaStep = step_;
    const int result = parent_->GetPointParameter(gridSnap_, &x, &y, &theta, flags);
    gridSnap_->thetaStep = thetaStep;
    return result;
}

int mvcursor::PageAngleUnit() const {
    return grid_ != nullptr ? grid_->angleUnit : THETA_UNKNOWN;
}

bool mvcursor::IsPolarGrid() const {
    return grid_ != nullptr && (grid_->options & mvgrid::OPTION_POLAR_GRID) != 0;
}

// Theta follows the page into its angle unit, and with it the step and the
// range of the "Adjust Position" window.
void mvcursor::ConvertThetaToPageUnit() {
    const int unit = PageAngleUnit();
    if (thetaUnit_ == THETA_UNKNOWN || unit == THETA_UNKNOWN || thetaUnit_ == unit) {
        return;
    }
    const bool toRadians = thetaUnit_ == THETA_DEGREES;
    // 180 degrees become pi and back again. The step is set anew afterwards because it depends on
    // the page's unit as well.
    theta_.SetValue(toRadians ? theta_.GetValue() * DegreeFactor : theta_.GetValue() / DegreeFactor);
    UpdateAdjustStep();
    if (mvparameteranimationdialog* window = window_.Get()) {
        window->ConvertAngleUnits(toRadians ? mvparameteranimationdialog::DegreesToRadians
                                            : mvparameteranimationdialog::RadiansToDegrees);
        if (window->GetHandle() != nullptr && window->IsWindowVisible()) {
            window->ShowObjectTexts();
        }
    }
    // Recording the unit makes a second call return early; without it each recalculation would
    // convert theta again.
    thetaUnit_ = unit;
}

void mvcursor::DrawIfXor(TDC* dc) {
    if (drawOptions_.drawingMode == DrawingModeXor) {
        Draw(dc, 0, 1);
    }
}

// Persistence
//
// Record, version 4:
//   on a program stream only: the owning shape as an object reference (its
//     id; at its first meeting its type id 238 and its record)
//   word32 4, the mvaxisobject part
//   the constants: an embedded mvconstantlist
//   word32 snapping
//   x, y, r, theta: four embedded mvevaluatedparameter records
//   double step
//   word32 shown, state, display flags, theta unit
//   the "Adjust Position" window: word32 1 and its record, or word32 0
// The reader also takes versions 1 to 3 (see Read). Reading always clears
// the being-dragged flag and gives the fill the line colour.

void mvcursor::Streamer::Write(opstream& os) const {
    const mvcursor& point = *GetObject();
    if (dynamic_cast<mvoutstream*>(&os) != nullptr) {
        WriteObjectReference(os, point.owningShape_);
    }
    WriteBaseObject<mvaxisobject>(&point, os);
    WriteEmbeddedObject(os, point.constants_);
    os.writeWord32(static_cast<uint32_t>(point.snapping_));
    // The order x, y, r, theta is that of the record, and Read must use the same one; the
    // constructors list theta before r.
    for (const mvevaluatedparameter* coordinate : {&point.x_, &point.y_, &point.r_, &point.theta_}) {
        WriteEmbeddedObject(os, *coordinate);
    }
    os.writeDouble(point.step_);
    for (int32_t word : {point.shown_, point.state_, point.displayFlags_, point.thetaUnit_}) {
        os.writeWord32(static_cast<uint32_t>(word));
    }
    point.window_.Write(os);
}

// Version 1 keeps the coordinates as four doubles (their texts become the
// numbers), version 2 as records; version 3 adds the constants before the
// snapping; version 4 the step after the coordinates and the theta unit and
// the window at the end. The owning shape comes first in every version and
// must be a shape (MV_UNKNOWN_OBJECT_TYPE otherwise: the whole read fails).
int mvcursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvcursor& point = *GetObject();
    if (dynamic_cast<mvinstream*>(&is) != nullptr) {
        mvaxisobject* shape = nullptr;
        // A negative result is an error code and is passed on to the stream. The page is given to
        // the lookup only from version 3 on.
        const int found =
            ReadObjectReference(is, shape, classVersion >= VersionWithConstants ? point.grid_ : nullptr);
        if (found < 0) {
            is.setError(found);
            return is.result();
        }
        point.owningShape_ = dynamic_cast<mvgroupobject*>(shape);
        if (shape != nullptr && point.owningShape_ == nullptr) {
            is.setError(MV_UNKNOWN_OBJECT_TYPE);
            return is.result();
        }
    }
    if (ReadBaseObject<mvaxisobject>(&point, is) != PS_OK) {
        // Nothing holds the shape for the point yet: it must not keep it.
        point.owningShape_ = nullptr;
        return is.result();
    }
    // The shape depends on its corner, which holds it: a damaged file that
    // leaves the link out must not leave the point with a shape that goes.
    // A transformation image is the other way round: it holds its corners.
    mvaxisobject* shape = point.owningShape_;
    // The offset tells which way the link runs: above 0 the shape holds the point as its child,
    // otherwise the point holds the shape. The base part must be read before this, since the child
    // lists are examined.
    if (shape != nullptr && point.owningShape_->GetVertexParentOffset() > 0) {
        if (shape->GetChildren().GetInstance()->IndexOf(&point, 0) < 0) {
            // If the point already leads to the shape, adding it as the shape's child would close
            // a loop of dependants, so the read fails instead. The other branch makes the same
            // test in the opposite direction.
            if (point.LeadsTo(*shape)) {
                point.owningShape_ = nullptr;
                is.setError(PS_BAD_REFERENCE);
                return is.result();
            }
            shape->AddChild(&point);
        }
    } else if (shape != nullptr && point.children_.GetInstance()->IndexOf(shape, 0) < 0) {
        if (shape->LeadsTo(point)) {
            // Nothing holds the shape for the point: it must not keep it.
            point.owningShape_ = nullptr;
            is.setError(PS_BAD_REFERENCE);
            return is.result();
        }
        point.AddChild(shape);
    }
    if (classVersion >= VersionWithConstants) {
        ReadEmbeddedObject(is, point.constants_);
    }
    point.snapping_ = static_cast<int32_t>(is.readWord32());
    mvevaluatedparameter* const coordinates[] = {&point.x_, &point.y_, &point.r_, &point.theta_};
    for (mvevaluatedparameter* coordinate : coordinates) {
        if (classVersion >= VersionWithRecords) {
            ReadEmbeddedObject(is, *coordinate);
        } else {
            // Version 1 has bare doubles, in the same order as the later records.
            coordinate->SetValue(is.readDouble());
        }
    }
    // Older records have no step, so the point keeps the one it was constructed with.
    if (classVersion >= VersionWithStep) {
        point.step_ = is.readDouble();
    }
    point.shown_ = static_cast<int32_t>(is.readWord32());
    point.state_ = static_cast<int32_t>(is.readWord32());
    // A drag cannot go on after loading, so its bit is masked out while the other display flags
    // are kept.
    point.displayFlags_ = static_cast<int32_t>(is.readWord32()) & ~DISPLAY_DRAGGED;
    if (classVersion >= VersionWithStep) {
        point.thetaUnit_ = static_cast<int32_t>(is.readWord32());
        // The window record may be absent; the function passed here makes a window belonging to
        // this point when one is needed.
        point.window_.Read(is, [&point] { return point.MakeWindow(); });
    }
    point.drawOptions_.fillColour1 = point.drawOptions_.lineColour;
    return is.result();
}

REGISTER_STREAMABLE(mvcursor);
REGISTER_OBJECT_TYPE(mvcursor, mvcursor::TypeId);
