/*
 * Ties the string or object reference in a VARIANT to a C++ lifetime: constructors acquire it,
 * copies go through VariantCopy, moves transfer it and the destructor clears it.
 */
#include "platform/com/mvvariant.h"

#include <utility>

mvvariant::mvvariant(LONG value) {
    vt = VT_I4;
    lVal = value;
}

mvvariant::mvvariant(bool value) {
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

mvvariant::mvvariant(OLE_COLOR value) {
    vt = VT_UI4;
    ulVal = value;
}

mvvariant::mvvariant(const WCHAR* text) : mvvariant(std::u16string_view(text != nullptr ? text : u"")) {}

mvvariant::mvvariant(std::u16string_view text) {
    bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // A failed allocation leaves the value VT_EMPTY, which vt tells apart from an empty string.
    vt = bstrVal != nullptr ? VT_BSTR : VT_EMPTY;
}

mvvariant::mvvariant(IDispatch* object) {
    vt = VT_DISPATCH;
    pdispVal = object;
    if (object != nullptr) {
        object->AddRef();
    }
}

mvvariant mvvariant::ByReference(LONG* value) {
    mvvariant result;
    // With VT_BYREF set, VariantClear matches no owned type, so the caller's LONG is left alone.
    result.vt = VT_I4 | VT_BYREF;
    result.plVal = value;
    return result;
}

mvvariant mvvariant::Missing() {
    mvvariant result;
    result.vt = VT_ERROR;
    result.scode = DISP_E_PARAMNOTFOUND;
    return result;
}

mvvariant::mvvariant(const VARIANT& other) {
    VariantCopy(this, &other);
}

mvvariant::mvvariant(const mvvariant& other) : VARIANT() {
    VariantCopy(this, &other);
}

mvvariant::mvvariant(mvvariant&& other) noexcept : VARIANT(other) {
    // The source is emptied so that its destructor does not free the same string or release the
    // same object again.
    static_cast<VARIANT&>(other) = VARIANT{};
}

mvvariant& mvvariant::operator=(const mvvariant& other) {
    VariantCopy(this, &other);
    return *this;
}

mvvariant& mvvariant::operator=(mvvariant&& other) noexcept {
    if (this != &other) {
        VariantClear(this);
        static_cast<VARIANT&>(*this) = other;
        static_cast<VARIANT&>(other) = VARIANT{};
    }
    return *this;
}

mvvariant::~mvvariant() {
    VariantClear(this);
}

HRESULT mvvariant::ChangeType(VARTYPE type) {
    return VariantChangeType(this, this, 0, type);
}

// The view points into the BSTR, so it must not be used after this value is changed or destroyed.
std::u16string_view mvvariant::Text() const {
    if (vt != VT_BSTR || bstrVal == nullptr) {
        return {};
    }
    return std::u16string_view(bstrVal, SysStringLen(bstrVal));
}
