// Text output and measurement: TextOut with the text alignment of the
// context, DrawText with line breaks, word wrapping, tabs, the '&' prefix,
// alignment in a rectangle and DT_CALCRECT, and the metrics and extents
// that layouts are computed from. DrawText lays out in device pixels, so it
// places text the same way whichever direction the logical y axis runs, and
// it ignores the context's text alignment.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/win/mvdc.h"
#include "platform/win/mvtextlayout.h"
#include "platform/win/unicode.h"

namespace {

// Distance between tab stops, counted in average character widths of the font.
constexpr int TabCharacters = 8;

// The font is realized for the vertical scale, so its measures are in device pixels. The sign is
// dropped because a y axis that runs upwards must not give a negative size.
const mvrealizedfont& FontOf(const mvdc& dc) {
    return mvtextlayout::Realize(dc.Font(), std::fabs(dc.ScaleY()));
}

// Turns a device length back into logical units, rounded to the nearest: 17 pixels at a scale of
// 1.5 give 11. The direction of the axis is ignored, so a length keeps its sign.
int ToLogicalLength(double pixels, double scale) {
    return static_cast<int>(std::lround(pixels / std::fabs(scale)));
}

// One line of DrawText after prefix and tab processing.
struct mvdrawline {
    std::u16string text;
    // Index into text of the character to underline, or -1 for none.
    int underlinedIndex = -1;
    // Width of text in device pixels, used for alignment and for DT_CALCRECT.
    int width = 0;
};

// Removes '&' prefixes ("&&" stands for '&') and notes the character the last one marks.
std::u16string StripPrefixes(std::u16string_view text, int* underlinedIndex) {
    // The index counts characters of the result, not of the input, because the markers are gone by
    // the time the text is drawn. "Save && E&xit" becomes "Save & Exit" with index 8, the x.
    std::u16string result;
    *underlinedIndex = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&') {
                *underlinedIndex = static_cast<int>(result.size());
            }
        } else if (text[i] == u'&') {
            // A lone '&' at the very end marks nothing and is dropped.
            continue;
        }
        result.push_back(text[i]);
    }
    return result;
}

std::u16string ExpandTabs(std::u16string_view text, const mvrealizedfont& font) {
    std::u16string result;
    // At least 1, since the stop is a divisor below and a very small font could have an average
    // width of 0.
    int stop = std::max(1, TabCharacters * font.averageWidth);
    for (char16_t c : text) {
        if (c != u'\t') {
            result.push_back(c);
            continue;
        }
        // Spaces up to the next tab stop, measured in the font.
        int width = mvtextlayout::Width(font, result);
        // Text that already ends on a stop moves on to the next one. With an average width of 6
        // the stops are 48 apart, so a width of 50 goes to 96, and so does a width of exactly 48.
        // Whole spaces are added, so the text may end slightly past the stop.
        int target = (width / stop + 1) * stop;
        while (mvtextlayout::Width(font, result) < target) {
            result.push_back(u' ');
        }
    }
    return result;
}

// Starts with one empty line, so empty text still yields a line and a final line break yields an
// empty last one. A carriage return followed by a line feed counts as one break, while either
// alone is a break too.
std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back().push_back(text[i]);
        }
    }
    return lines;
}

// Breaks a line between words so that each piece fits the width where it can.
std::vector<std::u16string> WrapLine(const std::u16string& line, const mvrealizedfont& font, int width) {
    std::vector<std::u16string> pieces;
    std::u16string current;
    size_t i = 0;
    while (i < line.size()) {
        size_t wordEnd = line.find(u' ', i);
        // A word takes the space after it along, so joining the words again gives back the
        // original spacing.
        wordEnd = wordEnd == std::u16string::npos ? line.size() : wordEnd + 1;
        std::u16string word = line.substr(i, wordEnd - i);
        std::u16string candidate = current + word;
        // Trailing spaces are left out of the measurement, so a word is not pushed to the next
        // line just because the space after it does not fit. For text of spaces alone, npos + 1
        // wraps to 0 and the result is empty.
        std::u16string trimmed = candidate.substr(0, candidate.find_last_not_of(u' ') + 1);
        // A word wider than the limit stays whole on its own line: with current empty there is
        // nothing to break before it.
        if (!current.empty() && mvtextlayout::Width(font, trimmed) > width) {
            pieces.push_back(current.substr(0, current.find_last_not_of(u' ') + 1));
            current = word;
        } else {
            current = candidate;
        }
        i = wordEnd;
    }
    // The last piece is added without a condition, so an empty line gives one empty piece and
    // keeps its height in the layout.
    pieces.push_back(current.substr(0, current.find_last_not_of(u' ') + 1));
    return pieces;
}

