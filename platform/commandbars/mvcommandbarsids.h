// The command-bar component's names and numbers as its callers use them:
// program and class ids, the interfaces of its objects, the dispatch ids of
// their properties and methods, the events, control types and bar kinds.
#pragma once

#include "platform/com/oleauto.h"

inline constexpr const char16_t* CommandBarsComponentProgId = u"Codejock.CommandBars.13.1.0";
inline constexpr CLSID CLSID_CommandBars = mvguid("3A4B7C21-6D0E-4F58-9B12-7E6A5C4D3B20");
// The outgoing interface of the events (the default source: a sink may
// also connect as plain IDispatch).
inline constexpr IID DIID_CommandBarsEvents = mvguid("3A4B7C22-6D0E-4F58-9B12-7E6A5C4D3B20");

// The dispatch interfaces of the component's objects.
class ICommandBars : public IDispatch {
public:
    static constexpr IID Iid = mvguid("1616DC35-B997-432B-AB4F-439341A769E5");

protected:
    ~ICommandBars() = default;
};
class ICommandBar : public IDispatch {
public:
    static constexpr IID Iid = mvguid("3A4B7C23-6D0E-4F58-9B12-7E6A5C4D3B20");

protected:
    ~ICommandBar() = default;
};
class ICommandBarControls : public IDispatch {
public:
    static constexpr IID Iid = mvguid("3A4B7C24-6D0E-4F58-9B12-7E6A5C4D3B20");

protected:
    ~ICommandBarControls() = default;
};
class ICommandBarControl : public IDispatch {
public:
    static constexpr IID Iid = mvguid("3A4B7C25-6D0E-4F58-9B12-7E6A5C4D3B20");

protected:
    ~ICommandBarControl() = default;
};
// Answered only by controls of the popup types.
class ICommandBarPopup : public ICommandBarControl {
public:
    static constexpr IID Iid = mvguid("3A4B7C26-6D0E-4F58-9B12-7E6A5C4D3B20");

protected:
    ~ICommandBarPopup() = default;
};
class ICommandBarsLoadOptions : public IDispatch {
public:
    static constexpr IID Iid = mvguid("3A4B7C27-6D0E-4F58-9B12-7E6A5C4D3B20");

protected:
    ~ICommandBarsLoadOptions() = default;
};

// The tabbed workspace (the command bars' property 22).
class ITabWorkspace : public IDispatch {
public:
    static constexpr IID Iid = mvguid("3A4B7C28-6D0E-4F58-9B12-7E6A5C4D3B20");

protected:
    ~ITabWorkspace() = default;
};

// Command bars (the component's root object).
constexpr DISPID DispidBarsItem = 0;            // p0: bar by 1-based index
constexpr DISPID DispidBarsCount = 1;           // p1
constexpr DISPID DispidBarsAdd = 2;             // m2: name, position
constexpr DISPID DispidBarsMenuBar = 4;         // p4
constexpr DISPID DispidBarsClientRect = 8;      // m8: left, top, right, bottom by reference
constexpr DISPID DispidBarsRecalcLayout = 9;    // m9: lays the rows out again and fires Resize
constexpr DISPID DispidBarsSchemeColour = 19;   // m19: index; the OLE colour the bars draw that part in
constexpr DISPID DispidBarsLayoutControls = 27; // p27: the layout's context menus
constexpr DISPID DispidBarsIcons = 29;          // p29: the image manager's icon collection the buttons draw
constexpr DISPID DispidBarsShowTabWorkspace =
    20; // m20: true shows the tab strip over the MDI client, false hides it; the tabbed workspace
constexpr DISPID DispidBarsTabWorkspace = 22;   // p22: the tabbed workspace
constexpr DISPID DispidBarsClosePopups = 34;    // m34
constexpr DISPID DispidBarsCreateControl = 58;  // m58: class name; a control in no bar
constexpr DISPID DispidBarsLoadLayout = 37;     // m37: section, layout text, options
constexpr DISPID DispidBarsSaveLayout = 38;     // m38: section, options; the layout text
constexpr DISPID DispidBarsNewLoadOptions = 39; // m39
constexpr DISPID DispidBarsReset = 41;          // m41

