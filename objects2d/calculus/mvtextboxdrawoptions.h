// mvtextboxdrawoptions: the style of a text box: its font, the text, frame
// and fill colours, the frame's thickness, the margin between frame and
// text, a two-colour gradient and a transparency of the fill. Text boxes
// own one each; object labels, angle measures and the application's
// default text-box style use the class too. Lengths are millimetres; the
// font's height is in the page's hundredths of a millimetre.
//
// The font is never shared: a copy of a style has a font of its own.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/owl/TColor.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TStreamableBase.h"
#include "platform/owl/TStreamer.h"

class TWindow;

class mvtextboxdrawoptions : public TStreamableBase {
public:
    static constexpr LPCWSTR FontFace = u"Arial for Mirovanta Uni";
    // The face name of old records that stands for the program's font.
    static constexpr LPCWSTR OldFontFace = u"Mirovanta";
    // A point in millimetres, for thicknesses given in points.
    static constexpr double PointInMillimetres = 0.3514598;
    // The presets' names are these strings and the three after.
    static constexpr int PresetNameStringId = 15470;
    static constexpr int PresetCount = 4;
    // Alignments of the text in its box.
    enum : int32_t {
        ALIGN_LEFT = 0,
        ALIGN_CENTRE = 1,
        ALIGN_RIGHT = 2,
    };

    // 14-point bold in the program's font, dark blue text and frame on a
    // blue-to-pale-cyan gradient at 30 per cent transparency.
    mvtextboxdrawoptions();
    explicit mvtextboxdrawoptions(StreamableInit) : mvtextboxdrawoptions() {}
    mvtextboxdrawoptions(const mvtextboxdrawoptions& other);
    mvtextboxdrawoptions& operator=(const mvtextboxdrawoptions& other) { return Assign(other); }
    ~mvtextboxdrawoptions() override;

    // Copies every value and takes a copy of the other's font.
    mvtextboxdrawoptions& Assign(const mvtextboxdrawoptions& other);

    const TFont& GetFont() const { return *font_; }
    LOGFONTW GetLogFont() const;
    // A new font of the description (a face longer than the platform's 31
    // characters is cut).
    void SetFont(const LOGFONTW& font);
    // Sets the values of preset index (0 "Normal", 1 "Bold", 2 "Colourful",
    // 3 "Ice Blue") and answers the alignment it goes with; an unknown
    // index changes nothing and answers -1.
    int ApplyPreset(int index);
    // The font and text colour dialog: 1 on OK (font and colour taken).
    int ChooseFont(TWindow* parent);
    // The frame and background dialog: 1 on OK (the values taken).
    int EditFrameProperties(TWindow* parent);

    // Font heights of the page for a size in points.
    static int HeightOfPoints(int points);

    TColor textColour{0, 0, 139};
    TColor frameColour{0, 0, 139};
    TColor fillColour{80, 80, 255}; // TColor::None: no background
    TColor secondFillColour{213, 255, 255};
    double frameThickness = 0.79078455; // millimetres (2.25 points)
    double margin = 2.0;                // millimetres
    int32_t frameShown = 1;
    bool gradientFill = true;
    double gradientAngle = 90.0; // degrees
    bool transparencyOn = true;
    double transparency = 30.0; // per cent: 0 opaque, 100 invisible

    DECLARE_STREAMER(mvtextboxdrawoptions, 1);

private:
    std::unique_ptr<TFont> font_;
};

// The font record (core/mvfontrecord.h) that old text-box records store
// inline and the style's record stores after its numbers, with the old
// face name "Mirovanta" read as the program's font: in the style's record
// only as the whole name; in old text-box records anywhere in the name,
// and the character set then becomes ANSI.
class ipstream;
LOGFONTW ReadTextBoxFont(ipstream& is, bool oldFaceAnywhere);
