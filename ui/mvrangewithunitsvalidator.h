// mvrangewithunitsvalidator: a range validator for whole numbers that also
// lets the user type a blank and the characters of a unit ("5 %"). Its
// valid characters take, for each UTF-16 unit of the units text, the
// character of its low byte (the class library's character sets hold codes
// 0 to 255 only); the range check is the range validator's, on the number
// at the start of the text.
//
// Stream record, class version 1: the range validator's (its limits); the
// units are not stored.
#pragma once

#include "core/mvstring.h"
#include "platform/owl/TRangeValidator.h"

class mvrangewithunitsvalidator : public TRangeValidator {
public:
    mvrangewithunitsvalidator(int32_t min, int32_t max, const mvstring& units);
    explicit mvrangewithunitsvalidator(StreamableInit);

    const mvstring& GetUnits() const { return units_; }

    DECLARE_STREAMER(mvrangewithunitsvalidator, 1);

private:
    mvstring units_;
};
