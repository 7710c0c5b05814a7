// mvdirectx3dgrid: the axes box of the 3D page: its x, y and z ranges and
// the one mapping through which every 3D object turns axes values into
// scene coordinates and back (the box is always the cube -1 to 1), the
// where-the-axes-cross values, the tick (pip) and number steps per axis,
// the axis labels, option flags, angle unit and precision, and the values'
// texts. The box's drawing and tick layout join it with the axes box's own
// device objects; here is the value model that objects, snap and page use.
#pragma once

#include <cstdint>

#include "core/mvobject.h"
#include "core/mvstring.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/d3dx9math.h"
#include "platform/owl/TRect.h"
#include "scene3d/mvdirectx3dgriddrawoptions.h"

class mvdirectx3dgrid : public mvobject {
public:
    // Option flags.
    enum : uint32_t {
        OPTION_GRID = 0x1,
        OPTION_X_IN_PI = 0x20,
        OPTION_Y_IN_PI = 0x40,
        OPTION_Z_IN_PI = 0x80,
        OPTION_XYZ_AXES = 0x800,
        OPTION_XY_VIEW = 0x1000,
        OPTION_BOUNDING_BOX = 0x8000,
        OPTION_REBUILD = 0x71C, // ticks, labels and meshes are to be rebuilt
        DEFAULT_OPTIONS = 0xEF1C,
    };
    // Value kinds of FormatValue and axes of CleanValue.
    enum : int { KIND_X = 0, KIND_Y = 1, KIND_Z = 2, KIND_ANGLE = 3, KIND_ANGLE_2 = 4 };
    enum : int32_t { DEGREES = 0, RADIANS = 1 };

    mvdirectx3dgrid();
    explicit mvdirectx3dgrid(StreamableInit);
    ~mvdirectx3dgrid() override = default;

    // Stores the six values only when every maximum exceeds its minimum.
    void SetRanges(double xMinimum, double yMinimum, double zMinimum, double xMaximum, double yMaximum,
                   double zMaximum);
    void GetRanges(double* xMinimum, double* yMinimum, double* zMinimum, double* xMaximum, double* yMaximum,
                   double* zMaximum) const;
    // 1 when the point (axes values) lies in the ranges, bounds included.
    int IsInsideRanges(const D3DXVECTOR3* point) const;
    void UpdateOrigin();
    // scale = 2 / (max - min), offset = -1 - scale x min, per axis.
    void UpdateSceneMapping();
    // The drawing rectangle inset by 2 percent, crossing point and mapping.
    void SetViewRect(const TRect* client);

    double ToSceneX(double value) const { return xScale * value + xOffset; }
    double ToSceneY(double value) const { return yScale * value + yOffset; }
    double ToSceneZ(double value) const { return zScale * value + zOffset; }
    double FromSceneX(double value) const { return (value - xOffset) / xScale; }
    double FromSceneY(double value) const { return (value - yOffset) / yScale; }
    double FromSceneZ(double value) const { return (value - zOffset) / zScale; }
    D3DXVECTOR3* ToScene(D3DXVECTOR3* out, const D3DXVECTOR3* in) const;
    D3DXVECTOR3* FromScene(D3DXVECTOR3* out, const D3DXVECTOR3* in) const;
    // A normal given in axes space, in scene space (not normalised).
    D3DXVECTOR3* NormalToScene(D3DXVECTOR3* out, const D3DXVECTOR3* normal) const;

    // 0 for a value smaller than the axis's range / 10^(2 x precision)
    // (axis 3: the mean range); any other axis leaves the value.
    double CleanValue(double value, int axis) const;
    mvstring* FormatValue(mvstring* out, double value, int kind) const;
    // Cartesian to (r, theta, phi) in place; angles in the angle unit.
    void CartesianToSpherical(double* x, double* y, double* z) const;

    // The box's own device objects and drawing (mvdirectx3dgriddevice.cpp):
    // the page passes its life cycle here first. The box, grid lines and
    // labels join these with their drawing; until then the box holds no
    // device objects and draws nothing.
    HRESULT InitDeviceObjects(IDirect3DDevice9* device);
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device);
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device);
    HRESULT DeleteDeviceObjects(IDirect3DDevice9* device);
    HRESULT FrameMove(IDirect3DDevice9* device);
    HRESULT Render(IDirect3DDevice9* device);
    HRESULT OnLostDevice();
    HRESULT OnResetDevice();
    // Label fonts n times their size for a picture n times the view, and back.
    HRESULT SetPrintScale(IDirect3DDevice9* device, int factor);
    HRESULT ResetPrintScale(IDirect3DDevice9* device);
    // Whether an axis is labelled in multiples of pi: its pi bit is set and
    // its width lies within pi to 20 pi.
    bool UsePiLabels() const;
    bool UsePiLabelsY() const;
    bool UsePiLabelsZ() const;

    TRect drawRect;
    mvdirectx3dgriddrawoptions drawOptions{TColor::White, TColor(128, 128, 128), TColor::White,
                                           TColor::White};
    mvstring xLabel, yLabel, zLabel;
    double xMin = -4.0, yMin = -4.0, zMin = -4.0, xMax = 4.0, yMax = 4.0, zMax = 4.0;
    double xOrigin = 0, yOrigin = 0, zOrigin = 0;
    double xScale = 1.0, xOffset = 0, yScale = 1.0, yOffset = 0, zScale = 1.0, zOffset = 0;
    // Pip (tick and grid line) step and first value per axis.
    double xGridStep = 0, xGridStart = 0, yGridStep = 0, yGridStart = 0, zGridStep = 0, zGridStart = 0;
    int32_t xGridCount = 0, yGridCount = 0, zGridCount = 0;
    double xFirstLabel = 0, xLastLabel = 0, yFirstLabel = 0, yLastLabel = 0, zFirstLabel = 0, zLastLabel = 0;
    double xLabelStep = 0, yLabelStep = 0, zLabelStep = 0;
    int32_t xLabelCount = 0, yLabelCount = 0, zLabelCount = 0;
    uint32_t originFlags = 7; // bit 1, 2, 4: the x, y, z range holds 0
    uint32_t options = DEFAULT_OPTIONS;
    int32_t angleMode = DEGREES;
    int32_t precision = 4;

    DECLARE_STREAMER(mvdirectx3dgrid, 2);

private:
    double RangeOf(int axis) const;
};
