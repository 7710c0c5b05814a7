/*
 * Turns a subclassed push button into a colour chooser. Window messages reach ButtonProcedure,
 * which finds the object in a shared map and passes them to OnMessage; a reflected click there
 * enters RunPopup. RunPopup builds a pop-up object on the stack, whose own message loop ends in an
 * entry index or nothing, and makes that index a new colour_, directly or through the colour
 * dialog. The index ties the parts together: 0 to 39 select a row of the colour table, negative
 * values a text entry or none. Notifications are sent synchronously, so the parent reacts before
 * the next step runs.
 */
#include "ui/CColorButton.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/mvstring.h"
#include "platform/win/commdlg.h"
#include "platform/win/resource.h"
#include "platform/win/winkeys.h"

namespace {

// One cell of the grid. Its position in the table is at once its entry index, its place on screen
// and its offset from FirstCellNameId.
struct mvnamedcolour {
    COLORREF colour;
    const char16_t* name; // serves when the string table has none
};

// Rows of eight, so entry 10 is the third cell of the second row. The bound is ColourCount: with
// fewer initialisers the remaining names would be null, and CellName could not build a string from
// them.
constexpr mvnamedcolour Colours[CColorButton::ColourCount] = {
    {RGB(0, 0, 0), u"Black"},
    {RGB(165, 42, 0), u"Brown"},
    {RGB(0, 64, 64), u"Dark Olive Green"},
    {RGB(0, 85, 0), u"Dark Green"},
    {RGB(0, 0, 94), u"Dark Teal"},
    {RGB(0, 0, 139), u"Dark blue"},
    {RGB(75, 0, 130), u"Indigo"},
    {RGB(40, 40, 40), u"Dark grey"},
    {RGB(139, 0, 0), u"Dark red"},
    {RGB(255, 104, 32), u"Orange"},
    {RGB(139, 139, 0), u"Dark yellow"},
    {RGB(0, 147, 0), u"Green"},
    {RGB(56, 142, 142), u"Teal"},
    {RGB(0, 0, 255), u"Blue"},
    {RGB(123, 123, 194), u"Blue-grey"},
    {RGB(102, 102, 102), u"Grey - 40"},
    {RGB(255, 0, 0), u"Red"},
    {RGB(255, 173, 91), u"Light orange"},
    {RGB(50, 205, 50), u"Lime"},
    {RGB(60, 179, 113), u"Sea green"},
    {RGB(127, 255, 212), u"Aqua"},
    {RGB(125, 158, 194), u"Light blue"},
    {RGB(128, 0, 128), u"Violet"},
    {RGB(127, 127, 127), u"Grey - 50"},
    {RGB(255, 194, 208), u"Pink"},
    {RGB(255, 215, 0), u"Gold"},
    {RGB(255, 255, 0), u"Yellow"},
    {RGB(0, 255, 0), u"Bright green"},
    {RGB(64, 224, 208), u"Turquoise"},
    {RGB(194, 255, 255), u"Skyblue"},
    {RGB(72, 0, 72), u"Plum"},
    {RGB(194, 194, 194), u"Light grey"},
    {RGB(255, 228, 225), u"Rose"},
    {RGB(210, 180, 140), u"Tan"},
    {RGB(255, 255, 224), u"Light yellow"},
    {RGB(152, 251, 152), u"Pale green "},
    {RGB(175, 238, 238), u"Pale turquoise"},
    {RGB(104, 131, 139), u"Pale blue"},
    {RGB(230, 230, 250), u"Lavender"},
    {RGB(255, 255, 255), u"White"},
};

// Layout of the pop-up, in pixels.
constexpr int TextBorder = 2;
constexpr int TextMargin = 3;
constexpr int CellBorder = 0;
constexpr int CellMargin = 2;
// 14 + 2 * 2 + 0 = 18 pixels, which makes the grid 144 wide and 90 high. The 14 hold a one-pixel
// frame round a 12-pixel swatch.
constexpr int CellSize = 14 + 2 * CellMargin + 2 * CellBorder;
// Rounds up, so a partly filled last row still gets its height: (40 + 7) / 8 = 5, and 41 colours
// would give 6.
constexpr int Rows = (CColorButton::ColourCount + CColorButton::Columns - 1) / CColorButton::Columns;
// Only a placeholder for CreateWindowExW; Layout sets the real size before the window is shown.
constexpr int InitialPopupSize = 100;
constexpr int MaxTextLength = 256;
constexpr const char16_t* PopupClassName = u"ColorPicker";

// The buttons by their windows, for the subclassing procedure.
std::unordered_map<HWND, CColorButton*>& Buttons() {
    // Holds plain pointers without owning them. SubclassWindow adds an entry, and WM_NCDESTROY or
    // the button's destructor removes it, whichever comes first.
    static std::unordered_map<HWND, CColorButton*> buttons;
    return buttons;
}

// Weighs a by 207/256 and b by 48/256. The weights add up to 255, so a channel cannot overflow a
// byte: 240 mixed with 0 gives 49680 >> 8 = 194, and 255 with 255 gives 254.
COLORREF MixChannels(COLORREF a, COLORREF b) {
    auto mix = [](int x, int y) { return static_cast<BYTE>((x * 207 + y * 48) >> 8); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
               mix(GetBValue(a), GetBValue(b)));
}

void FillWith(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Guards each use of an entry as an index into Colours; the negative codes fail it.
bool IsCell(int entry) {
    return entry >= 0 && entry < CColorButton::ColourCount;
}

} // namespace

// The pop-up of one run: its window, layout and highlight state.
class CColorButton::mvpopup {
public:
    explicit mvpopup(CColorButton& button) : button_(button) {}
    // Also runs after an Open that failed half way, hence the null tests. The window must go
    // before its class, because a class with a living window cannot be unregistered.
    ~mvpopup() {
        if (window_ != nullptr) {
            DestroyWindow(window_);
        }
        if (font_ != nullptr) {
            DeleteObject(font_);
        }
        UnregisterClassW(PopupClassName, nullptr);
        Current() = nullptr;
    }
    mvpopup(const mvpopup&) = delete;
    mvpopup& operator=(const mvpopup&) = delete;

