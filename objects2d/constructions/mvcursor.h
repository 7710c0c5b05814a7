// mvcursor: a point on a 2D page (type id 201) and the base of every derived
// point (the mean, the mid-point, circle centres, closest points,
// intersections, ratios and vector tips). A point is free (anywhere on the
// page, snapped to the page's grid snap) or lies on one parent object,
// which keeps it on itself through its ConstrainPoint and
// GetPointParameter whenever the point moves. Points are the parents of
// most constructions: moving one recomputes and redraws what is built on it.
//
// Coordinates: x and y are the drawn position; r and theta are kept beside
// them. A point on a parametric or polar parent keeps the parent's curve
// parameter in theta (t of a parametric curve, theta of a polar one) and
// moves along it; other points on objects move along x (curves of x, lines)
// or y (curves of y): that is their driving coordinate. Theta is held in
// the page's angle unit, which the point notes and follows (Recalculate).
//
// Derived points override MoveTo and MoveToPolar to do nothing and compute
// their place in Recalculate (PlaceAt). Their state is STATE_CONSTRUCTED
// and they store themselves as word32 4 and the mvcursor record.
//
// Drawing, the marker shapes and the hit test are in mvcursordraw.cpp; the
// details text, the coordinate dialogs and the "Adjust Position" window in
// mvcursoredit.cpp.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "core/mvequationstring.h"
#include "core/mvpoint.h"
#include "core/mvtypeids.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvevaluatedparameter.h"
#include "ui/mvanimationwindowslot.h"
#include "ui/mvparameteranimationdialog.h"

class mvgridsnap;
class mvgroupobject;

