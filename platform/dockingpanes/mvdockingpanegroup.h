// A group of docking panes shown together: docked along one side of the
// container's window, or floating in a window of its own. Its window draws
// a caption with the shown pane's title and a close button, and a row of
// tabs along the bottom when more than one pane is in view; the shown
// pane's window fills the rest. With the mouse the user picks a tab, closes
// the shown pane, drags the caption to dock the group on another side or
// float it (dropped near a side of the free area it docks there, elsewhere
// it floats), double-clicks the caption to float or dock it back, and drags
// the inner edge of a docked group to resize it.
#pragma once

#include <vector>

#include "platform/win/winuser.h"

class mvdockingpanes;
class mvdockingpane;

class mvdockingpanegroup {
public:
    // Caption and tab heights, the close button's width and the sizing edge.
    static constexpr int CaptionHeight = 20;
    static constexpr int TabHeight = 22;
    static constexpr int CloseWidth = 18;
    static constexpr int EdgeWidth = 4;
    // How far a drag must go before it moves the group.
    static constexpr int DragThreshold = 4;
    // Dropped within this many pixels of a side of the free area: docked there.
    static constexpr int DockMargin = 40;
    static constexpr int MinSize = 40;

    mvdockingpanegroup(mvdockingpanes& root, LONG side, LONG size);
    ~mvdockingpanegroup();
    mvdockingpanegroup(const mvdockingpanegroup&) = delete;
    mvdockingpanegroup& operator=(const mvdockingpanegroup&) = delete;

    LONG Side() const { return side_; }
    LONG Size() const { return size_; }
    bool Floating() const { return floating_; }
    const RECT& FloatRect() const { return floatRect_; }
    const std::vector<mvdockingpane*>& Panes() const { return panes_; }
    mvdockingpane* Selected() const { return selected_; }
    HWND Window() const { return window_; }

    void SetSize(LONG size) { size_ = size; }
    void DockOn(LONG side);
    void FloatAt(const RECT& screen);
    void Add(mvdockingpane& pane);
    void Remove(mvdockingpane& pane);
    void Select(mvdockingpane* pane) { selected_ = pane; }

    // The panes in view, in tab order, and the one whose window shows.
    std::vector<mvdockingpane*> PanesInView() const;
    mvdockingpane* Shown() const;
    bool InView() const { return Shown() != nullptr; }

    // Makes, shows, hides and places the window (docked: at rect, in the
    // container's client coordinates) and the panes' windows in it.
    void Place(const RECT& rect);
    void PlaceFloating();
    // The window is made again (a change between docked and floating).
    void DropWindow();
    // A pane's window leaves the group: back to the container, hidden.
    void Release(mvdockingpane& pane, HWND window);

    // Areas of the window, in its client coordinates.
    RECT CaptionRect() const;
    RECT CloseRect() const;
    RECT ContentRect() const;
    RECT EdgeRect() const;
    std::vector<RECT> TabRects() const;

    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    enum class mvdrag { None, Move, Resize, Close };

    bool EnsureWindow();
    void ShowPaneWindows();
    void Paint();
    void ButtonDown(POINT point);
    void MouseMove(POINT point);
    void ButtonUp(POINT point);
    void DoubleClick(POINT point);

    mvdockingpanes& root_;
    std::vector<mvdockingpane*> panes_;
    mvdockingpane* selected_ = nullptr;
    LONG side_;
    LONG size_;
    bool floating_ = false;
    RECT floatRect_{};
    HWND window_ = nullptr;
    mvdrag drag_ = mvdrag::None;
    bool dragging_ = false;
    POINT dragStart_{};  // screen
    POINT grabOffset_{}; // from the window's top left
    LONG startSize_ = 0;
};
