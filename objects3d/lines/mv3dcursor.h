// mv3dcursor: the point of the 3D page and the base of every 3D point. Its
// co-ordinates are five evaluated parameters (x, y, z and two parameters of
// the object it lies on) that may be typed as formulas with named
// constants. A point is free, held on a parent object (which places it
// through its ConstrainPoint), or derived by a subclass in Recalculate.
// Every change of position goes through SetPosition, which snaps, asks the
// parent, tests the axes ranges and recalculates the dependants. It draws
// itself as a small cube with an optional co-ordinate box, picks by ray
// distance, steps with the keys and opens the co-ordinates dialog. A point
// on a curve has a "Position" window that steps it along the curve; the
// point owns it, stores it and closes it when it goes.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvevaluatedparameter.h"
#include "scene3d/mv3daxisobject.h"
#include "ui/mvanimationwindowslot.h"

class mv3dgridsnap;
class mvparameteranimationdialog;

class mv3dcursor : public mv3daxisobject {
public:
    // State bits.
    enum : int32_t {
        STATE_FREE = 0x1,
        STATE_ON_OBJECT = 0x2,
        STATE_FIXED = 0x4, // keys and mouse do not move it
        STATE_COORDINATE_BOX = 0x8,
        STATE_DERIVED = STATE_FREE | STATE_FIXED,
    };
    // A vertex point of a shape's image: it follows the image and is not
    // deleted on its own.
    enum : uint32_t { FLAG_SHAPE_VERTEX = 0x200 };
    // How SetPosition hands the position to the parent.
    enum : int { MODE_COORDINATES = 0, MODE_CURVE = 1, MODE_SURFACE = 2, MODE_ANGLE_AND_Z = 4 };
    // SetPosition flags.
    enum : int {
        POSITION_REBUILD = 0x1,  // rebuild the dependants' device objects (with a device)
        POSITION_ANYWHERE = 0x8, // accept a place outside the axes ranges
    };
    // Curve kinds of parents that the point reads.
    enum : int32_t {
        KIND_X_SOLVED = 0,
        KIND_Y_SOLVED = 1,
        KIND_ANGLE_AND_Z = 3,
        KIND_SHAPE = 6,
        KIND_Z_SOLVED = 7,
        KIND_CURVE = 8,
        KIND_SURFACE = 9,
        KIND_CONSTRUCTION = 10,
    };
    static constexpr double DefaultStep = 0.1;
    // Vertices of the three buffers.
    static constexpr UINT MarkerVertices = 36;
    static constexpr UINT SelectionVertices = 24;
    static constexpr UINT BoxVertices = 18;