class mvcursor : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_FREE_POINT;
    static constexpr int NameStringId = 15010; // "Point"

    // State bits.
    enum : int32_t {
        STATE_FREE = 0x1,
        STATE_ON_OBJECT = 0x2,
        STATE_MARKER = 0x4, // drawn as a point marker; without it a free point is a cross and one on an
                            // object is not drawn
        STATE_FIXED = 0x8,  // ignores the mouse and the arrow keys
        // A point made by a construction: free, drawn as a marker, fixed.
        STATE_CONSTRUCTED = STATE_FREE | STATE_MARKER | STATE_FIXED,
    };
    // Display flags.
    enum : int32_t {
        DISPLAY_ACTIVE = 0x1,     // the page's current point: double ring, polar indicator
        DISPLAY_DRAGGED = 0x2,    // grabbed by the mouse (never kept in a stream)
        DISPLAY_COINCIDENT = 0x8, // another point of the page lies exactly here
    };
    // Flags of MoveTo and MoveToPolar.
    enum : int {
        MOVE_XOR_FEEDBACK = 0x1, // erase the old marker and draw the new one; keep to the visible ranges
        MOVE_RECALCULATE_DEPENDANTS = 0x4, // recalculate and redraw the dependants
        MOVE_OUTSIDE_AXES = 0x8,           // the position may leave the visible ranges
        MOVE_SKIP_COINCIDENT_TEST = 0x40,
        MOVE_LEAVE_DEPENDANTS = 0x80, // the caller erases and redraws the dependants (whole-shape drags)
    };
    // Angle units of theta.
    enum : int32_t {
        THETA_DEGREES = 0,
        THETA_RADIANS = 1,
        THETA_UNKNOWN = -1,
    };
    // The coincident test looks at pages of at most this many points.
    static constexpr int32_t CoincidentTestLimit = 50;
    static constexpr double DefaultStep = 0.1;

    mvcursor();
    // A point of the page whose point list is given (the coincident test
    // walks it).
    explicit mvcursor(mvdoublelist* pointList);
    // For reading: the members without defaults; the record fills them.
    explicit mvcursor(StreamableInit);
    // The "Adjust Position" window goes first.
    ~mvcursor() override;
    mvcursor(const mvcursor&) = delete;
    mvcursor& operator=(const mvcursor&) = delete;

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    // The coordinate dialogs: 1 after OK, 2 otherwise.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    int GetPosition(double* x, double* y) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) override;
    int KeyDown(TDC* dc, UINT virtualKey) override;
    int HitTest(TPoint* point) override;
    int IsInRect(TRect* rect) override;
    double DistanceFrom(TPoint* point) override;
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    void GetConstants(mvconstantlist& constants) override;
    int EditDrawOptions(TWindow* window, mvstring& caption) override;
    int EditAnimation(TWindow* window, mvstring& caption) override;
    void ApplyAnimationTexts() override;
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    double GetValue(int index) override;
    mvstring FormatValue(double value, int flags, int index) override;
    double GetAltValue(int index) override;
    int GetParameterFlags(int index) override;
    void SetParent(mvaxisobject* parent, int index) override;
    // The parent leaves the point (it is going); the step rule still counts
    // it as the point's last parent.
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;
    void RemoveChild(mvaxisobject* child) override;

    // New operations, in slot order.
    // Moves the point to (x, y): snapped when free, constrained onto the
    // parent otherwise (MOVE_ flags). Nothing happens when the position is
    // the present one or the parent refuses it; a drag (MOVE_XOR_FEEDBACK
    // without MOVE_OUTSIDE_AXES) never leaves the visible ranges.
    virtual void MoveTo(TDC* dc, double x, double y, int flags);
    // Moves the point to polar (r, theta), theta in the page's unit: a free
    // point anywhere, a point on a parametric or polar parent to parameter
    // theta; a point on another parent does not move.
    virtual void MoveToPolar(TDC* dc, double r, double theta, int flags);

    // Stores the state; on an object and not fixed, the point has an
    // adjustable parameter (FLAG_ANIMATABLE).
    void SetState(int32_t state);
    int32_t GetState() const { return state_; }
    int32_t GetDisplayFlags() const { return displayFlags_; }
    void SetDisplayFlags(int32_t flags) { displayFlags_ = flags; }
    // 1: moves snap to the grid (free points) or pass the snap request on
    // to the parent.
    int32_t GetSnapping() const { return snapping_; }
    void SetSnapping(int32_t snapping) { snapping_ = snapping; }
    mvgridsnap* GetGridSnap() const { return gridSnap_; }
    void SetGridSnap(mvgridsnap* snap) { gridSnap_ = snap; }
    mvgroupobject* GetOwningShape() const { return owningShape_; }
    void SetOwningShape(mvgroupobject* shape) { owningShape_ = shape; }
    mvdoublelist* GetPointList() const { return pointList_; }
    void SetPointList(mvdoublelist* list) { pointList_ = list; }
    int32_t GetThetaUnit() const { return thetaUnit_; }

    // Marks the point shown and, with draw, draws it.
    void Show(TDC& dc, bool draw);
    // Marks the point hidden; with erase it is drawn once more first (which
    // removes it in the exclusive-or mode).
    void Hide(TDC& dc, bool erase);
    bool IsShown() const { return shown_ != 0; }

    mvpoint GetPoint() const { return mvpoint(x_.GetValue(), y_.GetValue(), 0.0); }
    double GetX() const { return x_.GetValue(); }
    double GetY() const { return y_.GetValue(); }
    double GetR() const { return r_.GetValue(); }
    double GetTheta() const { return theta_.GetValue(); }
    const mvevaluatedparameter& GetXParameter() const { return x_; }
    const mvevaluatedparameter& GetYParameter() const { return y_; }
    const mvevaluatedparameter& GetRParameter() const { return r_; }
    const mvevaluatedparameter& GetThetaParameter() const { return theta_; }
    double GetStep() const { return step_; }
    void SetStep(double step) { step_ = step; }
    // The parent's curve kind, or -1 without a parent.
    int GetParentKind() const;

    // The step of keyboard and window moves along the parent, by the
    // parent's kind and the page's units (needs a page, a grid snap, a
    // parent and STATE_ON_OBJECT).
    void UpdateAdjustStep();
    // DISPLAY_COINCIDENT when another point of a page of at most
    // CoincidentTestLimit points has exactly this x and y.
    void UpdateCoincidentFlag();
    // Takes from the page what depends on the point, when the point is
    // deleted or detached (all but its shapes, data-set groups and groups
    // of equally spaced points); the first three lists must be given.
    void RemoveDependentObjects(mvdoublelist* first, mvdoublelist* second, mvdoublelist* third,
                                mvdoublelist* fourth, mvdoublelist* fifth, mvdoublelist* sixth,
                                mvdoublelist* seventh);
    // The marker centred on a logical point, and the polar angle indicator.
    void DrawMarker(TDC& dc, const TPoint& at);
    void DrawPolarIndicator(TDC& dc, const TPoint& at);

    // The "Adjust Position" window, once made.
    mvparameteranimationdialog* GetAnimationWindow() const { return window_.Get(); }

    DECLARE_STREAMER(mvcursor, 4);

