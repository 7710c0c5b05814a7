/*
 * Gives the grid control its window styles and reads cells as strings and numbers, the number by
 * way of the string.
 */
#include "statistics/data/TSpread.h"

#include "platform/win/locale.h"
#include "platform/win/numberformat.h"

TSpread::TSpread(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height, TModule* module)
    : TControl(parent, id, title, x, y, width, height, module) {
    Attr.Style |= WS_BORDER | WS_VSCROLL | WS_TABSTOP;
}

std::u16string TSpread::GetCellString(int col, int row) const {
    // One more than the length, for the closing zero: 3 characters get a buffer of 4, then the
    // resize to the returned count drops the rest.
    std::u16string text(static_cast<size_t>(GetCellTextLength(col, row)) + 1, u'\0');
    text.resize(static_cast<size_t>(GetCellText(col, row, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool TSpread::GetCellNumber(int col, int row, double& value) const {
    return ScanDouble(GetCellString(col, row), GetUserDecimalSeparator(), value);
}
