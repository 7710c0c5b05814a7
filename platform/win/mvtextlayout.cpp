#include "platform/win/mvtextlayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

#include "platform/win/mvdatafolder.h"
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
// thousands of them, where the font cannot build them glyph by glyph), and
// shaping is by far the dearer part of writing.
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

// The characters number texts are written with: digits, signs, separators,
// the exponent's E and the π sign.
constexpr std::u16string_view NumberCharacters = u"0123456789+-.,/ E\u2212\u03C0";
// Those of them that belong to no script, which take the script of the
// characters around them.
constexpr std::u16string_view CommonNumberCharacters = u"0123456789+-.,/ \u2212";

// The index of a character in NumberCharacters, or -1: looked up for each
// character of thousands of texts a paint.
int NumberCharacterIndex(char16_t character) {
    static constexpr auto ascii = [] {
        std::array<int8_t, 128> indices{};
        indices.fill(-1);
        for (size_t i = 0; i < NumberCharacters.size(); ++i) {
            if (NumberCharacters[i] < indices.size()) {
                indices[NumberCharacters[i]] = static_cast<int8_t>(i);
            }
        }
        return indices;
    }();
    if (character < ascii.size()) {
        return ascii[character];
    }
    const size_t found = NumberCharacters.find(character);
    return found == std::u16string_view::npos ? -1 : static_cast<int>(found);
}

// A glyph as shaped, in the font that holds it.
struct mvshapedglyph {
    PangoFont* font = nullptr;
    PangoGlyphInfo info{};

    bool operator==(const mvshapedglyph& other) const {
        return font == other.font && info.glyph == other.info.glyph &&
               info.geometry.width == other.info.geometry.width &&
               info.geometry.x_offset == other.info.geometry.x_offset &&
               info.geometry.y_offset == other.info.geometry.y_offset;
    }
};

// The glyphs of `text` shaped in `description` as a layout of it shapes
// them, one for each character in text order, each holding a reference to
// its font; incomplete when a character gets no glyph of its own or none
// at all (a ligature, a decomposition, a missing glyph), or when the text
// runs right to left.
class mvglyphsofeach {
public:
    mvglyphsofeach(const PangoFontDescription* description, std::u16string_view text) {
        const std::string utf8 = Utf16ToUtf8(text);
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_font_desc_new(description));
        GList* items =
            pango_itemize(Context(), utf8.data(), 0, static_cast<int>(utf8.size()), attributes, nullptr);
        PangoGlyphString* shaped = pango_glyph_string_new();
        const auto flags = pango_context_get_round_glyph_positions(Context()) ? PANGO_SHAPE_ROUND_POSITIONS
                                                                              : PANGO_SHAPE_NONE;
        for (GList* node = items; node != nullptr; node = node->next) {
            auto* item = static_cast<PangoItem*>(node->data);
            pango_shape_with_flags(utf8.data() + item->offset, item->length, utf8.data(),
                                   static_cast<int>(utf8.size()), &item->analysis, shaped, flags);
            Take(*item, *shaped);
            pango_item_free(item);
        }
        g_list_free(items);
        pango_glyph_string_free(shaped);
        pango_attr_list_unref(attributes);
        complete_ = complete_ && glyphs_.size() == text.size();
    }
    mvglyphsofeach(const mvglyphsofeach&) = delete;
    mvglyphsofeach& operator=(const mvglyphsofeach&) = delete;
    ~mvglyphsofeach() {
        for (const mvshapedglyph& glyph : glyphs_) {
            g_object_unref(glyph.font);
        }
    }

    bool Complete() const { return complete_; }
    const std::vector<mvshapedglyph>& Glyphs() const { return glyphs_; }

private:
    void Take(const PangoItem& item, const PangoGlyphString& shaped) {
        if (shaped.num_glyphs != item.num_chars || item.analysis.level % 2 != 0) {
            complete_ = false;
            return;
        }
        for (int i = 0; i < shaped.num_glyphs; ++i) {
            const PangoGlyph glyph = shaped.glyphs[i].glyph;
            if ((glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0 || glyph == PANGO_GLYPH_EMPTY) {
                complete_ = false;
            }
            glyphs_.push_back({static_cast<PangoFont*>(g_object_ref(item.analysis.font)), shaped.glyphs[i]});
        }
    }

    std::vector<mvshapedglyph> glyphs_;
    bool complete_ = true;
};

