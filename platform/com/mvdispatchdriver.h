// Calls an object's properties and methods by dispatch id, building the
// DISPPARAMS that IDispatch::Invoke takes: arguments are given first
// argument first and reversed here, and a put carries the value as the
// named argument DISPID_PROPERTYPUT.
#pragma once

#include <initializer_list>
#include <span>

#include "platform/com/mvcomptr.h"
#include "platform/com/mvvariant.h"

class mvdispatchdriver {
public:
    explicit mvdispatchdriver(IDispatch* object) : object_(object) {}

    // Property get, with arguments for an item by index (p0 of a collection).
    HRESULT Get(DISPID id, VARIANT* result, std::span<const VARIANT> arguments = {}) const;
    HRESULT Put(DISPID id, const VARIANT& value) const;
    HRESULT Call(DISPID id, std::span<const VARIANT> arguments, VARIANT* result = nullptr) const;
    HRESULT Call(DISPID id, std::initializer_list<mvvariant> arguments, VARIANT* result = nullptr) const;

    // Typed reads; the failure of the get or of the conversion is returned.
    HRESULT GetLong(DISPID id, LONG* value) const;
    HRESULT GetBool(DISPID id, bool* value) const;
    // The object a property holds (VT_DISPATCH), null with the failure otherwise.
    HRESULT GetObject(DISPID id, mvcomptr<IDispatch>* object, std::span<const VARIANT> arguments = {}) const;

private:
    // A property's value converted to type (numbers and booleans only: nothing to free).
    HRESULT GetAs(DISPID id, VARTYPE type, VARIANT* value) const;
    HRESULT Invoke(DISPID id, WORD flags, std::span<const VARIANT> arguments, VARIANT* result) const;

    IDispatch* object_;
};
