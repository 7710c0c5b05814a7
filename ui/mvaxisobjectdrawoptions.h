// mvaxisobjectdrawoptions: how one page object looks: line colour,
// thickness and dash style, fill colours, gradient and transparency, point
// marker and size, and the drawing mode. A plain value record; every
// mvaxisobject holds one, and page commands build one to restyle a
// selection. Its change bits select members for mvaxisobject::SetDrawOptions
// and are what Edit reports.
#pragma once

#include <cstdint>

#include "platform/owl/TColor.h"
#include "platform/owl/TStreamableBase.h"
#include "platform/owl/TStreamer.h"

class mvstring;
class TWindow;

// Values of mvaxisobjectdrawoptions::drawingMode.
inline constexpr int32_t DrawingModeXor = 1;    // exclusive-or: drawing twice erases
inline constexpr int32_t DrawingModeSmooth = 2; // anti-aliased

class mvaxisobjectdrawoptions : public TStreamableBase {
public:
    // Change bits, one per member (the capabilities have none).
    enum : uint32_t {
        CHANGE_LINE_COLOUR = 0x1,
        CHANGE_SELECTED_COLOUR = 0x2,
        CHANGE_FILL_COLOUR_1 = 0x4,
        CHANGE_FILL_COLOUR_2 = 0x8,
        CHANGE_FIFTH_COLOUR = 0x10,
        CHANGE_LINE_THICKNESS = 0x20,
        CHANGE_DASH_STYLE = 0x40,
        CHANGE_GRADIENT_FILL = 0x80,
        CHANGE_GRADIENT_ANGLE = 0x100,
        CHANGE_TRANSPARENT = 0x200,
        CHANGE_TRANSPARENCY = 0x400,
        CHANGE_DRAWING_MODE = 0x800,
        CHANGE_POINT_TYPE = 0x1000,
        CHANGE_POINT_SIZE = 0x2000,
        CHANGE_ALL = 0x3FFF,
    };
    // Millimetres per point of the thickness shown to the user (25.4 / 72.27).
    static constexpr double MillimetresPerPoint = 0.3514598;

    mvaxisobjectdrawoptions() = default;
    // The streaming constructor: the defaults, which a record then fills.
    explicit mvaxisobjectdrawoptions(StreamableInit) {}
    mvaxisobjectdrawoptions(TColor lineColour, TColor selectedColour, double thickness, int transparent,
                            double transparency, int drawingMode);
    mvaxisobjectdrawoptions(const mvaxisobjectdrawoptions&) = default;
    mvaxisobjectdrawoptions& operator=(const mvaxisobjectdrawoptions&) = default;
    ~mvaxisobjectdrawoptions() override = default;

    // Runs the "Edit Draw Options" dialog on these options in place; options
    // are the groups the user may change (the option bits of
    // mvaxisobjectdrawoptionsdialog; 0x20 brings the point style). 1 after
    // OK (changed, when given, receives the change bits of what OK altered),
    // 2 after Cancel or when the dialog cannot be created.
    int Edit(TWindow* parent, const mvstring& text, int options, int* changed);
    // Every option the same.
    bool operator==(const mvaxisobjectdrawoptions& other) const;

    TColor lineColour = TColor::LtRed;
    TColor selectedColour = TColor::Black;
    TColor fillColour1 = TColor::LtRed;
    TColor fillColour2 = TColor::LtRed;
    TColor fifthColour = TColor::Black;
    double lineThickness = 0.08786495; // millimetres (0.25 point)
    int32_t dashStyle = 0;             // line style code
    bool gradientFill = false;
    double gradientAngle = 0.0;              // degrees
    bool transparent = false;                // transparency above 0
    double transparency = 0.0;               // percent: 0 opaque ... 100 invisible
    int32_t pointType = 0;                   // 0 square, 1 circle, 2 triangle, 3 diamond, 4 cross, 5 plus
    double pointSize = 3.0;                  // points
    int32_t drawingMode = DrawingModeSmooth; // or DrawingModeXor, else plain
    int32_t capabilities = 3;                // bit 0 may use a gradient, bit 1 may use transparency

    DECLARE_STREAMER(mvaxisobjectdrawoptions, 3);
};
