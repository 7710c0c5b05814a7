/*
 * Reads and writes a shared byte vector at a position that belongs to this stream object alone.
 * Another stream on the same bytes may shrink them at any time, so the position may lie past the
 * end, and each call compares it with the current size.
 */
#include "platform/com/mvmemorystream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/com/mvcomobject.h"

HRESULT mvmemorystream::Read(void* buffer, ULONG size, ULONG* read) {
    if (buffer == nullptr && size > 0) {
        return STG_E_INVALIDPOINTER;
    }
    // Past the end nothing is available, rather than a wrapped difference. With 10 bytes and
    // position 8, a read of 4 copies 2 and returns S_FALSE.
    const uint64_t available = position_ < bytes_->size() ? bytes_->size() - position_ : 0;
    const ULONG count = static_cast<ULONG>(std::min<uint64_t>(size, available));
    if (count > 0) {
        std::memcpy(buffer, bytes_->data() + position_, count);
    }
    position_ += count;
    if (read != nullptr) {
        *read = count;
    }
    return count == size ? S_OK : S_FALSE;
}

// Writing past the end fills the gap with zeros.
HRESULT mvmemorystream::Write(const void* buffer, ULONG size, ULONG* written) {
    if (buffer == nullptr && size > 0) {
        return STG_E_INVALIDPOINTER;
    }
    // The sum cannot wrap: position_ never exceeds the largest int64_t, and size has 32 bits.
    const uint64_t end = position_ + size;
    if (end > std::numeric_limits<size_t>::max() / 2) {
        return E_OUTOFMEMORY;
    }
    if (end > bytes_->size()) {
        bytes_->resize(static_cast<size_t>(end));
    }
    if (size > 0) {
        std::memcpy(bytes_->data() + position_, buffer, size);
    }
    position_ = end;
    if (written != nullptr) {
        *written = size;
    }
    return S_OK;
}

HRESULT mvmemorystream::Seek(int64_t move, DWORD origin, uint64_t* newPosition) {
    static constexpr int OriginCount = 3;
    if (origin >= OriginCount) {
        return STG_E_INVALIDFUNCTION;
    }
    const int64_t bases[OriginCount] = {0, static_cast<int64_t>(position_),
                                        static_cast<int64_t>(bytes_->size())};
    const int64_t base = bases[origin];
    // Tested before adding, so that the sum cannot overflow. From base 10, a move of -12 would
    // give -2 and is refused with the position unchanged.
    if ((move < 0 && base + move < 0) || (move > 0 && base > std::numeric_limits<int64_t>::max() - move)) {
        return STG_E_INVALIDFUNCTION;
    }
    position_ = static_cast<uint64_t>(base + move);
    if (newPosition != nullptr) {
        *newPosition = position_;
    }
    return S_OK;
}

// Growing adds zero bytes; the position stays where it was even when the new end lies before it.
HRESULT mvmemorystream::SetSize(uint64_t size) {
    if (size > std::numeric_limits<size_t>::max() / 2) {
        return E_OUTOFMEMORY;
    }
    bytes_->resize(static_cast<size_t>(size));
    return S_OK;
}

HRESULT mvmemorystream::Stat(STATSTG* stat, DWORD) {
    if (stat == nullptr) {
        return STG_E_INVALIDPOINTER;
    }
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize = bytes_->size();
    return S_OK;
}