// Breaks the text first, then handles prefixes and tabs line by line, and measures last, so that
// width matches the text that is drawn. DT_SINGLELINE keeps line breaks in the text and overrides
// DT_WORDBREAK.
std::vector<mvdrawline> LayOut(std::u16string_view text, UINT format, const mvrealizedfont& font, int width) {
    std::vector<std::u16string> raw;
    if ((format & DT_SINGLELINE) != 0) {
        raw.emplace_back(text);
    } else {
        for (const std::u16string& line : SplitLines(text)) {
            if ((format & DT_WORDBREAK) != 0) {
                std::vector<std::u16string> pieces = WrapLine(line, font, width);
                raw.insert(raw.end(), pieces.begin(), pieces.end());
            } else {
                raw.push_back(line);
            }
        }
    }
    std::vector<mvdrawline> lines;
    for (const std::u16string& line : raw) {
        mvdrawline laid;
        laid.text = line;
        if ((format & DT_NOPREFIX) == 0) {
            laid.text = StripPrefixes(line, &laid.underlinedIndex);
            // The '&' signs are still removed under DT_HIDEPREFIX; just the underline is given up.
            if ((format & DT_HIDEPREFIX) != 0) {
                laid.underlinedIndex = -1;
            }
        }
        if ((format & DT_EXPANDTABS) != 0) {
            laid.text = ExpandTabs(laid.text, font);
        }
        laid.width = mvtextlayout::Width(font, laid.text);
        lines.push_back(std::move(laid));
    }
    return lines;
}

} // namespace

// Finds the start of the baseline from the reference point and the alignment, draws one run there,
// and moves the current position if TA_UPDATECP is set. Null text is accepted with a length of 0.
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int length) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || length < 0 || (text == nullptr && length > 0)) {
        return FALSE;
    }
    std::u16string_view line(text == nullptr ? u"" : text, static_cast<size_t>(length));
    const mvrealizedfont& font = FontOf(*found);
    int width = mvtextlayout::Width(font, line);
    UINT align = found->state.textAlign;
    bool updatePosition = (align & TA_UPDATECP) != 0;
    // With TA_UPDATECP the current position replaces x and y, which are then ignored.
    POINT reference = found->ToDevice(updatePosition ? found->state.position : POINT{x, y});
    double along = 0;
    // TA_CENTER contains the bit of TA_RIGHT, so it must be compared in full and tested first. The
    // same holds for TA_BASELINE and TA_BOTTOM below.
    if ((align & TA_CENTER) == TA_CENTER) {
        along = -(width / 2);
    } else if ((align & TA_RIGHT) != 0) {
        along = -width;
    }
    double across = 0;
    if ((align & TA_BASELINE) == TA_BASELINE) {
        across = 0;
    } else if ((align & TA_BOTTOM) != 0) {
        across = -font.descent;
    } else {
        // The driver is given the baseline, so a reference at the top of the cell moves down by
        // the ascent, and one at the bottom moves up by the descent.
        across = font.ascent;
    }
    double angle = font.angle * std::numbers::pi / 180.0;
    double c = std::cos(angle);
    double s = std::sin(angle);
    mvtextrun run;
    run.text = std::u16string(line);
    // Turns the two offsets with the text. Device y grows downwards, hence the minus sign for y:
    // at 90 degrees, moving along the text goes up the screen and moving across it goes to the
    // right.
    run.x = reference.x + along * c + across * s;
    run.y = reference.y - along * s + across * c;
    run.angle = font.angle;
    run.opaque = found->state.bkMode == OPAQUE;
    run.cell = {0, -font.ascent, width, font.descent};
    found->driver->Text(*found, run);
    // Left-aligned text advances the position by its width and right-aligned text moves it back by
    // as much, while centred text leaves it alone. The end is computed in device pixels and mapped
    // back, since the position is logical.
    if (updatePosition && (align & TA_CENTER) != TA_CENTER) {
        double advance = (align & TA_RIGHT) != 0 ? -width : width;
        POINT end{static_cast<LONG>(std::lround(reference.x + advance * c)),
                  static_cast<LONG>(std::lround(reference.y - advance * s))};
        found->state.position = found->ToLogical(end);
    }
    return TRUE;
}

