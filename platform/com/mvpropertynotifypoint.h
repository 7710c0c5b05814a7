// The connection point of IPropertyNotifySink, through which a control
// asks its container whether a property may change and tells it that one
// did.
#pragma once

#include "platform/com/mvconnectionpoint.h"

class mvpropertynotifypoint : public mvconnectionpoint {
public:
    explicit mvpropertynotifypoint(IConnectionPointContainer& container)
        : mvconnectionpoint(container, IPropertyNotifySink::Iid) {}

    // S_FALSE as soon as one sink refuses the change, else S_OK.
    HRESULT FireOnRequestEdit(DISPID id) const;
    void FireOnChanged(DISPID id) const;
};
