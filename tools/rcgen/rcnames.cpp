/*
 * Turns the symbolic constants of a resource source into numbers by searching three compile-time
 * tables, one for styles, one for command ids and one for virtual keys. Each table is built with a
 * local macro that takes the text and the value from the same identifier, so the two cannot drift
 * apart. The public functions hand their own table to one shared template search and return its
 * optional unchanged, so an unknown name is reported to the caller and not treated as an error
 * here. Nothing is modified at run time, so the calls can come in any order.
 */
#include "rcnames.h"

#include <array>

#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "platform/win/winkeys.h"
#include "platform/win/winuser.h"

namespace rcgen {
namespace {

// One table row. The view points at a string literal, which lives as long as the program, so a row
// owns nothing and can be built at compile time. The value type is a parameter because ids need a
// sign and styles use the top bit of 32.
template <typename Value> struct mvname {
    std::string_view name;
    Value value;
};

// Both the value type and the row count are deduced from the table passed in, so tables of
// different lengths and types share this one search.
template <typename Value, size_t Count>
std::optional<Value> Find(const std::array<mvname<Value>, Count>& table, std::string_view name) {
    // A plain scan in table order, where the first match wins. Names must therefore be distinct
    // within a table, as a second row with the same name would never be reached. Values may repeat
    // freely: SS_LEFT and ES_LEFT are both 0.
    for (const mvname<Value>& entry : table) {
        // The comparison is exact and case-sensitive, so "ws_child" does not find WS_CHILD.
        if (entry.name == name) {
            return entry.value;
        }
    }
    // A missing name has to be distinguishable from a value of zero, since WS_OVERLAPPED is a
    // valid name whose value is 0. Callers must test the optional itself, not the number in it.
    return std::nullopt;
}

// The # operator takes the argument as spelled, before macro expansion, while the second use
// expands to the number. That keeps the text "WS_CHILD" even if WS_CHILD is itself a macro. Do not
// call this through another macro, which would expand the argument first and store the number's
// text as the name. The braces also make the compiler reject a constant that does not fit the
// value type.
#define MV_NAME(name)                                                                                        \
    mvname<uint32_t> {                                                                                       \
#name, name                                                                                          \
    }
// All style families share this one table, so the lookup does not check that a style suits the
// control or the field it is written for: WS_EX_TOPMOST is found just as readily as WS_CHILD. A
// constant that the platform headers define is still unknown here until it gets a row. The row
// count is deduced, so adding one needs no other change.
constexpr auto StyleNames = std::to_array<mvname<uint32_t>>({
    // WS_
    MV_NAME(WS_OVERLAPPED),
    MV_NAME(WS_POPUP),
    MV_NAME(WS_CHILD),
    MV_NAME(WS_MINIMIZE),
    MV_NAME(WS_VISIBLE),
    MV_NAME(WS_DISABLED),
    MV_NAME(WS_CLIPSIBLINGS),
    MV_NAME(WS_CLIPCHILDREN),
    MV_NAME(WS_MAXIMIZE),
    MV_NAME(WS_CAPTION),
    MV_NAME(WS_BORDER),
    MV_NAME(WS_DLGFRAME),
    MV_NAME(WS_VSCROLL),
    MV_NAME(WS_HSCROLL),
    MV_NAME(WS_SYSMENU),
    MV_NAME(WS_THICKFRAME),
    MV_NAME(WS_GROUP),
    MV_NAME(WS_TABSTOP),
    MV_NAME(WS_MINIMIZEBOX),
    MV_NAME(WS_MAXIMIZEBOX),
    MV_NAME(WS_OVERLAPPEDWINDOW),
    MV_NAME(WS_POPUPWINDOW),
    // WS_EX_
    MV_NAME(WS_EX_DLGMODALFRAME),
    MV_NAME(WS_EX_NOPARENTNOTIFY),
    MV_NAME(WS_EX_TOPMOST),
    MV_NAME(WS_EX_ACCEPTFILES),
    MV_NAME(WS_EX_TRANSPARENT),
    MV_NAME(WS_EX_TOOLWINDOW),
    MV_NAME(WS_EX_WINDOWEDGE),
    MV_NAME(WS_EX_CLIENTEDGE),
    MV_NAME(WS_EX_CONTEXTHELP),
    MV_NAME(WS_EX_RIGHT),
    MV_NAME(WS_EX_RTLREADING),
    MV_NAME(WS_EX_LEFTSCROLLBAR),
    MV_NAME(WS_EX_CONTROLPARENT),
    MV_NAME(WS_EX_STATICEDGE),
    MV_NAME(WS_EX_APPWINDOW),
    MV_NAME(WS_EX_NOINHERITLAYOUT),
    MV_NAME(WS_EX_LAYOUTRTL),
    // DS_
    MV_NAME(DS_ABSALIGN),
    MV_NAME(DS_SYSMODAL),
    MV_NAME(DS_3DLOOK),
    MV_NAME(DS_FIXEDSYS),
    MV_NAME(DS_NOFAILCREATE),
    MV_NAME(DS_LOCALEDIT),
    MV_NAME(DS_SETFONT),
    MV_NAME(DS_MODALFRAME),
    MV_NAME(DS_NOIDLEMSG),
    MV_NAME(DS_SETFOREGROUND),
    MV_NAME(DS_CONTROL),
    MV_NAME(DS_CENTER),
    MV_NAME(DS_CENTERMOUSE),
    MV_NAME(DS_CONTEXTHELP),
    MV_NAME(DS_SHELLFONT),
    // BS_
    MV_NAME(BS_PUSHBUTTON),
    MV_NAME(BS_DEFPUSHBUTTON),
    MV_NAME(BS_CHECKBOX),
    MV_NAME(BS_AUTOCHECKBOX),
    MV_NAME(BS_RADIOBUTTON),
    MV_NAME(BS_3STATE),
    MV_NAME(BS_AUTO3STATE),
    MV_NAME(BS_GROUPBOX),
    MV_NAME(BS_USERBUTTON),
    MV_NAME(BS_AUTORADIOBUTTON),
    MV_NAME(BS_PUSHBOX),
    MV_NAME(BS_OWNERDRAW),
    MV_NAME(BS_LEFTTEXT),
    MV_NAME(BS_RIGHTBUTTON),
    MV_NAME(BS_TEXT),
    MV_NAME(BS_ICON),
    MV_NAME(BS_BITMAP),
    MV_NAME(BS_LEFT),
    MV_NAME(BS_RIGHT),
    MV_NAME(BS_CENTER),
    MV_NAME(BS_TOP),
    MV_NAME(BS_BOTTOM),
    MV_NAME(BS_VCENTER),
    MV_NAME(BS_PUSHLIKE),
    MV_NAME(BS_MULTILINE),
    MV_NAME(BS_NOTIFY),
    MV_NAME(BS_FLAT),
    // SS_
    MV_NAME(SS_LEFT),
    MV_NAME(SS_CENTER),
    MV_NAME(SS_RIGHT),
    MV_NAME(SS_ICON),
    MV_NAME(SS_BLACKRECT),
    MV_NAME(SS_GRAYRECT),
    MV_NAME(SS_WHITERECT),
    MV_NAME(SS_BLACKFRAME),
    MV_NAME(SS_GRAYFRAME),
    MV_NAME(SS_WHITEFRAME),
    MV_NAME(SS_SIMPLE),
    MV_NAME(SS_LEFTNOWORDWRAP),
    MV_NAME(SS_OWNERDRAW),
    MV_NAME(SS_BITMAP),
    MV_NAME(SS_ETCHEDHORZ),
    MV_NAME(SS_ETCHEDVERT),
    MV_NAME(SS_ETCHEDFRAME),
    MV_NAME(SS_NOPREFIX),
    MV_NAME(SS_NOTIFY),
    MV_NAME(SS_CENTERIMAGE),
    MV_NAME(SS_RIGHTJUST),
    MV_NAME(SS_SUNKEN),
    MV_NAME(SS_ENDELLIPSIS),
    // ES_
    MV_NAME(ES_LEFT),
    MV_NAME(ES_CENTER),
    MV_NAME(ES_RIGHT),
    MV_NAME(ES_MULTILINE),
    MV_NAME(ES_UPPERCASE),
    MV_NAME(ES_LOWERCASE),
    MV_NAME(ES_PASSWORD),
    MV_NAME(ES_AUTOVSCROLL),
    MV_NAME(ES_AUTOHSCROLL),
    MV_NAME(ES_NOHIDESEL),
    MV_NAME(ES_OEMCONVERT),
    MV_NAME(ES_READONLY),
    MV_NAME(ES_WANTRETURN),
    MV_NAME(ES_NUMBER),
    // LBS_
    MV_NAME(LBS_NOTIFY),
    MV_NAME(LBS_SORT),
    MV_NAME(LBS_NOREDRAW),
    MV_NAME(LBS_MULTIPLESEL),
    MV_NAME(LBS_OWNERDRAWFIXED),
    MV_NAME(LBS_OWNERDRAWVARIABLE),
    MV_NAME(LBS_HASSTRINGS),
    MV_NAME(LBS_USETABSTOPS),
    MV_NAME(LBS_NOINTEGRALHEIGHT),
    MV_NAME(LBS_MULTICOLUMN),
    MV_NAME(LBS_WANTKEYBOARDINPUT),
    MV_NAME(LBS_EXTENDEDSEL),
    MV_NAME(LBS_DISABLENOSCROLL),
    MV_NAME(LBS_NODATA),
    MV_NAME(LBS_NOSEL),
    MV_NAME(LBS_STANDARD),
    // CBS_
    MV_NAME(CBS_SIMPLE),
    MV_NAME(CBS_DROPDOWN),
    MV_NAME(CBS_DROPDOWNLIST),
    MV_NAME(CBS_OWNERDRAWFIXED),
    MV_NAME(CBS_OWNERDRAWVARIABLE),
    MV_NAME(CBS_AUTOHSCROLL),
    MV_NAME(CBS_OEMCONVERT),
    MV_NAME(CBS_SORT),
    MV_NAME(CBS_HASSTRINGS),
    MV_NAME(CBS_NOINTEGRALHEIGHT),
    MV_NAME(CBS_DISABLENOSCROLL),
    // SBS_
    MV_NAME(SBS_HORZ),
    MV_NAME(SBS_VERT),
    // UDS_
    MV_NAME(UDS_WRAP),
    MV_NAME(UDS_SETBUDDYINT),
    MV_NAME(UDS_ALIGNRIGHT),
    MV_NAME(UDS_ALIGNLEFT),
    MV_NAME(UDS_AUTOBUDDY),
    MV_NAME(UDS_ARROWKEYS),
    MV_NAME(UDS_HORZ),
    MV_NAME(UDS_NOTHOUSANDS),
    MV_NAME(UDS_HOTTRACK),
    // TBS_
    MV_NAME(TBS_AUTOTICKS),
    MV_NAME(TBS_VERT),
    MV_NAME(TBS_HORZ),
    MV_NAME(TBS_TOP),
    MV_NAME(TBS_BOTTOM),
    MV_NAME(TBS_LEFT),
    MV_NAME(TBS_RIGHT),
    MV_NAME(TBS_BOTH),
    MV_NAME(TBS_NOTICKS),
    MV_NAME(TBS_ENABLESELRANGE),
    MV_NAME(TBS_FIXEDLENGTH),
    MV_NAME(TBS_NOTHUMB),
});
#undef MV_NAME

// The same macro with a signed value type. The previous definition has to be undefined first,
// because redefining a macro with a different body is an error.
#define MV_NAME(name)                                                                                        \
    mvname<int32_t> {                                                                                        \
#name, name                                                                                          \
    }
// The rows are signed because of IDC_STATIC: -1 in braces would not compile as a uint32_t. That
// row is written out by hand with its value, so it does not depend on a header defining the name.
constexpr auto IdNames = std::to_array<mvname<int32_t>>({
    MV_NAME(IDOK),
    MV_NAME(IDCANCEL),
    MV_NAME(IDABORT),
    MV_NAME(IDRETRY),
    MV_NAME(IDIGNORE),
    MV_NAME(IDYES),
    MV_NAME(IDNO),
    MV_NAME(IDCLOSE),
    MV_NAME(IDHELP),
    MV_NAME(IDTRYAGAIN),
    MV_NAME(IDCONTINUE),
    mvname<int32_t>{"IDC_STATIC", -1},
});
#undef MV_NAME

// Back to an unsigned value, as key codes are never negative.
#define MV_NAME(name)                                                                                        \
    mvname<uint32_t> {                                                                                       \
#name, name                                                                                          \
    }
// Rows hold Windows virtual-key codes, not characters: VK_RETURN is 13 and VK_F1 to VK_F12 run
// from 0x70 to 0x7B. The Windows headers define no VK_ names for the letter and digit keys, so
// none are listed.
constexpr auto KeyNames = std::to_array<mvname<uint32_t>>({
    MV_NAME(VK_BACK),       MV_NAME(VK_TAB),      MV_NAME(VK_CLEAR),     MV_NAME(VK_RETURN),
    MV_NAME(VK_PAUSE),      MV_NAME(VK_CAPITAL),  MV_NAME(VK_ESCAPE),    MV_NAME(VK_SPACE),
    MV_NAME(VK_PRIOR),      MV_NAME(VK_NEXT),     MV_NAME(VK_END),       MV_NAME(VK_HOME),
    MV_NAME(VK_LEFT),       MV_NAME(VK_UP),       MV_NAME(VK_RIGHT),     MV_NAME(VK_DOWN),
    MV_NAME(VK_INSERT),     MV_NAME(VK_DELETE),   MV_NAME(VK_HELP),      MV_NAME(VK_APPS),
    MV_NAME(VK_NUMPAD0),    MV_NAME(VK_NUMPAD9),  MV_NAME(VK_MULTIPLY),  MV_NAME(VK_ADD),
    MV_NAME(VK_SEPARATOR),  MV_NAME(VK_SUBTRACT), MV_NAME(VK_DECIMAL),   MV_NAME(VK_DIVIDE),
    MV_NAME(VK_F1),         MV_NAME(VK_F2),       MV_NAME(VK_F3),        MV_NAME(VK_F4),
    MV_NAME(VK_F5),         MV_NAME(VK_F6),       MV_NAME(VK_F7),        MV_NAME(VK_F8),
    MV_NAME(VK_F9),         MV_NAME(VK_F10),      MV_NAME(VK_F11),       MV_NAME(VK_F12),
    MV_NAME(VK_OEM_1),      MV_NAME(VK_OEM_PLUS), MV_NAME(VK_OEM_COMMA), MV_NAME(VK_OEM_MINUS),
    MV_NAME(VK_OEM_PERIOD), MV_NAME(VK_OEM_2),    MV_NAME(VK_OEM_3),     MV_NAME(VK_OEM_4),
    MV_NAME(VK_OEM_5),      MV_NAME(VK_OEM_6),    MV_NAME(VK_OEM_7),
});
#undef MV_NAME

} // namespace

// "WS_CHILD" gives 0x40000000. The result is a single constant; combining several with | or NOT is
// left to the caller.
std::optional<uint32_t> FindStyleName(std::string_view name) {
    return Find(StyleNames, name);
}

// The result can be negative, so test whether it has a value and not its sign. Cast to 16 bits,
// the -1 of IDC_STATIC becomes 0xFFFF.
std::optional<int32_t> FindIdName(std::string_view name) {
    return Find(IdNames, name);
}

// Expects the full name with its prefix: "VK_F1" is found, "F1" is not.
std::optional<uint32_t> FindKeyName(std::string_view name) {
    return Find(KeyNames, name);
}

} // namespace rcgen
