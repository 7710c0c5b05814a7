// mvstampmemo: what a pass over a list worked out for each entry, kept by
// position with the entry and its record stamp at the time, so that the next
// pass works it out again only where the entry at a position is another or
// its record changed. A stamp of 0 (an untracked class) never matches: such
// an entry is worked out every pass. On a page of a thousand equations each
// add walked every entry's name and text; now it compares two numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Value> class mvstampmemo {
public:
    struct slot {
        const void* entry = nullptr;
        uint64_t stamp = 0;
        Value value{};
    };

    // The value kept for the entry at position, when it was kept for the
    // same entry at the same nonzero stamp; else null.
    const Value* Find(size_t position, const void* entry, uint64_t stamp) const {
        if (stamp == 0 || position >= slots_.size()) {
            return nullptr;
        }
        const slot& kept = slots_[position];
        return kept.entry == entry && kept.stamp == stamp ? &kept.value : nullptr;
    }
    // What is kept at position (null past the end), whatever its entry.
    const slot* At(size_t position) const { return position < slots_.size() ? &slots_[position] : nullptr; }

    // Positions are stored in order from 0, each at most one past the end.
    const Value& Store(size_t position, const void* entry, uint64_t stamp, Value value) {
        slot fresh{entry, stamp, std::move(value)};
        if (position < slots_.size()) {
            slots_[position] = std::move(fresh);
        } else {
            slots_.push_back(std::move(fresh));
        }
        return slots_[position].value;
    }
    // Forgets the positions from count on (the list got shorter).
    void Truncate(size_t count) {
        if (count < slots_.size()) {
            slots_.resize(count);
        }
    }
    void Clear() { slots_.clear(); }

private:
    std::vector<slot> slots_;
};
