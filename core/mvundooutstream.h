// mvundooutstream: one undo snapshot: a memory output stream into which the
// page wrote itself, with the text of the command that led to it. It owns
// its buffer.
#pragma once

#include <streambuf>

#include "core/mvmemoryoutstream.h"
#include "core/mvstring.h"

class mvundooutstream : public mvmemoryoutstream {
public:
    mvundooutstream(std::streambuf* buffer, const mvstring& description, bool ownsBuffer);
    ~mvundooutstream() override = default;

    mvstring GetDescription() const override { return description_; }

private:
    mvstring description_;
};
