/*
 * Stores a handler's answers and marks the question answered; a null text is stored as empty, and
 * a list is ignored.
 */
#include "platform/owl/TCommandEnabler.h"

void TCommandEnabler::Enable(bool enable) {
    enabled_ = enable;
    SetHandled();
}

void TCommandEnabler::SetCheck(int state) {
    check_ = state;
    SetHandled();
}

void TCommandEnabler::SetText(LPCWSTR text) {
    text_ = text != nullptr ? text : u"";
    SetHandled();
}

void TCommandEnabler::SetListBefore(UINT, UINT, const std::vector<TListEntry>&) {}
