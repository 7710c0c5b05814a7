#include "scene3d/mvdirectx3dgrid.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/mvangles.h"
#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/resource.h"

namespace {

constexpr int XLabelStringId = 15400;
constexpr int YLabelStringId = 15401;
constexpr int ZLabelStringId = 15433;
constexpr double DegreeFactor = mvangles::DegreesToRadians;
constexpr double Pi = mvnumericutilities::Pi;

} // namespace

// Construction

mvdirectx3dgrid::mvdirectx3dgrid() {
    xLabel.LoadString(XLabelStringId, GetLanguageModule());
    yLabel.LoadString(YLabelStringId, GetLanguageModule());
    zLabel.LoadString(ZLabelStringId, GetLanguageModule());
    UpdateOrigin();
    UpdateSceneMapping();
}

mvdirectx3dgrid::mvdirectx3dgrid(StreamableInit)
    : mvobject(streamableInit), drawOptions(), xLabel(streamableInit), yLabel(streamableInit),
      zLabel(streamableInit) {}

// Ranges and mapping

void mvdirectx3dgrid::SetRanges(double xMinimum, double yMinimum, double zMinimum, double xMaximum,
                                double yMaximum, double zMaximum) {
    if (!(xMaximum > xMinimum) || !(yMaximum > yMinimum) || !(zMaximum > zMinimum)) {
        return;
    }
    xMin = xMinimum;
    yMin = yMinimum;
    zMin = zMinimum;
    xMax = xMaximum;
    yMax = yMaximum;
    zMax = zMaximum;
}

void mvdirectx3dgrid::GetRanges(double* xMinimum, double* yMinimum, double* zMinimum, double* xMaximum,
                                double* yMaximum, double* zMaximum) const {
    *xMinimum = xMin;
    *yMinimum = yMin;
    *zMinimum = zMin;
    *xMaximum = xMax;
    *yMaximum = yMax;
    *zMaximum = zMax;
}

int mvdirectx3dgrid::IsInsideRanges(const D3DXVECTOR3* point) const {
    const double x = point->x;
    const double y = point->y;
    const double z = point->z;
    return x >= xMin && x <= xMax && y >= yMin && y <= yMax && z >= zMin && z <= zMax ? 1 : 0;
}

// Per axis: 0 when the range holds it (the axis's bit set), else the end
// nearest to 0.
void mvdirectx3dgrid::UpdateOrigin() {
    struct {
        double minimum, maximum;
        double* origin;
        uint32_t bit;
    } axes[] = {{xMin, xMax, &xOrigin, 1}, {yMin, yMax, &yOrigin, 2}, {zMin, zMax, &zOrigin, 4}};
    for (auto& axis : axes) {
        if (axis.minimum <= 0 && axis.maximum >= 0) {
            *axis.origin = 0;
            originFlags |= axis.bit;
        } else {
            *axis.origin = axis.minimum > 0 ? axis.minimum : axis.maximum;
            originFlags &= ~axis.bit;
        }
    }
}

void mvdirectx3dgrid::UpdateSceneMapping() {
    xScale = 2.0 / (xMax - xMin);
    xOffset = -1.0 - xScale * xMin;
    yScale = 2.0 / (yMax - yMin);
    yOffset = -1.0 - yScale * yMin;
    zScale = 2.0 / (zMax - zMin);
    zOffset = -1.0 - zScale * zMin;
}

void mvdirectx3dgrid::SetViewRect(const TRect* client) {
    UpdateOrigin();
    const int dx = static_cast<int>((client->right - client->left) * 2 / 100.0);
    const int dy = static_cast<int>((client->top - client->bottom) * 2 / 100.0);
    drawRect = TRect(client->left + dx, client->top - dy, client->right - dx, client->bottom + dy);
    UpdateSceneMapping();
}

D3DXVECTOR3* mvdirectx3dgrid::ToScene(D3DXVECTOR3* out, const D3DXVECTOR3* in) const {
    const D3DXVECTOR3 value = *in;
    *out = D3DXVECTOR3(static_cast<float>(ToSceneX(value.x)), static_cast<float>(ToSceneY(value.y)),
                       static_cast<float>(ToSceneZ(value.z)));
    return out;
}

D3DXVECTOR3* mvdirectx3dgrid::FromScene(D3DXVECTOR3* out, const D3DXVECTOR3* in) const {
    const D3DXVECTOR3 scene = *in;
    *out = D3DXVECTOR3(static_cast<float>(FromSceneX(scene.x)), static_cast<float>(FromSceneY(scene.y)),
                       static_cast<float>(FromSceneZ(scene.z)));
    return out;
}

// The inverse transpose of the diagonal map: each component over its scale.
D3DXVECTOR3* mvdirectx3dgrid::NormalToScene(D3DXVECTOR3* out, const D3DXVECTOR3* normal) const {
    const D3DXVECTOR3 n = *normal;
    *out = D3DXVECTOR3(static_cast<float>(n.x / xScale), static_cast<float>(n.y / yScale),
                       static_cast<float>(n.z / zScale));
    return out;
}

// Values and texts

double mvdirectx3dgrid::RangeOf(int axis) const {
    switch (axis) {
    case KIND_X:
        return xMax - xMin;
    case KIND_Y:
        return yMax - yMin;
    case KIND_Z:
        return zMax - zMin;
    default:
        return ((xMax - xMin) + (yMax - yMin) + (zMax - zMin)) / 3.0;
    }
}

