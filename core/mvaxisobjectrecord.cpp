// The record of mvaxisobject: the part that every drawn object stores before
// its own fields, and the class's registration for streaming.
#include "core/mvaxisobject.h"

#include <algorithm>
#include <vector>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// Every object reference takes at least its 4-byte id.
constexpr size_t ReferenceMinimumBytes = sizeof(uint32_t);

// Reads count object references (none on a plain platform stream) and hands
// each object obtained to take, with its position. A type id that the object
// factory does not know ends the record with MV_UNKNOWN_OBJECT_TYPE.
template <class Take> void ReadReferences(ipstream& is, uint32_t count, mvgrid* grid, Take take) {
    if (dynamic_cast<mvinstream*>(&is) == nullptr || !is.checkCount(count, ReferenceMinimumBytes)) {
        return;
    }
    for (uint32_t position = 0; position < count && is.good(); ++position) {
        mvaxisobject* object = nullptr;
        const int result = ReadObjectReference(is, object, grid);
        if (result == MV_UNKNOWN_OBJECT_TYPE) {
            is.setError(MV_UNKNOWN_OBJECT_TYPE);
        } else if (object != nullptr) {
            take(object, static_cast<int>(position));
        }
    }
}

// Dependants that named this object as their parent while they were read
// joined its list in reading order; the list takes the stored order again,
// so that a page read and saved writes its objects as it found them.
// Dependants the record does not name keep their order after those it does.
void KeepStoredOrder(mvdoublelist& children, const std::vector<mvaxisobject*>& stored) {
    mvdoublelistinstance& list = *children.GetInstance();
    std::vector<mvobject*> order(stored.begin(), stored.end());
    for (const mvdoublelistnode* node = list.GetHead(); node != nullptr; node = node->next) {
        if (std::find(stored.begin(), stored.end(), node->object) == stored.end()) {
            order.push_back(node->object);
        }
    }
    std::vector<mvobject*> present;
    for (const mvdoublelistnode* node = list.GetHead(); node != nullptr; node = node->next) {
        present.push_back(node->object);
    }
    if (order == present) {
        return;
    }
    for (mvobject* object : order) {
        object->AddReference(); // held while the list is rebuilt
    }
    list.RemoveAll(mvdoublelistinstance::KeepObject);
    for (mvobject* object : order) {
        if (list.IndexOf(object, 0) < 0) {
            list.Append(object);
        }
        object->ReleaseReference();
    }
}

} // namespace

// Persistence
//
// Record, version 4 (as written):
//   the mvobject part: word32 1
//   word32 construction variant, curve kind, flags, selected, plot state
//   the draw options as an embedded object
//   word32 frozen: 0 or 1
//   word32 parent count n; n object references (a null parent as a null one)
//   word32 dependant count m; word32 the child list's cursor index; m object
//     references
// A program stream carries the references; a plain platform stream carries
// the counts only.
//
// The reader accepts versions 1 to 4. Fields that an older layout lacks keep
// the values the object was constructed with:
//   1: the five words without the plot state; line colour (4 bytes; also the
//      first fill colour), second colour (4 bytes; also the fifth colour),
//      line thickness (8 bytes); then the parents and dependants
//   2: the five words without the plot state, the draw options, the parents
//      and dependants
//   3: the five words, the draw options, the parents and dependants

void mvaxisobject::Streamer::Write(opstream& os) const {
    const mvaxisobject& object = *GetObject();
    WriteBaseObject<mvobject>(&object, os);
    for (int32_t word : {object.constructionVariant_, object.curveKind_, static_cast<int32_t>(object.flags_),
                         object.selected_, object.plotState_}) {
        os.writeWord32(static_cast<uint32_t>(word));
    }
    WriteEmbeddedObject(os, object.drawOptions_);
    os.writeWord32(object.frozen_ ? 1 : 0);

    const int parents = object.GetParentCount();
    os.writeWord32(static_cast<uint32_t>(parents));
    for (int index = 0; index < parents; ++index) {
        WriteObjectReference(os, object.GetParent(index));
    }

    // Only drawn objects are dependants; anything else is neither counted
    // nor written, so that the count always matches the entries.
    const mvdoublelistinstance& children = *object.children_.GetInstance();
    uint32_t dependants = 0;
    for (const mvdoublelistnode* node = children.GetHead(); node != nullptr; node = node->next) {
        dependants += dynamic_cast<const mvaxisobject*>(node->object) != nullptr ? 1 : 0;
    }
    os.writeWord32(dependants);
    os.writeWord32(static_cast<uint32_t>(children.GetStoredIndex()));
    for (const mvdoublelistnode* node = children.GetHead(); node != nullptr; node = node->next) {
        if (const auto* child = dynamic_cast<const mvaxisobject*>(node->object)) {
            WriteObjectReference(os, child);
        }
    }
}

int mvaxisobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvaxisobject& object = *GetObject();
    // What the record stored replaces the fields (no write happens while
    // reading, so one renewal covers every field).
    object.recordStamp_.Renew();
    if (ReadBaseObject<mvobject>(&object, is) != PS_OK) {
        return is.result();
    }
    object.constructionVariant_ = static_cast<int32_t>(is.readWord32());
    object.curveKind_ = static_cast<int32_t>(is.readWord32());
    object.flags_ = is.readWord32();
    object.selected_ = static_cast<int32_t>(is.readWord32());
    if (classVersion >= 3) {
        object.plotState_ = static_cast<int32_t>(is.readWord32());
    }
    if (classVersion == 1) {
        mvaxisobjectdrawoptions& options = object.drawOptions_;
        options.lineColour = options.fillColour1 = TColor(is.readWord32());
        options.selectedColour = options.fifthColour = TColor(is.readWord32());
        options.lineThickness = is.readDouble();
    } else {
        ReadEmbeddedObject(is, object.drawOptions_);
    }
    if (classVersion >= 4) {
        object.frozen_ = is.readWord32() != 0;
    }
    if (!is.good()) {
        return is.result();
    }

    // Each parent holds this object as its dependant, as the page made them,
    // so that a parent never goes before it (a damaged file may leave the
    // link out; one that would close a ring is refused below).
    const uint32_t parents = is.readWord32();
    ReadReferences(is, parents, object.grid_, [&object](mvaxisobject* parent, int index) {
        object.SetParent(parent, index);
        if (parent != &object && !object.LeadsTo(*parent) &&
            parent->GetChildren().GetInstance()->IndexOf(&object, 0) < 0) {
            parent->AddChild(&object);
        }
    });
    const uint32_t dependants = is.readWord32();
    const auto cursor = static_cast<int32_t>(is.readWord32());
    // Dependants are held by the objects they depend on: one that leads
    // back to this object (only a corrupt file has one) would keep the
    // whole ring alive for ever.
    std::vector<mvaxisobject*> stored;
    ReadReferences(is, dependants, object.grid_, [&object, &is, &stored](mvaxisobject* child, int) {
        if (child->LeadsTo(object)) {
            is.setError(PS_BAD_REFERENCE);
            return;
        }
        // Reading the child's own parents may have made it a dependant already.
        if (object.GetChildren().GetInstance()->IndexOf(child, 0) < 0) {
            object.AddChild(child);
        }
        stored.push_back(child);
    });
    KeepStoredOrder(object.children_, stored);
    // The cursor as it was written, so that a page read and saved writes it
    // again.
    mvdoublelistinstance& children = *object.children_.GetInstance();
    if (is.good() && cursor >= 0 && cursor < children.GetCount()) {
        children.MoveTo(cursor);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvaxisobject);
