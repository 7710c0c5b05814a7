// A method that answers a rectangle through four integers passed by
// reference (left, top, right, bottom), as the command bars and the docking
// panes give the client area they leave.
#pragma once

#include "platform/com/mvdispatchdriver.h"
#include "platform/win/windef.h"

// The rectangle, or false (rect unchanged) when the call fails.
inline bool mvCallForRect(IDispatch* object, DISPID id, RECT* rect) {
    LONG sides[4] = {};
    if (object == nullptr ||
        FAILED(mvdispatchdriver(object).Call(
            id, {mvvariant::ByReference(&sides[0]), mvvariant::ByReference(&sides[1]),
                 mvvariant::ByReference(&sides[2]), mvvariant::ByReference(&sides[3])}))) {
        return false;
    }
    *rect = RECT{sides[0], sides[1], sides[2], sides[3]};
    return true;
}
