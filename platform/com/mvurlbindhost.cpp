/*
 * Makes URL monikers relative to one document and binds them by leaving the caller's callback on
 * the bind context, where mvurlmoniker looks for it.
 */
#include "platform/com/mvurlbindhost.h"

#include "platform/com/mvcomobject.h"
#include "platform/com/mvurl.h"
#include "platform/com/mvurlmoniker.h"
#include "platform/win/unicode.h"

mvurlbindhost::mvurlbindhost(std::u16string_view documentUrl) : givenUrl_(Utf16ToUtf8(documentUrl)) {}

const std::string& mvurlbindhost::DocumentUrl() const {
    // A failed resolution is kept as an empty string, so it is not tried again on the next call.
    if (!documentUrl_) {
        documentUrl_ = mvurl::Resolve({}, givenUrl_).value_or(std::string());
    }
    return *documentUrl_;
}

void* mvurlbindhost::FindInterface(REFIID iid) {
    return mvfindinterface<IBindHost>(this, iid);
}

HRESULT mvurlbindhost::CreateMoniker(LPOLESTR name, IBindCtx*, IMoniker** moniker, DWORD) {
    if (moniker == nullptr) {
        return E_POINTER;
    }
    *moniker = nullptr;
    if (name == nullptr) {
        return E_INVALIDARG;
    }
    // When the document's URL did not resolve, the base is empty, and only an absolute URL or an
    // absolute local path gives a moniker.
    const std::optional<std::string> resolved = mvurl::Resolve(DocumentUrl(), Utf16ToUtf8(name));
    if (!resolved) {
        return MK_E_SYNTAX;
    }
    *moniker = mvcomobjectnolock<mvurlmoniker>::Create(Utf8ToUtf16(*resolved)).Detach();
    return *moniker != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT mvurlbindhost::MonikerBindToStorage(IMoniker* moniker, IBindCtx* context,
                                            IBindStatusCallback* callback, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (moniker == nullptr || context == nullptr) {
        return E_INVALIDARG;
    }
    // The callback must be on the context before the bind, because mvurlmoniker fails without one;
    // with a null callback, one registered earlier on the context is used.
    if (callback != nullptr) {
        if (const HRESULT result = RegisterBindStatusCallback(context, callback, nullptr, 0);
            FAILED(result)) {
            return result;
        }
    }
    return moniker->BindToStorage(context, nullptr, iid, out);
}

HRESULT mvurlbindhost::MonikerBindToObject(IMoniker*, IBindCtx*, IBindStatusCallback*, REFIID, void** out) {
    if (out != nullptr) {
        *out = nullptr;
    }
    return E_NOTIMPL;
}
