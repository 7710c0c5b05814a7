/*
 * Receives events from one source at a time and passes them to handlers kept by dispatch id.
 * Advise finds the source's connection point and registers this object there; the source then
 * calls Invoke for each event until Unadvise ends the connection. A nonzero cookie_ marks the sink
 * as connected, and point_ is kept with it because the cookie means something only to that point.
 * Handlers can be set before or after connecting.
 */
#include "platform/com/mvdispeventsink.h"

#include <algorithm>

mvdispeventsink::~mvdispeventsink() {
    Unadvise();
}

void mvdispeventsink::SetHandler(DISPID id, handler function) {
    for (mvhandlerentry& entry : handlers_) {
        if (entry.id == id) {
            // One entry per id: a later handler replaces the earlier one, and an empty function
            // silences the event.
            entry.function = std::move(function);
            return;
        }
    }
    handlers_.push_back({id, std::move(function)});
}

HRESULT mvdispeventsink::Advise(IUnknown* source) {
    if (source == nullptr) {
        return E_POINTER;
    }
    if (cookie_ != 0) {
        return E_UNEXPECTED; // one source at a time
    }
    mvcomptr<IConnectionPointContainer> container;
    HRESULT result = source->QueryInterface(IConnectionPointContainer::Iid, container.ReceiveVoid());
    if (FAILED(result)) {
        return result;
    }
    mvcomptr<IConnectionPoint> point;
    result = container->FindConnectionPoint(eventInterface_, point.Receive());
    if (FAILED(result)) {
        return result;
    }
    DWORD cookie = 0;
    result = point->Advise(static_cast<IDispatch*>(this), &cookie);
    if (FAILED(result)) {
        return result;
    }
    // Members change only after every step has succeeded, so a failed Advise leaves the sink
    // unconnected and ready for another try.
    point_ = std::move(point);
    cookie_ = cookie;
    return S_OK;
}

HRESULT mvdispeventsink::Unadvise() {
    if (cookie_ == 0) {
        return S_OK;
    }
    const HRESULT result = point_->Unadvise(cookie_);
    // The connection is forgotten even if the source reports a failure, so a second call returns
    // S_OK and Advise can be used again.
    cookie_ = 0;
    point_.Reset();
    return result;
}

HRESULT mvdispeventsink::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (iid == IUnknown::Iid || iid == IDispatch::Iid || iid == eventInterface_) {
        *out = static_cast<IDispatch*>(this);
        // No AddRef is needed, as the owner alone decides the sink's lifetime.
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT mvdispeventsink::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

HRESULT mvdispeventsink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info != nullptr) {
        *info = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT mvdispeventsink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT mvdispeventsink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT* result,
                                EXCEPINFO*, UINT*) {
    if (result != nullptr) {
        // Handlers have no way to return a value, so the caller gets an empty variant.
        VariantInit(result);
    }
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [id](const mvhandlerentry& entry) { return entry.id == id; });
    if (it == handlers_.end() || !it->function) {
        return S_OK;
    }
    std::vector<VARIANT> arguments;
    if (parameters != nullptr && parameters->rgvarg != nullptr) {
        // Shallow copies in natural order: handlers may read them during the call but do not own
        // them.
        arguments.assign(parameters->rgvarg, parameters->rgvarg + parameters->cArgs);
        std::reverse(arguments.begin(), arguments.end());
    }
    // A copy: the handler may replace itself.
    const handler function = it->function;
    return function(arguments);
}
