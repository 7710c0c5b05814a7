/*
 * Sends mvoutstream's raw writes to a stream buffer that can be exchanged for another.
 */
#include "core/mvmemoryoutstream.h"

mvmemoryoutstream::mvmemoryoutstream(std::streambuf* buffer, bool ownsBuffer)
    : opstream(buffer), ownsBuffer_(ownsBuffer) {
    SetStream(this);
}

mvmemoryoutstream::~mvmemoryoutstream() {
    if (ownsBuffer_) {
        delete buffer_;
        buffer_ = nullptr;
    }
}

int mvmemoryoutstream::WriteRaw(const void* buffer, size_t count) {
    writeBytes(buffer, count);
    return result();
}

void mvmemoryoutstream::ReplaceBuffer(std::streambuf* buffer) {
    if (ownsBuffer_) {
        delete buffer_;
    }
    // Cleared so that buffer_ does not point at a deleted buffer when attach runs.
    buffer_ = nullptr;
    attach(buffer);
}
