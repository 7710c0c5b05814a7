/*
 * Stores copies of named values in a vector, with an index from the lower-case name to the place
 * in it. Read and Write both go through Find, and Read converts to the type the caller asks for.
 */
#include "platform/com/mvpropertybag.h"

#include "platform/com/mvasciinames.h"
#include "platform/com/mvcomobject.h"

namespace {

std::u16string LowerAsciiName(std::u16string_view name) {
    std::u16string lower(name);
    for (WCHAR& c : lower) {
        c = LowerAscii(c);
    }
    return lower;
}

} // namespace

void* mvpropertybag::FindInterface(REFIID iid) {
    return mvfindinterface<IPropertyBag>(this, iid);
}

HRESULT mvpropertybag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*) {
    if (name == nullptr || value == nullptr) {
        return E_POINTER;
    }
    const mventry* entry = Find(name);
    // Taken before the caller's variant is cleared, which would lose it.
    const VARTYPE wanted = value->vt;
    // What the caller passed in is only a type request, never a value to free.
    *value = VARIANT{};
    if (entry == nullptr) {
        // mvpropertymap::Load takes this code to mean that the name is absent and keeps the
        // default.
        return E_INVALIDARG;
    }
    if (wanted == VT_EMPTY) {
        return VariantCopy(value, &entry->value);
    }
    return VariantChangeType(value, &entry->value, 0, wanted);
}

HRESULT mvpropertybag::Write(LPCOLESTR name, VARIANT* value) {
    if (name == nullptr || value == nullptr) {
        return E_POINTER;
    }
    // Copied before the lookup, so that a failed copy leaves the bag as it was.
    mvvariant copy;
    if (const HRESULT result = VariantCopy(&copy, value); FAILED(result)) {
        return result;
    }
    if (mventry* entry = Find(name)) {
        entry->value = std::move(copy);
    } else {
        // The index keeps positions because growing the vector moves its entries; they stay valid
        // as entries are never removed.
        index_.emplace(LowerAsciiName(name), entries_.size());
        entries_.push_back({std::u16string(name), std::move(copy)});
    }
    return S_OK;
}

void mvpropertybag::SetText(std::u16string_view name, std::u16string_view text) {
    mvvariant value(text);
    const std::u16string terminated(name);
    Write(terminated.c_str(), &value);
}

mvpropertybag::mventry* mvpropertybag::Find(std::u16string_view name) {
    const auto found = index_.find(LowerAsciiName(name));
    return found != index_.end() ? &entries_[found->second] : nullptr;
}
