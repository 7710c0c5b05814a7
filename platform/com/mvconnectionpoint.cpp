/*
 * Manages the sinks of one outgoing interface and fires dispatch events at them. Advise stores the
 * sink's pointer for that interface under a new cookie, Unadvise removes it by that cookie, and
 * FireDispatch calls the stored sinks in the order they were connected.
 */
#include "platform/com/mvconnectionpoint.h"

#include <algorithm>

mvconnectionpoint::~mvconnectionpoint() {
    DisconnectAll();
}

HRESULT mvconnectionpoint::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (iid == IUnknown::Iid || iid == IConnectionPoint::Iid) {
        *out = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT mvconnectionpoint::GetConnectionInterface(IID* iid) {
    if (iid == nullptr) {
        return E_POINTER;
    }
    *iid = iid_;
    return S_OK;
}

HRESULT mvconnectionpoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (container == nullptr) {
        return E_POINTER;
    }
    *container = &container_;
    container_.AddRef();
    return S_OK;
}

HRESULT mvconnectionpoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (cookie == nullptr) {
        return E_POINTER;
    }
    *cookie = 0;
    if (sink == nullptr) {
        return E_POINTER;
    }
    void* asInterface = nullptr;
    if (FAILED(sink->QueryInterface(iid_, &asInterface)) || asInterface == nullptr) {
        return CONNECT_E_CANNOTCONNECT;
    }
    // QueryInterface has already added the reference, so it is adopted without another AddRef. The
    // pointer is really the iid_ interface, which Sinks casts back to, so callers of Sinks must
    // name a type that fits iid_. Cookies count up from 1, which leaves 0 to mean no connection.
    auto held = mvcomptr<IUnknown>::Adopt(static_cast<IUnknown*>(asInterface));
    *cookie = nextCookie_++;
    connections_.push_back({*cookie, std::move(held)});
    return S_OK;
}

HRESULT mvconnectionpoint::Unadvise(DWORD cookie) {
    auto it = std::find_if(connections_.begin(), connections_.end(),
                           [cookie](const mvconnection& connection) { return connection.cookie == cookie; });
    if (it == connections_.end()) {
        return CONNECT_E_NOCONNECTION;
    }
    // Released after the list is consistent again: the sink may call back.
    mvcomptr<IUnknown> sink = std::move(it->sink);
    // The entry's pointer was emptied by the move, so the erase releases nothing; the sink is
    // released when the function returns.
    connections_.erase(it);
    return S_OK;
}

HRESULT mvconnectionpoint::EnumConnections(IEnumConnections** connections) {
    if (connections != nullptr) {
        *connections = nullptr;
    }
    return E_NOTIMPL;
}

void mvconnectionpoint::FireDispatch(DISPID id, std::span<VARIANT> arguments) const {
    // The platform passes arguments last first.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS parameters;
    // For arguments a, b, c, rgvarg[0] is c and rgvarg[2] is a.
    parameters.rgvarg = reversed.empty() ? nullptr : reversed.data();
    parameters.cArgs = static_cast<UINT>(reversed.size());
    parameters.rgdispidNamedArgs = nullptr;
    parameters.cNamedArgs = 0;
    // This is valid only for a point whose interface is IDispatch or derives from it. A sink that
    // an earlier one disconnects during this loop is still held and still gets the event.
    for (const mvcomptr<IDispatch>& sink : Sinks<IDispatch>()) {
        sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
    }
}
