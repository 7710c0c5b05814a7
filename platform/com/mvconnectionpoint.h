// One connection point of an object: the sinks connected for one outgoing
// interface, each under a cookie. The point is a member of its object and
// shares its lifetime and reference count (AddRef and Release go to the
// container). Firing takes a snapshot of the sinks, so a sink may
// disconnect itself or others while it is being called.
#pragma once

#include <span>
#include <vector>

#include "platform/com/mvcomptr.h"
#include "platform/com/ocidl.h"

class mvconnectionpoint : public IConnectionPoint {
public:
    mvconnectionpoint(IConnectionPointContainer& container, REFIID iid) : container_(container), iid_(iid) {}
    mvconnectionpoint(const mvconnectionpoint&) = delete;
    mvconnectionpoint& operator=(const mvconnectionpoint&) = delete;
    ~mvconnectionpoint();

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override { return container_.AddRef(); }
    ULONG Release() override { return container_.Release(); }

    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(IEnumConnections** connections) override;

    REFIID Interface() const { return iid_; }
    size_t ConnectionCount() const { return connections_.size(); }
    // The connected sinks as the point's interface I, held for the caller.
    template <class I> std::vector<mvcomptr<I>> Sinks() const {
        std::vector<mvcomptr<I>> sinks;
        for (const mvconnection& connection : connections_) {
            sinks.emplace_back(static_cast<I*>(connection.sink.Get()));
        }
        return sinks;
    }
    // Calls the event id of every sink connected as IDispatch, with the
    // arguments given first argument first (the sinks' results are not used).
    void FireDispatch(DISPID id, std::span<VARIANT> arguments) const;
    // Drops every connection (the object is going away).
    void DisconnectAll() { connections_.clear(); }

private:
    struct mvconnection {
        DWORD cookie;
        mvcomptr<IUnknown> sink; // the sink's interface of the point, as IUnknown
    };

    IConnectionPointContainer& container_;
    IID iid_;
    std::vector<mvconnection> connections_;
    DWORD nextCookie_ = 1;
};
