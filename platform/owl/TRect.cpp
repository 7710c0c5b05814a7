/*
 * Writes and reads a rectangle's sides in one fixed order, which both operators must share; the
 * casts through uint32_t bring negative coordinates back unchanged.
 */
#include "platform/owl/TRect.h"

#include <cstdint>

#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"

opstream& operator<<(opstream& os, const TRect& rect) {
    for (LONG side : {rect.left, rect.top, rect.right, rect.bottom}) {
        os.writeWord32(static_cast<uint32_t>(side));
    }
    return os;
}

ipstream& operator>>(ipstream& is, TRect& rect) {
    for (LONG* side : {&rect.left, &rect.top, &rect.right, &rect.bottom}) {
        *side = static_cast<LONG>(is.readWord32());
    }
    return is;
}
