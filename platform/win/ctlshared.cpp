// What the standard controls share (see ctlshared.h), and the frame drawing
// helpers DrawEdge and DrawFrameControl in the controls' flat style.
#include "platform/win/ctlshared.h"

#include <algorithm>
#include <locale.h>
#include <map>
#include <unordered_map>
#include <wctype.h>

#include "platform/win/wingdiblend.h"

namespace {

// The map shares ownership with whoever has looked a state up, so removing an entry does not
// destroy a state that is still in use.
std::unordered_map<HWND, std::shared_ptr<mvcontrolstate>>& States() {
    static std::unordered_map<HWND, std::shared_ptr<mvcontrolstate>> states;
    return states;
}

constexpr int DialogFontPoints = 8;
// In pixels, and the same at every screen resolution, unlike the dialog font.
constexpr int CheckMarkSize = 13;

// The system owns the brushes from GetSysColorBrush, so nothing is deleted here, in contrast to
// mvFillSolid.
void FillSystem(HDC dc, const RECT& rect, int color) {
    FillRect(dc, &rect, GetSysColorBrush(color));
}

// One edge line pair: colour a on the top and left, b on the bottom and right.
void DrawEdgeLines(HDC dc, const RECT& r, UINT sides, int a, int b) {
    // The order decides the corners: bottom and right are drawn after top and left, so colour b
    // wins the pixels at the top right and bottom left.
    if ((sides & BF_TOP) != 0) {
        FillSystem(dc, {r.left, r.top, r.right, r.top + 1}, a);
    }
    if ((sides & BF_LEFT) != 0) {
        FillSystem(dc, {r.left, r.top, r.left + 1, r.bottom}, a);
    }
    if ((sides & BF_BOTTOM) != 0) {
        FillSystem(dc, {r.left, r.bottom - 1, r.right, r.bottom}, b);
    }
    if ((sides & BF_RIGHT) != 0) {
        FillSystem(dc, {r.right - 1, r.top, r.right, r.bottom}, b);
    }
}

// Only sides that carry a line move inwards. {0, 0, 20, 10} with BF_TOP and BF_LEFT shrunk by 1
// becomes {1, 1, 20, 10}.
void ShrinkSides(RECT& r, UINT sides, int by) {
    r.left += (sides & BF_LEFT) != 0 ? by : 0;
    r.top += (sides & BF_TOP) != 0 ? by : 0;
    r.right -= (sides & BF_RIGHT) != 0 ? by : 0;
    r.bottom -= (sides & BF_BOTTOM) != 0 ? by : 0;
}

// The colours of each edge line, outer then inner, indexed by raised (0) or sunken (1).
struct mvedgecolors {
    int topLeft;
    int bottomRight;
};
constexpr mvedgecolors OuterEdge[] = {{COLOR_3DLIGHT, COLOR_3DDKSHADOW},
                                      {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT}};
constexpr mvedgecolors InnerEdge[] = {{COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
                                      {COLOR_3DDKSHADOW, COLOR_3DLIGHT}};

void DrawCheckBox(HDC dc, const RECT& rect, UINT state) {
    // The box keeps to the left edge and is centred vertically: in a rectangle 20 high it starts
    // (20 - 13) / 2 = 3 pixels down and ends at 16.
    RECT box{rect.left, rect.top + (rect.bottom - rect.top - CheckMarkSize) / 2, 0, 0};
    box.right = box.left + CheckMarkSize;
    box.bottom = box.top + CheckMarkSize;
    bool inactive = (state & DFCS_INACTIVE) != 0;
    mvFrameSolid(dc, box, GetSysColor(inactive ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW));
    RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    bool pushed = (state & DFCS_PUSHED) != 0;
    FillSystem(dc, inside, pushed || inactive ? COLOR_BTNFACE : COLOR_WINDOW);
    if ((state & DFCS_CHECKED) == 0) {
        return;
    }
    COLORREF mark = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    // Reached only with DFCS_CHECKED set, so a three-state box that is not checked stays empty.
    if ((state & DFCS_BUTTON3STATE) != 0) {
        // The indeterminate state: a filled square.
        mvFillSolid(dc, {inside.left + 2, inside.top + 2, inside.right - 2, inside.bottom - 2}, mark);
        return;
    }
    // A tick two pixels thick: down from the left, then up to the right.
    int x = inside.left + 2;
    int y = inside.top + 5;
    for (int i = 0; i < 7; ++i) {
        // For i from 0 to 6 the offsets are 0, 1, 2, 1, 0, -1, -2: three columns down, four
        // columns up. Each column is two pixels high, so the mark stays within the 11 by 11 inside
        // of the box.
        int dy = i < 3 ? i : 4 - i;
        mvFillSolid(dc, {x + i, y + dy, x + i + 1, y + dy + 2}, mark);
    }
}

void DrawRadio(HDC dc, const RECT& rect, UINT state) {
    int top = rect.top + (rect.bottom - rect.top - CheckMarkSize) / 2;
    bool inactive = (state & DFCS_INACTIVE) != 0;
    bool pushed = (state & DFCS_PUSHED) != 0;
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(inactive ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // Ellipse fills with the selected brush and outlines with the selected pen, so both are chosen
    // before the circle is drawn.
    HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(pushed || inactive ? COLOR_BTNFACE : COLOR_WINDOW));
    Ellipse(dc, rect.left, top, rect.left + CheckMarkSize, top + CheckMarkSize);
    if ((state & DFCS_CHECKED) != 0) {
        HBRUSH dot = CreateSolidBrush(GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
        SelectObject(dc, dot);
        // Without an outline pen the dot is pure fill; otherwise it would gain a ring in the
        // border colour.
        SelectObject(dc, GetStockObject(NULL_PEN));
        Ellipse(dc, rect.left + 4, top + 4, rect.left + CheckMarkSize - 3, top + CheckMarkSize - 3);
        // A brush must not be deleted while it is selected into a device context, so a system
        // brush takes its place before the dot is deleted. The same rule puts the old pen back
        // before the pen is deleted below.
        SelectObject(dc, GetSysColorBrush(COLOR_WINDOW));
        DeleteObject(dot);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// DFCS_SCROLL... codes to arrow directions.
constexpr mvarrow ScrollArrows[] = {mvarrow::Up, mvarrow::Down, mvarrow::Left, mvarrow::Right};

// Case folding by Unicode's rules (a UTF-8 locale object, never the process locale).
char16_t Fold(char16_t c) {
    // ASCII is folded directly, which spares the common case the locale call and works even if no
    // locale object could be made.
    if (c < 0x80) {
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    // Created once on first use and kept for the life of the process.
    static locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    // Without the locale, characters beyond ASCII compare exactly. Surrogate halves are not
    // characters by themselves and stay as they are, so letters outside the 16-bit range are not
    // folded.
    if (unicode == static_cast<locale_t>(nullptr) || (c >= 0xD800 && c <= 0xDFFF)) {
        return c;
    }
    return static_cast<char16_t>(towlower_l(static_cast<wint_t>(c), unicode));
}

} // namespace

void mvAttachControlState(HWND window, std::shared_ptr<mvcontrolstate> state) {
    States()[window] = std::move(state);
}

// Returns a shared pointer by value. A caller that holds it can go on using the state even if the
// window is destroyed and detached in the middle of a message. A window without state gives null.
std::shared_ptr<mvcontrolstate> mvFindControlState(HWND window) {
    auto found = States().find(window);
    return found == States().end() ? nullptr : found->second;
}

void mvDetachControlState(HWND window) {
    States().erase(window);
}

// One font is made per screen resolution and kept in the map, so callers must not delete what they
// get. If creation fails the slot stays null, and the next call tries again.
HFONT mvDialogFont() {
    static std::map<int, HFONT> fonts;
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    HFONT& font = fonts[dpi];
    if (font == nullptr) {
        LOGFONTW description;
        // A negative height asks for the character height without internal leading. At 96 dpi, 8
        // points give 8 * 96 / 72 = 10.67, which MulDiv rounds to 11, so the height is -11.
        description.lfHeight = -MulDiv(DialogFontPoints, dpi, 72);
        description.lfWeight = FW_NORMAL;
        description.lfCharSet = DEFAULT_CHARSET;
        // Twelve characters and the terminating null.
        std::copy_n(u"MS Shell Dlg", 13, description.lfFaceName);
        font = CreateFontIndirectW(&description);
    }
    return font;
}

HFONT mvControlFont(const mvcontrolstate& state) {
    return state.font != nullptr ? state.font : mvDialogFont();
}

// The width is the font's average character width, so it suits estimates and layout units but does
// not measure a particular text.
SIZE mvFontCell(HFONT font) {
    HDC dc = GetDC(nullptr);
    mvscopedfont selected(dc, font);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    ReleaseDC(nullptr, dc);
    return {metrics.tmAveCharWidth, metrics.tmHeight};
}

int mvTextWidth(HDC dc, std::u16string_view text) {
    // An empty view may have a null data pointer, so it never reaches the API. Other text is
    // passed with its length and needs no terminator.
    if (text.empty()) {
        return 0;
    }
    SIZE size;
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// The low word of wParam holds the control's id and the high word the notification code. A control
// without a parent notifies nobody.
void mvNotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent != nullptr) {
        auto id = static_cast<WORD>(GetWindowLongPtrW(control, GWLP_ID));
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
    }
}

// Asks the parent which brush and colours to use. The parent may set text and background colours
// on dc while handling the message, so this has to come before the text is drawn. The brush
// belongs to whoever answered.
HBRUSH mvControlBrush(HWND control, HDC dc, UINT message) {
    HWND parent = GetParent(control);
    auto dcParameter = reinterpret_cast<WPARAM>(dc);
    auto controlParameter = reinterpret_cast<LPARAM>(control);
    LRESULT answer = parent != nullptr ? SendMessageW(parent, message, dcParameter, controlParameter) : 0;
    // Zero means that the parent did not choose a brush, or that there is no parent; the default
    // handling then supplies the system's colours.
    if (answer == 0) {
        answer = DefWindowProcW(parent != nullptr ? parent : control, message, dcParameter, controlParameter);
    }
    return reinterpret_cast<HBRUSH>(answer);
}

std::u16string mvWindowText(HWND window) {
    // One more than the reported length, because GetWindowTextW counts the terminating null in the
    // size it is given.
    std::u16string text(static_cast<size_t>(std::max(GetWindowTextLengthW(window), 0)) + 1, u'\0');
    int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    // The reported length may exceed the real one, so the string is cut to what was copied. This
    // also drops the terminator.
    text.resize(static_cast<size_t>(std::max(length, 0)));
    return text;
}

// Orders by folded 16-bit units, not by the rules of a language. When one text is the beginning of
// the other, the shorter comes first: "ab" against "ABC" gives -1.
int mvCompareNoCase(std::u16string_view a, std::u16string_view b) {
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        char16_t x = Fold(a[i]);
        char16_t y = Fold(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool mvStartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    // The size test comes first so that both sides of the comparison have equal length. An empty
    // prefix matches any text.
    return text.size() >= prefix.size() && mvCompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

LRESULT mvCopyText(std::u16string_view text, WPARAM capacity, LPARAM buffer) {
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    // A capacity of 0 has to leave here: it has no room even for the terminator, and the
    // subtraction below would wrap around to a huge count.
    if (out == nullptr || capacity == 0) {
        return 0;
    }
    // The capacity includes the terminator: "hello" with a capacity of 4 is stored as "hel" and
    // the answer is 3.
    size_t count = std::min(text.size(), static_cast<size_t>(capacity) - 1);
    std::copy_n(text.begin(), count, out);
    out[count] = 0;
    return static_cast<LRESULT>(count);
}

POINT mvPointFromLParam(LPARAM lParam) {
    // These macros keep the sign, which matters for a captured mouse left of or above the window:
    // -5 stays -5, where LOWORD would give 65531.
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

bool mvIsKeyDown(int key) {
    // The high bit of the 16-bit result marks a pressed key and makes the value negative. The
    // state is that of the messages read so far, not of the keyboard at this instant.
    return GetKeyState(key) < 0;
}

void mvFillSolid(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void mvFrameSolid(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

void mvDrawArrow(HDC dc, const RECT& rect, mvarrow direction, COLORREF color) {
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    bool vertical = direction == mvarrow::Up || direction == mvarrow::Down;
    // Lines are drawn from top to bottom or left to right, so arrows pointing down or right begin
    // with their base and the others with their tip.
    bool wideFirst = direction == mvarrow::Down || direction == mvarrow::Right;
    // Half the base; the triangle is half + 1 rows (columns) from base to tip.
    int half = std::max(1, std::min(width, height) / 4);
    int centerX = rect.left + width / 2;
    int centerY = rect.top + height / 2;
    // Example: a down arrow in a 17 by 17 rectangle at the origin has half 4 and centre (8, 8). It
    // starts at row 6 and draws five rows 9, 7, 5, 3 and 1 pixels wide.
    int start = (vertical ? centerY : centerX) - half / 2;
    for (int i = 0; i <= half; ++i) {
        int spread = wideFirst ? half - i : i;
        int at = start + i;
        RECT line = vertical ? RECT{centerX - spread, at, centerX + spread + 1, at + 1}
                             : RECT{at, centerY - spread, at + 1, centerY + spread + 1};
        mvFillSolid(dc, line, color);
    }
}

// rect is changed on return to the area left for the content. A pressed default button of {0, 0,
// 75, 23} loses two pixels on each side and moves by one, which gives {3, 3, 74, 22}.
void mvDrawButtonFace(HDC dc, RECT& rect, bool pressed, bool isDefault) {
    COLORREF border = GetSysColor(COLOR_3DDKSHADOW);
    if (isDefault) {
        mvFrameSolid(dc, rect, GetSysColor(COLOR_HIGHLIGHT));
        InflateRect(&rect, -1, -1);
    }
    mvFrameSolid(dc, rect, isDefault ? GetSysColor(COLOR_HIGHLIGHT) : border);
    InflateRect(&rect, -1, -1);
    FillSystem(dc, rect, pressed ? COLOR_3DLIGHT : COLOR_BTNFACE);
    if (pressed) {
        // Shifted after the face is filled, so only the content that the caller draws next appears
        // to move.
        OffsetRect(&rect, 1, 1);
    }
}

void mvDrawArrowButton(HDC dc, const RECT& rect, mvarrow direction, bool pressed, bool enabled) {
    FillSystem(dc, rect, pressed ? COLOR_BTNSHADOW : COLOR_BTNFACE);
    // The disabled state is tested first and outranks the pressed one.
    int color = !enabled ? COLOR_BTNSHADOW : (pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNTEXT);
    mvDrawArrow(dc, rect, direction, GetSysColor(color));
}

// The text colour and background mode of dc are put back afterwards. rect is a copy, so formats
// that make DrawTextW change the rectangle do not affect the caller.
void mvDrawControlText(HDC dc, std::u16string_view text, RECT rect, UINT format, bool enabled) {
    if (text.empty()) {
        return;
    }
    int mode = SetBkMode(dc, TRANSPARENT);
    // Enabled text keeps the colour already set on dc, so a choice made by the parent in
    // mvControlBrush takes effect.
    COLORREF color = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    COLORREF previous = SetTextColor(dc, color);
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, format);
    SetTextColor(dc, previous);
    SetBkMode(dc, mode);
}

// No value means that the type is not supported and nothing changed, while a null handle means
// there was no earlier image of that type. The old image is not deleted here.
std::optional<HANDLE> mvcontrolimage::Replace(WPARAM newType, HANDLE newHandle) {
    if (newType != IMAGE_BITMAP && newType != IMAGE_ICON) {
        return std::nullopt;
    }
    HANDLE previous = type == newType ? handle : nullptr;
    type = static_cast<UINT>(newType);
    handle = newHandle;
    return previous;
}

LRESULT mvcontrolimage::Of(WPARAM askedType) const {
    return askedType == type ? reinterpret_cast<LRESULT>(handle) : 0;
}

// Types other than icon and bitmap, and a bitmap that cannot be queried, give a size of 0 by 0.
SIZE mvImageSize(UINT type, HANDLE image) {
    SIZE size{0, 0};
    if (type == IMAGE_ICON) {
        mvIconSize(static_cast<HICON>(image), &size);
    } else if (type == IMAGE_BITMAP) {
        BITMAP description;
        if (GetObjectW(static_cast<HBITMAP>(image), sizeof(description), &description) != 0) {
            size = {description.bmWidth, description.bmHeight};
        }
    }
    return size;
}

void mvDrawImage(HDC dc, UINT type, HANDLE image, int x, int y, bool enabled) {
    // The picture is first drawn at full strength; the fading is a second layer blended over it.
    mvDrawImage(dc, type, image, x, y);
    if (enabled) {
        return;
    }
    // Faded most of the way to the button face, as a control that cannot be
    // used shows its text in grey: a picture drawn at full strength would
    // look as if it could be clicked.
    const SIZE size = mvImageSize(type, image);
    // A bitmap of a single pixel is enough, because AlphaBlend stretches it over the whole
    // picture.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 1;
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP face = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // If the bitmap cannot be made, the picture simply stays unfaded.
    if (face == nullptr || bits == nullptr) {
        return;
    }
    // COLORREF keeps red in its lowest byte, while a 32-bit bitmap pixel keeps blue there, so the
    // two are exchanged: 0x00332211 becomes 0x00112233.
    const COLORREF colour = GetSysColor(COLOR_BTNFACE);
    *static_cast<DWORD*>(bits) =
        (DWORD{GetRValue(colour)} << 16) | (DWORD{GetGValue(colour)} << 8) | GetBValue(colour);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, face);
    BLENDFUNCTION blend;
    blend.SourceConstantAlpha = DisabledImageFading;
    AlphaBlend(dc, x, y, size.cx, size.cy, memory, 0, 0, 1, 1, blend);
    // The bitmap has to be out of the memory context before it can be deleted.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(face);
}

void mvDrawImage(HDC dc, UINT type, HANDLE image, int x, int y) {
    if (type == IMAGE_ICON) {
        // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
        DrawIconEx(dc, x, y, static_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    SIZE size = mvImageSize(type, image);
    HDC memory = CreateCompatibleDC(dc);
    // A bitmap can be selected into only one device context at a time, so it is released again
    // below for its owner's further use.
    HGDIOBJ previous = SelectObject(memory, static_cast<HBITMAP>(image));
    BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags) {
    if (dc == nullptr || rect == nullptr) {
        return FALSE;
    }
    RECT r = *rect;
    UINT sides = flags & BF_RECT;
    bool flat = (flags & (BF_FLAT | BF_MONO)) != 0;
    // Each ring is drawn at the edge of r, which then shrinks by one pixel on the drawn sides, so
    // the inner ring lands just inside the outer one. If both the raised and the sunken bit are
    // set, sunken wins.
    if ((edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) != 0) {
        const mvedgecolors& colors = OuterEdge[(edge & BDR_SUNKENOUTER) != 0 ? 1 : 0];
        int a = flat ? COLOR_BTNSHADOW : colors.topLeft;
        int b = flat ? COLOR_BTNSHADOW : colors.bottomRight;
        DrawEdgeLines(dc, r, sides, a, b);
        ShrinkSides(r, sides, 1);
    }
    if ((edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) != 0) {
        const mvedgecolors& colors = InnerEdge[(edge & BDR_SUNKENINNER) != 0 ? 1 : 0];
        int a = flat ? COLOR_BTNFACE : colors.topLeft;
        int b = flat ? COLOR_BTNFACE : colors.bottomRight;
        DrawEdgeLines(dc, r, sides, a, b);
        ShrinkSides(r, sides, 1);
    }
    // The middle is what the rings left over; in a very small rectangle that may be nothing.
    if ((flags & BF_MIDDLE) != 0 && r.left < r.right && r.top < r.bottom) {
        FillSystem(dc, r, COLOR_BTNFACE);
    }
    // Gives the caller the space inside the edges: {0, 0, 20, 10} with both rings on all sides
    // becomes {2, 2, 18, 8}.
    if ((flags & BF_ADJUST) != 0) {
        *rect = r;
    }
    return TRUE;
}

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT kind, UINT state) {
    if (dc == nullptr || rect == nullptr) {
        return FALSE;
    }
    // Push buttons and arrows look pressed when checked as well. The radio button and check box
    // receive the raw state instead, because they draw the two differently.
    bool pushed = (state & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
    bool inactive = (state & DFCS_INACTIVE) != 0;
    if (kind == DFC_BUTTON) {
        if ((state & DFCS_BUTTONPUSH) != 0) {
            // Drawn on a copy, since mvDrawButtonFace changes its rectangle and the caller wants
            // that only with DFCS_ADJUSTRECT.
            RECT face = *rect;
            mvDrawButtonFace(dc, face, pushed, false);
            if ((state & DFCS_ADJUSTRECT) != 0) {
                *rect = face;
            }
        } else if ((state & DFCS_BUTTONRADIO) != 0) {
            DrawRadio(dc, *rect, state);
        } else {
            DrawCheckBox(dc, *rect, state);
        }
        return TRUE;
    }
    if (kind == DFC_SCROLL) {
        // The low byte selects the arrow; the general state flags lie above it.
        UINT shape = state & 0xFF;
        // The combo box code lies beyond the end of the arrow table and needs its own test. Codes
        // without an entry fall back to the down arrow too.
        mvarrow direction = shape == DFCS_SCROLLCOMBOBOX      ? mvarrow::Down
                            : shape < std::size(ScrollArrows) ? ScrollArrows[shape]
                                                              : mvarrow::Down;
        mvDrawArrowButton(dc, *rect, direction, pushed, !inactive);
        return TRUE;
    }
    return FALSE;
}
