/*
 * Keeps the value ranges of the 3D axes box and maps each axis linearly onto -1 to 1 in the scene.
 * SetRanges only stores bounds; SetViewRect then works out the crossing point, ticks, drawing
 * rectangle, mapping and number sprites, so conversions follow new ranges only after that.
 * ToScene, FromScene and NormalToScene share the scales and offsets left by UpdateSceneMapping.
 * Reading a record passes its ranges through the checks of SetRanges and then repeats the
 * derivation, keeping the stored rectangle. Formatting uses the same ranges to decide which values
 * are small enough to show as 0.
 */
#include "scene3d/mvdirectx3dgrid.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "core/mvangles.h"
#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/resource.h"
#include "scene3d/mvscene3dresults.h"

namespace {

constexpr int XLabelStringId = 15400;
constexpr int YLabelStringId = 15401;
// The z id does not follow the other two, so an id cannot be computed from an axis number.
constexpr int ZLabelStringId = 15433;
// Multiplying degrees by this gives radians, so CartesianToSpherical divides by it to get degrees.
constexpr double DegreeFactor = mvangles::DegreesToRadians;
constexpr double Pi = mvnumericutilities::Pi;

} // namespace

// Construction

mvdirectx3dgrid::mvdirectx3dgrid() {
    xLabel.LoadString(XLabelStringId, GetLanguageModule());
    yLabel.LoadString(YLabelStringId, GetLanguageModule());
    zLabel.LoadString(ZLabelStringId, GetLanguageModule());
    SetNameSpriteFonts();
    // The crossing point and mapping are worked out here so that conversions work before the first
    // layout. Ticks and number sprites wait for SetViewRect.
    UpdateOrigin();
    UpdateSceneMapping();
}

mvdirectx3dgrid::mvdirectx3dgrid(StreamableInit)
    : mvobject(streamableInit), drawOptions(), xLabel(streamableInit), yLabel(streamableInit),
      zLabel(streamableInit) {
    // Nothing is derived from the ranges here, because they have yet to be read; Read does that at
    // its end.
    SetNameSpriteFonts();
}

// The device objects stay the target's own: its next restore rebuilds them.
mvdirectx3dgrid& mvdirectx3dgrid::operator=(const mvdirectx3dgrid& source) {
    if (this == &source) {
        return *this;
    }
    // Derived values are copied as they stand, not worked out again, so the copy matches the
    // source even when the source has new ranges that are not laid out yet.
    drawRect = source.drawRect;
    drawOptions = source.drawOptions;
    xLabel = source.xLabel;
    yLabel = source.yLabel;
    zLabel = source.zLabel;
    xMin = source.xMin, yMin = source.yMin, zMin = source.zMin;
    xMax = source.xMax, yMax = source.yMax, zMax = source.zMax;
    xOrigin = source.xOrigin, yOrigin = source.yOrigin, zOrigin = source.zOrigin;
    xScale = source.xScale, xOffset = source.xOffset, yScale = source.yScale, yOffset = source.yOffset;
    zScale = source.zScale, zOffset = source.zOffset;
    xGridStep = source.xGridStep, xGridStart = source.xGridStart, yGridStep = source.yGridStep;
    yGridStart = source.yGridStart, zGridStep = source.zGridStep, zGridStart = source.zGridStart;
    xGridCount = source.xGridCount, yGridCount = source.yGridCount, zGridCount = source.zGridCount;
    xFirstLabel = source.xFirstLabel, xLastLabel = source.xLastLabel;
    yFirstLabel = source.yFirstLabel, yLastLabel = source.yLastLabel;
    zFirstLabel = source.zFirstLabel, zLastLabel = source.zLastLabel;
    xLabelStep = source.xLabelStep, yLabelStep = source.yLabelStep, zLabelStep = source.zLabelStep;
    xLabelCount = source.xLabelCount, yLabelCount = source.yLabelCount, zLabelCount = source.zLabelCount;
    originFlags = source.originFlags;
    options = source.options;
    angleMode = source.angleMode;
    precision = source.precision;
    xNameSprite.Assign(source.xNameSprite);
    yNameSprite.Assign(source.yNameSprite);
    zNameSprite.Assign(source.zNameSprite);
    // The target first gets number sprites for the label counts copied above, and only then are
    // the contents assigned one by one.
    RebuildNumberSprites(xLabelCount, yLabelCount, zLabelCount, true);
    for (auto [to, from] : {std::pair{&xNumberSprites, &source.xNumberSprites},
                            std::pair{&yNumberSprites, &source.yNumberSprites},
                            std::pair{&zNumberSprites, &source.zNumberSprites}}) {
        // Both sizes bound the loop, so lists of different length copy just the entries they
        // share.
        for (size_t i = 0; i < to->size() && i < from->size(); ++i) {
            (*to)[i]->Assign(*(*from)[i]);
        }
    }
    return *this;
}

