/*
 * Draws gadget buttons and turns mouse clicks into WM_COMMAND messages for the gadget window's
 * parent. A press only sets a flag and repaints; the release decides whether Activate runs, which
 * settles the row of exclusive buttons and posts the command. In the other direction,
 * CommandEnable hands the parent an enabler whose answers change the gadget's enabled and down
 * state. The glyph bitmap is loaded lazily, since the module comes from the gadget window, and is
 * deleted with the gadget. The text variant extends the same measuring and painting.
 */
#include "platform/owl/TButtonGadget.h"

#include <algorithm>

#include "platform/owl/TBrush.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TGadgetWindow.h"
#include "platform/owl/TModule.h"
#include "platform/win/commctrl.h"
#include "platform/win/resource.h"

namespace {

// Room between a button's edge and its glyph, and between glyph and text.
constexpr int ButtonPadding = 3;
constexpr int TextGap = 4;
// The glyph's size when the bitmap is missing.
constexpr int DefaultGlyphSize = 16;

// Answers the enabler of a button: enabled and, for an exclusive one, down when checked.
class TButtonGadgetEnabler : public TCommandEnabler {
public:
    // Takes the id from the gadget, so the parent's handler answers for this button's command.
    TButtonGadgetEnabler(HWND receiver, TButtonGadget& gadget)
        : TCommandEnabler(static_cast<UINT>(gadget.GetId()), receiver), gadget_(gadget) {}
    void Enable(bool enable) override {
        TCommandEnabler::Enable(enable);
        gadget_.SetEnabled(enable);
    }
    // A command button ignores the check for its look. For an exclusive one, any state other than
    // Checked, the indeterminate one included, puts the button up.
    void SetCheck(int state) override {
        TCommandEnabler::SetCheck(state);
        if (gadget_.GetButtonType() == TButtonGadget::Exclusive) {
            gadget_.SetButtonState(state == Checked ? TButtonGadget::Down : TButtonGadget::Up);
        }
    }

private:
    TButtonGadget& gadget_;
};

// A null handle or a failed query gives (0, 0), which GlyphSize reads as the sign to use its
// default size.
TSize BitmapSize(HBITMAP bitmap) {
    BITMAP description{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(description), &description) == 0) {
        return TSize(0, 0);
    }
    return TSize(description.bmWidth, description.bmHeight);
}

} // namespace

TButtonGadget::TButtonGadget(TResId glyph, int id, TType type, bool enabled, TState state, bool)
    : TGadget(id, None), glyphId_(glyph), type_(type), state_(state) {
    SetEnabled(enabled);
}

TButtonGadget::~TButtonGadget() {
    if (glyph_ != nullptr) {
        DeleteObject(glyph_);
    }
}

// Repaints only on a real change, so repeated answers from the enabler cause no needless redraw.
void TButtonGadget::SetButtonState(TState state) {
    if (state != state_) {
        state_ = state;
        Invalidate();
    }
}

// Loads the glyph on the first call made once the gadget has a window. A failed load leaves glyph_
// null, so the next call tries again; meanwhile the size is 16 by 16, which keeps the layout
// usable.
TSize TButtonGadget::GlyphSize() {
    if (glyph_ == nullptr && !glyphId_.IsNull() && GetGadgetWindow() != nullptr) {
        const TModule* module = GetGadgetWindow()->GetModule();
        glyph_ = LoadBitmapW(module != nullptr ? module->GetHandle() : nullptr, glyphId_);
    }
    const TSize size = BitmapSize(glyph_);
    return size.cx > 0 ? size : TSize(DefaultGlyphSize, DefaultGlyphSize);
}

void TButtonGadget::GetDesiredSize(TSize& size) {
    const TSize glyph = GlyphSize();
    // Padding goes on both sides: a 16 by 16 glyph asks for 22 by 22.
    size = TSize(glyph.cx + 2 * ButtonPadding, glyph.cy + 2 * ButtonPadding);
}

void TButtonGadget::PaintGlyph(TDC& dc, const TPoint& at) {
    // Must come before the null test, because GlyphSize is what loads glyph_.
    const TSize size = GlyphSize();
    if (glyph_ == nullptr) {
        return;
    }
    HDC memory = CreateCompatibleDC(dc);
    // The previous bitmap is kept so it can be selected back before the memory context is deleted;
    // glyph_ must not stay selected there, as the destructor deletes it later.
    HGDIOBJ old = SelectObject(memory, glyph_);
    BitBlt(dc, at.x, at.y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    if (!GetEnabled()) {
        // Greyed: every pixel of the image that is not the face becomes the grey text colour.
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x) {
                // Compares the source image in the memory context, not the screen, and needs an
                // exact match with the face colour to leave a pixel alone.
                if (GetPixel(memory, x, y) != face) {
                    SetPixel(dc, at.x + x, at.y + y, grey);
                }
            }
        }
    }
    SelectObject(memory, old);
    DeleteDC(memory);
}

