// What the construction objects of the 2D page share around their own
// geometry: a context on the page window for drawing a change at once, the
// redraw after a named constant changed, and handing their constants on.
#pragma once

#include <optional>

#include "platform/owl/TClientDC.h"
#include "platform/owl/TDC.h"

class mvaxisobject;
class mvconstantlist;
class TWindow;

// A client context of the window, prepared with the page's mapping when the
// window is a page; a context on no device when there is no window.
class mvpagewindowdc {
public:
    explicit mvpagewindowdc(TWindow* window);
    mvpagewindowdc(const mvpagewindowdc&) = delete;
    mvpagewindowdc& operator=(const mvpagewindowdc&) = delete;

    TDC& Get() { return client_.has_value() ? static_cast<TDC&>(*client_) : noDevice_; }

private:
    std::optional<TClientDC> client_;
    TDC noDevice_{nullptr};
};

// After the object recalculated for a changed constant: its dependants
// recalculate with redraw; an exclusive-or object draws itself again at
// once, any other is invalidated and prepared with its dependants.
void ShowConstantChange(mvaxisobject& object, TDC* dc);

// Appends every constant of the list to constants.
void AppendConstants(const mvconstantlist& from, mvconstantlist& constants);
