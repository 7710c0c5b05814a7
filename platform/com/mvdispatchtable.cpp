/*
 * Routes a late-bound call to the accessor of the matching table row. Invoke checks the interface
 * id, the member and the argument array, then picks InvokePut, InvokeGet or InvokeMethod from the
 * flags and from which accessors the row has. Gets and methods build their result in a local
 * variant and hand it over only on success, so a failed call leaves the caller's result as it was.
 * IdsOfNames supplies the ids that Invoke later looks up.
 */
#include "platform/com/mvdispatchtable.h"

#include "platform/com/mvasciinames.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

HRESULT InvokePut(const mvdispatchmember& member, void* object, const DISPPARAMS& parameters,
                  UINT* argumentError) {
    if (member.put == nullptr) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (parameters.cArgs != 1) {
        return DISP_E_BADPARAMCOUNT;
    }
    const bool namedAsValue = parameters.cNamedArgs == 1 && parameters.rgdispidNamedArgs != nullptr &&
                              parameters.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
    if (!namedAsValue) {
        return DISP_E_PARAMNOTFOUND;
    }
    const HRESULT result = member.put(object, parameters.rgvarg[0]);
    // These two failures concern the value itself, so the caller is told which argument was at
    // fault: index 0, the only one a put has.
    if ((result == DISP_E_TYPEMISMATCH || result == DISP_E_OVERFLOW) && argumentError != nullptr) {
        *argumentError = 0;
    }
    return result;
}

HRESULT InvokeGet(const mvdispatchmember& member, void* object, const DISPPARAMS& parameters,
                  VARIANT* result) {
    if (parameters.cArgs != 0) {
        return DISP_E_BADPARAMCOUNT;
    }
    mvvariant value;
    if (const HRESULT outcome = member.get(object, &value); FAILED(outcome)) {
        return outcome;
    }
    if (result != nullptr) {
        // Clearing releases what the caller's variant held, so it must be initialised before the
        // call.
        VariantClear(result);
        *result = value;
        // Ownership passed with the plain copy; emptying value keeps its string or reference from
        // being released twice.
        static_cast<VARIANT&>(value) = VARIANT{};
    }
    return S_OK;
}

HRESULT InvokeMethod(const mvdispatchmember& member, void* object, const DISPPARAMS& parameters,
                     VARIANT* result) {
    // The platform passes arguments last first; methods take them in order.
    std::vector<VARIANT> arguments(parameters.rgvarg, parameters.rgvarg + parameters.cArgs);
    // With three arguments, rgvarg holds c, b, a and the method sees a, b, c. The elements are
    // shallow copies, so the caller still owns their contents.
    std::reverse(arguments.begin(), arguments.end());
    mvvariant value;
    const HRESULT outcome = member.call(object, arguments, &value);
    if (SUCCEEDED(outcome) && result != nullptr) {
        VariantClear(result);
        *result = value;
        static_cast<VARIANT&>(value) = VARIANT{};
    }
    return outcome;
}

} // namespace

const mvdispatchmember* mvdispatchtable::Find(DISPID id) const {
    for (const mvdispatchmember& member : members_) {
        if (member.id == id) {
            return &member;
        }
    }
    return nullptr;
}

HRESULT mvdispatchtable::Invoke(void* object, DISPID id, REFIID riid, WORD flags, DISPPARAMS* parameters,
                                VARIANT* result, UINT* argumentError) const {
    if (riid != IID_NULL) {
        return DISP_E_UNKNOWNINTERFACE;
    }
    const mvdispatchmember* member = Find(id);
    if (member == nullptr) {
        return DISP_E_MEMBERNOTFOUND;
    }
    // Null parameters count as a call without arguments.
    const DISPPARAMS none;
    const DISPPARAMS& given = parameters != nullptr ? *parameters : none;
    if (given.cArgs > 0 && given.rgvarg == nullptr) {
        return E_INVALIDARG;
    }
    // Puts are handled before the named-argument check below, because a valid put carries one
    // named argument.
    if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
        return InvokePut(*member, object, given, argumentError);
    }
    if (given.cNamedArgs != 0) {
        return DISP_E_NONAMEDARGS;
    }
    if ((flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) == 0) {
        return DISP_E_MEMBERNOTFOUND;
    }
    // Callers may set the get and method flags together; the method wins when the row has one.
    // With no method, a plain method call without arguments falls through and reads the property.
    if ((flags & DISPATCH_METHOD) != 0 && member->call != nullptr) {
        return InvokeMethod(*member, object, given, result);
    }
    // A row with only a getter also comes here when arguments are given, so that InvokeGet reports
    // DISP_E_BADPARAMCOUNT.
    if (member->get != nullptr && (given.cArgs == 0 || member->call == nullptr)) {
        return InvokeGet(*member, object, given, result);
    }
    // A property read with arguments (an item by index) is served by the member's method.
    return member->call != nullptr ? InvokeMethod(*member, object, given, result) : DISP_E_MEMBERNOTFOUND;
}

HRESULT mvdispatchtable::IdsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const {
    if (count == 0) {
        return S_OK;
    }
    if (names == nullptr || ids == nullptr) {
        return E_POINTER;
    }
    for (UINT i = 0; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
    }
    if (names[0] == nullptr) {
        return DISP_E_UNKNOWNNAME;
    }
    for (const mvdispatchmember& member : members_) {
        if (SameAsciiName(names[0], member.name)) {
            ids[0] = member.id;
            // With count 3 and a known first name, ids[0] is filled in, ids[1] and ids[2] stay
            // DISPID_UNKNOWN, and the call as a whole still reports failure.
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    }
    return DISP_E_UNKNOWNNAME;
}
