// mvgriddrawoptions: how a page grid looks: the fonts of its numbers and
// axis names, its five colours, the thickness of axes and grid lines and
// whether it is drawn smoothly (through GDI+) or plainly. A value that owns
// its two fonts; copies get fonts of their own.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/owl/TColor.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TStreamableBase.h"
#include "platform/owl/TStreamer.h"

class mvgriddrawoptions : public TStreamableBase {
public:
    // The face of both fonts: the program's own maths font.
    static constexpr const WCHAR* FontFace = u"Arial for Mirovanta Uni";
    // Drawing mode of smooth drawing; any other mode draws plainly.
    static constexpr int32_t SmoothDrawing = 2;

    // White background, black axes, numbers and labels, grey grid lines
    // (194, 194, 194), thinnest lines, smooth drawing.
    mvgriddrawoptions();
    // The streaming constructor: the defaults, which a record then fills.
    explicit mvgriddrawoptions(StreamableInit) : mvgriddrawoptions() {}
    mvgriddrawoptions(TColor background, TColor axes, TColor gridLines, TColor numbers, TColor labels,
                      double axesThickness, double gridLineThickness);
    mvgriddrawoptions(const mvgriddrawoptions& other);
    mvgriddrawoptions& operator=(const mvgriddrawoptions& other);
    ~mvgriddrawoptions() override;

    // Copies colours, thicknesses and mode, and makes fonts like the other's.
    void Assign(const mvgriddrawoptions& other);
    // The default 9-point font in the maths face (0.01 mm units).
    static std::unique_ptr<TFont> MakeDefaultFont();

    std::unique_ptr<TFont> numbersFont;
    std::unique_ptr<TFont> labelsFont;
    TColor backgroundColour; // blended into the minor grid lines
    TColor axesColour;       // axes, ticks, arrowheads, origin ring
    TColor gridLineColour;   // major grid lines and the polar grid
    TColor numbersColour;
    TColor labelsColour;
    double axesThickness = 0.0;     // millimetres; 0 is the thinnest line
    double gridLineThickness = 0.0; // millimetres
    int32_t drawingMode = SmoothDrawing;

    DECLARE_STREAMER(mvgriddrawoptions, 1);
};

// Stores a new font in the holder's first font slot (the numbers font),
// deleting the one it held; the holder owns the font from then on.
void SetOwnedFont(mvgriddrawoptions& holder, TFont* font);
