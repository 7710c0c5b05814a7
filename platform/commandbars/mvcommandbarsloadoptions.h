// The options object of a layout load: eight boolean properties (dispatch
// ids 1 to 8) that the caller sets before passing it to the load. The
// layout reader has no optional behaviour, so the options are kept as given
// and read back, and a load accepts any options object or none.
#pragma once

#include <array>

#include "platform/com/mvcomobject.h"
#include "platform/com/mvcomptr.h"
#include "platform/com/mvdispatchimpl.h"
#include "platform/commandbars/mvcommandbarsids.h"

class mvcommandbarsloadoptions : public mvdispatchimpl<mvcommandbarsloadoptions, ICommandBarsLoadOptions> {
public:
    static mvcomptr<mvcommandbarsloadoptions> Create();

    void* FindInterface(REFIID iid) { return mvfindinterface<ICommandBarsLoadOptions, IDispatch>(this, iid); }
    static const mvdispatchtable& DispatchTable();

    template <int N> HRESULT GetOption(VARIANT_BOOL* value) {
        if (value == nullptr) {
            return E_POINTER;
        }
        *value = options_[N - 1] ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    template <int N> HRESULT PutOption(VARIANT_BOOL value) {
        options_[N - 1] = value != VARIANT_FALSE;
        return S_OK;
    }

protected:
    mvcommandbarsloadoptions() = default;
    ~mvcommandbarsloadoptions() = default;

private:
    std::array<bool, 8> options_{};
};
