/*
 * Handles texts that may hold pictures, stored as RTF and told from plain ones by their opening
 * characters. The static functions work on the stored string: they cut, join or flatten it by way
 * of mvrichtext, while plain texts mostly take a shorter path. A constructed object instead breaks
 * the text into lines of pieces, each a text or a picture, for drawing. Measure and Draw both rely
 * on MeasureLines, whose results run parallel to lines_ by line and by piece.
 */
#include "ui/mvpicturetext.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdiplus/mvshownpicture.h"
#include "platform/owl/TDC.h"
#include "platform/win/mvrtf.h"
#include "platform/win/unicode.h"

namespace {

constexpr std::u16string_view RtfStart = u"{\\rtf";

// Pictures are sized in the page's units, a hundredth of a millimetre, as
// the box's font is: they keep their size beside the text wherever the page
// is drawn, scaled to a printer's sheet or zoomed.
constexpr int PageUnitsPerInch = 2540;

} // namespace

bool mvpicturetext::IsPictureText(const mvstring& text) {
    // Looks at the opening characters only, so a text that passes may still fail to parse; code
    // that reads it must handle that too.
    return text.View().starts_with(RtfStart);
}

mvstring mvpicturetext::WithoutPictures(const mvstring& text) {
    mvrichtext rich;
    // A text that cannot be read as RTF comes back unchanged, markup included.
    if (!IsPictureText(text) || !mvReadRtf(Utf16ToUtf8(text.View()), rich)) {
        return text;
    }
    std::u16string plain = rich.PlainText();
    std::erase(plain, ObjectCharacter);
    return mvstring(std::u16string_view(plain));
}

namespace {

// A text read as a rich text: a plain one in one format, paragraphs at its
// line breaks.
mvrichtext RichOf(const mvstring& text) {
    mvrichtext rich;
    if (!mvpicturetext::IsPictureText(text) || !mvReadRtf(Utf16ToUtf8(text.View()), rich)) {
        // Clears whatever a failed read left behind, so that the text goes into an empty rich
        // text.
        rich = mvrichtext();
        rich.Replace(0, 0, text.View(), rich.FormatAt(0));
    }
    return rich;
}

bool HasPicture(const mvrichtext& rich) {
    for (const mvparagraph& paragraph : rich.Paragraphs()) {
        for (const mvformattedrun& run : paragraph.Runs) {
            if (run.Picture) {
                return true;
            }
        }
    }
    return false;
}

// A part kept as a picture text only while it has a picture.
mvstring Stored(const mvrichtext& rich) {
    if (HasPicture(rich)) {
        return mvstring(std::u16string_view(Utf8ToUtf16(mvWriteRtf(rich))));
    }
    return mvstring(std::u16string_view(rich.PlainText()));
}

} // namespace

std::u16string mvpicturetext::Positions(const mvstring& text) {
    if (!IsPictureText(text)) {
        return std::u16string(text.View());
    }
    std::u16string positions;
    const mvrichtext rich = RichOf(text);
    for (const mvparagraph& paragraph : rich.Paragraphs()) {
        // The first paragraph is recognised by its address. Each later one is preceded by a single
        // line feed, so three paragraphs gain two characters.
        if (&paragraph != &rich.Paragraphs().front()) {
            positions += u'\n';
        }
        positions += paragraph.Text();
    }
    return positions;
}

void mvpicturetext::Split(const mvstring& text, size_t start, size_t end, mvstring& before, mvstring& after) {
    if (!IsPictureText(text)) {
        const std::u16string_view view = text.View();
        // Both offsets are clamped, because substr throws when it starts past the end. For
        // "abcdef" with start 2 and end 4, before is "ab" and after is "ef"; the characters
        // between are dropped.
        before = mvstring(view.substr(0, std::min(start, view.size())));
        after = mvstring(view.substr(std::min(end, view.size())));
        return;
    }
    const mvrichtext rich = RichOf(text);
    const size_t length = rich.Length();
    mvrichtext head = rich;
    // Each half is a full copy with the rest deleted, so its runs keep their formats. Stored then
    // turns a half without a picture into plain text, and its formats are lost.
    head.Replace(std::min(start, length), length, u"", head.FormatAt(0));
    mvrichtext tail = rich;
    tail.Replace(0, std::min(end, length), u"", tail.FormatAt(0));
    before = Stored(head);
    after = Stored(tail);
}

