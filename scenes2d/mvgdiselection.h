// mvgdiselection: a font, pen or brush selected into a device context for
// one scope; the object it replaced is put back when the scope ends. A null
// object selects nothing. The object must outlive the selection.
#pragma once

#include "platform/win/wingdi.h"

class mvgdiselection {
public:
    template <mvgdihandle Handle>
    mvgdiselection(HDC dc, Handle object)
        : dc_(dc), previous_(object != nullptr ? ::SelectObject(dc, object) : nullptr) {}
    ~mvgdiselection() {
        if (previous_ != nullptr) {
            ::SelectObject(dc_, previous_);
        }
    }
    mvgdiselection(const mvgdiselection&) = delete;
    mvgdiselection& operator=(const mvgdiselection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};
