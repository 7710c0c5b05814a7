/*
 * Resolves a name to a class id, creates the component, attaches it to the window and connects the
 * sink last. A local pointer holds the component until the end, so a failure on the way drops that
 * reference and leaves the caller's out parameters null.
 */
#include "platform/com/mvcomponenthost.h"

#include "platform/com/mvcomponentregistry.h"
#include "platform/com/mvcomptr.h"
#include "platform/win/winuser.h"

namespace {

HRESULT ClassOfName(LPCOLESTR name, CLSID* clsid) {
    // Without a leading brace the name is taken as a program id; a null name goes that way too and
    // comes back as E_INVALIDARG.
    if (name != nullptr && name[0] == u'{') {
        return CLSIDFromString(name, clsid);
    }
    return CLSIDFromProgID(name, clsid);
}

HRESULT ConnectSink(IUnknown* control, REFIID iidSink, IUnknown* sink) {
    mvcomptr<IConnectionPointContainer> points;
    HRESULT result = control->QueryInterface(IConnectionPointContainer::Iid, points.ReceiveVoid());
    if (FAILED(result)) {
        return result;
    }
    mvcomptr<IConnectionPoint> point;
    if (result = points->FindConnectionPoint(iidSink, point.Receive()); FAILED(result)) {
        return result;
    }
    DWORD cookie = 0;
    // The cookie is not kept, so the caller gets no means to end this connection with Unadvise.
    return point->Advise(sink, &cookie);
}

} // namespace

HRESULT AtlAxCreateControlEx(LPCOLESTR name, HWND window, IStream*, IUnknown** container, IUnknown** control,
                             REFIID iidSink, IUnknown* sink) {
    if (container != nullptr) {
        *container = nullptr;
    }
    if (control != nullptr) {
        *control = nullptr;
    }
    if (!IsWindow(window)) {
        return E_INVALIDARG;
    }
    CLSID clsid;
    HRESULT result = ClassOfName(name, &clsid);
    if (FAILED(result)) {
        return result;
    }
    mvcomptr<IUnknown> created;
    if (result = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IUnknown::Iid, created.ReceiveVoid());
        FAILED(result)) {
        return result;
    }
    // A component without IHostedComponent is not an error; it is created but not attached to the
    // window.
    if (auto hosted = created.As<IHostedComponent>()) {
        if (result = hosted->AttachToWindow(window); FAILED(result)) {
            return result;
        }
    }
    if (sink != nullptr && iidSink != IID_NULL) {
        if (result = ConnectSink(created.Get(), iidSink, sink); FAILED(result)) {
            return result;
        }
    }
    if (control != nullptr) {
        *control = created.Detach();
    }
    return S_OK;
}
