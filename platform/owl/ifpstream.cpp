#include "platform/owl/ifpstream.h"

ifpstream::ifpstream() : ipstream() {}

ifpstream::ifpstream(const char* path, std::ios_base::openmode mode) : ipstream() {
    open(path, mode);
}

int ifpstream::open(const char* path, std::ios_base::openmode mode) {
    if (fpbase::open(path, mode | std::ios_base::in) < 0) {
        return error();
    }
    attach(&file_);
    return result();
}
