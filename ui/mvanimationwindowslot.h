// mvanimationwindowslot: how an animatable object keeps its animation window
// (mvparameteranimationdialog, mvmultiparameteranimationdialog or a window
// derived from them). The object owns the window: it is made on the first
// EditAnimation, shown again by each later one, stored with the object and
// made again when the object is read, and deleted with the object. Closing
// the window only destroys its screen window.
//
// The Window class answers DetachObject (it then leaves its object alone,
// so that an object going away is never called back from its window's last
// messages) and is registered for streaming.
#pragma once

#include <cstdint>

#include "core/mvstreams.h"
#include "platform/owl/TWindow.h"

template <class Window> class mvanimationwindowslot {
public:
    mvanimationwindowslot() = default;
    ~mvanimationwindowslot() { Reset(); }
    mvanimationwindowslot(const mvanimationwindowslot&) = delete;
    mvanimationwindowslot& operator=(const mvanimationwindowslot&) = delete;

    Window* Get() const { return window_; }

    // The window, made by make() (a new Window for the object, or null) when
    // there is none yet; null when it cannot be made.
    template <class Make> Window* Ensure(Make make) {
        if (window_ == nullptr) {
            window_ = make();
        }
        return window_;
    }

    // Shows the window over page, creating its screen window when needed:
    // 1, or 0 without a window or when it cannot be created. A window read
    // from a stream (made without a page) is given the page here.
    int Show(TWindow* page) {
        if (window_ == nullptr) {
            return 0;
        }
        if (window_->GetParentO() != page) {
            if (window_->GetHandle() != nullptr) {
                window_->Destroy();
            }
            window_->SetParent(page);
        }
        if (window_->GetHandle() == nullptr && !window_->Create()) {
            return 0;
        }
        window_->ShowWindow(SW_SHOW);
        return 1;
    }

    void Reset() {
        if (window_ != nullptr) {
            window_->DetachObject();
            delete window_;
            window_ = nullptr;
        }
    }

    // The object's record of its window: word32 1 and the window's record
    // (an embedded object), or word32 0 without a window.
    void Write(opstream& os) const {
        os.writeWord32(window_ != nullptr ? 1 : 0);
        if (window_ != nullptr) {
            WriteEmbeddedObject(os, *window_);
        }
    }

    // Reads what Write wrote: a window made by make() (as for Ensure, but
    // without a page: Show gives it one) takes the stored record. The
    // stream's result; a window that failed to read is not kept.
    template <class Make> int Read(ipstream& is, Make make) {
        Reset();
        if (is.readWord32() == 0 || !is.good()) {
            return is.result();
        }
        window_ = make();
        if (window_ == nullptr) {
            is.setError(PS_OUT_OF_MEMORY);
            return is.result();
        }
        if (ReadEmbeddedObject(is, *window_) != PS_OK) {
            Reset();
        }
        return is.result();
    }

private:
    Window* window_ = nullptr; // owned
};
