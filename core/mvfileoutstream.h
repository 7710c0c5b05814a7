// mvfileoutstream: writes a page file: the program's object table over a
// platform file stream. The file is created (or emptied) and the stream
// header written when the stream is made; the file is complete when the
// stream is destroyed.
#pragma once

#include "core/mvoutstream.h"
#include "platform/owl/ofpstream.h"

class mvstring;

class mvfileoutstream : public mvoutstream, public ofpstream {
public:
    explicit mvfileoutstream(const mvstring& path);
    ~mvfileoutstream() override = default;

    int WriteRaw(const void* buffer, size_t count) override;
};
