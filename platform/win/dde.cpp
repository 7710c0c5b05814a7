/*
 * Turns the two values of a DDE message into one lParam and back. The message number alone picks
 * the form, so packing, unpacking and freeing must all be given the same message. Only the table
 * form allocates: its entry stays from PackDDElParam until FreeDDElParam, and UnpackDDElParam
 * copies the pair without removing it.
 */
#include "platform/win/dde.h"

#include <memory>
#include <new>

#include "platform/win/mvhandletable.h"

namespace {

constexpr uintptr_t FirstPackedHandle = 0x06000000;

struct mvddepair {
    UINT_PTR low = 0;
    UINT_PTR high = 0;
};

MV_DECLARE_HANDLE(HDDEPACK);

mvhandletable<HDDEPACK, mvddepair>& Pairs() {
    static mvhandletable<HDDEPACK, mvddepair> table(FirstPackedHandle);
    return table;
}

bool IsPacked(UINT message) {
    return message == WM_DDE_ACK || message == WM_DDE_ADVISE || message == WM_DDE_DATA ||
           message == WM_DDE_POKE;
}

HDDEPACK PackHandle(LPARAM lParam) {
    return reinterpret_cast<HDDEPACK>(static_cast<uintptr_t>(lParam));
}

} // namespace

LPARAM PackDDElParam(UINT message, UINT_PTR low, UINT_PTR high) {
    if (message == WM_DDE_EXECUTE) {
        return static_cast<LPARAM>(high);
    }
    if (!IsPacked(message)) {
        // Only the low 16 bits of each value survive: low 0x12345 with high 0x2 gives 0x00022345.
        return MAKELPARAM(static_cast<WORD>(low), static_cast<WORD>(high));
    }
    try {
        return static_cast<LPARAM>(
            reinterpret_cast<uintptr_t>(Pairs().Add(std::make_unique<mvddepair>(mvddepair{low, high}))));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

BOOL UnpackDDElParam(UINT message, LPARAM lParam, UINT_PTR* low, UINT_PTR* high) {
    mvddepair pair;
    bool known = true;
    if (message == WM_DDE_EXECUTE) {
        // The low value is not carried by this message, so it comes back as 0.
        pair.high = static_cast<UINT_PTR>(lParam);
    } else if (!IsPacked(message)) {
        pair = {LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam))};
    } else if (const mvddepair* packed = Pairs().Find(PackHandle(lParam))) {
        pair = *packed;
    } else {
        known = false;
    }
    // Either pointer may be null when the caller wants just one value.
    if (low != nullptr) {
        *low = pair.low;
    }
    if (high != nullptr) {
        *high = pair.high;
    }
    return known ? TRUE : FALSE;
}

BOOL FreeDDElParam(UINT message, LPARAM lParam) {
    if (!IsPacked(message)) {
        return TRUE;
    }
    return Pairs().Remove(PackHandle(lParam)) != nullptr ? TRUE : FALSE;
}