// Every ordered pair of `characters`, one after the other.
std::u16string AllPairs(std::u16string_view characters) {
    std::u16string pairs;
    for (const char16_t first : characters) {
        for (const char16_t second : characters) {
            pairs += first;
            pairs += second;
        }
    }
    return pairs;
}

// Whether the faces of `description` (its size aside) shape every pair of
// number characters, in each script they take, as the two apart: the same
// glyph, font, advance and offsets as each alone. That rules out kerning
// pairs (Liberation Serif kerns "11"), ligatures and contextual forms, so
// that a number built glyph by glyph is what a layout makes of it at any
// size. Tried once a face, at 2048 pixels an em, where a kerning of one
// font unit still moves a glyph.
bool ShapesNumbersApart(const PangoFontDescription* description) {
    PangoFontDescription* face = pango_font_description_copy(description);
    pango_font_description_set_absolute_size(face, 2048.0 * PANGO_SCALE);
    gchar* name = pango_font_description_to_string(face);
    static std::map<std::string, bool> tried;
    auto found = tried.find(name);
    if (found == tried.end()) {
        std::vector<std::unique_ptr<mvglyphsofeach>> alone;
        bool apart = true;
        for (size_t i = 0; i < NumberCharacters.size() && apart; ++i) {
            alone.push_back(std::make_unique<mvglyphsofeach>(face, NumberCharacters.substr(i, 1)));
            apart = alone.back()->Complete();
        }
        for (const std::u16string& pairs : {AllPairs(NumberCharacters), AllPairs(CommonNumberCharacters)}) {
            const mvglyphsofeach together(face, pairs);
            apart = apart && together.Complete();
            for (size_t i = 0; apart && i < pairs.size(); ++i) {
                const size_t index = static_cast<size_t>(NumberCharacterIndex(pairs[i]));
                apart = together.Glyphs()[i] == alone[index]->Glyphs().front();
            }
        }
        found = tried.emplace(name, apart).first;
    }
    g_free(name);
    pango_font_description_free(face);
    return found->second;
}

} // namespace

// The glyphs of the number characters in one realised font. An axis writes
// thousands of distinct numbers at each paint, and a layout shapes each
// through itemizing and line breaking; a number built glyph by glyph from
// this table costs a small part of that. The table serves only fonts whose
// faces shape number characters apart (see ShapesNumbersApart); its glyphs
// are those of all the characters shaped as one text.
class mvnumberglyphs {
public:
    explicit mvnumberglyphs(const mvrealizedfont& font) {
        if (!ShapesNumbersApart(font.description.get())) {
            return;
        }
        const mvglyphsofeach shaped(font.description.get(), NumberCharacters);
        if (!shaped.Complete()) {
            return;
        }
        for (size_t i = 0; i < glyphs_.size(); ++i) {
            glyphs_[i] = shaped.Glyphs()[i];
            g_object_ref(glyphs_[i].font);
        }
        usable_ = true;
        MeasureInk();
    }
    mvnumberglyphs(const mvnumberglyphs&) = delete;
    mvnumberglyphs& operator=(const mvnumberglyphs&) = delete;
    ~mvnumberglyphs() {
        for (const mvshapedglyph& glyph : glyphs_) {
            if (glyph.font != nullptr) {
                g_object_unref(glyph.font);
            }
        }
    }

    // Whether number texts are written from the table.
    bool Usable() const { return usable_; }

    // The box within which a number text `width` Pango units wide leaves
    // ink, from the start of its baseline (Pango units, y down): each glyph
    // inks within the number glyphs' farthest ink beyond their origin and
    // advance, and vertically within their highest and lowest ink.
    PangoRectangle InkBox(int width) const {
        const int left = std::min(0, inkBeforeOrigin_);
        const int right = width + std::max(0, inkPastAdvance_);
        return {left, inkTop_, right - left, inkBottom_ - inkTop_};
    }

    // The width of a number text, in Pango units.
    int Width(std::u16string_view text) const {
        int width = 0;
        for (const char16_t character : text) {
            width += Find(character).info.geometry.width;
        }
        return width;
    }

    // A run of glyphs in one font, `x` Pango units from the text's start.
    struct mvglyphrun {
        PangoFont* font;
        PangoGlyphString* glyphs;
        int x;
    };

