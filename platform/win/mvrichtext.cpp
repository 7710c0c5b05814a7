/*
 * Holds a rich text as paragraphs of formatted runs and edits it by character position. An edit
 * turns its positions into a paragraph and an offset with Locate, cuts runs at those offsets with
 * SplitAt so that it can work on whole runs, and then lets Merge join equal neighbours again. The
 * rest relies on two rules kept here: there is at least one paragraph, and every paragraph has at
 * least one run once an edit is done.
 */
#include "platform/win/mvrichtext.h"

#include <algorithm>

namespace {

// Splits text at line breaks ("\r\n", "\r", "\n").
std::vector<std::u16string> SplitLines(std::u16string_view text) {
    // Starts with one empty line, so empty text still gives one line and "a\r\n" gives two, "a"
    // and "". Replace counts on there being at least one.
    std::vector<std::u16string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            // The pair is one break; without stepping over the "\n" it would add an empty
            // paragraph.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

} // namespace

size_t mvparagraph::Length() const {
    size_t length = 0;
    for (const mvformattedrun& run : Runs) {
        length += run.Text.size();
    }
    return length;
}

std::u16string mvparagraph::Text() const {
    std::u16string text;
    for (const mvformattedrun& run : Runs) {
        text += run.Text;
    }
    return text;
}

mvrichtext::mvrichtext(const mvcharformat& format) {
    Clear(format);
}

void mvrichtext::Clear(const mvcharformat& format) {
    paragraphs_.assign(1, mvparagraph{{mvformattedrun{u"", format}}, mvalignment::Left});
}

// A break is two characters here but one position in Length, so an index into this string is not a
// position once there is a second paragraph.
std::u16string mvrichtext::PlainText() const {
    std::u16string text;
    for (size_t i = 0; i < paragraphs_.size(); ++i) {
        if (i > 0) {
            text += u"\r\n";
        }
        text += paragraphs_[i].Text();
    }
    return text;
}

size_t mvrichtext::Length() const {
    // One separator fewer than paragraphs; with no paragraph at all this would wrap round to a
    // huge number.
    size_t length = paragraphs_.size() - 1;
    for (const mvparagraph& paragraph : paragraphs_) {
        length += paragraph.Length();
    }
    return length;
}

// A position at the end of a paragraph belongs to that paragraph, not to the next. With "ab" and
// "cd", position 2 gives {0, 2} and position 3 gives {1, 0}. A position past the text gives the
// end of the last paragraph.
std::pair<size_t, size_t> mvrichtext::Locate(size_t position) const {
    for (size_t i = 0; i < paragraphs_.size(); ++i) {
        const size_t length = paragraphs_[i].Length();
        if (position <= length) {
            return {i, position};
        }
        position -= length + 1;
    }
    return {paragraphs_.size() - 1, paragraphs_.back().Length()};
}

// With runs "abc" and "de", offset 4 cuts the second into "d" and "e" and returns 2. An offset
// already on a boundary cuts nothing, and one at or past the end of the last character-bearing run
// can return Runs.size(), so the result is not always a valid index. A picture's run has one
// character and so is not cut.
size_t mvrichtext::SplitAt(mvparagraph& paragraph, size_t offset) {
    size_t at = 0;
    for (size_t i = 0; i < paragraph.Runs.size(); ++i) {
        const size_t length = paragraph.Runs[i].Text.size();
        if (offset == at) {
            return i;
        }
        if (offset < at + length) {
            mvformattedrun tail{paragraph.Runs[i].Text.substr(offset - at), paragraph.Runs[i].Format};
            paragraph.Runs[i].Text.resize(offset - at);
            paragraph.Runs.insert(paragraph.Runs.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                  std::move(tail));
            return i + 1;
        }
        at += length;
    }
    return paragraph.Runs.size();
}

// Drops empty runs and joins neighbours of one format; pictures stay apart, since a run holds one
// picture at most. When nothing is left, an empty run keeps the format of the first run, so the
// order of empty runs matters to callers.
void mvrichtext::Merge(mvparagraph& paragraph) {
    const mvcharformat first = paragraph.Runs.empty() ? mvcharformat() : paragraph.Runs.front().Format;
    std::vector<mvformattedrun> merged;
    for (mvformattedrun& run : paragraph.Runs) {
        if (run.Text.empty()) {
            continue;
        }
        if (!merged.empty() && merged.back().Format == run.Format && !merged.back().Picture && !run.Picture) {
            merged.back().Text += run.Text;
        } else {
            merged.push_back(std::move(run));
        }
    }
    if (merged.empty()) {
        merged.push_back(mvformattedrun{u"", first});
    }
    paragraph.Runs = std::move(merged);
}

size_t mvrichtext::Replace(size_t start, size_t end, std::u16string_view text, const mvcharformat& format) {
    const size_t length = Length();
    // Clamped here although Locate clamps too, because start is also the base of the position
    // returned.
    start = std::min(start, length);
    end = std::min(end, length);
    if (start > end) {
        std::swap(start, end);
    }
    const auto [firstIndex, firstOffset] = Locate(start);
    const auto [lastIndex, lastOffset] = Locate(end);
    // Head and tail are copies, as both may come from the same paragraph, and paragraphs_ must
    // stay whole while FormatAt reads it.
    mvparagraph head = paragraphs_[firstIndex];
    head.Runs.resize(SplitAt(head, firstOffset));
    if (head.Runs.empty()) {
        // The typing format at an empty start is the start's own.
        head.Runs.push_back(mvformattedrun{u"", FormatAt(start)});
    }
    mvparagraph tail = paragraphs_[lastIndex];
    // Split first: the split may insert a run, which moves the runs.
    const size_t firstKept = SplitAt(tail, lastOffset);
    tail.Runs.erase(tail.Runs.begin(), tail.Runs.begin() + static_cast<std::ptrdiff_t>(firstKept));

    const std::vector<std::u16string> lines = SplitLines(text);
    std::vector<mvparagraph> replacement;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The first line continues the head and the last takes the tail, all with the head's
        // alignment. Replacing 1 to 3 of "abcd" with "x\r\ny" gives "ax" and "yd" and returns 1 +
        // 3 = 4, just after the "y".
        mvparagraph paragraph = i == 0 ? head : mvparagraph{{}, head.Alignment};
        paragraph.Runs.push_back(mvformattedrun{lines[i], format});
        if (i + 1 == lines.size()) {
            paragraph.Runs.insert(paragraph.Runs.end(), tail.Runs.begin(), tail.Runs.end());
        }
        Merge(paragraph);
        replacement.push_back(std::move(paragraph));
    }
    paragraphs_.erase(paragraphs_.begin() + static_cast<std::ptrdiff_t>(firstIndex),
                      paragraphs_.begin() + static_cast<std::ptrdiff_t>(lastIndex) + 1);
    paragraphs_.insert(paragraphs_.begin() + static_cast<std::ptrdiff_t>(firstIndex), replacement.begin(),
                       replacement.end());
    size_t inserted = lines.size() - 1;
    for (const std::u16string& line : lines) {
        inserted += line.size();
    }
    return start + inserted;
}

