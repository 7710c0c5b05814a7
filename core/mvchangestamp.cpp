#include "core/mvchangestamp.h"

#include <atomic>

// Relaxed is enough: a stamp is compared only with stamps the same thread
// took, and values never repeat.
uint64_t mvchangestamp::Next() {
    static std::atomic<uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}
