// The reference-counted shell around a class that implements interfaces.
// The class T provides `void* FindInterface(REFIID)` (mvfindinterface below
// writes it from a list of interfaces) and may provide `void FinalRelease()`,
// which runs on the last release before the object is deleted. The object
// lives on the user-interface thread, so its count is a plain integer.
// mvcomobject holds a lock on the process's server module while it lives
// (mvcommodule::Current(), so that DllCanUnloadNow answers S_FALSE);
// mvcomobjectnolock is for objects of the platform and of containers, which
// must not keep a server's library loaded.
#pragma once

#include <new>
#include <utility>

#include "platform/com/mvcommodule.h"
#include "platform/com/mvcomptr.h"
#include "platform/com/unknwn.h"

// The interface of object asked for by iid among the listed interfaces,
// IUnknown answered by the first of them (one identity); null when none.
template <class First, class... Rest, class T> void* mvfindinterface(T* object, REFIID iid) {
    if (iid == IUnknown::Iid || iid == First::Iid) {
        return static_cast<First*>(object);
    }
    void* found = nullptr;
    ((found == nullptr && iid == Rest::Iid ? (found = static_cast<Rest*>(object)) : found), ...);
    return found;
}

template <class T, bool LocksModule = true> class mvcomobject final : public T {
public:
    template <class... A> explicit mvcomobject(A&&... arguments) : T(std::forward<A>(arguments)...) {
        if constexpr (LocksModule) {
            if (module_ != nullptr) {
                module_->Lock();
            }
        }
    }
    mvcomobject(const mvcomobject&) = delete;
    mvcomobject& operator=(const mvcomobject&) = delete;

    // A new object with one reference, held by the result.
    template <class... A> static mvcomptr<mvcomobject> Create(A&&... arguments) {
        auto* object = new (std::nothrow) mvcomobject(std::forward<A>(arguments)...);
        return mvcomptr<mvcomobject>(object);
    }
    // An object map's creator: a new object asked for iid (deleted again when it lacks iid).
    static HRESULT CreateInstance(REFIID iid, void** out) {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        mvcomptr<mvcomobject> object = Create();
        if (!object) {
            return E_OUTOFMEMORY;
        }
        return object->QueryInterface(iid, out);
    }

    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = this->FindInterface(iid);
        if (*out == nullptr) {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            // Held during the final work, so that a reference taken and
            // given back there does not delete the object twice.
            references_ = 1;
            if constexpr (requires(T & object) { object.FinalRelease(); }) {
                this->FinalRelease();
            }
            delete this;
        }
        return left;
    }

private:
    ~mvcomobject() {
        if constexpr (LocksModule) {
            if (module_ != nullptr) {
                module_->Unlock();
            }
        }
    }

    ULONG references_ = 0;
    mvcommodule* module_ = LocksModule ? mvcommodule::Current() : nullptr;
};

template <class T> using mvcomobjectnolock = mvcomobject<T, false>;