    // Opens the pop-up and follows the mouse and keys until the user picks or
    // cancels: the chosen entry, or none.
    std::optional<int> Run();
    // Meaningful after Run has returned a cell or EntryDefault. For EntryCustom it still holds an
    // earlier colour, and RunPopup takes the dialog's result instead.
    COLORREF ChosenColour() const { return chosenColour_; }

private:
    // The window procedure is a plain callback and finds its object here, so one pop-up can run at
    // a time.
    static mvpopup*& Current() {
        static mvpopup* current = nullptr;
        return current;
    }
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    bool Open();
    void Layout();
    void MarkCurrentColour();
    int HitTest(POINT point) const;
    void MakeHot(int entry);
    int NextEntry(int entry, UINT key) const;
    bool IsPresent(int entry) const;
    RECT EntryRect(int entry) const;
    void DrawEntry(HDC dc, int entry) const;
    void RedrawEntry(int entry) const;
    void Paint(HDC dc) const;

    CColorButton& button_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    COLORREF chosenColour_ = 0;
    // The entry under the mouse or reached by the keys. It is also what Run returns.
    int hot_ = EntryNone;
    // The entry of the button's present colour, set once in Open and unchanged while the pop-up
    // runs.
    int marked_ = EntryNone;
    SIZE edge_{};
    // The three areas are in client coordinates, inside the raised edge. A missing text entry has
    // a rectangle of no height, which PtInRect cannot hit.
    RECT defaultRect_{};
    RECT gridRect_{};
    RECT customRect_{};
    COLORREF background_ = 0;
    COLORREF highlightBorder_ = 0;
    COLORREF hotFill_ = 0;
    COLORREF markedFill_ = 0;
    COLORREF hotText_ = 0;
    COLORREF text_ = 0;
};

std::optional<int> CColorButton::mvpopup::Run() {
    if (!Open()) {
        return std::nullopt;
    }
    MSG message;
    // Paints what is pending before the capture starts. WM_PAINT keeps coming until a window
    // validates its area, so this loop relies on Procedure calling BeginPaint.
    while (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
    // The capture is the loop's condition: releasing it, or another window taking it, ends the
    // run. Unless chosen was set, that counts as a cancel.
    SetCapture(window_);
    bool chosen = false;
    while (GetCapture() == window_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // WM_QUIT was meant for the program's outer loop, so it is posted again with its exit code
        // before this loop gives up.
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got < 0) {
            break;
        }
        switch (message.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            // The coordinates are signed: under capture the mouse is also reported left of or
            // above the window, as negative values.
            const POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
            // A message for another window carries coordinates relative to that window, so it
            // counts as outside every entry.
            const int entry = message.hwnd == window_ ? HitTest(point) : EntryNone;
            if (entry != hot_) {
                MakeHot(entry);
            }
            // MakeHot has already brought hot_ in line with the point, so the entry under the
            // release is the one Run returns.
            if (message.message == WM_LBUTTONUP) {
                ReleaseCapture();
                // A click outside every entry ends without a choice.
                chosen = entry != EntryNone;
            }
            break;
        }
        case WM_RBUTTONDOWN:
            ReleaseCapture();
            break;
        // The pop-up is shown without activation, so keys are addressed to whichever window has
        // the focus. They are consumed here, presses and releases alike, and that window does not
        // act on them while the loop runs.
        case WM_KEYDOWN:
            if (message.wParam == VK_RETURN || message.wParam == VK_SPACE) {
                ReleaseCapture();
                // Accepting with nothing highlighted ends the run without a choice.
                chosen = hot_ != EntryNone;
            } else if (message.wParam == VK_ESCAPE) {
                ReleaseCapture();
            } else if (const int next = NextEntry(hot_, static_cast<UINT>(message.wParam)); next != hot_) {
                MakeHot(next);
            }
            break;
        case WM_KEYUP:
            break;
        default:
            TranslateMessage(&message);
            DispatchMessageW(&message);
            break;
        }
    }
    // Needed for the two breaks above, which leave the loop with the capture still held.
    ReleaseCapture();
    if (!chosen) {
        return std::nullopt;
    }
    return hot_;
}

