// Text through pango: fonts realised from a LOGFONT at a device size with
// the platform's metrics (ascent and descent from the font's Windows
// metrics, heights negative for the character height and positive for the
// cell height), text widths, and drawing of one line of text.
//
// Face names map to the families we carry: "Arial", "MS Shell Dlg" and
// "MS Shell Dlg 2" to Liberation Sans, "Courier New" to Liberation Mono,
// "Times New Roman" to Liberation Serif. The program's own font family
// "Arial for Mirovanta Uni" (Liberation Sans with the private-use maths
// characters, built at build time) is added to this process only, from
// the folder "fonts" beside the platform library (MV_FONT_DIR overrides).
//
// Not here: right-to-left base direction, character widths (lfWidth),
// vertical fonts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/win/wingdi.h"

typedef struct _cairo cairo_t;
typedef struct _PangoFontDescription PangoFontDescription;
struct mvtextrun;
class mvnumberglyphs;

// A font at one device size; lengths in device pixels.
struct mvrealizedfont {
    std::shared_ptr<PangoFontDescription> description;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageWidth = 0;
    int maximumWidth = 0;
    LONG weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // Degrees, counter-clockwise on the device (the LOGFONT escapement).
    double angle = 0;
    // Widths of texts measured lately: layouts measure the same texts again
    // and again, and shaping is by far the dearer part. Fonts are used on the
    // interface thread only.
    struct mvtexthash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>()(text); }
    };
    mutable std::unordered_map<std::u16string, int, mvtexthash, std::equal_to<>> measured;
    // The glyphs number texts are written with, made at the first of them.
    mutable std::shared_ptr<const mvnumberglyphs> numberGlyphs;

    int Height() const { return ascent + descent; }
};

class mvtextlayout {
public:
    // The font a LOGFONT gives on a device with `pixelsPerUnit` device pixels per logical y unit.
    static const mvrealizedfont& Realize(const LOGFONTW& font, double pixelsPerUnit);
    // Width of one line of text in device pixels.
    static int Width(const mvrealizedfont& font, std::u16string_view text);
    // The box within which a number text (digits, signs, separators, the
    // exponent's E, the π sign) `width` pixels wide leaves ink, from the
    // start of its baseline in device pixels (y down); none for other texts,
    // and where the font does not write number texts glyph by glyph.
    static std::optional<RECT> NumberInkBox(const mvrealizedfont& font, std::u16string_view text, int width);
    // Draws a run on a cairo context in device coordinates, already clipped.
    // `wholeInClip` tells that the run's cell, grown by the font's height,
    // lies within the clip, so that no glyph can fall outside it.
    static void Draw(cairo_t* cr, const mvrealizedfont& font, const mvtextrun& run, COLORREF textColor,
                     COLORREF backgroundColor, bool wholeInClip);
    // The family the platform's face name stands for here.
    static std::string FamilyFor(std::u16string_view face);
    // The folder the program's private fonts are loaded from.
    static std::string PrivateFontFolder();
};
