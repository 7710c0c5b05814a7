// A moniker naming one absolute URL; binding it to a stream starts an
// asynchronous download for the bind-status callback registered on the
// bind context.
#pragma once

#include <string>

#include "platform/com/urlmon.h"

class mvurlmoniker : public IMoniker {
public:
    explicit mvurlmoniker(std::u16string url) : url_(std::move(url)) {}

    void* FindInterface(REFIID iid);

    HRESULT GetDisplayName(IBindCtx* context, IMoniker* left, LPOLESTR* name) override;
    // iid must be IStream; E_INVALIDARG when the context has no callback.
    HRESULT BindToStorage(IBindCtx* context, IMoniker* left, REFIID iid, void** out) override;

    const std::u16string& Url() const { return url_; }

private:
    std::u16string url_;
};