bool CColorButton::mvpopup::Open() {
    // The platform stands for a current system: the menu highlight colour
    // exists; flat menus and drop shadows are not offered.
    background_ = GetSysColor(COLOR_MENU);
    highlightBorder_ = GetSysColor(COLOR_HIGHLIGHT);
    hotFill_ = GetSysColor(COLOR_MENUHILIGHT);
    hotText_ = GetSysColor(COLOR_HIGHLIGHTTEXT);
    text_ = GetSysColor(COLOR_MENUTEXT);
    // About four fifths menu background, so the marked entry stays fainter than the hot one.
    markedFill_ = MixChannels(background_, highlightBorder_);
    edge_ = {GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE)};
    chosenColour_ = button_.colour_;

    // The message font of the platform is its GUI font.
    LOGFONTW description{};
    // Copies the stock font's description to create a font of the pop-up's own, which the
    // destructor may delete.
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    font_ = CreateFontIndirectW(&description);

    WNDCLASSEXW popupClass;
    popupClass.style = CS_VREDRAW | CS_HREDRAW | CS_CLASSDC | CS_SAVEBITS;
    popupClass.lpfnWndProc = Procedure;
    popupClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Win32 takes a system colour index plus one in place of a brush; the one keeps index 0 apart
    // from a null brush.
    popupClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_MENU + 1));
    popupClass.lpszClassName = PopupClassName;
    RegisterClassExW(&popupClass);

    RECT buttonRect;
    GetWindowRect(button_.button_, &buttonRect);
    // Must be in place by the first WM_PAINT, or Procedure would leave the entries undrawn.
    // Messages sent during creation take the default path, as window_ is still null.
    Current() = this;
    // Created hidden at the button's lower left corner. The button's parent becomes the owner,
    // which keeps the pop-up above the dialog.
    window_ = CreateWindowExW(0, PopupClassName, u"", WS_POPUP, buttonRect.left, buttonRect.bottom,
                              InitialPopupSize, InitialPopupSize, GetParent(button_.button_), nullptr,
                              nullptr, nullptr);
    if (window_ == nullptr) {
        return false;
    }
    Layout();
    MarkCurrentColour();
    // Shows the window without activating it, so the dialog keeps activation and focus.
    ShowWindow(window_, SW_SHOWNA);
    return true;
}

