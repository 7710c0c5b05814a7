// The axes' record, which begins every 2D page body.
#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvaxis.h"
#include "scenes2d/mvscenes2dresults.h"

namespace {

// The fields of a record, read before any of them is taken.
struct mvaxisrecord {
    explicit mvaxisrecord(const mvaxis& axis)
        : grid(streamableInit), gridSnap(axis.gridSnap), backgroundColour(axis.backgroundColour),
          angleUnit(axis.angleUnit), precision(axis.precision) {}

    mvgrid grid;
    mvgridsnap gridSnap;
    TRect clientRect{0, 0, 0, 0};
    TColor backgroundColour;
    int32_t angleUnit;
    int32_t precision;
    mvstring labels[mvaxis::LabelCount];
    mvequationstring rangeTexts[4];
    double ranges[4] = {};
    int32_t xPiLabels = 0;
    int32_t yPiLabels = 0;
    int32_t options = 0;
};

void WriteRect(opstream& os, const TRect& rect) {
    for (LONG value : {rect.left, rect.top, rect.right, rect.bottom}) {
        os.writeWord32(static_cast<uint32_t>(value));
    }
}

void ReadRect(ipstream& is, TRect& rect) {
    for (LONG* value : {&rect.left, &rect.top, &rect.right, &rect.bottom}) {
        *value = static_cast<LONG>(static_cast<int32_t>(is.readWord32()));
    }
}

int32_t ReadInt(ipstream& is) {
    return static_cast<int32_t>(is.readWord32());
}

// The layout hands the axes' ranges to the grid, so they must be ones the
// grid's own record would take.
bool HasSoundRanges(const mvaxisrecord& record) {
    return mvgrid::IsSoundRange(record.ranges[mvaxis::X_MIN], record.ranges[mvaxis::X_MAX]) &&
           mvgrid::IsSoundRange(record.ranges[mvaxis::Y_MIN], record.ranges[mvaxis::Y_MAX]);
}

} // namespace

REGISTER_STREAMABLE(mvaxis);

// Persistence
//
// Record, version 3:
//   the mvobject part (word32 1, no fields)
//   grid: an embedded mvgrid
//   grid snap: an embedded mvgridsnap
//   client rectangle: left, top, right, bottom (int32 each)
//   background colour: word32 (the COLORREF value)
//   angle unit, precision: word32 each
//   labels [0] to [5]: embedded mvstring objects
//   range texts x min, y min, x max, y max: embedded mvequationstring objects
//   ranges x min, y min, x max, y max: doubles
//   x pi labels, y pi labels, options: word32 each
// The reader also accepts version 2 (no grid snap, angle unit or precision)
// and version 1 (no background colour either; the grid's axes follow the
// grid option). What an older record lacks keeps the value the axes hold.
// The previous ranges, zoom band and panning state are not stored. A record
// whose ranges the grid would refuse (empty, reversed or non-numeric) fails
// with MV_BAD_GRID_RECORD and changes nothing.

void mvaxis::Streamer::Write(opstream& os) const {
    const mvaxis& axis = *GetObject();
    WriteBaseObject<mvobject>(&axis, os);
    WriteEmbeddedObject(os, axis.grid);
    WriteEmbeddedObject(os, axis.gridSnap);
    WriteRect(os, axis.clientRect);
    os.writeWord32(axis.backgroundColour.GetValue());
    os.writeWord32(static_cast<uint32_t>(axis.angleUnit));
    os.writeWord32(static_cast<uint32_t>(axis.precision));
    for (const mvstring& label : axis.labels) {
        WriteEmbeddedObject(os, label);
    }
    for (const mvequationstring& text : axis.rangeTexts) {
        WriteEmbeddedObject(os, text);
    }
    for (double value : axis.ranges) {
        os.writeDouble(value);
    }
    os.writeWord32(static_cast<uint32_t>(axis.xPiLabels));
    os.writeWord32(static_cast<uint32_t>(axis.yPiLabels));
    os.writeWord32(static_cast<uint32_t>(axis.options));
}

int mvaxis::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvaxis& axis = *GetObject();
    if (ReadBaseObject<mvobject>(&axis, is) < 0) {
        return is.result();
    }
    mvaxisrecord record(axis);
    ReadEmbeddedObject(is, record.grid);
    if (classVersion >= 3) {
        ReadEmbeddedObject(is, record.gridSnap);
    }
    ReadRect(is, record.clientRect);
    if (classVersion >= 2) {
        record.backgroundColour = TColor(static_cast<COLORREF>(is.readWord32()));
    }
    if (classVersion >= 3) {
        record.angleUnit = ReadInt(is);
        record.precision = ReadInt(is);
    }
    for (mvstring& label : record.labels) {
        ReadEmbeddedObject(is, label);
    }
    for (mvequationstring& text : record.rangeTexts) {
        ReadEmbeddedObject(is, text);
    }
    for (double& value : record.ranges) {
        value = is.readDouble();
    }
    record.xPiLabels = ReadInt(is);
    record.yPiLabels = ReadInt(is);
    record.options = ReadInt(is);
    if (!is.good()) {
        return is.result();
    }
    if (!HasSoundRanges(record)) {
        return MV_BAD_GRID_RECORD;
    }

    axis.grid.Assign(record.grid);
    axis.gridSnap = record.gridSnap;
    axis.clientRect = record.clientRect;
    axis.backgroundColour = record.backgroundColour;
    axis.angleUnit = record.angleUnit;
    axis.precision = record.precision;
    for (int index = 0; index < LabelCount; ++index) {
        axis.labels[index] = record.labels[index];
    }
    for (int index = 0; index < 4; ++index) {
        axis.rangeTexts[index] = record.rangeTexts[index];
        axis.ranges[index] = record.ranges[index];
        axis.previousRanges[index] = record.ranges[index]; // a page read has no zoom to undo
    }
    axis.xPiLabels = record.xPiLabels;
    axis.yPiLabels = record.yPiLabels;
    axis.options = record.options;
    if (classVersion == 1) {
        axis.SetGridFlags(0, mvgrid::OPTION_AXES);
        if ((axis.options & OPTION_GRID) != 0) {
            axis.SetGridFlags(mvgrid::OPTION_AXES, 0);
        }
    }
    if (classVersion >= 3) {
        axis.grid.SetAngleModeAndPrecision(axis.angleUnit, axis.precision);
    }
    // The page shows its own ranges (every layout gives them to the grid):
    // objects read after the grid (a tangent, whose gradient step is a share
    // of the x range) are computed over them, not over a grid record that
    // says otherwise.
    axis.CopyRangesToGrid();
    return is.result();
}
