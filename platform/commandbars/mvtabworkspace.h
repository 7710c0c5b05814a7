// The tab strip of a tabbed workspace: while the command bars show it, the
// MDI client among their container's children carries a row of tabs along
// its top, one for each of its child windows (the pages) in the order they
// came, the active one drawn raised and joined to the page below it. A
// click on a tab activates that window (WM_MDIACTIVATE to the client).
// The strip is the client's non-client area, taken from the top of its
// client rectangle through its hooked procedure, so that maximised pages
// fill the room below it. The children are looked at again a few times a
// second (pages made, closed, renamed or activated elsewhere) and the strip
// repaints when anything changed. Pages made between two looks take their
// places in the order they were made (the client hears of each as it is
// made), whichever of them was brought up last. Right to left, the first tab stands at
// the strip's right end and the others follow leftwards.
//
// Not here: close buttons on the tabs, scrolling through more tabs than
// fit, dragging tabs, the tabs' context menu.
#pragma once

#include <string>
#include <vector>

#include "platform/commandbars/mvcommandbarhook.h"
#include "platform/commandbars/mvcommandbarpaint.h"

class mvtabworkspace final : private mvcommandbarhooked {
public:
    static constexpr int StripHeight = mvcommandbarpaint::RowHeight;
    // How often the children are looked at again, in milliseconds.
    static constexpr UINT RefreshPeriod = 250;

    struct mvtab {
        HWND window;
        std::u16string title;
        RECT rect; // in the client's window coordinates
        bool operator==(const mvtab& other) const {
            return window == other.window && title == other.title && EqualRect(&rect, &other.rect) != FALSE;
        }
    };

    // Shows the strip on the container's MDI client; nothing shows without one.
    mvtabworkspace(HWND container, bool rightToLeft);
    ~mvtabworkspace();
    mvtabworkspace(const mvtabworkspace&) = delete;
    mvtabworkspace& operator=(const mvtabworkspace&) = delete;

    HWND Client() const { return client_; }
    const std::vector<mvtab>& Tabs() const { return tabs_; }
    HWND ActiveWindow() const { return active_; }
    // Takes the client's children and their titles again; true when the strip changed.
    bool Refresh();
    bool RightToLeft() const { return rightToLeft_; }
    void SetRightToLeft(bool rightToLeft);

private:
    LRESULT HookedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC previous) override;
    void HookedWindowGone() override;

    // The client's client rectangle gives the strip its room, or gives it back.
    void ReserveStrip();
    RECT StripRect() const;
    POINT InWindow(LPARAM screenPoint) const;
    const mvtab* TabAt(POINT inWindow) const;
    void Paint() const;
    void Activate(const mvtab& tab) const;

    HWND client_ = nullptr;
    std::vector<mvtab> tabs_;
    // The client's children made since the strip began, in that order,
    // until they have their tabs.
    std::vector<HWND> made_;
    HWND active_ = nullptr;
    bool rightToLeft_;
};
