#include "platform/win/mvspreadstore.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include <sanitizer/asan_interface.h>

namespace {

// A large block starts with a header holding its whole size, so that one
// handed out for a smaller request goes back whole.
constexpr size_t HeaderBytes = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
// A kept block serves a request of at least this part of its size (1/n),
// so that little of it lies unused.
constexpr size_t FitDivisor = 2;

struct mvkeptblock {
    std::byte* base;
    size_t size;
};

struct mvkept {
    mvkept() { blocks.reserve(mvspreadstore::KeptBlocks + 1); }

    std::mutex lock;
    std::vector<mvkeptblock> blocks; // oldest first, room for one more
    size_t bytes = 0;
};

// Never destroyed: models released at exit still give their blocks back.
mvkept& Kept() {
    static auto* kept = new mvkept;
    return *kept;
}

// A kept block that fits, taken out of the store; null for none.
std::byte* TakeKept(size_t size) {
    mvkept& kept = Kept();
    const std::lock_guard guard(kept.lock);
    auto best = kept.blocks.end();
    for (auto block = kept.blocks.begin(); block != kept.blocks.end(); ++block) {
        if (block->size >= size && block->size / FitDivisor <= size &&
            (best == kept.blocks.end() || block->size < best->size)) {
            best = block;
        }
    }
    if (best == kept.blocks.end()) {
        return nullptr;
    }
    std::byte* base = best->base;
    ASAN_UNPOISON_MEMORY_REGION(base, best->size);
    kept.bytes -= best->size;
    kept.blocks.erase(best);
    return base;
}

} // namespace

void* mvspreadstore::Take(size_t bytes) {
    if (bytes < LargeBytes) {
        return ::operator new(bytes);
    }
    const size_t size = bytes + HeaderBytes;
    std::byte* base = TakeKept(size);
    if (base == nullptr) {
        base = static_cast<std::byte*>(::operator new(size));
        *reinterpret_cast<size_t*>(base) = size;
    }
    return base + HeaderBytes;
}

void mvspreadstore::Give(void* block, size_t bytes) noexcept {
    if (block == nullptr) {
        return;
    }
    if (bytes < LargeBytes) {
        ::operator delete(block);
        return;
    }
    std::byte* base = static_cast<std::byte*>(block) - HeaderBytes;
    const size_t size = *reinterpret_cast<const size_t*>(base);
    std::array<std::byte*, KeptBlocks + 1> released{};
    size_t count = 0;
    {
        mvkept& kept = Kept();
        const std::lock_guard guard(kept.lock);
        if (size > KeptBytes) {
            released[count++] = base;
        } else {
            kept.blocks.push_back({base, size});
            kept.bytes += size;
            // Unreadable while kept, so that a use after release is caught.
            ASAN_POISON_MEMORY_REGION(base, size);
            while (kept.blocks.size() > KeptBlocks || kept.bytes > KeptBytes) {
                ASAN_UNPOISON_MEMORY_REGION(kept.blocks.front().base, kept.blocks.front().size);
                released[count++] = kept.blocks.front().base;
                kept.bytes -= kept.blocks.front().size;
                kept.blocks.erase(kept.blocks.begin());
            }
        }
    }
    for (size_t i = 0; i < count; ++i) {
        ::operator delete(released[i]);
    }
}
