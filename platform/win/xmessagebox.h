// XMessageBox: a message box like MessageBoxW whose texts take the font
// the caller gives (its face, and its height in screen pixels). The "do
// not ask again" check box and the answers it remembers are not here: no
// caller asks for them.
#pragma once

#include "platform/win/windialog.h"
#include "platform/win/wingdi.h"

struct XMSGBOXPARAMS {
    LOGFONTW font; // no face: the message font
};

int XMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, const XMSGBOXPARAMS* params);
