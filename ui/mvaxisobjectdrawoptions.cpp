#include "ui/mvaxisobjectdrawoptions.h"

#include "platform/owl/TStreamableClass.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"

// Construction.

mvaxisobjectdrawoptions::mvaxisobjectdrawoptions(TColor lineColour, TColor selectedColour, double thickness,
                                                 int transparent, double transparency, int drawingMode)
    : lineColour(lineColour), selectedColour(selectedColour), fillColour1(lineColour),
      fillColour2(lineColour), fifthColour(selectedColour), lineThickness(thickness),
      transparent(transparent != 0), transparency(transparency), drawingMode(drawingMode) {}

// New operations.

// The dialog comes with the dialogs of the page; until it exists it cannot
// be created, which leaves the options as they are.
int mvaxisobjectdrawoptions::Edit(TWindow*, const mvstring&, int, int*) {
    return 2;
}

// Persistence. Record, version 3 (as written): word32 line colour, selected
// colour, fill colour 1, fill colour 2 and fifth colour; double thickness;
// word32 dash style; word32 gradient flag (0 or 1); double gradient angle;
// word32 transparent flag; double transparency; word32 point type; double
// point size; word32 drawing mode. Version 1 lacks the dash style, point
// type and point size; version 2 lacks the point type and point size. Fields
// that a version lacks keep the values of the record read into. The
// capabilities are not stored.
void mvaxisobjectdrawoptions::Streamer::Write(opstream& os) const {
    const mvaxisobjectdrawoptions& options = *GetObject();
    for (TColor colour : {options.lineColour, options.selectedColour, options.fillColour1,
                          options.fillColour2, options.fifthColour}) {
        os.writeWord32(colour.GetValue());
    }
    os.writeDouble(options.lineThickness);
    os.writeWord32(static_cast<uint32_t>(options.dashStyle));
    os.writeWord32(options.gradientFill ? 1 : 0);
    os.writeDouble(options.gradientAngle);
    os.writeWord32(options.transparent ? 1 : 0);
    os.writeDouble(options.transparency);
    os.writeWord32(static_cast<uint32_t>(options.pointType));
    os.writeDouble(options.pointSize);
    os.writeWord32(static_cast<uint32_t>(options.drawingMode));
}

int mvaxisobjectdrawoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > 3) {
        return PS_UNKNOWN_VERSION;
    }
    mvaxisobjectdrawoptions& options = *GetObject();
    for (TColor* colour : {&options.lineColour, &options.selectedColour, &options.fillColour1,
                           &options.fillColour2, &options.fifthColour}) {
        *colour = TColor(is.readWord32());
    }
    options.lineThickness = is.readDouble();
    if (classVersion >= 2) {
        options.dashStyle = static_cast<int32_t>(is.readWord32());
    }
    options.gradientFill = is.readWord32() != 0;
    options.gradientAngle = is.readDouble();
    options.transparent = is.readWord32() != 0;
    options.transparency = is.readDouble();
    if (classVersion >= 3) {
        options.pointType = static_cast<int32_t>(is.readWord32());
        options.pointSize = is.readDouble();
    }
    options.drawingMode = static_cast<int32_t>(is.readWord32());
    return is.result();
}

REGISTER_STREAMABLE(mvaxisobjectdrawoptions);
