// A storage held in memory: named streams, as a container keeps a control's
// data in its document. Changes are direct, so Commit has nothing to do.
// Not offered (E_NOTIMPL): sub-storages, Revert, element enumeration,
// renaming, classes and times of elements.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/com/mvmemorystream.h"

class mvmemorystorage : public IStorage {
public:
    void* FindInterface(REFIID iid) { return mvfindinterface<IStorage>(this, iid); }

    HRESULT CreateStream(LPCOLESTR name, DWORD mode, DWORD reserved1, DWORD reserved2,
                         IStream** stream) override;
    HRESULT OpenStream(LPCOLESTR name, void* reserved1, DWORD mode, DWORD reserved2,
                       IStream** stream) override;
    HRESULT DestroyElement(LPCOLESTR) override { return E_NOTIMPL; }
    HRESULT Commit(DWORD) override { return S_OK; }
    HRESULT Revert() override { return E_NOTIMPL; }
    HRESULT Stat(STATSTG* stat, DWORD flag) override;

    // The bytes of the named stream; null when there is none.
    const mvmemorystream::mvbytes* Find(std::u16string_view name) const;

private:
    // A new stream object over bytes, handed to the caller in *stream.
    static HRESULT Open(const std::shared_ptr<mvmemorystream::mvbytes>& bytes, IStream** stream);

    std::map<std::u16string, std::shared_ptr<mvmemorystream::mvbytes>, std::less<>> streams_;
};
