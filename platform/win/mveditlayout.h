// The lines of an edit control's text as they are shown, worked out in a
// device context: the whole text on one line for a single-line edit;
// otherwise the text broken at each line feed (a carriage return before it
// is not shown) and, when wrapping, after the last blank that fits the
// width, or after the last character that fits when a word is wider than
// that. Characters given a style are measured in their style's font (the
// control's font with the style's face, size and effects); a line is as
// tall as its tallest font, and its runs share one baseline. A paragraph
// (the text up to and with a line feed) may carry its own alignment. A
// character whose style holds a picture is as wide and tall as the picture
// at the device's resolution, scaled down to the width the text wraps at;
// it stands on the baseline. A tab advances to the next tab stop from the
// line's start, the stops evenly spaced (every eight average characters of
// the device context's font unless set).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win/richedit.h"
#include "platform/win/windef.h"

struct mveditline {
    int start = 0;
    // The end of the shown text, before any line break.
    int end = 0;
    // Pixels from the top of the first line, the line's height and its
    // baseline below its top.
    int top = 0;
    int height = 1;
    int ascent = 0;
    int paragraph = 0;
};

class mveditlayout {
public:
    mveditlayout() = default;
    ~mveditlayout();
    mveditlayout(const mveditlayout&) = delete;
    mveditlayout& operator=(const mveditlayout&) = delete;

    // The control's font, which plain characters use and styles modify.
    void SetBaseFont(HFONT font);
    void Build(HDC dc, const std::u16string& text, bool multiLine, bool wraps, int width);

    int Count() const { return static_cast<int>(lines_.size()); }
    const mveditline& Line(int index) const { return lines_[static_cast<size_t>(index)]; }
    // The widest line in pixels, and the height of all lines.
    int Widest() const { return widest_; }
    int TotalHeight() const { return lines_.back().top + lines_.back().height; }
    // The line that holds a caret position (a position where a wrapped line
    // ends belongs to the next line).
    int LineOf(int position) const;
    // The line at y pixels from the first line's top (the first above it,
    // the last below it).
    int LineAtY(int y) const;
    // The character boundary of a line nearest to x pixels from the line's start.
    int PositionInLine(HDC dc, const std::u16string& text, int line, int x) const;

    // Width in pixels of the text from `from` (a line's start) to `to`,
    // each character in its style's font, each tab to the next stop.
    int Width(HDC dc, const std::u16string& text, int from, int to) const;
    // The pixels between tab stops; 0: eight average characters.
    void SetTabInterval(int pixels) { tabInterval_ = pixels; }

    // The characters' styles (those past the end show plainly); none:
    // everything in the control's font.
    void SetStyles(std::vector<mveditcharstyle> styles);
    bool StylesEmpty() const { return styles_.empty(); }
    mveditcharstyle StyleAt(int index) const {
        return index >= 0 && static_cast<size_t>(index) < styles_.size() ? styles_[static_cast<size_t>(index)]
                                                                         : mveditcharstyle{};
    }
    // The size in pixels a character whose style holds a picture shows at
    // (0 by 0 for other characters).
    SIZE PictureSize(int index) const;
    // The font a character's style shows in, and that font's baseline
    // below the top of its cell.
    HFONT FontAt(int index) const;
    int AscentOf(HFONT font) const;
    // The end of the run of characters from `from` (before `to`) that share a style.
    int RunEnd(int from, int to) const;

    // The paragraphs' alignments (PFA_ values; 0: none of its own).
    void SetAlignments(std::vector<WORD> alignments) { alignments_ = std::move(alignments); }
    WORD AlignmentOf(int line) const;

private:
    struct mvstylefont {
        mveditcharstyle style;
        HFONT font = nullptr;
        int ascent = 0;
        int height = 0;
    };
    const mvstylefont& FontFor(const mveditcharstyle& style) const;
    void ClearFonts();
    void MeasureLine(mveditline& line) const;
    int WrapPoint(HDC dc, const std::u16string& text, int start, int end, int width) const;
    static int PlainWidth(HDC dc, const std::u16string& text, int from, int to);
    // The width of characters without a tab among them.
    int SpanWidth(HDC dc, const std::u16string& text, int from, int to) const;
    int TabInterval(HDC dc) const;

    std::vector<mveditline> lines_{mveditline{}};
    int widest_ = 0;
    std::vector<mveditcharstyle> styles_;
    std::vector<WORD> alignments_;
    HFONT base_ = nullptr;
    // What pictures are fitted to: the device's pixels an inch and the
    // width the text wraps at (0: none).
    int pixelsPerInchX_ = 96;
    int pixelsPerInchY_ = 96;
    int pictureWidthLimit_ = 0;
    int tabInterval_ = 0;
    // Fonts made for styles (the first is the base font, not owned), kept
    // until the base font changes.
    mutable std::vector<mvstylefont> fonts_;
};
