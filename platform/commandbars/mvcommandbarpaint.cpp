/*
 * Measures and draws the faces of controls on docked bars and in popups. The width functions and
 * the drawing functions share the same columns and paddings, so a change to one side needs the
 * same change in the other. Icons come from an image manager if one is passed, else from
 * mvcommandbaricons, for measuring and drawing alike. Text is measured in Font() but drawn in the
 * font the DC already has, so a caller must have Font() selected for the two to agree.
 */
#include "platform/commandbars/mvcommandbarpaint.h"

#include <string>
#include <unordered_map>

#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbaricons.h"
#include "platform/commandbars/mvimagemanager.h"

namespace mvcommandbarpaint {

namespace {

// Widths in pixels at the left and right of a popup entry: tick or icon in the first, submenu
// arrow in the second.
constexpr int CheckColumn = 20;
constexpr int ArrowColumn = 16;

void Fill(HDC dc, const RECT& rect, int colorIndex) {
    FillRect(dc, &rect, GetSysColorBrush(colorIndex));
}

void DrawText(HDC dc, std::u16string_view text, RECT rect, UINT format, COLORREF color) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    const std::u16string terminated(text);
    // Not clipped to its room: a caption measured a pixel short by rounding
    // still shows its last letter whole.
    DrawTextW(dc, terminated.c_str(), static_cast<int>(terminated.size()), &rect,
              format | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
}

// A popup entry's caption and shortcut: a caption may carry its shortcut
// after a TAB, as menu texts do.
struct mventrytexts {
    std::u16string_view caption;
    std::u16string_view shortcut;
};

// A shortcut set on the control wins over one after the TAB: a caption of Undo, TAB, Ctrl+Z with
// an empty Shortcut gives "Undo" and "Ctrl+Z". The views own no text, so they must be used while
// the control's strings are unchanged.
mventrytexts EntryTexts(const mvcommandbarcontrol& control) {
    const std::u16string_view caption = control.Caption();
    const size_t tab = caption.find(u'\t');
    if (tab == std::u16string_view::npos) {
        return {caption, control.Shortcut()};
    }
    return {caption.substr(0, tab),
            control.Shortcut().empty() ? caption.substr(tab + 1) : std::u16string_view(control.Shortcut())};
}

// A tick, as the desktop's menus draw a checked entry.
void DrawCheckMark(HDC dc, const RECT& row, COLORREF color) {
    constexpr int TickWidth = 2;
    const int middle = (row.top + row.bottom) / 2;
    // In a row from 0 to 22 the tick goes from (5, 11) down to (8, 14) and up to (14, 7), inside
    // the 20 pixels of the column.
    const POINT tick[] = {{row.left + 5, middle}, {row.left + 8, middle + 3}, {row.left + 14, middle - 4}};
    HPEN pen = CreatePen(PS_SOLID, TickWidth, color);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Polyline(dc, tick, 3);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void FillTriangle(HDC dc, const POINT (&points)[3], COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    // The outline has the fill's colour; the DC's own pen might edge the triangle in another.
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Polygon(dc, points, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void DrawArrow(HDC dc, const RECT& row, COLORREF color) {
    const int middle = (row.top + row.bottom) / 2;
    const int x = row.right - ArrowColumn + 4;
    FillTriangle(dc, {{x, middle - 4}, {x + 4, middle}, {x, middle + 4}}, color);
}

} // namespace

HFONT Font() {
    return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int CaptionWidth(std::u16string_view caption) {
    // A dock lays its bars out again at each change while a page is set up,
    // measuring the same captions in the one font each time.
    static std::unordered_map<std::u16string, int> measured;
    // The caption alone is the key, which holds as long as Font() gives the same font.
    if (const auto found = measured.find(std::u16string(caption)); found != measured.end()) {
        return found->second;
    }
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font());
    const std::u16string terminated(caption);
    RECT rect{0, 0, 0, 0};
    // DT_CALCRECT draws nothing and widens rect to the text; an & before an access letter is not
    // counted, as in the drawn caption.
    DrawTextW(dc, terminated.c_str(), static_cast<int>(terminated.size()), &rect,
              DT_SINGLELINE | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    measured.emplace(terminated, rect.right - rect.left);
    return rect.right - rect.left;
}

// The icon's place before the caption.
constexpr int IconGap = 4;

bool HasIcon(IImageManagerIcons* icons, std::u16string_view name) {
    // A manager replaces the built-in icons completely: a name it lacks is not looked up there.
    return icons != nullptr ? icons->HasIcon(name) : mvcommandbaricons::Exists(name);
}

void DrawIcon(IImageManagerIcons* icons, HDC dc, std::u16string_view name, POINT at, COLORREF face,
              bool enabled) {
    if (icons != nullptr) {
        icons->DrawIcon(dc, name, at, face, enabled);
    } else {
        mvcommandbaricons::Draw(dc, name, at, face, enabled);
    }
}

int DockedControlWidth(const mvcommandbarcontrol& control, IImageManagerIcons* icons) {
    const bool icon = HasIcon(icons, control.Icon());
    // A caption of 40 pixels with an icon takes 40 + 16 + 4 = 60 and the padding on both sides.
    return CaptionWidth(control.Caption()) + 2 * CaptionPadding +
           (icon ? mvcommandbaricons::IconSize + IconGap : 0);
}

int PopupEntryWidth(const mvcommandbarcontrol& control) {
    const mventrytexts texts = EntryTexts(control);
    const int shortcut = texts.shortcut.empty() ? 0 : 3 * CaptionPadding + CaptionWidth(texts.shortcut);
    return CheckColumn + CaptionWidth(texts.caption) + shortcut + ArrowColumn + CaptionPadding;
}

void DrawDockedControl(HDC dc, const RECT& rect, const mvcommandbarcontrol& control, mvfacestate state,
                       IImageManagerIcons* icons) {
    // A control neither pressed nor hot gets no background here, so the bar has to be painted in
    // COLOR_BTNFACE already for the icon to blend in.
    if (state.pressed) {
        Fill(dc, rect, COLOR_3DLIGHT);
        FrameRect(dc, &rect, GetSysColorBrush(COLOR_BTNSHADOW));
    } else if (state.hot) {
        FrameRect(dc, &rect, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    RECT caption = rect;
    if (HasIcon(icons, control.Icon())) {
        const int top = (rect.top + rect.bottom - mvcommandbaricons::IconSize) / 2;
        const COLORREF face = GetSysColor(state.pressed ? COLOR_3DLIGHT : COLOR_BTNFACE);
        DrawIcon(icons, dc, control.Icon(), {rect.left + CaptionPadding, top}, face, control.Enabled());
        caption.left += mvcommandbaricons::IconSize + IconGap;
    }
    DrawText(dc, control.Caption(), caption, DT_CENTER,
             GetSysColor(control.Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

void DrawPopupEntry(HDC dc, const RECT& rect, const mvcommandbarcontrol& control, bool hot,
                    IImageManagerIcons* icons) {
    Fill(dc, rect, hot ? COLOR_HIGHLIGHT : COLOR_MENU);
    const COLORREF color = GetSysColor(!control.Enabled() ? COLOR_GRAYTEXT
                                       : hot              ? COLOR_HIGHLIGHTTEXT
                                                          : COLOR_MENUTEXT);
    // The tick and the icon share one column, so a checked entry shows no icon.
    if (control.Checked()) {
        DrawCheckMark(dc, rect, color);
    } else if (!control.Icon().empty() && HasIcon(icons, control.Icon())) {
        const int top = (rect.top + rect.bottom - mvcommandbaricons::IconSize) / 2;
        const int left = rect.left + (CheckColumn - mvcommandbaricons::IconSize) / 2;
        // The face passed here must be the row's fill colour, or the icon shows as a square.
        DrawIcon(icons, dc, control.Icon(), {left, top}, GetSysColor(hot ? COLOR_HIGHLIGHT : COLOR_MENU),
                 control.Enabled());
    }
    RECT text{rect.left + CheckColumn, rect.top, rect.right - ArrowColumn, rect.bottom};
    const mventrytexts texts = EntryTexts(control);
    DrawText(dc, texts.caption, text, DT_LEFT, color);
    DrawText(dc, texts.shortcut, text, DT_RIGHT | DT_NOPREFIX, color);
    if (control.PopupBar() != nullptr) {
        DrawArrow(dc, rect, color);
    }
}

void DrawPopupScrollArrow(HDC dc, const RECT& band, bool up, bool enabled) {
    Fill(dc, band, COLOR_MENU);
    const int middle = (band.left + band.right) / 2;
    // For a band from 0 to 16, up puts the tip at 4 and the base at 8; down puts the tip at 12 and
    // the base at 8.
    const int tip = up ? band.top + 4 : band.bottom - 4;
    const int base = up ? tip + 4 : tip - 4;
    FillTriangle(dc, {{middle - 4, base}, {middle, tip}, {middle + 4, base}},
                 GetSysColor(enabled ? COLOR_MENUTEXT : COLOR_GRAYTEXT));
}

void DrawPopupSeparator(HDC dc, const RECT& gap) {
    Fill(dc, gap, COLOR_MENU);
    const int middle = (gap.top + gap.bottom) / 2;
    // A gap from 0 to 6 gets its line in row 3, with 2 pixels free at each end.
    const RECT line{gap.left + 2, middle, gap.right - 2, middle + 1};
    Fill(dc, line, COLOR_BTNSHADOW);
}

} // namespace mvcommandbarpaint
