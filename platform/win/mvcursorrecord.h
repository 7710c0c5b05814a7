// What a cursor handle stands for: a module and a resource id (or name);
// a null module means a system cursor (IDC_ARROW and its kin).
#pragma once

#include <string>

#include "platform/win/mvhandletable.h"
#include "platform/win/winuser.h"

struct mvcursorrecord {
    HINSTANCE instance = nullptr;
    WORD id = 0;
    std::u16string name;

    static const mvcursorrecord* Find(HCURSOR cursor);
};
