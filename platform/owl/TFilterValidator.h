// TFilterValidator: a validator that admits only the characters of a set,
// while typing and in the complete text.
#pragma once

#include "platform/owl/TCharSet.h"
#include "platform/owl/TValidator.h"

class TFilterValidator : public TValidator {
public:
    explicit TFilterValidator(const TCharSet& validChars) : ValidChars(validChars) {}

    bool IsValidInput(LPCWSTR text) override;
    bool IsValid(LPCWSTR text) override;

protected:
    TCharSet ValidChars;
};