// Ranges and mapping

void mvdirectx3dgrid::SetRanges(double xMinimum, double yMinimum, double zMinimum, double xMaximum,
                                double yMaximum, double zMaximum) {
    // A width that overflows (-1e308 to 1e308) would make the mapping 0.
    const auto sound = [](double minimum, double maximum) {
        // A width of 0 would make the mapping divide by zero. NaN fails the comparison, and an
        // infinite end fails the test on the width.
        return maximum > minimum && std::isfinite(maximum - minimum);
    };
    // One bad axis rejects all three and leaves the old ranges in place. Nothing is reported, so a
    // caller that must know compares afterwards, as Read does.
    if (!sound(xMinimum, xMaximum) || !sound(yMinimum, yMaximum) || !sound(zMinimum, zMaximum)) {
        return;
    }
    // Only the bounds change here. The crossing point, ticks and scales still describe the old
    // ranges until SetViewRect runs.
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
    // Both ends count as inside, and a NaN coordinate fails its comparisons and gives 0.
    return x >= xMin && x <= xMax && y >= yMin && y <= yMax && z >= zMin && z <= zMax ? 1 : 0;
}

// Per axis: 0 when the range holds it (the axis's bit set), else the end
// nearest to 0.
void mvdirectx3dgrid::UpdateOrigin() {
    // The bits 1, 2 and 4 stand for x, y and z, which lets EqualAspect test all three with the
    // mask 7.
    struct {
        double minimum, maximum;
        double* origin;
        uint32_t bit;
    } axes[] = {{xMin, xMax, &xOrigin, 1}, {yMin, yMax, &yOrigin, 2}, {zMin, zMax, &zOrigin, 4}};
    for (auto& axis : axes) {
        // A range that merely touches 0 counts as holding it. So -3 to 5 and 0 to 5 cross at 0, 2
        // to 8 crosses at 2, and -8 to -2 crosses at -2.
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
    // The minimum goes to -1 and the maximum to 1. For 0 to 10 the scale is 0.2 and the offset -1,
    // so 5 lands on 0. Each width must be above 0, which SetRanges ensures for the bounds it
    // stores.
    xScale = 2.0 / (xMax - xMin);
    xOffset = -1.0 - xScale * xMin;
    yScale = 2.0 / (yMax - yMin);
    yOffset = -1.0 - yScale * yMin;
    zScale = 2.0 / (zMax - zMin);
    zOffset = -1.0 - zScale * zMin;
}

void mvdirectx3dgrid::SetViewRect(const TRect* client) {
    // The order counts: the tick layout has to come before the number sprites below, which are
    // built from its label counts.
    UpdateOrigin();
    UpdateTickLayout();
    const int dx = static_cast<int>((client->right - client->left) * 2 / 100.0);
    // dy is negative because top is less than bottom, so subtracting it moves the top edge down
    // and adding it moves the bottom edge up. A client of 1000 by 500 gives dx = 20 and dy = -10,
    // and the rectangle runs from (20, 10) to (980, 490).
    const int dy = static_cast<int>((client->top - client->bottom) * 2 / 100.0);
    drawRect = TRect(client->left + dx, client->top - dy, client->right - dx, client->bottom + dy);
    UpdateSceneMapping();
    RebuildNumberSprites(xLabelCount, yLabelCount, zLabelCount, false);
}

D3DXVECTOR3* mvdirectx3dgrid::ToScene(D3DXVECTOR3* out, const D3DXVECTOR3* in) const {
    // The input is copied first, so out and in may be the same vector; the two methods below do
    // the same.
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
    // Dividing keeps a normal perpendicular to its surface when the axes are stretched
    // differently. With scales 0.2 and 2 for x and y, (1, 1, 0) becomes (5, 0.5, 0). The result is
    // not of unit length, so code that needs that must normalise it.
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
        // A kind that is not an axis, such as an angle, is measured against the mean of the three
        // widths.
        return ((xMax - xMin) + (yMax - yMin) + (zMax - zMin)) / 3.0;
    }
}

double mvdirectx3dgrid::CleanValue(double value, int axis) const {
    // This test relies on the order of the kind constants; values outside the span are returned
    // unchanged.
    if (axis < KIND_X || axis > KIND_ANGLE) {
        return value;
    }
    // The limit shrinks with the precision so that rounding noise shows as a plain 0. With a width
    // of 10 and precision 3 it is 10 / 10^6 = 0.00001, so 0.000004 becomes 0 while 0.00002 stays.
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
        // Angles are written as multiples of pi only in radians, whatever the options of the axes
        // say.
        inPi = angleMode == RADIANS;
        break;
    default:
        // An unknown kind gives the empty text set at the start.
        return out;
    }
    // Both angle kinds are cleaned as KIND_ANGLE and so share one threshold.
    const double shown = CleanValue(value, kind == KIND_ANGLE_2 ? KIND_ANGLE : kind);
    *out = inPi ? mvnumericutilities().FormatPiMultiple(shown, precision, 0) : mvstring(shown, precision);
    return out;
}

