// TRichEditPrintout: the printout of a rich text (mvrichtext): its
// paragraphs laid out in lines across the page's width within margins of
// three quarters of an inch, each run in its own font, size, style and
// colour, lines aligned as their paragraph, broken after blanks (or inside
// a word wider than the line), and as many pages as the lines fill.
// Pictures print at their size (scaled down to the line's width when
// wider), standing on the line's baseline.
//
// Not here: tab stops, indents, headers and footers, and printing a
// selection only.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdiplus/mvshownpicture.h"
#include "platform/owl/TPrintout.h"
#include "platform/win/mvrichtext.h"

class TRichEditPrintout : public TPrintout {
public:
    // The text must outlive the printout.
    TRichEditPrintout(const mvrichtext& text, LPCWSTR title);

    void SetPrintParams(TPrintDC* dc, const TSize& pageSize) override;
    void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) override;
    bool HasPage(int page) override;
    void PrintPage(int page, TRect& rect, unsigned flags) override;

    int GetPageCount() const { return static_cast<int>(pages_.size()); }

private:
    // A piece of one run on one line.
    struct TPiece {
        const mvformattedrun* run;
        size_t start;
        size_t length;
        int width;
        // A picture's, with its height.
        std::shared_ptr<const mvshownpicture> picture = nullptr;
        int height = 0;
    };
    struct TLine {
        std::vector<TPiece> pieces;
        mvalignment alignment = mvalignment::Left;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };

    void Layout();
    void LayoutParagraph(const mvparagraph& paragraph, int width, std::vector<TLine>& lines);
    // Puts a picture at the end of the line, or on a new line (finish ends
    // the one before) when it does not fit.
    template <class Finish>
    void AddPicture(const mvembeddedpicture& picture, int width, TLine& line, Finish finish);
    // The font of a format at the printer's resolution (owned by the caller).
    HFONT FontOf(const mvcharformat& format) const;

    const mvrichtext& text_;
    int margin_ = 0;
    // Lines of each page.
    std::vector<std::vector<TLine>> pages_;
};
