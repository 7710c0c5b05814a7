/*
 * Holds the look of a text box (colours, frame, margin, fill, transparency and font) and changes
 * it by preset, by dialog or from a stream. The font lives in a TFont owned by the style, so each
 * change takes its LOGFONTW through GetLogFont, edits the copy and puts it back with SetFont. Font
 * heights are negative and in page units of 0.01 mm, and are converted only for the font dialog.
 * Alignment is not part of the style, so ApplyPreset returns it to the caller.
 */
#include "objects2d/calculus/mvtextboxdrawoptions.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/mvfontrecord.h"
#include "core/mvstreams.h"
#include "core/mvstring.h"
#include "objects2d/calculus/mvframepropertiesdialog.h"
#include "platform/owl/TChooseFontDialog.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/TWindow.h"

namespace {

// The values a preset sets; the font keeps its other fields.
struct mvtextboxpreset {
    // The rows in Presets fill these fields by position, so a field added or moved here must be
    // matched in each row.
    int32_t alignment;
    TColor text;
    TColor frame;
    TColor fill;
    double thickness;
    double margin;
    bool gradient;
    bool transparent;
    LONG height;
    LONG weight;
    BYTE italic;
};

// The font quality the style's fonts are made with (ClearType's).
constexpr BYTE ClearTypeQuality = 5;

// The presets' font height is -492, a little under 14 points (-494).
constexpr LONG PresetHeight = -492;

// The row number is the preset index. The dialog names the presets by consecutive string ids in
// this same order, so rows and strings must be reordered together.
const std::array<mvtextboxpreset, mvtextboxdrawoptions::PresetCount>& Presets() {
    static const std::array<mvtextboxpreset, mvtextboxdrawoptions::PresetCount> presets = {{
        {mvtextboxdrawoptions::ALIGN_LEFT, TColor::Black, TColor::Black, TColor::None, 0.08786495, 1.0, false,
         false, mvtextboxdrawoptions::HeightOfPoints(8), FW_NORMAL, 0},
        {mvtextboxdrawoptions::ALIGN_LEFT, TColor::LtRed, TColor::LtBlue, TColor(255, 255, 128), 0.79078455,
         2.0, false, false, PresetHeight, FW_BOLD, 0},
        {mvtextboxdrawoptions::ALIGN_CENTRE, TColor::LtYellow, TColor(66, 45, 210), TColor(255, 0, 128),
         0.79078455, 2.0, false, false, PresetHeight, FW_BOLD, 1},
        {mvtextboxdrawoptions::ALIGN_LEFT, TColor(0, 0, 139), TColor(0, 0, 139), TColor(80, 80, 255),
         0.79078455, 2.0, true, true, PresetHeight, FW_BOLD, 0},
    }};
    return presets;
}

LOGFONTW DefaultFont() {
    LOGFONTW font;
    font.lfHeight = mvtextboxdrawoptions::HeightOfPoints(14);
    font.lfWeight = FW_BOLD;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = ClearTypeQuality;
    SetFontFace(font, mvtextboxdrawoptions::FontFace);
    return font;
}

} // namespace

// Construction

mvtextboxdrawoptions::mvtextboxdrawoptions() : font_(std::make_unique<TFont>(DefaultFont())) {}

mvtextboxdrawoptions::mvtextboxdrawoptions(const mvtextboxdrawoptions& other) : TStreamableBase() {
    Assign(other);
}

mvtextboxdrawoptions::~mvtextboxdrawoptions() = default;

mvtextboxdrawoptions& mvtextboxdrawoptions::Assign(const mvtextboxdrawoptions& other) {
    if (this == &other) {
        return *this;
    }
    textColour = other.textColour;
    frameColour = other.frameColour;
    fillColour = other.fillColour;
    secondFillColour = other.secondFillColour;
    frameThickness = other.frameThickness;
    margin = other.margin;
    frameShown = other.frameShown;
    gradientFill = other.gradientFill;
    gradientAngle = other.gradientAngle;
    transparencyOn = other.transparencyOn;
    transparency = other.transparency;
    // Each style owns its TFont object, so a new one is made instead of sharing the pointer. The
    // source must hold a font, since its pointer is dereferenced.
    font_ = std::make_unique<TFont>(*other.font_);
    return *this;
}

// Operations

LOGFONTW mvtextboxdrawoptions::GetLogFont() const {
    LOGFONTW font;
    font_->GetObject(font);
    return font;
}

void mvtextboxdrawoptions::SetFont(const LOGFONTW& font) {
    LOGFONTW cut = font;
    // Ends the face name within its array even if the caller filled it completely.
    cut.lfFaceName[LF_FACESIZE - 1] = u'\0';
    font_ = std::make_unique<TFont>(cut);
}

