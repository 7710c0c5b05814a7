// The in-process components that the platform itself supplies (menus and
// toolbars, and the like), found by program id or class id, and the
// platform's creation calls over them: CLSIDFromProgID and CoCreateInstance.
// A component registers itself once with MV_REGISTER_COMPONENT in its own
// source file. Not here: components in other libraries, out-of-process
// servers, aggregation, the registry's class keys.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/unknwn.h"

// Creation contexts (only in-process servers are offered).
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_ALL = 0x17;

constexpr HRESULT REGDB_E_CLASSNOTREG = MakeFailure(0x80040154); // no component of that class id

class mvcomponentregistry {
public:
    using creator = HRESULT (*)(REFIID iid, void** out);

    // Adds a component; false when its program id or class id is taken.
    static bool Register(std::u16string_view progId, REFCLSID clsid, creator create);
    // Takes a component away (a missing installation); false when none has that program id.
    static bool Unregister(std::u16string_view progId);
    // CO_E_CLASSSTRING when no component has that program id.
    static HRESULT ClassOf(std::u16string_view progId, CLSID* clsid);
    // REGDB_E_CLASSNOTREG when no component has that class id.
    static HRESULT Create(REFCLSID clsid, REFIID iid, void** out);
};

// A registrar object: MV_REGISTER_COMPONENT(Name, u"Vendor.Name.1", CLSID_X, &creator).
struct mvcomponentregistration {
    mvcomponentregistration(std::u16string_view progId, REFCLSID clsid, mvcomponentregistry::creator create) {
        mvcomponentregistry::Register(progId, clsid, create);
    }
};
#define MV_REGISTER_COMPONENT(name, progId, clsid, create)                                                   \
    static const mvcomponentregistration mvComponentRegistration##name {                                     \
        progId, clsid, create                                                                                \
    }

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
// Only in-process creation (context bits other than CLSCTX_INPROC_SERVER are
// ignored); outer must be null (CLASS_E_NOAGGREGATION).
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out);
