// Bounds on the work a stored record may ask for, checked as the record is
// read, before anything is sized or computed from it: a page from anywhere
// must not make opening it cost more than a page the program's own dialogs
// made. Each bound is the largest value those dialogs give; a value beyond
// it fails the stream with the record's error code, as other bad values do.
// Values below a dialog's least cost nothing and are left to the readers,
// which hold them to it as before.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/owl/ipstream.h"

// The code of a record beyond its bound where the record has none of its
// own; its message is string 65536 - N (resources/strings.rc).
enum mvrecordboundresult : int {
    MV_BEYOND_RECORD_BOUND = -398, // a stored record asks for more than the program's own dialogs
                                   // give (a division, term or sample count, an order): the page
                                   // file is corrupt
};

// Fails the stream with `code` unless the value read is within its bound:
// whether it is.
inline bool mvKeepWithinBound(ipstream& is, bool withinBound, int code = MV_BEYOND_RECORD_BOUND) {
    if (!withinBound) {
        is.setError(code);
    }
    return withinBound;
}

// A signed 32-bit count of at most `most`; beyond it the stream fails and
// the result is `most`, so a reader that stores before it checks the
// stream stores nothing dearer.
inline int32_t mvReadCountUpTo(ipstream& is, int32_t most, int code = MV_BEYOND_RECORD_BOUND) {
    const auto count = static_cast<int32_t>(is.readWord32());
    return mvKeepWithinBound(is, count <= most, code) ? count : most;
}

// A count stored as a double: a number of at most `most` (NaN is none);
// otherwise the stream fails and the result is `most`.
inline double mvReadNumberUpTo(ipstream& is, double most, int code = MV_BEYOND_RECORD_BOUND) {
    const double value = is.readDouble();
    return mvKeepWithinBound(is, value <= most, code) ? value : most;
}
