/*
 * Hands out shared drawing objects, each made on the first request and kept in a function-local
 * static, so that later calls return the same handle. Both lookups by index check the range first
 * and give null outside it. Every object made passes through MakeStock, which sets the stock flag
 * on the object behind the handle.
 */
#include "platform/win/mvstockobjects.h"

#include <array>
#include <cstring>

#include "platform/win/mvgdibitmap.h"
#include "platform/win/mvgdibrush.h"
#include "platform/win/mvgdifont.h"
#include "platform/win/mvgdipen.h"
#include "platform/win/winuser.h"

namespace {

// DC_PEN is the highest stock number handled, so the number itself serves as the array index.
constexpr int StockCount = DC_PEN + 1;
constexpr int SystemColorCount = COLOR_MENUBAR + 1;

template <typename Handle> HGDIOBJ MakeStock(Handle handle) {
    auto object = reinterpret_cast<HGDIOBJ>(handle);
    // A handle that Find does not know, such as one from a failed creation, is passed on unmarked.
    if (mvgdiobject* found = mvgdiobject::Find(object)) {
        found->stock = true;
    }
    return object;
}

// A positive height asks for a cell height, a negative one for a character height without internal
// leading.
HGDIOBJ StockFont(LONG height, LONG weight, const char16_t* face) {
    LOGFONTW font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    // The + 1 takes the terminating zero along: "Arial" copies 6 units. The face must fit
    // lfFaceName with it.
    std::memcpy(font.lfFaceName, face, (std::char_traits<char16_t>::length(face) + 1) * sizeof(char16_t));
    return MakeStock(CreateFontIndirectW(&font));
}

HGDIOBJ MakeStockObject(int index) {
    switch (index) {
    case WHITE_BRUSH:
        return MakeStock(CreateSolidBrush(RGB(255, 255, 255)));
    case LTGRAY_BRUSH:
        return MakeStock(CreateSolidBrush(RGB(192, 192, 192)));
    case GRAY_BRUSH:
        return MakeStock(CreateSolidBrush(RGB(128, 128, 128)));
    case DKGRAY_BRUSH:
        return MakeStock(CreateSolidBrush(RGB(64, 64, 64)));
    case BLACK_BRUSH:
        return MakeStock(CreateSolidBrush(RGB(0, 0, 0)));
    case NULL_BRUSH:
        return MakeStock(mvgdibrush::Create(BS_NULL, 0, 0));
    case WHITE_PEN:
        return MakeStock(CreatePen(PS_SOLID, 0, RGB(255, 255, 255)));
    case BLACK_PEN:
        return MakeStock(CreatePen(PS_SOLID, 0, RGB(0, 0, 0)));
    case NULL_PEN:
        return MakeStock(CreatePen(PS_NULL, 0, 0));
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        return StockFont(16, FW_NORMAL, u"Courier New");
    case ANSI_VAR_FONT:
        return StockFont(-12, FW_NORMAL, u"Arial");
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        return StockFont(16, FW_BOLD, u"Arial");
    case DEFAULT_GUI_FONT:
        return StockFont(-11, FW_NORMAL, u"MS Shell Dlg");
    case DC_BRUSH: {
        HGDIOBJ brush = MakeStock(CreateSolidBrush(RGB(255, 255, 255)));
        mvgdiobject::FindAs<mvgdibrush>(brush)->usesDcColor = true;
        return brush;
    }
    case DC_PEN: {
        HGDIOBJ pen = MakeStock(CreatePen(PS_SOLID, 0, 0));
        mvgdiobject::FindAs<mvgdipen>(pen)->usesDcColor = true;
        return pen;
    }
    // Numbers in range without a case, such as 9, end here.
    default:
        return nullptr;
    }
}

} // namespace

HGDIOBJ GetStockObject(int index) {
    static std::array<HGDIOBJ, StockCount> objects{};
    if (index < 0 || index >= StockCount) {
        return nullptr;
    }
    // A null slot means not made yet, so a number that yields no object is tried again on each
    // call.
    if (objects[static_cast<size_t>(index)] == nullptr) {
        objects[static_cast<size_t>(index)] = MakeStockObject(index);
    }
    return objects[static_cast<size_t>(index)];
}

HBRUSH GetSysColorBrush(int index) {
    static std::array<HBRUSH, SystemColorCount> brushes{};
    if (index < 0 || index >= SystemColorCount) {
        return nullptr;
    }
    if (brushes[static_cast<size_t>(index)] == nullptr) {
        // The system colour is read only when the brush is made; later calls return that brush
        // without asking again.
        brushes[static_cast<size_t>(index)] =
            reinterpret_cast<HBRUSH>(MakeStock(CreateSolidBrush(GetSysColor(index))));
    }
    return brushes[static_cast<size_t>(index)];
}

HGDIOBJ mvDefaultBitmap() {
    static HGDIOBJ bitmap = MakeStock(mvgdibitmap::Create(1, 1));
    return bitmap;
}