// Stacks default text, grid and custom text, all as wide as the widest of them, then fits the
// window to the screen. With a text height of 16 both text entries are 26 high, so the areas span
// 0 to 26, 26 to 116 and 116 to 142 before the edge is added.
void CColorButton::mvpopup::Layout() {
    const WCHAR* texts[] = {button_.GetDefaultText(), button_.GetCustomText()};
    SIZE textSize{0, 0};
    if (texts[0] != nullptr || texts[1] != nullptr) {
        HDC dc = GetDC(window_);
        HGDIOBJ oldFont = SelectObject(dc, font_);
        for (const WCHAR* text : texts) {
            SIZE extent{};
            if (text != nullptr &&
                GetTextExtentPoint32W(dc, text, static_cast<int>(std::char_traits<char16_t>::length(text)),
                                      &extent)) {
                textSize.cx = std::max(textSize.cx, extent.cx);
                textSize.cy = std::max(textSize.cy, extent.cy);
            }
        }
        // The class has CS_CLASSDC, so its DC outlives this call; a font left selected would still
        // be in use when the destructor deletes it.
        SelectObject(dc, oldFont);
        ReleaseDC(window_, dc);
        // Both text entries share the size of the larger text, plus 2 * (3 + 2) = 10 pixels each
        // way.
        textSize.cx += 2 * (TextMargin + TextBorder);
        textSize.cy += 2 * (TextBorder + TextMargin);
    }
    const int gridWidth = Columns * CellSize;
    const int contentWidth = std::max(static_cast<int>(textSize.cx), gridWidth);
    defaultRect_ = {0, 0, contentWidth, texts[0] != nullptr ? textSize.cy : 0};
    // Centres the grid under a wide text: a content width of 200 leaves (200 - 144) / 2 = 28
    // pixels on the left. Right and bottom follow once the origin is known.
    gridRect_ = {(contentWidth - gridWidth) / 2, defaultRect_.bottom, 0, 0};
    gridRect_.right = gridRect_.left + gridWidth;
    gridRect_.bottom = gridRect_.top + Rows * CellSize;
    customRect_ = {0, gridRect_.bottom, contentWidth,
                   gridRect_.bottom + (texts[1] != nullptr ? textSize.cy : 0)};
    for (RECT* rect : {&defaultRect_, &gridRect_, &customRect_}) {
        OffsetRect(rect, edge_.cx, edge_.cy);
    }

    RECT place;
    GetWindowRect(window_, &place);
    place.right = place.left + contentWidth + 2 * edge_.cx;
    // customRect_ was already moved down by the top edge, so one more edge is enough here, while
    // the width above needs both.
    place.bottom = place.top + customRect_.bottom + edge_.cy;
    // The monitor's work area is the whole screen here.
    const RECT limit{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The right side is corrected before the left, so a pop-up wider than the screen ends up
    // starting at the left border.
    if (place.right > limit.right) {
        OffsetRect(&place, limit.right - place.right, 0);
    }
    if (place.left < limit.left) {
        OffsetRect(&place, limit.left - place.left, 0);
    }
    if (place.bottom > limit.bottom) {
        RECT buttonRect;
        GetWindowRect(button_.button_, &buttonRect);
        // Flips the pop-up above the button. With the button from 976 to 1000 and a pop-up 146
        // high, the top moves from 1000 to 1000 - (146 + 24) = 830 and the bottom meets the
        // button's top at 976.
        OffsetRect(&place, 0, -((place.bottom - place.top) + (buttonRect.bottom - buttonRect.top)));
    }
    MoveWindow(window_, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
}

// Picks the entry to show as current. CLR_DEFAULT has a high byte that no RGB value has, so
// without a default entry it matches no cell and falls to the custom entry, if there is one, else
// to none.
void CColorButton::mvpopup::MarkCurrentColour() {
    const COLORREF colour = button_.colour_;
    if (colour == CLR_DEFAULT && IsPresent(EntryDefault)) {
        marked_ = EntryDefault;
        return;
    }
    const auto found = std::find_if(std::begin(Colours), std::end(Colours),
                                    [colour](const mvnamedcolour& entry) { return entry.colour == colour; });
    if (found != std::end(Colours)) {
        marked_ = static_cast<int>(found - std::begin(Colours));
    } else {
        marked_ = IsPresent(EntryCustom) ? EntryCustom : EntryNone;
    }
}

int CColorButton::mvpopup::HitTest(POINT point) const {
    if (PtInRect(&customRect_, point)) {
        return EntryCustom;
    }
    if (PtInRect(&defaultRect_, point)) {
        return EntryDefault;
    }
    if (!PtInRect(&gridRect_, point)) {
        return EntryNone;
    }
    // With an edge of 2 and no default text, the point (40, 25) gives row 23 / 18 = 1 and column
    // 38 / 18 = 2, hence entry 10.
    const int row = (point.y - gridRect_.top) / CellSize;
    const int column = (point.x - gridRect_.left) / CellSize;
    const int entry = column + row * Columns;
    // The last test matters when the colours do not fill the final row; the empty places there
    // then count as no entry.
    return row < Rows && column < Columns && entry < ColourCount ? entry : EntryNone;
}

void CColorButton::mvpopup::MakeHot(int entry) {
    if (entry > ColourCount) {
        entry = EntryCustom;
    }
    // hot_ has to change before the redraws, because DrawEntry compares against it: the first call
    // removes the old highlight and the second draws the new one.
    const int previous = hot_;
    hot_ = entry;
    RedrawEntry(previous);
    RedrawEntry(hot_);
    // EntryCustom and EntryNone leave the colour as it was.
    if (IsCell(hot_)) {
        chosenColour_ = Colours[hot_].colour;
    } else if (hot_ == EntryDefault) {
        chosenColour_ = CLR_DEFAULT;
    }
}

// Gives the entry an arrow key leads to, or the same entry for other keys, which Run takes as no
// move. Cells step by 1 or by a row of 8; leaving the grid leads to a text entry.
int CColorButton::mvpopup::NextEntry(int entry, UINT key) const {
    struct mvstep {
        UINT key;
        int step;
    };
    static constexpr mvstep Steps[] = {{VK_LEFT, -1}, {VK_UP, -Columns}, {VK_RIGHT, 1}, {VK_DOWN, Columns}};
    const auto found = std::find_if(std::begin(Steps), std::end(Steps),
                                    [key](const mvstep& step) { return step.key == key; });
    if (found == std::end(Steps)) {
        return entry;
    }
    const bool backward = found->step < 0;
    // From a text entry or none the keys go round: none, Automatic, the
    // cells, More Colors..., Automatic.
    auto around = [backward](int from) {
        switch (from) {
        case EntryDefault:
            return backward ? EntryCustom : 0;
        case EntryCustom:
            return backward ? ColourCount - 1 : EntryDefault;
        default:
            return backward ? EntryCustom : EntryDefault;
        }
    };
    int next = IsCell(entry) ? entry + found->step : around(entry);
    // The raw step can collide with the codes: cell 0 to the left gives -1, cell 6 upwards gives
    // -2. Testing the starting entry separates such a result from a code that around returned.
    if (next < 0 && IsCell(entry)) {
        next = EntryDefault;
    } else if (next >= ColourCount) {
        next = EntryCustom;
    }
    // Skips missing text entries in the same direction. It ends after two steps at most, since
    // around then reaches cell 0 or 39: with both texts gone, left from cell 0 leads to cell 39.
    while (!IsPresent(next)) {
        next = around(next);
    }
    return next;
}

// EntryNone counts as present, which stops the search in NextEntry; RedrawEntry therefore tests
// for it separately.
bool CColorButton::mvpopup::IsPresent(int entry) const {
    switch (entry) {
    case EntryDefault:
        return button_.GetDefaultText() != nullptr;
    case EntryCustom:
        return button_.GetCustomText() != nullptr;
    default:
        return true;
    }
}

// The reverse of HitTest: entry 10 lies 36 pixels right of and 18 below the grid's origin.
// EntryNone has no rectangle, and the callers keep it out.
RECT CColorButton::mvpopup::EntryRect(int entry) const {
    switch (entry) {
    case EntryDefault:
        return defaultRect_;
    case EntryCustom:
        return customRect_;
    default: {
        const int left = gridRect_.left + (entry % Columns) * CellSize;
        const int top = gridRect_.top + (entry / Columns) * CellSize;
        return {left, top, left + CellSize, top + CellSize};
    }
    }
}

// Draws an entry complete with its background, so a single call can also erase an earlier
// highlight. Hot takes precedence over marked in both fill and text colour.
void CColorButton::mvpopup::DrawEntry(HDC dc, int entry) const {
    const bool isText = !IsCell(entry);
    const int border = isText ? TextBorder : CellBorder;
    const int margin = isText ? TextMargin : CellMargin;
    const bool isHot = entry == hot_;
    const bool highlighted = isHot || entry == marked_;
    RECT rect = EntryRect(entry);
    if (highlighted) {
        if (border > 0) {
            FillWith(dc, rect, background_);
            InflateRect(&rect, -border, -border);
        }
        FillWith(dc, rect, highlightBorder_);
        InflateRect(&rect, -1, -1);
        FillWith(dc, rect, isHot ? hotFill_ : markedFill_);
        // Brings the total inset to margin plus border, as in the branch below, so the content
        // does not shift when highlighted. A text entry has 2 + 1 + 2 = 5, a cell 0 + 1 + 1 = 2.
        InflateRect(&rect, 1 - margin, 1 - margin);
    } else {
        FillWith(dc, rect, background_);
        InflateRect(&rect, -(margin + border), -(margin + border));
    }
    if (isText) {
        const WCHAR* text = entry == EntryDefault ? button_.GetDefaultText() : button_.GetCustomText();
        HGDIOBJ oldFont = SelectObject(dc, font_);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, isHot ? hotText_ : text_);
        DrawTextW(dc, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, oldFont);
        return;
    }
    // This brush belongs to the system and must not be deleted, so FillWith is not used. The next
    // fill covers all but a one-pixel frame.
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNSHADOW));
    InflateRect(&rect, -1, -1);
    FillWith(dc, rect, Colours[entry].colour);
}

