// A stream held in memory: the bytes a control saves its properties into
// and loads them from, on its own or as an element of an mvmemorystorage.
// Streams opened on the same bytes share them, each with its own position.
// Not offered: locking, cloning, copying to another stream, transactions.
#pragma once

#include <memory>
#include <vector>

#include "platform/com/mvcomobject.h"
#include "platform/com/objidl.h"

class mvmemorystream : public IStream {
public:
    using mvbytes = std::vector<BYTE>;

    mvmemorystream() : bytes_(std::make_shared<mvbytes>()) {}
    explicit mvmemorystream(std::shared_ptr<mvbytes> bytes) : bytes_(std::move(bytes)) {}

    void* FindInterface(REFIID iid) { return mvfindinterface<IStream>(this, iid); }

    HRESULT Read(void* buffer, ULONG size, ULONG* read) override;
    HRESULT Write(const void* buffer, ULONG size, ULONG* written) override;
    HRESULT Seek(int64_t move, DWORD origin, uint64_t* newPosition) override;
    HRESULT SetSize(uint64_t size) override;
    HRESULT Stat(STATSTG* stat, DWORD flag) override;

    const mvbytes& Bytes() const { return *bytes_; }
    uint64_t Position() const { return position_; }

private:
    std::shared_ptr<mvbytes> bytes_;
    uint64_t position_ = 0;
};
