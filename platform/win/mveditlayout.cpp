#include "platform/win/mveditlayout.h"

#include <algorithm>
#include <utility>

#include "platform/win/ctlshared.h"

void mveditlayout::Build(HDC dc, const std::u16string& text, bool multiLine, bool wraps, int width) {
    lines_.clear();
    widest_ = 0;
    int length = static_cast<int>(text.size());
    if (!multiLine) {
        lines_.push_back({0, length});
        widest_ = Width(dc, text, 0, length);
        return;
    }
    width = std::max(width, 1);
    int start = 0;
    while (true) {
        size_t found = text.find(u'\n', static_cast<size_t>(start));
        int hardEnd = found == std::u16string::npos ? length : static_cast<int>(found);
        int next = found == std::u16string::npos ? -1 : hardEnd + 1;
        if (hardEnd > start && text[static_cast<size_t>(hardEnd - 1)] == u'\r') {
            --hardEnd;
        }
        int from = start;
        do {
            int to = wraps && from < hardEnd ? WrapPoint(dc, text, from, hardEnd, width) : hardEnd;
            lines_.push_back({from, to});
            widest_ = std::max(widest_, Width(dc, text, from, to));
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

int mveditlayout::PositionInLine(HDC dc, const std::u16string& text, int line, int x) const {
    const mveditline& span = Line(line);
    int low = span.start;
    int high = span.end;
    // The first boundary at or beyond x...
    while (low < high) {
        int middle = (low + high) / 2;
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
        if (x - before < after - x) {
            --low;
        }
    }
    return low;
}

int mveditlayout::Width(HDC dc, const std::u16string& text, int from, int to) const {
    if (styles_.empty() || boldFont_ == nullptr) {
        return PlainWidth(dc, text, from, to);
    }
    int width = 0;
    for (int start = from; start < to;) {
        const int end = RunEnd(start, to);
        if (StyleAt(start).bold) {
            mvscopedfont bold(dc, boldFont_);
            width += PlainWidth(dc, text, start, end);
        } else {
            width += PlainWidth(dc, text, start, end);
        }
        start = end;
    }
    return width;
}

void mveditlayout::SetStyles(std::vector<mveditcharstyle> styles) {
    styles_ = std::move(styles);
}

int mveditlayout::RunEnd(int from, int to) const {
    const mveditcharstyle style = StyleAt(from);
    int end = from + 1;
    while (end < to && StyleAt(end) == style) {
        ++end;
    }
    return end;
}

int mveditlayout::PlainWidth(HDC dc, const std::u16string& text, int from, int to) {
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
        char16_t previous = text[static_cast<size_t>(i - 1)];
        if (previous == u' ' || previous == u'\t') {
            return i;
        }
    }
    return low;
}
