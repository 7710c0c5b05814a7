// The class factory that DllGetClassObject hands out for one class of an
// object map. It does not itself keep the library loaded (a container holds
// it with LockServer for that), as is usual for class objects.
#pragma once

#include "platform/com/unknwn.h"

class mvcommodule;

class mvclassfactory : public IClassFactory {
public:
    using creator = HRESULT (*)(REFIID iid, void** out);

    mvclassfactory(creator createInstance, mvcommodule& module) : create_(createInstance), module_(module) {}

    void* FindInterface(REFIID iid);

    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
    HRESULT LockServer(BOOL lock) override;

private:
    creator create_;
    mvcommodule& module_;
};
