/*
 * Finds an object's connection point by the id of its outgoing interface; enumeration is not
 * offered.
 */
#include "platform/com/mvconnectionpointcontainer.h"

HRESULT mvconnectionpointcontainer::EnumConnectionPoints(IEnumConnectionPoints** points) {
    if (points != nullptr) {
        *points = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT mvconnectionpointcontainer::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (point == nullptr) {
        return E_POINTER;
    }
    *point = nullptr;
    for (mvconnectionpoint* candidate : points_) {
        if (candidate->Interface() == iid) {
            *point = candidate;
            // The point forwards AddRef to its container, so this reference keeps the whole object
            // alive.
            candidate->AddRef();
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}
