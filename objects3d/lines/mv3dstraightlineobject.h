// mv3dstraightlineobject: the straight line of the 3D page. One class serves
// every way of making a line; the construction variant (the command that
// built it) decides where its point and direction come from:
//   0 a typed point and direction, r = a + λb ("Vector Line"), with a marker
//     cube at the typed point;
//   1, 2, 3 through a point, parallel to the x, y or z axis;
//   4 the segment between two points ("Distance");
//   5 the segment with its x, y and z legs ("Gradient");
//   6 the whole line through two points ("Straight Line");
//   7 a segment whose ends its owner sets (the closest point's perpendicular).
// Two-point lines run from parent 0 towards parent 1, the point picked last.
// Thin lines are drawn as a line list and picked through a thin tube; thick
// ones are drawn as the lit tube. Lines run across the axes box; segments
// stop at their ends, or where they leave the box.
#pragma once

#include <cstdint>

#include "expressions/mvconstantlist.h"
#include "objects3d/lines/mv3dstraightlinebaseobject.h"

class mv3dcursor;
struct mv3dvertex;

class mv3dstraightlineobject : public mv3dstraightlinebaseobject {
public:
    enum : int32_t {
        VECTOR_LINE = 0,
        PARALLEL_TO_X = 1,
        PARALLEL_TO_Y = 2,
        PARALLEL_TO_Z = 3,
        SEGMENT = 4,
        GRADIENT = 5,
        THROUGH_TWO_POINTS = 6,
        OWNED_SEGMENT = 7,
    };
    // Scene sizes: the picking tube of a thin line and the marker cube.
    static constexpr float ThinTubeRadius = 0.015f;
    static constexpr float MarkerHalfSize = 0.02f;
    static constexpr UINT TubeSlices = 16;

    mv3dstraightlineobject();
    explicit mv3dstraightlineobject(StreamableInit);
    ~mv3dstraightlineobject() override;

    // mvobject
    // By variant: "Vector Line", "Distance", "Gradient", "Straight Line";
    // lines along an axis and owned segments have none.
    mvstring GetName() const override;
    // The "Edit Vector Straight Line" dialog of a vector line: 1 OK, 2
    // Cancel; other variants answer 2 at once.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    void GetConstants(mvconstantlist& constants) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    // 2 (the second null for lines along an axis), 0 for a vector line.
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // Holds a point on the line, moved along the driving axis; on a segment
    // between its drawn ends. 0, or -99 without a grid snap.
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                       double* parameter2, int flags) override;
    void OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) override;

    // mv3dstraightlinebaseobject
    // The drawn ends, the line list (thin lines and gradients) and the tube
    // (always: it picks). Nothing for a line that does not cross the box.
    HRESULT BuildMesh(IDirect3DDevice9* device) override;
    // The point and direction from the parents: 1, or 0 when a needed
    // parent is missing.
    int ComputeLine() override;

    // New operations
    // The cube at the typed point of a vector line.
    HRESULT BuildMarker(IDirect3DDevice9* device);
    // The ends of an owned segment (axes values).
    void SetSegmentEnds(const D3DXVECTOR3& first, const D3DXVECTOR3& second);
    // Drawn as a line list rather than a tube.
    bool IsThin() const;
    int32_t GetLineCount() const { return lineCount_; }
    mvevaluatedparameter& Parameter(int index) { return *Parameters(index); }
    mvconstantlist& GetConstantList() { return constants_; }

    DECLARE_STREAMER(mv3dstraightlineobject, 2);

private:
    bool IsSegment() const;
    bool UpdateDrawnEnds();
    HRESULT BuildLineList(IDirect3DDevice9* device);
    int32_t WriteGradientLegs(mv3dvertex* vertices, D3DCOLOR colour) const;
    D3DCOLOR DrawnColour() const;
    mvstring GradientDetails(int flags) const;
    mvstring EquationDetails(int flags) const;

    IDirect3DVertexBuffer9* markerBuffer_ = nullptr;
    mv3dcursor* parent0_ = nullptr;
    mv3dcursor* parent1_ = nullptr;
    mvconstantlist constants_;
    int32_t lineCount_ = 0;
};
