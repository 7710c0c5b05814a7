/*
 * Turns the loosely typed VARIANT arguments of a dispatch call into C++ values, and results back
 * into VARIANTs and BSTRs. The number and text readers share one path: the argument is copied,
 * read through if it is an integer by reference, then converted in the copy, so the caller's
 * VARIANT keeps its type. An argument that is left out and one that cannot be converted both come
 * back empty; mvIndexArgument therefore reports either as DISP_E_PARAMNOTFOUND.
 */
#include "platform/commandbars/mvcommandbarargs.h"

#include "platform/com/mvvariant.h"

namespace {

// The argument with a by-reference integer read through.
std::optional<mvvariant> Argument(std::span<VARIANT> arguments, size_t index) {
    if (mvArgumentMissing(arguments, index)) {
        return std::nullopt;
    }
    const VARIANT& given = arguments[index];
    // Only a by-reference LONG is read through here; other types are copied as they stand and left
    // to ChangeType.
    if (given.vt == (VT_I4 | VT_BYREF)) {
        return given.plVal != nullptr ? std::optional<mvvariant>(mvvariant(*given.plVal)) : std::nullopt;
    }
    return mvvariant(given);
}

} // namespace

bool mvArgumentMissing(std::span<VARIANT> arguments, size_t index) {
    return index >= arguments.size() || arguments[index].vt == VT_EMPTY ||
           (arguments[index].vt == VT_ERROR && arguments[index].scode == DISP_E_PARAMNOTFOUND);
}

std::optional<LONG> mvLongArgument(std::span<VARIANT> arguments, size_t index) {
    std::optional<mvvariant> value = Argument(arguments, index);
    if (!value || FAILED(value->ChangeType(VT_I4)) || value->vt != VT_I4) {
        return std::nullopt;
    }
    return value->lVal;
}

std::optional<std::u16string> mvTextArgument(std::span<VARIANT> arguments, size_t index) {
    std::optional<mvvariant> value = Argument(arguments, index);
    if (!value || FAILED(value->ChangeType(VT_BSTR)) || value->vt != VT_BSTR) {
        return std::nullopt;
    }
    return std::u16string(value->Text());
}

mvcomptr<IDispatch> mvObjectArgument(std::span<VARIANT> arguments, size_t index) {
    if (mvArgumentMissing(arguments, index)) {
        return nullptr;
    }
    const VARIANT& given = arguments[index];
    // IDispatch derives from IUnknown and both pointers share the union's storage, so punkVal
    // serves for either type. If QueryInterface fails, the result stays null.
    if ((given.vt == VT_DISPATCH || given.vt == VT_UNKNOWN) && given.punkVal != nullptr) {
        mvcomptr<IDispatch> object;
        given.punkVal->QueryInterface(IDispatch::Iid, object.ReceiveVoid());
        return object;
    }
    return nullptr;
}

HRESULT mvIndexArgument(std::span<VARIANT> arguments, size_t count, size_t* index) {
    std::optional<LONG> given = mvLongArgument(arguments, 0);
    if (!given) {
        return DISP_E_PARAMNOTFOUND;
    }
    // With a count of 3, items 1 to 3 become 0 to 2. Zero has to be refused before the
    // subtraction, which would wrap it to the largest size_t.
    if (*given < 1 || static_cast<size_t>(*given) > count) {
        return E_INVALIDARG;
    }
    *index = static_cast<size_t>(*given) - 1;
    return S_OK;
}

HRESULT mvReturnObject(VARIANT* result, IDispatch* object) {
    if (result == nullptr) {
        return S_OK;
    }
    VariantClear(result);
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
    if (object != nullptr) {
        object->AddRef();
    }
    return S_OK;
}

// The length is passed on, so null characters inside the text survive. The caller owns the new
// string and frees it with SysFreeString.
HRESULT mvReturnText(BSTR* value, const std::u16string& text) {
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *value != nullptr ? S_OK : E_OUTOFMEMORY;
}
