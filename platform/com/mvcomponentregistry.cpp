/*
 * Holds the process's list of components, each with a program id, a class id and a creator, and
 * answers the creation calls from it. CLSIDFromProgID turns a program id into a class id;
 * CoCreateInstance then finds the creator stored under that class id and calls it. Program ids are
 * compared exactly, case included.
 */
#include "platform/com/mvcomponentregistry.h"

#include <algorithm>
#include <vector>

namespace {

struct mvcomponententry {
    std::u16string progId;
    CLSID clsid;
    mvcomponentregistry::creator create;
};

// Built on first use: registrations run while libraries load, in no fixed order.
std::vector<mvcomponententry>& Components() {
    static std::vector<mvcomponententry> components;
    return components;
}

// The result points into the vector, so it must not be kept across a Register or Unregister, which
// may move the entries.
const mvcomponententry* FindByClass(REFCLSID clsid) {
    for (const mvcomponententry& entry : Components()) {
        if (entry.clsid == clsid) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

bool mvcomponentregistry::Register(std::u16string_view progId, REFCLSID clsid, creator create) {
    CLSID existing;
    // ClassOf serves here only as a test of whether the program id is taken. Refusing a null
    // creator lets Create call the stored one without a check.
    if (create == nullptr || SUCCEEDED(ClassOf(progId, &existing)) || FindByClass(clsid) != nullptr) {
        return false;
    }
    Components().push_back({std::u16string(progId), clsid, create});
    return true;
}

bool mvcomponentregistry::Unregister(std::u16string_view progId) {
    std::vector<mvcomponententry>& components = Components();
    const auto found =
        std::find_if(components.begin(), components.end(),
                     [progId](const mvcomponententry& entry) { return entry.progId == progId; });
    if (found == components.end()) {
        return false;
    }
    components.erase(found);
    return true;
}

HRESULT mvcomponentregistry::ClassOf(std::u16string_view progId, CLSID* clsid) {
    if (clsid == nullptr) {
        return E_POINTER;
    }
    *clsid = GUID_NULL;
    for (const mvcomponententry& entry : Components()) {
        if (entry.progId == progId) {
            *clsid = entry.clsid;
            return S_OK;
        }
    }
    // The class id was cleared before the search, so an unknown program id leaves GUID_NULL with
    // the error.
    return CO_E_CLASSSTRING;
}

HRESULT mvcomponentregistry::Create(REFCLSID clsid, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    const mvcomponententry* entry = FindByClass(clsid);
    return entry != nullptr ? entry->create(iid, out) : REGDB_E_CLASSNOTREG;
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid) {
    // Null must be caught here, because ClassOf takes a string view and one cannot be built from a
    // null pointer.
    if (progId == nullptr) {
        if (clsid != nullptr) {
            *clsid = GUID_NULL;
        }
        return E_INVALIDARG;
    }
    return mvcomponentregistry::ClassOf(progId, clsid);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    return mvcomponentregistry::Create(clsid, iid, out);
}
