#include <algorithm>
#include <cstring>
#include <pango/pangocairo.h>
#include <string>

#include "mvtestpaths.h"
#include "platform/display/mvwindowimage.h"
#include "platform/win/mvtextlayout.h"
#include "platform/win/unicode.h"
#include "support/mvtestcolours.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

constexpr int Width = 400;
constexpr int Height = 200;

struct mvinkbox {
    int left = Width;
    int top = Height;
    int right = -1;
    int bottom = -1;
    int pixels = 0;
    bool Empty() const { return pixels == 0; }
};

class Text : public mvwindowtest {
protected:
    void SetUp() override {
        mvwindowtest::SetUp();
        window_ = TopLevel(20, 20, Width, Height);
        mvmessagepump::PumpPending();
        dc_ = GetDC(window_);
        SetBkMode(dc_, TRANSPARENT);
    }
    void TearDown() override {
        SelectObject(dc_, GetStockObject(SYSTEM_FONT));
        for (HFONT font : fonts_) {
            DeleteObject(font);
        }
        ReleaseDC(window_, dc_);
        mvwindowtest::TearDown();
    }

    HFONT Font(const char16_t* face, LONG height, LONG escapement = 0) {
        LOGFONTW font;
        font.lfHeight = height;
        font.lfEscapement = escapement;
        font.lfWeight = FW_NORMAL;
        font.lfCharSet = DEFAULT_CHARSET;
        std::memcpy(font.lfFaceName, face, (std::char_traits<char16_t>::length(face) + 1) * sizeof(char16_t));
        HFONT handle = CreateFontIndirectW(&font);
        fonts_.push_back(handle);
        return handle;
    }

    void Clear() {
        RECT all{0, 0, Width, Height};
        FillRect(dc_, &all, static_cast<HBRUSH>(static_cast<void*>(GetStockObject(WHITE_BRUSH))));
    }

    // The box around every pixel that is not white.
    mvinkbox Ink(int left = 0, int top = 0, int right = Width, int bottom = Height) const {
        mvinkbox box;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (mvReadWindowPixel(window_, {x, y}) != White) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                    ++box.pixels;
                }
            }
        }
        return box;
    }

    void Write(int x, int y, std::u16string_view text) {
        TextOutW(dc_, x, y, text.data(), static_cast<int>(text.size()));
    }

    HWND window_ = nullptr;
    HDC dc_ = nullptr;
    std::vector<HFONT> fonts_;
};

TEST_F(Text, MetricsFollowTheFontsWindowsMetrics) {
    SelectObject(dc_, Font(u"Arial", -13));
    TEXTMETRICW metrics;
    ASSERT_TRUE(GetTextMetricsW(dc_, &metrics));
    // Liberation Sans has Arial's metrics: at 13 pixels per em, ascent 12 and descent 3.
    EXPECT_EQ(metrics.tmAscent, 12);
    EXPECT_EQ(metrics.tmDescent, 3);
    EXPECT_EQ(metrics.tmHeight, 15);
    EXPECT_EQ(metrics.tmInternalLeading, 2);
    EXPECT_GT(metrics.tmAveCharWidth, 4);
    // A positive height asks for the cell height.
    SelectObject(dc_, Font(u"Arial", 16));
    GetTextMetricsW(dc_, &metrics);
    EXPECT_EQ(metrics.tmHeight, 16);
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32W(dc_, u"x", 1, &size));
    EXPECT_EQ(size.cy, 16);
    SIZE wide;
    SIZE narrow;
    GetTextExtentPoint32W(dc_, u"WWWW", 4, &wide);
    GetTextExtentPoint32W(dc_, u"iiii", 4, &narrow);
    EXPECT_GT(wide.cx, 2 * narrow.cx);
}

