/*
 * Paints a key with one row for each entry of an equation list it does not own. Layout must come
 * first: it cuts the rectangle into rows, and Paint walks those rows and the list side by side.
 * Both fetch the list again, so it may have changed in between, and without a layout nothing is
 * drawn.
 */
#include "scenes2d/mvaxiskey.h"

#include "core/mvdoublelist.h"
#include "core/mvstring.h"
#include "expressions/mvequation.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TPen.h"
#include "scenes2d/mvgdiselection.h"
#include "scenes2d/mvgriddrawoptions.h"

namespace {

// The text's cell is 4 mm high.
constexpr int TextHeight = 400;
// The swatch: 4 mm wide, 1 mm inside its row at top and bottom; the text
// starts 2 mm after it.
constexpr int SwatchWidth = 400;
constexpr int SwatchInset = 100;
constexpr int TextIndent = 600;

} // namespace

// Construction

mvaxiskey::mvaxiskey(const mvdoublelist* equations) : equations_(equations) {}

mvaxiskey::~mvaxiskey() = default;

// Operations

void mvaxiskey::Layout(const TRect& keyRect) {
    const mvdoublelistinstance* list = equations_ != nullptr ? equations_->GetInstance() : nullptr;
    const int count = list != nullptr ? list->GetCount() : 0;
    if (count <= 0) {
        return;
    }
    rect_ = keyRect;
    // Whole-number division: a height of 1000 for 3 entries gives rows of 333 and leaves 1 unit
    // unused at the bottom.
    const int rowHeight = (keyRect.top - keyRect.bottom) / count;
    rows_.clear();
    for (int i = 0; i < count; ++i) {
        rows_.emplace_back(keyRect.left, keyRect.top - i * rowHeight, keyRect.right,
                           keyRect.top - (i + 1) * rowHeight);
    }
}

void mvaxiskey::Paint(TDC& dc) const {
    const mvdoublelistinstance* list = equations_ != nullptr ? equations_->GetInstance() : nullptr;
    if (list == nullptr) {
        return;
    }
    const TFont font(mvgriddrawoptions::FontFace, TextHeight, 0, 0, 0, FW_NORMAL, DEFAULT_PITCH | FF_DONTCARE,
                     0, 0, 0, DEFAULT_CHARSET);
    const TPen pen(TColor::Black, 1);
    // Declared after the font and pen, so the selections are destroyed before the objects they
    // refer to.
    const mvgdiselection fontSelection(dc.GetHDC(), font.GetHandle());
    const mvgdiselection penSelection(dc.GetHDC(), pen.GetHandle());
    TEXTMETRICW metrics{};
    // Must follow the font selection, since the metrics describe the font currently in the device
    // context.
    dc.GetTextMetrics(metrics);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetTextColor(TColor::Black);

    // Rows of entries added since the layout stay undrawn.
    const mvdoublelistnode* node = list->GetHead();
    // The node advances in the loop header, so a skipped entry still uses up its row.
    for (size_t i = 0; i < rows_.size() && node != nullptr; ++i, node = node->next) {
        const auto* equation = dynamic_cast<const mvequation*>(node->object);
        if (equation == nullptr) {
            continue;
        }
        const TRect& row = rows_[i];
        const TBrush swatch(equation->GetDrawOptions().lineColour);
        const mvgdiselection brushSelection(dc.GetHDC(), swatch.GetHandle());
        dc.Rectangle(row.left, row.top - SwatchInset, row.left + SwatchWidth, row.bottom + SwatchInset);
        const mvstring text = equation->GetName() + mvstring(u": ") + equation->GetDescription();
        const int rowHeight = row.top - row.bottom;
        // Centres the text, with y growing upwards: a 600 high row and 400 high text start 100
        // below the row's top. A row lower than the text gives a negative offset, so the text
        // starts above it.
        dc.TextOut(row.left + TextIndent, row.top - (rowHeight - metrics.tmHeight) / 2, text.GetText(),
                   text.GetLength());
    }
}
