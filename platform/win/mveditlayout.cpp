/*
 * Breaks text into measured lines and maps between characters, lines and pixels. Build walks the
 * paragraphs, lets WrapPoint cut each one to the width and MeasureLine give each line its height
 * and ascent, and stacks the lines by their tops. Horizontal measuring goes through Width, which
 * handles tabs and passes the spans between them to SpanWidth, where each run of one style is
 * measured in its own font or as pictures. The base font, styles and tab interval feed these
 * measurements, so they have to be set before Build; the lines do not follow a later change by
 * themselves.
 */
#include "platform/win/mveditlayout.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "platform/gdiplus/mvshownpicture.h"
#include "platform/win/ctlshared.h"

namespace {

constexpr int TwipsPerInch = 1440;

// The control's font changed as a style asks.
HFONT MakeStyleFont(HFONT base, const mveditcharstyle& style) {
    // Starts from the base font's description, so whatever the style leaves unset carries over.
    // Effects are only added: a style without bold or italic does not remove them from the base
    // font.
    LOGFONTW description{};
    GetObjectW(base, sizeof description, &description);
    if (style.face[0] != 0) {
        std::copy(std::begin(style.face), std::end(style.face), description.lfFaceName);
        description.lfFaceName[LF_FACESIZE - 1] = 0;
    }
    if (style.twips > 0) {
        HDC screen = GetDC(nullptr);
        // A negative height asks for the character height without internal leading. At 96 pixels
        // an inch, 240 twips give 240 * 96 / 1440 = 16, so -16.
        description.lfHeight = -MulDiv(style.twips, GetDeviceCaps(screen, LOGPIXELSY), TwipsPerInch);
        ReleaseDC(nullptr, screen);
    }
    if (style.bold) {
        description.lfWeight = FW_BOLD;
    }
    description.lfItalic = static_cast<BYTE>(description.lfItalic != 0 || style.italic);
    description.lfUnderline = static_cast<BYTE>(description.lfUnderline != 0 || style.underline);
    description.lfStrikeOut = static_cast<BYTE>(description.lfStrikeOut != 0 || style.strikeOut);
    return CreateFontIndirectW(&description);
}

} // namespace

mveditlayout::~mveditlayout() {
    ClearFonts();
}

void mveditlayout::SetBaseFont(HFONT font) {
    if (font != base_) {
        // The fonts go before base_ changes, because ClearFonts compares with base_ to tell which
        // font it must not delete.
        ClearFonts();
        base_ = font;
    }
}

void mveditlayout::Build(HDC dc, const std::u16string& text, bool multiLine, bool wraps, int width) {
    lines_.clear();
    widest_ = 0;
    // PictureSize reads these three values while lines are wrapped and measured, so they are set
    // before the first line is added.
    pixelsPerInchX_ = std::max(1, GetDeviceCaps(dc, LOGPIXELSX));
    pixelsPerInchY_ = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
    pictureWidthLimit_ = multiLine && wraps ? std::max(width, 1) : 0;
    int length = static_cast<int>(text.size());
    const auto add = [&](int from, int to, int paragraph) {
        mveditline line{from, to};
        line.paragraph = paragraph;
        line.top = lines_.empty() ? 0 : lines_.back().top + lines_.back().height;
        MeasureLine(line);
        lines_.push_back(line);
        widest_ = std::max(widest_, Width(dc, text, from, to));
    };
    if (!multiLine) {
        add(0, length, 0);
        return;
    }
    width = std::max(width, 1);
    int start = 0;
    for (int paragraph = 0;; ++paragraph) {
        size_t found = text.find(u'\n', static_cast<size_t>(start));
        int hardEnd = found == std::u16string::npos ? length : static_cast<int>(found);
        int next = found == std::u16string::npos ? -1 : hardEnd + 1;
        // The carriage return is left out of the line but still counts as a position: in
        // "ab\r\ncd" the first line is 0 to 2 and the next starts at 4.
        if (hardEnd > start && text[static_cast<size_t>(hardEnd - 1)] == u'\r') {
            --hardEnd;
        }
        int from = start;
        // The body runs at least once, so an empty paragraph, such as the one after a final line
        // feed, still gets a line. WrapPoint returns more than from, so the loop moves on.
        do {
            int to = wraps && from < hardEnd ? WrapPoint(dc, text, from, hardEnd, width) : hardEnd;
            add(from, to, paragraph);
            from = to;
        } while (from < hardEnd);
        if (next < 0) {
            return;
        }
        start = next;
    }
}

