/*
 * Lays rich text out into pages of measured lines, then draws single pages from that result.
 * SetPrintParams with a context starts Layout, which has LayoutParagraph split paragraphs into
 * lines of pieces and then distributes the lines over pages_ by height. PrintPage and the page
 * queries only read pages_. Text pieces point to their runs instead of copying them, so the runs
 * must stay unchanged from layout to printing. Both phases create fonts through FontOf, so that
 * drawing matches the measured widths.
 */
#include "platform/owl/TRichEditPrintout.h"

#include <algorithm>

#include "platform/owl/TPrintDC.h"
#include "platform/win/wingdi.h"

namespace {

constexpr int MarginQuartersOfAnInch = 3;
constexpr int TwipsPerInch = 1440;

// The end of the piece that starts at start: after the next blank, else
// the run's end.
size_t PieceEnd(const std::u16string& text, size_t start) {
    // The blank stays with the word before it: "one two" splits into "one " and "two".
    const size_t blank = text.find(u' ', start);
    return blank == std::u16string::npos ? text.size() : blank + 1;
}

} // namespace

TRichEditPrintout::TRichEditPrintout(const mvrichtext& text, LPCWSTR title) : TPrintout(title), text_(text) {}

// Without a context the printout keeps the pages it last laid out, so that
// a preview still knows them between paints.
void TRichEditPrintout::SetPrintParams(TPrintDC* dc, const TSize& pageSize) {
    TPrintout::SetPrintParams(dc, pageSize);
    // Layout takes the context and page size from the base class, so the base receives them first.
    if (dc != nullptr) {
        Layout();
    }
}

void TRichEditPrintout::GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) {
    minPage = 1;
    // With no pages laid out, the dialog still gets the range 1 to 1.
    maxPage = std::max(GetPageCount(), 1);
    selFromPage = 0;
    selToPage = 0;
}

bool TRichEditPrintout::HasPage(int page) {
    return page >= 1 && page <= GetPageCount();
}

void TRichEditPrintout::PrintPage(int page, TRect&, unsigned) {
    TPrintDC* dc = GetPrintDC();
    if (dc == nullptr || !HasPage(page)) {
        return;
    }
    const HDC handle = dc->GetHDC();
    const int width = GetPageSize().cx - 2 * margin_;
    SetBkMode(handle, TRANSPARENT);
    int y = margin_;
    for (const TLine& line : pages_[static_cast<size_t>(page - 1)]) {
        int x = margin_;
        if (line.alignment == mvalignment::Centre) {
            x += (width - line.width) / 2;
        } else if (line.alignment == mvalignment::Right) {
            x += width - line.width;
        }
        for (const TPiece& piece : line.pieces) {
            if (piece.picture != nullptr) {
                // The picture's bottom rests on the baseline: with a line ascent of 40 and a
                // height of 30, it starts 10 below the line's top.
                const int top = y + line.ascent - piece.height;
                piece.picture->Draw(handle, RECT{x, top, x + piece.width, top + piece.height});
                x += piece.width;
                // A picture piece has no run, so it must not reach the text code below.
                continue;
            }
            const mvcharformat& format = piece.run->Format;
            HFONT font = FontOf(format);
            HGDIOBJ previous = SelectObject(handle, font);
            TEXTMETRICW metrics;
            GetTextMetricsW(handle, &metrics);
            SetTextColor(handle, format.AutoColor ? RGB(0, 0, 0) : format.Color);
            // By default TextOutW takes the top of the text, so the font's own ascent is
            // subtracted to put all fonts of a line on one baseline. A line ascent of 40 and a
            // font ascent of 25 put the text 15 below the line's top.
            TextOutW(handle, x, y + line.ascent - metrics.tmAscent, piece.run->Text.data() + piece.start,
                     static_cast<int>(piece.length));
            // The font must be out of the context before it is deleted.
            SelectObject(handle, previous);
            DeleteObject(font);
            x += piece.width;
        }
        y += line.height;
    }
}

void TRichEditPrintout::Layout() {
    pages_.clear();
    TPrintDC* dc = GetPrintDC();
    if (dc == nullptr) {
        return;
    }
    // The horizontal resolution sets the margin on all four sides: 600 dots per inch give 450.
    margin_ = dc->GetDeviceCaps(LOGPIXELSX) * MarginQuartersOfAnInch / 4;
    const int width = std::max(GetPageSize().cx - 2 * margin_, 1);
    const int height = std::max(GetPageSize().cy - 2 * margin_, 1);
    std::vector<TLine> lines;
    for (const mvparagraph& paragraph : text_.Paragraphs()) {
        LayoutParagraph(paragraph, width, lines);
    }
    int used = 0;
    for (TLine& line : lines) {
        // A line that would overflow opens a new page. With a height of 100 and lines of 40, the
        // third would reach 120 and moves on. A line taller than the page is still placed, at the
        // top of a page.
        if (pages_.empty() || (used + line.height > height && !pages_.back().empty())) {
            pages_.emplace_back();
            used = 0;
        }
        used += line.height;
        pages_.back().push_back(std::move(line));
    }
}

