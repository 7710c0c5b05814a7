/*
 * Keeps names in a fixed array where the slot index plus FirstStringAtom is the atom. Adding a
 * name counts a use on the slot that already holds it or claims the first free one; deleting takes
 * a use away and frees the slot at zero, after which the number may come to stand for another
 * name. Lookups scan the whole array, skipping free slots.
 */
#include "platform/win/winatom.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/win/unicode.h"

namespace {

// String atoms live in this range; below it the platform keeps integer atoms.
constexpr ATOM FirstStringAtom = 0xC000;
// 0x4000 slots: the last one, 0x3FFF, gives atom 0xFFFF, the largest that 16 bits hold.
constexpr size_t AtomCount = 0x10000 - FirstStringAtom;

struct mvatomentry {
    std::u16string name; // empty: a free slot
    int uses = 0;
};

std::array<mvatomentry, AtomCount>& Atoms() {
    static std::array<mvatomentry, AtomCount> atoms;
    return atoms;
}

char16_t LowerAscii(char16_t c) {
    // Letters outside A to Z are left alone, so names differing only in the case of an accented
    // letter are separate atoms.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

// The slot holding the name, or AtomCount.
size_t FindSlot(std::u16string_view name) {
    const auto& atoms = Atoms();
    for (size_t slot = 0; slot < AtomCount; ++slot) {
        if (atoms[slot].uses > 0 && SameName(atoms[slot].name, name)) {
            return slot;
        }
    }
    return AtomCount;
}

ATOM AtomOfSlot(size_t slot) {
    return static_cast<ATOM>(FirstStringAtom + slot);
}

mvatomentry* FindEntry(ATOM atom) {
    if (atom < FirstStringAtom) {
        return nullptr;
    }
    // Needs no upper check: a 16-bit atom cannot index past the last slot.
    mvatomentry& entry = Atoms()[atom - FirstStringAtom];
    return entry.uses > 0 ? &entry : nullptr;
}

bool IsValidName(std::u16string_view name) {
    return !name.empty() && name.size() <= static_cast<size_t>(MaxAtomNameLength);
}

} // namespace

ATOM GlobalAddAtomW(LPCWSTR name) {
    // A null name becomes an empty text, which IsValidName then rejects.
    const std::u16string_view text(name != nullptr ? name : u"", WideLength(name));
    if (!IsValidName(text)) {
        return 0;
    }
    auto& atoms = Atoms();
    size_t slot = FindSlot(text);
    if (slot == AtomCount) {
        slot = static_cast<size_t>(std::find_if(atoms.begin(), atoms.end(),
                                                [](const mvatomentry& entry) { return entry.uses == 0; }) -
                                   atoms.begin());
        if (slot == AtomCount) {
            return 0;
        }
        // Stored on the first add only: after "Foo", adding "FOO" returns the same atom and the
        // name still reads "Foo".
        atoms[slot].name = text;
    }
    ++atoms[slot].uses;
    return AtomOfSlot(slot);
}

ATOM GlobalFindAtomW(LPCWSTR name) {
    const std::u16string_view text(name != nullptr ? name : u"", WideLength(name));
    if (!IsValidName(text)) {
        return 0;
    }
    const size_t slot = FindSlot(text);
    return slot == AtomCount ? 0 : AtomOfSlot(slot);
}

ATOM GlobalDeleteAtom(ATOM atom) {
    mvatomentry* entry = FindEntry(atom);
    if (entry == nullptr) {
        return atom;
    }
    if (--entry->uses == 0) {
        entry->name.clear();
    }
    return 0;
}

UINT GlobalGetAtomNameW(ATOM atom, LPWSTR buffer, int size) {
    const mvatomentry* entry = FindEntry(atom);
    if (entry == nullptr || buffer == nullptr || size < 2) {
        return 0;
    }
    // One place is kept for the terminator: "Hello" with size 4 gives "Hel" and returns 3.
    const size_t count = std::min(entry->name.size(), static_cast<size_t>(size - 1));
    std::copy_n(entry->name.begin(), count, buffer);
    buffer[count] = 0;
    return static_cast<UINT>(count);
}
