// What the standard controls share: their typed state records kept by
// window handle, the procedure frame that creates and deletes them, the
// dialog font, notifications and control colours asked of the parent,
// drawing of flat faces, marks and arrows, images, the repeat timers and
// the window scroll bars. Internal to the controls (platform/win/ctl*.cpp).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/commctrl.h"

typedef struct _cairo_surface cairo_surface_t;

// The base of every control's state record.
struct mvcontrolstate {
    virtual ~mvcontrolstate() = default;
    // From WM_SETFONT; null draws with the dialog font.
    HFONT font = nullptr;
};

void mvAttachControlState(HWND window, std::shared_ptr<mvcontrolstate> state);
std::shared_ptr<mvcontrolstate> mvFindControlState(HWND window);
void mvDetachControlState(HWND window);
template <typename State> State* mvControlState(HWND window) {
    return dynamic_cast<State*>(mvFindControlState(window).get());
}

// The frame of every control procedure: the state record is made on
// WM_NCCREATE and dropped after WM_NCDESTROY, WM_SETFONT keeps the font
// (redrawing when asked) and WM_GETFONT answers the font in use, and the
// handler gets the record (kept alive for the whole call,
// even when a notification destroys the window meanwhile).
template <typename State, LRESULT (*Handler)(HWND, State&, UINT, WPARAM, LPARAM)>
LRESULT mvControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        mvAttachControlState(window, std::make_shared<State>());
    }
    std::shared_ptr<mvcontrolstate> held = mvFindControlState(window);
    auto* state = dynamic_cast<State*>(held.get());
    if (state == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_SETFONT) {
        state->font = reinterpret_cast<HFONT>(wParam);
    }
    LRESULT result = Handler(window, *state, message, wParam, lParam);
    if (message == WM_SETFONT && LOWORD(static_cast<DWORD_PTR>(lParam)) != 0) {
        InvalidateRect(window, nullptr, TRUE);
    }
    if (message == WM_GETFONT && result == 0) {
        return reinterpret_cast<LRESULT>(mvControlFont(*state));
    }
    if (message == WM_NCDESTROY) {
        mvDetachControlState(window);
    }
    return result;
}

// The messages a control that paints its whole client area answers alike:
// WM_PAINT paints, WM_ERASEBKGND leaves the background to that painting,
// and a double click is one more press. Nothing for other messages.
template <auto Paint, auto Press, typename State>
std::optional<LRESULT> mvPaintedControlMessage(HWND window, State& state, UINT message, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(window, state);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return Press(window, state, lParam);
    default:
        return std::nullopt;
    }
}

// A check box's or radio button's box, and the gap between it and its text.
constexpr int CheckBoxSize = 13;
constexpr int CheckBoxTextGap = 4;

// Fonts: "MS Shell Dlg" at 8 points on the screen, and the one a control draws with.
HFONT mvDialogFont();
HFONT mvControlFont(const mvcontrolstate& state);
// The height of a line of the font (ascent + descent) and its average character width.
SIZE mvFontCell(HFONT font);
// Width of a text in the font.
int mvTextWidth(HDC dc, std::u16string_view text);