void TRichEditPrintout::LayoutParagraph(const mvparagraph& paragraph, int width, std::vector<TLine>& lines) {
    const HDC handle = GetPrintDC()->GetHDC();
    TLine line;
    line.alignment = paragraph.Alignment;
    // Stores the finished line and starts an empty one with the paragraph's alignment; the
    // moved-from line is replaced before it is used again.
    auto finish = [&] {
        lines.push_back(std::move(line));
        line = TLine();
        line.alignment = paragraph.Alignment;
    };
    for (const mvformattedrun& run : paragraph.Runs) {
        HFONT font = FontOf(run.Format);
        HGDIOBJ previous = SelectObject(handle, font);
        TEXTMETRICW metrics;
        GetTextMetricsW(handle, &metrics);
        auto grow = [&] {
            line.ascent = std::max<int>(line.ascent, metrics.tmAscent);
            line.height = std::max<int>(line.height, line.ascent + metrics.tmDescent);
        };
        // Done even for a run without text, so that a blank line gets the height of its font.
        grow();
        if (run.Picture) {
            AddPicture(*run.Picture, width, line, finish);
            SelectObject(handle, previous);
            DeleteObject(font);
            continue;
        }
        for (size_t start = 0; start < run.Text.size();) {
            size_t end = PieceEnd(run.Text, start);
            SIZE size{};
            GetTextExtentPoint32W(handle, run.Text.data() + start, static_cast<int>(end - start), &size);
            if (line.width + size.cx > width && !line.pieces.empty()) {
                finish();
                // The new line starts with no height and needs the current font's measures again.
                grow();
            }
            // A word wider than a whole line is cut where it fills it.
            while (size.cx > width && end - start > 1) {
                // Shortens the piece by one unit at a time and measures again; the rest becomes
                // the next piece. At least one unit stays, so the outer loop advances even when a
                // single character is wider than the line.
                --end;
                GetTextExtentPoint32W(handle, run.Text.data() + start, static_cast<int>(end - start), &size);
            }
            line.pieces.push_back({&run, start, end - start, static_cast<int>(size.cx)});
            line.width += size.cx;
            start = end;
        }
        SelectObject(handle, previous);
        DeleteObject(font);
    }
    // Also stores a line without pieces, so an empty paragraph still yields one.
    finish();
}

template <class Finish>
void TRichEditPrintout::AddPicture(const mvembeddedpicture& picture, int width, TLine& line, Finish finish) {
    std::shared_ptr<const mvshownpicture> shown = mvshownpicture::Make(picture);
    if (shown == nullptr) {
        return;
    }
    TPrintDC* dc = GetPrintDC();
    const SIZE size =
        shown->FittedSize(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY), std::max(width, 1));
    if (line.width + size.cx > width && !line.pieces.empty()) {
        // Finish clears the line, so the space below the baseline is carried over. With ascent 30
        // and height 40, the new line starts at height 10; a picture 200 high then makes its
        // ascent 200 and its height 210.
        const int descent = line.height - line.ascent;
        finish();
        line.height = descent;
    }
    const int descent = line.height - line.ascent;
    line.ascent = std::max<int>(line.ascent, size.cy);
    line.height = line.ascent + std::max(descent, 0);
    line.pieces.push_back(
        {nullptr, 0, 0, static_cast<int>(size.cx), std::move(shown), static_cast<int>(size.cy)});
    line.width += size.cx;
}

HFONT TRichEditPrintout::FontOf(const mvcharformat& format) const {
    const int resolution = GetPrintDC()->GetDeviceCaps(LOGPIXELSY);
    // A negative height asks for character height rather than cell height. Size is in twips: 240
    // at 600 dots per inch gives 100 pixels.
    return CreateFontW(-MulDiv(format.Size, resolution, TwipsPerInch), 0, 0, 0,
                       format.Bold ? FW_BOLD : FW_NORMAL, format.Italic ? 1 : 0, format.Underline ? 1 : 0,
                       format.StrikeOut ? 1 : 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, format.Face.c_str());
}
