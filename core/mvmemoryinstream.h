// mvmemoryinstream: reads a memory image (a downloaded page, an undo
// snapshot, a copy): the program's object table over a platform stream on a
// stream buffer. A memory image has no stream header. When it owns the
// buffer, the stream deletes it when it is destroyed.
#pragma once

#include <streambuf>

#include "core/mvinstream.h"
#include "platform/owl/ipstream.h"

class mvmemoryinstream : public mvinstream, public ipstream {
public:
    // Reads the buffer from its current get position.
    mvmemoryinstream(std::streambuf* buffer, bool ownsBuffer);
    // Over a new empty buffer of its own (for the streaming constructors of
    // derived streams); the size is only a hint.
    explicit mvmemoryinstream(size_t initialSize);
    ~mvmemoryinstream() override;

    int ReadRaw(void* buffer, size_t count) override;

    std::streambuf* GetBuffer() const { return buffer_; }

private:
    bool ownsBuffer_;
};
