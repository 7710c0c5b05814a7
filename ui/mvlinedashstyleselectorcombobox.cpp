/*
 * Fills a combo box with eight blank items and paints each as a sample line, so an item's index is
 * itself the line-style code. SetupWindow must add the items before a transfer can select one, and
 * drawing passes the same index to SetGdiplusPenLineStyle.
 */
#include "ui/mvlinedashstyleselectorcombobox.h"

#include "platform/gdiplus/gdiplus.h"
#include "ui/mvgdipluslinestyle.h"

namespace {

// Round dots need anti-aliasing to look round.
constexpr int RoundDotStyle = 1;
constexpr Gdiplus::REAL SampleWidth = 3.0f;

} // namespace

// Construction

mvlinedashstyleselectorcombobox::mvlinedashstyleselectorcombobox(TWindow* parent, int resourceId,
                                                                 TModule* module)
    : TComboBox(parent, resourceId, 0, module) {}

// Overridden operations

void mvlinedashstyleselectorcombobox::SetupWindow() {
    TComboBox::SetupWindow();
    for (int style = 0; style < StyleCount; ++style) {
        // The text stays empty because ODADrawEntire works from the index alone.
        InsertString(u"", style);
    }
    SetSelIndex(0);
}

UINT mvlinedashstyleselectorcombobox::Transfer(void* buffer, TTransferDirection direction) {
    auto* style = static_cast<int32_t*>(buffer);
    // With a null buffer or another direction nothing is copied, and the call just reports the
    // size.
    if (style != nullptr && direction == tdGetData) {
        *style = GetSelIndex();
    } else if (style != nullptr && direction == tdSetData) {
        SetSelIndex(*style);
    }
    return sizeof(int32_t);
}

void mvlinedashstyleselectorcombobox::ODADrawEntire(DRAWITEMSTRUCT& drawInfo) {
    // An empty selection arrives as item -1, which as an unsigned number is far above 7 and is
    // skipped here too.
    if (drawInfo.itemID >= StyleCount) {
        return;
    }
    const bool highlighted = (drawInfo.itemState & (ODS_SELECTED | ODS_FOCUS)) != 0;
    FillRect(drawInfo.hDC, &drawInfo.rcItem, GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const COLORREF ink = GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    RECT rect = drawInfo.rcItem;
    rect.left += 3;
    rect.right -= 5;
    const int middle = (rect.top + rect.bottom) / 2;

    const int style = static_cast<int>(drawInfo.itemID);
    Gdiplus::Graphics graphics(drawInfo.hDC);
    // Smoothing is off for the other styles, which keeps their edges sharp.
    graphics.SetSmoothingMode(style == RoundDotStyle ? Gdiplus::SmoothingModeAntiAlias
                                                     : Gdiplus::SmoothingModeNone);
    Gdiplus::Pen pen(Gdiplus::Color(255, GetRValue(ink), GetGValue(ink), GetBValue(ink)), SampleWidth);
    SetGdiplusPenLineStyle(pen, style);
    graphics.DrawLine(&pen, rect.left, middle, rect.right, middle);
}
