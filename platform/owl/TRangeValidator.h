// TRangeValidator: a validator for whole numbers from Min to Max: digits
// and signs while typing (no minus when Min is not negative), and a
// complete text that begins with a number in the range (leading blanks,
// then an optional sign and digits; what follows the number, such as a
// unit a derived validator admits, is not part of it). The refusal says
// "Value is not in the range Min to Max.".
//
// Stream record, class version 1: Min and Max as signed 32-bit words.
#pragma once

#include <cstdint>

#include "platform/owl/TFilterValidator.h"
#include "platform/owl/TStreamer.h"

class TRangeValidator : public TFilterValidator {
public:
    TRangeValidator(int32_t min, int32_t max);
    explicit TRangeValidator(StreamableInit);

    void Error(TWindow* owner) override;
    bool IsValid(LPCWSTR text) override;

    int32_t GetMin() const { return min_; }
    int32_t GetMax() const { return max_; }
    void SetMin(int32_t min);
    void SetMax(int32_t max) { max_ = max; }

    DECLARE_STREAMER(TRangeValidator, 1);

private:
    int32_t min_ = 0;
    int32_t max_ = 0;
};
