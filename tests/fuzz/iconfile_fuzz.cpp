// Fuzz harness: icons read from ".ico" files (CreateIconFromIcoBytes, as
// the web export's theme page shows a theme's icon from beside the
// library). The input is the file's bytes.
//
// Besides "no crash, hang or leak": an icon that is made has a size of at
// least one pixel and at most the ICO format's 256 (or the PNG inside it,
// within the picture limit), and is drawn without failing.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzzcheck.h"
#include "platform/win/commctrl.h"
#include "platform/win/ctlshared.h"
#include "platform/win/mviconfile.h"
#include "platform/win/wingdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HICON icon = CreateIconFromIcoBytes(data, size);
    if (icon == nullptr) {
        return 0;
    }
    SIZE shown{};
    FuzzCheck(mvIconSize(icon, &shown), "an icon made is known");
    FuzzCheck(shown.cx >= 1 && shown.cy >= 1 && shown.cx <= 32767 && shown.cy <= 32767,
              "an icon has a size within the limits");
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP target = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ previous = SelectObject(memory, target);
    FuzzCheck(DrawIconEx(memory, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL) != FALSE,
              "an icon made is drawn");
    SelectObject(memory, previous);
    DeleteObject(target);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DestroyIcon(icon);
    return 0;
}
