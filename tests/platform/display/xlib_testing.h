// A connection of a test's own to its X server (mvxvfb), for looking at the
// windows a program under test shows. Include it after the test framework:
// Xlib's macros would clash with its names.
#pragma once

#include <X11/Xlib.h>

#include <string>

#include "platform/display/xvfb_testing.h"

class mvxlibconnection {
public:
    // Starts the server when needed and connects: the empty text, else why not.
    std::string Open() {
        std::string failure = mvxvfb::Instance().Start();
        if (!failure.empty()) {
            return failure;
        }
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) {
            return "no connection to the X server";
        }
        previousHandler() = XSetErrorHandler(IgnoreVanishedWindows);
        return {};
    }
    ~mvxlibconnection() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
            XSetErrorHandler(previousHandler());
        }
    }

    Display* Get() const { return display_; }

private:
    static XErrorHandler& previousHandler() {
        static XErrorHandler handler = nullptr;
        return handler;
    }

    // Windows come and go between listing the root's children and looking at
    // one (GTK's short-lived windows, a dialog closing): a look at a window
    // gone fails and is answered as "no such window" by the callers. Xlib's
    // default handler would end the test process on it.
    static int IgnoreVanishedWindows(Display* display, XErrorEvent* error) {
        if (error->error_code == BadWindow || error->error_code == BadDrawable ||
            error->error_code == BadMatch) {
            return 0;
        }
        return previousHandler()(display, error);
    }

    Display* display_ = nullptr;
};
