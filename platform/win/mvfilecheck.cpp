#include "platform/win/mvfilecheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

mvfilestate CheckFileForReading(const std::string& path, uint64_t largest) {
    struct stat status {};
    if (path.empty() || stat(path.c_str(), &status) != 0) {
        const bool missing = path.empty() || errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG;
        return missing ? mvfilestate::Missing : mvfilestate::Unreadable;
    }
    if (!S_ISREG(status.st_mode)) {
        return mvfilestate::NotRegular;
    }
    if (access(path.c_str(), R_OK) != 0) {
        return mvfilestate::Unreadable;
    }
    return static_cast<uint64_t>(status.st_size) > largest ? mvfilestate::TooLarge : mvfilestate::Readable;
}
