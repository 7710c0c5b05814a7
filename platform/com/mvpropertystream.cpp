/*
 * Saves the properties of a map to a stream as a compact binary record and loads them back. The
 * record holds no names or types: both directions walk the same map in the same order, so a
 * changed order or type makes older records unreadable or misread unless LayoutVersion changes
 * too. Values pass through mvpropertymap's Get and Put, while mvwriter and mvreader fix the byte
 * layout. SizeOf measures a record by saving it to memory.
 */
#include "platform/com/mvpropertystream.h"

#include <vector>

#include "platform/com/mvmemorystream.h"
#include "platform/com/mvvariant.h"

namespace {

// Texts are read in pieces of this many units, so that a damaged count
// allocates no more than the stream really holds.
constexpr uint32_t TextPiece = 4096;
// VARIANT_TRUE is -1, which is this pattern in 16 bits.
constexpr uint16_t StoredTrue = 0xFFFF;

class mvwriter {
public:
    explicit mvwriter(IStream* stream) : stream_(stream) {}

    HRESULT Word16(uint16_t value) { return Little(value, 2); }
    HRESULT Word32(uint32_t value) { return Little(value, 4); }
    HRESULT Text(const WCHAR* text, uint32_t length) {
        // The count is in 16-bit units, without a terminator: "AB" becomes 02 00 00 00 41 00 42
        // 00.
        HRESULT result = Word32(length);
        for (uint32_t i = 0; i < length && SUCCEEDED(result); ++i) {
            result = Word16(static_cast<uint16_t>(text[i]));
        }
        return result;
    }

private:
    HRESULT Little(uint32_t value, int size) {
        BYTE bytes[4];
        for (int i = 0; i < size; ++i) {
            // The low byte goes first whatever the machine's own order: 0x1234 is stored as 34 12.
            bytes[i] = static_cast<BYTE>(value >> (8 * i));
        }
        ULONG written = 0;
        const HRESULT result = stream_->Write(bytes, static_cast<ULONG>(size), &written);
        // A stream may report success and still take fewer bytes, so the count is checked as well.
        return FAILED(result) ? result : (written == static_cast<ULONG>(size) ? S_OK : STG_E_WRITEFAULT);
    }

    IStream* stream_;
};

class mvreader {
public:
    explicit mvreader(IStream* stream) : stream_(stream) {}

