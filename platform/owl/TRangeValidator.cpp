/*
 * Accepts a text that begins with a whole number between two bounds, reports a refusal in a
 * message box and keeps the bounds in a stream. SetMin also adjusts the inherited set of admitted
 * characters, so the constructors and the stream reader set the lower bound through it. IsValid
 * asks the inherited filter first, then parses into 64 bits and compares.
 */
#include "platform/owl/TRangeValidator.h"

#include <string>

#include "platform/owl/TApplication.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/TWindow.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "platform/win/windialog.h"

namespace {

// The number at the start of the text: blanks, an optional sign, digits.
// False when there are no digits or the number overflows.
bool LeadingNumber(LPCWSTR text, int64_t& value) {
    while (*text == u' ' || *text == u'\t') {
        ++text;
    }
    bool negative = *text == u'-';
    if (*text == u'-' || *text == u'+') {
        ++text;
    }
    // A sign needs a digit right behind it: "- 5" fails here.
    if (*text < u'0' || *text > u'9') {
        return false;
    }
    value = 0;
    for (; *text >= u'0' && *text <= u'9'; ++text) {
        value = value * 10 + (*text - u'0');
        // One above INT32_MAX is let through so that -2147483648 can be read before its sign is
        // applied. Without a minus, 2147483648 passes too, and IsValid refuses it because max_
        // cannot be that large. Testing after each digit also keeps the 64-bit value from
        // overflowing.
        if (value > INT32_MAX + int64_t{1}) {
            return false;
        }
    }
    value = negative ? -value : value;
    return true;
}

std::u16string Decimal(int32_t value) {
    std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

TRangeValidator::TRangeValidator(int32_t min, int32_t max) : TFilterValidator(TCharSet(u"0-9+-")), max_(max) {
    SetMin(min);
}

TRangeValidator::TRangeValidator(StreamableInit) : TRangeValidator(0, 0) {}

void TRangeValidator::SetMin(int32_t min) {
    min_ = min;
    if (min >= 0) {
        ValidChars -= u'-';
    } else {
        ValidChars += u'-';
    }
}

void TRangeValidator::Error(TWindow* owner) {
    std::u16string text = u"Value is not in the range " + Decimal(min_) + u" to " + Decimal(max_) + u".";
    TApplication* application = TApplication::GetCurrent();
    LPCWSTR caption =
        application != nullptr && *application->GetName() != 0 ? application->GetName() : u"Error";
    MessageBoxW(owner != nullptr ? owner->GetHandle() : nullptr, text.c_str(), caption,
                MB_OK | MB_ICONEXCLAMATION);
}

bool TRangeValidator::IsValid(LPCWSTR text) {
    int64_t value = 0;
    return TFilterValidator::IsValid(text) && LeadingNumber(text, value) && value >= min_ && value <= max_;
}

REGISTER_STREAMABLE(TRangeValidator);

// Version 1: word32 min, word32 max (signed).
void TRangeValidator::Streamer::Write(opstream& os) const {
    os.writeWord32(static_cast<uint32_t>(GetObject()->min_));
    os.writeWord32(static_cast<uint32_t>(GetObject()->max_));
}

int TRangeValidator::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    // SetMin, not a plain assignment, so that a negative minimum admits the minus again. The order
    // of reading matches Write.
    GetObject()->SetMin(static_cast<int32_t>(is.readWord32()));
    GetObject()->SetMax(static_cast<int32_t>(is.readWord32()));
    return is.result();
}