void CColorButton::mvpopup::RedrawEntry(int entry) const {
    if (entry == EntryNone || !IsPresent(entry)) {
        return;
    }
    HDC dc = GetDC(window_);
    DrawEntry(dc, entry);
    ReleaseDC(window_, dc);
}

// Redraws every entry whatever part is invalid. The strips beside a centred grid are left to the
// class background.
void CColorButton::mvpopup::Paint(HDC dc) const {
    RECT client;
    GetClientRect(window_, &client);
    DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
    if (IsPresent(EntryDefault)) {
        DrawEntry(dc, EntryDefault);
    }
    for (int cell = 0; cell < ColourCount; ++cell) {
        DrawEntry(dc, cell);
    }
    if (IsPresent(EntryCustom)) {
        DrawEntry(dc, EntryCustom);
    }
}

LRESULT CALLBACK CColorButton::mvpopup::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    mvpopup* popup = Current();
    if (message == WM_PAINT && popup != nullptr && popup->window_ == window) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        popup->Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Construction

CColorButton::CColorButton()
    : defaultColour_(GetSysColor(COLOR_APPWORKSPACE)),
      defaultText_(std::make_unique<std::u16string>(u"Automatic")),
      customText_(std::make_unique<std::u16string>(u"More Colors...")) {}

CColorButton::~CColorButton() {
    // button_ is null if the window was destroyed first, and then nothing is left to undo.
    // Otherwise the window outlives this object and must stop calling into it.
    if (button_ != nullptr) {
        Buttons().erase(button_);
        if (IsWindow(button_)) {
            SetWindowLongPtrW(button_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProcedure_));
        }
    }
}

