/*
 * Streams a point as two 32-bit words, x first in both directions; the casts keep negatives, so -1
 * travels as 0xFFFFFFFF.
 */
#include "platform/owl/TPoint.h"

#include <cstdint>

#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"

opstream& operator<<(opstream& os, const TPoint& point) {
    os.writeWord32(static_cast<uint32_t>(point.x));
    os.writeWord32(static_cast<uint32_t>(point.y));
    return os;
}

ipstream& operator>>(ipstream& is, TPoint& point) {
    point.x = static_cast<LONG>(is.readWord32());
    point.y = static_cast<LONG>(is.readWord32());
    return is;
}
