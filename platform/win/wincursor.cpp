// Cursors by resource: LoadCursor hands out one shared handle per module
// and resource (the same handle every time), and the system cursors for a
// null module. The shapes themselves are the display back end's business:
// it is told which cursor is current and can ask which resource it is.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "platform/win/mvcursorrecord.h"

namespace {

constexpr uintptr_t FirstCursorHandle = 0x03000000;
constexpr uintptr_t FirstSystemCursor = 32512;
constexpr uintptr_t LastSystemCursor = 32651;

mvhandletable<HCURSOR, mvcursorrecord>& Cursors() {
    static mvhandletable<HCURSOR, mvcursorrecord> table(FirstCursorHandle);
    return table;
}

} // namespace

const mvcursorrecord* mvcursorrecord::Find(HCURSOR cursor) {
    return cursor == nullptr ? nullptr : Cursors().Find(cursor);
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    bool numbered = IS_INTRESOURCE(name);
    uintptr_t id = numbered ? reinterpret_cast<uintptr_t>(name) : 0;
    std::u16string text = numbered ? std::u16string() : std::u16string(name);
    if (instance == nullptr && (!numbered || id < FirstSystemCursor || id > LastSystemCursor)) {
        return nullptr;
    }
    static std::map<std::tuple<HINSTANCE, uintptr_t, std::u16string>, HCURSOR> loaded;
    auto key = std::make_tuple(instance, id, text);
    auto found = loaded.find(key);
    if (found != loaded.end()) {
        return found->second;
    }
    auto record = std::make_unique<mvcursorrecord>();
    record->instance = instance;
    record->id = static_cast<WORD>(id);
    record->name = text;
    HCURSOR handle = Cursors().Add(std::move(record));
    loaded.emplace(key, handle);
    return handle;
}
