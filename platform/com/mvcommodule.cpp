/*
 * Tracks the current module and walks the object map to hand out class factories and run
 * registrations. Each module remembers the one that was current before it and restores it on
 * destruction, which relies on modules being destroyed in reverse order of construction.
 */
#include "platform/com/mvcommodule.h"

#include "platform/com/mvclassfactory.h"
#include "platform/com/mvcomobject.h"
#include "platform/com/mvtypelibrary.h"

namespace {

mvcommodule* current = nullptr;

} // namespace

mvcommodule::mvcommodule(std::span<const mvobjectmapentry> objectMap)
    : objectMap_(objectMap), previous_(current) {
    current = this;
}

mvcommodule::~mvcommodule() {
    if (current == this) {
        current = previous_;
    }
}

mvcommodule* mvcommodule::Current() {
    return current;
}

LONG mvcommodule::Lock() {
    return ++locks_;
}

LONG mvcommodule::Unlock() {
    return --locks_;
}

HRESULT mvcommodule::GetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    for (const mvobjectmapentry& entry : objectMap_) {
        if (*entry.clsid == clsid) {
            auto factory = mvcomobjectnolock<mvclassfactory>::Create(entry.createInstance, *this);
            if (!factory) {
                return E_OUTOFMEMORY;
            }
            // The local pointer holds the only other reference, so a factory that lacks iid is
            // deleted on return.
            return factory->QueryInterface(iid, out);
        }
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT mvcommodule::RegisterServer(const mvtypelibrary* typeLibrary) {
    for (const mvobjectmapentry& entry : objectMap_) {
        // Classes registered before a failure stay registered; nothing is rolled back.
        if (const HRESULT result = entry.updateRegistry(true); FAILED(result)) {
            return result;
        }
    }
    return typeLibrary != nullptr ? typeLibrary->Register() : S_OK;
}

HRESULT mvcommodule::UnregisterServer(const mvtypelibrary* typeLibrary) {
    HRESULT first = S_OK;
    auto keepFirstFailure = [&](HRESULT result) {
        // Only a failure that finds first still successful is stored: results S_OK, E_FAIL,
        // E_OUTOFMEMORY return E_FAIL.
        if (FAILED(result) && SUCCEEDED(first)) {
            first = result;
        }
    };
    for (const mvobjectmapentry& entry : objectMap_) {
        keepFirstFailure(entry.updateRegistry(false));
    }
    if (typeLibrary != nullptr) {
        keepFirstFailure(typeLibrary->Unregister());
    }
    return first;
}
