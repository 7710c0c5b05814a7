#include "platform/owl/ifpstream.h"

#include <cstdint>
#include <limits>

#include "platform/win/mvfilecheck.h"

ifpstream::ifpstream() : ipstream() {}

ifpstream::ifpstream(const char* path, std::ios_base::openmode mode) : ipstream() {
    open(path, mode);
}

// Only a regular file is opened: opening a FIFO blocks until a writer
// comes, and a device or a folder is no stream of objects.
int ifpstream::open(const char* path, std::ios_base::openmode mode) {
    if (path == nullptr ||
        CheckFileForReading(path, std::numeric_limits<uint64_t>::max()) == mvfilestate::NotRegular) {
        setError(PS_OPEN_FAILED);
        return error();
    }
    if (fpbase::open(path, mode | std::ios_base::in) < 0) {
        return error();
    }
    attach(&file_);
    return result();
}