    mv3dcursor();
    mv3dcursor(double x, double y, double z);
    explicit mv3dcursor(StreamableInit);
    ~mv3dcursor() override;

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    // The co-ordinates dialog of the point's role: 1 OK, 2 Cancel or none.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_3D_POINT; }
    void GetConstants(mvconstantlist& constants) override;
    // The Position texts: the first object parameter and the step.
    void ApplyAnimationTexts() override;
    double GetValue(int index) override;
    // The step of the object parameters.
    double GetAltValue(int index) override;
    void SetParent(mvaxisobject* parent, int index) override;
    // A parent that goes lets go of the point.
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    void OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) override;
    // Shows the "Position" window over parent, made on first use: 1, or 0
    // without a grid or when it cannot be made.
    int EditAnimation3d(IDirect3DDevice9* device, TWindow* parent, mvstring& text) override;
    // kind 0 a step forward, 1 back, 2 to value, else the Position texts.
    void Animate(IDirect3DDevice9* device, int kind, double value) override;

    // New operations
    // One keyboard step for a virtual-key code.
    virtual void MoveStep(IDirect3DDevice9* device, UINT key);
    // The one road by which the position changes (see the .cpp).
    virtual void SetPosition(IDirect3DDevice9* device, double x, double y, double z, double p1, double p2,
                             int flags, int mode);
    // The step from the parent: a spacing of the grid snap or an angle step.
    void UpdateStep();
    HRESULT BuildMarker(IDirect3DDevice9* device);
    HRESULT BuildProjectionLines(IDirect3DDevice9* device);
    // Takes the point's dependants (not shapes) off the page's lists when
    // the point goes; the first three lists must be given.
    void RemoveDependentsFromLists(mvdoublelist* a, mvdoublelist* b, mvdoublelist* c, mvdoublelist* d,
                                   mvdoublelist* e, mvdoublelist* f, mvdoublelist* g);

    using mvaxisobject::GetPosition;
    // x, y and z in axes values.
    void GetPosition(D3DXVECTOR3* out) const;
    // The mode code of the parent's curve kind.
    int GetPositionMode() const;
    void SetGridSnap(mv3dgridsnap* snap) { gridSnap_ = snap; }
    mv3dgridsnap* GetGridSnap() const { return gridSnap_; }
    mv3daxisobject* GetParentObject() const { return parent_; }
    // The "Position" window once made (not necessarily on the screen).
    mvparameteranimationdialog* GetPositionWindow() const { return positionWindow_.Get(); }
    // A step that is not above 0 or not finite is refused.
    bool SetStep(double step);
    double GetStep() const { return step_; }
    mvevaluatedparameter& Coordinate(int index) { return *parameters_[index]; }
    mvconstantlist& GetConstantList() { return constants_; }

    int32_t state = STATE_FREE;
    int32_t reserved = 0;
    int32_t snap = 1;                   // 1: moves snap to the grid or ask the parent to snap
    int32_t angleModeSeen = 1;          // the page's angle unit at the last recalculation
    mvequationstringpair positionTexts; // value and step texts of the Position window

    DECLARE_STREAMER(mv3dcursor, 5);

protected:
    // Bits of the parameters that the user controls, by the parent's kind.
    uint32_t ControlledParameters() const;
    int32_t ParentKind() const;
    // The constant list and the page's angle unit for the evaluators.
    void BindEvaluators(uint32_t parameters);
    void SetEvaluateOnSet(uint32_t parameters, bool evaluate);
    bool IsInsideRanges() const;
    // Updates the constant list from a typed text: true when it changed.
    bool UpdateConstants(const mvstring& text);
    int32_t PageAngleUnit() const;
    // "(x, y, z)" with the locale's list separator and the page's precision
    // (derived points show their position so); needs the grid.
    mvstring BracketedPosition() const;
    mvstring FormatParameterText(const mvevaluatedparameter& parameter) const;
    // Sets the step from a typed text (a new evaluator, at 0).
    void TakeStepText(const mvequationstring& text);
    // The typed values go in through SetPosition from the old ones.
    void ApplyEditedValues(const double old[5], int mode);

    mv3daxisobject* parent_ = nullptr;
    mv3dgridsnap* gridSnap_ = nullptr;
    IDirect3DVertexBuffer9* markerBuffer_ = nullptr;
    IDirect3DVertexBuffer9* selectionBuffer_ = nullptr;
    IDirect3DVertexBuffer9* boxBuffer_ = nullptr;
    mvconstantlist constants_;
    mvevaluatedparameter x_;
    mvevaluatedparameter y_;
    mvevaluatedparameter z_;
    mvevaluatedparameter p1_;
    mvevaluatedparameter p2_;
    double step_ = DefaultStep;

private:
    void ReleaseMarker();
    void ReleaseBox();
    int EditFree(TWindow* parent, const double old[5]);
    int EditOnCurve(TWindow* parent, const double old[5]);
    int EditOnLine(TWindow* parent, const double old[5]);
    int EditOnObject(TWindow* parent, const double old[5]);
    mvstring ParameterDetailsText(const mvevaluatedparameter& parameter, int axis, int flags) const;
    mvparameteranimationdialog* MakePositionWindow();
    // The Position window's range into the page's new angle unit.
    void ConvertPositionWindow(int32_t unit);

    mvevaluatedparameter* const parameters_[5] = {&x_, &y_, &z_, &p1_, &p2_};
    mvanimationwindowslot<mvparameteranimationdialog> positionWindow_;
};
