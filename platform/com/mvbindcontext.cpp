/*
 * Keeps the objects registered for one bind operation in a list searched by key. The key's
 * characters must match exactly, case included.
 */
#include "platform/com/mvbindcontext.h"

#include <algorithm>

#include "platform/com/mvcomobject.h"

void* mvbindcontext::FindInterface(REFIID iid) {
    return mvfindinterface<IBindCtx>(this, iid);
}

HRESULT mvbindcontext::RegisterObjectParam(LPOLESTR key, IUnknown* object) {
    if (key == nullptr || object == nullptr) {
        return E_INVALIDARG;
    }
    // Registering a key again replaces its object and releases the old one, so a key is in the
    // list at most once.
    for (mvparameter& parameter : parameters_) {
        if (parameter.key == key) {
            parameter.object = mvcomptr<IUnknown>(object);
            return S_OK;
        }
    }
    parameters_.push_back({key, mvcomptr<IUnknown>(object)});
    return S_OK;
}

HRESULT mvbindcontext::GetObjectParam(LPOLESTR key, IUnknown** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (key == nullptr) {
        return E_INVALIDARG;
    }
    // The temporary copy adds a reference and Detach hands it over, so the caller must release it
    // while the context keeps its own.
    for (const mvparameter& parameter : parameters_) {
        if (parameter.key == key) {
            *object = mvcomptr<IUnknown>(parameter.object).Detach();
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT mvbindcontext::RevokeObjectParam(LPOLESTR key) {
    if (key == nullptr) {
        return E_INVALIDARG;
    }
    const auto removed =
        std::erase_if(parameters_, [key](const mvparameter& parameter) { return parameter.key == key; });
    return removed > 0 ? S_OK : S_FALSE;
}
