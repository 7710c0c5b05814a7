/*
 * Writes and reads a size as two words, width first; both operators must keep that order, and
 * negative extents survive the unsigned casts.
 */
#include "platform/owl/TSize.h"

#include <cstdint>

#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"

opstream& operator<<(opstream& os, const TSize& size) {
    os.writeWord32(static_cast<uint32_t>(size.cx));
    os.writeWord32(static_cast<uint32_t>(size.cy));
    return os;
}

ipstream& operator>>(ipstream& is, TSize& size) {
    size.cx = static_cast<LONG>(is.readWord32());
    size.cy = static_cast<LONG>(is.readWord32());
    return is;
}
