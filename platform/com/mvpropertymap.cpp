/*
 * Walks the entries in order and moves each value between a property bag and the object, with Put
 * and Get choosing between the entry's own function and IDispatch. Load carries on after a
 * failure, while Save stops at the first.
 */
#include "platform/com/mvpropertymap.h"

#include "platform/com/mvdispatchdriver.h"

HRESULT mvpropertymap::Load(IPropertyBag* bag, IErrorLog* errorLog, void* object, IDispatch* dispatch) const {
    if (bag == nullptr) {
        return E_POINTER;
    }
    HRESULT first = S_OK;
    for (const mvpropertymapentry& entry : entries_) {
        mvvariant value;
        // Read takes the incoming vt as the type wanted, so the value arrives already converted
        // for Put.
        value.vt = entry.type;
        HRESULT result = bag->Read(entry.name, &value, errorLog);
        if (result == E_INVALIDARG) {
            continue; // not in the bag: the default stays
        }
        if (SUCCEEDED(result)) {
            result = Put(entry, object, dispatch, value);
        }
        // Only the first failure is kept; later ones must not replace it, nor a later success hide
        // it.
        if (FAILED(result) && SUCCEEDED(first)) {
            first = result;
        }
    }
    return first;
}

HRESULT mvpropertymap::Save(IPropertyBag* bag, void* object, IDispatch* dispatch) const {
    if (bag == nullptr) {
        return E_POINTER;
    }
    for (const mvpropertymapentry& entry : entries_) {
        mvvariant value;
        HRESULT result = Get(entry, object, dispatch, &value);
        if (SUCCEEDED(result)) {
            result = bag->Write(entry.name, &value);
        }
        // Properties written before the failure stay in the bag.
        if (FAILED(result)) {
            return result;
        }
    }
    return S_OK;
}

HRESULT mvpropertymap::Put(const mvpropertymapentry& entry, void* object, IDispatch* dispatch,
                           const VARIANT& value) {
    return entry.load != nullptr ? entry.load(object, value)
                                 : mvdispatchdriver(dispatch).Put(entry.dispid, value);
}

HRESULT mvpropertymap::Get(const mvpropertymapentry& entry, void* object, IDispatch* dispatch,
                           VARIANT* value) {
    return entry.save != nullptr ? entry.save(object, value)
                                 : mvdispatchdriver(dispatch).Get(entry.dispid, value);
}
