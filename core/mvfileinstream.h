// mvfileinstream: reads a page file: the program's object table over a
// platform file stream. The stream header is read when the file opens; a
// missing file or a foreign header leaves the stream failed.
#pragma once

#include "core/mvinstream.h"
#include "platform/owl/ifpstream.h"

class mvstring;

class mvfileinstream : public mvinstream, public ifpstream {
public:
    explicit mvfileinstream(const mvstring& path);
    ~mvfileinstream() override;

    int ReadRaw(void* buffer, size_t count) override;
};
