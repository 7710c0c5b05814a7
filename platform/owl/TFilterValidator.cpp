/*
 * Accepts text whose characters all belong to the set, so null and empty text pass both while
 * typing and at the end.
 */
#include "platform/owl/TFilterValidator.h"

bool TFilterValidator::IsValidInput(LPCWSTR text) {
    for (; text != nullptr && *text != 0; ++text) {
        if (!ValidChars.Has(*text)) {
            return false;
        }
    }
    return true;
}

bool TFilterValidator::IsValid(LPCWSTR text) {
    return IsValidInput(text);
}