// Operations

BOOL CColorButton::SubclassWindow(HWND button) {
    // One object serves one button at a time. After WM_NCDESTROY has cleared button_, another may
    // be taken over.
    if (button_ != nullptr || !IsWindow(button)) {
        return FALSE;
    }
    button_ = button;
    // The map entry comes before the exchange, since from then on ButtonProcedure looks the window
    // up there.
    Buttons()[button] = this;
    previousProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ButtonProcedure)));
    // Follows the exchange because a style change itself sends messages, and OnMessage passes
    // those on to previousProcedure_.
    SetWindowLongW(button, GWL_STYLE, GetWindowLongW(button, GWL_STYLE) | static_cast<LONG>(BS_OWNERDRAW));
    return TRUE;
}

// Works before a button is attached, too. The parent gets no notification, as the caller already
// knows the colour.
void CColorButton::SetColor(COLORREF colour) {
    colour_ = colour;
    if (button_ != nullptr && IsWindow(button_)) {
        InvalidateRect(button_, nullptr, TRUE);
    }
}

void CColorButton::SetDefaultText(int stringId) {
    SetText(defaultText_, stringId);
}

void CColorButton::SetCustomText(int stringId) {
    SetText(customText_, stringId);
}

// A bad index gives CLR_DEFAULT, which no cell has.
COLORREF CColorButton::CellColor(int index) {
    return IsCell(index) ? Colours[index].colour : CLR_DEFAULT;
}

