// A container's service provider: the services it offers its controls
// (the bind host among them), each an object registered under a service id.
#pragma once

#include <vector>

#include "platform/com/mvcomptr.h"
#include "platform/com/ocidl.h"

class mvserviceprovider : public IServiceProvider {
public:
    void* FindInterface(REFIID iid);

    // Offers object as service (replacing one offered before).
    void AddService(REFGUID service, IUnknown* object);
    HRESULT QueryService(REFGUID service, REFIID iid, void** out) override;

private:
    struct mvservice {
        GUID id;
        mvcomptr<IUnknown> object;
    };
    std::vector<mvservice> services_;
};