TEST_F(Text, ExtentsAreInLogicalUnits) {
    SetMapMode(dc_, MM_ANISOTROPIC);
    SetWindowExtEx(dc_, 2540, -2540, nullptr);
    SetViewportExtEx(dc_, 96, 96, nullptr);
    // 9 points in hundredths of a millimetre.
    SelectObject(dc_, Font(u"Arial for Mirovanta Uni", -MulDiv(9, 2540, 72)));
    TEXTMETRICW metrics;
    GetTextMetricsW(dc_, &metrics);
    SIZE size;
    GetTextExtentPoint32W(dc_, u"-10", 3, &size);
    EXPECT_EQ(size.cy, metrics.tmHeight);
    // 12 pixels per em; the cell is 14 pixels, 370 units.
    EXPECT_NEAR(metrics.tmHeight, 14 * 2540 / 96, 30);
    EXPECT_GT(size.cx, 200);
    EXPECT_LT(size.cx, 700);
}

// Widths are kept for each font: the same text in another size has its own
// width, and a text measured again after many others keeps its width.
TEST_F(Text, KeptWidthsBelongToTheirFontAndText) {
    const auto widthOf = [&](std::u16string_view text) {
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size));
        return size.cx;
    };
    SelectObject(dc_, Font(u"Arial", -13));
    const LONG small = widthOf(u"-12.5");
    SelectObject(dc_, Font(u"Arial", -26));
    const LONG large = widthOf(u"-12.5");
    EXPECT_NEAR(large, 2 * small, 2);
    EXPECT_LT(widthOf(u"-12"), large);
    for (int i = 0; i < 20000; ++i) {
        std::u16string text;
        for (const char digit : std::to_string(i)) {
            text += static_cast<char16_t>(digit);
        }
        widthOf(text);
    }
    EXPECT_EQ(widthOf(u"-12.5"), large);
    SelectObject(dc_, Font(u"Arial", -13));
    EXPECT_EQ(widthOf(u"-12.5"), small);
}

// A text is drawn in the font selected, whatever was measured last: the
// same ink when drawn just after its first measuring and when drawn after
// measuring it in another font.
TEST_F(Text, TextIsDrawnInItsOwnFontWhateverWasMeasuredLast) {
    const HFONT large = Font(u"Arial", -40);
    const HFONT small = Font(u"Arial", -12);
    SelectObject(dc_, large);
    Write(10, 10, u"HxH");
    const mvinkbox first = Ink();
    ASSERT_FALSE(first.Empty());
    Clear();
    SelectObject(dc_, small);
    SIZE size{};
    GetTextExtentPoint32W(dc_, u"HxH", 3, &size);
    SelectObject(dc_, large);
    Write(10, 10, u"HxH");
    const mvinkbox again = Ink();
    EXPECT_EQ(again.pixels, first.pixels);
    EXPECT_EQ(again.right, first.right);
    EXPECT_EQ(again.bottom, first.bottom);
}

TEST_F(Text, TextOutPlacesTheReferencePointByAlignment) {
    SelectObject(dc_, Font(u"Arial", -20));
    TEXTMETRICW metrics;
    GetTextMetricsW(dc_, &metrics);
    SIZE size;
    GetTextExtentPoint32W(dc_, u"HHH", 3, &size);
    struct Case {
        UINT align;
        int left, right; // where the ink may lie horizontally around x = 200
        int top, bottom; // and vertically around y = 100
    };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, 200, 200 + size.cx, 100, 100 + metrics.tmAscent},
        {TA_RIGHT | TA_TOP, 200 - size.cx, 200, 100, 100 + metrics.tmAscent},
        {TA_CENTER | TA_BASELINE, 200 - size.cx / 2, 200 + size.cx / 2 + 1, 100 - metrics.tmAscent, 100},
        {TA_LEFT | TA_BOTTOM, 200, 200 + size.cx, 100 - metrics.tmHeight, 100 - metrics.tmDescent},
    };
    for (const Case& c : cases) {
        Clear();
        SetTextAlign(dc_, c.align);
        Write(200, 100, u"HHH");
        mvinkbox ink = Ink();
        ASSERT_FALSE(ink.Empty());
        EXPECT_GE(ink.left, c.left) << c.align;
        EXPECT_LE(ink.right, c.right) << c.align;
        EXPECT_GE(ink.top, c.top) << c.align;
        EXPECT_LE(ink.bottom, c.bottom + 1) << c.align;
        // Capital H fills most of the ascent.
        EXPECT_GT(ink.bottom - ink.top, metrics.tmAscent * 2 / 3) << c.align;
    }
    SetTextAlign(dc_, TA_LEFT | TA_TOP);
}