protected:
    // Sets x and y (a derived point's computed place) and shows the point.
    void PlaceAt(double x, double y);
    // The driving coordinate's parameter, or null for a parent of another kind.
    mvevaluatedparameter* DrivingParameter();
    // Whether the parent is parametric or polar (theta is its parameter).
    bool IsOnParameterCurve() const;

    mvdoublelist* pointList_ = nullptr; // not owned
    mvaxisobject* parent_ = nullptr;    // not owned; held as the parent's dependant
    mvgroupobject* owningShape_ = nullptr;
    mvgridsnap* gridSnap_ = nullptr;
    mvanimationwindowslot<mvparameteranimationdialog> window_;
    mvconstantlist constants_;
    mvevaluatedparameter x_;
    mvevaluatedparameter y_;
    mvevaluatedparameter theta_;
    mvevaluatedparameter r_;
    double step_ = DefaultStep;
    int32_t shown_ = 0;
    int32_t state_ = STATE_FREE;
    int32_t displayFlags_ = 0;
    int32_t snapping_ = 1;
    int32_t thetaUnit_ = THETA_UNKNOWN;
    // The "Adjust Position" window's value and step texts.
    mvequationstringpair windowTexts_;
    // The curve kind and trigonometric code (-1 for no curve branch) of the
    // last parent the point was given; kind -1 before the first.
    int32_t lastParentKind_ = -1;
    int32_t lastParentTrig_ = -1;

private:
    // Sets x, y, r and theta, running the coincident test unless skipped.
    void SetCoordinates(double x, double y, double r, double theta, bool coincidentTest);
    // Step 4 and 5 of a move: the visible test and applying it.
    void ApplyMove(TDC* dc, double x, double y, double r, double theta, int flags, bool coincidentTest);
    // Inside the visible ranges: x within one device pixel beyond them.
    bool IsVisible(double x, double y) const;
    // Snaps a free point's position by the grid kind.
    void SnapFree(double& x, double& y) const;
    // Calls the parent's GetPointParameter with the point's step standing
    // in for the snap's theta step.
    int ConstrainToParameterCurve(double& x, double& y, double& theta, int flags);
    int PageAngleUnit() const;
    bool IsPolarGrid() const;
    void ConvertThetaToPageUnit();
    void DrawIfXor(TDC* dc);
    // The "Adjust Position" window for this point (not yet on the screen).
    mvparameteranimationdialog* MakeWindow();
    void FillWindowTexts();
    // The dialogs of Edit: a free point, one on a curve of x or of y, one on
    // a parametric or polar parent.
    int EditFreePoint(TWindow* parent);
    int EditOnLine(TWindow* parent, int kind);
    int EditOnParameterCurve(TWindow* parent, int kind);
    // Binds the four evaluators to the constants of text and the page's unit.
    void BindConstants(const mvstring& text);
    // Runs change with the snapping and the evaluate-on-set flags cleared.
    template <class Change> void WithoutSnappingOrEvaluation(Change change);
    // Shared by Draw and HitTest: the logical position of the point.
    TPoint LogicalPosition() const;
    void DrawMarkerSmooth(TDC& dc, const TPoint& at, int size, int half);
    void DrawMarkerPlain(TDC& dc, const TPoint& at, int size, int half);
    void DrawCross(TDC& dc, const TPoint& at);
};
