/*
 * Ties mvinstream's raw reads to a file.
 */
#include "core/mvfileinstream.h"

#include "core/mvstring.h"

mvfileinstream::mvfileinstream(const mvstring& path) {
    SetStream(this);
    if (open(path.ToUtf8().c_str(), std::ios_base::in) > 0) {
        readVersion();
    }
}

mvfileinstream::~mvfileinstream() {
    // The ifpstream base is destroyed before mvinstream, whose release asks for the stream's
    // state.
    ReleaseObjects();
}

int mvfileinstream::ReadRaw(void* buffer, size_t count) {
    readBytes(buffer, count);
    return result();
}
