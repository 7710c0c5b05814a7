/*
 * Maps object addresses to ids in an open-addressed hash table. Find and Add share one probe,
 * SlotOf, which stops at the object's slot or at an empty one, so a free slot must remain. Add
 * therefore grows before it probes, and Find answers for an empty array without probing.
 */
#include "core/mvobjectidtable.h"

#include <algorithm>
#include <utility>

// New operations

int32_t mvobjectidtable::Find(const mvobject* object) const {
    if (slots_.empty() || object == nullptr) {
        return 0;
    }
    const TSlot& slot = slots_[SlotOf(object)];
    return slot.object == object ? slot.id : 0;
}

std::pair<int32_t, bool> mvobjectidtable::Add(const mvobject* object, int32_t id) {
    // Checked before probing, since a slot found earlier would be lost with the old array. With 64
    // slots the 33rd object gives 66 > 64 and doubles them to 128.
    if (2 * (count_ + 1) > slots_.size()) {
        Rehash(std::max(InitialSlots, 2 * slots_.size()));
    }
    TSlot& slot = slots_[SlotOf(object)];
    if (slot.object == object) {
        return {slot.id, false};
    }
    slot = {object, id};
    ++count_;
    return {id, true};
}

void mvobjectidtable::Reserve(size_t count) {
    size_t slots = std::max(InitialSlots, slots_.size());
    // A count of 100 goes from 64 through 128 to 256, the first size holding 200 slots.
    while (slots < 2 * count) {
        slots *= 2;
    }
    if (slots > slots_.size()) {
        Rehash(slots);
    }
}

void mvobjectidtable::Clear() {
    std::fill(slots_.begin(), slots_.end(), TSlot());
    count_ = 0;
}

// Helpers

// The slot holding the object, or the empty one where it would go: linear
// probing from a multiplicative hash of the address (its low bits are
// alignment).
size_t mvobjectidtable::SlotOf(const mvobject* object) const {
    // The mask works as a remainder only for powers of two, which 64 and its doublings are.
    const size_t mask = slots_.size() - 1;
    const auto address = reinterpret_cast<uintptr_t>(object);
    size_t index = static_cast<size_t>((address >> 4) * UINT64_C(0x9E3779B97F4A7C15) >> 32) & mask;
    while (slots_[index].object != nullptr && slots_[index].object != object) {
        index = (index + 1) & mask;
    }
    return index;
}

void mvobjectidtable::Rehash(size_t slots) {
    const std::vector<TSlot> old = std::exchange(slots_, std::vector<TSlot>(slots));
    for (const TSlot& slot : old) {
        if (slot.object != nullptr) {
            slots_[SlotOf(slot.object)] = slot;
        }
    }
}
