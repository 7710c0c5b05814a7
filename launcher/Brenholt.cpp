/*
 * Starts the launcher: wWinMain finds the program's folder and prepares the browser hosting, and
 * only when both succeed does RunLauncher build the frame, place it and run the message loop.
 */
#include "launcher/Brenholt.h"

#include <cstdio>

#include "launcher/LauncherFrame.h"
#include "platform/browser/mvbrowserhost.h"
#include "platform/win/commctrl.h"
#include "platform/win/module.h"
#include "platform/win/mvmessageloop.h"
#include "platform/win/winuser.h"

namespace {

// The frame's client area.
constexpr int ClientWidth = 417;
constexpr int ClientHeight = 365;
// Longest program path taken (the platform's PATH_MAX).
constexpr DWORD MaxProgramPath = 4096;

} // namespace

std::u16string LauncherProgramFolder() {
    std::u16string path(MaxProgramPath, u'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), MaxProgramPath);
    // A length equal to the capacity means that the path was cut off, so it counts as unknown,
    // like 0.
    if (length == 0 || length >= MaxProgramPath) {
        return {};
    }
    path.resize(length);
    // Keeps the last slash: "/a/b/prog" gives "/a/b/". Without a slash, npos + 1 wraps to 0 and
    // the result is empty.
    return path.substr(0, path.rfind(u'/') + 1);
}

int RunLauncher(const std::u16string& programFolder, int showCommand) {
    // Declared before the frame so that it is destroyed after it: the frame's destructor may still
    // take its handlers out of the loop.
    mvmessageloop loop;
    // Outer size from client size: an edge on both sides, the caption once. With edges of 3 the
    // width is 417 + 6 = 423.
    const int width = ClientWidth + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    const int height = ClientHeight + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    LauncherFrame frame(loop, programFolder);
    if (!frame.Create()) {
        return 0;
    }
    // Create leaves place and size to the system, so both are set before the window is shown.
    SetWindowPos(frame.GetHandle(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOREDRAW);
    ShowWindow(frame.GetHandle(), showCommand);
    return loop.Run();
}

int wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPWSTR /*commandLine*/, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    const std::u16string folder = LauncherProgramFolder();
    if (folder.empty() || !AtlAxWinInit() || !mvbrowser::Available()) {
        // The one thing the launcher says of itself: it cannot show its page.
        std::fputs("Brenholt: the start page cannot be shown: no display for the web browser control.\n",
                   stderr);
        return 1;
    }
    return RunLauncher(folder, showCommand);
}
