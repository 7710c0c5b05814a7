/*
 * Creates objects through the creator function given at construction and passes server locks on to
 * the module.
 */
#include "platform/com/mvclassfactory.h"

#include "platform/com/mvcommodule.h"
#include "platform/com/mvcomobject.h"

void* mvclassfactory::FindInterface(REFIID iid) {
    return mvfindinterface<IClassFactory>(this, iid);
}

HRESULT mvclassfactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    return create_(iid, out);
}

HRESULT mvclassfactory::LockServer(BOOL lock) {
    if (lock) {
        module_.Lock();
    } else {
        // Each unlock must pair with an earlier lock, because the module's count has no floor at
        // zero.
        module_.Unlock();
    }
    return S_OK;
}
