/*
 * Saves and restores one iteration step: the base part, two doubles, then three points as pairs of
 * 32-bit words. Write and Read go through the fields in the same order, which is all that tells
 * the values apart in the stream.
 */
#include "curves2d/mvxgxiterationelement.h"

#include <bit>
#include <cstdint>

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

namespace {

void WritePoint(opstream& os, const mvfloatpoint& point) {
    // The float's bits are stored as they are, so a coordinate comes back exactly, without
    // rounding.
    os.writeWord32(std::bit_cast<uint32_t>(point.x));
    os.writeWord32(std::bit_cast<uint32_t>(point.y));
}

mvfloatpoint ReadPoint(ipstream& is) {
    mvfloatpoint point;
    point.x = std::bit_cast<float>(is.readWord32());
    point.y = std::bit_cast<float>(is.readWord32());
    return point;
}

} // namespace

// Persistence
//
// Record, version 1 (the reader knows no other):
//   the mvobject part: word32 1
//   value, change: 8 bytes each, IEEE doubles
//   A, C, B: each x then y, 4-byte IEEE floats

void mvxgxiterationelement::Streamer::Write(opstream& os) const {
    const mvxgxiterationelement& element = *GetObject();
    WriteBaseObject<mvobject>(&element, os);
    os.writeDouble(element.value);
    os.writeDouble(element.change);
    // The record's order is A, C, B, not the stair's A, B, C; Read uses the same list, and
    // changing either alone would swap corners.
    for (const mvfloatpoint* point : {&element.a, &element.c, &element.b}) {
        WritePoint(os, *point);
    }
}

int mvxgxiterationelement::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvxgxiterationelement& element = *GetObject();
    // On failure no field of the step has been changed yet.
    if (ReadBaseObject<mvobject>(&element, is) != PS_OK) {
        return is.result();
    }
    element.value = is.readDouble();
    element.change = is.readDouble();
    for (mvfloatpoint* point : {&element.a, &element.c, &element.b}) {
        *point = ReadPoint(is);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvxgxiterationelement);
