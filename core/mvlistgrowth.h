// mvlistgrowth: how much of a list a pass may pass over. A pass that works
// out something for each entry and keeps it by position (mvstampmemo) looks
// again only at the entries appended since it last ran, and at the last few
// before them, when the list is the same instance, changed only at its tail,
// and no stamp it read of the entries before those (none newer than the
// newest of them) has changed since the last pass began
// (mvchangestamp::ChangedSince): a page adding its thousandth equation looks
// at a few, not at all of them. The last few are looked at again because the
// commands after an append change the appended entry (it is drawn, its
// cursor moves), which noted would send every pass back to the start.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/mvchangestamp.h"

class mvdoublelistinstance;
struct mvdoublelistnode;

class mvlistgrowth {
public:
    // Entries before the end of the last pass that are looked at again.
    static constexpr int32_t LookedAtAgain = 4;

    // Begins a pass over the instance (null: an empty list): how many of its
    // first nodes the pass may pass over (0: it looks at all of them).
    // `stampAt` gives the stamp the last passes kept for a node, for each of
    // the first nodes they looked at.
    template <class StampAt> int32_t Begin(const mvdoublelistinstance* instance, StampAt stampAt) {
        begun_ = mvchangestamp::Mark();
        const int32_t settled = trusted_ ? std::max(0, count_ - LookedAtAgain) : 0;
        if (settled < settledCount_) {
            settledCount_ = 0;
            settledNewest_ = 0;
        }
        for (; settledCount_ < settled; ++settledCount_) {
            settledNewest_ = std::max(settledNewest_, stampAt(settledCount_));
        }
        if (settled > 0 && IsGrownOnly(instance) && !mvchangestamp::ChangedSince(lastPass_, settledNewest_)) {
            return settled;
        }
        // The pass looks at all of them and may keep other stamps.
        settledCount_ = 0;
        settledNewest_ = 0;
        return 0;
    }
    // Ends the pass begun last. Trusted: the pass kept a stamp for every
    // node, and what it kept depends on nothing else; otherwise the next
    // pass looks at all of them.
    void End(const mvdoublelistinstance* instance, bool trusted);
    void Forget() { trusted_ = false; }

    // The node that follows the first `count` nodes of the instance (the
    // head for 0), reached from the tail.
    static const mvdoublelistnode* NodeAfter(const mvdoublelistinstance* instance, int32_t count);

private:
    bool IsGrownOnly(const mvdoublelistinstance* instance) const;

    mvchangestamp::TMark begun_;
    mvchangestamp::TMark lastPass_;
    const mvdoublelistinstance* instance_ = nullptr;
    uint64_t serial_ = 0;
    uint64_t reshapes_ = 0;
    int32_t count_ = 0;
    // The newest stamp kept for the first settledCount_ nodes.
    int32_t settledCount_ = 0;
    uint64_t settledNewest_ = 0;
    bool trusted_ = false;
};