int mvtextboxdrawoptions::ApplyPreset(int index) {
    // An index outside 0 to 3 changes nothing, and -1 cannot be taken for a preset's alignment.
    if (index < 0 || index >= PresetCount) {
        return -1;
    }
    const mvtextboxpreset& preset = Presets()[static_cast<size_t>(index)];
    textColour = preset.text;
    frameColour = preset.frame;
    fillColour = preset.fill;
    frameThickness = preset.thickness;
    margin = preset.margin;
    frameShown = 1;
    gradientFill = preset.gradient;
    transparencyOn = preset.transparent;
    // Only the last preset turns on gradient and transparency. The others just clear the flags, so
    // an earlier second colour, angle and transparency stay stored for when the flags are set
    // again.
    if (preset.gradient) {
        secondFillColour = TColor(213, 255, 255);
        gradientAngle = 90.0;
    }
    if (preset.transparent) {
        transparency = 30.0;
    }
    // Starting from the current font keeps the fields a preset does not set, such as underline and
    // character set.
    LOGFONTW font = GetLogFont();
    font.lfHeight = preset.height;
    font.lfWeight = preset.weight;
    font.lfItalic = preset.italic;
    SetFontFace(font, FontFace);
    SetFont(font);
    return preset.alignment;
}

// The dialog shows sizes in tenths of a point and heights in the parent's
// pixels; the style keeps page heights.
int mvtextboxdrawoptions::ChooseFont(TWindow* parent) {
    TChooseFontDialog::TData data;
    data.LogFont = GetLogFont();
    // A tenth of a point is 254/72 page units, so a height of -494 gives 140, which is 14 points.
    data.PointSize = -MulDiv(data.LogFont.lfHeight, 72, 254);
    {
        // The inner block releases the device context before the modal dialog opens. At 96 dots
        // per inch, 140 tenths become a height of -19 pixels.
        TClientDC screen(parent != nullptr ? parent->GetHandle() : nullptr);
        data.LogFont.lfHeight = -MulDiv(data.PointSize, screen.GetDeviceCaps(LOGPIXELSY), 720);
    }
    data.Color = textColour;
    data.FontType = SCREEN_FONTTYPE;
    data.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_FORCEFONTEXIST;
    if (TChooseFontDialog(parent, data).Execute() != IDOK) {
        return IDCANCEL;
    }
    LOGFONTW chosen = data.LogFont;
    // The page height comes from the chosen point size, not from the dialog's pixel height, which
    // depends on the screen: 140 tenths give -494 again.
    chosen.lfHeight = -MulDiv(data.PointSize, 254, 72);
    chosen.lfQuality = ClearTypeQuality;
    SetFont(chosen);
    textColour = data.Color;
    return IDOK;
}

int mvtextboxdrawoptions::EditFrameProperties(TWindow* parent) {
    return mvframepropertiesdialog::EditStyle(parent, *this);
}

int mvtextboxdrawoptions::HeightOfPoints(int points) {
    // An inch is 2540 page units and 72 points, so 14 points give 493.9, rounded to -494, and 8
    // points give -282.
    return -MulDiv(points, 2540, 72);
}

// The old face name

LOGFONTW ReadTextBoxFont(ipstream& is, bool oldFaceAnywhere) {
    mvstring face;
    LOGFONTW font = ReadFontRecord(is, &face);
    const std::u16string_view old = mvtextboxdrawoptions::OldFontFace;
    // With the flag set, a face that merely contains the old name is replaced and its character
    // set becomes ANSI. Without it the whole name must match, and the stored character set is
    // kept.
    if (oldFaceAnywhere && face.View().find(old) != std::u16string_view::npos) {
        SetFontFace(font, mvtextboxdrawoptions::FontFace);
        font.lfCharSet = ANSI_CHARSET;
    } else if (!oldFaceAnywhere && face.View() == old) {
        SetFontFace(font, mvtextboxdrawoptions::FontFace);
    }
    return font;
}

// Persistence
//
// Version 1: text, frame, fill and second fill colours (COLORREF, 4 bytes
// each); frame thickness and margin (doubles, millimetres); word32 frame
// shown, gradient fill (0 or 1); double gradient angle; word32
// transparency on (0 or 1); double transparency; then the font fields
// (WriteFontRecord). Only version 1 is read; any non-zero flag reads as set.

void mvtextboxdrawoptions::Streamer::Write(opstream& os) const {
    const mvtextboxdrawoptions& style = *GetObject();
    // The order of the colours here must match the list in Read, since the stream carries no field
    // names.
    for (TColor colour : {style.textColour, style.frameColour, style.fillColour, style.secondFillColour}) {
        os.writeWord32(colour.GetValue());
    }
    os.writeDouble(style.frameThickness);
    os.writeDouble(style.margin);
    os.writeWord32(static_cast<uint32_t>(style.frameShown));
    os.writeWord32(style.gradientFill ? 1 : 0);
    os.writeDouble(style.gradientAngle);
    os.writeWord32(style.transparencyOn ? 1 : 0);
    os.writeDouble(style.transparency);
    WriteFontRecord(os, style.GetLogFont());
}

int mvtextboxdrawoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    // Fields are read into a temporary and assigned only while the stream is good, so a record cut
    // short leaves the object as it was.
    mvtextboxdrawoptions read;
    for (TColor* colour : {&read.textColour, &read.frameColour, &read.fillColour, &read.secondFillColour}) {
        *colour = TColor(is.readWord32());
    }
    read.frameThickness = is.readDouble();
    read.margin = is.readDouble();
    read.frameShown = static_cast<int32_t>(is.readWord32());
    read.gradientFill = is.readWord32() != 0;
    read.gradientAngle = is.readDouble();
    read.transparencyOn = is.readWord32() != 0;
    read.transparency = is.readDouble();
    const LOGFONTW font = ReadTextBoxFont(is, false);
    if (is.good()) {
        read.SetFont(font);
        GetObject()->Assign(read);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvtextboxdrawoptions);
