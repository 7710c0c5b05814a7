/*
 * Loads strings, cursors and icons by passing the module's instance handle to the platform's
 * resource functions.
 */
#include "platform/owl/TModule.h"

#include <span>

#include "platform/win/commctrl.h"
#include "platform/win/module.h"
#include "platform/win/mviconfile.h"
#include "platform/win/resource.h"

int TModule::LoadString(UINT id, LPWSTR buffer, int size) const {
    return LoadStringW(instance_, id, buffer, size);
}

std::u16string TModule::LoadString(UINT id) const {
    // A string table entry holds its UTF-16 units without terminator.
    std::span<const BYTE> data = FindResourceData(instance_, RT_STRING, id);
    // Two bytes make one unit, low byte first: 0x41, 0x00 gives 0x0041, the letter A. An odd byte
    // at the end is dropped by the division.
    std::u16string text(data.size() / sizeof(char16_t), u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    return text;
}

HCURSOR TModule::LoadCursor(TResId id) const {
    return LoadCursorW(instance_, id);
}

HICON TModule::LoadIcon(TResId id, int side) const {
    auto icon = static_cast<HICON>(LoadImageW(instance_, id, IMAGE_ICON, side, side, 0));
    // The language module is asked only after this one fails, so a module's own icon wins.
    if (icon == nullptr) {
        icon = static_cast<HICON>(LoadImageW(GetLanguageModule(), id, IMAGE_ICON, side, side, 0));
    }
    return icon;
}
