// The receiving end of another object's events: an IDispatch that a
// control keeps as a member, connects to a source's connection point for
// an event interface, and that turns each event (a dispatch id with its
// arguments, first argument first) into a call of the handler registered
// for it. Events without a handler are answered S_OK and ignored. The sink
// lives as long as its owner and is not counted; it disconnects itself if
// its owner forgot to.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "platform/com/mvcomptr.h"
#include "platform/com/ocidl.h"

class mvdispeventsink : public IDispatch {
public:
    using handler = std::function<HRESULT(std::span<VARIANT> arguments)>;

    explicit mvdispeventsink(REFIID eventInterface) : eventInterface_(eventInterface) {}
    mvdispeventsink(const mvdispeventsink&) = delete;
    mvdispeventsink& operator=(const mvdispeventsink&) = delete;
    ~mvdispeventsink();

    void SetHandler(DISPID id, handler function);

    // Connects to source's point for the event interface; the cookie is kept.
    HRESULT Advise(IUnknown* source);
    // Disconnects (S_OK when not connected) and clears the cookie.
    HRESULT Unadvise();
    DWORD Cookie() const { return cookie_; }

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override;

private:
    struct mvhandlerentry {
        DISPID id;
        handler function;
    };

    IID eventInterface_;
    std::vector<mvhandlerentry> handlers_;
    mvcomptr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
};
