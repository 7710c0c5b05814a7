// The container's property-notify sink in tests: records what it is asked and
// told about property changes, and answers requests to edit as told.
#pragma once

#include <vector>

#include "platform/com/mvcomobject.h"
#include "platform/com/ocidl.h"

class mvtestnotifysink : public IPropertyNotifySink {
public:
    void* FindInterface(REFIID iid) { return mvfindinterface<IPropertyNotifySink>(this, iid); }
    HRESULT OnChanged(DISPID id) override {
        changed.push_back(id);
        return S_OK;
    }
    HRESULT OnRequestEdit(DISPID id) override {
        requested.push_back(id);
        return answer;
    }
    HRESULT answer = S_OK;
    std::vector<DISPID> requested;
    std::vector<DISPID> changed;
};
