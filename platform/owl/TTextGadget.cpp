#include "platform/owl/TTextGadget.h"

#include <algorithm>

#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TGadgetWindow.h"

namespace {

// Room between the border and the text.
constexpr int TextPadding = 2;

} // namespace

TTextGadget::TTextGadget(int id, TBorderStyle borderStyle, TAlign, UINT numChars, LPCWSTR text)
    : TGadget(id, borderStyle), numChars_(numChars), text_(text != nullptr ? text : u"") {}

// A text wider than the gadget was laid out for lays the window out again,
// so that it is never cut off.
void TTextGadget::SetText(LPCWSTR text) {
    const std::u16string next = text != nullptr ? text : u"";
    if (next == text_) {
        return;
    }
    text_ = next;
    TSize wanted;
    GetDesiredSize(wanted);
    if (TGadgetWindow* window = GetGadgetWindow();
        window != nullptr && window->IsWindow() && wanted.cx > GetBounds().Width()) {
        window->LayoutSession();
    }
    Invalidate();
}

// As wide as the characters asked for, or as the text in the window's own
// font when that is wider.
void TTextGadget::GetDesiredSize(TSize& size) {
    TGadget::GetDesiredSize(size);
    TEXTMETRICW metrics{};
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = GetGadgetWindow() != nullptr
                      ? SelectObject(screen, GetGadgetWindow()->GetFont().GetHandle())
                      : nullptr;
    GetTextMetricsW(screen, &metrics);
    SIZE extent{};
    GetTextExtentPoint32W(screen, text_.c_str(), static_cast<int>(text_.size()), &extent);
    if (old != nullptr) {
        SelectObject(screen, old);
    }
    ReleaseDC(nullptr, screen);
    size.cx += std::max(static_cast<int>(numChars_) * metrics.tmAveCharWidth, static_cast<int>(extent.cx)) +
               2 * TextPadding;
    size.cy += metrics.tmHeight + 2 * TextPadding;
}

void TTextGadget::Paint(TDC& dc) {
    TRect inside = GetBounds();
    dc.FillRect(inside, TBrush(GetSysColor(COLOR_BTNFACE)));
    PaintBorder(dc);
    const int border = BorderWidth() + TextPadding;
    inside = TRect(inside.left + border, inside.top + border, inside.right - border, inside.bottom - border);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.DrawText(text_.c_str(), static_cast<int>(text_.size()), inside, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
