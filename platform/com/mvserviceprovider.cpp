/*
 * Keeps a list of objects by service id and passes each query on to the matching object's own
 * QueryInterface.
 */
#include "platform/com/mvserviceprovider.h"

#include "platform/com/mvcomobject.h"

void* mvserviceprovider::FindInterface(REFIID iid) {
    return mvfindinterface<IServiceProvider>(this, iid);
}

void mvserviceprovider::AddService(REFGUID service, IUnknown* object) {
    for (mvservice& entry : services_) {
        if (entry.id == service) {
            entry.object = mvcomptr<IUnknown>(object);
            return;
        }
    }
    services_.push_back({service, mvcomptr<IUnknown>(object)});
}

HRESULT mvserviceprovider::QueryService(REFGUID service, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    for (const mvservice& entry : services_) {
        // An entry holding a null object counts as not offered, so adding null under an id
        // withdraws that service.
        if (entry.id == service && entry.object) {
            return entry.object->QueryInterface(iid, out);
        }
    }
    return E_NOINTERFACE;
}
