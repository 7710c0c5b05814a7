// A VARIANT that owns its value: its string is freed and its interface
// released when it goes, and copies get copies of their own.
#pragma once

#include <string_view>

#include "platform/com/oleauto.h"

class mvvariant : public VARIANT {
public:
    mvvariant() = default;
    mvvariant(LONG value);
    mvvariant(bool value);
    // A colour (VT_UI4).
    mvvariant(OLE_COLOR value);
    // A string (VT_BSTR); a null pointer gives the empty string.
    mvvariant(const WCHAR* text);
    mvvariant(std::u16string_view text);
    // Holds a reference of its own to object (VT_DISPATCH).
    mvvariant(IDispatch* object);
    // A LONG the callee writes (VT_I4 | VT_BYREF); value must outlive the call.
    static mvvariant ByReference(LONG* value);
    // A left-out optional argument (VT_ERROR with DISP_E_PARAMNOTFOUND).
    static mvvariant Missing();

    mvvariant(const VARIANT& other);
    mvvariant(const mvvariant& other);
    mvvariant(mvvariant&& other) noexcept;
    mvvariant& operator=(const mvvariant& other);
    mvvariant& operator=(mvvariant&& other) noexcept;
    ~mvvariant();

    // Converts in place; the failure of VariantChangeType leaves the value as it was.
    HRESULT ChangeType(VARTYPE type);
    void Clear() { VariantClear(this); }
    // The string, empty unless the type is VT_BSTR.
    std::u16string_view Text() const;
};
