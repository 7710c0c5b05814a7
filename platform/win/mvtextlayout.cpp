#include "platform/win/mvtextlayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <map>
#include <numbers>
#include <pango/pangocairo.h>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/win/mvdcdriver.h"
#include "platform/win/unicode.h"

namespace {

// The platform's face names and the family that stands in for each.
struct mvfacemapping {
    std::u16string_view face;
    const char* family;
};
constexpr mvfacemapping FaceMappings[] = {
    {u"", "Liberation Sans"},
    {u"Arial", "Liberation Sans"},
    {u"MS Shell Dlg", "Liberation Sans"},
    {u"MS Shell Dlg 2", "Liberation Sans"},
    {u"Courier New", "Liberation Mono"},
    {u"Times New Roman", "Liberation Serif"},
};
// Where a family lacks a character, the families tried next.
constexpr const char* FallbackFamilies = "Liberation Sans,DejaVu Sans";
// Cell height in device pixels of a font asked for with height 0.
constexpr int DefaultCellHeight = 16;

// The Windows metrics of a font file, in font units.
struct mvfontunits {
    int unitsPerEm = 2048;
    int winAscent = 0;
    int winDescent = 0;
    int averageWidth = 0;
    int maximumAdvance = 0;
    int lineGap = 0;
    int hheaAscender = 0;
    int hheaDescender = 0;
};

int ReadInt16(const char* data, unsigned offset) {
    return static_cast<int16_t>((static_cast<uint8_t>(data[offset]) << 8) |
                                static_cast<uint8_t>(data[offset + 1]));
}

int ReadUint16(const char* data, unsigned offset) {
    return (static_cast<uint8_t>(data[offset]) << 8) | static_cast<uint8_t>(data[offset + 1]);
}

mvfontunits ReadFontUnits(PangoFont* font) {
    mvfontunits units;
    hb_face_t* face = hb_font_get_face(pango_font_get_hb_font(font));
    units.unitsPerEm = static_cast<int>(hb_face_get_upem(face));
    unsigned length = 0;
    hb_blob_t* hhea = hb_face_reference_table(face, HB_TAG('h', 'h', 'e', 'a'));
    const char* data = hb_blob_get_data(hhea, &length);
    if (length >= 12) {
        units.hheaAscender = ReadInt16(data, 4);
        units.hheaDescender = ReadInt16(data, 6);
        units.lineGap = ReadInt16(data, 8);
        units.maximumAdvance = ReadUint16(data, 10);
    }
    hb_blob_destroy(hhea);
    units.winAscent = units.hheaAscender;
    units.winDescent = -units.hheaDescender;
    hb_blob_t* os2 = hb_face_reference_table(face, HB_TAG('O', 'S', '/', '2'));
    data = hb_blob_get_data(os2, &length);
    if (length >= 78) {
        units.averageWidth = ReadInt16(data, 2);
        units.winAscent = ReadUint16(data, 74);
        units.winDescent = ReadUint16(data, 76);
    }
    hb_blob_destroy(os2);
    if (units.winAscent + units.winDescent <= 0) {
        units.winAscent = units.unitsPerEm * 9 / 10;
        units.winDescent = units.unitsPerEm / 5;
    }
    return units;
}

void RegisterPrivateFonts() {
    std::error_code error;
    std::filesystem::path folder = mvtextlayout::PrivateFontFolder();
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string extension = entry.path().extension().string();
        if (extension == ".ttf" || extension == ".otf") {
            FcConfigAppFontAddFile(FcConfigGetCurrent(),
                                   reinterpret_cast<const FcChar8*>(entry.path().c_str()));
        }
    }
}

