/*
 * Sends mvoutstream's raw writes to a file, with the version header ahead of any object.
 */
#include "core/mvfileoutstream.h"

#include "core/mvstring.h"

mvfileoutstream::mvfileoutstream(const mvstring& path) {
    SetStream(this);
    if (open(path.ToUtf8().c_str(), std::ios_base::out) > 0) {
        writeVersion();
    }
}

int mvfileoutstream::WriteRaw(const void* buffer, size_t count) {
    writeBytes(buffer, count);
    return result();
}
