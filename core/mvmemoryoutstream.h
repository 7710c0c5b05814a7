// mvmemoryoutstream: writes a memory image (an undo snapshot, a copy, a
// stored style): the program's object table over a platform stream on a
// stream buffer, without a stream header. When it owns the buffer, the
// stream deletes it when it is destroyed.
#pragma once

#include <streambuf>

#include "core/mvoutstream.h"
#include "platform/owl/opstream.h"

class mvmemoryoutstream : public mvoutstream, public opstream {
public:
    mvmemoryoutstream(std::streambuf* buffer, bool ownsBuffer);
    ~mvmemoryoutstream() override;

    int WriteRaw(const void* buffer, size_t count) override;

    std::streambuf* GetBuffer() const { return buffer_; }
    // Takes another buffer (owned as the first was) in place of the
    // present one, which is deleted when owned; writing starts afresh.
    void ReplaceBuffer(std::streambuf* buffer);

private:
    bool ownsBuffer_;
};