    // The runs of a number text: valid until the next call.
    const std::vector<mvglyphrun>& Runs(std::u16string_view text) const {
        // Reused from text to text: fonts are used on the interface thread only.
        static std::vector<PangoGlyphString*> buffers;
        static std::vector<mvglyphrun> runs;
        runs.clear();
        int x = 0;
        for (const char16_t character : text) {
            const mvshapedglyph& glyph = Find(character);
            if (runs.empty() || runs.back().font != glyph.font) {
                if (buffers.size() == runs.size()) {
                    buffers.push_back(pango_glyph_string_new());
                }
                PangoGlyphString* buffer = buffers[runs.size()];
                // Setting the size reallocates whatever the size; the run
                // then grows within the space it made.
                if (buffer->space < static_cast<int>(text.size())) {
                    pango_glyph_string_set_size(buffer, static_cast<int>(text.size()));
                }
                buffer->num_glyphs = 0;
                runs.push_back({glyph.font, buffer, x});
            }
            PangoGlyphString* glyphs = runs.back().glyphs;
            const int index = glyphs->num_glyphs++;
            glyphs->glyphs[index] = glyph.info;
            glyphs->log_clusters[index] = index;
            x += glyph.info.geometry.width;
        }
        return runs;
    }

private:
    const mvshapedglyph& Find(char16_t character) const {
        return glyphs_[static_cast<size_t>(NumberCharacterIndex(character))];
    }

    void MeasureInk() {
        for (const mvshapedglyph& glyph : glyphs_) {
            PangoRectangle ink;
            pango_font_get_glyph_extents(glyph.font, glyph.info.glyph, &ink, nullptr);
            if (ink.width <= 0 || ink.height <= 0) {
                continue; // the space
            }
            const PangoGlyphGeometry& geometry = glyph.info.geometry;
            inkBeforeOrigin_ = std::min(inkBeforeOrigin_, geometry.x_offset + ink.x);
            inkPastAdvance_ =
                std::max(inkPastAdvance_, geometry.x_offset + ink.x + ink.width - geometry.width);
            inkTop_ = std::min(inkTop_, geometry.y_offset + ink.y);
            inkBottom_ = std::max(inkBottom_, geometry.y_offset + ink.y + ink.height);
        }
    }

    std::array<mvshapedglyph, NumberCharacters.size()> glyphs_;
    bool usable_ = false;
    int inkBeforeOrigin_ = 0;
    int inkPastAdvance_ = 0;
    int inkTop_ = 0;
    int inkBottom_ = 0;
};

namespace {

bool IsNumberText(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char16_t character) { return NumberCharacterIndex(character) >= 0; });
}