std::u16string CColorButton::CellName(int index) {
    if (!IsCell(index)) {
        return {};
    }
    mvstring name;
    if (name.LoadString(FirstCellNameId + index, GetLanguageModule()) != mvstring::LoadFailed &&
        !name.IsEmpty()) {
        return std::u16string(name.View());
    }
    return Colours[index].name;
}

COLORREF* CColorButton::CustomColors() {
    // Lives as long as the program, and the dialog writes the user's edits back into it, so they
    // are there at the next opening.
    static COLORREF colours[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    };
    return colours;
}

// result is written only when the function returns true. The message is sent, not posted, so a
// reflected click returns after the pop-up has closed.
bool CColorButton::ReflectToButton(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND control = nullptr;
    UINT reflected = 0;
    if (message == WM_DRAWITEM && lParam != 0) {
        control = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
        reflected = OCM_DRAWITEM;
    } else if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        control = reinterpret_cast<HWND>(lParam);
        reflected = OCM_COMMAND;
    }
    // Menu commands also have a zero high word, like BN_CLICKED, but no control handle; the null
    // test turns them away.
    if (control == nullptr || !Buttons().contains(control)) {
        return false;
    }
    result = SendMessageW(control, reflected, wParam, lParam);
    return true;
}

// Helpers

LRESULT CALLBACK CColorButton::ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = Buttons().find(window);
    if (found == Buttons().end()) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return found->second->OnMessage(message, wParam, lParam);
}

LRESULT CColorButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        if (!mouseOver_) {
            mouseOver_ = true;
            InvalidateRect(button_, nullptr, TRUE);
        }
        break;
    case WM_MOUSELEAVE:
        mouseOver_ = false;
        InvalidateRect(button_, nullptr, TRUE);
        return 0;
    case OCM_DRAWITEM:
        Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case OCM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            RunPopup();
        }
        return 0;
    case WM_NCDESTROY: {
        // The window goes: give it back its procedure and forget it.
        HWND window = button_;
        WNDPROC previous = previousProcedure_;
        Buttons().erase(button_);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        // Tells the destructor that there is nothing to restore. The call below therefore uses the
        // local copies.
        button_ = nullptr;
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    default:
        break;
    }
    return CallWindowProcW(previousProcedure_, button_, message, wParam, lParam);
}

