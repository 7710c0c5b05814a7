// The scene's key window: an owner-drawn list box over the equation list,
// made and stored by its own class through the registered hooks. Without
// them the scene has no key window: none is written, and a stored key
// record is passed over.
#include "core/mvstreams.h"
#include "scenes2d/mvgraphaxis.h"

namespace {

mvgraphaxis::TKeyHooks& KeyHooks() {
    static mvgraphaxis::TKeyHooks hooks;
    return hooks;
}

} // namespace

mvgraphaxis::TKeyHooks mvgraphaxis::SetKeyHooks(const TKeyHooks& hooks) {
    const TKeyHooks previous = KeyHooks();
    KeyHooks() = hooks;
    return previous;
}

void mvgraphaxis::CreateKeyControl(TWindow* parent) {
    const TKeyHooks& hooks = KeyHooks();
    if (key != nullptr && hooks.destroy != nullptr) {
        hooks.destroy(key);
    }
    key = hooks.create != nullptr ? hooks.create(equations, parent) : nullptr;
}

void mvgraphaxis::RefreshKey() {
    if (key != nullptr && KeyHooks().refresh != nullptr) {
        KeyHooks().refresh(key);
    }
}

void mvgraphaxis::WriteKey(opstream& os) const {
    TStreamableBase* record =
        key != nullptr && KeyHooks().record != nullptr ? KeyHooks().record(key) : nullptr;
    os.writeWord32(record != nullptr ? 1 : 0);
    if (record != nullptr) {
        WriteEmbeddedObject(os, *record);
    }
}

// Version 1 has no key; version 2 always holds its record; later versions
// say whether one follows.
int mvgraphaxis::ReadKey(ipstream& is, uint32_t version) {
    if (version < 2) {
        return is.result();
    }
    if (version >= 3 && is.readWord32() == 0) {
        return is.result();
    }
    TStreamableBase* record =
        key != nullptr && KeyHooks().record != nullptr ? KeyHooks().record(key) : nullptr;
    if (record == nullptr) {
        return is.skipObject();
    }
    if (ReadEmbeddedObject(is, *record) >= 0 && version >= 3) {
        RefreshKey();
    }
    return is.result();
}
