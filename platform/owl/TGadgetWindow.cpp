/*
 * Keeps an owned row of gadgets and places them one after another, again after each insertion,
 * removal or resize once the window exists. Mouse presses are routed by the bounds that layout
 * stored, and the pressed gadget is remembered until the button is released. Command states are
 * refreshed at setup and at the start of idle time.
 */
#include "platform/owl/TGadgetWindow.h"

#include <algorithm>

#include "platform/owl/TBrush.h"
#include "platform/owl/TScreenDC.h"

namespace {

// Room around the row of gadgets.
constexpr int Margin = 2;
constexpr int PointsPerInch = 72;

LOGFONTW GadgetFont(int pointSize, bool bold, bool italic) {
    TScreenDC screen;
    LOGFONTW font{};
    // A negative height asks for character height without internal leading. For 10 points at 96
    // dots per inch, 10 * 96 / 72 rounds to 13, giving -13.
    font.lfHeight = -MulDiv(pointSize, screen.GetDeviceCaps(LOGPIXELSY), PointsPerInch);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = italic ? 1 : 0;
    const std::u16string_view face = u"MS Shell Dlg";
    // The copy writes no terminator; the zeroed structure provides it.
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return font;
}

} // namespace

TGadgetWindowFont::TGadgetWindowFont(int pointSize, bool bold, bool italic)
    : TFont(GadgetFont(pointSize, bold, italic)) {}

// clang-format off
DEFINE_RESPONSE_TABLE1(TGadgetWindow, TWindow)
    EV_WM_LBUTTONDOWN,
    EV_WM_LBUTTONUP,
    EV_WM_SIZE,
END_RESPONSE_TABLE;
// clang-format on

TGadgetWindow::TGadgetWindow(TWindow* parent, TTileDirection, TFont* font, TModule* module)
    : TWindow(parent, nullptr, module), font_(font != nullptr ? font : new TGadgetWindowFont()) {
    SetBkgndColor(GetSysColor(COLOR_BTNFACE));
}

TGadgetWindow::~TGadgetWindow() = default;

// The window deletes the gadget later, so it must come from new and belong to nobody else. Before
// the window exists, layout waits for SetupWindow.
void TGadgetWindow::Insert(TGadget& gadget) {
    gadget.window_ = this;
    gadgets_.emplace_back(&gadget);
    if (IsWindow()) {
        LayoutSession();
    }
}

TGadget* TGadgetWindow::Remove(TGadget& gadget) {
    for (auto held = gadgets_.begin(); held != gadgets_.end(); ++held) {
        if (held->get() == &gadget) {
            // Ownership is released before the erase, which would otherwise delete the gadget
            // being returned.
            TGadget* removed = held->release();
            gadgets_.erase(held);
            removed->window_ = nullptr;
            // Forgetting a pressed gadget keeps the later button release from reaching one the
            // caller may have deleted.
            if (pressed_ == removed) {
                pressed_ = nullptr;
            }
            if (IsWindow()) {
                LayoutSession();
                Invalidate();
            }
            return removed;
        }
    }
    return nullptr;
}

TGadget* TGadgetWindow::GadgetWithId(int id) const {
    for (const auto& gadget : gadgets_) {
        if (gadget->GetId() == id) {
            return gadget.get();
        }
    }
    return nullptr;
}

// Widths add up and the tallest gadget sets the height. Gadgets of 20 by 16 and 6 by 0 give 4 + 26
// = 30 wide and 16 + 4 = 20 high.
TSize TGadgetWindow::GetDesiredSize() const {
    TSize total(2 * Margin, 0);
    for (const auto& gadget : gadgets_) {
        TSize size;
        gadget->GetDesiredSize(size);
        total.cx += size.cx;
        total.cy = std::max(total.cy, size.cy);
    }
    total.cy += 2 * Margin;
    return total;
}

void TGadgetWindow::LayoutSession() {
    const TRect client = IsWindow() ? GetClientRect() : TRect(0, 0, GetDesiredSize().cx, GetDesiredSize().cy);
    const bool mirrored = RightToLeft();
    int along = Margin;
    for (const auto& gadget : gadgets_) {
        TSize size;
        gadget->GetDesiredSize(size);
        // Centres the gadget between the margins: in a client 30 high, a gadget 20 high gets 2 +
        // (30 - 4 - 20) / 2 = 5. One too tall starts at the margin.
        const int top = Margin + std::max(0, (client.Height() - 2 * Margin - size.cy) / 2);
        // When mirrored, the offset counts from the right edge: with a client 200 wide, offset 2
        // and a gadget 20 wide, left is 178.
        const int left = mirrored ? client.right - along - size.cx : along;
        gadget->SetBounds(TRect(left, top, left + size.cx, top + size.cy));
        along += size.cx;
    }
    if (IsWindow()) {
        Invalidate(true);
    }
}

void TGadgetWindow::UpdateCommandStates() {
    for (const auto& gadget : gadgets_) {
        gadget->CommandEnable();
    }
}

bool TGadgetWindow::RightToLeft() const {
    // Until the window exists, the style it will be created with decides.
    const DWORD exStyle = IsWindow() ? GetExStyle() : Attr.ExStyle;
    return (exStyle & WS_EX_LAYOUTRTL) != 0;
}

void TGadgetWindow::SetupWindow() {
    TWindow::SetupWindow();
    LayoutSession();
    UpdateCommandStates();
}

bool TGadgetWindow::IdleAction(long idleCount) {
    // Only the first pass of an idle period asks the gadgets, so later passes cost nothing here.
    if (idleCount == 0) {
        UpdateCommandStates();
    }
    return TWindow::IdleAction(idleCount);
}

void TGadgetWindow::Paint(TDC& dc, bool, TRect&) {
    dc.SelectObject(*font_);
    for (const auto& gadget : gadgets_) {
        gadget->Paint(dc);
    }
    dc.RestoreFont();
}

void TGadgetWindow::EvLButtonDown(UINT keys, const TPoint& point) {
    pressed_ = GadgetAt(point);
    if (pressed_ != nullptr && pressed_->GetEnabled()) {
        // With the mouse captured, the release arrives even when the pointer has left the window.
        // A disabled gadget is not remembered, so it gets neither the press nor the release.
        SetCapture(HWindow);
        pressed_->LButtonDown(keys, point);
    } else {
        pressed_ = nullptr;
    }
}

void TGadgetWindow::EvLButtonUp(UINT keys, const TPoint& point) {
    // The press is cleared and the capture released before the gadget is called, so its handler
    // starts with no press pending. The gadget hears of the release wherever the pointer is and
    // must test the point itself.
    TGadget* pressed = std::exchange(pressed_, nullptr);
    if (GetCapture() == HWindow) {
        ReleaseCapture();
    }
    if (pressed != nullptr) {
        pressed->LButtonUp(keys, point);
    }
}

void TGadgetWindow::EvSize(UINT sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    LayoutSession();
}

TGadget* TGadgetWindow::GadgetAt(const TPoint& point) const {
    for (const auto& gadget : gadgets_) {
        if (gadget->GetBounds().Contains(point)) {
            return gadget.get();
        }
    }
    return nullptr;
}
