// The module object of an in-process server (a library that containers
// load): it counts the locks that keep the library loaded (live objects and
// class-factory locks), lists the classes the library creates (its object
// map), answers DllGetClassObject and DllCanUnloadNow, and runs each class's
// registration for DllRegisterServer and DllUnregisterServer. The module
// built last is the process's current one, which mvcomobject locks; a
// server defines one as a static object.
#pragma once

#include <atomic>
#include <span>

#include "platform/com/unknwn.h"

class mvtypelibrary;

// One class of the object map.
struct mvobjectmapentry {
    const CLSID* clsid;
    // A new instance asked for iid.
    HRESULT (*createInstance)(REFIID iid, void** out);
    // Writes (true) or removes (false) the class's registry entries.
    HRESULT (*updateRegistry)(bool registering);
};

class mvcommodule {
public:
    explicit mvcommodule(std::span<const mvobjectmapentry> objectMap);
    ~mvcommodule();
    mvcommodule(const mvcommodule&) = delete;
    mvcommodule& operator=(const mvcommodule&) = delete;

    // The server module of this process, null before one is built.
    static mvcommodule* Current();

    LONG Lock();
    LONG Unlock();
    LONG LockCount() const { return locks_.load(); }

    // A class factory for clsid asked for iid: CLASS_E_CLASSNOTAVAILABLE
    // when the object map has no such class.
    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out);
    // S_OK when nothing holds the module, else S_FALSE.
    HRESULT CanUnloadNow() const { return LockCount() == 0 ? S_OK : S_FALSE; }
    // Every class of the map, then the type library when one is given; the
    // first failure is returned and the later steps are skipped.
    HRESULT RegisterServer(const mvtypelibrary* typeLibrary);
    // The classes of the map, then the type library; the first failure is
    // returned, but every step is tried so that as much as possible is removed.
    HRESULT UnregisterServer(const mvtypelibrary* typeLibrary);

private:
    std::span<const mvobjectmapentry> objectMap_;
    std::atomic<LONG> locks_{0};
    mvcommodule* previous_ = nullptr;
};
