// MessageBox: a modal dialog made from a template in memory: the icon of
// MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION or MB_ICONASTERISK drawn
// at the left, the text wrapped beside it (right-aligned with MB_RIGHT,
// right-to-left reading with MB_RTLREADING) in a static with id 0xFFFF,
// and the buttons of the type (MB_OK to MB_CANCELTRYCONTINUE) centred
// below, MB_DEFBUTTON2 or 3 choosing the default. Escape and closing answer
// IDCANCEL when the box has Cancel, IDOK for MB_OK, and nothing otherwise.
// The box is laid out in pixels from dialog units of the message font, so
// it grows with the display's resolution.
//
// XMessageBox is the same box in a font the caller chooses. Not here: its
// "do not ask again" check box and remembered answers, MB_HELP, MB_TASKMODAL and MB_SYSTEMMODAL (only the
// owner is disabled), MB_TOPMOST, MB_SETFOREGROUND, and sounds.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win/commctrl.h"
#include "platform/win/mvdialogfactory.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/wingdi.h"
#include "platform/win/xmessagebox.h"

namespace {

// Runs message boxes as modal dialogs built in memory. MessageBoxW and XMessageBox each prepare an
// mvmessagebox with the font and pass it to RunMessageBox, which checks the type, fills in
// buttons, icon and escape answer, and starts the template from BuildTemplate. The template is
// given no positions: at WM_INITDIALOG, LayOut measures the text in the dialog's font, places the
// controls, notes the icon's rectangle and sizes the window. WM_PAINT then draws the icon there,
// and WM_COMMAND turns a button id into the answer. The mvmessagebox lives on the stack of the
// public function while the dialog holds a pointer to it.
constexpr int TextId = 0xFFFF;
constexpr int MostButtons = 3;
constexpr WORD MessagePointSize = 8;
constexpr const char16_t* MessageFace = u"MS Shell Dlg";
// Stands in for a null caption; an empty one is kept as it is.
constexpr const char16_t* DefaultCaption = u"Error";

// Sizes in dialog units of the message font.
constexpr int Margin = 7;
constexpr int ButtonWidth = 50;
constexpr int ButtonHeight = 14;
constexpr int ButtonGap = 4;
// The width at which the text wraps; the box itself gets wider by the margins and the icon.
constexpr int WidestText = 280;
// The icon is 32 pixels at 96 dpi.
constexpr int IconPixelsAt96 = 32;

// Slots of ids past count are 0 and no button, so searches must stop at count and not at the end
// of the array.
struct mvboxbuttons {
    int count;
    std::array<int, MostButtons> ids;
};

// Indexed by the MB_ type (MB_OK ... MB_CANCELTRYCONTINUE).
constexpr mvboxbuttons ButtonsOfType[] = {
    {1, {IDOK}},
    {2, {IDOK, IDCANCEL}},
    {3, {IDABORT, IDRETRY, IDIGNORE}},
    {3, {IDYES, IDNO, IDCANCEL}},
    {2, {IDYES, IDNO}},
    {2, {IDRETRY, IDCANCEL}},
    {3, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}},
};

// Indexed by the button id (IDOK = 1 ... IDCONTINUE = 11).
constexpr const char16_t* ButtonTexts[] = {
    u"",     u"OK",  u"Cancel", u"&Abort", u"&Retry",     u"&Ignore",
    u"&Yes", u"&No", u"Close",  u"Help",   u"&Try Again", u"&Continue",
};

// None does two jobs: LayOut reserves no room for an icon, and DrawBoxIcon draws nothing.
enum class mviconshape { None, Circle, Triangle };

struct mvboxicon {
    mviconshape shape;
    COLORREF fill;
    // The mark on it: a letter, or a cross drawn with lines when null.
    const char16_t* glyph;
    COLORREF glyphColor;
};