void TButtonGadget::Paint(TDC& dc) {
    TRect bounds = GetBounds();
    dc.FillRect(bounds, TBrush(GetSysColor(COLOR_BTNFACE)));
    // A held mouse button looks the same as the Down state, but leaves state_ untouched until the
    // release.
    const bool down = state_ == Down || pressed_;
    const bool flat = GetGadgetWindow() != nullptr && GetGadgetWindow()->IsFlatStyle();
    // A flat window shows no edge on a raised button, yet a pressed one still gets its sunken
    // edge.
    if (down || !flat) {
        DrawEdge(dc, &bounds, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    // Moves the glyph one pixel right and down while pressed, so it appears to sink with the edge.
    const int shift = down ? 1 : 0;
    PaintGlyph(dc, TPoint(bounds.left + ButtonPadding + shift, bounds.top + ButtonPadding + shift));
}

void TButtonGadget::LButtonDown(UINT, const TPoint&) {
    pressed_ = true;
    Invalidate();
}

// Releasing outside the bounds cancels the click. The flag is cleared and a repaint requested
// first, so the button comes up whether or not the command is sent.
void TButtonGadget::LButtonUp(UINT, const TPoint& point) {
    const bool inside = GetBounds().Contains(point);
    pressed_ = false;
    Invalidate();
    if (inside && GetEnabled()) {
        Activate();
    }
}

// For an exclusive button, finds the unbroken run of exclusive neighbours around it, raises them
// all and lowers this one; any other gadget ends the run. With a command button at 0, exclusive
// ones at 1 to 3 and a click on 2, first moves to 1 and last to 3. Clicking a button that is
// already down leaves it down and still posts the command.
void TButtonGadget::Activate() {
    TGadgetWindow* window = GetGadgetWindow();
    if (type_ == Exclusive && window != nullptr) {
        // The run of exclusive buttons that holds this one goes up, then this one down.
        const auto& gadgets = window->GetGadgets();
        const auto isExclusive = [&](size_t i) {
            const auto* button = dynamic_cast<const TButtonGadget*>(gadgets[i].get());
            return button != nullptr && button->type_ == Exclusive;
        };
        size_t first = 0;
        while (first < gadgets.size() && gadgets[first].get() != this) {
            ++first;
        }
        size_t last = first;
        while (first > 0 && isExclusive(first - 1)) {
            --first;
        }
        while (last + 1 < gadgets.size() && isExclusive(last + 1)) {
            ++last;
        }
        // The cast relies on every index in the run being this button or one that passed
        // isExclusive. The second bound stops the loop at the end of the list if this gadget was
        // not found in it.
        for (size_t i = first; i <= last && i < gadgets.size(); ++i) {
            static_cast<TButtonGadget*>(gadgets[i].get())->SetButtonState(Up);
        }
        SetButtonState(Down);
    }
    if (window != nullptr && window->GetParentO() != nullptr) {
        // Posted rather than sent, so the parent handles the command after this click has been
        // dealt with.
        window->GetParentO()->PostMessage(WM_COMMAND, static_cast<WPARAM>(GetId()), 0);
    }
}

void TButtonGadget::CommandEnable() {
    TGadgetWindow* window = GetGadgetWindow();
    TWindow* parent = window != nullptr ? window->GetParentO() : nullptr;
    if (parent == nullptr || !parent->IsWindow()) {
        return;
    }
    // The enabler lives on the stack and its address travels in the message, so it is valid only
    // while HandleMessage runs; a handler must not keep the pointer.
    TButtonGadgetEnabler enabler(parent->GetHandle(), *this);
    parent->HandleMessage(WM_COMMAND_ENABLE, 0, reinterpret_cast<LPARAM>(&enabler));
}

TButtonTextGadget::TButtonTextGadget(int id, TResId glyph, LPCWSTR text, TType type, bool enabled,
                                     TState state)
    : TButtonGadget(glyph, id, type, enabled, state), text_(text != nullptr ? text : u"") {}

void TButtonTextGadget::SetText(LPCWSTR text) {
    text_ = text != nullptr ? text : u"";
    Invalidate();
}

// Widens the glyph's size by the gap and the text, measured in the window's font. With a 16 by 16
// glyph and a text of 40 by 13, the width is 22 + 4 + 40 = 66 and the height stays 22, as 13 + 6
// is less.
void TButtonTextGadget::GetDesiredSize(TSize& size) {
    TButtonGadget::GetDesiredSize(size);
    if (text_.empty() || GetGadgetWindow() == nullptr) {
        return;
    }
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, GetGadgetWindow()->GetFont().GetHandle());
    SIZE extent{};
    GetTextExtentPoint32W(screen, text_.c_str(), static_cast<int>(text_.size()), &extent);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    size.cx += TextGap + extent.cx;
    size.cy = std::max<int>(size.cy, extent.cy + 2 * ButtonPadding);
}

void TButtonTextGadget::Paint(TDC& dc) {
    // The base fills the whole background, so it has to paint before the text.
    TButtonGadget::Paint(dc);
    const TSize glyph = GlyphSize();
    TRect text = GetBounds();
    text.left += ButtonPadding + glyph.cx + TextGap;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(GetEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    dc.DrawText(text_.c_str(), static_cast<int>(text_.size()), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
