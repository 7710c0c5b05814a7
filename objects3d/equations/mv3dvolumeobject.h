// mv3dvolumeobject: the solid of revolution of the 3D page (type id 536):
// its area (parent 0, an mv3dareaobject) turned a full revolution about
// the line y = c (an area along x) or x = c (along y), c a typed formula
// that may use named constants; or, with a straight line as parent 1,
// about that line (the volume is then not computed: "Unknown").
//
// The volume and its centroid come from the area's rule and strips (discs
// or washers, frustums, or Simpson's rule on the squared radii). The mesh
// is laid out in blocks of one 3-degree step from angle 0, so that drawing
// a prefix shows the solid turned through any multiple of 3 degrees: the
// page grows it a step a frame while it plots slowly, and the "Adjust
// Volume" tool window steps or animates the angle, or the area's
// divisions. The tool window is owned and stored with the volume.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "core/mvpoint.h"
#include "expressions/mvconstantlist.h"
#include "objects2d/constructions/mvadjustableparameter.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "objects3d/solids/mv3dsolidbuffer.h"
#include "platform/owl/TComboBoxData.h"
#include "scene3d/mv3daxisobject.h"
#include "ui/mvanimationwindowslot.h"

class mv3dareaobject;
class mv3dvolumeanimationdialog;

class mv3dvolumeobject : public mv3daxisobject {
public:
    static constexpr int32_t TypeId = 536;
    static constexpr int NameStringId = 15262;
    static constexpr int32_t StepsPerTurn = 120;
    // Degrees of one step of the mesh.
    static constexpr int StepDegrees = 3;
    // The animated quantity.
    enum : int32_t { QUANTITY_ANGLE = 0, QUANTITY_DIVISIONS = 1 };
    // Sub-strips of Simpson's rule are about a hundredth of the visible
    // range; a strip count above this (a narrow area on a wide page) is
    // held to it, so the mesh stays within about 80 MB.
    static constexpr int32_t MostSimpsonStrips = 2000;

    // Axis y = 0 (or x = 0), no centroid, nothing shown yet.
    mv3dvolumeobject();
    explicit mv3dvolumeobject(StreamableInit);
    // Closes and deletes the tool window and releases the device objects.
    ~mv3dvolumeobject() override;

    // mvobject
    mvstring GetName() const override;
    // The volume and centroid (and the tool window's angle unit).
    void Recalculate() override;
    // "Edit Volume": 1 after OK (the axis, constants, centroid and the
    // progressive drawing taken), else the dialog's result.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // The area's divisions, or the shown angle in radians.
    double GetValue(int index) override;
    // 0 takes an area, 1 another 3D object (a straight line).
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return second_ != nullptr ? 2 : 1; }
    mvaxisobject* GetParent(int index) const override;
    // "Volume: π/3, Area: 0.5", the centroid when shown, a tab, then the
    // base's; "Invalid" before the first calculation, "Unknown" about a
    // line; empty without a page grid.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    // The grid, and the first time the tool window's angle unit.
    void Set3dGrid(mvdirectx3dgrid* grid) override;
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The shown steps of the mesh, growing a step a frame while plotting
    // slowly, and the centroid cube.
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The nearest shown triangle along the ray, or -1.
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    void OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) override;
    // Shows "Adjust Volume", made on first use: 1, or 0 when it cannot be
    // made.
    int EditAnimation3d(IDirect3DDevice9* device, TWindow* parent, mvstring& text) override;
    // Angle: a step up or down, or the angle in radians (held to a full
    // turn); divisions: the area's AdjustDivisions. Then the status text.
    void Animate(IDirect3DDevice9* device, int mode, double value) override;

    // New operations
    // The mesh, its index buffer and the centroid cube: the last Direct3D
    // result, 0 when nothing is built.
    virtual HRESULT BuildMesh(IDirect3DDevice9* device);
    HRESULT BuildCentroidMarker(IDirect3DDevice9* device);
    // Vertices of one step of the mesh for the area as it stands (0
    // without an area, a grid or distinct limits), and the sub-strips of
    // each division (1 but for Simpson's rule).
    int32_t VerticesPerStep(int32_t* subStrips = nullptr) const;

    mv3dareaobject* GetArea() const { return area_; }
    double GetVolume() const { return volume_; }
    bool IsCalculated() const { return calculated_ != 0; }
    const mvpoint& GetCentroid() const { return centroid_; }
    bool ShowsCentroid() const { return showCentroid_ != 0; }
    void SetShowCentroid(bool show) { showCentroid_ = show ? 1 : 0; }
    // The axis formula: its constants, then its value.
    int SetAxisText(const mvstring& text);
    double GetAxisValue() const { return axis_.parameter.GetValue(); }
    mvstring GetAxisText() const { return axis_.parameter.GetText(); }
    mvconstantlist& GetAxisConstants() { return constants_; }
    int32_t GetStepsShown() const { return stepsShown_; }
    void SetStepsShown(int32_t steps);
    int32_t GetVertexCount() const { return vertexCount_; }
    int32_t GetAnimatedQuantity() const { return quantity_; }
    void SetAnimatedQuantity(int32_t quantity) { quantity_ = quantity; }
    int32_t GetAngleUnit() const { return angleUnit_; }
    bool HasIndexBuffer() const { return indices_ != nullptr; }
    const mv3dsolidbuffer& GetCentroidMarker() const { return marker_; }
    mv3dvolumeanimationdialog* GetAnimationWindow() const { return window_.Get(); }
    // The tool window's transfer: the quantity's choices and the value.
    struct mvtransfer {
        TComboBoxData quantities;
        mvequationstring value;
    };
    mvtransfer& GetAnimationTransfer() { return transfer_; }

    DECLARE_STREAMER(mv3dvolumeobject, 1);

private:
    // The axis in the scene: a point and a direction; false without one.
    bool SceneAxis(D3DXVECTOR3* point, D3DXVECTOR3* direction) const;
    // Every step's block of the mesh into out (vertex count vertices).
    void FillMesh(mv3dvertex* out, const D3DXVECTOR3& axisPoint, const D3DXVECTOR3& axisDirection,
                  int32_t subStrips) const;
    HRESULT BuildIndices(IDirect3DDevice9* device);
    // The pi text of the details: π/k or v·π.
    mvstring VolumeText(int flags) const;

    mv3dareaobject* area_ = nullptr;
    mv3daxisobject* second_ = nullptr;
    mvanimationwindowslot<mv3dvolumeanimationdialog> window_;
    mvconstantlist constants_;
    mvadjustableparameter axis_{0.0, constants_};
    IDirect3DVertexBuffer9* mesh_ = nullptr;
    IDirect3DIndexBuffer9* indices_ = nullptr;
    mv3dsolidbuffer marker_;
    int32_t vertexCount_ = 0;
    int32_t verticesPerStep_ = 0;
    int32_t stepsShown_ = 0;
    double volume_ = 0.0;
    int32_t calculated_ = 0;
    int32_t showCentroid_ = 0;
    mvpoint centroid_;
    int32_t quantity_ = QUANTITY_ANGLE;
    int32_t angleUnit_ = -1;
    mvtransfer transfer_;
};
