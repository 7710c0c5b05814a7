/*
 * Keeps each named stream as a shared byte buffer and puts a new stream object over it at every
 * successful create or open. What is written through one such object is at once visible to the
 * others on that buffer and to Find.
 */
#include "platform/com/mvmemorystorage.h"

#include "platform/com/mvcomobject.h"

HRESULT mvmemorystorage::CreateStream(LPCOLESTR name, DWORD mode, DWORD, DWORD, IStream** stream) {
    if (name == nullptr || stream == nullptr) {
        return STG_E_INVALIDPOINTER;
    }
    *stream = nullptr;
    // A name not seen before gets an empty slot here, so a null pointer below means that the name
    // is new.
    auto& bytes = streams_[std::u16string(name)];
    if (bytes && (mode & STGM_CREATE) == 0) {
        return STG_E_FILEALREADYEXISTS;
    }
    // The old buffer is replaced, not cleared: streams still open on it keep it alive and no
    // longer share bytes with the storage.
    bytes = std::make_shared<mvmemorystream::mvbytes>();
    return Open(bytes, stream);
}

HRESULT mvmemorystorage::OpenStream(LPCOLESTR name, void*, DWORD, DWORD, IStream** stream) {
    if (name == nullptr || stream == nullptr) {
        return STG_E_INVALIDPOINTER;
    }
    *stream = nullptr;
    const auto found = streams_.find(std::u16string_view(name));
    return found != streams_.end() ? Open(found->second, stream) : STG_E_FILENOTFOUND;
}

HRESULT mvmemorystorage::Stat(STATSTG* stat, DWORD) {
    if (stat == nullptr) {
        return STG_E_INVALIDPOINTER;
    }
    *stat = STATSTG{};
    stat->type = STGTY_STORAGE;
    return S_OK;
}

const mvmemorystream::mvbytes* mvmemorystorage::Find(std::u16string_view name) const {
    const auto found = streams_.find(name);
    return found != streams_.end() ? found->second.get() : nullptr;
}

HRESULT mvmemorystorage::Open(const std::shared_ptr<mvmemorystream::mvbytes>& bytes, IStream** stream) {
    auto opened = mvcomobjectnolock<mvmemorystream>::Create(bytes);
    if (!opened) {
        return E_OUTOFMEMORY;
    }
    *stream = opened.Detach();
    return S_OK;
}
