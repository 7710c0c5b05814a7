// System metrics and colours: the platform's classic values at 96 dpi, with
// the screen size from the display back end.
#include <iterator>

#include "platform/display/mvdisplay.h"
#include "platform/win/winuser.h"

namespace {

// Indexed by COLOR_ value.
constexpr COLORREF SystemColors[] = {
    RGB(200, 200, 200), // COLOR_SCROLLBAR
    RGB(0, 0, 0),       // COLOR_BACKGROUND
    RGB(153, 180, 209), // COLOR_ACTIVECAPTION
    RGB(191, 205, 219), // COLOR_INACTIVECAPTION
    RGB(240, 240, 240), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(100, 100, 100), // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(0, 0, 0),       // COLOR_CAPTIONTEXT
    RGB(180, 180, 180), // COLOR_ACTIVEBORDER
    RGB(244, 247, 252), // COLOR_INACTIVEBORDER
    RGB(171, 171, 171), // COLOR_APPWORKSPACE
    RGB(0, 120, 215),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240), // COLOR_BTNFACE
    RGB(160, 160, 160), // COLOR_BTNSHADOW
    RGB(109, 109, 109), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(0, 0, 0),       // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(105, 105, 105), // COLOR_3DDKSHADOW
    RGB(227, 227, 227), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(0, 0, 0),       // unused
    RGB(0, 102, 204),   // COLOR_HOTLIGHT
    RGB(185, 209, 234), // COLOR_GRADIENTACTIVECAPTION
    RGB(215, 228, 242), // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 120, 215),   // COLOR_MENUHILIGHT
    RGB(240, 240, 240), // COLOR_MENUBAR
};

struct mvmetric {
    int index;
    int value;
};
constexpr mvmetric FixedMetrics[] = {
    {SM_CXVSCROLL, 17},   {SM_CYHSCROLL, 17}, {SM_CYCAPTION, 23},
    {SM_CXBORDER, 1},     {SM_CYBORDER, 1},   {SM_CXDLGFRAME, 3},
    {SM_CYDLGFRAME, 3},   {SM_CXICON, 32},    {SM_CYICON, 32},
    {SM_CXCURSOR, 32},    {SM_CYCURSOR, 32},  {SM_CYMENU, 20},
    {SM_MOUSEPRESENT, 1}, {SM_CXMIN, 112},    {SM_CYMIN, 27},
    {SM_CXFRAME, 4},      {SM_CYFRAME, 4},    {SM_CXDOUBLECLK, 4},
    {SM_CYDOUBLECLK, 4},  {SM_SWAPBUTTON, 0}, {SM_CXEDGE, 2},
    {SM_CYEDGE, 2},       {SM_CXSMICON, 16},  {SM_CYSMICON, 16},
    {SM_CXDRAG, 4},       {SM_CYDRAG, 4},     {SM_MOUSEWHEELPRESENT, 1},
    {SM_CMONITORS, 1},
};

} // namespace

int GetSystemMetrics(int index) {
    SIZE screen = GetDisplay().ScreenSize();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return screen.cx;
    case SM_CYSCREEN:
        return screen.cy;
    case SM_CYFULLSCREEN:
        return screen.cy - 23;
    default:
        break;
    }
    for (const mvmetric& metric : FixedMetrics) {
        if (metric.index == index) {
            return metric.value;
        }
    }
    return 0;
}

DWORD GetSysColor(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(SystemColors))) {
        return 0;
    }
    return SystemColors[index];
}
