// The window of the docked bars: a child window across the top of the
// container's window holding the menu bar and the visible toolbars, one row
// each, their controls left to right. It follows the container's size (the
// container's window procedure is hooked for WM_SIZE), asks the state of
// each control (Update) before it paints, fires Execute when a button is
// pressed and released over it, and opens a popup control's bar below it.
// While it shows it asks again a few times a second and repaints when a
// state changed, so that a button follows a change the user made elsewhere
// (Undo after an edit) without waiting for a repaint.
// A bar too long for the window ends its row with an overflow button ("»")
// whose popup holds copies of the controls that do not fit; choosing one
// executes it as the control itself would be.
// Custom controls show their windows in their places (mvcommandbarhosted);
// labels show their captions; neither is pressed.
//
// The menu bar is reached from the keyboard too (mvcommandbarkeys posts
// MenuKeysMessage): F10 or a lone Alt selects its first title, Alt with a
// title's access letter opens that title's popup. While a title is
// selected, Left and Right move along the titles, Down, Up, Return or an
// access letter open one (Return or its letter uses a button there),
// Escape, F10 or Alt leave, and a click leaves and goes where it was made.
// In an open popup Left and Right move to the titles beside, Escape goes
// back to the selected title.
#pragma once

#include <vector>

#include "platform/com/mvcomptr.h"
#include "platform/commandbars/mvcommandbarhook.h"
#include "platform/win/winuser.h"

class mvcommandbar;
class mvcommandbars;
class mvcommandbarcontrol;

class mvcommandbardock final : private mvcommandbarhooked {
public:
    mvcommandbardock(mvcommandbars& bars, HWND container);
    ~mvcommandbardock();
    mvcommandbardock(const mvcommandbardock&) = delete;
    mvcommandbardock& operator=(const mvcommandbardock&) = delete;

    // Posted to the dock window: wParam 0 selects the menu bar's first
    // title, a key opens the title whose access letter it types.
    static constexpr UINT MenuKeysMessage = WM_USER + 1;
    // Whether a key types the access letter of a docked title of the menu bar.
    bool IsMenuAccessKey(UINT key) const;
    bool HasMenuTitles() const;
    // Whether the keyboard is in the menu bar now.
    static bool InMenuKeys();

    HWND Window() const { return window_; }
    HWND Container() const { return container_; }
    // Height of the docked rows (0 when no bar is docked).
    int Height() const { return height_; }
    // Places every docked control again, resizes the window to its rows and
    // reports the free area to the command bars.
    void Layout();
    // Suspends layout while many changes come (a layout load); the last
    // resume lays out once.
    void Suspend() { ++suspended_; }
    void Resume();
    // Where the control lies in the dock window; false when it is not docked
    // or lies in its row's overflow popup.
    bool PlaceOf(const mvcommandbarcontrol& control, RECT& place) const;
    // The overflow button of the row that holds the bar's controls that do
    // not fit; null when they all fit.
    mvcommandbarcontrol* OverflowOf(const mvcommandbar& bar) const;

    // The window procedure of the dock.
    static LRESULT DockProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct mvdockitem {
        mvcomptr<mvcommandbarcontrol> control;
        RECT rect;
        // For the overflow button of a row too long for the window, its bar.
        const mvcommandbar* overflowOf;
    };

    void PlaceBar(const mvcommandbar& bar, int top, int width);

    RECT ControlRect(const mvcommandbarcontrol& control, int x, int top) const;
    void PlaceHostedWindows();
    void Paint();
    // Fires Update for every docked control; true when one changed its state.
    bool AskStates();
    void ButtonDown(POINT point);
    void ButtonUp(POINT point);
    void MouseMove(POINT point);
    void OpenPopup(const mvdockitem& item);
    // The menu bar's docked titles that can be chosen, left to right.
    std::vector<mvcomptr<mvcommandbarcontrol>> MenuTitles() const;
    // The keyboard in the menu bar, from key (0 or an access letter) until
    // it leaves; then a command chosen is executed.
    void MenuKeys(UINT key);
    // While a title is selected: true to open it (selected may move), false to leave.
    bool RunTitleKeys(const std::vector<mvcomptr<mvcommandbarcontrol>>& titles, size_t& selected);
    void MarkTitle(mvcommandbarcontrol* title);
    const mvdockitem* ItemAt(POINT point) const;
    // The container's messages: its size is followed.
    LRESULT HookedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC previous) override;
    void HookedWindowGone() override { container_ = nullptr; }

    mvcommandbars& bars_;
    HWND container_; // null once the container is destroyed
    HWND window_ = nullptr;
    std::vector<mvdockitem> items_;
    std::vector<HWND> hosted_; // the windows of the custom controls placed by the last layout
    int height_ = 0;
    int suspended_ = 0;
    mvcommandbarcontrol* pressed_ = nullptr;
    mvcommandbarcontrol* hot_ = nullptr;
};
