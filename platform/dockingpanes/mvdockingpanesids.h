// The docking-pane component's names and numbers as its callers use them:
// program and class ids, the interfaces of its objects, the dispatch ids of
// their properties and methods, the events and their action codes, and the
// sides a pane docks on.
#pragma once

#include "platform/com/oleauto.h"

inline constexpr const char16_t* DockingPanesComponentProgId = u"Codejock.DockingPane.13.1.0";
inline constexpr CLSID CLSID_DockingPanes = mvguid("5D1E8A31-2C4B-4E7F-A3D6-9B0C1E2F3A40");
// The outgoing interface of the events (a sink may also connect as plain IDispatch).
inline constexpr IID DIID_DockingPanesEvents = mvguid("5D1E8A32-2C4B-4E7F-A3D6-9B0C1E2F3A40");

class IDockingPanes : public IDispatch {
public:
    static constexpr IID Iid = mvguid("A676DC35-B997-432B-AB4F-439341A769E5");

protected:
    ~IDockingPanes() = default;
};
class IDockingPane : public IDispatch {
public:
    static constexpr IID Iid = mvguid("5D1E8A33-2C4B-4E7F-A3D6-9B0C1E2F3A40");

protected:
    ~IDockingPane() = default;
};
class IDockingPaneOptions : public IDispatch {
public:
    static constexpr IID Iid = mvguid("5D1E8A34-2C4B-4E7F-A3D6-9B0C1E2F3A40");

protected:
    ~IDockingPaneOptions() = default;
};

// The component (root object).
constexpr DISPID DispidPanesItem = 0;            // p0: pane by 1-based index, in order of creation
constexpr DISPID DispidPanesTheme = 1;           // p1: kept as given
constexpr DISPID DispidPanesCreate = 3;          // m3: id, width, height, side, one optional value
constexpr DISPID DispidPanesShow = 6;            // m6: id; opens, shows and selects the pane
constexpr DISPID DispidPanesFind = 7;            // m7: id; the pane or nothing
constexpr DISPID DispidPanesClientRect = 8;      // m8: left, top, right, bottom by reference
constexpr DISPID DispidPanesSaveState = 10;      // m10: company, application, section
constexpr DISPID DispidPanesLoadState = 11;      // m11: company, application, section; 1 or 0
constexpr DISPID DispidPanesSetCommandBars = 12; // m12: the command bars whose rows the panes leave free
constexpr DISPID DispidPanesOptions = 14;        // p14
constexpr DISPID DispidPanesLoadFromString = 15; // m15: layout text; 1 or 0
constexpr DISPID DispidPanesSaveToString = 16;   // m16: the layout text
constexpr DISPID DispidPanesCount = 21;          // p21
constexpr DISPID DispidPanesFloat = 26;          // m26: pane, left, top, right, bottom (screen)

// A pane.
constexpr DISPID DispidPaneHandle = 0;    // p0: the window shown in the pane (0: none)
constexpr DISPID DispidPaneTitle = 1;     // p1
constexpr DISPID DispidPaneId = 2;        // p2 (read only)
constexpr DISPID DispidPaneHidden = 4;    // p4: open but kept out of view until shown (m6)
constexpr DISPID DispidPaneClosed = 5;    // p5
constexpr DISPID DispidPaneSelect = 10;   // m10: the pane becomes its group's shown tab
constexpr DISPID DispidPaneAttachTo = 13; // m13: pane; joins that pane's group as a tab
constexpr DISPID DispidPaneTag = 14;      // p14: an integer kept for the caller

// Events.
constexpr DISPID DispidPanesEventAttach = 1;        // (pane): a pane got a window (not raised)
constexpr DISPID DispidPanesEventClientBorders = 2; // (left, top, right, bottom by reference)
constexpr DISPID DispidPanesEventAction = 4;        // (action, pane, container, cancel by reference)

// Actions of the action event.
constexpr LONG PaneActionLayoutChanged = 3; // the room the panes take changed (opened, closed, moved)
constexpr LONG PaneActionMoving = 9;        // the user started to drag the pane's group
constexpr LONG PaneActionHidden = 11;       // the pane's window left view
constexpr LONG PaneActionShown = 12;        // the pane's window came into view
constexpr LONG PaneActionMoved = 19;        // the drag ended: the group docked or floats

// Sides of a docked pane (the side argument of m3); others count as right.
constexpr LONG PaneSideLeft = 0;
constexpr LONG PaneSideRight = 1;
constexpr LONG PaneSideTop = 2;
constexpr LONG PaneSideBottom = 3;
