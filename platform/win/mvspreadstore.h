// mvspreadstore: the large blocks of memory that grid models hold (their
// row tables, the rows read from data files), kept for the next model when
// a model lets them go. Reading one data file after another then reuses the
// memory of the last one instead of handing it back to the system and
// faulting it in again page by page, which cost several times the reading
// itself. Small blocks go to the heap as usual; at most KeptBlocks blocks
// and KeptBytes in all are kept, the oldest given up first.
#pragma once

#include <cstddef>
#include <new>

namespace mvspreadstore {

// Blocks below this go to the heap: the heap keeps them itself.
inline constexpr size_t LargeBytes = 64 * 1024;
inline constexpr size_t KeptBlocks = 4;
inline constexpr size_t KeptBytes = 32u << 20;

// Room for bytes (aligned as operator new aligns); throws std::bad_alloc.
void* Take(size_t bytes);
// Gives back a block from Take, of the size asked for.
void Give(void* block, size_t bytes) noexcept;

} // namespace mvspreadstore

// A standard allocator over the store.
template <class T> class mvspreadallocator {
public:
    using value_type = T;
    mvspreadallocator() = default;
    template <class U> mvspreadallocator(const mvspreadallocator<U>&) noexcept {}
    T* allocate(size_t count) { return static_cast<T*>(mvspreadstore::Take(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { mvspreadstore::Give(block, count * sizeof(T)); }
    template <class U> bool operator==(const mvspreadallocator<U>&) const noexcept { return true; }
};
