// The context of one bind operation: the objects registered under names
// for it (the bind-status callback under the name RegisterBindStatusCallback
// uses). Bind options, running-object tables and object tracking are not
// offered.
#pragma once

#include <string>
#include <vector>

#include "platform/com/mvcomptr.h"
#include "platform/com/urlmon.h"

class mvbindcontext : public IBindCtx {
public:
    void* FindInterface(REFIID iid);

    HRESULT RegisterObjectParam(LPOLESTR key, IUnknown* object) override;
    HRESULT GetObjectParam(LPOLESTR key, IUnknown** object) override;
    HRESULT RevokeObjectParam(LPOLESTR key) override;

private:
    struct mvparameter {
        std::u16string key;
        mvcomptr<IUnknown> object;
    };
    std::vector<mvparameter> parameters_;
};