// Lays the text out in the mapped rectangle, then either reports its size or draws it line by
// line. A negative length means the text is null-terminated. The result is the text height in
// logical units, or 0 on failure.
int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || rect == nullptr || text == nullptr) {
        return 0;
    }
    std::u16string_view all(text, length < 0 ? WideLength(text) : static_cast<size_t>(length));
    const mvrealizedfont& font = FontOf(*found);
    RECT device = mvNormalizedRect(found->ToDevice(*rect));
    int lineHeight = font.Height() + ((format & DT_EXTERNALLEADING) != 0 ? font.externalLeading : 0);
    std::vector<mvdrawline> lines = LayOut(all, format, font, device.right - device.left);
    int total = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const mvdrawline& line : lines) {
        widest = std::max(widest, line.width);
    }
    bool single = (format & DT_SINGLELINE) != 0;
    int top = device.top;
    // Vertical alignment applies to DT_SINGLELINE alone; other text starts at the top.
    if (single && (format & DT_VCENTER) != 0) {
        top = device.top + (device.bottom - device.top - lineHeight) / 2;
    } else if (single && (format & DT_BOTTOM) != 0) {
        top = device.bottom - lineHeight;
    }
    // Measures without drawing and moves just the right and bottom edges. The size is added to the
    // mapped corner in pixels and mapped back, so bottom comes out on the correct side of top even
    // when the y axis runs upwards.
    if ((format & DT_CALCRECT) != 0) {
        POINT corner = found->ToDevice(POINT{rect->left, rect->top});
        POINT farCorner = found->ToLogical({corner.x + widest, corner.y + total});
        rect->right = farCorner.x;
        rect->bottom = farCorner.y;
        return ToLogicalLength(total, found->ScaleY());
    }
    mvdcstate kept = found->state;
    if ((format & DT_NOCLIP) == 0) {
        mvregiondata clip =
            found->state.hasClip ? found->state.clip : mvregiondata(found->driver->DeviceBounds(*found));
        // The rectangle narrows the caller's clip instead of replacing it; without one, the device
        // bounds are the starting point.
        clip.Intersect(device);
        found->state.clip = clip;
        found->state.hasClip = true;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const mvdrawline& line = lines[i];
        int left = device.left;
        if ((format & DT_CENTER) != 0) {
            left = device.left + (device.right - device.left - line.width) / 2;
        } else if ((format & DT_RIGHT) != 0) {
            left = device.right - line.width;
        }
        mvtextrun run;
        run.text = line.text;
        run.x = left;
        // The driver takes the baseline, so the ascent is added to the top of the line.
        run.y = top + lineHeight * static_cast<int>(i) + font.ascent;
        run.opaque = found->state.bkMode == OPAQUE;
        run.cell = {0, -font.ascent, line.width, font.descent};
        run.underlinedIndex = line.underlinedIndex;
        found->driver->Text(*found, run);
    }
    // The caller's clip is put back. This must run after the last line is drawn, so no return may
    // be added between here and the clipping above.
    found->state.clip = kept.clip;
    found->state.hasClip = kept.hasClip;
    if ((format & (DT_VCENTER | DT_BOTTOM)) != 0 && single) {
        return ToLogicalLength(top + total - device.top, found->ScaleY());
    }
    return ToLogicalLength(total, found->ScaleY());
}

// Width and height are divided by the scale of their own axis. Null text with a length of 0 is
// valid and still reports the font's height.
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || size == nullptr || length < 0 || (text == nullptr && length > 0)) {
        return FALSE;
    }
    const mvrealizedfont& font = FontOf(*found);
    int width = mvtextlayout::Width(
        font, std::u16string_view(text == nullptr ? u"" : text, static_cast<size_t>(length)));
    size->cx = ToLogicalLength(width, found->ScaleX());
    size->cy = ToLogicalLength(font.Height(), found->ScaleY());
    return TRUE;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr || metrics == nullptr) {
        return FALSE;
    }
    const mvrealizedfont& font = FontOf(*found);
    double sx = found->ScaleX();
    double sy = found->ScaleY();
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = ToLogicalLength(font.Height(), sy);
    metrics->tmAscent = ToLogicalLength(font.ascent, sy);
    // Taken as a difference, so that ascent and descent add up to the height despite rounding. At
    // a scale of 1.5, a height of 17 gives 11 and an ascent of 13 gives 9, leaving 2, where
    // rounding a descent of 4 by itself would give 3.
    metrics->tmDescent = metrics->tmHeight - metrics->tmAscent;
    metrics->tmInternalLeading = ToLogicalLength(font.internalLeading, sy);
    metrics->tmExternalLeading = ToLogicalLength(font.externalLeading, sy);
    metrics->tmAveCharWidth = ToLogicalLength(font.averageWidth, sx);
    metrics->tmMaxCharWidth = ToLogicalLength(font.maximumWidth, sx);
    metrics->tmWeight = font.weight;
    metrics->tmDigitizedAspectX = found->Dpi();
    metrics->tmDigitizedAspectY = found->Dpi();
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFFFC;
    metrics->tmDefaultChar = 0x1F;
    metrics->tmBreakChar = 0x20;
    metrics->tmItalic = font.italic ? 1 : 0;
    metrics->tmUnderlined = font.underline ? 1 : 0;
    metrics->tmStruckOut = font.strikeOut ? 1 : 0;
    // TMPF_FIXED_PITCH set means a variable-pitch font, as the platform defines it.
    metrics->tmPitchAndFamily = TMPF_FIXED_PITCH | TMPF_VECTOR | TMPF_TRUETYPE | FF_SWISS;
    metrics->tmCharSet = found->Font().lfCharSet;
    return TRUE;
}

// Without a buffer the result is the size needed, including the terminator; with one it is the
// number of characters copied, without the terminator.
int GetTextFaceW(HDC dc, int length, LPWSTR face) {
    mvdc* found = mvdc::Find(dc);
    if (found == nullptr) {
        return 0;
    }
    std::u16string name(found->Font().lfFaceName);
    if (face == nullptr) {
        return static_cast<int>(name.size()) + 1;
    }
    // One place is reserved for the terminator: a name of six characters and a length of 5 copy
    // four. A length of 0 gives -1 and writes nothing.
    int count = std::min(static_cast<int>(name.size()), length - 1);
    if (count < 0) {
        return 0;
    }
    std::copy_n(name.begin(), count, face);
    face[count] = 0;
    return count;
}
