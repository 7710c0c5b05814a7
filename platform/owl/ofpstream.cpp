/*
 * Adds out and trunc to whatever mode the caller gives, and attaches the file's buffer only once
 * fpbase has opened it.
 */
#include "platform/owl/ofpstream.h"

ofpstream::ofpstream() : opstream() {}

ofpstream::ofpstream(const char* path, std::ios_base::openmode mode) : opstream() {
    open(path, mode);
}

int ofpstream::open(const char* path, std::ios_base::openmode mode) {
    if (fpbase::open(path, mode | std::ios_base::out | std::ios_base::trunc) < 0) {
        return error();
    }
    attach(&file_);
    return result();
}
