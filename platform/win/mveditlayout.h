// The lines of an edit control's text as they are shown, worked out in a
// device context that holds the control's font: the whole text on one line
// for a single-line edit; otherwise the text broken at each line feed (a
// carriage return before it is not shown) and, when wrapping, after the
// last blank that fits the width, or after the last character that fits
// when a word is wider than that. Characters given a bold style are
// measured in the bold font.
#pragma once

#include <string>
#include <vector>

#include "platform/win/richedit.h"
#include "platform/win/windef.h"

struct mveditline {
    int start = 0;
    // The end of the shown text, before any line break.
    int end = 0;
};

class mveditlayout {
public:
    void Build(HDC dc, const std::u16string& text, bool multiLine, bool wraps, int width);

    int Count() const { return static_cast<int>(lines_.size()); }
    const mveditline& Line(int index) const { return lines_[static_cast<size_t>(index)]; }
    // The widest line in pixels.
    int Widest() const { return widest_; }
    // The line that holds a caret position (a position where a wrapped line
    // ends belongs to the next line).
    int LineOf(int position) const;
    // The character boundary of a line nearest to x pixels from the line's start.
    int PositionInLine(HDC dc, const std::u16string& text, int line, int x) const;

    // Width in pixels of the text from `from` to `to`, each character in
    // its style's font.
    int Width(HDC dc, const std::u16string& text, int from, int to) const;

    // The characters' styles (those past the end show plainly) and the
    // bold font they use; none: everything in the device context's font.
    void SetStyles(std::vector<mveditcharstyle> styles);
    bool StylesEmpty() const { return styles_.empty(); }
    void SetBoldFont(HFONT bold) { boldFont_ = bold; }
    HFONT GetBoldFont() const { return boldFont_; }
    mveditcharstyle StyleAt(int index) const {
        return index >= 0 && static_cast<size_t>(index) < styles_.size() ? styles_[static_cast<size_t>(index)]
                                                                         : mveditcharstyle{};
    }
    // The end of the run of characters from `from` (before `to`) that share a style.
    int RunEnd(int from, int to) const;

private:
    int WrapPoint(HDC dc, const std::u16string& text, int start, int end, int width) const;
    static int PlainWidth(HDC dc, const std::u16string& text, int from, int to);

    std::vector<mveditline> lines_{mveditline{}};
    int widest_ = 0;
    std::vector<mveditcharstyle> styles_;
    HFONT boldFont_ = nullptr;
};
