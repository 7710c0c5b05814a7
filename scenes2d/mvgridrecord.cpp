// The grid's record.
#include <cmath>

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvaxispageform.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvscenes2dresults.h"

namespace {

// The fields of a record, read before any of them is taken.
struct mvgridrecord {
    TRect plot;
    double ranges[4] = {}; // x min, y min, x max, y max
    double tickSteps[2] = {};
    double numberSteps[2] = {};
    int32_t minorDivisions = 0;
    uint32_t options = 0;
    int32_t pixels[2] = {};
    double pixelWorlds[2] = {};
};

void ReadRect(ipstream& is, TRect& rect) {
    for (LONG* value : {&rect.left, &rect.top, &rect.right, &rect.bottom}) {
        *value = static_cast<LONG>(is.readWord32());
    }
}

void ReadPixelSizes(ipstream& is, mvgridrecord& record) {
    record.pixels[0] = static_cast<int32_t>(is.readWord32());
    record.pixels[1] = static_cast<int32_t>(is.readWord32());
    record.pixelWorlds[0] = is.readDouble();
    record.pixelWorlds[1] = is.readDouble();
}

// Ranges that are numbers with min below max, and steps that are numbers
// not below 0 (a step of 0 draws nothing for its axis).
bool IsSound(const mvgridrecord& record) {
    // More sub-divisions than any page offers would only draw thousands of
    // minor lines and circles over the same pixels.
    if (record.minorDivisions > mvaxispageform::MostSubDivisions) {
        return false;
    }
    for (int axis = 0; axis < 2; ++axis) {
        if (!mvgrid::IsSoundRange(record.ranges[axis], record.ranges[axis + 2])) {
            return false;
        }
        for (double step : {record.tickSteps[axis], record.numberSteps[axis]}) {
            if (!std::isfinite(step) || step < 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool mvgrid::IsSoundRange(double minimum, double maximum) {
    return std::isfinite(minimum) && std::isfinite(maximum) && minimum < maximum &&
           std::isfinite(maximum - minimum);
}

// Persistence
//
// Record, version 4:
//   plot rectangle: left, top, right, bottom (int32 each, logical units)
//   draw options: an embedded mvgriddrawoptions object
//   x label, y label: mvstring objects
//   x min, y min, x max, y max, x tick step, y tick step, x number step,
//   y number step: doubles
//   minor divisions, options, x pixel, y pixel: word32 each
//   x pixel world, y pixel world: doubles
// The reader also accepts (after the plot rectangle):
//   version 1: labels, ranges, options, pixel sizes (x pixel, y pixel, x and
//              y pixel world); switches automatic steps on
//   version 2: labels, ranges, tick steps, options, pixel sizes; switches
//              automatic steps on
//   version 3: draw options, labels, ranges, tick steps, minor divisions,
//              options, pixel sizes
// Versions 1 and 2 keep the draw options and number steps the grid had;
// version 4 does not take the stored pixel sizes (the next layout measures
// them). A record with an empty, reversed or non-numeric range, a negative
// step or more minor divisions than the dialogs offer fails with
// MV_BAD_GRID_RECORD and changes nothing.

void mvgrid::Streamer::Write(opstream& os) const {
    const mvgrid& grid = *GetObject();
    for (LONG value :
         {grid.plotRect_.left, grid.plotRect_.top, grid.plotRect_.right, grid.plotRect_.bottom}) {
        os.writeWord32(static_cast<uint32_t>(value));
    }
    WriteEmbeddedObject(os, grid.drawOptions);
    WriteEmbeddedObject(os, grid.xLabel);
    WriteEmbeddedObject(os, grid.yLabel);
    for (double value : {grid.xMin, grid.yMin, grid.xMax, grid.yMax, grid.xTickStep, grid.yTickStep,
                         grid.xNumberStep, grid.yNumberStep}) {
        os.writeDouble(value);
    }
    os.writeWord32(static_cast<uint32_t>(grid.minorDivisions));
    os.writeWord32(grid.options);
    os.writeWord32(static_cast<uint32_t>(grid.xPixel_));
    os.writeWord32(static_cast<uint32_t>(grid.yPixel_));
    os.writeDouble(grid.xPixelWorld_);
    os.writeDouble(grid.yPixelWorld_);
}

int mvgrid::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvgrid& grid = *GetObject();
    mvgridrecord record;
    record.tickSteps[0] = grid.xTickStep;
    record.tickSteps[1] = grid.yTickStep;
    record.numberSteps[0] = grid.xNumberStep;
    record.numberSteps[1] = grid.yNumberStep;
    record.minorDivisions = grid.minorDivisions;
    mvgriddrawoptions drawOptions;
    mvstring xLabel;
    mvstring yLabel;

    ReadRect(is, record.plot);
    if (classVersion >= 3) {
        ReadEmbeddedObject(is, drawOptions);
    }
    ReadEmbeddedObject(is, xLabel);
    ReadEmbeddedObject(is, yLabel);
    for (double& value : record.ranges) {
        value = is.readDouble();
    }
    if (classVersion >= 2) {
        record.tickSteps[0] = is.readDouble();
        record.tickSteps[1] = is.readDouble();
    }
    if (classVersion >= 4) {
        record.numberSteps[0] = is.readDouble();
        record.numberSteps[1] = is.readDouble();
    }
    if (classVersion >= 3) {
        record.minorDivisions = static_cast<int32_t>(is.readWord32());
    }
    record.options = is.readWord32();
    ReadPixelSizes(is, record);
    if (!is.good()) {
        return is.result();
    }
    if (!IsSound(record)) {
        return MV_BAD_GRID_RECORD;
    }

    grid.plotRect_ = record.plot;
    if (classVersion >= 3) {
        grid.drawOptions = drawOptions;
    }
    grid.xLabel = xLabel;
    grid.yLabel = yLabel;
    grid.xMin = record.ranges[0];
    grid.yMin = record.ranges[1];
    grid.xMax = record.ranges[2];
    grid.yMax = record.ranges[3];
    grid.xTickStep = record.tickSteps[0];
    grid.yTickStep = record.tickSteps[1];
    grid.xNumberStep = record.numberSteps[0];
    grid.yNumberStep = record.numberSteps[1];
    grid.minorDivisions = record.minorDivisions;
    grid.options = classVersion <= 2 ? record.options | AutomaticSteps : record.options;
    if (classVersion <= 3) {
        grid.xPixel_ = record.pixels[0];
        grid.yPixel_ = record.pixels[1];
        grid.xPixelWorld_ = record.pixelWorlds[0];
        grid.yPixelWorld_ = record.pixelWorlds[1];
    }
    grid.UpdateAxisPositions();
    grid.ComputeTicks();
    grid.ComputeMapping();
    return is.result();
}

REGISTER_STREAMABLE(mvgrid);
