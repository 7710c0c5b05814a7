// TGdiObject: the common part of the class library's drawing objects (pen,
// brush, font, bitmap, region): a platform handle of one kind that the
// object deletes when it owns it. Objects made from an existing handle own
// it only when asked (stock objects and handles lent by others are not
// deleted).
#pragma once

#include "platform/win/wingdi.h"

// Whether an object made from an existing handle deletes it.
enum TAutoDelete { NoAutoDelete, AutoDelete };

template <mvgdihandle Handle> class TGdiObject {
public:
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;

    Handle GetHandle() const { return handle_; }
    operator Handle() const { return handle_; }
    // False when the platform could not make the object.
    bool IsValid() const { return handle_ != nullptr; }

protected:
    TGdiObject() = default;
    TGdiObject(Handle handle, TAutoDelete autoDelete) : handle_(handle), owned_(autoDelete == AutoDelete) {}
    ~TGdiObject() { Release(); }

    // Replaces the handle, deleting an owned one first.
    void Reset(Handle handle, TAutoDelete autoDelete) {
        if (handle != handle_) {
            Release();
        }
        handle_ = handle;
        owned_ = autoDelete == AutoDelete;
    }

private:
    void Release() {
        if (owned_ && handle_ != nullptr) {
            DeleteObject(handle_);
        }
        handle_ = nullptr;
        owned_ = false;
    }

    Handle handle_ = nullptr;
    bool owned_ = false;
};
