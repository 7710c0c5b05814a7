// mvstampmemo: what a pass over a list worked out for each entry, kept by
// position with the entry and its record stamp at the time, so that the next
// pass works it out again only where the entry at a position is another or
// its record changed. A stamp of 0 (an untracked class) never matches: such
// an entry is worked out every pass. On a page of a thousand equations each
// add walked every entry's name and text, then compared two numbers for
// each; a pass begun with BeginPass looks only at the last entries when no
// stamp it read of those before has changed (mvlistgrowth).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/mvdoublelistinstance.h"
#include "core/mvlistgrowth.h"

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

    // Where a pass over the list's instance begins: the first node it
    // looks at and that node's position. The positions before it keep what
    // the last pass kept.
    struct resume {
        const mvdoublelistnode* node;
        size_t position;
    };
    resume BeginPass(const mvdoublelistinstance* instance) {
        const int32_t passed =
            growth_.Begin(instance, [this](int32_t node) { return slots_[static_cast<size_t>(node)].stamp; });
        if (passed == 0) {
            untracked_ = false;
        }
        return {mvlistgrowth::NodeAfter(instance, passed), static_cast<size_t>(passed)};
    }
    // Ends the pass begun last, which stopped at `positions`, having looked
    // at every node from where it began. Passes over part of the list need
    // a position for every node.
    void EndPass(const mvdoublelistinstance* instance, size_t positions) {
        Truncate(positions);
        const bool everyNode = instance != nullptr && positions == static_cast<size_t>(instance->GetCount());
        growth_.End(instance, !untracked_ && everyNode);
    }

    // The largest of a number worked out from each value kept before the
    // position, for a pass that begins there: a running maximum that the
    // caller keeps (with how many values it covers) from pass to pass.
    template <class Number, class Of>
    Number LargestBefore(size_t position, Number& largest, size_t& covered, Of of) const {
        if (covered > position) {
            covered = 0;
            largest = Number{};
        }
        for (; covered < position; ++covered) {
            largest = std::max(largest, of(slots_[covered].value));
        }
        return largest;
    }

    // Positions are stored in order from 0, each at most one past the end.
    const Value& Store(size_t position, const void* entry, uint64_t stamp, Value value) {
        untracked_ = untracked_ || stamp == 0;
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
    void Clear() {
        slots_.clear();
        growth_.Forget();
    }
    // The next pass looks at every entry again (what it works out depends
    // on more than the entries).
    void ForgetPass() { growth_.Forget(); }

private:
    std::vector<slot> slots_;
    mvlistgrowth growth_;
    // Whether an entry of the passes since the list was last looked at
    // whole has no stamp: each pass must look at it again.
    bool untracked_ = false;
};
