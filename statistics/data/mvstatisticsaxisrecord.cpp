// The statistics scene's record: the body of a statistics page and of its
// undo snapshots.
#include <initializer_list>
#include <memory>
#include <string>

#include "core/mvaxisobject.h"
#include "core/mvdoublelistinstance.h"
#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "objects2d/calculus/mvtextbox.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "scenes2d/mvstoredclass.h"
#include "statistics/data/mvdatalistcontrol.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvstatisticsaxis.h"
#include "statistics/data/mvstatisticsobjectlistcontrol.h"

namespace {

void EmptyList(mvdoublelist& list) {
    if (mvdoublelistinstance* instance = list.GetInstance()) {
        instance->RemoveAll(mvdoublelistinstance::RemoveByFlag);
    }
}

void Append(mvdoublelist& list, mvobject* object) {
    if (list.GetInstance() != nullptr) {
        list.GetInstance()->Append(object);
    }
}

// The count and cursor of a list record, the count checked against what is
// left of the stream (each entry takes at least its 4-byte id).
bool ReadCountAndCursor(ipstream& is, uint32_t& count, int32_t& cursor) {
    count = is.readWord32();
    cursor = static_cast<int32_t>(is.readWord32());
    return is.good() && is.checkCount(count, 4);
}

// The list's current member as it was written (when it is one of the
// list's), so that the page saves again as it was read.
int RestoreCursor(ipstream& is, mvdoublelist& list, int32_t cursor) {
    if (is.good() && cursor >= 0 && cursor < list.GetInstance()->GetCount()) {
        list.GetInstance()->MoveTo(cursor);
    }
    return is.result();
}

int Fail(ipstream& is, int code) {
    is.setError(code);
    return is.result();
}

bool IsTextBox(const mvobject& object) {
    return dynamic_cast<const mvtextbox*>(&object) != nullptr;
}

// A text box of the class its record names (a plain or a dependent box);
// a plain one when the stream names no text-box class it knows.
mvobject* MakeTextBoxToRead(ipstream& is) {
    if (mvobject* made = MakeObjectOfStoredClass(is, IsTextBox)) {
        return made;
    }
    return new mvtextbox(streamableInit);
}

} // namespace

// Persistence
//
// Record, version 3:
//   word32 3 and the mvaxis record
//   data-set count, data-set cursor: word32 each; then for each data set an
//     object reference (id; for a new object its type id and record)
//   object count, object cursor; the objects, as the data sets
//   text-box count, text-box cursor; for each text box its id and, for a
//     new one, its record (the class it names: a plain or dependent box)
//   has data-set list, has object list: word32 each (1 or 0); then the
//     present lists' records (mvdatalistcontrol,
//     mvstatisticsobjectlistcontrol)
//   key rows: word32
// The reader also accepts:
//   version 1: no list records and no key rows; the text boxes as count,
//              cursor and plain records (no ids); the page's lists are
//              added to, not replaced
//   version 2: as version 3 with the text boxes as in version 1
// The selected text boxes are not stored: each box's selected flag brings
// it back into the selection. An object of a type the factory does not
// know fails the read with MV_UNKNOWN_OBJECT_TYPE.

void mvstatisticsaxis::Streamer::Write(opstream& os) const {
    const mvstatisticsaxis& scene = *GetObject();
    WriteBaseObject<mvaxis>(&scene, os);
    auto* program = dynamic_cast<mvoutstream*>(&os);
    for (const mvdoublelist* list :
         std::initializer_list<const mvdoublelist*>{&scene.dataSets, &scene.objects}) {
        const uint32_t count = program != nullptr ? static_cast<uint32_t>(MemberCount(*list)) : 0;
        os.writeWord32(count);
        os.writeWord32(static_cast<uint32_t>(list->GetStoredIndex()));
        if (count != 0) {
            ForEachMember<mvaxisobject>(*list,
                                        [&](mvaxisobject& object) { WriteObjectReference(os, &object); });
        }
    }
    const uint32_t boxes = program != nullptr ? static_cast<uint32_t>(MemberCount(scene.textBoxes)) : 0;
    os.writeWord32(boxes);
    os.writeWord32(static_cast<uint32_t>(scene.textBoxes.GetStoredIndex()));
    if (boxes != 0) {
        ForEachMember<mvobject>(scene.textBoxes, [&](mvobject& box) {
            if (program->WriteObjectId(&box) == mvoutstream::FirstMeeting) {
                WriteEmbeddedObject(os, box);
            }
        });
    }
    os.writeWord32(scene.dataSetControl != nullptr ? 1 : 0);
    os.writeWord32(scene.objectControl != nullptr ? 1 : 0);
    if (scene.dataSetControl != nullptr) {
        WriteEmbeddedObject(os, *scene.dataSetControl);
    }
    if (scene.objectControl != nullptr) {
        WriteEmbeddedObject(os, *scene.objectControl);
    }
    os.writeWord32(static_cast<uint32_t>(scene.keyRows));
}

