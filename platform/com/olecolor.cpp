/*
 * Classifies a colour by its high byte alone; a refused colour leaves *result unwritten.
 */
#include "platform/com/olecolor.h"

#include "platform/win/winuser.h"

namespace {

constexpr OLE_COLOR HighByte = 0xFF000000u;
constexpr OLE_COLOR SystemColourFlag = 0x80000000u;
// COLOR_SCROLLBAR .. COLOR_MENUBAR.
constexpr OLE_COLOR LastSystemColour = 30;

} // namespace

HRESULT OleTranslateColor(OLE_COLOR colour, void*, COLORREF* result) {
    COLORREF translated = 0;
    if ((colour & HighByte) == 0) {
        translated = colour;
    } else if ((colour & HighByte) == SystemColourFlag && (colour & ~HighByte) <= LastSystemColour) {
        // Masking leaves the index: 0x8000001E gives 30, the last accepted, while 0x8000001F gives
        // 31 and is refused.
        translated = GetSysColor(static_cast<int>(colour & ~HighByte));
    } else {
        return E_INVALIDARG;
    }
    if (result != nullptr) {
        *result = translated;
    }
    return S_OK;
}
