// ofpstream: a persistent output stream that writes a file, replacing what
// the file held. It writes no header by itself; the caller writes it with
// writeVersion. The file is closed when the stream is destroyed.
#pragma once

#include "platform/owl/fpbase.h"
#include "platform/owl/opstream.h"

class ofpstream : public fpbase, public opstream {
public:
    // A stream with no file yet: writes fail until open succeeds.
    ofpstream();
    explicit ofpstream(const char* path, std::ios_base::openmode mode = std::ios_base::out);

    int open(const char* path, std::ios_base::openmode mode = std::ios_base::out);
};
