#include "core/mvchangestamp.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>

namespace {

// Relaxed is enough: a stamp is compared only with stamps the same thread
// took, and values never repeat.
std::atomic<uint64_t> counter{0};

// The oldest stamp noted changed in each of the last epochs; a pass asks
// about the epochs since its mark, so a mark older than the ring is too old
// to tell.
constexpr size_t EpochsKept = 1024;
constexpr uint64_t NoneNoted = std::numeric_limits<uint64_t>::max();
struct TNotedRing {
    TNotedRing() {
        for (auto& slot : oldest) {
            slot.store(NoneNoted, std::memory_order_relaxed);
        }
    }
    std::array<std::atomic<uint64_t>, EpochsKept> oldest;
};
TNotedRing noted;
std::atomic<uint64_t> epoch{0};

std::atomic<uint64_t>& SlotOf(uint64_t of) {
    return noted.oldest[of % EpochsKept];
}

} // namespace

uint64_t mvchangestamp::Next() {
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Marks are made on the user-interface thread, the thread whose passes
// read the stamps. The new epoch's slot is emptied before the epoch moves,
// so that a note lands either in it or in an epoch before.
mvchangestamp::TMark mvchangestamp::Mark() {
    const uint64_t next = epoch.load(std::memory_order_relaxed) + 1;
    SlotOf(next).store(NoneNoted, std::memory_order_relaxed);
    epoch.store(next, std::memory_order_release);
    return {next};
}

bool mvchangestamp::ChangedSince(const TMark& mark, uint64_t newestRead) {
    return OldestNotedSince(mark) <= newestRead;
}

uint64_t mvchangestamp::OldestNotedSince(const TMark& mark) {
    const uint64_t now = epoch.load(std::memory_order_acquire);
    if (mark.epoch == 0 || now - mark.epoch >= EpochsKept) {
        return 0;
    }
    uint64_t oldest = NoneNoted;
    for (uint64_t at = mark.epoch; at <= now; ++at) {
        oldest = std::min(oldest, SlotOf(at).load(std::memory_order_relaxed));
    }
    return oldest;
}

void mvchangestamp::NoteChangeOf(uint64_t value) {
    std::atomic<uint64_t>& slot = SlotOf(epoch.load(std::memory_order_acquire));
    uint64_t oldest = slot.load(std::memory_order_relaxed);
    while (value < oldest && !slot.compare_exchange_weak(oldest, value, std::memory_order_relaxed)) {
    }
}
