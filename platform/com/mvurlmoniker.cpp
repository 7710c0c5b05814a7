/*
 * Holds a URL and, when bound, hands it with the context's registered callback to a new
 * mvurlbinding that runs the download.
 */
#include "platform/com/mvurlmoniker.h"

#include <cstring>

#include "platform/com/mvcomobject.h"
#include "platform/com/mvurlbinding.h"

void* mvurlmoniker::FindInterface(REFIID iid) {
    return mvfindinterface<IMoniker>(this, iid);
}

HRESULT mvurlmoniker::GetDisplayName(IBindCtx*, IMoniker*, LPOLESTR* name) {
    if (name == nullptr) {
        return E_POINTER;
    }
    *name = static_cast<LPOLESTR>(CoTaskMemAlloc((url_.size() + 1) * sizeof(WCHAR)));
    if (*name == nullptr) {
        return E_OUTOFMEMORY;
    }
    // The extra character is the terminator, which c_str supplies; the caller frees the block with
    // CoTaskMemFree.
    std::memcpy(*name, url_.c_str(), (url_.size() + 1) * sizeof(WCHAR));
    return S_OK;
}

HRESULT mvurlmoniker::BindToStorage(IBindCtx* context, IMoniker*, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (iid != IStream::Iid) {
        return E_NOINTERFACE;
    }
    if (context == nullptr) {
        return E_INVALIDARG;
    }
    mvcomptr<IUnknown> registered;
    std::u16string key(BindStatusCallbackKey);
    if (FAILED(context->GetObjectParam(key.data(), registered.Receive()))) {
        return E_INVALIDARG;
    }
    const mvcomptr<IBindStatusCallback> callback = registered.As<IBindStatusCallback>();
    if (!callback) {
        return E_INVALIDARG;
    }
    const auto binding = mvcomobjectnolock<mvurlbinding>::Create(url_, callback);
    if (!binding) {
        return E_OUTOFMEMORY;
    }
    // On success *out stays null: the stream reaches the callback through OnDataAvailable. The
    // local reference ends here, and the one the binding took on itself in Start keeps it alive.
    return binding->Start();
}
