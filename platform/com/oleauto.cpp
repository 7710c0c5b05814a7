// BSTR and VARIANT handling.
#include "platform/com/oleauto.h"

#include "platform/com/mvasciinames.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The byte count, prefix and terminator together must fit a DWORD: 2147483644 characters take
// 4294967288 bytes, and 6 more make 4294967294.
constexpr UINT MaxBstrLength = (std::numeric_limits<DWORD>::max() - sizeof(DWORD) - sizeof(WCHAR)) / 2;

// A BSTR points at its characters; the byte count sits in the DWORD just before them, which is
// also where the allocated block begins.
DWORD* Prefix(BSTR text) {
    return reinterpret_cast<DWORD*>(text) - 1;
}

// ---------------------------------------------------------------------------
// Conversions

bool IsBlank(WCHAR c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The result is a view into text, valid only while that string lives; a null BSTR counts as empty.
std::u16string_view Trimmed(BSTR text) {
    std::u16string_view view(text != nullptr ? text : u"", SysStringLen(text));
    while (!view.empty() && IsBlank(view.front())) {
        view.remove_prefix(1);
    }
    while (!view.empty() && IsBlank(view.back())) {
        view.remove_suffix(1);
    }
    return view;
}

// A decimal integer with an optional sign; false when the text is not one
// (the value saturates far beyond 32 bits so that overflow is still seen).
bool ParseInteger(std::u16string_view text, LONGLONG* value) {
    bool negative = false;
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    LONGLONG magnitude = 0;
    for (WCHAR c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
        // The cap of 1099511627776 is applied at each digit, so the product cannot overflow 64
        // bits however long the text is, and the capped value still lies outside the ranges
        // Convert gives ToInteger.
        magnitude = std::min<LONGLONG>(magnitude * 10 + (c - u'0'), LONGLONG{1} << 40);
    }
    *value = negative ? -magnitude : magnitude;
    return true;
}

// The value of a numeric or boolean source as a wide integer.
HRESULT IntegerOf(const VARIANT& source, LONGLONG* value) {
    switch (source.vt) {
    case VT_EMPTY:
        *value = 0;
        return S_OK;
    case VT_I2:
        *value = source.iVal;
        return S_OK;
    case VT_I4:
        *value = source.lVal;
        return S_OK;
    case VT_UI4:
        *value = source.ulVal;
        return S_OK;
    // VARIANT_TRUE is -1, so a true value becomes -1 as VT_I4 and DISP_E_OVERFLOW as VT_UI4.
    case VT_BOOL:
        *value = source.boolVal;
        return S_OK;
    case VT_BSTR: {
        const std::u16string_view text = Trimmed(source.bstrVal);
        return ParseInteger(text, value) ? S_OK : DISP_E_TYPEMISMATCH;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

// Widens the source to 64 bits first, so one range check serves each target: 40000 is an overflow
// for VT_I2 (at most 32767), and 3000000000 for VT_I4 but not for VT_UI4. Nothing is written to
// out before the check passes.
HRESULT ToInteger(const VARIANT& source, VARTYPE type, LONGLONG low, LONGLONG high, VARIANT* out) {
    LONGLONG value = 0;
    if (const HRESULT result = IntegerOf(source, &value); FAILED(result)) {
        return result;
    }
    if (value < low || value > high) {
        return DISP_E_OVERFLOW;
    }
    out->vt = type;
    out->llVal = 0;
    switch (type) {
    case VT_I2:
        out->iVal = static_cast<SHORT>(value);
        break;
    case VT_I4:
        out->lVal = static_cast<LONG>(value);
        break;
    default:
        out->ulVal = static_cast<ULONG>(value);
        break;
    }
    return S_OK;
}

HRESULT ToBool(const VARIANT& source, VARIANT* out) {
    LONGLONG value = 0;
    // Strings are handled here because IntegerOf would refuse the two words. Other text must be an
    // integer: "12" gives true, "0" gives false and "yes" is a mismatch.
    if (source.vt == VT_BSTR) {
        const std::u16string_view text = Trimmed(source.bstrVal);
        if (SameAsciiName(text, u"true")) {
            value = 1;
        } else if (!SameAsciiName(text, u"false") && !ParseInteger(text, &value)) {
            return DISP_E_TYPEMISMATCH;
        }
    } else if (const HRESULT result = IntegerOf(source, &value); FAILED(result)) {
        return result;
    }
    out->vt = VT_BOOL;
    out->llVal = 0;
    out->boolVal = value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// A VT_BSTR source does not get here, as Convert copies equal types itself. VT_EMPTY gives an
// empty string, not "0", and a true boolean gives "-1" unless VARIANT_ALPHABOOL asks for the word.
HRESULT ToString(const VARIANT& source, USHORT flags, VARIANT* out) {
    std::u16string text;
    if (source.vt == VT_BOOL && (flags & VARIANT_ALPHABOOL) != 0) {
        text = source.boolVal != 0 ? u"True" : u"False";
    } else if (source.vt != VT_EMPTY) {
        LONGLONG value = 0;
        if (const HRESULT result = IntegerOf(source, &value); FAILED(result)) {
            return result;
        }
        const std::string digits = std::to_string(value);
        text.assign(digits.begin(), digits.end());
    }
    BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (copy == nullptr) {
        return E_OUTOFMEMORY;
    }
    out->vt = VT_BSTR;
    out->bstrVal = copy;
    return S_OK;
}

// QueryInterface adds the reference that out then owns. A null object converts to a null of the
// wanted type.
HRESULT ToInterface(const VARIANT& source, VARTYPE type, VARIANT* out) {
    if (source.vt != VT_DISPATCH && source.vt != VT_UNKNOWN) {
        return DISP_E_TYPEMISMATCH;
    }
    IUnknown* object = source.vt == VT_DISPATCH ? static_cast<IUnknown*>(source.pdispVal) : source.punkVal;
    out->vt = type;
    out->punkVal = nullptr;
    if (object == nullptr) {
        return S_OK;
    }
    const IID& iid = type == VT_DISPATCH ? IDispatch::Iid : IUnknown::Iid;
    void* found = nullptr;
    if (FAILED(object->QueryInterface(iid, &found))) {
        // Leaves nothing for VariantClear to release when VariantChangeType cleans up.
        out->vt = VT_EMPTY;
        return DISP_E_TYPEMISMATCH;
    }
    if (type == VT_DISPATCH) {
        out->pdispVal = static_cast<IDispatch*>(found);
    } else {
        out->punkVal = static_cast<IUnknown*>(found);
    }
    return S_OK;
}

HRESULT Convert(const VARIANT& source, USHORT flags, VARTYPE type, VARIANT* out) {
    // By-reference values are refused before the equal-type test, so they fail even when the type
    // asked for is the same.
    if ((source.vt & VT_BYREF) != 0) {
        return DISP_E_TYPEMISMATCH;
    }
    // Equal types are copied whether or not the switch below knows them, so VT_ERROR to VT_ERROR
    // works.
    if (source.vt == type) {
        return VariantCopy(out, &source);
    }
    switch (type) {
    case VT_EMPTY:
        return S_OK;
    case VT_I2:
        return ToInteger(source, VT_I2, std::numeric_limits<SHORT>::min(), std::numeric_limits<SHORT>::max(),
                         out);
    case VT_I4:
        return ToInteger(source, VT_I4, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max(),
                         out);
    case VT_UI4:
        return ToInteger(source, VT_UI4, 0, std::numeric_limits<ULONG>::max(), out);
    case VT_BOOL:
        return ToBool(source, out);
    case VT_BSTR:
        return ToString(source, flags, out);
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return ToInterface(source, type, out);
    default:
        return DISP_E_BADVARTYPE;
    }
}

} // namespace

BSTR SysAllocString(const WCHAR* text) {
    if (text == nullptr) {
        return nullptr;
    }
    return SysAllocStringLen(text, static_cast<UINT>(std::u16string_view(text).size()));
}

// Lays out the byte count, the characters and a terminator in one block: 3 characters take 4 + 6 +
// 2 = 12 bytes, with 6 stored as the count. Embedded nulls are kept, and a null text gives
// characters that are all zero.
BSTR SysAllocStringLen(const WCHAR* text, UINT length) {
    if (length > MaxBstrLength) {
        return nullptr;
    }
    const size_t bytes = static_cast<size_t>(length) * sizeof(WCHAR);
    auto* block = static_cast<BYTE*>(std::malloc(sizeof(DWORD) + bytes + sizeof(WCHAR)));
    if (block == nullptr) {
        return nullptr;
    }
    const auto byteCount = static_cast<DWORD>(bytes);
    std::memcpy(block, &byteCount, sizeof byteCount);
    auto* characters = reinterpret_cast<BSTR>(block + sizeof(DWORD));
    if (text != nullptr) {
        std::memcpy(characters, text, bytes);
    } else {
        std::memset(characters, 0, bytes);
    }
    characters[length] = 0;
    return characters;
}

void SysFreeString(BSTR text) {
    if (text != nullptr) {
        std::free(Prefix(text));
    }
}

// Uses the stored count and does not look for a terminator, so embedded nulls are counted: 6 bytes
// are 3 characters.
UINT SysStringLen(BSTR text) {
    if (text == nullptr) {
        return 0;
    }
    DWORD bytes = 0;
    std::memcpy(&bytes, Prefix(text), sizeof bytes);
    return bytes / sizeof(WCHAR);
}

void VariantInit(VARIANT* value) {
    if (value != nullptr) {
        *value = VARIANT{};
    }
}

HRESULT VariantClear(VARIANT* value) {
    if (value == nullptr) {
        return E_INVALIDARG;
    }
    // Types that own nothing, by-reference ones among them, are only reset.
    switch (value->vt) {
    case VT_BSTR:
        SysFreeString(value->bstrVal);
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        if (value->punkVal != nullptr) {
            value->punkVal->Release();
        }
        break;
    default:
        break;
    }
    *value = VARIANT{};
    return S_OK;
}

HRESULT VariantCopy(VARIANT* destination, const VARIANT* source) {
    if (destination == nullptr || source == nullptr) {
        return E_INVALIDARG;
    }
    if (destination == source) {
        return S_OK;
    }
    // Everything is acquired through a local first, so a failed allocation leaves the destination
    // as it was.
    VARIANT copy = *source;
    if (source->vt == VT_BSTR && source->bstrVal != nullptr) {
        copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        if (copy.bstrVal == nullptr) {
            return E_OUTOFMEMORY;
        }
    } else if ((source->vt == VT_DISPATCH || source->vt == VT_UNKNOWN) && source->punkVal != nullptr) {
        // The reference is added before the destination is cleared, since the destination may hold
        // the last one on the same object.
        source->punkVal->AddRef();
    }
    VariantClear(destination);
    *destination = copy;
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, USHORT flags, VARTYPE type) {
    if (destination == nullptr || source == nullptr) {
        return E_INVALIDARG;
    }
    // Converting into a local lets destination and source be the same VARIANT, as
    // mvvariant::ChangeType passes them, and keeps the old value when the conversion fails.
    VARIANT converted;
    if (const HRESULT result = Convert(*source, flags, type, &converted); FAILED(result)) {
        VariantClear(&converted);
        return result;
    }
    VariantClear(destination);
    *destination = converted;
    return S_OK;
}
