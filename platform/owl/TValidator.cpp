/*
 * Accepts any text by default; Valid treats null as empty and calls Error only on refusal.
 */
#include "platform/owl/TValidator.h"

void TValidator::Error(TWindow*) {}

bool TValidator::IsValidInput(LPCWSTR) {
    return true;
}

bool TValidator::IsValid(LPCWSTR) {
    return true;
}

bool TValidator::Valid(LPCWSTR text, TWindow* owner) {
    if (IsValid(text != nullptr ? text : u"")) {
        return true;
    }
    Error(owner);
    return false;
}
