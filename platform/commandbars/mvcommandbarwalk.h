// Walking the command bars through their dispatch interfaces, as their
// callers (the control, the page windows) do: the object a property holds,
// a collection's count and its items, and a popup found by its id.
#pragma once

#include <span>

#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarsids.h"

namespace mvcommandbarwalk {

// The object a property holds; null when there is none.
inline mvcomptr<IDispatch> ObjectOf(IDispatch* object, DISPID id) {
    mvcomptr<IDispatch> value;
    mvdispatchdriver(object).GetObject(id, &value);
    return value;
}

// The count of a collection of bars or controls; 0 when it cannot be read.
inline LONG CountOf(IDispatch* collection) {
    LONG count = 0;
    return SUCCEEDED(mvdispatchdriver(collection).GetLong(DispidControlsCount, &count)) ? count : 0;
}

// The item of a collection by 1-based index; null when there is none.
inline mvcomptr<IDispatch> ItemOf(IDispatch* collection, LONG index) {
    mvcomptr<IDispatch> item;
    const mvvariant argument(index);
    mvdispatchdriver(collection)
        .GetObject(DispidControlsItem, &item,
                   std::span<const VARIANT>(static_cast<const VARIANT*>(&argument), 1));
    return item;
}

// The first control of the collection with that type (any type for 0) and id.
inline mvcomptr<IDispatch> FindControl(IDispatch* controls, LONG type, LONG id) {
    for (LONG i = 1; controls != nullptr && i <= CountOf(controls); ++i) {
        const mvcomptr<IDispatch> control = ItemOf(controls, i);
        LONG controlType = 0;
        LONG controlId = 0;
        const mvdispatchdriver driver(control.Get());
        if (control && SUCCEEDED(driver.GetLong(DispidControlType, &controlType)) &&
            SUCCEEDED(driver.GetLong(DispidControlId, &controlId)) && (type == 0 || controlType == type) &&
            controlId == id) {
            return control;
        }
    }
    return nullptr;
}

// The control an Execute or Update event is about; null when none.
inline IDispatch* ControlOfEvent(std::span<VARIANT> arguments) {
    return !arguments.empty() && arguments[0].vt == VT_DISPATCH ? arguments[0].pdispVal : nullptr;
}

} // namespace mvcommandbarwalk