int mvstatisticsaxis::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvstatisticsaxis& scene = *GetObject();
    if (ReadBaseObject<mvaxis>(&scene, is) < 0) {
        return is.result();
    }
    if (classVersion >= 2) {
        for (mvdoublelist* list : std::initializer_list<mvdoublelist*>{
                 &scene.selectedTextBoxes, &scene.textBoxes, &scene.objects, &scene.dataSets}) {
            EmptyList(*list);
        }
        // The key lists must not show what has just gone.
        scene.RefillKeyLists();
    }
    scene.SetListContexts();
    if (scene.ReadDataSets(is) < 0 || scene.ReadObjects(is) < 0 ||
        scene.ReadTextBoxes(is, classVersion) < 0) {
        return is.result();
    }
    if (classVersion >= 2) {
        if (scene.ReadKeyControls(is) < 0) {
            return is.result();
        }
        scene.keyRows = static_cast<int32_t>(is.readWord32());
    }
    return is.result();
}

// Data sets and objects go by reference with their type ids; each one is
// recalculated as it joins its list.
int mvstatisticsaxis::ReadDataSets(ipstream& is) {
    return ReadReferences(is, dataSets);
}

int mvstatisticsaxis::ReadObjects(ipstream& is) {
    return ReadReferences(is, objects);
}

int mvstatisticsaxis::ReadReferences(ipstream& is, mvdoublelist& list) {
    uint32_t count = 0;
    int32_t cursor = -1;
    if (!ReadCountAndCursor(is, count, cursor)) {
        return is.result();
    }
    for (uint32_t entry = 0; entry < count; ++entry) {
        mvaxisobject* object = nullptr;
        const int result = ReadObjectReference(is, object, &grid);
        if (result == MV_UNKNOWN_OBJECT_TYPE) {
            return Fail(is, MV_UNKNOWN_OBJECT_TYPE);
        }
        if (result < 0) {
            return is.result();
        }
        if (object == nullptr) {
            continue;
        }
        object->SetAxis(&grid);
        object->Recalculate();
        Append(list, object);
    }
    return RestoreCursor(is, list, cursor);
}

// Versions 1 and 2 store each text box as a record of its own; version 3
// by id. Each box is made as the class its record names, so a dependent
// box comes back as one.
int mvstatisticsaxis::ReadTextBoxes(ipstream& is, uint32_t version) {
    uint32_t count = 0;
    int32_t cursor = -1;
    if (!ReadCountAndCursor(is, count, cursor)) {
        return is.result();
    }
    auto* program = dynamic_cast<mvinstream*>(&is);
    if (version >= 3 && program == nullptr) {
        return count == 0 ? is.result() : Fail(is, PS_CLASS_MISMATCH);
    }
    const auto readBody = [&](mvobject& box) { return ReadEmbeddedObject(is, box); };
    const auto make = [&]() { return MakeTextBoxToRead(is); };
    for (uint32_t entry = 0; entry < count; ++entry) {
        mvobject* box = nullptr;
        if (version >= 3) {
            if (ReadObjectEntry<mvobject>(is, *program, box, make, readBody) < 0) {
                return is.result() < 0 ? is.result() : Fail(is, PS_CLASS_MISMATCH);
            }
        } else {
            box = make();
            if (box == nullptr) {
                return Fail(is, MV_OUT_OF_MEMORY);
            }
            // Held by the list while it is read, so that a failed read frees it.
            Append(textBoxes, box);
            const int result = ReadEmbeddedObject(is, *box);
            textBoxes.GetInstance()->RemoveObject(box, result < 0 ? mvdoublelistinstance::DeleteUnreferenced
                                                                  : mvdoublelistinstance::KeepObject);
            if (result < 0) {
                return is.result();
            }
        }
        PlaceTextBox(box);
    }
    return RestoreCursor(is, textBoxes, cursor);
}

// A box read keeps its anchor: the context has no device, so the box only
// takes the grid and lays itself out when it is next painted.
void mvstatisticsaxis::PlaceTextBox(mvobject* member) {
    auto* box = dynamic_cast<mvtextbox*>(member);
    if (box == nullptr) {
        return;
    }
    TDC noDevice(static_cast<HDC>(nullptr));
    box->Attach(noDevice, &grid);
    Append(textBoxes, box);
    if (box->IsSelected() != 0) {
        Append(selectedTextBoxes, box);
    }
}

// A scene without its lists (not bound to a page) passes stored ones over.
int mvstatisticsaxis::ReadKeyControls(ipstream& is) {
    const uint32_t hasDataList = is.readWord32();
    const uint32_t hasObjectList = is.readWord32();
    if (!is.good()) {
        return is.result();
    }
    if (hasDataList != 0) {
        if (dataSetControl != nullptr) {
            ReadEmbeddedObject(is, *dataSetControl);
        } else {
            mvdatalistcontrol scratch(streamableInit);
            ReadEmbeddedObject(is, scratch);
        }
    }
    if (hasObjectList != 0 && is.good()) {
        if (objectControl != nullptr) {
            ReadEmbeddedObject(is, *objectControl);
        } else {
            mvstatisticsobjectlistcontrol scratch(streamableInit);
            ReadEmbeddedObject(is, scratch);
        }
    }
    if (is.good()) {
        RefillKeyLists();
    }
    return is.result();
}

REGISTER_STREAMABLE(mvstatisticsaxis);