TEST_F(Text, EscapementTurnsTheBaseline) {
    SelectObject(dc_, Font(u"Arial", -20, 900));
    SetTextAlign(dc_, TA_LEFT | TA_BASELINE);
    Write(100, 150, u"HHHHH");
    mvinkbox ink = Ink();
    ASSERT_FALSE(ink.Empty());
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
    EXPECT_LE(ink.bottom, 151);
    EXPECT_LE(ink.right, 101);
}

// Text whose reference point lies outside the clip still shows the part of
// it that reaches inside; text wholly outside leaves the surface as it was.
TEST_F(Text, TextFromOutsideTheClipShowsWhatReachesIn) {
    HRGN clip = CreateRectRgn(0, 0, 210, 120);
    SelectClipRgn(dc_, clip);
    DeleteObject(clip);
    SelectObject(dc_, Font(u"Arial", -20));
    SetTextAlign(dc_, TA_RIGHT | TA_TOP);
    Write(260, 40, u"HHHHHHHH");
    SIZE extent;
    GetTextExtentPoint32W(dc_, u"HHHHHHHH", 8, &extent);
    mvinkbox ink = Ink();
    EXPECT_FALSE(ink.Empty());
    EXPECT_EQ(ink.right, 210);
    EXPECT_NEAR(ink.left, 260 - extent.cx, 3) << "the first glyph shows";
    Clear();
    SelectObject(dc_, Font(u"Arial", -20, 900));
    SetTextAlign(dc_, TA_LEFT | TA_BASELINE);
    Write(100, 160, u"HHHHHHHH");
    ink = Ink();
    EXPECT_FALSE(ink.Empty());
    EXPECT_EQ(ink.bottom, 120);
    Clear();
    Write(300, 100, u"HHHHHHHH");
    EXPECT_TRUE(Ink().Empty());
    SelectClipRgn(dc_, nullptr);
    SetTextAlign(dc_, TA_LEFT | TA_TOP);
}

// Turned any way, a run shows the part of it inside a clip that holds only
// the far end of its text.
TEST_F(Text, TurnedTextShowsItsFarEndInASmallClip) {
    struct mvturn {
        LONG escapement;
        int dx;
        int dy;
    };
    // The text's direction on the device and the glyphs' up, for each turn.
    for (const mvturn turn : {mvturn{0, 1, 0}, mvturn{900, 0, -1}, mvturn{1800, -1, 0}, mvturn{2700, 0, 1}}) {
        SCOPED_TRACE(turn.escapement);
        Clear();
        SelectObject(dc_, Font(u"Arial", -20, turn.escapement));
        SIZE extent;
        GetTextExtentPoint32W(dc_, u"HHHHHH", 6, &extent);
        // Three quarters along the baseline from (200, 100), and a third of
        // the height up from there (up is the direction turned a quarter
        // further, (dy, -dx) on the device).
        const int along = extent.cx * 3 / 4;
        const int up = extent.cy / 3;
        const int x = 200 + turn.dx * along + turn.dy * up;
        const int y = 100 + turn.dy * along - turn.dx * up;
        HRGN clip = CreateRectRgn(x - 5, y - 5, x + 5, y + 5);
        SelectClipRgn(dc_, clip);
        DeleteObject(clip);
        SetTextAlign(dc_, TA_LEFT | TA_BASELINE);
        Write(200, 100, u"HHHHHH");
        SelectClipRgn(dc_, nullptr);
        EXPECT_FALSE(Ink(x - 5, y - 5, x + 5, y + 5).Empty());
    }
    SetTextAlign(dc_, TA_LEFT | TA_TOP);
}

