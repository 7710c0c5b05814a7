// Byte streams, structured storage and the persistence interfaces a control
// offers through them. A stream is a byte sequence with a seek position;
// a download's stream (urlmon.h) only reads forward and answers the other
// operations with E_NOTIMPL. A storage holds named streams, as a container
// keeps one control's data in a compound document. Implements what our
// controls and containers call: no sub-storages, transactions, locking,
// cloning, copying between streams or element enumeration.
#pragma once

#include <cstdint>

#include "platform/com/ocidl.h"
#include "platform/win/winmetafile.h"

class IStream;

// Storage medium types: how data is handed over (a memory block, a
// stream, a bitmap or an enhanced metafile handle).
constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;
constexpr DWORD TYMED_ISTREAM = 4;
constexpr DWORD TYMED_GDI = 16;
constexpr DWORD TYMED_ENHMF = 64;

// The aspect of data that is the thing itself.
constexpr DWORD DVASPECT_CONTENT = 1;

// A format of data: clipboard format, target device (always null here),
// aspect, piece (-1 for all) and storage media.
struct FORMATETC {
    WORD cfFormat = 0;
    void* ptd = nullptr;
    DWORD dwAspect = DVASPECT_CONTENT;
    LONG lindex = -1;
    DWORD tymed = TYMED_NULL;
};

// Data handed over in the medium tymed names. The receiver frees it with
// ReleaseStgMedium (oleidl.h) or, for a stream, keeps it by adding a
// reference; with pUnkForRelease set, releasing that object frees it.
struct STGMEDIUM {
    DWORD tymed = TYMED_NULL;
    union {
        HBITMAP hBitmap;
        HENHMETAFILE hEnhMetaFile;
        HGLOBAL hGlobal;
        IStream* pstm = nullptr;
    };
    IUnknown* pUnkForRelease = nullptr;
};

// Origins of IStream::Seek.
constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;

// Kinds of STATSTG::type.
constexpr DWORD STGTY_STORAGE = 1;
constexpr DWORD STGTY_STREAM = 2;

// Flags of Stat: STATFLAG_NONAME leaves pwcsName null.
constexpr DWORD STATFLAG_DEFAULT = 0;
constexpr DWORD STATFLAG_NONAME = 1;

// Modes of CreateStream and OpenStream (the access bits are not checked).
constexpr DWORD STGM_READ = 0x0;
constexpr DWORD STGM_WRITE = 0x1;
constexpr DWORD STGM_READWRITE = 0x2;
constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x10;
constexpr DWORD STGM_CREATE = 0x1000; // an existing element of the name is replaced

struct STATSTG {
    LPOLESTR pwcsName = nullptr; // CoTaskMemAlloc'd, freed by the caller
    DWORD type = 0;
    uint64_t cbSize = 0;
    DWORD grfMode = 0;
    CLSID clsid{};
};

class IStream : public IUnknown {
public:
    static constexpr IID Iid = mvguid("0000000C-0000-0000-C000-000000000046");

    // S_OK with bytes read (a stream in memory: with every byte asked for);
    // S_FALSE (possibly with fewer bytes) at the end of the data; E_PENDING
    // with none when a download has more still to come.
    virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;
    // Writes at the position, growing the stream; written may be null.
    virtual HRESULT Write(const void* buffer, ULONG size, ULONG* written) = 0;
    // Moves the position by move from origin; a position before the start
    // is STG_E_INVALIDFUNCTION. newPosition may be null.
    virtual HRESULT Seek(int64_t move, DWORD origin, uint64_t* newPosition) = 0;
    virtual HRESULT SetSize(uint64_t size) = 0;
    virtual HRESULT Stat(STATSTG* stat, DWORD flag) = 0;

protected:
    ~IStream() = default;
};

class IStorage : public IUnknown {
public:
    static constexpr IID Iid = mvguid("0000000B-0000-0000-C000-000000000046");

    // A new empty stream of the name: STG_E_FILEALREADYEXISTS when one
    // exists and mode lacks STGM_CREATE.
    virtual HRESULT CreateStream(LPCOLESTR name, DWORD mode, DWORD reserved1, DWORD reserved2,
                                 IStream** stream) = 0;
    // The stream of the name, positioned at its start: STG_E_FILENOTFOUND when there is none.
    virtual HRESULT OpenStream(LPCOLESTR name, void* reserved1, DWORD mode, DWORD reserved2,
                               IStream** stream) = 0;
    virtual HRESULT DestroyElement(LPCOLESTR name) = 0;
    virtual HRESULT Commit(DWORD flags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT Stat(STATSTG* stat, DWORD flag) = 0;

protected:
    ~IStorage() = default;
};

// A control's properties kept in a stream. InitNew gives a new control its
// defaults; Save with clearDirty marks the control as saved; GetSizeMax
// is the most bytes Save writes.
class IPersistStreamInit : public IPersist {
public:
    static constexpr IID Iid = mvguid("7FD52380-4E07-101B-AE2D-08002B2EC713");

    virtual HRESULT IsDirty() = 0; // S_OK when changed since the last save, else S_FALSE
    virtual HRESULT Load(IStream* stream) = 0;
    virtual HRESULT Save(IStream* stream, BOOL clearDirty) = 0;
    virtual HRESULT GetSizeMax(uint64_t* size) = 0;
    virtual HRESULT InitNew() = 0;

protected:
    ~IPersistStreamInit() = default;
};

// A control's properties kept in a storage the container gives it.
// SaveCompleted ends the save (a new storage may be handed over);
// HandsOffStorage lets go of the storage until SaveCompleted.
class IPersistStorage : public IPersist {
public:
    static constexpr IID Iid = mvguid("0000010A-0000-0000-C000-000000000046");

    virtual HRESULT IsDirty() = 0;
    virtual HRESULT InitNew(IStorage* storage) = 0;
    virtual HRESULT Load(IStorage* storage) = 0;
    virtual HRESULT Save(IStorage* storage, BOOL sameAsLoad) = 0;
    virtual HRESULT SaveCompleted(IStorage* storage) = 0;
    virtual HRESULT HandsOffStorage() = 0;

protected:
    ~IPersistStorage() = default;
};

// Data offered in one or more formats (a drag's or a clipboard's). Only
// the two calls a drop target makes are offered.
class IDataObject : public IUnknown {
public:
    static constexpr IID Iid = mvguid("0000010E-0000-0000-C000-000000000046");

    // The data in a new medium the caller releases (ReleaseStgMedium);
    // DV_E_FORMATETC (oleidl.h) when the format is not offered.
    virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
    // S_OK when GetData would give the format, else DV_E_FORMATETC.
    virtual HRESULT QueryGetData(FORMATETC* format) = 0;

protected:
    ~IDataObject() = default;
};

inline constexpr const IID& IID_IStream = IStream::Iid;
inline constexpr const IID& IID_IStorage = IStorage::Iid;
inline constexpr const IID& IID_IPersistStreamInit = IPersistStreamInit::Iid;
inline constexpr const IID& IID_IPersistStorage = IPersistStorage::Iid;
inline constexpr const IID& IID_IDataObject = IDataObject::Iid;
