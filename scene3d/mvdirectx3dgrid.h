// mvdirectx3dgrid: the axes box of the 3D page: its x, y and z ranges and
// the one mapping through which every 3D object turns axes values into
// scene coordinates and back (the box is always the cube -1 to 1), the
// where-the-axes-cross values, the tick (pip) and number layout per axis
// (mvdirectx3dgridticks.cpp), the axis labels, option flags, angle unit and
// precision, the values' texts, and the box's own device objects and
// drawing: one line buffer, three arrowhead cones and the name and number
// sprites (mvdirectx3dgriddevice.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/mvobject.h"
#include "core/mvstring.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/d3dx9math.h"
#include "platform/owl/TRect.h"
#include "scene3d/mvdirectx3dgriddrawoptions.h"
#include "scene3d/mvdirectx3dtextsprite.h"

class ID3DXMesh;

class mvdirectx3dgrid : public mvobject {
public:
    // Option flags.
    enum : uint32_t {
        OPTION_GRID = 0x1,
        OPTION_AUTO_X_PIPS = 0x4,
        OPTION_AUTO_Y_PIPS = 0x8,
        OPTION_AUTO_Z_PIPS = 0x10,
        OPTION_X_IN_PI = 0x20,
        OPTION_Y_IN_PI = 0x40,
        OPTION_Z_IN_PI = 0x80,
        OPTION_AUTO_X_NUMBERS = 0x100,
        OPTION_AUTO_Y_NUMBERS = 0x200,
        OPTION_AUTO_Z_NUMBERS = 0x400,
        OPTION_XYZ_AXES = 0x800,
        OPTION_XY_VIEW = 0x1000,
        OPTION_ALWAYS_OUTSIDE = 0x2000,
        OPTION_ARROWS = 0x4000,
        OPTION_BOUNDING_BOX = 0x8000,
        OPTION_REBUILD = 0x71C, // ticks, labels and meshes are to be rebuilt
        DEFAULT_OPTIONS = 0xEF1C,
    };
    // Value kinds of FormatValue and axes of CleanValue.
    enum : int { KIND_X = 0, KIND_Y = 1, KIND_Z = 2, KIND_ANGLE = 3, KIND_ANGLE_2 = 4 };
    enum : int32_t { DEGREES = 0, RADIANS = 1 };
    // Pi labelling applies to an axis whose width lies within these.
    static constexpr double SmallestPiWidth = 3.141592654;
    static constexpr double LargestPiWidth = 62.83185308;
    // A stored step giving more pips or numbers than these on one axis
    // (a damaged page, a tiny typed step) gives way to the automatic step.
    static constexpr int MaxPipsPerAxis = 256;
    static constexpr int MaxNumbersPerAxis = 128;
    // Line vertices: position, normal, colour (D3DFVF_XYZ | NORMAL | DIFFUSE).
    static constexpr DWORD LineVertexFormat = 0x52;
    static constexpr UINT LineVertexSize = 28;
    static constexpr UINT AxesVertices = 6;
    static constexpr UINT BoxVertices = 24;
    static constexpr UINT FlatBoxVertices = 8;
    // The arrowhead cones in scene units.
    static constexpr float ArrowRadius = 0.04f;
    static constexpr float ArrowLength = 0.07f;
    static constexpr UINT ArrowSlices = 16;

    struct mvarrowhead {
        ID3DXMesh* mesh = nullptr;
        uint8_t visible = 0;
    };
    using mvspritearray = std::vector<std::unique_ptr<mvdirectx3dtextsprite>>;

    mvdirectx3dgrid();
    explicit mvdirectx3dgrid(StreamableInit);
    // The line buffer and cones go with the device objects' invalidate step.
    ~mvdirectx3dgrid() override = default;
    // Everything but the device objects; number sprites to the copied counts.
    mvdirectx3dgrid& operator=(const mvdirectx3dgrid& source);
    mvdirectx3dgrid(const mvdirectx3dgrid&) = delete;

    // Stores the six values only when every maximum exceeds its minimum and
    // every width is a finite number.
    void SetRanges(double xMinimum, double yMinimum, double zMinimum, double xMaximum, double yMaximum,
                   double zMaximum);
    void GetRanges(double* xMinimum, double* yMinimum, double* zMinimum, double* xMaximum, double* yMaximum,
                   double* zMaximum) const;
    // 1 when the point (axes values) lies in the ranges, bounds included.
    int IsInsideRanges(const D3DXVECTOR3* point) const;
    void UpdateOrigin();
    // scale = 2 / (max - min), offset = -1 - scale x min, per axis.
    void UpdateSceneMapping();
    // The crossing point, the tick layout, the drawing rectangle inset by 2
    // percent, the mapping and number sprites for the new label counts.
    void SetViewRect(const TRect* client);

    // Tick layout (mvdirectx3dgridticks.cpp): the pips, numbering anchor,
    // numbers step, first and last number and counts of every axis.
    void UpdateTickLayout();
    // The automatic numbers step of one axis.
    double ChooseLabelStep(double minimum, double maximum, int pipCount, double pipStep, double anchor,
                           int pi) const;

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

    // A copy of the fonts and colours; setting them gives the sprites the
    // new faces (colours reach the drawing at the next restore).
    mvdirectx3dgriddrawoptions GetDrawOptions() const { return drawOptions; }
    HRESULT SetDrawOptions(const mvdirectx3dgriddrawoptions& options);

    // The box's own device objects and drawing (mvdirectx3dgriddevice.cpp):
    // the page passes its life cycle here first and draws the box last.
    HRESULT InitDeviceObjects(IDirect3DDevice9* device);
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device);
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device);
    HRESULT DeleteDeviceObjects(IDirect3DDevice9* device);
    HRESULT FrameMove(IDirect3DDevice9* device);
    HRESULT Render(IDirect3DDevice9* device);
    HRESULT OnLostDevice();
    HRESULT OnResetDevice();
    // Fills the line buffer and makes the arrowheads: the first failure.
    HRESULT BuildLineBuffer(IDirect3DDevice9* device);
    // Places and draws the numbers and the axis names.
    void RenderLabels(IDirect3DDevice9* device);
    // The names take the labels font, the numbers the numbers font.
    HRESULT ApplyLabelFonts();
    // Label fonts k times their size for a picture k times the view, and
    // back to the screen's (both replace the draw options' fonts).
    void SetLabelFontScale(IDirect3DDevice9* device, int scale);
    void ResetLabelFonts(IDirect3DDevice9* device);
    // Number sprites for new counts (all when forced), in the 8-point face.
    int RebuildNumberSprites(int xCount, int yCount, int zCount, bool force);
    static int CreateNumberSprites(mvspritearray& sprites, int count);
    // The vertices the line buffer holds room for.
    UINT LineVertexCount() const;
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
    IDirect3DVertexBuffer9* lineBuffer = nullptr;
    mvarrowhead arrowHeads[3];
    mvdirectx3dtextsprite xNameSprite, yNameSprite, zNameSprite;
    mvspritearray xNumberSprites, yNumberSprites, zNumberSprites;

    DECLARE_STREAMER(mvdirectx3dgrid, 2);

private:
    double RangeOf(int axis) const;
    // The sprite text of a number on an axis (pi multiple or "%lG", U+2212).
    mvstring NumberText(int axis, double value) const;
    void SetNameSpriteFonts();
    void ForEachSprite(const std::function<void(mvdirectx3dtextsprite&)>& step);
    void ReleaseLineBuffer();
};