// Indexed by the MB_ICON value >> 4.
constexpr mvboxicon IconsOfType[] = {
    {mviconshape::None, 0, u"", 0},
    {mviconshape::Circle, RGB(232, 17, 35), nullptr, RGB(255, 255, 255)},
    {mviconshape::Circle, RGB(0, 99, 177), u"?", RGB(255, 255, 255)},
    {mviconshape::Triangle, RGB(255, 185, 0), u"!", RGB(0, 0, 0)},
    {mviconshape::Circle, RGB(0, 99, 177), u"i", RGB(255, 255, 255)},
};

// What the box's dialog procedure needs, handed over with WM_INITDIALOG.
struct mvmessagebox {
    UINT type = 0;
    const char16_t* fontFace = MessageFace;
    WORD pointSize = MessagePointSize;
    mvboxbuttons buttons{};
    int escapeAnswer = 0;
    const mvboxicon* icon = nullptr;
    RECT iconPlace{};
};

// Gives IDCANCEL for each type that has that button, IDOK for MB_OK, and 0 for the others, such as
// MB_YESNO. WM_COMMAND takes 0 to mean that Escape and closing are ignored.
int EscapeAnswerOf(UINT type, const mvboxbuttons& buttons) {
    const auto* end = buttons.ids.begin() + buttons.count;
    if (std::find(buttons.ids.begin(), end, IDCANCEL) != end) {
        return IDCANCEL;
    }
    return (type & MB_TYPEMASK) == MB_OK ? IDOK : 0;
}