mvcharformat mvrichtext::FormatAt(size_t position) const {
    const auto [index, offset] = Locate(position);
    const mvparagraph& paragraph = paragraphs_[index];
    // Looks at the character before the position, or at the first one when the position starts a
    // paragraph. An empty paragraph matches nothing in the loop and gives the format of its last
    // run.
    const size_t wanted = offset > 0 ? offset - 1 : 0;
    size_t at = 0;
    for (const mvformattedrun& run : paragraph.Runs) {
        if (wanted < at + run.Text.size()) {
            return run.Format;
        }
        at += run.Text.size();
    }
    return paragraph.Runs.back().Format;
}

void mvrichtext::ChangeFormatBy(size_t start, size_t end, void (*change)(mvcharformat&, const void*),
                                const void* context) {
    if (start > end) {
        std::swap(start, end);
    }
    const auto [firstIndex, firstOffset] = Locate(start);
    const auto [lastIndex, lastOffset] = Locate(end);
    for (size_t i = firstIndex; i <= lastIndex; ++i) {
        mvparagraph& paragraph = paragraphs_[i];
        const size_t from = i == firstIndex ? firstOffset : 0;
        const size_t to = i == lastIndex ? lastOffset : paragraph.Length();
        // Nothing is selected in this paragraph, as when a selection ends just before its first
        // character. An empty paragraph goes on, so that its typing format changes.
        if (from == to && paragraph.Length() > 0) {
            continue;
        }
        // The lower offset is cut first; the second cut falls after it and leaves first valid. For
        // 2 to 4 of "abcdef" the runs become "ab", "cd", "ef", with first 1 and stop 2.
        const size_t first = SplitAt(paragraph, from);
        const size_t stop = SplitAt(paragraph, to);
        for (size_t r = first; r < stop; ++r) {
            change(paragraph.Runs[r].Format, context);
        }
        if (paragraph.Length() == 0) {
            change(paragraph.Runs.front().Format, context);
        }
        Merge(paragraph);
    }
}

// Works on whole paragraphs: a mere caret aligns its paragraph, and a selection that ends at the
// start of a paragraph includes that one too.
void mvrichtext::SetAlignment(size_t start, size_t end, mvalignment alignment) {
    if (start > end) {
        std::swap(start, end);
    }
    const size_t first = Locate(start).first;
    const size_t last = Locate(end).first;
    for (size_t i = first; i <= last; ++i) {
        paragraphs_[i].Alignment = alignment;
    }
}

mvalignment mvrichtext::AlignmentAt(size_t position) const {
    return paragraphs_[Locate(position).first].Alignment;
}

mvformattedrun mvrichtext::PictureRun(mvembeddedpicture picture, const mvcharformat& format) {
    return mvformattedrun{std::u16string(1, ObjectCharacter), format, std::move(picture)};
}

mvrichtext mvrichtext::FromParagraphs(std::vector<mvparagraph> paragraphs) {
    mvrichtext text;
    if (paragraphs.empty()) {
        return text;
    }
    // Merge also gives a run to a paragraph that came without any, which FormatAt needs.
    for (mvparagraph& paragraph : paragraphs) {
        Merge(paragraph);
    }
    text.paragraphs_ = std::move(paragraphs);
    return text;
}
