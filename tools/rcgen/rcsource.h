// The text resource format of the project (UTF-8 source files):
//
//   // comments run to the end of the line; /* block comments */ too
//   STRINGTABLE
//   {
//       4000, "Mirovanta Error"
//       6005, "One or more dependent objects will also be deleted.\n"
//             "Do you wish to proceed ?"
//   }
//   DIALOG 5010, 0, 0, 240, 168
//   STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
//   CAPTION "View Constant List"
//   FONT 8, "MS Shell Dlg"
//   {
//       GROUPBOX "Equation", IDC_STATIC, 8, 4, 224, 22
//       EDITTEXT 5551, 32, 48, 192, 12, ES_AUTOHSCROLL
//       LISTBOX 5550, 16, 66, 208, 74, WS_VSCROLL | WS_TABSTOP
//       DEFPUSHBUTTON "OK", IDOK, 6, 150, 50, 14
//       CONTROL "", 6004, "msctls_trackbar32", TBS_AUTOTICKS | WS_TABSTOP, 121, 36, 96, 20
//   }
//
// The file is a series of blocks, each a keyword and its body in braces
// (STRINGTABLE, DIALOG, ACCELERATORS as described in rcaccelerators.cpp,
// and VERSIONINFO as described in rcversion.cpp), or the one-line BITMAP id, "file" and
// ICON id, "file": a PNG image named relative to the source file, stored as it is
// (RT_BITMAP, RT_ICON). A string
// table entry is an id (0 to 65535, decimal or 0x hexadecimal), an optional
// comma and one or more string literals, which are joined. Escapes: \\ \"
// \n \r \t and \uXXXX (one UTF-16 code unit, never zero).
//
// DIALOG (or DIALOGEX, the same) id, x, y, width, height, in dialog units,
// then any of these statements, then the controls in braces:
//   STYLE style        replaces the default WS_POPUP | WS_BORDER | WS_SYSMENU
//   EXSTYLE style
//   CAPTION "text"     also adds WS_CAPTION
//   FONT points, "face" [, weight [, italic 0 or 1 [, character set]]]
//                      also adds DS_SETFONT; without FONT the system font
//   CLASS "name"       a window class of its own in place of the dialog class
// A style is names (WS_, WS_EX_, DS_, BS_, SS_, ES_, LBS_, CBS_, SBS_, UDS_,
// TBS_) or numbers joined by |; "NOT name" takes bits away. Controls, in
// template order, which is the tab order; every one is WS_CHILD | WS_VISIBLE
// plus the styles its statement implies, and a style written after the
// geometry adds to those:
//   LTEXT, RTEXT, CTEXT "text", id, x, y, width, height [, style [, exstyle]]
//       Static: SS_LEFT, SS_RIGHT, SS_CENTER, each with WS_GROUP
//   PUSHBUTTON, DEFPUSHBUTTON, CHECKBOX, AUTOCHECKBOX "text", id, x, y, w, h ...
//       Button: BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_CHECKBOX, BS_AUTOCHECKBOX,
//       each with WS_TABSTOP
//   RADIOBUTTON, AUTORADIOBUTTON, GROUPBOX "text", id, x, y, w, h ...
//       Button: BS_RADIOBUTTON, BS_AUTORADIOBUTTON, BS_GROUPBOX
//   EDITTEXT id, x, y, w, h ...      Edit: ES_LEFT | WS_BORDER | WS_TABSTOP
//   LISTBOX id, x, y, w, h ...       ListBox: LBS_NOTIFY | WS_BORDER
//   COMBOBOX id, x, y, w, h ...      ComboBox: CBS_SIMPLE | WS_TABSTOP
//   SCROLLBAR id, x, y, w, h ...     ScrollBar: SBS_HORZ
//   ICON "text" or icon id, id, x, y [, w, h [, style [, exstyle]]]
//       Static: SS_ICON
//   CONTROL "text" or icon id, id, "class", style, x, y, w, h [, exstyle]
// A control id is 0 to 65535, -1, or IDOK, IDCANCEL, IDABORT, IDRETRY,
// IDIGNORE, IDYES, IDNO, IDCLOSE, IDHELP, IDTRYAGAIN, IDCONTINUE or
// IDC_STATIC (-1). Coordinates may be negative.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rcgen {

// One compiled resource: type and id as the module format stores them.
struct resource {
    uint32_t type;
    uint32_t id;
    std::vector<uint8_t> bytes;
    std::string origin; // "file:line", for messages
};

// Parses one source file and appends its resources. Throws std::runtime_error
// with "file:line: message" on any error.
void ParseResourceSource(const std::string& fileName, const std::string& text, std::vector<resource>& out);

} // namespace rcgen
