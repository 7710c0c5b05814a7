/*
 * Streams a point as the raw bits of its floats, x first, so values come back exactly: 1.0f
 * travels as 0x3F800000.
 */
#include "platform/owl/TPointF.h"

#include <bit>
#include <cstdint>

#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"

opstream& operator<<(opstream& os, const TPointF& point) {
    os.writeWord32(std::bit_cast<uint32_t>(point.x));
    os.writeWord32(std::bit_cast<uint32_t>(point.y));
    return os;
}

ipstream& operator>>(ipstream& is, TPointF& point) {
    point.x = std::bit_cast<float>(is.readWord32());
    point.y = std::bit_cast<float>(is.readWord32());
    return is;
}
