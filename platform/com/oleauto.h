// Automation: the counted string BSTR, the VARIANT that carries a value of
// one of the types the system passes (32-bit integers, 16-bit booleans,
// strings, colours, interface pointers, left-out optional arguments), and
// IDispatch, through which properties and methods are reached by dispatch id.
// A BSTR is laid out as on the platform: a 32-bit byte count before the
// first character and a terminator after the last, so SysStringLen counts
// embedded zeros. Doubles (VT_R8) are carried but not converted. Not
// implemented: arrays, dates, currency, decimals, type information
// (GetTypeInfo answers E_NOTIMPL) and locales.
#pragma once

#include "platform/com/unknwn.h"

using BSTR = WCHAR*;
using VARIANT_BOOL = SHORT;
using VARTYPE = USHORT;
using DISPID = LONG;
using OLE_COLOR = DWORD;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// VARIANT types held by this layer.
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R8 = 5; // a double, which only results carry (VariantChangeType does not convert it)
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_ERROR = 10; // with scode DISP_E_PARAMNOTFOUND: a left-out optional argument
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_UNKNOWN = 13;
constexpr VARTYPE VT_UI4 = 19;       // colours (OLE_COLOR)
constexpr VARTYPE VT_BYREF = 0x4000; // with VT_I4: a LONG the callee writes (plVal)

// VariantChangeType flags.
constexpr USHORT VARIANT_ALPHABOOL = 0x2; // booleans become "True" / "False" rather than "-1" / "0"

class IDispatch;

struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    WORD reserved1 = 0;
    WORD reserved2 = 0;
    WORD reserved3 = 0;
    union {
        LONG lVal;
        SHORT iVal;
        ULONG ulVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        LONG* plVal;
        double dblVal;
        LONGLONG llVal = 0;
    };
};
using VARIANTARG = VARIANT;

// Strings. A null BSTR is the empty string.
BSTR SysAllocString(const WCHAR* text);
// length characters from text (null: zeros); null when out of memory.
BSTR SysAllocStringLen(const WCHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);

void VariantInit(VARIANT* value);
// Releases what the value owns (string, interface) and leaves it empty.
HRESULT VariantClear(VARIANT* value);
// destination (cleared first) becomes a copy of source with its own string and reference.
HRESULT VariantCopy(VARIANT* destination, const VARIANT* source);
// destination (cleared first; may be source) becomes source converted to
// type: DISP_E_TYPEMISMATCH when the value has no such form, DISP_E_OVERFLOW
// when a number does not fit. Strings convert to numbers when they are a
// decimal integer (blanks around allowed) and to booleans when they are an
// integer (non-zero is true) or "true" / "false" in any case.
HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, USHORT flags, VARTYPE type);

// Dispatch ids with a fixed meaning.
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_PROPERTYPUT = -3; // the named argument of a property put
constexpr DISPID DISPID_BACKCOLOR = -501;
constexpr DISPID DISPID_BACKSTYLE = -502;
constexpr DISPID DISPID_FORECOLOR = -513;
constexpr DISPID DISPID_ENABLED = -514;

// Invoke flags.
constexpr WORD DISPATCH_METHOD = 0x1;
constexpr WORD DISPATCH_PROPERTYGET = 0x2;
constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;

// Arguments of Invoke, last argument first as on the platform.
struct DISPPARAMS {
    VARIANTARG* rgvarg = nullptr;
    DISPID* rgdispidNamedArgs = nullptr;
    UINT cArgs = 0;
    UINT cNamedArgs = 0;
};

struct EXCEPINFO {
    WORD wCode = 0;
    BSTR bstrSource = nullptr;
    BSTR bstrDescription = nullptr;
    SCODE scode = 0;
};

class ITypeInfo;

class IDispatch : public IUnknown {
public:
    static constexpr IID Iid = mvguid("00020400-0000-0000-C000-000000000046");

    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
    virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
    // riid must be IID_NULL; result may be null when the caller wants none;
    // argumentError receives the index (in rgvarg) of a refused argument.
    virtual HRESULT Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* parameters,
                           VARIANT* result, EXCEPINFO* exception, UINT* argumentError) = 0;

protected:
    ~IDispatch() = default;
};

inline constexpr const IID& IID_IDispatch = IDispatch::Iid;
