// The fixed ids of the library: the control's class id, its type library
// and application id, its interfaces, the dispatch ids of its properties,
// and what it expects of the command-bar component (program id, event
// interface). The registration scripts, the type library and the object
// map all take them from here.
#pragma once

#include "platform/com/guiddef.h"
#include "platform/com/oleauto.h"

inline constexpr CLSID CLSID_mvantaaxcontrol = mvguid("3F6C2A10-7B45-4E8A-9C21-5D0E8B7A4C11");
inline constexpr GUID LIBID_mvantaaxLib = mvguid("3F6C2A11-7B45-4E8A-9C21-5D0E8B7A4C11");
inline constexpr GUID APPID_mvantaax = mvguid("3F6C2A12-7B45-4E8A-9C21-5D0E8B7A4C11");
inline constexpr IID IID_Imvantaaxcontrol = mvguid("3F6C2A13-7B45-4E8A-9C21-5D0E8B7A4C11");
inline constexpr IID DIID__ImvantaaxcontrolEvents = mvguid("3F6C2A14-7B45-4E8A-9C21-5D0E8B7A4C11");

// Dispatch ids of the control's own properties (the stock ones are DISPID_*).
constexpr DISPID DISPID_FILE = 100;
constexpr DISPID DISPID_PAGETYPE = 101;
constexpr DISPID DISPID_SHOWTOOLBAR = 102;

// The program id of the command-bar component the control places in its window.
inline constexpr WCHAR CommandBarsProgId[] = u"Codejock.CommandBars.13.1.0";
// The control id under which the control's event sink listens to the command bars.
constexpr UINT CommandBarsSinkId = 100;
// The command bars' event interface (1 Execute, 2 Update, 3 Resize), as the
// component's type library names it.
inline constexpr IID DIID__DCommandBarsEvents = mvguid("3A4B7C22-6D0E-4F58-9B12-7E6A5C4D3B20");

// What the control uses of the command bars, by dispatch id.
namespace mvcommandbarsdispid {
constexpr DISPID Item = 0;            // bars and controls: item by 1-based index
constexpr DISPID Count = 1;           // bars and controls
constexpr DISPID ClientRect = 8;      // bars: m8 the free client rectangle
constexpr DISPID LayoutControls = 27; // bars: p27 the layout's controls
constexpr DISPID LoadLayout = 37;     // bars: m37 section, layout text, options
constexpr DISPID NewLoadOptions = 39; // bars: m39
constexpr DISPID Reset = 41;          // bars: m41
constexpr DISPID BarTitle = 1;        // bar: p1
constexpr DISPID BarControls = 2;     // bar: p2
constexpr DISPID BarKind = 3;         // bar: p3
constexpr DISPID BarVisible = 4;      // bar: p4
constexpr DISPID ControlCaption = 4;  // control: p4
constexpr DISPID ControlId = 6;       // control: p6
constexpr DISPID ControlParameter =
    8; // control: p8 ("1" on a page toolbar's first control: shown by the page)
constexpr DISPID ControlShortcut = 9;     // control: p9
constexpr DISPID ControlDescription = 10; // control: p10
constexpr DISPID ControlType = 11;        // control: p11 (2, 3, 4 popups)
constexpr DISPID ControlEnabled = 13;     // control: p13
constexpr DISPID ControlChecked = 14;     // control: p14
constexpr DISPID ControlPopupBar = 50;    // popup control: p50
} // namespace mvcommandbarsdispid
