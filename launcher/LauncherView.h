// The launcher's view: a browser hosting window (AtlAxWin80) that shows the
// disc's start page, and the commands its links carry. Every navigation the
// page starts after the start page, in any of its frames, is handed to
// DispatchPageCommand and cancelled, so the start page stays on display;
// a link aimed at a new window opens a plain window of its own, and a page
// that cannot be loaded shows the control's error page.
#pragma once

#include <memory>
#include <string>

#include "platform/browser/mvbrowser.h"
#include "platform/win/mvchildprocess.h"
#include "platform/win/winuser.h"

class LauncherView : private mvbrowserevents {
public:
    // programFolder: the folder of the program (and of the disc's files),
    // ending in "/"; frame: the window that "exit" closes.
    LauncherView(std::u16string programFolder, HWND frame);
    ~LauncherView() override;
    LauncherView(const LauncherView&) = delete;
    LauncherView& operator=(const LauncherView&) = delete;

    // Makes the hosting window on the frame with the address as its text and
    // connects to its control; false when the window cannot be made.
    bool Create(const std::u16string& address, const RECT& place);
    // Lets go of the control, as the window goes.
    void OnDestroy();
    HWND GetHandle() const { return window_; }

    // Keyboard and mouse messages go to the control; the right button's
    // release is taken, so the page shows no menu of its own.
    bool PreTranslateMessage(MSG* message);

    // Carries out the command a link's address holds: "install", "browse",
    // "documentation" or "exit", the first found (case-sensitively) in that
    // order. Always true: the navigation is cancelled.
    bool DispatchPageCommand(const std::u16string& address);

    // Whether an installer started here still runs.
    bool IsSetupRunning() const { return setupRunning_; }

    // The address of the start page: the program folder's "Ostrelle.html" as
    // a file: address, with "?locale=" and the language abbreviation when
    // the locale gives one.
    static std::u16string StartAddress(const std::u16string& programFolder,
                                       const std::u16string& abbreviation);

private:
    // mvbrowserevents
    bool NavigationRequested(const std::u16string& address) override;

    std::u16string CommandPart(const std::u16string& address) const;
    void StartSetup(const std::u16string& abbreviation);
    void OpenDocumentation(const std::u16string& abbreviation) const;
    // Opens the folder in the file manager; says why when it cannot.
    void ShowFolder(const std::u16string& folder) const;
    void EndSetupWait();

    std::u16string programFolder_;
    HWND frame_;
    HWND window_ = nullptr;
    mvbrowser* browser_ = nullptr; // belongs to the hosting window
    std::unique_ptr<mvchildprocess> setup_;
    bool setupRunning_ = false;
};