// Tabbed workspace.
constexpr DISPID DispidTabWorkspaceRightToLeft = 26; // p26: the tabs run from the right

// Bar.
constexpr DISPID DispidBarTitle = 1;        // p1
constexpr DISPID DispidBarControls = 2;     // p2
constexpr DISPID DispidBarKind = 3;         // p3
constexpr DISPID DispidBarVisible = 4;      // p4
constexpr DISPID DispidBarShowPopup = 6;    // m6: three optional values
constexpr DISPID DispidBarFindControl = 11; // m11: type, id, visible only, recursive

// Controls collection.
constexpr DISPID DispidControlsItem = 0;       // p0
constexpr DISPID DispidControlsCount = 1;      // p1
constexpr DISPID DispidControlsAdd = 2;        // m2: type, id, caption, before (1-based), one optional value
constexpr DISPID DispidControlsFind = 4;       // m4: type, id, two optional values
constexpr DISPID DispidControlsRemoveAll = 5;  // m5
constexpr DISPID DispidControlsAddControl = 8; // m8: control, before (1-based, optional)

// Control.
constexpr DISPID DispidControlParent = 1;       // p1: the bar that holds it
constexpr DISPID DispidControlCaption = 4;      // p4
constexpr DISPID DispidControlId = 6;           // p6
constexpr DISPID DispidControlIndex = 7;        // p7: 1-based place in its bar
constexpr DISPID DispidControlParameter = 8;    // p8
constexpr DISPID DispidControlShortcut = 9;     // p9
constexpr DISPID DispidControlDescription = 10; // p10
constexpr DISPID DispidControlType = 11;        // p11
constexpr DISPID DispidControlVisible = 12;     // p12: hidden controls are neither shown nor docked
constexpr DISPID DispidControlEnabled = 13;     // p13
constexpr DISPID DispidControlChecked = 14;     // p14
constexpr DISPID DispidControlDelete = 16;      // m16
constexpr DISPID DispidControlBeginGroup = 17;  // p17: a separator line stands before the control
constexpr DISPID DispidControlCategory = 19;    // p19
constexpr DISPID DispidControlCopy = 20;        // m20: bar, one optional value
constexpr DISPID DispidControlSelected = 21;    // p21: the one chosen of a group of buttons (drawn down)
constexpr DISPID DispidControlPopupBar = 50;    // p50: a popup type's bar
constexpr DISPID DispidControlWindow = 50;      // p50: a custom control's window (a handle as an integer)
constexpr DISPID DispidControlColour = 200;     // p200: a colour selector's colour

// Events.
constexpr DISPID DispidEventExecute = 1;   // (control)
constexpr DISPID DispidEventUpdate = 2;    // (control)
constexpr DISPID DispidEventResize = 3;    // ()
constexpr DISPID DispidEventInitPopup = 6; // (bar)

// Control types.
constexpr LONG ControlTypeButton = 1;
constexpr LONG ControlTypePopup = 2;
constexpr LONG ControlTypeButtonPopup = 3;
constexpr LONG ControlTypeSplitButtonPopup = 4;
// A control that shows a window of the program's own (mvcommandbarhosted).
constexpr LONG ControlTypeCustom = 7;
// A caption that cannot be used, as a toolbar's label.
constexpr LONG ControlTypeLabel = 8;
// A grid of colours (mvcommandbarcolours).
constexpr LONG ControlTypeColourSelector = 9;
constexpr bool IsPopupType(LONG type) {
    return type >= ControlTypePopup && type <= ControlTypeSplitButtonPopup;
}

// Bar kinds (p3): the menu bar stays when toolbars are hidden; popups never dock.
constexpr LONG BarKindMenuBar = 0;
constexpr LONG BarKindToolbar = 1;
constexpr LONG BarKindPopup = 2;
// Positions of the add method (m2).
constexpr LONG BarPositionTop = 0;
constexpr LONG BarPositionPopup = 5;

// The section name under which the control's layout text is loaded.
inline constexpr const char16_t* LayoutSectionName = u"DesignerFile";