// Works inwards on one rectangle: frame, focus, arrow, separator, swatch, each step leaving what
// remains to the next.
void CColorButton::Draw(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    // DFCS_ADJUSTRECT shrinks rect to the inside of the frame, and the later steps build on that.
    DrawFrameControl(dc, &rect, DFC_BUTTON,
                     DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (selected ? DFCS_PUSHED : 0) |
                         (disabled ? DFCS_INACTIVE : 0));
    if (selected) {
        OffsetRect(&rect, 1, 1);
    }
    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT focus = rect;
        focus.right -= 1;
        DrawFocusRect(dc, &focus);
    }
    const int edgeX = GetSystemMetrics(SM_CXEDGE);
    InflateRect(&rect, -edgeX, -GetSystemMetrics(SM_CYEDGE));

    // The drop-down arrow.
    const int arrowLeft = rect.right - edgeX / 2 - 4;
    const int middle = (rect.top + rect.bottom) / 2;
    // A triangle five pixels wide. With an edge of 2 and rect.right at 100 it spans 95 to 99, the
    // separator's rectangle ends at 94 and the swatch at 89.
    const POINT arrow[] = {{arrowLeft, middle - 1}, {arrowLeft + 4, middle - 1}, {arrowLeft + 2, middle + 1}};
    const COLORREF ink = disabled ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
    HBRUSH brush = CreateSolidBrush(ink);
    HPEN pen = CreatePen(PS_SOLID, 1, ink);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const int oldFill = SetPolyFillMode(dc, WINDING);
    Polygon(dc, arrow, 3);
    SetPolyFillMode(dc, oldFill);
    // The old objects go back first, because a pen or brush still selected into a DC cannot be
    // deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);

    // The separator, then the swatch.
    rect.right = arrowLeft - edgeX / 2;
    DrawEdge(dc, &rect, EDGE_ETCHED, BF_RIGHT);
    rect.right -= 2 * edgeX + 1;
    if (!disabled) {
        // CLR_DEFAULT is a marker and not a colour to paint with, so defaultColour_ stands in for
        // it.
        FillWith(dc, rect, colour_ == CLR_DEFAULT ? defaultColour_ : colour_);
        FrameRect(dc, &rect, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
}

void CColorButton::RunPopup() {
    Notify(PopupOpening);
    // Read after the notification, so a colour the parent sets while handling PopupOpening is the
    // one compared against.
    const COLORREF oldColour = colour_;
    bool chosen = false;
    {
        mvpopup popup(*this);
        if (const std::optional<int> entry = popup.Run()) {
            if (*entry == EntryCustom) {
                // The pop-up object still exists while the dialog runs; its window goes at the end
                // of this block, before the notifications below.
                chosen = ChooseWithDialog();
            } else {
                colour_ = popup.ChosenColour();
                chosen = true;
            }
        }
    }
    if (chosen) {
        // Choosing the present colour again reports ColourChosen without ColourChanged.
        if (colour_ != oldColour) {
            Notify(ColourChanged);
        }
        Notify(PopupClosed);
        Notify(ColourChosen);
    } else {
        Notify(PopupClosed);
        Notify(NothingChosen);
    }
    InvalidateRect(button_, nullptr, TRUE);
}

bool CColorButton::ChooseWithDialog() {
    CHOOSECOLORW request;
    request.hwndOwner = button_;
    request.rgbResult = colour_;
    request.lpCustColors = CustomColors();
    // Without CC_RGBINIT the dialog starts at black, so a colour of 0 does not need the flag.
    request.Flags = CC_FULLOPEN | CC_ANYCOLOR | (colour_ != 0 ? CC_RGBINIT : 0);
    // A cancelled dialog leaves colour_ untouched, and RunPopup reports that nothing was chosen.
    if (!ChooseColorW(&request)) {
        return false;
    }
    colour_ = request.rgbResult;
    return true;
}

void CColorButton::Notify(UINT code) const {
    // The record lives on the stack and is valid only during the SendMessageW call; a parent that
    // needs it later must copy it.
    NMCOLORBUTTON notification;
    const int id = GetDlgCtrlID(button_);
    notification.hdr = {button_, static_cast<UINT_PTR>(id), code};
    notification.fColorValid = 1;
    notification.clr = colour_;
    SendMessageW(GetParent(button_), WM_NOTIFY, static_cast<WPARAM>(id),
                 reinterpret_cast<LPARAM>(&notification));
}

void CColorButton::SetText(std::unique_ptr<std::u16string>& text, int stringId) {
    if (stringId == 0) {
        text.reset();
        return;
    }
    mvstring loaded;
    if (loaded.LoadString(stringId, GetLanguageModule()) == mvstring::LoadFailed) {
        return;
    }
    // Keeps at most 255 UTF-16 units. The old string is replaced, so pointers got earlier from
    // GetDefaultText or GetCustomText become invalid.
    text = std::make_unique<std::u16string>(loaded.View().substr(0, MaxTextLength - 1));
}
