/*
 * Extends the range validator's typed characters with a blank and those of a unit text, and leaves
 * both the range check and the stored record to the base.
 */
#include "ui/mvrangewithunitsvalidator.h"

#include "platform/owl/TStreamableClass.h"

mvrangewithunitsvalidator::mvrangewithunitsvalidator(int32_t min, int32_t max, const mvstring& units)
    : TRangeValidator(min, max), units_(units) {
    ValidChars += u' ';
    for (WCHAR unit : units_.View()) {
        // Only the low byte is kept: a percent sign stays 0x25, while U+20AC becomes 0xAC.
        ValidChars += static_cast<WCHAR>(unit & 0xFF);
    }
}

mvrangewithunitsvalidator::mvrangewithunitsvalidator(StreamableInit)
    : mvrangewithunitsvalidator(0, 0, mvstring()) {}

// Persistence: the range validator's record.

void mvrangewithunitsvalidator::Streamer::Write(opstream& os) const {
    TRangeValidator::Streamer(GetObject()).Write(os);
}

int mvrangewithunitsvalidator::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return TRangeValidator::Streamer(GetObject()).Read(is, classVersion);
}

REGISTER_STREAMABLE(mvrangewithunitsvalidator);