mvdialogtemplate BuildTemplate(const std::u16string& text, const std::u16string& caption,
                               const mvmessagebox& box) {
    mvdialogtemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    dialog.pointSize = box.pointSize;
    dialog.fontFace = box.fontFace;
    dialog.caption = caption;
    mvdialogitem message;
    message.className = WC_STATICW;
    message.text = text;
    message.id = TextId;
    // SS_NOPREFIX keeps an ampersand in the caller's text as a character; MeasureText uses
    // DT_NOPREFIX to match, or the measured width would be off.
    message.style =
        WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOPREFIX | ((box.type & MB_RIGHT) != 0 ? SS_RIGHT : SS_LEFT);
    message.exStyle = (box.type & MB_RTLREADING) != 0 ? WS_EX_RTLREADING : 0;
    dialog.items.push_back(message);
    // MB_DEFBUTTON2 is 0x100, which gives index 1. An index the box has no button for, say the
    // third of an MB_OKCANCEL box, falls back to the first button below.
    const int defaultIndex = static_cast<int>((box.type & MB_DEFMASK) >> 8);
    for (int i = 0; i < box.buttons.count; ++i) {
        mvdialogitem button;
        button.className = WC_BUTTONW;
        button.id = box.buttons.ids[static_cast<size_t>(i)];
        button.text = ButtonTexts[button.id];
        const bool isDefault = i == (defaultIndex < box.buttons.count ? defaultIndex : 0);
        // WS_GROUP on the first button ends the group of the text and starts one that holds all
        // the buttons, so the arrow keys move among them.
        button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                       (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        dialog.items.push_back(button);
    }
    return dialog;
}

// The rectangle starts at 0, so after the mapping its right and bottom are the width and height in
// pixels. A 0 asks for one direction only.
RECT Units(HWND dialog, int x, int y) {
    RECT units{0, 0, x, y};
    MapDialogRect(dialog, &units);
    return units;
}

SIZE MeasureText(HWND dialog, const mvmessagebox& box, int widest) {
    HWND message = GetDlgItem(dialog, TextId);
    // One unit more than the text, for the terminator; length does not count it and is what
    // DrawTextW gets.
    std::vector<WCHAR> text(static_cast<size_t>(GetWindowTextLengthW(message)) + 1);
    const int length = GetWindowTextW(message, text.data(), static_cast<int>(text.size()));
    HDC dc = GetDC(dialog);
    // Measured in the font the dialog has, as a fresh device context starts with another one. The
    // old font goes back before the context is released.
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    RECT bounds{0, 0, widest, 0};
    const UINT format = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX |
                        ((box.type & MB_RTLREADING) != 0 ? DT_RTLREADING : 0);
    DrawTextW(dc, text.data(), length, &bounds, format);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// Centred over the owner when there is one, else on the screen; kept on the screen.
void PlaceBox(HWND dialog, SIZE client) {
    RECT frame{0, 0, client.cx, client.cy};
    // The layout yields the size of the client area; this adds the frame and caption that the
    // dialog's own styles call for, since SetWindowPos takes the outer size.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT over{0, 0, screen.cx, screen.cy};
    HWND owner = GetWindow(dialog, GW_OWNER);
    // A hidden owner is treated like none, and the box is centred on the screen.
    if (owner != nullptr && IsWindowVisible(owner)) {
        GetWindowRect(owner, &over);
    }
    const int x =
        std::clamp<int>((over.left + over.right - size.cx) / 2, 0, std::max<int>(screen.cx - size.cx, 0));
    const int y =
        std::clamp<int>((over.top + over.bottom - size.cy) / 2, 0, std::max<int>(screen.cy - size.cy, 0));
    SetWindowPos(dialog, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void LayOut(HWND dialog, mvmessagebox& box) {
    const RECT margin = Units(dialog, Margin, Margin);
    const RECT button = Units(dialog, ButtonWidth, ButtonHeight);
    const RECT gap = Units(dialog, ButtonGap, 0);
    HDC screen = GetDC(nullptr);
    // 32 pixels at 96 dpi, 48 at 144 dpi. Without an icon the size is 0, and textLeft below drops
    // the icon's margin as well.
    const int iconSize = box.icon->shape == mviconshape::None
                             ? 0
                             : MulDiv(IconPixelsAt96, GetDeviceCaps(screen, LOGPIXELSY), 96);
    ReleaseDC(nullptr, screen);
    const SIZE text = MeasureText(dialog, box, Units(dialog, WidestText, 0).right);
    // With a margin of 10 and an icon of 32 the text starts at 10 + 32 + 10 = 52, without an icon
    // at 10.
    const int textLeft = margin.right + (iconSize > 0 ? iconSize + margin.right : 0);
    const int contentHeight = std::max<int>(iconSize, text.cy);
    const int buttonsWidth = box.buttons.count * button.right + (box.buttons.count - 1) * gap.right;
    // The wider of the text row and the button row decides, so a short text cannot cut off three
    // buttons. The height is the taller of icon and text, the button, and three margins: above,
    // between and below.
    const SIZE client{std::max<LONG>(textLeft + text.cx + margin.right, buttonsWidth + 2 * margin.right),
                      margin.bottom + contentHeight + margin.bottom + button.bottom + margin.bottom};

    // Kept in the box because WM_PAINT comes later and draws the icon from it.
    box.iconPlace = {margin.right, margin.bottom, margin.right + iconSize, margin.bottom + iconSize};
    // A text lower than the icon is centred beside it: 16 against 32 pixels moves it down by 8. A
    // higher text starts at the margin, and the icon stays at the top.
    const int textTop = margin.bottom + (contentHeight - text.cy) / 2;
    MoveWindow(GetDlgItem(dialog, TextId), textLeft, textTop, text.cx, text.cy, FALSE);
    // The row is centred as a whole; buttonsWidth counts one gap less than there are buttons.
    int x = (client.cx - buttonsWidth) / 2;
    const int y = margin.bottom + contentHeight + margin.bottom;
    for (int i = 0; i < box.buttons.count; ++i) {
        MoveWindow(GetDlgItem(dialog, box.buttons.ids[static_cast<size_t>(i)]), x, y, button.right,
                   button.bottom, FALSE);
        x += button.right + gap.right;
    }
    PlaceBox(dialog, client);
}

void DrawCross(HDC dc, const RECT& place, COLORREF color) {
    const int size = place.right - place.left;
    // For an icon of 32 the strokes run from 10 to 22 and are 4 pixels thick. The pen is at least
    // 1 pixel wide, also for a tiny icon.
    const int inset = size * 5 / 16;
    HPEN pen = CreatePen(PS_SOLID, std::max(size / 8, 1), color);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, place.left + inset, place.top + inset, nullptr);
    LineTo(dc, place.right - inset, place.bottom - inset);
    MoveToEx(dc, place.right - inset, place.top + inset, nullptr);
    LineTo(dc, place.left + inset, place.bottom - inset);
    // The pen has to be out of the device context before it is deleted. Putting the previous one
    // back also returns the null pen that DrawBoxIcon selected.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void DrawGlyph(HDC dc, const mvboxicon& icon, const RECT& place) {
    const int size = place.right - place.left;
    LOGFONTW font;
    // A negative height asks for the height of the characters without the internal leading: 24
    // pixels for an icon of 32.
    font.lfHeight = -(size * 3 / 4);
    font.lfWeight = FW_BOLD;
    // Six units: the five letters and the terminator.
    std::copy_n(u"Arial", 6, font.lfFaceName);
    HFONT glyphFont = CreateFontIndirectW(&font);
    HGDIOBJ previousFont = SelectObject(dc, glyphFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, icon.glyphColor);
    RECT glyphPlace = place;
    if (icon.shape == mviconshape::Triangle) {
        // The middle of a triangle's area lies below that of its rectangle. Lowering just the top
        // edge by 5 of 32 pixels moves the centred mark down by about half of that.
        glyphPlace.top += size / 6;
    }
    DrawTextW(dc, icon.glyph, -1, &glyphPlace, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previousFont);
    DeleteObject(glyphFont);
}

void DrawBoxIcon(HDC dc, const mvboxicon& icon, const RECT& place) {
    if (icon.shape == mviconshape::None) {
        return;
    }
    HBRUSH fill = CreateSolidBrush(icon.fill);
    HGDIOBJ previousBrush = SelectObject(dc, fill);
    // The null pen leaves out the outline, so that only the fill shows.
    HGDIOBJ previousPen = SelectObject(dc, GetStockObject(NULL_PEN));
    const int size = place.right - place.left;
    if (icon.shape == mviconshape::Circle) {
        Ellipse(dc, place.left, place.top, place.right, place.bottom);
    } else {
        // For an icon of 32 at the origin the tip is at (16, 2) and the base runs from (0, 30) to
        // (32, 30).
        const POINT corners[] = {{place.left + size / 2, place.top + size / 16},
                                 {place.right, place.bottom - size / 16},
                                 {place.left, place.bottom - size / 16}};
        Polygon(dc, corners, 3);
    }
    if (icon.glyph == nullptr) {
        DrawCross(dc, place, icon.glyphColor);
    } else {
        DrawGlyph(dc, icon, place);
    }
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    DeleteObject(fill);
}

// Null until WM_INITDIALOG has stored the pointer, so the handlers for other messages must test
// it.
mvmessagebox* BoxOf(HWND dialog) {
    return reinterpret_cast<mvmessagebox*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

bool IsButtonOf(const mvmessagebox& box, int id) {
    const auto* end = box.buttons.ids.begin() + box.buttons.count;
    return std::find(box.buttons.ids.begin(), end, id) != end;
}

INT_PTR MessageBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        auto* box = reinterpret_cast<mvmessagebox*>(lParam);
        // Stored before LayOut, so that a message handled while the controls are moved already
        // finds the box.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        LayOut(dialog, *box);
        const auto defaultId = static_cast<DWORD_PTR>(SendMessageW(dialog, DM_GETDEFID, 0, 0));
        // TRUE says that the first argument is a window and not a direction. The default button's
        // id is in the low word of the DM_GETDEFID answer.
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, LOWORD(defaultId))),
                     TRUE);
        // FALSE because the focus was set just above; with TRUE the dialog would give it to its
        // first tab stop, which is wrong for MB_DEFBUTTON2.
        return FALSE;
    }
    case WM_COMMAND: {
        mvmessagebox* box = BoxOf(dialog);
        const int id = LOWORD(wParam);
        // Escape and closing arrive as IDCANCEL. In a box with Cancel this branch answers them
        // like a click; in an MB_OK box the next one answers IDOK; in an MB_YESNO box neither
        // applies and the box stays open.
        if (box != nullptr && IsButtonOf(*box, id)) {
            EndDialog(dialog, id);
        } else if (box != nullptr && id == IDCANCEL && box->escapeAnswer != 0) {
            EndDialog(dialog, box->escapeAnswer);
        }
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint and EndPaint run even without a box, because they mark the window as painted;
        // otherwise WM_PAINT would keep coming.
        HDC dc = BeginPaint(dialog, &paint);
        if (mvmessagebox* box = BoxOf(dialog)) {
            DrawBoxIcon(dc, *box->icon, box->iconPlace);
        }
        EndPaint(dialog, &paint);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

namespace {

// The caller makes box and sets its font beforehand; the other fields are filled in here. It must
// live until RunModal returns, as the dialog works on it through the pointer.
int RunMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, mvmessagebox& box) {
    const UINT buttonType = type & MB_TYPEMASK;
    const UINT iconType = (type & MB_ICONMASK) >> 4;
    // Both numbers index tables, so they are checked before use: button types above 6 and icon
    // values above 4 are refused. An owner that is no longer a window also gives 0, before
    // anything is shown or noted.
    if (buttonType >= std::size(ButtonsOfType) || iconType >= std::size(IconsOfType) ||
        (owner != nullptr && !IsWindow(owner))) {
        return 0;
    }
    box.type = type;
    box.buttons = ButtonsOfType[buttonType];
    box.escapeAnswer = EscapeAnswerOf(type, box.buttons);
    box.icon = &IconsOfType[iconType];
    const std::u16string body = text != nullptr ? text : u"";
    const std::u16string title = caption != nullptr ? caption : DefaultCaption;
    // Noted before the box runs, with the caption and text it will show, null ones already
    // replaced.
    mvscripteddialogs::NoteAsked({mvdialogkind::MessageBox, title, body, type, owner});
    const INT_PTR answer = mvdialogfactory::RunModal(nullptr, BuildTemplate(body, title, box), owner,
                                                     MessageBoxProcedure, reinterpret_cast<LPARAM>(&box));
    // Button ids are positive, so a failure to run the dialog comes out as 0.
    return answer > 0 ? static_cast<int>(answer) : 0;
}

} // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    mvmessagebox box;
    return RunMessageBox(owner, text, caption, type, box);
}

// The font's height is in the screen's pixels (negative: the character
// height); the template wants points.
int XMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, const XMSGBOXPARAMS* params) {
    mvmessagebox box;
    std::u16string face;
    // The caller's font counts only when it names a face; without one its height is ignored too
    // and the defaults stay.
    if (params != nullptr && params->font.lfFaceName[0] != 0) {
        face = params->font.lfFaceName;
        // fontFace points into face, so face is declared outside this block to last until
        // RunMessageBox returns.
        box.fontFace = face.c_str();
        HDC screen = GetDC(nullptr);
        const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        ReleaseDC(nullptr, screen);
        const LONG height = params->font.lfHeight < 0 ? -params->font.lfHeight : params->font.lfHeight;
        if (height > 0 && dpi > 0) {
            // Rounded to the nearest point by adding half of dpi: at 96 dpi a height of -13 gives
            // (13 * 72 + 48) / 96 = 10. The result is held between 1 and 72, and a height of 0
            // keeps the default size.
            box.pointSize = static_cast<WORD>(std::clamp<LONG>((height * 72 + dpi / 2) / dpi, 1, 72));
        }
    }
    return RunMessageBox(owner, text, caption, type, box);
}
