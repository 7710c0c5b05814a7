/*
 * Calls the connected IPropertyNotifySink objects in turn; only S_FALSE refuses an edit, so a sink
 * that answers with a failure code does not block it.
 */
#include "platform/com/mvpropertynotifypoint.h"

HRESULT mvpropertynotifypoint::FireOnRequestEdit(DISPID id) const {
    for (const mvcomptr<IPropertyNotifySink>& sink : Sinks<IPropertyNotifySink>()) {
        if (sink->OnRequestEdit(id) == S_FALSE) {
            return S_FALSE;
        }
    }
    return S_OK;
}

void mvpropertynotifypoint::FireOnChanged(DISPID id) const {
    for (const mvcomptr<IPropertyNotifySink>& sink : Sinks<IPropertyNotifySink>()) {
        sink->OnChanged(id);
    }
}
