// The 2D graph scene's record: the body of a 2D page and of its undo
// snapshots.
#include <memory>
#include <string>

#include "core/mvaxisobject.h"
#include "core/mvstreams.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/TStreamer.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "scenes2d/mvstoredclass.h"

namespace {

mvgraphaxis::TMemberClass& MemberClass(mvgraphaxis::TMemberKind kind) {
    static mvgraphaxis::TMemberClass classes[mvgraphaxis::MemberKindCount];
    return classes[kind];
}

void Append(mvdoublelist& list, mvobject* object) {
    if (list.GetInstance() != nullptr) {
        list.GetInstance()->Append(object);
    }
}

// Appends the member to the page list, and to the selection list when it is
// selected.
void Place(mvobject* member, mvdoublelist& list, mvdoublelist& selection) {
    Append(list, member);
    if (member->IsSelected() != 0) {
        Append(selection, member);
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

// A new member of a list that stores no type ids: of the class its record
// names (a text box or one of its dependent kinds), when the stream knows
// that class and it belongs to the list; otherwise the list's own kind.
// Null when the list has no class.
mvobject* MakeUntypedMember(const mvgraphaxis::TMemberClass& memberClass, mvgraphaxis& scene, ipstream& is) {
    if (memberClass.make == nullptr) {
        return nullptr;
    }
    if (memberClass.isMember != nullptr) {
        if (mvobject* made = MakeObjectOfStoredClass(is, memberClass.isMember)) {
            return made;
        }
    }
    return memberClass.make(scene, 0);
}

} // namespace

mvgraphaxis::TMemberClass mvgraphaxis::SetMemberClass(TMemberKind kind, const TMemberClass& memberClass) {
    const TMemberClass previous = MemberClass(kind);
    MemberClass(kind) = memberClass;
    return previous;
}

REGISTER_STREAMABLE(mvgraphaxis);

// Persistence
//
// Record, version 4:
//   the mvaxis part: word32 3, then the axes' record
//   equation list: an embedded mvequationlist
//   point count, point cursor: word32 each; then for each point an object
//     reference (id; for a new object its type id and the object)
//   object count, object cursor; the objects, as the points
//   text-box count, text-box cursor; for each text box an object id, for a
//     new one followed by the object (no type id)
//   image count, image cursor; the images, as the text boxes
//   key present: word32; when 1 the key window's record
//   key rows, square lock: word32 each
// Only members of the list's class are written, and the count says how many
// were. The reader also accepts:
//   version 1: text boxes as count, cursor and objects (no ids); no images,
//              no key, no key rows or square lock
//   version 2: as version 1 with the key's record (always present)
//   version 3: as version 4 without images, with text boxes as in version 1
// A text box or image is made as the class its record names when the
// stream knows that class and it belongs to the list (a dependent text box
// comes back as one), else as the list's own kind.
// Versions 3 and 4 empty the scene's lists before reading them; versions 1
// and 2 add to them and keep the key rows and square lock. The selection
// lists are not stored: each object's selected flag rebuilds them. An
// object of a type id the factory does not know fails the read with
// MV_UNKNOWN_OBJECT_TYPE.

void mvgraphaxis::Streamer::Write(opstream& os) const {
    const mvgraphaxis& scene = *GetObject();
    WriteBaseObject<mvaxis>(&scene, os);
    WriteEmbeddedObject(os, scene.equations);
    scene.WriteMembers(os, scene.points, POINT_MEMBERS);
    scene.WriteObjects(os);
    scene.WriteMembers(os, scene.textBoxes, TEXTBOX_MEMBERS);
    scene.WriteMembers(os, scene.images, IMAGE_MEMBERS);
    scene.WriteKey(os);
    os.writeWord32(static_cast<uint32_t>(scene.keyRows));
    os.writeWord32(static_cast<uint32_t>(scene.squareLock));
}

// Points go by reference with their type id; text boxes and images by id
// alone. Members not of the list's class are left out of the count too.
void mvgraphaxis::WriteMembers(opstream& os, const mvdoublelist& list, TMemberKind kind) const {
    auto* program = dynamic_cast<mvoutstream*>(&os);
    const TMemberClass& memberClass = MemberClass(kind);
    const auto isMember = [&](const mvobject& object) {
        return memberClass.isMember != nullptr && memberClass.isMember(object);
    };
    uint32_t count = 0;
    if (program != nullptr) {
        ForEachMember<mvobject>(list, [&](mvobject& object) { count += isMember(object) ? 1 : 0; });
    }
    os.writeWord32(count);
    os.writeWord32(static_cast<uint32_t>(list.GetStoredIndex()));
    if (count == 0) {
        return;
    }
    ForEachMember<mvobject>(list, [&](mvobject& object) {
        if (!isMember(object)) {
            return;
        }
        if (kind == POINT_MEMBERS) {
            WriteObjectReference(os, dynamic_cast<const mvaxisobject*>(&object));
        } else if (program->WriteObjectId(&object) == mvoutstream::FirstMeeting) {
            WriteEmbeddedObject(os, object);
        }
    });
}

void mvgraphaxis::WriteObjects(opstream& os) const {
    const bool byReference = dynamic_cast<mvoutstream*>(&os) != nullptr;
    const uint32_t count = byReference ? static_cast<uint32_t>(MemberCount(objects)) : 0;
    os.writeWord32(count);
    os.writeWord32(static_cast<uint32_t>(objects.GetStoredIndex()));
    if (count != 0) {
        ForEachMember<mvaxisobject>(objects,
                                    [&](mvaxisobject& object) { WriteObjectReference(os, &object); });
    }
}

int mvgraphaxis::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvgraphaxis& scene = *GetObject();
    if (ReadBaseObject<mvaxis>(&scene, is) < 0) {
        return is.result();
    }
    if (classVersion >= 3) {
        scene.RemoveAllObjects();
    }
    const TMemberRead points{POINT_MEMBERS, true,          classVersion >= 3,
                             true,          &scene.points, &scene.selectedPoints};
    const TMemberRead images{IMAGE_MEMBERS, false, true, true, &scene.images, &scene.selectedImages};
    if (scene.ReadEquations(is, classVersion) < 0 || scene.ReadMembers(is, points) < 0 ||
        scene.ReadObjects(is, classVersion) < 0 || scene.ReadTextBoxes(is, classVersion) < 0) {
        return is.result();
    }
    if (classVersion >= 4 && scene.ReadMembers(is, images) < 0) {
        return is.result();
    }
    if (scene.ReadKey(is, classVersion) < 0) {
        return is.result();
    }
    if (classVersion >= 3) {
        scene.keyRows = static_cast<int32_t>(is.readWord32());
        scene.squareLock = static_cast<int32_t>(is.readWord32());
        if (is.good() && scene.squareLock == 1) {
            scene.FitSquare();
        }
    }
    return is.result();
}

// The branches of selected equations, and the branches stored selected (a
// click selects a branch, not its equation), join the selected objects, so
// that what is drawn selected is what the commands take.
int mvgraphaxis::ReadEquations(ipstream& is, uint32_t) {
    equations.SetContext(&grid);
    if (ReadEmbeddedObject(is, equations) < 0) {
        return is.result();
    }
    ForEachMember<mvequation>(equations, [&](mvequation& equation) {
        const bool whole = equation.IsSelected() != 0;
        for (int index = 0; index < equation.GetBranchCount(); ++index) {
            mvexpression* branch = equation.GetBranch(index);
            if (branch != nullptr && (whole || branch->IsSelected() != 0)) {
                Append(selectedObjects, branch);
            }
        }
    });
    return is.result();
}

// Points, text boxes (version 4) and images: each an object id; a new
// point's type id tells the point class which point to make.
int mvgraphaxis::ReadMembers(ipstream& is, const TMemberRead& read) {
    uint32_t count = 0;
    int32_t cursor = -1;
    auto* program = dynamic_cast<mvinstream*>(&is);
    if (!ReadCountAndCursor(is, count, cursor) || program == nullptr) {
        return is.result();
    }
    const TMemberClass& memberClass = MemberClass(read.kind);
    const auto make = [&]() -> mvobject* {
        const int32_t typeId = read.typeIdStored ? static_cast<int32_t>(is.readWord32()) : 0;
        if (memberClass.make == nullptr) {
            is.setError(MV_UNKNOWN_OBJECT_TYPE);
            return nullptr;
        }
        mvobject* made =
            read.typeIdStored ? memberClass.make(*this, typeId) : MakeUntypedMember(memberClass, *this, is);
        if (made == nullptr && read.typeIdStored && is.good()) {
            is.setError(MV_UNKNOWN_OBJECT_TYPE);
        }
        if (auto* drawn = dynamic_cast<mvaxisobject*>(made); drawn != nullptr && read.attachBeforeReading) {
            drawn->SetAxis(&grid);
        }
        return made;
    };
    const auto readBody = [&](mvobject& object) { return ReadEmbeddedObject(is, object); };
    for (uint32_t entry = 0; entry < count; ++entry) {
        mvobject* member = nullptr;
        if (ReadObjectEntry<mvobject>(is, *program, member, make, readBody) < 0) {
            return is.result() < 0 ? is.result() : Fail(is, PS_CLASS_MISMATCH);
        }
        if (member == nullptr || program->IsLeftOut(member)) {
            continue; // a reference that yields nothing, or a member passed over
        }
        if (auto* drawn = dynamic_cast<mvaxisobject*>(member); drawn != nullptr && read.attachAfterReading) {
            drawn->SetAxis(&grid);
        }
        if (memberClass.bind != nullptr) {
            memberClass.bind(*this, *member);
        }
        Place(member, *read.list, *read.selection);
    }
    return RestoreCursor(is, *read.list, cursor);
}

int mvgraphaxis::ReadObjects(ipstream& is, uint32_t version) {
    uint32_t count = 0;
    int32_t cursor = -1;
    if (!ReadCountAndCursor(is, count, cursor)) {
        return is.result();
    }
    for (uint32_t entry = 0; entry < count; ++entry) {
        mvaxisobject* object = nullptr;
        const int result = ReadObjectReference(is, object, version >= 3 ? &grid : nullptr);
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
        Place(object, objects, selectedObjects);
    }
    return RestoreCursor(is, objects, cursor);
}

// Versions 1 to 3 store each text box as a plain object; version 4 by id.
int mvgraphaxis::ReadTextBoxes(ipstream& is, uint32_t version) {
    if (version >= 4) {
        return ReadMembers(is, {TEXTBOX_MEMBERS, false, false, false, &textBoxes, &selectedTextBoxes});
    }
    uint32_t count = 0;
    int32_t cursor = -1;
    if (!ReadCountAndCursor(is, count, cursor)) {
        return is.result();
    }
    const TMemberClass& memberClass = MemberClass(TEXTBOX_MEMBERS);
    for (uint32_t entry = 0; entry < count; ++entry) {
        mvobject* made = MakeUntypedMember(memberClass, *this, is);
        if (made == nullptr) {
            return Fail(is, memberClass.make != nullptr ? MV_OUT_OF_MEMORY : MV_UNKNOWN_OBJECT_TYPE);
        }
        // Held by the list while it is read, so that a failed read frees it.
        Append(textBoxes, made);
        if (ReadEmbeddedObject(is, *made) < 0) {
            textBoxes.GetInstance()->RemoveObject(made, mvdoublelistinstance::DeleteUnreferenced);
            return is.result();
        }
        if (memberClass.bind != nullptr) {
            memberClass.bind(*this, *made);
        }
        if (made->IsSelected() != 0) {
            Append(selectedTextBoxes, made);
        }
    }
    return RestoreCursor(is, textBoxes, cursor);
}
