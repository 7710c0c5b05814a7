#include "platform/owl/TTextGadget.h"

#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TGadgetWindow.h"

namespace {

// Room between the border and the text.
constexpr int TextPadding = 2;

} // namespace

TTextGadget::TTextGadget(int id, TBorderStyle borderStyle, TAlign, UINT numChars, LPCWSTR text)
    : TGadget(id, borderStyle), numChars_(numChars), text_(text != nullptr ? text : u"") {}

void TTextGadget::SetText(LPCWSTR text) {
    const std::u16string next = text != nullptr ? text : u"";
    if (next != text_) {
        text_ = next;
        Invalidate();
    }
}

void TTextGadget::GetDesiredSize(TSize& size) {
    TGadget::GetDesiredSize(size);
    TEXTMETRICW metrics{};
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = GetGadgetWindow() != nullptr
                      ? SelectObject(screen, GetGadgetWindow()->GetFont().GetHandle())
                      : nullptr;
    GetTextMetricsW(screen, &metrics);
    if (old != nullptr) {
        SelectObject(screen, old);
    }
    ReleaseDC(nullptr, screen);
    size.cx += static_cast<int>(numChars_) * metrics.tmAveCharWidth + 2 * TextPadding;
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
