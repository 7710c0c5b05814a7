/*
 * Opens the buffer in binary mode whatever the caller passes; a null path or an already open file
 * fails.
 */
#include "platform/owl/fpbase.h"

int fpbase::open(const char* path, std::ios_base::openmode mode) {
    if (file_.is_open() || path == nullptr || file_.open(path, mode | std::ios_base::binary) == nullptr) {
        setError(PS_OPEN_FAILED);
        return error();
    }
    return PS_OK;
}

void fpbase::close() {
    file_.close();
}
