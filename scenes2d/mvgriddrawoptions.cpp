#include "scenes2d/mvgriddrawoptions.h"

#include <algorithm>

#include "core/mvfontrecord.h"
#include "core/mvstreams.h"
#include "core/mvstring.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr TColor DefaultGridLines{194, 194, 194};
// Nine points in 0.01 mm.
constexpr int FontPoints = 9;
constexpr int LogicalUnitsPerInch = 2540;
constexpr int PointsPerInch = 72;

std::unique_ptr<TFont> CopyOf(const std::unique_ptr<TFont>& font) {
    return font != nullptr ? std::make_unique<TFont>(*font) : nullptr;
}

LOGFONTW DefaultLogFont() {
    LOGFONTW font;
    font.lfHeight = -MulDiv(FontPoints, LogicalUnitsPerInch, PointsPerInch);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    SetFontFace(font, mvgriddrawoptions::FontFace);
    return font;
}

LOGFONTW DescriptionOf(const std::unique_ptr<TFont>& font) {
    LOGFONTW description;
    if (font == nullptr || !font->GetObject(description)) {
        return DefaultLogFont();
    }
    return description;
}

} // namespace

// Construction

mvgriddrawoptions::mvgriddrawoptions()
    : mvgriddrawoptions(TColor::White, TColor::Black, DefaultGridLines, TColor::Black, TColor::Black, 0.0,
                        0.0) {}

mvgriddrawoptions::mvgriddrawoptions(TColor background, TColor axes, TColor gridLines, TColor numbers,
                                     TColor labels, double axesThickness, double gridLineThickness)
    : numbersFont(MakeDefaultFont()), labelsFont(MakeDefaultFont()), backgroundColour(background),
      axesColour(axes), gridLineColour(gridLines), numbersColour(numbers), labelsColour(labels),
      axesThickness(axesThickness), gridLineThickness(gridLineThickness) {}

mvgriddrawoptions::mvgriddrawoptions(const mvgriddrawoptions& other) : TStreamableBase() {
    Assign(other);
}

mvgriddrawoptions& mvgriddrawoptions::operator=(const mvgriddrawoptions& other) {
    if (this != &other) {
        Assign(other);
    }
    return *this;
}

mvgriddrawoptions::~mvgriddrawoptions() = default;

// Operations

void mvgriddrawoptions::Assign(const mvgriddrawoptions& other) {
    backgroundColour = other.backgroundColour;
    axesColour = other.axesColour;
    gridLineColour = other.gridLineColour;
    numbersColour = other.numbersColour;
    labelsColour = other.labelsColour;
    axesThickness = other.axesThickness;
    gridLineThickness = other.gridLineThickness;
    drawingMode = other.drawingMode;
    numbersFont = CopyOf(other.numbersFont);
    labelsFont = CopyOf(other.labelsFont);
}

std::unique_ptr<TFont> mvgriddrawoptions::MakeDefaultFont() {
    return std::make_unique<TFont>(DefaultLogFont());
}

void SetOwnedFont(mvgriddrawoptions& holder, TFont* font) {
    holder.numbersFont.reset(font);
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   background, axes and grid-line colours: word32 each (COLORREF)
//   labels colour, numbers colour: word32 each
//   axes thickness, grid-line thickness: doubles, millimetres
//   drawing mode: word32
//   the numbers font, then the labels font, each as
//     lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight: word32 each
//     lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision,
//     lfClipPrecision, lfQuality, lfPitchAndFamily: a byte each
//     the face name: an mvstring object
// A numbers font whose face names the program ("Mirovanta" anywhere) is
// read with the present maths face; the labels font keeps its stored face.
// Faces longer than 31 characters are cut.

void mvgriddrawoptions::Streamer::Write(opstream& os) const {
    const mvgriddrawoptions& options = *GetObject();
    for (TColor colour : {options.backgroundColour, options.axesColour, options.gridLineColour,
                          options.labelsColour, options.numbersColour}) {
        os.writeWord32(colour.GetValue());
    }
    os.writeDouble(options.axesThickness);
    os.writeDouble(options.gridLineThickness);
    os.writeWord32(static_cast<uint32_t>(options.drawingMode));
    WriteFontRecord(os, DescriptionOf(options.numbersFont));
    WriteFontRecord(os, DescriptionOf(options.labelsFont));
}

int mvgriddrawoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    COLORREF colours[5] = {};
    for (COLORREF& colour : colours) {
        colour = is.readWord32();
    }
    const double axesThickness = is.readDouble();
    const double gridLineThickness = is.readDouble();
    const auto drawingMode = static_cast<int32_t>(is.readWord32());
    mvstring numbersFace;
    LOGFONTW numbers = ReadFontRecord(is, &numbersFace);
    const LOGFONTW labels = ReadFontRecord(is);
    if (!is.good()) {
        return is.result();
    }
    if (numbersFace.Find(mvstring(u"Mirovanta"), 0) >= 0) {
        SetFontFace(numbers, FontFace);
    }

    mvgriddrawoptions& options = *GetObject();
    options.backgroundColour = colours[0];
    options.axesColour = colours[1];
    options.gridLineColour = colours[2];
    options.labelsColour = colours[3];
    options.numbersColour = colours[4];
    options.axesThickness = axesThickness;
    options.gridLineThickness = gridLineThickness;
    options.drawingMode = drawingMode;
    options.numbersFont = std::make_unique<TFont>(numbers);
    options.labelsFont = std::make_unique<TFont>(labels);
    return is.result();
}

REGISTER_STREAMABLE(mvgriddrawoptions);