mvstring mvpicturetext::Join(const mvstring& before, const mvstring& middle, const mvstring& after) {
    if (!IsPictureText(before) && !IsPictureText(after)) {
        return before + middle + after;
    }
    mvrichtext joined = RichOf(before);
    const size_t end = joined.Length();
    // The middle is inserted as literal text in the format found at the end of the first part.
    joined.Replace(end, end, middle.View(), joined.FormatAt(end));
    std::vector<mvparagraph> paragraphs = joined.Paragraphs();
    const mvrichtext tail = RichOf(after);
    for (const mvparagraph& paragraph : tail.Paragraphs()) {
        if (&paragraph == &tail.Paragraphs().front()) {
            // The first paragraph of the last part continues the paragraph before it, so joining
            // adds no line break. With no break in the middle text, 2 paragraphs joined to 3 give
            // 4.
            paragraphs.back().Runs.insert(paragraphs.back().Runs.end(), paragraph.Runs.begin(),
                                          paragraph.Runs.end());
        } else {
            paragraphs.push_back(paragraph);
        }
    }
    return mvstring(std::u16string_view(Utf8ToUtf16(mvWriteRtf(mvrichtext::FromParagraphs(paragraphs)))));
}

mvpicturetext::mvpicturetext(const mvstring& text) {
    mvrichtext rich;
    if (!IsPictureText(text) || !mvReadRtf(Utf16ToUtf8(text.View()), rich)) {
        // A plain or unreadable text leaves lines_ empty: Measure then gives 0 by 0 and Draw shows
        // nothing.
        return;
    }
    for (const mvparagraph& paragraph : rich.Paragraphs()) {
        // An empty paragraph still gets its line, which is measured at the height of the font.
        std::vector<mvpiece>& line = lines_.emplace_back();
        for (const mvformattedrun& run : paragraph.Runs) {
            if (run.Picture) {
                // A picture that cannot be made is left out, and the texts on either side of it
                // merge into one piece.
                if (std::shared_ptr<const mvshownpicture> picture = mvshownpicture::Make(*run.Picture)) {
                    line.push_back({u"", std::move(picture)});
                }
            } else if (!line.empty() && line.back().picture == nullptr) {
                // Only the characters of a run are kept, not its format; the text is drawn in the
                // font selected in the context.
                line.back().text += run.Text;
            } else {
                line.push_back({run.Text, nullptr});
            }
        }
    }
}

mvpicturetext::~mvpicturetext() = default;

TSize mvpicturetext::Measure(TDC& dc) const {
    TSize size(0, 0);
    for (const mvmeasuredline& line : MeasureLines(dc)) {
        size.cx = std::max<int>(size.cx, line.width);
        size.cy += line.height;
    }
    return size;
}

void mvpicturetext::Draw(TDC& dc, const TRect& inside, int alignment) const {
    const std::vector<mvmeasuredline> measured = MeasureLines(dc);
    TEXTMETRICW metrics;
    dc.GetTextMetrics(metrics);
    // Which way "down" runs in the context's logical units.
    const int down = inside.bottom < inside.top ? -1 : 1;
    const int room = std::abs(inside.right - inside.left);
    int top = inside.top;
    for (size_t index = 0; index < lines_.size(); ++index) {
        const mvmeasuredline& line = measured[index];
        int x = inside.left + (alignment == 1   ? (room - line.width) / 2
                               : alignment == 2 ? room - line.width
                                                : 0);
        // Pictures and text share this baseline. With down 1, top 0 and a line ascent of 300, a
        // picture 120 high runs from 180 to 300, and text with an ascent of 80 starts at 220.
        const int baseline = top + down * line.ascent;
        for (size_t piece = 0; piece < lines_[index].size(); ++piece) {
            const mvpiece& shown = lines_[index][piece];
            if (shown.picture != nullptr) {
                const TSize size = line.pictures[piece];
                shown.picture->Draw(dc.GetHDC(), RECT{x, baseline - down * size.cy, x + size.cx, baseline});
            } else {
                dc.TextOut(x, baseline - down * metrics.tmAscent, shown.text.c_str(),
                           static_cast<int>(shown.text.size()));
            }
            x += line.widths[piece];
        }
        top += down * line.height;
    }
}

std::vector<mvpicturetext::mvmeasuredline> mvpicturetext::MeasureLines(TDC& dc) const {
    TEXTMETRICW metrics;
    dc.GetTextMetrics(metrics);
    const int ascent = std::abs(static_cast<int>(metrics.tmAscent));
    const int descent = std::abs(static_cast<int>(metrics.tmDescent));
    std::vector<mvmeasuredline> measured;
    for (const std::vector<mvpiece>& pieces : lines_) {
        mvmeasuredline& line = measured.emplace_back();
        line.ascent = ascent;
        for (const mvpiece& piece : pieces) {
            TSize size(0, 0);
            if (piece.picture != nullptr) {
                const SIZE shown = piece.picture->SizeAt(PageUnitsPerInch, PageUnitsPerInch);
                size = TSize(shown.cx, shown.cy);
                line.ascent = std::max<int>(line.ascent, size.cy);
            } else {
                size.cx =
                    std::abs(dc.GetTextExtent(piece.text.c_str(), static_cast<int>(piece.text.size())).cx);
            }
            line.widths.push_back(size.cx);
            // Text pieces get an entry here too, so that one index serves pieces, widths and
            // pictures alike in Draw.
            line.pictures.push_back(size);
            line.width += size.cx;
        }
        line.height = line.ascent + descent;
    }
    return measured;
}
