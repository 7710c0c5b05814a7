// mvundoinstream: the reader of an undo snapshot: a memory input stream over
// the snapshot's buffer (which it does not own when the page restores a
// snapshot) with the snapshot's description. It is registered for streaming
// with a record that carries nothing.
#pragma once

#include <streambuf>

#include "core/mvmemoryinstream.h"
#include "core/mvstring.h"

class mvundoinstream : public mvmemoryinstream {
public:
    mvundoinstream(std::streambuf* buffer, const mvstring& description, bool ownsBuffer);
    // Over an empty buffer of its own, with an empty description.
    explicit mvundoinstream(StreamableInit);
    ~mvundoinstream() override = default;

    mvstring GetDescription() const override { return description_; }

    DECLARE_STREAMER(mvundoinstream, 1);

private:
    mvstring description_;
};
