/*
 * Settles with stat and access, without opening the file, whether a path can be read. The kind of
 * file is tested before permission and size, so a folder comes back as NotRegular even when it is
 * unreadable too. A failure of either call goes through errno to FileStateOfError.
 */
#include "platform/win/mvfilecheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

mvfilestate StateOfFailure(int* error) {
    // Copied first, before anything else can overwrite errno.
    const int number = errno;
    const mvfilestate state = FileStateOfError(number);
    if (error != nullptr) {
        *error = state == mvfilestate::Failed ? number : 0;
    }
    return state;
}

} // namespace

mvfilestate FileStateOfError(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return mvfilestate::Missing;
    case EACCES:
    case EPERM:
        return mvfilestate::Unreadable;
    case ELOOP:
        return mvfilestate::LinkLoop;
    case EISDIR:
        return mvfilestate::NotRegular;
    default:
        return mvfilestate::Failed;
    }
}

mvfilestate CheckFileForReading(const std::string& path, uint64_t largest, int* error) {
    if (error != nullptr) {
        *error = 0;
    }
    if (path.empty()) {
        return mvfilestate::Missing;
    }
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return StateOfFailure(error);
    }
    if (!S_ISREG(status.st_mode)) {
        return mvfilestate::NotRegular;
    }
    if (access(path.c_str(), R_OK) != 0) {
        return StateOfFailure(error);
    }
    // A file of exactly the largest size still passes.
    return static_cast<uint64_t>(status.st_size) > largest ? mvfilestate::TooLarge : mvfilestate::Readable;
}
