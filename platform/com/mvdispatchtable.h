// The members an object offers through IDispatch, as a table of dispatch
// ids with their accessors, and the Invoke and GetIDsOfNames that work over
// such a table. Typed accessors (HRESULT get_X(T*) and put_X(T)) are adapted
// by mvdispatchget and mvdispatchput for the value types LONG, VARIANT_BOOL,
// OLE_COLOR, BSTR and IDispatch*; a put converts the value it is given with
// VariantChangeType first. Methods take their arguments in natural order
// (first argument first); a property read with arguments (an item by index)
// goes to the member's method. Names are matched without regard to ASCII case.
#pragma once

#include <span>
#include <type_traits>

#include "platform/com/mvvariant.h"
#include "platform/com/oleauto.h"

struct mvdispatchmember {
    DISPID id;
    const WCHAR* name;
    HRESULT (*get)(void* object, VARIANT* result);                                // null: no property get
    HRESULT (*put)(void* object, const VARIANT& value);                           // null: read-only
    HRESULT (*call)(void* object, std::span<VARIANT> arguments, VARIANT* result); // null: no method
};

class mvdispatchtable {
public:
    constexpr explicit mvdispatchtable(std::span<const mvdispatchmember> members) : members_(members) {}

    const mvdispatchmember* Find(DISPID id) const;
    // IDispatch::Invoke for object (as the table's accessors expect it).
    HRESULT Invoke(void* object, DISPID id, REFIID riid, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                   UINT* argumentError) const;
    // IDispatch::GetIDsOfNames: the first name is the member's; names of
    // parameters are not known (DISPID_UNKNOWN, DISP_E_UNKNOWNNAME).
    HRESULT IdsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const;

private:
    std::span<const mvdispatchmember> members_;
};

namespace mvdispatchdetail {

template <class F> struct Member;
template <class C, class A> struct Member<HRESULT (C::*)(A)> { using Argument = A; };

// How each value type sits in a VARIANT. Store takes over what a getter
// returned (a new string, a counted reference); Load lends the value.
template <class V> struct Value;
template <> struct Value<LONG> {
    static constexpr VARTYPE Type = VT_I4;
    static void Store(VARIANT& v, LONG x) { v.lVal = x; }
    static LONG Load(const VARIANT& v) { return v.lVal; }
};
template <> struct Value<VARIANT_BOOL> {
    static constexpr VARTYPE Type = VT_BOOL;
    static void Store(VARIANT& v, VARIANT_BOOL x) { v.boolVal = x; }
    static VARIANT_BOOL Load(const VARIANT& v) { return v.boolVal; }
};
template <> struct Value<OLE_COLOR> {
    static constexpr VARTYPE Type = VT_UI4;
    static void Store(VARIANT& v, OLE_COLOR x) { v.ulVal = x; }
    static OLE_COLOR Load(const VARIANT& v) { return v.ulVal; }
};
template <> struct Value<BSTR> {
    static constexpr VARTYPE Type = VT_BSTR;
    static void Store(VARIANT& v, BSTR x) { v.bstrVal = x; }
    static BSTR Load(const VARIANT& v) { return v.bstrVal; }
};
template <> struct Value<IDispatch*> {
    static constexpr VARTYPE Type = VT_DISPATCH;
    static void Store(VARIANT& v, IDispatch* x) { v.pdispVal = x; }
    static IDispatch* Load(const VARIANT& v) { return v.pdispVal; }
};

} // namespace mvdispatchdetail

// A property get: HRESULT (T::*)(V*) as a table accessor.
template <class T, auto Getter> HRESULT mvdispatchget(void* object, VARIANT* result) {
    using V = std::remove_pointer_t<typename mvdispatchdetail::Member<decltype(Getter)>::Argument>;
    V value{};
    const HRESULT outcome = (static_cast<T*>(object)->*Getter)(&value);
    if (SUCCEEDED(outcome)) {
        VariantClear(result);
        result->vt = mvdispatchdetail::Value<V>::Type;
        mvdispatchdetail::Value<V>::Store(*result, value);
    }
    return outcome;
}

// A property put: HRESULT (T::*)(V) as a table accessor.
template <class T, auto Putter> HRESULT mvdispatchput(void* object, const VARIANT& value) {
    using V = typename mvdispatchdetail::Member<decltype(Putter)>::Argument;
    mvvariant converted;
    if (const HRESULT result = VariantChangeType(&converted, &value, 0, mvdispatchdetail::Value<V>::Type);
        FAILED(result)) {
        return result;
    }
    return (static_cast<T*>(object)->*Putter)(mvdispatchdetail::Value<V>::Load(converted));
}

// Table rows: a property with get and put, a read-only property, a method
// (HRESULT (*)(void* object, std::span<VARIANT>, VARIANT*)).
#define MV_DISPATCH_PROPERTY(Class, id, name, getter, putter)                                                \
    mvdispatchmember {                                                                                       \
        id, name, &mvdispatchget<Class, &Class::getter>, &mvdispatchput<Class, &Class::putter>, nullptr      \
    }
#define MV_DISPATCH_PROPERTY_GET(Class, id, name, getter)                                                    \
    mvdispatchmember {                                                                                       \
        id, name, &mvdispatchget<Class, &Class::getter>, nullptr, nullptr                                    \
    }
#define MV_DISPATCH_METHOD(id, name, method)                                                                 \
    mvdispatchmember {                                                                                       \
        id, name, nullptr, nullptr, method                                                                   \
    }
