/*
 * Two yes-or-no probes, one of the library loader and one of the registry, are combined into a
 * single cached answer for drawing code.
 */
#include "ui/mvdialogthemes.h"

#include "platform/win/module.h"
#include "platform/win/registry.h"
#include "platform/win/winerror.h"

namespace {

bool IsEmulationLayer() {
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, u"Software\\Wine", 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
            RegCloseKey(key);
            return true;
        }
    }
    return false;
}

bool ThemeLibraryLoads() {
    HINSTANCE library = LoadLibraryW(u"uxtheme.dll");
    if (library == nullptr) {
        return false;
    }
    FreeLibrary(library);
    return true;
}

} // namespace

bool CanUseVisualThemes() {
    // The registry is searched only when the library has loaded, and the static keeps the first
    // result until the process ends.
    static const bool usable = ThemeLibraryLoads() && !IsEmulationLayer();
    return usable;
}
