// mvdirectx3dgriddrawoptions: the two fonts and four colours with which the
// 3D axes box draws itself. The fonts are kept as LOGFONT descriptions;
// handles are made from them where text is drawn.
#pragma once

#include "platform/owl/TColor.h"
#include "platform/owl/TStreamableBase.h"
#include "platform/owl/TStreamer.h"
#include "platform/win/wingdi.h"

class mvdirectx3dgriddrawoptions : public TStreamableBase {
public:
    // Black axes, grey grid, white numbers and labels.
    mvdirectx3dgriddrawoptions();
    mvdirectx3dgriddrawoptions(TColor axes, TColor grid, TColor numbers, TColor labels);
    explicit mvdirectx3dgriddrawoptions(StreamableInit) {}
    ~mvdirectx3dgriddrawoptions() override = default;

    // The default description of a font of the given size in points.
    static LOGFONTW DefaultFont(int points);

    LOGFONTW numbersFont = DefaultFont(9);
    LOGFONTW labelsFont = DefaultFont(10);
    TColor axesColour = TColor::Black;
    TColor gridColour = TColor(128, 128, 128);
    TColor numbersColour = TColor::White;
    TColor labelsColour = TColor::White;

    DECLARE_STREAMER(mvdirectx3dgriddrawoptions, 1);
};
