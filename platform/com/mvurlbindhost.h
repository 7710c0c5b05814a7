// The bind host a container offers to its controls: monikers relative to
// the container's document (an absolute URL, or an absolute local path
// taken as a file URL) and binding through them.
#pragma once

#include <optional>
#include <string>

#include "platform/com/urlmon.h"

class mvurlbindhost : public IBindHost {
public:
    explicit mvurlbindhost(std::u16string_view documentUrl);

    void* FindInterface(REFIID iid);

    HRESULT CreateMoniker(LPOLESTR name, IBindCtx* context, IMoniker** moniker, DWORD reserved) override;
    // Registers callback (when given) on the context and binds the moniker to storage.
    HRESULT MonikerBindToStorage(IMoniker* moniker, IBindCtx* context, IBindStatusCallback* callback,
                                 REFIID iid, void** out) override;
    HRESULT MonikerBindToObject(IMoniker* moniker, IBindCtx* context, IBindStatusCallback* callback,
                                REFIID iid, void** out) override;

    // The document's URL as resolved; empty when the text was not one.
    // Resolved when first asked for, so that a page that fetches nothing
    // never loads the URL library.
    const std::string& DocumentUrl() const;

private:
    std::string givenUrl_;
    mutable std::optional<std::string> documentUrl_;
};
