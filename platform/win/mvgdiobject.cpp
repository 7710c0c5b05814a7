/*
 * Keeps the drawing objects in one handle table and serves the calls that work on any kind of
 * them. Add gives the table ownership and notes the handle in the object; Find leads back to it,
 * and DeleteObject removes it.
 */
#include "platform/win/mvgdiobject.h"

#include "platform/win/mvdc.h"

namespace {

constexpr uintptr_t FirstObjectHandle = 0x01000000;

} // namespace

mvhandletable<HGDIOBJ, mvgdiobject>& mvgdiobject::Table() {
    static mvhandletable<HGDIOBJ, mvgdiobject> table(FirstObjectHandle);
    return table;
}

mvgdiobject* mvgdiobject::Find(HGDIOBJ handle) {
    return handle == nullptr ? nullptr : Table().Find(handle);
}

HGDIOBJ mvgdiobject::Add(std::unique_ptr<mvgdiobject> object) {
    // Taken before the move, which leaves object empty.
    mvgdiobject* raw = object.get();
    raw->handle = Table().Add(std::move(object));
    return raw->handle;
}

BOOL DeleteObject(HGDIOBJ object) {
    mvgdiobject* found = mvgdiobject::Find(object);
    if (found == nullptr) {
        return FALSE;
    }
    // Tested before selections, so a stock object reports success even while selected.
    if (found->stock) {
        return TRUE;
    }
    if (found->selections > 0) {
        return FALSE;
    }
    mvgdiobject::Table().Remove(object);
    return TRUE;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    mvgdiobject* found = mvgdiobject::Find(object);
    return found == nullptr ? 0 : found->Describe(size, buffer);
}

DWORD GetObjectType(HGDIOBJ object) {
    if (mvgdiobject* found = mvgdiobject::Find(object)) {
        return found->ObjectType();
    }
    // A handle not in the object table may be a device context's.
    if (mvdc* dc = mvdc::Find(reinterpret_cast<HDC>(object))) {
        return dc->IsMemory() ? OBJ_MEMDC : OBJ_DC;
    }
    return 0;
}

BOOL UnrealizeObject(HGDIOBJ object) {
    // Brush origins are applied when drawing, so there is nothing to reset.
    return mvgdiobject::Find(object) != nullptr ? TRUE : FALSE;
}