// A text written whole after it was written into a clip that held only its
// first glyph shows all its glyphs, as it did before.
TEST_F(Text, ATextWrittenWholeAfterAClippedWritingShowsEveryGlyph) {
    SelectObject(dc_, Font(u"Arial", -40));
    SetTextAlign(dc_, TA_LEFT | TA_TOP);
    Write(20, 20, u"HHHHHH");
    const mvinkbox before = Ink();
    ASSERT_FALSE(before.Empty());
    Clear();
    HRGN clip = CreateRectRgn(0, 0, 30, Height);
    SelectClipRgn(dc_, clip);
    DeleteObject(clip);
    Write(20, 20, u"HHHHHH");
    SelectClipRgn(dc_, nullptr);
    ASSERT_LE(Ink().right, 30);
    Clear();
    Write(20, 20, u"HHHHHH");
    const mvinkbox after = Ink();
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.pixels, before.pixels);
}

// Text far taller than the window shows the part of its glyphs that reaches
// in, solid and in place: here the left stem of an H a thousand pixels tall,
// from the top of the window to its bottom, after two dashes that lie below
// the window and still move the H along by their width.
TEST_F(Text, HugeTextShowsThePartOfItsGlyphsInTheWindow) {
    SelectObject(dc_, Font(u"Arial", -1000));
    SIZE dashes;
    GetTextExtentPoint32W(dc_, u"--", 2, &dashes);
    SetTextAlign(dc_, TA_LEFT | TA_BASELINE);
    Write(10 - dashes.cx, 600, u"--H");
    const mvinkbox ink = Ink();
    SetTextAlign(dc_, TA_LEFT | TA_TOP);
    // The stem of the face's H starts 0.08 em after the origin and is 0.09 em wide.
    EXPECT_NEAR(ink.left, 10 + 82, 4);
    EXPECT_NEAR(ink.right - ink.left, 94, 4);
    EXPECT_EQ(ink.top, 0);
    EXPECT_EQ(ink.bottom, Height);
    EXPECT_EQ(ink.pixels, (ink.right - ink.left) * Height) << "the stem is solid";
}