PangoContext* Context() {
    static PangoContext* context = [] {
        RegisterPrivateFonts();
        PangoFontMap* map = pango_cairo_font_map_new();
        PangoContext* created = pango_font_map_create_context(map);
        g_object_unref(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        pango_cairo_context_set_font_options(created, options);
        cairo_font_options_destroy(options);
        return created;
    }();
    return context;
}

// The face name up to its terminator, which a full array may lack.
std::u16string_view FaceOf(const LOGFONTW& font) {
    const std::u16string_view face(font.lfFaceName, LF_FACESIZE);
    return face.substr(0, face.find(u'\0'));
}

// Whether two LOGFONTs ask for the same realized font.
bool SameRequest(const LOGFONTW& a, const LOGFONTW& b) {
    // Runs of text repeat one LOGFONT byte for byte: that is answered
    // without looking for the end of the face names.
    if (std::memcmp(&a, &b, sizeof a) == 0) {
        return true;
    }
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut &&
           a.lfEscapement == b.lfEscapement && FaceOf(a) == FaceOf(b);
}

std::shared_ptr<PangoFontDescription> Describe(const LOGFONTW& font) {
    PangoFontDescription* description = pango_font_description_new();
    std::string families = mvtextlayout::FamilyFor(FaceOf(font)) + "," + FallbackFamilies;
    pango_font_description_set_family(description, families.c_str());
    int weight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(font.lfWeight, 100, 1000);
    pango_font_description_set_weight(description, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(description,
                                     font.lfItalic != 0 ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return {description, pango_font_description_free};
}

mvrealizedfont Build(const LOGFONTW& font, int requestedPixels) {
    mvrealizedfont result;
    result.description = Describe(font);
    pango_font_description_set_absolute_size(result.description.get(), 100.0 * PANGO_SCALE);
    PangoFont* loaded =
        pango_font_map_load_font(pango_context_get_font_map(Context()), Context(), result.description.get());
    mvfontunits units;
    if (loaded != nullptr) {
        units = ReadFontUnits(loaded);
        g_object_unref(loaded);
    }
    double cell = units.winAscent + units.winDescent;
    double em =
        font.lfHeight < 0 ? requestedPixels : requestedPixels * static_cast<double>(units.unitsPerEm) / cell;
    double perUnit = em / units.unitsPerEm;
    result.ascent = static_cast<int>(std::lround(units.winAscent * perUnit));
    result.descent = font.lfHeight < 0 ? static_cast<int>(std::lround(units.winDescent * perUnit))
                                       : requestedPixels - result.ascent;
    result.internalLeading = std::max(0, result.Height() - static_cast<int>(std::lround(em)));
    double extra = units.hheaAscender - units.hheaDescender + units.lineGap - cell;
    result.externalLeading = std::max(0, static_cast<int>(std::lround(extra * perUnit)));
    result.averageWidth = static_cast<int>(std::lround(units.averageWidth * perUnit));
    result.maximumWidth = static_cast<int>(std::lround(units.maximumAdvance * perUnit));
    result.weight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
    result.italic = font.lfItalic != 0;
    result.underline = font.lfUnderline != 0;
    result.strikeOut = font.lfStrikeOut != 0;
    result.angle = font.lfEscapement / 10.0;
    pango_font_description_set_absolute_size(result.description.get(), std::max(em, 1.0) * PANGO_SCALE);
    return result;
}

PangoLayout* NewLayout(const mvrealizedfont& font, std::u16string_view text, int underlinedIndex) {
    PangoLayout* layout = pango_layout_new(Context());
    pango_layout_set_font_description(layout, font.description.get());
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    std::string utf8 = Utf16ToUtf8(text);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    PangoAttrList* attributes = pango_attr_list_new();
    if (font.underline) {
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    }
    if (font.strikeOut) {
        pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    }
    if (underlinedIndex >= 0 && static_cast<size_t>(underlinedIndex) < text.size()) {
        PangoAttribute* mark = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        mark->start_index =
            static_cast<guint>(Utf16ToUtf8(text.substr(0, static_cast<size_t>(underlinedIndex))).size());
        mark->end_index =
            static_cast<guint>(Utf16ToUtf8(text.substr(0, static_cast<size_t>(underlinedIndex) + 1)).size());
        pango_attr_list_insert(attributes, mark);
    }
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    return layout;
}

// Layouts of texts as shaped, kept for the texts' next measuring and
// writing: a page writes the same texts at each paint (a grid's numbers,
// thousands of them), and shaping is by far the dearer part of writing.
// For all fonts together, at most MaximumShapedTexts are kept (a short
// one takes about a kilobyte), holding at most MaximumShapedCharacters
// besides the last (some forty bytes a character); when either is reached,
// they go and the next are kept.
class mvshapedtexts {
public:
    mvshapedtexts() = default;
    mvshapedtexts(const mvshapedtexts&) = delete;
    mvshapedtexts& operator=(const mvshapedtexts&) = delete;
    ~mvshapedtexts() {
        Clear();
        ForgetMeasured();
    }

    // The layout of `text` in `font` to write it with, kept here: valid
    // until the next call.
    PangoLayout* Layout(const mvrealizedfont& font, std::u16string_view text) {
        if (const auto found = layouts_.find(mvtextview{&font, text}); found != layouts_.end()) {
            return found->second;
        }
        if (layouts_.size() >= MaximumShapedTexts || characters_ >= MaximumShapedCharacters) {
            Clear();
        }
        PangoLayout* layout = nullptr;
        if (measured_.layout != nullptr && measured_.font == &font && measured_.text == text) {
            layout = measured_.layout;
            measured_ = {};
        } else {
            layout = NewLayout(font, text, -1);
        }
        layouts_.emplace(mvtextkey{&font, std::u16string(text)}, layout);
        characters_ += text.size();
        return layout;
    }

    // A layout of `text` in `font` to measure it with: valid until the next
    // call. Only texts written are kept for good (a layout measures
    // thousands of texts it never writes); the last one measured is kept
    // for its writing, which follows at once.
    PangoLayout* MeasuringLayout(const mvrealizedfont& font, std::u16string_view text) {
        if (const auto found = layouts_.find(mvtextview{&font, text}); found != layouts_.end()) {
            return found->second;
        }
        ForgetMeasured();
        measured_ = {&font, std::u16string(text), NewLayout(font, text, -1)};
        return measured_.layout;
    }

private:
    static constexpr size_t MaximumShapedTexts = 16384;
    static constexpr size_t MaximumShapedCharacters = 262144;

    struct mvtextkey {
        const mvrealizedfont* font;
        std::u16string text;
    };
    struct mvtextview {
        const mvrealizedfont* font;
        std::u16string_view text;
    };
    struct mvhash {
        using is_transparent = void;
        size_t operator()(const mvtextview& key) const {
            return std::hash<std::u16string_view>()(key.text) ^ (std::hash<const void*>()(key.font) * 31);
        }
        size_t operator()(const mvtextkey& key) const { return (*this)(mvtextview{key.font, key.text}); }
    };
    struct mvequal {
        using is_transparent = void;
        static mvtextview View(const mvtextkey& key) { return {key.font, key.text}; }
        static mvtextview View(const mvtextview& key) { return key; }
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return View(a).font == View(b).font && View(a).text == View(b).text;
        }
    };

    void Clear() {
        for (const auto& [key, layout] : layouts_) {
            g_object_unref(layout);
        }
        layouts_.clear();
        characters_ = 0;
    }

    void ForgetMeasured() {
        if (measured_.layout != nullptr) {
            g_object_unref(measured_.layout);
        }
        measured_ = {};
    }

    std::unordered_map<mvtextkey, PangoLayout*, mvhash, mvequal> layouts_;
    size_t characters_ = 0;
    // The layout of the text measured last, unless it was kept for writing.
    struct mvmeasured {
        const mvrealizedfont* font = nullptr;
        std::u16string text;
        PangoLayout* layout = nullptr;
    } measured_;
};

mvshapedtexts& ShapedTexts() {
    static mvshapedtexts kept;
    return kept;
}

// A box in cairo user space.
struct mvuserbox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The clip's extents in the current user space, grown by `margin`.
mvuserbox ClipExtents(cairo_t* cr, double margin) {
    mvuserbox clip;
    cairo_clip_extents(cr, &clip.left, &clip.top, &clip.right, &clip.bottom);
    return {clip.left - margin, clip.top - margin, clip.right + margin, clip.bottom + margin};
}

bool Meets(const mvuserbox& a, const mvuserbox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A glyph emptied for one drawing, and the glyph it showed.
struct mvemptiedglyph {
    PangoGlyphInfo* info;
    PangoGlyph glyph;
};

// Empties the glyphs of a line whose ink lies wholly outside the clip, keeping
// their advances, and adds those it emptied to `emptied`, so that a kept
// layout can have them back. cairo renders every glyph it is given whole
// into its glyph cache before clipping, and a long text in a font thousands
// of pixels tall mostly lies far off a small clip: megabytes a glyph for
// nothing.
void LeaveOutGlyphsOffClip(cairo_t* cr, PangoLayoutLine* line, std::vector<mvemptiedglyph>& emptied) {
    // Two pixels either side for anti-aliased edges.
    const mvuserbox clip = ClipExtents(cr, 2);
    int x = 0;
    for (GSList* item = line->runs; item != nullptr; item = item->next) {
        const auto* run = static_cast<PangoGlyphItem*>(item->data);
        PangoGlyphString* glyphs = run->glyphs;
        const double shift = std::abs(run->y_offset) / double(PANGO_SCALE);
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            PangoGlyphInfo& glyph = glyphs->glyphs[i];
            if (glyph.glyph != PANGO_GLYPH_EMPTY) {
                PangoRectangle ink;
                pango_font_get_glyph_extents(run->item->analysis.font, glyph.glyph, &ink, nullptr);
                const double left = double(x + glyph.geometry.x_offset + ink.x) / PANGO_SCALE;
                const double top = double(glyph.geometry.y_offset + ink.y) / PANGO_SCALE;
                const mvuserbox box{left, top - shift, left + double(ink.width) / PANGO_SCALE,
                                    top + double(ink.height) / PANGO_SCALE + shift};
                if (!Meets(box, clip)) {
                    emptied.push_back({&glyph, glyph.glyph});
                    glyph.glyph = PANGO_GLYPH_EMPTY;
                }
            }
            x += glyph.geometry.width;
        }
    }
}

} // namespace

// Texts whose widths a font keeps: more than the ten thousand tick texts
// of the longest axis.
constexpr size_t MaximumMeasuredTexts = 16384;

// Glyphs of fonts up to this height are drawn from cairo's glyph images.
// Taller ones are filled as outlines: cairo renders an image as large as its
// glyph, megabytes for one character of a huge font, each time the glyph
// cache lets it go, though only the part inside the clip shows.
constexpr int MaximumImageGlyphPixels = 256;

// Heights from stored records can be anything; no screen or printer needs a
// glyph taller than this, and larger values would overflow the metrics.
constexpr long MaximumFontPixels = 32767;

const mvrealizedfont& mvtextlayout::Realize(const LOGFONTW& font, double pixelsPerUnit) {
    // Text is measured and drawn in long runs with one font: the last answer
    // is checked first, without building a key.
    static LOGFONTW lastFont;
    static double lastPixelsPerUnit = 0;
    static const mvrealizedfont* last = nullptr;
    if (last != nullptr && pixelsPerUnit == lastPixelsPerUnit && SameRequest(font, lastFont)) {
        return *last;
    }
    int pixels = font.lfHeight == 0
                     ? DefaultCellHeight
                     : static_cast<int>(std::clamp(std::lround(std::fabs(font.lfHeight * pixelsPerUnit)), 1L,
                                                   MaximumFontPixels));
    using mvfontkey = std::tuple<std::u16string, int, bool, LONG, BYTE, BYTE, BYTE, LONG>;
    static std::map<mvfontkey, mvrealizedfont> cache;
    mvfontkey key{std::u16string(FaceOf(font)),
                  font.lfHeight < 0 ? -pixels : pixels,
                  font.lfHeight == 0,
                  font.lfWeight,
                  font.lfItalic,
                  font.lfUnderline,
                  font.lfStrikeOut,
                  font.lfEscapement};
    auto found = cache.find(key);
    if (found == cache.end()) {
        LOGFONTW sized = font;
        sized.lfHeight = font.lfHeight < 0 ? -pixels : pixels;
        found = cache.emplace(key, Build(sized, pixels)).first;
    }
    lastFont = font;
    lastPixelsPerUnit = pixelsPerUnit;
    last = &found->second;
    return found->second;
}

int mvtextlayout::Width(const mvrealizedfont& font, std::u16string_view text) {
    if (text.empty()) {
        return 0;
    }
    if (const auto found = font.measured.find(text); found != font.measured.end()) {
        return found->second;
    }
    PangoRectangle logical;
    pango_layout_get_extents(ShapedTexts().MeasuringLayout(font, text), nullptr, &logical);
    const int width = PANGO_PIXELS(logical.width);
    if (font.measured.size() >= MaximumMeasuredTexts) {
        font.measured.clear();
    }
    font.measured.emplace(std::u16string(text), width);
    return width;
}

void mvtextlayout::Draw(cairo_t* cr, const mvrealizedfont& font, const mvtextrun& run, COLORREF textColor,
                        COLORREF backgroundColor, bool wholeInClip) {
    cairo_save(cr);
    cairo_translate(cr, run.x, run.y);
    cairo_rotate(cr, -(run.angle * std::numbers::pi / 180.0));
    if (run.opaque) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle(cr, run.cell.left, run.cell.top, run.cell.right - run.cell.left,
                        run.cell.bottom - run.cell.top);
        cairo_set_source_rgb(cr, GetRValue(backgroundColor) / 255.0, GetGValue(backgroundColor) / 255.0,
                             GetBValue(backgroundColor) / 255.0);
        cairo_fill(cr);
    }
    if (!run.text.empty()) {
        // A text with a marked character is drawn from a layout of its own.
        const bool kept = run.underlinedIndex < 0;
        PangoLayout* layout =
            kept ? ShapedTexts().Layout(font, run.text) : NewLayout(font, run.text, run.underlinedIndex);
        cairo_set_source_rgb(cr, GetRValue(textColor) / 255.0, GetGValue(textColor) / 255.0,
                             GetBValue(textColor) / 255.0);
        cairo_move_to(cr, 0, 0);
        PangoLayoutLine* line = pango_layout_get_line(layout, 0);
        // Reused from text to text: fonts are used on the interface thread only.
        static std::vector<mvemptiedglyph> emptied;
        emptied.clear();
        if (!wholeInClip) {
            LeaveOutGlyphsOffClip(cr, line, emptied);
        }
        if (font.Height() > MaximumImageGlyphPixels) {
            // As the font options smooth glyph images (an opaque cell turned smoothing off).
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
            pango_cairo_layout_line_path(cr, line);
            cairo_fill(cr);
        } else {
            pango_cairo_show_layout_line(cr, line);
        }
        for (const mvemptiedglyph& glyph : emptied) {
            glyph.info->glyph = glyph.glyph;
        }
        if (!kept) {
            g_object_unref(layout);
        }
    }
    cairo_restore(cr);
}

std::string mvtextlayout::FamilyFor(std::u16string_view face) {
    for (const mvfacemapping& mapping : FaceMappings) {
        if (mapping.face == face) {
            return mapping.family;
        }
    }
    return Utf16ToUtf8(face);
}

std::string mvtextlayout::PrivateFontFolder() {
    if (const char* folder = std::getenv("MV_FONT_DIR"); folder != nullptr && *folder != '\0') {
        return folder;
    }
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&mvtextlayout::PrivateFontFolder), &info) != 0 &&
        info.dli_fname != nullptr) {
        return (std::filesystem::path(info.dli_fname).parent_path() / "fonts").string();
    }
    return "fonts";
}