// theta is the angle of (x, y) from the x axis in [0, 2 pi): a point on
// the y axis is at pi / 2 or 3 pi / 2 and one on the negative x axis at pi
// (not 0); the origin gives 0.
void mvdirectx3dgrid::CartesianToSpherical(double* x, double* y, double* z) const {
    const double rho = std::sqrt(*x * *x + *y * *y);
    const double r = std::sqrt(*z * *z + rho * rho);
    // atan2 answers from -pi to pi, so negative angles are moved up by a full turn: (0, -1) gives
    // -pi / 2 and then 3 pi / 2.
    double theta = std::atan2(*y, *x);
    if (theta < 0) {
        theta += 2 * Pi;
    }
    double phi = 0;
    if (rho != 0) {
        // phi is the angle up from the xy plane, and below the plane it is counted back from a
        // full turn: (1, 0, -1) gives pi / 4 and then 7 pi / 4, or 315 degrees.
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
    // The order of the writes is the record's format. A change here needs the same change in Read
    // and a new version, or existing records would be misread.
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
    // An unknown version is refused before anything is read, since its layout cannot be known.
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvdirectx3dgrid& grid = *GetObject();
    if (ReadBaseObject<mvobject>(&grid, is) != PS_OK) {
        return is.result();
    }
    LONG rect[4];
    for (LONG& value : rect) {
        // The cast back to a signed LONG restores negative coordinates, which Write stored as
        // unsigned words.
        value = static_cast<LONG>(is.readWord32());
    }
    grid.drawRect = TRect(rect[0], rect[1], rect[2], rect[3]);
    ReadEmbeddedObject(is, grid.drawOptions);
    for (mvstring* label : {&grid.xLabel, &grid.yLabel, &grid.zLabel}) {
        ReadEmbeddedObject(is, *label);
    }
    // The ranges go into a local array first, so the grid does not take them before they have been
    // checked.
    double ranges[6];
    for (double& value : ranges) {
        value = is.readDouble();
    }
    for (double* value : {&grid.xGridStep, &grid.xGridStart, &grid.yGridStep, &grid.yGridStart,
                          &grid.zGridStep, &grid.zGridStart}) {
        *value = is.readDouble();
    }
    // For version 1 the number steps keep the values the object already had, and these go through
    // the same check below.
    if (classVersion >= 2) {
        for (double* value : {&grid.xLabelStep, &grid.yLabelStep, &grid.zLabelStep}) {
            *value = is.readDouble();
        }
    }
    grid.options = is.readWord32();
    // The stream is tested before the numbers are judged, so a record that ends early reports the
    // stream's own error and not a bad view.
    if (!is.good()) {
        return is.result();
    }
    // Ranges that are not ranges, or steps that are not numbers, come only
    // from a damaged file.
    const double steps[] = {grid.xGridStep,  grid.xGridStart, grid.yGridStep,
                            grid.yGridStart, grid.zGridStep,  grid.zGridStart,
                            grid.xLabelStep, grid.yLabelStep, grid.zLabelStep};
    const auto finite = [](double value) { return std::isfinite(value); };
    if (!std::all_of(std::begin(ranges), std::end(ranges), finite) ||
        !std::all_of(std::begin(steps), std::end(steps), finite)) {
        is.setError(MV_BAD_3D_VIEW_RECORD);
        return is.result();
    }
    grid.SetRanges(ranges[0], ranges[1], ranges[2], ranges[3], ranges[4], ranges[5]);
    // SetRanges refuses silently, so a difference between what was read and what the grid now
    // holds is the sign that it refused, as with a minimum above its maximum.
    if (grid.xMin != ranges[0] || grid.yMin != ranges[1] || grid.zMin != ranges[2] ||
        grid.xMax != ranges[3] || grid.yMax != ranges[4] || grid.zMax != ranges[5]) {
        is.setError(MV_BAD_3D_VIEW_RECORD);
        return is.result();
    }
    // The rest follows the steps of SetViewRect, except that the drawing rectangle comes from the
    // record. The tick layout again precedes the number sprites, which need its counts.
    grid.ApplyLabelFonts();
    grid.UpdateOrigin();
    grid.UpdateTickLayout();
    grid.UpdateSceneMapping();
    grid.RebuildNumberSprites(grid.xLabelCount, grid.yLabelCount, grid.zLabelCount, false);
    return is.result();
}

REGISTER_STREAMABLE(mvdirectx3dgrid);