// The number glyphs `text` is written with in `font`, if it is a number text
// and the font's table serves (made at the font's first number text).
const mvnumberglyphs* NumberGlyphsFor(const mvrealizedfont& font, std::u16string_view text) {
    if (!IsNumberText(text)) {
        return nullptr;
    }
    if (font.numberGlyphs == nullptr) {
        font.numberGlyphs = std::make_shared<const mvnumberglyphs>(font);
    }
    return font.numberGlyphs->Usable() ? font.numberGlyphs.get() : nullptr;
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

// Empties the glyphs of a run whose ink lies wholly outside `clip`, keeping
// their advances, and adds those it emptied to `emptied`, so that a kept
// layout can have them back; `x` is the run's start, and the run's end is
// returned (Pango units). cairo renders every glyph it is given whole into
// its glyph cache before clipping, and a long text in a font thousands of
// pixels tall mostly lies far off a small clip: megabytes a glyph for
// nothing.
int LeaveOutGlyphsOffClip(const mvuserbox& clip, PangoFont* font, PangoGlyphString* glyphs, int x,
                          int yOffset, std::vector<mvemptiedglyph>& emptied) {
    const double shift = std::abs(yOffset) / double(PANGO_SCALE);
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
        PangoGlyphInfo& glyph = glyphs->glyphs[i];
        if (glyph.glyph != PANGO_GLYPH_EMPTY) {
            PangoRectangle ink;
            pango_font_get_glyph_extents(font, glyph.glyph, &ink, nullptr);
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
    return x;
}

// The clip's extents, two pixels wider each way for anti-aliased edges.
mvuserbox GlyphClip(cairo_t* cr) {
    return ClipExtents(cr, 2);
}

void LeaveOutGlyphsOffClip(cairo_t* cr, PangoLayoutLine* line, std::vector<mvemptiedglyph>& emptied) {
    const mvuserbox clip = GlyphClip(cr);
    int x = 0;
    for (GSList* item = line->runs; item != nullptr; item = item->next) {
        const auto* run = static_cast<PangoGlyphItem*>(item->data);
        x = LeaveOutGlyphsOffClip(clip, run->item->analysis.font, run->glyphs, x, run->y_offset, emptied);
    }
}

// Draws a number text from its font's number glyphs, at the current point.
void DrawNumberGlyphs(cairo_t* cr, const mvnumberglyphs& table, std::u16string_view text, bool wholeInClip,
                      bool outlines) {
    const std::vector<mvnumberglyphs::mvglyphrun>& runs = table.Runs(text);
    if (!wholeInClip) {
        // Buffers of this text only: nothing to give back.
        static std::vector<mvemptiedglyph> emptied;
        emptied.clear();
        const mvuserbox clip = GlyphClip(cr);
        for (const mvnumberglyphs::mvglyphrun& run : runs) {
            LeaveOutGlyphsOffClip(clip, run.font, run.glyphs, run.x, 0, emptied);
        }
    }
    for (const mvnumberglyphs::mvglyphrun& run : runs) {
        cairo_move_to(cr, double(run.x) / PANGO_SCALE, 0);
        if (outlines) {
            pango_cairo_glyph_string_path(cr, run.font, run.glyphs);
        } else {
            pango_cairo_show_glyph_string(cr, run.font, run.glyphs);
        }
    }
    if (outlines) {
        cairo_fill(cr);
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
    if (const mvnumberglyphs* numbers = NumberGlyphsFor(font, text)) {
        return PANGO_PIXELS(numbers->Width(text));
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

namespace {

// Draws a run from a layout of its text, at the current point.
void DrawLayoutLine(cairo_t* cr, const mvrealizedfont& font, const mvtextrun& run, bool wholeInClip,
                    bool outlines) {
    // A text with a marked character is drawn from a layout of its own.
    const bool kept = run.underlinedIndex < 0;
    PangoLayout* layout =
        kept ? ShapedTexts().Layout(font, run.text) : NewLayout(font, run.text, run.underlinedIndex);
    PangoLayoutLine* line = pango_layout_get_line(layout, 0);
    // Reused from text to text: fonts are used on the interface thread only.
    static std::vector<mvemptiedglyph> emptied;
    emptied.clear();
    if (!wholeInClip) {
        LeaveOutGlyphsOffClip(cr, line, emptied);
    }
    if (outlines) {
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

} // namespace

std::optional<RECT> mvtextlayout::NumberInkBox(const mvrealizedfont& font, std::u16string_view text,
                                               int width) {
    const mvnumberglyphs* numbers = NumberGlyphsFor(font, text);
    if (numbers == nullptr) {
        return std::nullopt;
    }
    const PangoRectangle ink = numbers->InkBox(width * PANGO_SCALE);
    // Whole pixels outwards, and two more for anti-aliased and hinted edges.
    return RECT{PANGO_PIXELS_FLOOR(ink.x) - 2, PANGO_PIXELS_FLOOR(ink.y) - 2,
                PANGO_PIXELS_CEIL(ink.x + ink.width) + 2, PANGO_PIXELS_CEIL(ink.y + ink.height) + 2};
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
        cairo_set_source_rgb(cr, GetRValue(textColor) / 255.0, GetGValue(textColor) / 255.0,
                             GetBValue(textColor) / 255.0);
        cairo_move_to(cr, 0, 0);
        // Huge glyphs are filled as outlines, smoothed as the font options
        // smooth glyph images (an opaque cell turned smoothing off).
        const bool outlines = font.Height() > MaximumImageGlyphPixels;
        if (outlines) {
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
        }
        // Underlines and strike-outs are drawn with a layout's lines.
        const bool plain = run.underlinedIndex < 0 && !font.underline && !font.strikeOut;
        const mvnumberglyphs* numbers = plain ? NumberGlyphsFor(font, run.text) : nullptr;
        if (numbers != nullptr) {
            DrawNumberGlyphs(cr, *numbers, run.text, wholeInClip, outlines);
        } else {
            DrawLayoutLine(cr, font, run, wholeInClip, outlines);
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
        return (DataFolderOfLibrary(std::filesystem::path(info.dli_fname).parent_path()) / "fonts").string();
    }
    return "fonts";
}
