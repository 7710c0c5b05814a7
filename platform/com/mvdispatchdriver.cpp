/*
 * Wraps one IDispatch pointer so that callers can read, write and call members with plain argument
 * lists. Get, Put and the span form of Call differ only in the flag and result they hand to
 * Invoke, the one place that reaches the object. The typed reads go through Get, convert the
 * variant they receive and write a number or boolean only on success. The pointer is held without
 * a reference, so the object must outlive the driver.
 */
#include "platform/com/mvdispatchdriver.h"

#include <algorithm>
#include <vector>

HRESULT mvdispatchdriver::Invoke(DISPID id, WORD flags, std::span<const VARIANT> arguments,
                                 VARIANT* result) const {
    if (object_ == nullptr) {
        return E_POINTER;
    }
    // Shallow copies: the arguments stay owned by the caller.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters;
    parameters.rgvarg = reversed.data();
    parameters.cArgs = static_cast<UINT>(reversed.size());
    if ((flags & DISPATCH_PROPERTYPUT) != 0) {
        // A put has to name its value: the single argument, at rgvarg[0], is tagged
        // DISPID_PROPERTYPUT. InvokePut in the dispatch table answers DISP_E_PARAMNOTFOUND without
        // it.
        parameters.rgdispidNamedArgs = &named;
        parameters.cNamedArgs = 1;
    }
    UINT argumentError = 0;
    return object_->Invoke(id, IID_NULL, 0, flags, &parameters, result, nullptr, &argumentError);
}

HRESULT mvdispatchdriver::Get(DISPID id, VARIANT* result, std::span<const VARIANT> arguments) const {
    return Invoke(id, DISPATCH_PROPERTYGET, arguments, result);
}

HRESULT mvdispatchdriver::Put(DISPID id, const VARIANT& value) const {
    return Invoke(id, DISPATCH_PROPERTYPUT, std::span<const VARIANT>(&value, 1), nullptr);
}

HRESULT mvdispatchdriver::Call(DISPID id, std::span<const VARIANT> arguments, VARIANT* result) const {
    return Invoke(id, DISPATCH_METHOD, arguments, result);
}

HRESULT mvdispatchdriver::Call(DISPID id, std::initializer_list<mvvariant> arguments, VARIANT* result) const {
    // The slices share strings and references with the list's elements, which live until this call
    // returns.
    const std::vector<VARIANT> plain(arguments.begin(), arguments.end());
    return Call(id, std::span<const VARIANT>(plain), result);
}

HRESULT mvdispatchdriver::GetAs(DISPID id, VARTYPE type, VARIANT* value) const {
    mvvariant result;
    HRESULT outcome = Get(id, &result);
    if (SUCCEEDED(outcome)) {
        outcome = result.ChangeType(type);
    }
    if (SUCCEEDED(outcome)) {
        *value = result;
        // The value moves out by plain copy, so result is emptied to leave *value as its only
        // holder.
        static_cast<VARIANT&>(result) = VARIANT{};
    }
    return outcome;
}

HRESULT mvdispatchdriver::GetLong(DISPID id, LONG* value) const {
    VARIANT result;
    const HRESULT outcome = GetAs(id, VT_I4, &result);
    if (SUCCEEDED(outcome)) {
        *value = result.lVal;
    }
    return outcome;
}

HRESULT mvdispatchdriver::GetBool(DISPID id, bool* value) const {
    VARIANT result;
    const HRESULT outcome = GetAs(id, VT_BOOL, &result);
    if (SUCCEEDED(outcome)) {
        *value = result.boolVal != VARIANT_FALSE;
    }
    return outcome;
}

HRESULT mvdispatchdriver::GetObject(DISPID id, mvcomptr<IDispatch>* object,
                                    std::span<const VARIANT> arguments) const {
    object->Reset();
    mvvariant result;
    HRESULT outcome = Get(id, &result, arguments);
    if (SUCCEEDED(outcome)) {
        outcome = result.ChangeType(VT_DISPATCH);
    }
    if (FAILED(outcome)) {
        return outcome;
    }
    // A VT_DISPATCH variant can hold a null pointer; turning that into a failure means S_OK comes
    // with an object.
    if (result.pdispVal == nullptr) {
        return E_NOINTERFACE;
    }
    *object = mvcomptr<IDispatch>(result.pdispVal);
    return S_OK;
}
