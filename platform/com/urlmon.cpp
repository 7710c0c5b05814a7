// The free functions of URL monikers: bind contexts, callback registration
// and moniker creation.
#include "platform/com/urlmon.h"

#include <optional>

#include "platform/com/mvbindcontext.h"
#include "platform/com/mvcomobject.h"
#include "platform/com/mvurl.h"
#include "platform/com/mvurlmoniker.h"
#include "platform/win/unicode.h"

namespace {

// Returns a fresh copy because the bind context's methods take the key as a non-const LPOLESTR,
// which the shared constant cannot supply.
std::u16string CallbackKey() {
    return BindStatusCallbackKey;
}

} // namespace

HRESULT CreateBindCtx(DWORD, IBindCtx** context) {
    if (context == nullptr) {
        return E_POINTER;
    }
    auto created = mvcomobjectnolock<mvbindcontext>::Create();
    *context = created.Detach();
    return *context != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT RegisterBindStatusCallback(IBindCtx* context, IBindStatusCallback* callback,
                                   IBindStatusCallback** previous, DWORD) {
    if (previous != nullptr) {
        *previous = nullptr;
    }
    if (context == nullptr || callback == nullptr) {
        return E_INVALIDARG;
    }
    std::u16string key = CallbackKey();
    mvcomptr<IUnknown> before;
    // The earlier callback has to be fetched before the new one is registered under the same key.
    // When nothing is registered the lookup fails and *previous stays null; Detach leaves the
    // caller owning the reference.
    if (previous != nullptr && SUCCEEDED(context->GetObjectParam(key.data(), before.Receive()))) {
        *previous = before.As<IBindStatusCallback>().Detach();
    }
    return context->RegisterObjectParam(key.data(), callback);
}

HRESULT RevokeBindStatusCallback(IBindCtx* context, IBindStatusCallback* callback) {
    if (context == nullptr || callback == nullptr) {
        return E_INVALIDARG;
    }
    std::u16string key = CallbackKey();
    mvcomptr<IUnknown> registered;
    // Only the callback that currently holds the key can be revoked. If another has been
    // registered since, the call fails and that registration stays in place.
    if (FAILED(context->GetObjectParam(key.data(), registered.Receive())) ||
        registered.As<IBindStatusCallback>().Get() != callback) {
        return E_FAIL;
    }
    return context->RevokeObjectParam(key.data());
}

HRESULT CreateURLMonikerEx(IMoniker* base, LPCWSTR url, IMoniker** moniker, DWORD) {
    if (moniker == nullptr) {
        return E_POINTER;
    }
    *moniker = nullptr;
    if (url == nullptr) {
        return E_INVALIDARG;
    }
    std::string baseUrl;
    if (base != nullptr) {
        // The display name comes from CoTaskMemAlloc, so it is copied into baseUrl and then freed
        // here. Without a base, baseUrl stays empty and url has to be absolute.
        LPOLESTR name = nullptr;
        if (const HRESULT result = base->GetDisplayName(nullptr, nullptr, &name); FAILED(result)) {
            return result;
        }
        baseUrl = Utf16ToUtf8(name);
        CoTaskMemFree(name);
    }
    const std::optional<std::string> resolved = mvurl::Resolve(baseUrl, Utf16ToUtf8(url));
    if (!resolved) {
        return MK_E_SYNTAX;
    }
    // The moniker holds the resolved absolute URL, so base is no longer needed after this call.
    auto created = mvcomobjectnolock<mvurlmoniker>::Create(Utf8ToUtf16(*resolved));
    *moniker = created.Detach();
    return *moniker != nullptr ? S_OK : E_OUTOFMEMORY;
}
