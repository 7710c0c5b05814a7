/*
 * Shows a small window of keys that types characters into the control that has the focus. MakeKeys
 * lays the keys out once, in the constructor, and both Paint and KeyAt use those rectangles, so a
 * key is hit where it is drawn. A click runs from EvLButtonDown through KeyAt to Type, which sends
 * the key's text as WM_CHAR messages. That depends on EvMouseActivate refusing activation, so that
 * the focus stays with the target.
 */
#include "app/mvkeyboard.h"

#include <array>
#include <string_view>

#include "platform/owl/TBrush.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/win/mvtoolwindowplace.h"
#include "ui/mvdialog.h"

const int WINDOW_HEIGHT = 196;
const int WINDOW_TITLE_HEIGHT = 24;
const int BORDER_WIDTH = 4;
// Each width should divide evenly by its pane's column count, as 144 / 4 = 36, 180 / 5 = 36 and
// 144 / 3 = 48 do. A remainder would leave an unused strip at the pane's right.
const int TEXT_PANE_WIDTH = 144;
const int MAIN_PANE_WIDTH = 180;
const int DATA_PANE_WIDTH = 144;
const int EXTRA_PANE_WIDTH = 144;
const int START_X = 40;
const int START_Y = 40;

namespace {

constexpr LPCWSTR KeyboardTitle = u"Keyboard";
constexpr int Rows = 4;
constexpr int FontPoints = 12;
constexpr int KeyGap = 2;
constexpr BYTE FontCharSet = 1;

// A pane: its width and its keys row by row ("caption|text" where the
// key types more or other than its caption).
struct TPane {
    const int* width;
    int columns;
    // Twenty is the largest pane, five columns by four rows. Shorter panes leave empty entries at
    // the end, and MakeKeys stops at the first of them.
    std::array<std::u16string_view, 20> keys;
};

const TPane Panes[] = {
    {&TEXT_PANE_WIDTH,
     4,
     {u"x", u"y", u"z", u"t", u"r", u"\u03B8", u"n", u"k", u"a", u"b", u"c", u"e", u"=", u"<", u">", u","}},
    {&MAIN_PANE_WIDTH, 5, {u"7", u"8", u"9", u"\u00F7|/", u"(", u"4", u"5", u"6",      u"\u00D7|*", u")",
                           u"1", u"2", u"3", u"\u2212|-", u"^", u"0", u".", u"\u03C0", u"+",        u"|"}},
    {&DATA_PANE_WIDTH,
     4,
     {u"\u00B2", u"\u00B3", u"\u221A", u"\u221B", u"\u2264", u"\u2265", u"\u00B1", u"\u221E", u"\u03B1",
      u"\u03B2", u"\u03BB", u"\u03BC", u"\u03C3", u"\u03C6", u"\u03B5", u"\u00B0"}},
    {&EXTRA_PANE_WIDTH,
     3,
     {u"sin|sin(", u"cos|cos(", u"tan|tan(", u"asin|asin(", u"acos|acos(", u"atan|atan(", u"ln|ln(",
      u"log|log(", u"abs|abs(", u"exp|exp(", u"int|int(", u"sgn|sgn("}},
};

std::vector<mvkeyboard::TKey> MakeKeys() {
    std::vector<mvkeyboard::TKey> keys;
    // The title and both borders come off the window's height first: (196 - 24 - 8) / 4 gives keys
    // 41 pixels high.
    const int keyHeight = (WINDOW_HEIGHT - WINDOW_TITLE_HEIGHT - 2 * BORDER_WIDTH) / Rows;
    int left = BORDER_WIDTH;
    for (const TPane& pane : Panes) {
        const int keyWidth = *pane.width / pane.columns;
        int index = 0;
        for (std::u16string_view entry : pane.keys) {
            if (entry.empty()) {
                break;
            }
            // The search starts at the second character so that the key "|" stands for itself. In
            // "sin|sin(" the bar is at 3, giving the caption "sin" and the text "sin(".
            const size_t bar = entry.find(u'|', 1);
            mvkeyboard::TKey key;
            key.caption = std::u16string(entry.substr(0, bar));
            key.text = std::u16string(bar == std::u16string_view::npos ? entry : entry.substr(bar + 1));
            // Keys fill a pane row by row. The main pane starts at 4 + 144 = 148, so its key 7,
            // "6", falls in column 2 of row 1: x is 220, y is 45, and the gaps leave 222, 47 to
            // 254, 84.
            const int x = left + (index % pane.columns) * keyWidth;
            const int y = BORDER_WIDTH + (index / pane.columns) * keyHeight;
            key.place = TRect(x + KeyGap, y + KeyGap, x + keyWidth - KeyGap, y + keyHeight - KeyGap);
            keys.push_back(std::move(key));
            ++index;
        }
        left += *pane.width;
    }
    return keys;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvkeyboard, TWindow)
    EV_MESSAGE(WM_MOUSEACTIVATE, EvMouseActivate),
    EV_WM_LBUTTONDOWN,
    EV_WM_CLOSE,
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvkeyboard::mvkeyboard(TWindow* parent) : TWindow(parent, KeyboardTitle), keys_(MakeKeys()) {
    Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    Attr.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    Attr.X = START_X;
    Attr.Y = START_Y;
    // The panes stand side by side between the two borders: 8 + 144 + 180 + 144 + 144 = 620.
    Attr.W = 2 * BORDER_WIDTH + TEXT_PANE_WIDTH + MAIN_PANE_WIDTH + DATA_PANE_WIDTH + EXTRA_PANE_WIDTH;
    Attr.H = WINDOW_HEIGHT;
    SetBkgndColor(TColor(GetSysColor(COLOR_BTNFACE)));
}

void mvkeyboard::PlaceIn(HWND mainWindow) {
    const RECT place = mvPlaceToolWindowAtFoot(mainWindow, {Attr.W, Attr.H}, HWindow);
    // The place is stored in Attr for a window still to be created; one that already exists is
    // moved as well, without changing its size, order or activation.
    Attr.X = place.left;
    Attr.Y = place.top;
    if (IsWindow()) {
        ::SetWindowPos(HWindow, nullptr, Attr.X, Attr.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Overridden operations

void mvkeyboard::SetupWindow() {
    TWindow::SetupWindow();
    TClientDC dc(GetHandle());
    // The font waits for SetupWindow because its size depends on the screen's resolution. A
    // negative height asks for the character height: 12 points at 96 dots per inch give -16.
    font_ = std::make_unique<TFont>(mvdialog::CommonFontFace,
                                    -MulDiv(FontPoints, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL,
                                    DEFAULT_PITCH | FF_DONTCARE, 0, 0, 0, FontCharSet);
}

void mvkeyboard::Paint(TDC& dc, bool, TRect&) {
    const TBrush face(TColor(GetSysColor(COLOR_WINDOW)));
    const TPen edge(TColor(GetSysColor(COLOR_BTNSHADOW)));
    dc.SelectObject(face);
    dc.SelectObject(edge);
    if (font_ != nullptr) {
        dc.SelectObject(*font_);
    }
    // Otherwise the text would be drawn on a box of the background colour over the key's face.
    dc.SetBkMode(TRANSPARENT);
    for (const TKey& key : keys_) {
        // DrawText takes a writable rectangle, so it gets a copy and the key's own place stays as
        // laid out.
        TRect place = key.place;
        dc.Rectangle(place);
        dc.DrawText(key.caption.c_str(), static_cast<int>(key.caption.size()), place,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// New operations

const mvkeyboard::TKey* mvkeyboard::KeyAt(const TPoint& point) const {
    // The rectangles leave 4 pixels between neighbouring keys; a click there finds no key and
    // types nothing.
    for (const TKey& key : keys_) {
        if (key.place.Contains(point)) {
            return &key;
        }
    }
    return nullptr;
}

// Handlers

// A click never activates the keyboard, so the focus stays where the
// characters are to go.
LRESULT mvkeyboard::EvMouseActivate(WPARAM, LPARAM) {
    activated_ = true;
    // This value refuses the activation but lets the click through, so EvLButtonDown still
    // receives it.
    return MA_NOACTIVATE;
}

void mvkeyboard::EvLButtonDown(UINT, const TPoint& point) {
    if (const TKey* key = KeyAt(point)) {
        Type(*key);
    }
}

void mvkeyboard::EvClose() {
    // Hiding instead of closing keeps the window and its font, so it can be shown again without
    // being created anew.
    ShowWindow(SW_HIDE);
}

// Helpers

void mvkeyboard::Type(const TKey& key) {
    // GetFocus sees the calling thread's windows, so while another program has the focus the
    // result is null and nothing is typed.
    HWND target = GetFocus();
    if (target == nullptr) {
        return;
    }
    // "sin(" goes out as four messages, each handled before the next is sent. The target is
    // fetched once, so the text stays together even if the focus moves meanwhile; the final 1 is
    // the repeat count.
    for (char16_t character : key.text) {
        SendMessageW(target, WM_CHAR, character, 1);
    }
}