double mvdirectx3dgrid::CleanValue(double value, int axis) const {
    if (axis < KIND_X || axis > KIND_ANGLE) {
        return value;
    }
    const double threshold = RangeOf(axis) / std::pow(10.0, 2 * precision);
    return std::fabs(value) < threshold ? 0.0 : value;
}

mvstring* mvdirectx3dgrid::FormatValue(mvstring* out, double value, int kind) const {
    *out = mvstring();
    bool inPi = false;
    switch (kind) {
    case KIND_X:
        inPi = (options & OPTION_X_IN_PI) != 0;
        break;
    case KIND_Y:
        inPi = (options & OPTION_Y_IN_PI) != 0;
        break;
    case KIND_Z:
        inPi = (options & OPTION_Z_IN_PI) != 0;
        break;
    case KIND_ANGLE:
    case KIND_ANGLE_2:
        inPi = angleMode == RADIANS;
        break;
    default:
        return out;
    }
    const double shown = CleanValue(value, kind == KIND_ANGLE_2 ? KIND_ANGLE : kind);
    *out = inPi ? mvnumericutilities().FormatPiMultiple(shown, precision, 0) : mvstring(shown, precision);
    return out;
}

void mvdirectx3dgrid::CartesianToSpherical(double* x, double* y, double* z) const {
    const double rho = std::sqrt(*x * *x + *y * *y);
    const double r = std::sqrt(*z * *z + rho * rho);
    double theta = 0;
    if (*x != 0) {
        theta = std::atan(std::fabs(*y / *x));
        if (*x > 0 && *y < 0) {
            theta = 2 * Pi - theta;
        } else if (*x < 0 && *y > 0) {
            theta = Pi - theta;
        } else if (*x < 0 && *y < 0) {
            theta = theta + Pi;
        }
    }
    double phi = 0;
    if (rho != 0) {
        phi = std::atan(std::fabs(*z / rho));
        if (*z < 0) {
            phi = 2 * Pi - phi;
        }
    }
    if (angleMode == DEGREES) {
        theta /= DegreeFactor;
        phi /= DegreeFactor;
    }
    *x = r;
    *y = theta;
    *z = phi;
}

// Persistence
//
// Record, version 2: word32 1 (the mvobject part); the drawing rectangle as
// four int32 (left, top, right, bottom); the draw options, the x, y and z
// labels as embedded objects; six float64 ranges (x, y, z minimum, then x,
// y, z maximum); six float64 pips (x step, x start, y step, y start, z step,
// z start); three float64 number steps (x, y, z); word32 options.
// Version 1 lacks the number steps. The crossing point and the mapping are
// worked out again after reading; angle unit, precision and the device
// objects are not stored.

void mvdirectx3dgrid::Streamer::Write(opstream& os) const {
    const mvdirectx3dgrid& grid = *GetObject();
    WriteBaseObject<mvobject>(&grid, os);
    for (LONG value : {grid.drawRect.left, grid.drawRect.top, grid.drawRect.right, grid.drawRect.bottom}) {
        os.writeWord32(static_cast<uint32_t>(value));
    }
    WriteEmbeddedObject(os, grid.drawOptions);
    for (const mvstring* label : {&grid.xLabel, &grid.yLabel, &grid.zLabel}) {
        WriteEmbeddedObject(os, *label);
    }
    for (double value : {grid.xMin, grid.yMin, grid.zMin, grid.xMax, grid.yMax, grid.zMax, grid.xGridStep,
                         grid.xGridStart, grid.yGridStep, grid.yGridStart, grid.zGridStep, grid.zGridStart,
                         grid.xLabelStep, grid.yLabelStep, grid.zLabelStep}) {
        os.writeDouble(value);
    }
    os.writeWord32(grid.options);
}

int mvdirectx3dgrid::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvdirectx3dgrid& grid = *GetObject();
    if (ReadBaseObject<mvobject>(&grid, is) != PS_OK) {
        return is.result();
    }
    LONG rect[4];
    for (LONG& value : rect) {
        value = static_cast<LONG>(is.readWord32());
    }
    grid.drawRect = TRect(rect[0], rect[1], rect[2], rect[3]);
    ReadEmbeddedObject(is, grid.drawOptions);
    for (mvstring* label : {&grid.xLabel, &grid.yLabel, &grid.zLabel}) {
        ReadEmbeddedObject(is, *label);
    }
    double ranges[6];
    for (double& value : ranges) {
        value = is.readDouble();
    }
    for (double* value : {&grid.xGridStep, &grid.xGridStart, &grid.yGridStep, &grid.yGridStart,
                          &grid.zGridStep, &grid.zGridStart}) {
        *value = is.readDouble();
    }
    if (classVersion >= 2) {
        for (double* value : {&grid.xLabelStep, &grid.yLabelStep, &grid.zLabelStep}) {
            *value = is.readDouble();
        }
    }
    grid.options = is.readWord32();
    if (!is.good()) {
        return is.result();
    }
    // Stored ranges that are not ranges (damaged files) leave the grid's own.
    if (std::all_of(std::begin(ranges), std::end(ranges),
                    [](double value) { return std::isfinite(value); })) {
        grid.SetRanges(ranges[0], ranges[1], ranges[2], ranges[3], ranges[4], ranges[5]);
    }
    grid.UpdateOrigin();
    grid.UpdateSceneMapping();
    return is.result();
}

REGISTER_STREAMABLE(mvdirectx3dgrid);
