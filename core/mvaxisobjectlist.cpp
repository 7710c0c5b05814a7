#include "core/mvaxisobjectlist.h"

#include "core/mvaxisobject.h"
#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Construction.

mvaxisobjectlist::mvaxisobjectlist() = default;

// A list read from a stream needs an instance to read its objects into.
mvaxisobjectlist::mvaxisobjectlist(StreamableInit) : mvdoublelist() {}

// New operations.

mvgrid* mvaxisobjectlist::SetContext(mvgrid* grid) {
    grid_ = grid;
    return grid;
}

bool mvaxisobjectlist::AnyShown(bool shown) {
    bool found = false;
    ForEachObject([&found, shown](mvaxisobject& object) {
        const bool hidden = (object.GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0;
        found = found || hidden != shown;
    });
    return found;
}

int mvaxisobjectlist::ShowAll(bool show) {
    ForEachObject([show](mvaxisobject& object) {
        const uint32_t flags = object.GetFlags();
        object.SetFlags(show ? flags & ~mvaxisobject::FLAG_HIDDEN : flags | mvaxisobject::FLAG_HIDDEN);
    });
    return 1;
}

// From the top: an object without the filled flag that is hit ends the scan,
// unless a better (code 2) hit was found already; a filled region is kept
// as a candidate while the scan looks for something above it in rank.
mvaxisobject* mvaxisobjectlist::HitTest(TPoint* point, int flags) {
    mvdoublelistinstance* instance = GetInstance();
    const int32_t former = GetCurrentIndex();
    if (flags == HIT_SELECT) {
        DeselectAll();
    }
    mvaxisobject* best = nullptr;
    int bestCode = 0;
    for (const mvdoublelistnode* node = instance->GetTail(); node != nullptr; node = node->previous) {
        auto* object = dynamic_cast<mvaxisobject*>(node->object);
        if (object == nullptr || (object->GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0) {
            continue;
        }
        const int code = object->HitTest(point);
        if (code == 0 || ((flags & HIT_SKIP_SELECTED) != 0 && object->IsSelected() != 0)) {
            continue;
        }
        if ((object->GetFlags() & mvaxisobject::FLAG_FILLED) == 0) {
            if (bestCode != 2 || code == 2) {
                best = object;
                bestCode = code;
                break;
            }
        } else if (best == nullptr || (code == 2 && bestCode != 2)) {
            best = object;
            bestCode = code;
        }
    }
    if (best != nullptr && bestCode == 1 && flags != 0) {
        if ((flags & HIT_TOGGLE) != 0 && best->IsSelected() != 0) {
            best->SetSelected(0);
        } else {
            if ((flags & HIT_SELECT) != 0 && (flags & HIT_SKIP_SELECTED) != 0) {
                DeselectAll();
            }
            best->SetSelected(1);
        }
    } else if (best == nullptr && (flags & HIT_SELECT) != 0) {
        DeselectAll();
    }
    instance->MoveTo(former);
    return best;
}

void mvaxisobjectlist::DeselectAll() {
    ForEachObject([](mvaxisobject& object) { object.SetSelected(0); });
}

std::unique_ptr<mvaxisobjectlist> mvaxisobjectlist::CopySelected() const {
    auto copy = std::make_unique<mvaxisobjectlist>();
    const mvobject* current = GetCurrent();
    mvaxisobject* currentSelected = nullptr;
    ForEachObject([&](mvaxisobject& object) {
        if (object.IsSelected() == 0) {
            return;
        }
        if (&object == current) {
            currentSelected = &object;
        } else {
            copy->GetInstance()->Append(&object);
        }
    });
    if (currentSelected != nullptr) {
        copy->GetInstance()->Append(currentSelected);
    }
    return copy;
}

// Helpers.

// Visits every drawn object in order without moving the shared cursor; the
// cursor is then put back as a walk by cursor would leave it.
template <class Visit> void mvaxisobjectlist::ForEachObject(Visit visit) const {
    mvdoublelistinstance* instance = GetInstance();
    const int32_t former = instance->GetCurrentIndex();
    for (const mvdoublelistnode* node = instance->GetHead(); node != nullptr; node = node->next) {
        if (auto* object = dynamic_cast<mvaxisobject*>(node->object)) {
            visit(*object);
        }
    }
    instance->MoveTo(former);
}

// Persistence. Record, version 1: word32 entry count; word32 cursor index;
// then each drawn object as an object reference (its id; on its first
// meeting in the stream its type id and body follow). On a plain platform
// stream only the count and index are written. Entries that are not drawn
// objects are not counted. Read back, each object (new or met before) is
// attached to the list's grid, recalculated with its dependants and
// appended; an entry of an unknown type id is passed over.
void mvaxisobjectlist::Streamer::Write(opstream& os) const {
    const mvaxisobjectlist* list = GetObject();
    uint32_t count = 0;
    list->ForEachObject([&count](mvaxisobject&) { ++count; });
    os.writeWord32(count);
    os.writeWord32(static_cast<uint32_t>(list->GetStoredIndex()));
    list->ForEachObject([&os](mvaxisobject& object) { WriteObjectReference(os, &object); });
}

int mvaxisobjectlist::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvaxisobjectlist* list = GetObject();
    const uint32_t count = is.readWord32();
    const auto cursor = static_cast<int32_t>(is.readWord32());
    // Each entry is at least its 4-byte id (nothing at all on a plain stream).
    const bool references = dynamic_cast<mvinstream*>(&is) != nullptr;
    if (!references || !is.checkCount(count, 4)) {
        return is.result();
    }
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        mvaxisobject* object = nullptr;
        const int result = ReadObjectReference(is, object);
        if ((result < 0 && result != MV_UNKNOWN_OBJECT_TYPE) || object == nullptr || IsLeftOut(is, object)) {
            continue;
        }
        object->SetAxis(list->grid_);
        object->Recalculate();
        object->RecalculateDependents(nullptr, 0);
        if (list->GetInstance()->Append(object) < 0) {
            is.setError(MV_OUT_OF_MEMORY);
        }
    }
    // The current member as it was written, when it is one of the list's.
    if (is.good() && cursor >= 0 && cursor < list->GetInstance()->GetCount()) {
        list->MoveTo(cursor);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvaxisobjectlist);
