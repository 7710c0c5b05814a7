/*
 * Lets mvinstream read its objects from a stream buffer, which it may own.
 */
#include "core/mvmemoryinstream.h"

#include <sstream>

mvmemoryinstream::mvmemoryinstream(std::streambuf* buffer, bool ownsBuffer)
    : ipstream(buffer), ownsBuffer_(ownsBuffer) {
    SetStream(this);
}

mvmemoryinstream::mvmemoryinstream(size_t) : ipstream(new std::stringbuf()), ownsBuffer_(true) {
    SetStream(this);
}

mvmemoryinstream::~mvmemoryinstream() {
    // Goes before the buffer is deleted, since the release still consults the stream's state.
    ReleaseObjects();
    if (ownsBuffer_) {
        delete buffer_;
        buffer_ = nullptr;
    }
}

int mvmemoryinstream::ReadRaw(void* buffer, size_t count) {
    readBytes(buffer, count);
    return result();
}