// Selects a font into a device context for the lifetime of the object.
class mvscopedfont {
public:
    mvscopedfont(HDC dc, HFONT font) : dc_(dc), previous_(SelectObject(dc, font)) {}
    ~mvscopedfont() { SelectObject(dc_, previous_); }
    mvscopedfont(const mvscopedfont&) = delete;
    mvscopedfont& operator=(const mvscopedfont&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// WM_COMMAND to the parent with the control's id and the code.
void mvNotifyParent(HWND control, WORD code);
// WM_CTLCOLOR... to the parent; its brush, or the platform's default colours when it answers none.
HBRUSH mvControlBrush(HWND control, HDC dc, UINT message);
// The window text as a string.
std::u16string mvWindowText(HWND window);
// Answers WM_GETTEXT: as much of the text as the buffer holds, terminated; the count copied.
LRESULT mvCopyText(std::u16string_view text, WPARAM capacity, LPARAM buffer);

// Texts compared without regard to case, as list boxes sort and search them.
int mvCompareNoCase(std::u16string_view a, std::u16string_view b);
bool mvStartsWithNoCase(std::u16string_view text, std::u16string_view prefix);

// The mouse point of a mouse message, and the key state.
POINT mvPointFromLParam(LPARAM lParam);
bool mvIsKeyDown(int key);

// Drawing in the plain flat style of the controls.
void mvFillSolid(HDC dc, const RECT& rect, COLORREF color);
void mvFrameSolid(HDC dc, const RECT& rect, COLORREF color);
enum class mvarrow { Up, Down, Left, Right };
// A filled triangle centred in the rectangle.
void mvDrawArrow(HDC dc, const RECT& rect, mvarrow direction, COLORREF color);
// A button face (pressed looks sunken and darker); the rectangle shrinks to its content.
void mvDrawButtonFace(HDC dc, RECT& rect, bool pressed, bool isDefault);
// A small arrow button as the scroll bars, combo boxes and up-down controls draw it.
void mvDrawArrowButton(HDC dc, const RECT& rect, mvarrow direction, bool pressed, bool enabled);
// A text in the rectangle, greyed out when disabled.
void mvDrawControlText(HDC dc, std::u16string_view text, RECT rect, UINT format, bool enabled);

// Images of buttons and statics (IMAGE_BITMAP or IMAGE_ICON).
struct mvcontrolimage {
    UINT type;
    HANDLE handle = nullptr;

    // Takes a new image and answers as BM_SETIMAGE and STM_SETIMAGE do: the
    // image replaced when it was of the same type, else null. Nothing for a
    // type that is neither a bitmap nor an icon, and the image stays.
    std::optional<HANDLE> Replace(WPARAM newType, HANDLE newHandle);
    // Answers BM_GETIMAGE and STM_GETIMAGE: the image when it is of the type asked, else null.
    LRESULT Of(WPARAM askedType) const;
};
SIZE mvImageSize(UINT type, HANDLE image);
void mvDrawImage(HDC dc, UINT type, HANDLE image, int x, int y);
// The same, faded towards the button face when the control is disabled.
void mvDrawImage(HDC dc, UINT type, HANDLE image, int x, int y, bool enabled);
// How far a disabled control's image is faded (of 255).
constexpr BYTE DisabledImageFading = 170;
// The size of an icon; false for an unknown one.
bool mvIconSize(HICON icon, SIZE* size);
// An icon's pixels as a new ARGB32 image surface (the caller destroys it):
// opaque where the mask is black, transparent where it is white. Null for
// an unknown icon.
cairo_surface_t* mvIconPixels(HICON icon);

// Timers the controls set on themselves, with ids that the class library's
// own timers (small numbers) never use, and the repeat timing of held buttons.
constexpr UINT_PTR mvRepeatTimer = 0xFF00;
constexpr UINT mvRepeatDelay = 400;
constexpr UINT mvRepeatPeriod = 50;

// The window scroll bars of a control with WS_HSCROLL or WS_VSCROLL: the
// control passes each message here first; true means it was handled with
// the result given (WM_NCCALCSIZE, WM_NCHITTEST, WM_NCPAINT, presses on the
// bars and the tracking that follows them). Scroll codes reach the control
// as WM_HSCROLL and WM_VSCROLL with a null lParam.
bool mvWindowScrollBarMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
// Sets a window scroll bar's range, page and position, showing it while the
// range exceeds the page (always, with keepVisible, disabled when it cannot scroll).
void mvSetWindowScrollBar(HWND window, int bar, int maximum, int page, int position, bool keepVisible);

// The window procedures of the control classes (registered by ctlclasses.cpp).
LRESULT mvButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT mvStaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT mvEditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT mvListBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT mvComboBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT mvScrollBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT mvUpDownProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT mvTrackBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT mvSpreadProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Registers every control class once; true when they are all there.
bool mvRegisterControlClasses();

// A combo box's drop-down list: shown by its combo box, which then gives it
// the mouse (ctllistbox.cpp); a click on an item (accepted) or outside the
// list (not accepted) is reported back to the combo box (ctlcombobox.cpp).
void mvComboListDrop(HWND list);
void mvComboListChoose(HWND combo, bool accepted);
