// The "Button" class: push buttons (the default one framed in the highlight
// colour), check boxes (two- and three-state, automatic or not), radio
// buttons (automatic ones uncheck the others of their WS_GROUP group), group
// boxes (frame and caption only, transparent to the mouse) and owner-drawn
// buttons (WM_DRAWITEM to the parent). Pressed by the left button (held,
// with the mouse captured, clicked when released inside) or the space bar;
// BN_CLICKED goes to the parent after an automatic box has changed. Images
// (BM_SETIMAGE, bitmap or icon) are drawn centred in place of the text.
// Focus is shown by a dotted rectangle; BS_NOTIFY adds BN_SETFOCUS,
// BN_KILLFOCUS and BN_DOUBLECLICKED.
//
// Not here: BS_USERBUTTON painting notifications (drawn as a push button),
// BN_HILITE and BN_UNHILITE, keyboard cues, hot tracking, split and command
// links, image lists (BCM_SETIMAGELIST: visual styles are never in use).
#include <algorithm>
#include <iterator>

#include "platform/win/ctlshared.h"

namespace {

// Takes its look and behaviour from a table row chosen by the low style bits, which is looked up
// when needed rather than stored, so a style change takes effect at once. ButtonHandler gets the
// messages together with the window's mvbuttonstate. Mouse and key handlers go through SetPushed,
// and a release that still finds the button pushed goes on to Click. Click changes automatic boxes
// by sending BM_SETCHECK, which ends in SetCheck, and then notifies the parent. State changes call
// Redraw, which invalidates the window for a later Paint, or for owner-drawn buttons asks the
// parent to draw at once.
enum class mvbuttonkind { Push, Check, Radio, GroupBox, OwnerDraw };

// One row of ButtonTypes. automatic makes Click change the check state itself, threeState lets
// SetCheck store BST_INDETERMINATE, and dialogCode is the whole answer to WM_GETDLGCODE.
struct mvbuttontype {
    mvbuttonkind kind;
    bool automatic;
    bool threeState;
    bool isDefault;
    LRESULT dialogCode;
};

// DLGC_UNDEFPUSHBUTTON tells the dialog manager that this push button can become the default one;
// the BS_DEFPUSHBUTTON row reports DLGC_DEFPUSHBUTTON instead.
constexpr LRESULT PushCode = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
constexpr LRESULT RadioCode = DLGC_BUTTON | DLGC_RADIOBUTTON;

// Indexed by the style's BS_TYPEMASK bits; unknown types behave as push buttons.
constexpr mvbuttontype ButtonTypes[] = {
    {mvbuttonkind::Push, false, false, false, PushCode},                        // BS_PUSHBUTTON
    {mvbuttonkind::Push, false, false, true, DLGC_BUTTON | DLGC_DEFPUSHBUTTON}, // BS_DEFPUSHBUTTON
    {mvbuttonkind::Check, false, false, false, DLGC_BUTTON},                    // BS_CHECKBOX
    {mvbuttonkind::Check, true, false, false, DLGC_BUTTON},                     // BS_AUTOCHECKBOX
    {mvbuttonkind::Radio, false, false, false, RadioCode},                      // BS_RADIOBUTTON
    {mvbuttonkind::Check, false, true, false, DLGC_BUTTON},                     // BS_3STATE
    {mvbuttonkind::Check, true, true, false, DLGC_BUTTON},                      // BS_AUTO3STATE
    {mvbuttonkind::GroupBox, false, false, false, DLGC_STATIC},                 // BS_GROUPBOX
    {mvbuttonkind::Push, false, false, false, PushCode},                        // BS_USERBUTTON
    {mvbuttonkind::Radio, true, false, false, RadioCode},                       // BS_AUTORADIOBUTTON
    {mvbuttonkind::Push, false, false, false, PushCode},                        // BS_PUSHBOX
    {mvbuttonkind::OwnerDraw, false, false, false, DLGC_BUTTON},                // BS_OWNERDRAW
    {mvbuttonkind::Push, false, false, false, PushCode},                        // 0x0C
    {mvbuttonkind::Push, false, false, false, PushCode},                        // 0x0D
    {mvbuttonkind::Push, false, false, false, PushCode},                        // 0x0E
    {mvbuttonkind::Push, false, false, false, PushCode},                        // 0x0F
};
// TypeOf indexes the table with masked bits and no range check, so a row is needed for every value
// from 0 to BS_TYPEMASK (0x0F), 16 in all.
static_assert(std::size(ButtonTypes) == BS_TYPEMASK + 1);

// Pixels between the edge of a push button and its focus rectangle.
constexpr int FocusInset = 3;
constexpr int GroupTextIndent = 8;

// What one button remembers between messages. Its kind and alignment are not here, since they are
// read from the window style.
struct mvbuttonstate : mvcontrolstate {
    // Holds one of the three BST_ check values. SetCheck is the one place that writes it, and it
    // normalises what the caller passed.
    LRESULT check = BST_UNCHECKED;
    // Held down by the mouse or the space bar.
    bool pushed = false;
    // The mouse is captured after a press on the button.
    bool tracking = false;
    // Set by a space press on this button, so that KeyUp ignores a release whose press went to
    // another window.
    bool spaceDown = false;
    mvcontrolimage image{IMAGE_BITMAP};
};

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

// The mask keeps the index within the table, and the reference stays valid because the table is
// constant. A reference taken before BM_SETSTYLE still describes the old type.
const mvbuttontype& TypeOf(HWND window) {
    return ButtonTypes[StyleOf(window) & BS_TYPEMASK];
}

bool IsEnabled(HWND window) {
    return IsWindowEnabled(window) != FALSE;
}

bool HasFocus(HWND window) {
    return GetFocus() == window;
}

// ---------------------------------------------------------------------------
// Painting.

// The DrawText format of the button's text alignment styles.
UINT TextFormat(DWORD style, UINT horizontalDefault) {
    UINT format = horizontalDefault;
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask for both bits.
    switch (style & BS_CENTER) {
    case BS_LEFT:
        format = DT_LEFT;
        break;
    case BS_RIGHT:
        format = DT_RIGHT;
        break;
    case BS_CENTER:
        format = DT_CENTER;
        break;
    // Neither bit is set, so the caller's default stands: centred for push buttons, left for check
    // boxes and radio buttons.
    default:
        break;
    }
    return format | ((style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE);
}

// Places the text's rectangle in the area by the vertical alignment styles
// (centred by default) and returns it; multi-line texts are measured first.
RECT PlaceText(HDC dc, const std::u16string& text, const RECT& area, UINT format, DWORD style) {
    RECT measured = area;
    // DT_CALCRECT draws nothing. A single line changes the right edge to fit the text, while
    // DT_WORDBREAK keeps to the area's width and extends the bottom.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
    int height = measured.bottom - measured.top;
    int width = measured.right - measured.left;
    RECT placed = area;
    // BS_VCENTER is BS_TOP and BS_BOTTOM together; both bits set or none set lead to the centring
    // branch.
    DWORD vertical = style & BS_VCENTER;
    if (vertical == BS_TOP) {
        placed.bottom = placed.top + height;
    } else if (vertical == BS_BOTTOM) {
        placed.top = placed.bottom - height;
    } else {
        // An area from 0 to 30 with text 16 high gives a top of 7 and a bottom of 23.
        placed.top = area.top + (area.bottom - area.top - height) / 2;
        placed.bottom = placed.top + height;
    }
    if ((format & DT_CENTER) != 0) {
        // An area from 10 to 110 with text 40 wide gives a left edge of 40 and a right edge of 80.
        // Text wider than the area starts left of it.
        placed.left = area.left + (area.right - area.left - width) / 2;
    } else if ((format & DT_RIGHT) != 0) {
        placed.left = area.right - width;
    }
    // The right edge is held inside the area, which also limits the focus rectangle that
    // PaintCheckOrRadio derives from this result.
    placed.right = std::min(area.right, placed.left + width);
    return placed;
}

// PlaceText has already moved the rectangle for centred or right-aligned text, so those flags are
// removed here and the text starts at the rectangle's left edge.
void DrawLabel(HDC dc, const std::u16string& text, const RECT& placed, UINT format, bool enabled) {
    mvDrawControlText(dc, text, placed, (format & ~(DT_CENTER | DT_RIGHT)) | DT_NOCLIP, enabled);
}

void PaintImageOrText(HWND window, const mvbuttonstate& state, HDC dc, const RECT& content) {
    // An image replaces the text completely: the window text is not even fetched. An image larger
    // than the content gets a negative offset and hangs over evenly on both sides.
    if (state.image.handle != nullptr) {
        SIZE size = mvImageSize(state.image.type, state.image.handle);
        mvDrawImage(dc, state.image.type, state.image.handle,
                    content.left + (content.right - content.left - size.cx) / 2,
                    content.top + (content.bottom - content.top - size.cy) / 2, IsEnabled(window));
        return;
    }
    std::u16string text = mvWindowText(window);
    DWORD style = StyleOf(window);
    UINT format = TextFormat(style, DT_CENTER);
    DrawLabel(dc, text, PlaceText(dc, text, content, format, style), format, IsEnabled(window));
}

void PaintPush(HWND window, const mvbuttonstate& state, HDC dc, RECT client) {
    FillRect(dc, &client, mvControlBrush(window, dc, WM_CTLCOLORBTN));
    // Set after the brush was requested, so that this colour is the one in the device context when
    // the label is drawn.
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // A push-like check box or radio button looks pressed as long as it is checked or
    // indeterminate, not just while it is held.
    bool down = state.pushed || ((StyleOf(window) & BS_PUSHLIKE) != 0 && state.check != BST_UNCHECKED);
    RECT face = client;
    mvDrawButtonFace(dc, face, down, TypeOf(window).isDefault);
    PaintImageOrText(window, state, dc, face);
    if (HasFocus(window)) {
        RECT focus = client;
        InflateRect(&focus, -FocusInset, -FocusInset);
        DrawFocusRect(dc, &focus);
    }
}

void PaintCheckOrRadio(HWND window, const mvbuttonstate& state, HDC dc, RECT client) {
    DWORD style = StyleOf(window);
    // Push-like boxes share the push button's painting, where the check state shows as a pressed
    // face instead of a mark.
    if ((style & BS_PUSHLIKE) != 0) {
        PaintPush(window, state, dc, client);
        return;
    }
    FillRect(dc, &client, mvControlBrush(window, dc, WM_CTLCOLORSTATIC));
    const mvbuttontype& type = TypeOf(window);
    bool textFirst = (style & BS_LEFTTEXT) != 0;
    RECT box = client;
    RECT content = client;
    // BS_LEFTTEXT puts the box at the right edge and the text before it. Either way the content
    // rectangle stops CheckBoxTextGap short of the box.
    if (textFirst) {
        box.left = client.right - CheckBoxSize;
        content.right = box.left - CheckBoxTextGap;
    } else {
        box.right = client.left + CheckBoxSize;
        content.left = box.right + CheckBoxTextGap;
    }
    UINT mark = type.kind == mvbuttonkind::Radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    // The third state is drawn as a checked mark in the three-state style, so both flags are
    // needed.
    if (state.check == BST_INDETERMINATE) {
        mark |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    } else if (state.check == BST_CHECKED) {
        mark |= DFCS_CHECKED;
    }
    mark |= state.pushed ? DFCS_PUSHED : 0;
    mark |= IsEnabled(window) ? 0 : DFCS_INACTIVE;
    DrawFrameControl(dc, &box, DFC_BUTTON, mark);
    // An image takes the place of the text, and with it goes the focus rectangle, which is
    // measured from the text.
    if (state.image.handle != nullptr) {
        PaintImageOrText(window, state, dc, content);
        return;
    }
    std::u16string text = mvWindowText(window);
    UINT format = TextFormat(style, DT_LEFT);
    RECT placed = PlaceText(dc, text, content, format, style);
    DrawLabel(dc, text, placed, format, IsEnabled(window));
    if (HasFocus(window) && !text.empty()) {
        // One pixel is added around the text, then the result is cut to the client area, since
        // text reaching the window's edge would push the rectangle outside.
        RECT focus{placed.left - 1, placed.top - 1, placed.right + 1, placed.bottom + 1};
        IntersectRect(&focus, &focus, &client);
        DrawFocusRect(dc, &focus);
    }
}

void PaintGroupBox(HWND window, HDC dc, RECT client) {
    // The brush covers just the gap behind the caption. The inside of the box is not filled, so
    // what the parent painted there stays visible.
    HBRUSH background = mvControlBrush(window, dc, WM_CTLCOLORSTATIC);
    std::u16string text = mvWindowText(window);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    // The frame runs through the middle of the caption's line.
    RECT frame{client.left, client.top + metrics.tmHeight / 2, client.right, client.bottom};
    mvFrameSolid(dc, frame, GetSysColor(COLOR_BTNSHADOW));
    if (text.empty()) {
        return;
    }
    RECT caption{client.left + GroupTextIndent, client.top, client.right - GroupTextIndent,
                 client.top + metrics.tmHeight};
    // Measuring sets the right edge to the text's own width, which for a long caption may pass the
    // box; the next step limits it again.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption, DT_SINGLELINE | DT_CALCRECT);
    caption.right = std::min(caption.right, client.right - GroupTextIndent);
    // The caption's background hides the frame under it (a gap of two pixels each side).
    RECT gap{caption.left - 2, caption.top, caption.right + 2, caption.bottom};
    // With GroupTextIndent at 8, a client area starting at 0 and a caption 50 wide, the caption
    // runs from 8 to 58 and the gap from 6 to 60. It must be filled after the frame is drawn and
    // before the text.
    FillRect(dc, &gap, background);
    DrawLabel(dc, text, caption, DT_SINGLELINE | DT_LEFT, IsEnabled(window));
}

// The owner draws the whole button; action says what changed.
void DrawOwnerButton(HWND window, const mvbuttonstate& state, HDC dc, UINT action) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetWindowLongPtrW(window, GWLP_ID));
    item.itemAction = action;
    item.itemState = (state.pushed ? ODS_SELECTED : 0) | (HasFocus(window) ? ODS_FOCUS : 0) |
                     (IsEnabled(window) ? 0 : ODS_DISABLED);
    item.hwndItem = window;
    item.hDC = dc;
    GetClientRect(window, &item.rcItem);
    // The returned brush is not used, because filling the background is left to the owner.
    mvControlBrush(window, dc, WM_CTLCOLORBTN);
    // SendMessageW returns after the parent has drawn, so passing the address of a local structure
    // works; posting the message would not.
    SendMessageW(GetParent(window), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void Paint(HWND window, mvbuttonstate& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    mvscopedfont font(dc, mvControlFont(state));
    switch (TypeOf(window).kind) {
    case mvbuttonkind::Push:
        PaintPush(window, state, dc, client);
        break;
    case mvbuttonkind::Check:
    case mvbuttonkind::Radio:
        PaintCheckOrRadio(window, state, dc, client);
        break;
    case mvbuttonkind::GroupBox:
        PaintGroupBox(window, dc, client);
        break;
    case mvbuttonkind::OwnerDraw:
        DrawOwnerButton(window, state, dc, ODA_DRAWENTIRE);
        break;
    }
    EndPaint(window, &paint);
}

// Shows a change of state: owner-drawn buttons are drawn at once with what
// changed, the others repaint.
void Redraw(HWND window, mvbuttonstate& state, UINT action) {
    if (TypeOf(window).kind != mvbuttonkind::OwnerDraw) {
        // Several changes before the next WM_PAINT merge into one repaint, which reads the state
        // as it is then.
        InvalidateRect(window, nullptr, TRUE);
        return;
    }
    HDC dc = GetDC(window);
    DrawOwnerButton(window, state, dc, action);
    ReleaseDC(window, dc);
}

// A group box has no background of its own: a new caption is shown by
// repainting what lies under the box.
void RedrawGroupBox(HWND window) {
    HWND parent = GetParent(window);
    RECT area;
    GetWindowRect(window, &area);
    // GetWindowRect gives screen coordinates, while InvalidateRect on the parent needs the
    // parent's client coordinates. The two points converted are the rectangle's corners.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
    InvalidateRect(parent, &area, TRUE);
}

// ---------------------------------------------------------------------------
// Behaviour.

void SetPushed(HWND window, mvbuttonstate& state, bool pushed) {
    // Repeated calls with the same value do nothing, so mouse moves during a press redraw just
    // when the pointer crosses the button's edge.
    if (state.pushed != pushed) {
        state.pushed = pushed;
        Redraw(window, state, ODA_SELECT);
    }
}

// Handles BM_SETCHECK, both from outside and from Click. It does not notify the parent and leaves
// the rest of the group alone; those steps belong to Click and UncheckGroup.
void SetCheck(HWND window, mvbuttonstate& state, WPARAM check) {
    const mvbuttontype& type = TypeOf(window);
    if (type.kind != mvbuttonkind::Check && type.kind != mvbuttonkind::Radio) {
        return;
    }
    // Any nonzero value means checked, except BST_INDETERMINATE on a three-state type. A value of
    // 2 sent to a BS_CHECKBOX is therefore stored as BST_CHECKED.
    LRESULT wanted = static_cast<LRESULT>(check) == BST_INDETERMINATE && type.threeState ? BST_INDETERMINATE
                     : check != 0                                                        ? BST_CHECKED
                                                                                         : BST_UNCHECKED;
    if (type.kind == mvbuttonkind::Radio) {
        // The checked radio button of a group is the one Tab reaches.
        DWORD style = StyleOf(window);
        DWORD tabStop = wanted == BST_CHECKED ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
        // Runs even if the check state stays the same, so a radio button created with WS_TABSTOP
        // loses it when told to uncheck again.
        if (tabStop != style) {
            SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(tabStop));
        }
    }
    if (state.check != wanted) {
        state.check = wanted;
        Redraw(window, state, ODA_SELECT);
    }
}

bool IsAutoRadio(HWND window) {
    // The dialog code is asked first because the low style bits have other meanings in other
    // window classes; a sibling of another class could carry the same bits by chance.
    return (SendMessageW(window, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0 &&
           (StyleOf(window) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

// Unchecks the other automatic radio buttons of the window's group: the
// siblings from the nearest WS_GROUP at or before it up to the next WS_GROUP.
void UncheckGroup(HWND window) {
    HWND first = window;
    // Walks back to the start of the group. Without any WS_GROUP before the window, the first
    // sibling serves as the start.
    while ((StyleOf(first) & WS_GROUP) == 0) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (previous == nullptr) {
            break;
        }
        first = previous;
    }
    for (HWND sibling = first; sibling != nullptr; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        // The starting sibling may carry WS_GROUP itself, so the test for the next group must skip
        // it.
        if (sibling != first && (StyleOf(sibling) & WS_GROUP) != 0) {
            break;
        }
        if (sibling != window && IsAutoRadio(sibling)) {
            SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

// The button was clicked: automatic boxes change, then the parent hears of it.
void Click(HWND window, mvbuttonstate& state) {
    const mvbuttontype& type = TypeOf(window);
    if (type.kind == mvbuttonkind::GroupBox) {
        return;
    }
    if (type.automatic && type.kind == mvbuttonkind::Check) {
        // Three-state boxes go unchecked, checked, indeterminate, unchecked; two-state boxes
        // switch between the first two.
        LRESULT next = state.check == BST_UNCHECKED                    ? BST_CHECKED
                       : state.check == BST_CHECKED && type.threeState ? BST_INDETERMINATE
                                                                       : BST_UNCHECKED;
        // Sent as a message rather than calling SetCheck, so that a subclass procedure on the
        // button sees the change too.
        SendMessageW(window, BM_SETCHECK, static_cast<WPARAM>(next), 0);
    } else if (type.automatic && type.kind == mvbuttonkind::Radio) {
        SendMessageW(window, BM_SETCHECK, BST_CHECKED, 0);
        UncheckGroup(window);
    }
    // Comes after the check state is settled, so a parent that asks with BM_GETCHECK in its
    // handler gets the new value.
    mvNotifyParent(window, BN_CLICKED);
}

bool Notifies(HWND window) {
    return (StyleOf(window) & BS_NOTIFY) != 0;
}

LRESULT ButtonDown(HWND window, mvbuttonstate& state, UINT message) {
    const mvbuttontype& type = TypeOf(window);
    if (type.kind == mvbuttonkind::GroupBox) {
        return 0;
    }
    // A double click is still handled as a press afterwards, so BN_DOUBLECLICKED comes in addition
    // to the BN_CLICKED that follows the release.
    if (message == WM_LBUTTONDBLCLK &&
        (Notifies(window) || type.kind == mvbuttonkind::Radio || type.kind == mvbuttonkind::OwnerDraw)) {
        mvNotifyParent(window, BN_DOUBLECLICKED);
    }
    SetFocus(window);
    SetCapture(window);
    state.tracking = true;
    SetPushed(window, state, true);
    return 0;
}

LRESULT ButtonUp(HWND window, mvbuttonstate& state) {
    // A release without a press on this button, as when the mouse went down elsewhere, must not
    // click.
    if (!state.tracking) {
        return 0;
    }
    // Cleared before ReleaseCapture, because that causes WM_CAPTURECHANGED, whose handler treats a
    // set flag as an interrupted press.
    state.tracking = false;
    // MouseMoved clears pushed while the pointer is outside, so this value tells whether the
    // release happened inside. It has to be read before SetPushed resets it.
    bool clicked = state.pushed;
    SetPushed(window, state, false);
    ReleaseCapture();
    if (clicked) {
        Click(window, state);
    }
    return 0;
}

LRESULT MouseMoved(HWND window, mvbuttonstate& state, LPARAM lParam) {
    if (state.tracking) {
        RECT client;
        GetClientRect(window, &client);
        // The capture delivers moves outside the window as well: leaving pops the button up and
        // coming back pushes it down again.
        SetPushed(window, state, PtInRect(&client, mvPointFromLParam(lParam)) != FALSE);
    }
    return 0;
}

LRESULT KeyDown(HWND window, mvbuttonstate& state, WPARAM key, LPARAM lParam) {
    // Bit 30 says the key was already down. Ignoring auto-repeat keeps a held space bar from
    // pressing the button anew.
    bool repeated = (lParam & (1 << 30)) != 0;
    if (key == VK_SPACE && !repeated && TypeOf(window).kind != mvbuttonkind::GroupBox) {
        state.spaceDown = true;
        SetPushed(window, state, true);
    }
    return 0;
}

LRESULT KeyUp(HWND window, mvbuttonstate& state, WPARAM key) {
    if (key == VK_SPACE && state.spaceDown) {
        state.spaceDown = false;
        // Something may have released the button in the meantime, BM_SETSTATE for one, and then
        // letting go of the space bar does not click.
        bool clicked = state.pushed;
        SetPushed(window, state, false);
        if (clicked) {
            Click(window, state);
        }
    }
    return 0;
}

LRESULT FocusChanged(HWND window, mvbuttonstate& state, bool gained) {
    // Losing the focus abandons a press by mouse or space bar without a click, and a later key
    // release or button release finds its flag cleared.
    if (!gained) {
        state.spaceDown = false;
        // Another window may hold the capture by now, and releasing that one would break its own
        // mouse handling.
        if (state.tracking && GetCapture() == window) {
            ReleaseCapture();
        }
        state.tracking = false;
        state.pushed = false;
    }
    Redraw(window, state, ODA_FOCUS);
    if (Notifies(window)) {
        mvNotifyParent(window, gained ? BN_SETFOCUS : BN_KILLFOCUS);
    }
    return 0;
}

LRESULT SetImage(HWND window, mvbuttonstate& state, WPARAM type, LPARAM image) {
    std::optional<HANDLE> previous = state.image.Replace(type, reinterpret_cast<HANDLE>(image));
    // Replace returned nothing, so there is no earlier image to hand back and no reason to
    // repaint.
    if (!previous) {
        return 0;
    }
    InvalidateRect(window, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(*previous);
}

LRESULT SetStyle(HWND window, WPARAM style, LPARAM redraw) {
    DWORD current = StyleOf(window);
    // Just the low word, with the BS_ bits, is replaced. WS_ bits such as WS_GROUP and WS_TABSTOP
    // sit in the high word and survive.
    DWORD wanted = (current & 0xFFFF0000u) | (static_cast<DWORD>(style) & 0xFFFFu);
    if (wanted != current) {
        SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(wanted));
    }
    if (redraw != 0) {
        InvalidateRect(window, nullptr, TRUE);
    }
    return 0;
}

LRESULT ButtonHandler(HWND window, mvbuttonstate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(window, state);
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, which avoids flicker; the paint routines fill what
        // they need.
        return 1;
    case WM_NCHITTEST:
        if (TypeOf(window).kind == mvbuttonkind::GroupBox) {
            // Mouse messages pass on to the windows beneath, so controls placed inside the box can
            // be clicked.
            return HTTRANSPARENT;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return ButtonDown(window, state, message);
    case WM_MOUSEMOVE:
        return MouseMoved(window, state, lParam);
    case WM_LBUTTONUP:
        return ButtonUp(window, state);
    case WM_CAPTURECHANGED:
        // The capture was taken away in the middle of a press. The button pops up and no click
        // follows.
        if (state.tracking) {
            state.tracking = false;
            SetPushed(window, state, false);
        }
        return 0;
    case WM_KEYDOWN:
        return KeyDown(window, state, wParam, lParam);
    case WM_KEYUP:
        return KeyUp(window, state, wParam);
    case WM_SETFOCUS:
        return FocusChanged(window, state, true);
    case WM_KILLFOCUS:
        return FocusChanged(window, state, false);
    case WM_GETDLGCODE:
        return TypeOf(window).dialogCode;
    case WM_SETTEXT: {
        // DefWindowProcW stores the text, so it has to run before the repaint is requested.
        LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        if (TypeOf(window).kind == mvbuttonkind::GroupBox) {
            RedrawGroupBox(window);
        } else {
            InvalidateRect(window, nullptr, TRUE);
        }
        return result;
    }
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case BM_GETCHECK:
        return state.check;
    case BM_SETCHECK:
        SetCheck(window, state, wParam);
        return 0;
    case BM_GETSTATE:
        // The BST_ values are separate bits: checked (1), pushed (4) and focused (8) together give
        // 13.
        return state.check | (state.pushed ? BST_PUSHED : 0) | (HasFocus(window) ? BST_FOCUS : 0);
    case BM_SETSTATE:
        SetPushed(window, state, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        return SetStyle(window, wParam, lParam);
    case BM_CLICK:
        // As the platform does: a press and a release on the button itself.
        if (IsEnabled(window)) {
            // No mouse move comes between the two messages, so the button is still pushed at the
            // release and ButtonUp counts it as a click, whatever the position in lParam.
            SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            SendMessageW(window, WM_LBUTTONUP, 0, 0);
        }
        return 0;
    case BM_SETIMAGE:
        return SetImage(window, state, wParam, lParam);
    case BM_GETIMAGE:
        return state.image.Of(wParam);
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

LRESULT mvButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return mvControlProcedure<mvbuttonstate, ButtonHandler>(window, message, wParam, lParam);
}