    HRESULT Word16(uint16_t* value) {
        uint32_t wide = 0;
        const HRESULT result = Little(&wide, 2);
        *value = static_cast<uint16_t>(wide);
        return result;
    }
    HRESULT Word32(uint32_t* value) { return Little(value, 4); }
    HRESULT Text(std::u16string* text) {
        uint32_t length = 0;
        HRESULT result = Word32(&length);
        text->clear();
        while (SUCCEEDED(result) && text->size() < length) {
            // A count of 5000 is read as 4096 units and then 904; if the stream ends early, the
            // loop stops at the piece that fell short.
            const uint32_t piece =
                std::min<uint32_t>(TextPiece, length - static_cast<uint32_t>(text->size()));
            std::vector<BYTE> bytes(piece * 2);
            result = Exactly(bytes.data(), piece * 2);
            for (uint32_t i = 0; i < piece && SUCCEEDED(result); ++i) {
                text->push_back(static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
            }
        }
        return result;
    }

private:
    HRESULT Little(uint32_t* value, int size) {
        BYTE bytes[4] = {};
        // On failure the value is built from whatever bytes arrived, so callers must look at the
        // result first.
        const HRESULT result = Exactly(bytes, static_cast<ULONG>(size));
        *value = 0;
        for (int i = 0; i < size; ++i) {
            *value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
        }
        return result;
    }
    HRESULT Exactly(BYTE* bytes, ULONG size) {
        ULONG read = 0;
        const HRESULT result = stream_->Read(bytes, size, &read);
        // Read returns S_FALSE, a success code, when the stream ends early; only the count shows
        // that bytes are lacking.
        return FAILED(result) ? result : (read == size ? S_OK : STG_E_READFAULT);
    }

    IStream* stream_;
};

HRESULT WriteVariant(mvwriter& writer, const VARIANT& value) {
    switch (value.vt) {
    case VT_BOOL:
        return writer.Word16(value.boolVal != 0 ? StoredTrue : 0);
    case VT_BSTR:
        // A null BSTR has length 0, so it is stored like an empty text.
        return writer.Text(value.bstrVal, SysStringLen(value.bstrVal));
    default:
        return writer.Word32(static_cast<uint32_t>(value.lVal));
    }
}

HRESULT ReadValue(mvreader& reader, VARTYPE type, mvvariant* value) {
    HRESULT result = S_OK;
    if (type == VT_BOOL) {
        uint16_t stored = 0;
        result = reader.Word16(&stored);
        // WriteVariant stores only these two patterns, so another one means that the data is
        // damaged or the reader is out of step.
        if (SUCCEEDED(result) && stored != 0 && stored != StoredTrue) {
            return STG_E_DOCFILECORRUPT;
        }
        *value = mvvariant(stored != 0);
    } else if (type == VT_BSTR) {
        std::u16string text;
        result = reader.Text(&text);
        *value = mvvariant(std::u16string_view(text));
    } else {
        uint32_t stored = 0;
        result = reader.Word32(&stored);
        *value = mvvariant();
        // The 32 bits are kept as they are and only labelled with the type: FFFFFFFF reads back as
        // -1 for VT_I4 and as 4294967295 for VT_UI4.
        value->vt = type;
        value->ulVal = stored;
    }
    return result;
}

// The value of one map entry, converted to the entry's type.
HRESULT ValueOf(const mvpropertymapentry& entry, void* object, IDispatch* dispatch, mvvariant* value) {
    const HRESULT result = mvpropertymap::Get(entry, object, dispatch, value);
    // A getter may answer with another type. WriteVariant picks the layout by the value's type and
    // ReadValue by the entry's, so the two must agree.
    return SUCCEEDED(result) ? value->ChangeType(entry.type) : result;
}

} // namespace

HRESULT mvpropertystream::Load(IStream* stream, void* object, IDispatch* dispatch) const {
    if (stream == nullptr) {
        return E_POINTER;
    }
    mvreader reader(stream);
    uint16_t version = 0;
    HRESULT result = reader.Word16(&version);
    if (FAILED(result)) {
        return result;
    }
    if (version != LayoutVersion) {
        return STG_E_INVALIDHEADER;
    }
    // All values are read before the first is put, so that a short or damaged record leaves the
    // object untouched.
    std::vector<mvvariant> values(map_.Entries().size());
    for (size_t i = 0; i < values.size(); ++i) {
        result = ReadValue(reader, map_.Entries()[i].type, &values[i]);
        if (FAILED(result)) {
            return result;
        }
    }
    HRESULT first = S_OK;
    for (size_t i = 0; i < values.size(); ++i) {
        result = mvpropertymap::Put(map_.Entries()[i], object, dispatch, values[i]);
        // From here on a failure no longer stops the loop: the remaining properties are still set,
        // and the first failure is returned.
        if (FAILED(result) && SUCCEEDED(first)) {
            first = result;
        }
    }
    return first;
}

// Record: version word, then each property's value in the map's order.
HRESULT mvpropertystream::Save(IStream* stream, void* object, IDispatch* dispatch) const {
    if (stream == nullptr) {
        return E_POINTER;
    }
    mvwriter writer(stream);
    HRESULT result = writer.Word16(LayoutVersion);
    for (const mvpropertymapentry& entry : map_.Entries()) {
        if (FAILED(result)) {
            break;
        }
        mvvariant value;
        result = ValueOf(entry, object, dispatch, &value);
        if (SUCCEEDED(result)) {
            result = WriteVariant(writer, value);
        }
    }
    return result;
}

// Runs a real Save, property getters included, into a temporary stream and counts its bytes. A
// boolean and the text "AB" take 2 for the version, 2 and 8, so 12. On failure the size stays 0.
HRESULT mvpropertystream::SizeOf(void* object, IDispatch* dispatch, uint64_t* size) const {
    if (size == nullptr) {
        return E_POINTER;
    }
    *size = 0;
    auto counting = mvcomobjectnolock<mvmemorystream>::Create();
    if (!counting) {
        return E_OUTOFMEMORY;
    }
    const HRESULT result = Save(counting.Get(), object, dispatch);
    if (SUCCEEDED(result)) {
        *size = counting->Bytes().size();
    }
    return result;
}
