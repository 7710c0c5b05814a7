// The base of the drawing objects (pens, brushes, fonts, bitmaps, regions)
// and their handle table. An object selected into a device context (or
// kept in one of its saved states) cannot be deleted, as on the platform;
// stock objects ignore deletion.
#pragma once

#include <memory>

#include "platform/win/mvhandletable.h"
#include "platform/win/wingdi.h"

enum class mvgdikind { Pen, Brush, Font, Bitmap, Region };

class mvgdiobject {
public:
    virtual ~mvgdiobject() = default;
    virtual mvgdikind Kind() const = 0;
    // GetObject: copies the object's description into the buffer (null: asks for the size).
    virtual int Describe(int size, void* buffer) const = 0;
    virtual DWORD ObjectType() const = 0;

    HGDIOBJ handle = nullptr;
    bool stock = false;
    int selections = 0;

    static mvhandletable<HGDIOBJ, mvgdiobject>& Table();
    static mvgdiobject* Find(HGDIOBJ handle);
    static HGDIOBJ Add(std::unique_ptr<mvgdiobject> object);
    template <typename T, typename Handle> static T* FindAs(Handle handle) {
        mvgdiobject* object = Find(reinterpret_cast<HGDIOBJ>(handle));
        return object != nullptr && object->Kind() == T::ObjectKind ? static_cast<T*>(object) : nullptr;
    }
};

// Copies a description record into GetObject's buffer.
template <typename Record> int mvDescribeRecord(const Record& record, int size, void* buffer) {
    if (buffer == nullptr) {
        return static_cast<int>(sizeof(Record));
    }
    if (size < static_cast<int>(sizeof(Record))) {
        return 0;
    }
    *static_cast<Record*>(buffer) = record;
    return static_cast<int>(sizeof(Record));
}
