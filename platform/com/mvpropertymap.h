// The persisted properties of a control (its property map) and their
// loading from and saving to a property bag. An entry either goes through
// the object's IDispatch by dispatch id (the property's own get and put
// run) or reaches a data member directly (MV_PROPERTY_DATA: the value is
// stored without the setter, as a page's params are). Loading takes every
// property the bag holds and leaves the others at their defaults; a value
// that cannot take the property's type is skipped and its failure returned
// once the rest are loaded.
#pragma once

#include <span>
#include <type_traits>

#include "platform/com/mvvariant.h"
#include "platform/com/ocidl.h"

struct mvpropertymapentry {
    const WCHAR* name;
    DISPID dispid;                                       // used when load and save are null
    VARTYPE type;                                        // the type asked of the bag
    HRESULT (*load)(void* object, const VARIANT& value); // value already of `type`
    HRESULT (*save)(void* object, VARIANT* value);
};

class mvpropertymap {
public:
    constexpr explicit mvpropertymap(std::span<const mvpropertymapentry> entries) : entries_(entries) {}

    // object is what the entries' load and save expect; dispatch serves the others.
    HRESULT Load(IPropertyBag* bag, IErrorLog* errorLog, void* object, IDispatch* dispatch) const;
    HRESULT Save(IPropertyBag* bag, void* object, IDispatch* dispatch) const;

    std::span<const mvpropertymapentry> Entries() const { return entries_; }
    // One property's value set or read, through its member or by dispatch id.
    static HRESULT Put(const mvpropertymapentry& entry, void* object, IDispatch* dispatch,
                       const VARIANT& value);
    static HRESULT Get(const mvpropertymapentry& entry, void* object, IDispatch* dispatch, VARIANT* value);

private:
    std::span<const mvpropertymapentry> entries_;
};

namespace mvpropertydetail {

// A data member of int32 (a boolean is stored sign-extended: TRUE is -1),
// uint32 or BSTR (the old string is freed, a copy kept).
template <class T, auto Member> HRESULT Load(void* object, const VARIANT& value) {
    auto& field = static_cast<T*>(object)->*Member;
    using F = std::remove_reference_t<decltype(field)>;
    if constexpr (std::is_same_v<F, BSTR>) {
        BSTR copy = SysAllocStringLen(value.bstrVal, SysStringLen(value.bstrVal));
        if (copy == nullptr && value.bstrVal != nullptr) {
            return E_OUTOFMEMORY;
        }
        SysFreeString(field);
        field = copy;
    } else if (value.vt == VT_BOOL) {
        field = static_cast<F>(value.boolVal);
    } else if (value.vt == VT_UI4) {
        field = static_cast<F>(value.ulVal);
    } else {
        field = static_cast<F>(value.lVal);
    }
    return S_OK;
}

template <class T, auto Member, VARTYPE Type> HRESULT Save(void* object, VARIANT* value) {
    const auto& field = static_cast<T*>(object)->*Member;
    using F = std::remove_cvref_t<decltype(field)>;
    *value = VARIANT{};
    value->vt = Type;
    if constexpr (std::is_same_v<F, BSTR>) {
        value->bstrVal = SysAllocStringLen(field, SysStringLen(field));
        return value->bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
    } else {
        if (Type == VT_BOOL) {
            value->boolVal = field != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        } else if (Type == VT_UI4) {
            value->ulVal = static_cast<ULONG>(field);
        } else {
            value->lVal = static_cast<LONG>(field);
        }
        return S_OK;
    }
}

} // namespace mvpropertydetail

// Map rows: a property reached by dispatch id, and one stored straight into a member.
#define MV_PROPERTY_DISPATCH(name, dispid, type)                                                             \
    mvpropertymapentry {                                                                                     \
        name, dispid, type, nullptr, nullptr                                                                 \
    }
#define MV_PROPERTY_DATA(name, Class, member, type)                                                          \
    mvpropertymapentry {                                                                                     \
        name, DISPID_UNKNOWN, type, &mvpropertydetail::Load<Class, &Class::member>,                          \
            &mvpropertydetail::Save<Class, &Class::member, type>                                             \
    }
