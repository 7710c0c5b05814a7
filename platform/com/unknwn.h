// The root interface of the component layer and the class factory, with the
// task allocator that out-strings of interfaces are allocated with. Every
// interface is an abstract class that carries its id as `Iid`; objects are
// deleted only by their own Release, never through an interface pointer.
// Implements reference counting and interface lookup as contracts for our
// own objects; not marshalling, apartments, aggregation or out-of-process
// servers.
#pragma once

#include <cstddef>

#include "platform/com/comerror.h"
#include "platform/com/guiddef.h"

class IUnknown {
public:
    static constexpr IID Iid = mvguid("00000000-0000-0000-C000-000000000046");

    // S_OK with an added reference in *out, or E_NOINTERFACE with *out null.
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
public:
    static constexpr IID Iid = mvguid("00000001-0000-0000-C000-000000000046");

    // outer must be null (no aggregation): CLASS_E_NOAGGREGATION otherwise.
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) = 0;
    // Holds (TRUE) or lets go (FALSE) of the module so that it stays loaded.
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

inline constexpr const IID& IID_IUnknown = IUnknown::Iid;
inline constexpr const IID& IID_IClassFactory = IClassFactory::Iid;

using LPOLESTR = WCHAR*;
using LPCOLESTR = const WCHAR*;

// Memory handed across interfaces (display names and the like): the
// receiver frees it with CoTaskMemFree.
void* CoTaskMemAlloc(size_t size);
void CoTaskMemFree(void* memory);