int mveditlayout::LineOf(int position) const {
    auto after = std::upper_bound(lines_.begin() + 1, lines_.end(), position,
                                  [](int value, const mveditline& line) { return value < line.start; });
    return static_cast<int>(after - lines_.begin()) - 1;
}

int mveditlayout::LineAtY(int y) const {
    auto after = std::upper_bound(lines_.begin() + 1, lines_.end(), y,
                                  [](int value, const mveditline& line) { return value < line.top; });
    return static_cast<int>(after - lines_.begin()) - 1;
}

int mveditlayout::PositionInLine(HDC dc, const std::u16string& text, int line, int x) const {
    const mveditline& span = Line(line);
    int low = span.start;
    int high = span.end;
    // The first boundary at or beyond x...
    while (low < high) {
        int middle = (low + high) / 2;
        // Halving relies on the width not shrinking as characters are added.
        if (Width(dc, text, span.start, middle) < x) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    // ...or the one before it when that is nearer.
    if (low > span.start) {
        int before = Width(dc, text, span.start, low - 1);
        int after = Width(dc, text, span.start, low);
        // With boundaries at 10 and 20, x = 14 takes the earlier one and x = 15 the later. Beyond
        // the line's end the right side is negative, so the end is kept.
        if (x - before < after - x) {
            --low;
        }
    }
    return low;
}

int mveditlayout::Width(HDC dc, const std::u16string& text, int from, int to) const {
    const size_t firstTab = text.find(u'\t', static_cast<size_t>(std::max(from, 0)));
    if (firstTab == std::u16string::npos || static_cast<int>(firstTab) >= to) {
        return SpanWidth(dc, text, from, to);
    }
    const int interval = TabInterval(dc);
    int width = 0;
    for (int start = from; start < to;) {
        const size_t tab = text.find(u'\t', static_cast<size_t>(start));
        const int end = tab == std::u16string::npos ? to : std::min(static_cast<int>(tab), to);
        width += SpanWidth(dc, text, start, end);
        if (end < to) {
            // Moves to the next stop strictly beyond the width: with stops every 64 pixels, 70 and
            // 64 both become 128.
            width = (width / interval + 1) * interval;
        }
        start = end + 1;
    }
    return width;
}

int mveditlayout::TabInterval(HDC dc) const {
    constexpr int AverageCharacters = 8;
    if (tabInterval_ > 0) {
        return tabInterval_;
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // At least 1, since Width divides by the interval.
    return std::max(1, AverageCharacters * static_cast<int>(metrics.tmAveCharWidth));
}

int mveditlayout::SpanWidth(HDC dc, const std::u16string& text, int from, int to) const {
    if (styles_.empty() || base_ == nullptr) {
        return PlainWidth(dc, text, from, to);
    }
    int width = 0;
    for (int start = from; start < to;) {
        const int end = RunEnd(start, to);
        if (const SIZE picture = PictureSize(start); picture.cx > 0) {
            // Neighbours with equal styles form one run, so the picture's width counts once for
            // each character.
            width += picture.cx * (end - start);
        } else {
            mvscopedfont font(dc, FontAt(start));
            width += PlainWidth(dc, text, start, end);
        }
        start = end;
    }
    return width;
}

SIZE mveditlayout::PictureSize(int index) const {
    const mveditcharstyle style = StyleAt(index);
    if (style.picture == nullptr) {
        return {0, 0};
    }
    return style.picture->FittedSize(pixelsPerInchX_, pixelsPerInchY_, pictureWidthLimit_);
}

void mveditlayout::SetStyles(std::vector<mveditcharstyle> styles) {
    styles_ = std::move(styles);
}

HFONT mveditlayout::FontAt(int index) const {
    return FontFor(StyleAt(index)).font;
}

int mveditlayout::AscentOf(HFONT font) const {
    // Finds only fonts that FontFor has already made or taken up, such as one FontAt returned; any
    // other gives 0.
    for (const mvstylefont& made : fonts_) {
        if (made.font == font) {
            return made.ascent;
        }
    }
    return 0;
}

int mveditlayout::RunEnd(int from, int to) const {
    const mveditcharstyle style = StyleAt(from);
    int end = from + 1;
    while (end < to && StyleAt(end) == style) {
        ++end;
    }
    return end;
}

WORD mveditlayout::AlignmentOf(int line) const {
    // Wrapped lines of one paragraph share its index and so its alignment.
    const size_t paragraph = static_cast<size_t>(Line(line).paragraph);
    return paragraph < alignments_.size() ? alignments_[paragraph] : 0;
}

// Helpers

const mveditlayout::mvstylefont& mveditlayout::FontFor(const mveditcharstyle& style) const {
    const mveditcharstyle key = style.FontOnly();
    // The reference returned points into fonts_, and a later call may add a font and move the
    // elements, so use it before calling again.
    for (const mvstylefont& made : fonts_) {
        if (made.style == key) {
            return made;
        }
    }
    // A key equal to the default style uses the base font itself instead of a copy; ClearFonts
    // leaves that one alone.
    mvstylefont made{key, key == mveditcharstyle{} ? base_ : MakeStyleFont(base_, key)};
    HDC dc = GetDC(nullptr);
    mvscopedfont selected(dc, made.font);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    ReleaseDC(nullptr, dc);
    made.ascent = metrics.tmAscent;
    made.height = std::max(1, static_cast<int>(metrics.tmHeight));
    fonts_.push_back(made);
    return fonts_.back();
}

void mveditlayout::ClearFonts() {
    for (const mvstylefont& made : fonts_) {
        if (made.font != base_) {
            DeleteObject(made.font);
        }
    }
    fonts_.clear();
}

// A line is as tall as its tallest font above and below the shared
// baseline; an empty line takes the font of the character it stands at.
void mveditlayout::MeasureLine(mveditline& line) const {
    int above = 0;
    int below = 0;
    const auto take = [&](const mvstylefont& font) {
        above = std::max(above, font.ascent);
        below = std::max(below, font.height - font.ascent);
    };
    if (styles_.empty() || line.start == line.end) {
        take(FontFor(styles_.empty() ? mveditcharstyle{} : StyleAt(line.start)));
    }
    for (int start = line.start; !styles_.empty() && start < line.end;) {
        const int end = RunEnd(start, line.end);
        if (const SIZE picture = PictureSize(start); picture.cy > 0) {
            // A picture adds nothing below the baseline. Beside a font of ascent 12 and height 15,
            // a picture 40 high gives the line an ascent of 40 and a height of 43.
            above = std::max(above, static_cast<int>(picture.cy));
        } else {
            take(FontFor(StyleAt(start)));
        }
        start = end;
    }
    line.ascent = above;
    line.height = std::max(1, above + below);
}

int mveditlayout::PlainWidth(HDC dc, const std::u16string& text, int from, int to) {
    // A negative length would turn into a huge size_t below.
    if (to <= from) {
        return 0;
    }
    return mvTextWidth(
        dc, std::u16string_view(text).substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

int mveditlayout::WrapPoint(HDC dc, const std::u16string& text, int start, int end, int width) const {
    // The longest run that fits (at least one character)...
    int low = start + 1;
    int high = end;
    while (low < high) {
        // Rounded up, so that low = middle makes progress when only two candidates remain.
        int middle = (low + high + 1) / 2;
        if (Width(dc, text, start, middle) <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    if (low >= end) {
        return end;
    }
    // ...broken after its last blank when it has one.
    for (int i = low; i > start; --i) {
        // The blank stays on the line it ends: if four characters of "ab cd" fit, the break falls
        // at 3 and "cd" starts the next line.
        char16_t previous = text[static_cast<size_t>(i - 1)];
        if (previous == u' ' || previous == u'\t') {
            return i;
        }
    }
    return low;
}
