// ifpstream: a persistent input stream that reads a file. It reads no header
// by itself; the caller reads it with readVersion.
#pragma once

#include "platform/owl/fpbase.h"
#include "platform/owl/ipstream.h"

class ifpstream : public fpbase, public ipstream {
public:
    // A stream with no file yet: reads fail until open succeeds.
    ifpstream();
    explicit ifpstream(const char* path, std::ios_base::openmode mode = std::ios_base::in);

    int open(const char* path, std::ios_base::openmode mode = std::ios_base::in);
};
