// mvaxisobject: the base of every object drawn on a page. It owns the
// object's place in the dependency graph (its dependants, in the child
// list; parents are fields of each subclass, reached through GetParent),
// its link to the page grid, its flags, selection, plot state and draw
// options, and the 64 virtual operations that every drawn object answers, in
// the order below. The walks over the dependants (attach, prepare,
// invalidate, collect, draw, recalculate, remove) are implemented here once
// for all classes; each visits a shared dependant once.
//
// Calling order that pages rely on: an object made by the page or read from
// a stream is attached (SetAxis), recalculated (Recalculate), its dependants
// recalculated (RecalculateDependents), and then drawn.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "core/mvchangestamp.h"
#include "core/mvdoublelist.h"
#include "core/mvobject.h"
#include "core/mvplotstate.h"
#include "core/mvtypeidregistration.h"
#include "platform/win/windef.h"
#include "ui/mvaxisobjectdrawoptions.h"

class mvapplicationoptions;
class mvconstantlist;
class mvgrid;
class mvgridsnap;
class mvpoint;
class mvstring;
struct mvdrawingpreferences;
class TDC;
class TPoint;
class TRect;
class TWindow;

// Bits of GetDetailsText's flags that every object reads alike: leave the
// object's name out, lay the text out right to left. The other bits are
// each class's own.
enum : int { DETAILS_NO_NAME = 0x2, DETAILS_RIGHT_TO_LEFT = 0x8 };

class mvaxisobject : public mvobject {
public:
    // Flag bits that the core and the pages read; each class sets its own
    // further bits at construction.
    enum : uint32_t {
        FLAG_STRAIGHT_LINE = 0x1, // GetStraightLine answers it
        FLAG_CIRCLE = 0x2,        // GetCircle answers it
        FLAG_ANIMATABLE = 0x8,    // the page's animate command accepts the object
        FLAG_NO_POINTS = 0x20,    // points cannot be placed on the object
        FLAG_FILLED = 0x400,      // a filled region: hits on other objects come first
        FLAG_NO_POINT_STYLE = 0x800,
        FLAG_HIDDEN = 0x4000, // neither drawn nor hit-tested
    };
    // Curve kinds: how the object's values are parametrised.
    enum : int32_t {
        CURVE_X_OF_Y = 0,
        CURVE_Y_OF_X = 1,
        CURVE_PARAMETRIC = 2,
        CURVE_POLAR = 3,
        CURVE_IMPLICIT = 4,
        CURVE_CONSTRUCTED_POINT = 5,
        CURVE_THETA = 6,
    };
    // How AdjustStep changes an animated parameter (the animation windows'
    // buttons, timers and typed texts).
    enum : int {
        ANIMATE_STEP_UP = 0,    // add the parameter's step
        ANIMATE_STEP_DOWN = 1,  // subtract the step
        ANIMATE_SET_VALUE = 2,  // set the parameter to the given value
        ANIMATE_READ_TEXTS = 3, // take the value and step texts of the object's animation record again
    };
    // Bits of GetParameterFlags.
    enum : int {
        PARAMETER_ANGLE = 0x1,         // an angle: shown in the page's angle unit
        PARAMETER_WHOLE_NUMBERS = 0x2, // takes whole numbers only
    };
    // Bits of FormatValue's flags.
    enum : int {
        FORMAT_VALUE = 0x1,        // show GetValue(index) in place of the number given
        FORMAT_STEP = 0x2,         // show GetAltValue(index) in place of the number given
        FORMAT_ANGLE = 0x4,        // as an angle of the page grid
        FORMAT_FROM_RADIANS = 0x8, // with FORMAT_ANGLE: in degrees when the page is in degrees
        FORMAT_PLAIN = 0x10,       // a plain number, never an angle text
    };
    // Flags of RecalculateDependents.
    enum : int {
        RECALCULATE_REDRAW = 0x1,
        RECALCULATE_DEFER = 0x2, // leave groups, transformations and points on objects to the page
        RECALCULATE_REBUILD_BRANCHES = 0x10,
    };
    // The draw-options members that EditDrawOptions applies again after the
    // dialog: all but the second and fifth colours and the drawing mode.
    static constexpr int EDITED_DRAW_OPTIONS = 14317;
    // A new object takes the application's line thickness and plotting mode.
    mvaxisobject();
    // For reading: default draw options and no preferences; the record fills it.
    explicit mvaxisobject(StreamableInit);
    // Drops every dependant that no other owning list holds.
    ~mvaxisobject() override;