TEST_F(Text, DrawTextMeasuresAlignsAndWraps) {
    SelectObject(dc_, Font(u"Arial", -16));
    TEXTMETRICW metrics;
    GetTextMetricsW(dc_, &metrics);
    SIZE extent;
    GetTextExtentPoint32W(dc_, u"Show Grid", 9, &extent);
    RECT measured{10, 10, 10, 10};
    int height = DrawTextW(dc_, u"Show &Grid", -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(height, metrics.tmHeight);
    EXPECT_EQ(measured.right - measured.left, extent.cx);
    EXPECT_EQ(measured.bottom - measured.top, metrics.tmHeight);

    RECT box{0, 0, 400, 100};
    Clear();
    DrawTextW(dc_, u"Centred", -1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    mvinkbox ink = Ink();
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 200, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 50, metrics.tmHeight / 2.0);
    Clear();
    DrawTextW(dc_, u"Right", -1, &box, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    ink = Ink();
    EXPECT_GE(ink.right, 395);
    EXPECT_GE(ink.bottom, 100 - metrics.tmHeight);

    RECT narrow{0, 0, 60, 0};
    int wrapped = DrawTextW(dc_, u"one two three four", -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GE(wrapped, 3 * metrics.tmHeight);
    // Clipped to its rectangle unless told otherwise.
    Clear();
    RECT tiny{0, 0, 20, 10};
    DrawTextW(dc_, u"Clipped text", -1, &tiny, DT_SINGLELINE);
    ink = Ink();
    EXPECT_LE(ink.right, 20);
    EXPECT_LE(ink.bottom, 10);
}

TEST_F(Text, PrivateMathsCharactersAreRealGlyphs) {
    SelectObject(dc_, Font(u"Arial for Mirovanta Uni", -48));
    TEXTMETRICW metrics;
    GetTextMetricsW(dc_, &metrics);
    SetTextAlign(dc_, TA_LEFT | TA_BASELINE);
    const int baseline = 120;
    Write(20, baseline, u"x\uF10C");
    Write(140, baseline, u"\uF110");
    Write(260, baseline, u"\uF0FF");
    std::string png = std::string(MV_BINARY_DIR) + "/private-maths-glyphs.png";
    EXPECT_TRUE(mvSaveWindowPng(window_, png.c_str()));

    // The inverse mark is a superscript: all its ink lies well above the baseline.
    SIZE x;
    GetTextExtentPoint32W(dc_, u"x", 1, &x);
    mvinkbox inverse = Ink(20 + x.cx, 0, 130, Height);
    ASSERT_FALSE(inverse.Empty());
    EXPECT_LT(inverse.bottom, baseline - metrics.tmAscent / 4);
    // The root of two rises above the capital height and descends to the baseline.
    mvinkbox root = Ink(140, 0, 250, Height);
    ASSERT_FALSE(root.Empty());
    EXPECT_LT(root.top, baseline - metrics.tmAscent * 3 / 4);
    EXPECT_GE(root.bottom, baseline - 2);
    EXPECT_GT(root.right - root.left, metrics.tmAveCharWidth * 3 / 2);
    // A code point the font lacks shows something else entirely (a box, or nothing).
    mvinkbox missing = Ink(260, 0, Width, Height);
    EXPECT_TRUE(missing.Empty() || missing.bottom >= baseline - 2);
}

// A line of text as a layout of its own shapes and draws it, in a context
// of its own with the platform's font options, written on white at `x` on
// the baseline `y`: what number texts built glyph by glyph must match.
class mvlayoutline {
public:
    mvlayoutline(const LOGFONTW& font, std::u16string_view text, int x, int y) {
        const mvrealizedfont& realized = mvtextlayout::Realize(font, 1.0);
        PangoFontMap* map = pango_cairo_font_map_new();
        context_ = pango_font_map_create_context(map);
        g_object_unref(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
        layout_ = pango_layout_new(context_);
        pango_layout_set_font_description(layout_, realized.description.get());
        pango_layout_set_single_paragraph_mode(layout_, TRUE);
        const std::string utf8 = Utf16ToUtf8(text);
        pango_layout_set_text(layout_, utf8.c_str(), static_cast<int>(utf8.size()));
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
        cairo_t* cr = cairo_create(surface_);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, x, y);
        PangoLayoutLine* line = pango_layout_get_line(layout_, 0);
        // Glyphs of huge fonts are filled as outlines.
        if (realized.Height() > 256) {
            pango_cairo_layout_line_path(cr, line);
            cairo_fill(cr);
        } else {
            pango_cairo_show_layout_line(cr, line);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
    }
    mvlayoutline(const mvlayoutline&) = delete;
    mvlayoutline& operator=(const mvlayoutline&) = delete;
    ~mvlayoutline() {
        cairo_surface_destroy(surface_);
        g_object_unref(layout_);
        g_object_unref(context_);
    }

    int Advance() const {
        PangoRectangle logical;
        pango_layout_get_extents(layout_, nullptr, &logical);
        return PANGO_PIXELS(logical.width);
    }
    COLORREF Pixel(int x, int y) const {
        const unsigned char* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        uint32_t value = 0;
        std::memcpy(&value, row + 4 * x, sizeof value);
        return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    }

private:
    PangoContext* context_ = nullptr;
    PangoLayout* layout_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
};

// Texts of digits, signs and separators are built glyph by glyph where the
// face shapes those characters apart; they measure and draw as a layout of
// them does, whether the face kerns some pair of them (Liberation Serif,
// for "Times New Roman", kerns "11") or not, and in glyph images as in
// outlines (fonts over 256 pixels).
TEST_F(Text, NumberTextsMeasureAndDrawAsALayoutDoes) {
    struct mvcase {
        const char16_t* face;
        LONG height;
        std::u16string_view text;
    };
    for (const mvcase& number :
         {mvcase{u"Arial", -13, u"-12.5"}, mvcase{u"Arial", -17, u"\u22123.14159265358979\u03C0/7"},
          mvcase{u"Arial for Mirovanta Uni", -20, u"1.5E+300"}, mvcase{u"Times New Roman", -40, u"11"},
          mvcase{u"Times New Roman", -23, u"2 111,5\u03C0"}, mvcase{u"Courier New", -17, u"\u22120.001"},
          mvcase{u"Arial", -120, u"47.1"}, mvcase{u"Arial", -300, u"-8"}}) {
        const std::string text = Utf16ToUtf8(number.text);
        SCOPED_TRACE(text);
        Clear();
        const HFONT font = Font(number.face, number.height);
        SelectObject(dc_, font);
        SetTextAlign(dc_, TA_LEFT | TA_BASELINE);
        SIZE extent;
        ASSERT_TRUE(
            GetTextExtentPoint32W(dc_, number.text.data(), static_cast<int>(number.text.size()), &extent));
        Write(10, 190, number.text);
        LOGFONTW logfont;
        GetObjectW(font, sizeof logfont, &logfont);
        const mvlayoutline layout(logfont, number.text, 10, 190);
        EXPECT_EQ(extent.cx, layout.Advance());
        int differing = 0;
        int inked = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                differing += mvReadWindowPixel(window_, {x, y}) != layout.Pixel(x, y) ? 1 : 0;
                inked += layout.Pixel(x, y) != White ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 0);
        EXPECT_EQ(differing, 0);
    }
    SetTextAlign(dc_, TA_LEFT | TA_TOP);
}

// The ink of a number text decides whether it is drawn into a clip: a clip
// that holds only the outermost row or column of its ink on any side (the
// comma's tail below the baseline, the π's top, the first and last glyphs'
// edges) shows there what the whole text shows.
TEST_F(Text, ANumberShowsItsInkAtEachEdgeOfTheClip) {
    SelectObject(dc_, Font(u"Arial", -60));
    SetTextAlign(dc_, TA_LEFT | TA_BASELINE);
    const std::u16string_view number = u"\u22127,5\u03C0";
    Write(60, 120, number);
    const mvinkbox whole = Ink();
    ASSERT_FALSE(whole.Empty());
    const RECT edges[] = {{0, whole.top, Width, whole.top + 1},
                          {0, whole.bottom - 1, Width, whole.bottom},
                          {whole.left, 0, whole.left + 1, Height},
                          {whole.right - 1, 0, whole.right, Height}};
    for (const RECT& edge : edges) {
        SCOPED_TRACE(testing::Message()
                     << edge.left << "," << edge.top << "," << edge.right << "," << edge.bottom);
        Clear();
        Write(60, 120, number);
        const int shown = Ink(edge.left, edge.top, edge.right, edge.bottom).pixels;
        Clear();
        HRGN clip = CreateRectRgnIndirect(&edge);
        SelectClipRgn(dc_, clip);
        DeleteObject(clip);
        Write(60, 120, number);
        SelectClipRgn(dc_, nullptr);
        EXPECT_GT(shown, 0);
        EXPECT_EQ(Ink(edge.left, edge.top, edge.right, edge.bottom).pixels, shown);
    }
    SetTextAlign(dc_, TA_LEFT | TA_TOP);
}

} // namespace
