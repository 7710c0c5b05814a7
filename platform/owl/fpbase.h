// fpbase: the file part of the persistent file streams: a binary file buffer
// that ifpstream and ofpstream read and write through. Paths are UTF-8.
#pragma once

#include <fstream>
#include <ios>

#include "platform/owl/pstream.h"

class fpbase : virtual public pstream {
public:
    ~fpbase() override = default;

    // Opens the file in binary mode: PS_OK, or PS_OPEN_FAILED (also set as
    // the stream's error).
    int open(const char* path, std::ios_base::openmode mode);
    void close();
    bool is_open() const { return file_.is_open(); }

protected:
    fpbase() = default;

    std::filebuf file_;
};