    // mvobject
    mvstring GetName() const override;
    int IsSelected() const override;
    void SetSelected(int selected) override;
    mvaxisobject* AsAxisObject() override { return this; }
    using mvobject::AsAxisObject;

    virtual void SetAxis(mvgrid* grid);
    virtual int Refresh();
    virtual int GetTypeId() const;
    virtual int GetCurveKind() const;
    virtual int GetPosition(double* x, double* y);
    virtual int GetStraightLine(double* gradient, double* intercept);
    virtual int GetSegment(double* x1, double* y1, double* x2, double* y2);
    virtual int GetCircle(mvpoint* centre, double* radius);
    virtual int GetStateFlag();
    virtual void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo);
    virtual void SetPlotState(int state);
    virtual const mvaxisobjectdrawoptions& SetDrawOptions(const mvaxisobjectdrawoptions& options, int mask);
    virtual void UpdateLocus();
    virtual int Prepare(int flags);
    virtual int Invalidate(int flags);
    virtual void Draw(TDC* dc, int mode, int drawMode);
    virtual int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point);
    virtual int SelectNextPart(TDC* dc);
    virtual int KeyDown(TDC* dc, UINT virtualKey);
    virtual int MoveBy(TDC* dc, double* dx, double* dy);
    virtual int HitTest(TPoint* point);
    virtual int IsInRect(TRect* rect);
    virtual double DistanceFrom(TPoint* point);
    virtual int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags);
    virtual int GetPointParameter(mvgridsnap* snap, double* x, double* y, double* parameter, int flags);
    virtual void OnConstantChanged(TDC* dc, const mvstring& name, int flag);
    virtual void GetConstants(mvconstantlist& constants);
    virtual int EvaluateY(double* out, double x);
    virtual int EvaluateXAt(double* out, double value);
    virtual int EvaluateYAt(double* out, double t);
    virtual int EvaluateRadiusAt(double* out, double theta);
    virtual int EvaluateGradient(double* out, double x);
    virtual int EditDrawOptions(TWindow* window, mvstring& caption);
    // Animation (docs/design.md, "Animating an object's parameters"): an
    // object with FLAG_ANIMATABLE opens and owns its animation window here;
    // 1 when a window is shown, 0 when none can be (no page grid).
    virtual int EditAnimation(TWindow* window, mvstring& caption);
    // Takes the step text of the object's animation record (written there
    // by its window) as the step of its animated parameter.
    virtual void ApplyAnimationTexts();
    // Changes animated parameter index by action (ANIMATE_...), then
    // recalculates and redraws the object and its dependants on a client
    // context of the page window.
    virtual void AdjustStep(TWindow* window, int action, double value, int index);
    // The current value of parameter index.
    virtual double GetValue(int index);
    virtual mvstring FormatValue(double value, int flags, int index);
    // The step of parameter index.
    virtual double GetAltValue(int index);
    // PARAMETER_... bits of parameter index; none for the base.
    virtual int GetParameterFlags(int index);
    virtual int TestPart(int index);
    virtual int GetMeasurementCount();
    virtual double GetMeasurement(int index);
    virtual mvstring GetMeasurementNames(int index);
    virtual void SetParent(mvaxisobject* parent, int index);
    virtual void RemoveParent(mvaxisobject* parent, int index);
    virtual void DetachFromParents(int first, int last);
    virtual int GetParentCount() const;
    virtual mvaxisobject* GetParent(int index) const;
    virtual mvstring GetDetailsText(int flags);
    virtual void RemoveChild(mvaxisobject* child);
    virtual void CollectDependents(mvdoublelist& list);
    // Whether CollectDependents finds any dependant: an override of one
    // overrides the other alike.
    virtual bool HasDependants() const;
    virtual void RemoveDependents(mvdoublelist* first, mvdoublelist* second, mvdoublelist* third,
                                  mvdoublelist* fourth, mvdoublelist* fifth, mvdoublelist* sixth,
                                  mvdoublelist* seventh);
    virtual void DrawDependents(TDC* dc);
    virtual void RecalculateDependents(TDC* dc, int flags);
    virtual mvstring GetTableOfValues(double start, double end, double step);
    virtual void FillValuePairs(mvdoublelist& pairs, double start, double end, double step);
    virtual const mvapplicationoptions& ApplyDefaults(const mvapplicationoptions& preferences, int flags);

    // Appends a dependant (the child list takes a reference).
    void AddChild(mvaxisobject* child);
    // The dependants of several objects at once (the corners of a shape
    // dragged as a whole), each once and after everything it depends on;
    // an object of the list is among them when it depends on another.
    static std::vector<mvaxisobject*> DependantsOf(const std::vector<mvaxisobject*>& objects);
    // DrawDependents and RecalculateDependents over such an ordered list.
    static void DrawDependantsInOrder(const std::vector<mvaxisobject*>& dependants, TDC* dc);
    static void RecalculateDependantsInOrder(const std::vector<mvaxisobject*>& dependants, TDC* dc,
                                             int flags);
    // Whether some object of type Member in the list has a dependant: an
    // equation's branches, whose dependants are the equation's.
    template <class Member> static bool AnyHasDependants(const mvdoublelist& list) {
        const mvdoublelistinstance* instance = list.GetInstance();
        for (const mvdoublelistnode* node = instance != nullptr ? instance->GetHead() : nullptr;
             node != nullptr; node = node->next) {
            // Most members have none: asked first, the class is looked up
            // only for those that have some.
            const mvaxisobject* object = MemberCast<const mvaxisobject>(node->object);
            if (object != nullptr && object->HasDependants() &&
                MemberCast<const Member>(node->object) != nullptr) {
                return true;
            }
        }
        return false;
    }
    // Whether target is this object or a dependant of it at any depth.
    bool LeadsTo(const mvaxisobject& target) const;
    mvaxisobjectdrawoptions GetDrawOptions() const { return drawOptions_; }
    // Removes, through the whole graph of dependants, every free point that
    // is not marked to be kept (point flag 4) from the child lists.
    void DropFreePointChildren();
    // Applies the drawing preferences that the flags select: 0x4 with 0x8 the
    // line thickness, 0x2 the plotting mode.
    void ApplyDrawingPreferences(const mvdrawingpreferences& preferences, int flags);

    // A new empty object of the class registered for the type id, or null
    // for an id that no class has registered; the caller owns it.
    static mvaxisobject* CreateObjectOfType(int32_t typeId);

    mvgrid* GetGrid() const { return grid_; }
    const mvdoublelist& GetChildren() const { return children_; }
    uint32_t GetFlags() const { return flags_; }
    void SetFlags(uint32_t flags) { recordStamp_.Set(flags_, flags); }
    int32_t GetPlotState() const { return plotState_; }
    int32_t GetConstructionVariant() const { return constructionVariant_; }
    void SetConstructionVariant(int32_t variant) { recordStamp_.Set(constructionVariant_, variant); }
    bool IsFrozen() const { return frozen_; }
    void SetFrozen(bool frozen) { recordStamp_.Set(frozen_, frozen); }

    DECLARE_STREAMER(mvaxisobject, 4);

protected:
    // The stamp of what this part of the record writes, with the list of
    // dependants. The tracked classes (GetRecordStamp) write the fields
    // below only through recordStamp_ (or renew it after); untracked
    // subclasses may write them directly, since only their own objects are
    // reached that way.
    uint64_t GetAxisObjectStamp() const;
    mvchangestamp recordStamp_;

    mvdoublelist children_;
    mvgrid* grid_ = nullptr;
    int32_t constructionVariant_ = -1; // the form of construction the page made the object with
    int32_t curveKind_ = CURVE_Y_OF_X;
    uint32_t flags_ = 0;
    int32_t selected_ = 0;
    int32_t plotState_ = PLOT_IDLE;
    mvaxisobjectdrawoptions drawOptions_;
    bool frozen_ = false; // keep the present result instead of recomputing

private:
    // Draws this dependant at once, clipped to the plot area unless it is a
    // free point.
    void DrawDependant(TDC* dc);
    void DropFreePointChildren(std::unordered_set<const mvaxisobject*>& visited);
};
