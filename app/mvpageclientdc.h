// mvpageclientdc: the device context an object draws on while its tool
// window steps it: a client context of the page window with the page's
// mapping (TMVantaMDIBaseChild::PrepareDC), or one that draws nothing when
// there is no window.
#pragma once

#include <optional>

#include "app/TMVantaMDIBaseChild.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TDC.h"

class mvpageclientdc {
public:
    explicit mvpageclientdc(TWindow* window) {
        if (window == nullptr || window->GetHandle() == nullptr) {
            return;
        }
        TClientDC& client = client_.emplace(window->GetHandle());
        if (auto* page = dynamic_cast<TMVantaMDIBaseChild*>(window)) {
            page->PrepareDC(client);
        }
    }
    mvpageclientdc(const mvpageclientdc&) = delete;
    mvpageclientdc& operator=(const mvpageclientdc&) = delete;

    TDC* Get() { return client_.has_value() ? static_cast<TDC*>(&*client_) : &none_; }

private:
    std::optional<TClientDC> client_;
    TDC none_{nullptr};
};
