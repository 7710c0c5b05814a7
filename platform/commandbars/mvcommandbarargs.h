// Reading the arguments of the component's methods (given first argument
// first) and handing objects back through a VARIANT result.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/com/mvcomptr.h"
#include "platform/com/oleauto.h"

// True when the argument at index was left out (absent or passed as omitted).
bool mvArgumentMissing(std::span<VARIANT> arguments, size_t index);
// The argument as an integer or a text; nothing when missing or of no such form.
std::optional<LONG> mvLongArgument(std::span<VARIANT> arguments, size_t index);
std::optional<std::u16string> mvTextArgument(std::span<VARIANT> arguments, size_t index);
// The object the argument holds (VT_DISPATCH or VT_UNKNOWN) as interface I, or null.
mvcomptr<IDispatch> mvObjectArgument(std::span<VARIANT> arguments, size_t index);
// result holds the object (a reference of its own), or an empty object when null.
HRESULT mvReturnObject(VARIANT* result, IDispatch* object);
// The 0-based index of a 1-based item argument below count: DISP_E_PARAMNOTFOUND
// without one, E_INVALIDARG out of range.
HRESULT mvIndexArgument(std::span<VARIANT> arguments, size_t count, size_t* index);
// A getter's out parameter: E_POINTER when there is none.
template <class T> HRESULT mvReturnValue(T* out, T value) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = value;
    return S_OK;
}
inline HRESULT mvReturnBool(VARIANT_BOOL* out, bool value) {
    return mvReturnValue(out, value ? VARIANT_TRUE : VARIANT_FALSE);
}
// The text of a string argument of a setter (a null string is empty).
inline std::u16string mvTextOf(BSTR value) {
    return value != nullptr ? std::u16string(value, SysStringLen(value)) : std::u16string();
}
// A new string for a getter's out parameter.
HRESULT mvReturnText(BSTR* value, const std::u16string& text);
