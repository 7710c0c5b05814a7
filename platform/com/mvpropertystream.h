// A property map kept in a stream, as a container keeps a control in its
// document (IPersistStreamInit, and the "Contents" stream of a storage).
// The layout is our own, little-endian: a 16-bit layout version, then each
// property of the map in the map's order with no name, by its type:
// 32-bit integers as 4 bytes, booleans as 2 (0 or 0xFFFF), texts as a
// 32-bit count of UTF-16 units followed by the units. A missing text is
// saved as the empty one.
//
// Loading reads and checks every value before any property is set: a stream
// that ends early, holds another layout version or a boolean other than 0
// and 0xFFFF fails and leaves the object as it was.
#pragma once

#include <cstdint>

#include "platform/com/mvpropertymap.h"
#include "platform/com/objidl.h"

class mvpropertystream {
public:
    static constexpr uint16_t LayoutVersion = 1;

    explicit mvpropertystream(const mvpropertymap& map) : map_(map) {}

    // STG_E_READFAULT for a stream that ends early, STG_E_INVALIDHEADER for
    // another layout version, STG_E_DOCFILECORRUPT for a value that cannot
    // stand; else the first failure of setting a property, or S_OK.
    HRESULT Load(IStream* stream, void* object, IDispatch* dispatch) const;
    HRESULT Save(IStream* stream, void* object, IDispatch* dispatch) const;
    // The number of bytes Save writes for the object as it is now.
    HRESULT SizeOf(void* object, IDispatch* dispatch, uint64_t* size) const;

private:
    const mvpropertymap& map_;
};
