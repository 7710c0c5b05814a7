// The platform library's side of the browser control: whether WebKit can
// start, finding a control by its window, and loading the control's
// implementation (libmvwebkit.so beside this library) when a control or a
// scheme is first asked for. The implementation is never unloaded: WebKit
// and its threads stay for the life of the process once started.
#include "platform/browser/mvbrowser.h"

#include <string_view>

#include "platform/display/mvgtkdisplay.h"
#include "platform/win/mvsystemlibrary.h"
#include "platform/win/winuser.h"

namespace {

constexpr const char* ModuleFileName = "libmvwebkit.so";

struct mvwebkitmodule {
    mvwebkitcreate create = nullptr;
    mvwebkitregisterscheme registerScheme = nullptr;
};

// The module's entry points; both null when it cannot be loaded.
const mvwebkitmodule& WebKitModule() {
    static const mvwebkitmodule module = [] {
        mvwebkitmodule found;
        void* handle = mvOpenPlatformModule(ModuleFileName);
        if (handle == nullptr || !mvTakeEntryPoint(handle, "mvWebKitCreate", found.create) ||
            !mvTakeEntryPoint(handle, "mvWebKitRegisterScheme", found.registerScheme)) {
            found = {};
        }
        return found;
    }();
    return module;
}

} // namespace

bool mvbrowser::Available() {
    return mvgtkdisplay::Available();
}

mvbrowser* mvbrowser::Create(HWND parent, int id, const RECT& place, DWORD style) {
    if (!Available() || WebKitModule().create == nullptr) {
        return nullptr;
    }
    return WebKitModule().create(parent, id, &place, style);
}

mvbrowser* mvbrowser::FromWindow(HWND window) {
    WCHAR name[32] = {};
    if (GetClassNameW(window, name, 32) == 0 || std::u16string_view(name) != ClassName) {
        return nullptr;
    }
    return reinterpret_cast<mvbrowser*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool mvbrowser::RegisterScheme(std::string_view scheme, mvschemehandler handler) {
    if (!Available() || WebKitModule().registerScheme == nullptr) {
        return false;
    }
    return WebKitModule().registerScheme(scheme.data(), scheme.size(), &handler);
}
