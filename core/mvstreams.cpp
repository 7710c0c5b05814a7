/*
 * Writes and reads objects inside a stream, either as plain framed records or by id, so that an
 * object met again costs its id alone. The operations take platform streams and find the program's
 * side with a dynamic_cast; without it, the id forms do nothing, while the embedded and cached
 * forms still write the object. Writer and reader must agree on the order: id, then for a first
 * meeting the type id (references, not owned objects), then the record. The reader registers an id
 * before it reads the body.
 */
#include "core/mvstreams.h"

#include "core/mvaxisobject.h"
#include "core/mvrecordcache.h"

int WriteEmbeddedObject(opstream& os, const TStreamableBase& object) {
    return os.writeObject(object);
}

int WriteCachedObject(opstream& os, const mvobject& object) {
    auto* program = dynamic_cast<mvoutstream*>(&os);
    return program != nullptr ? WriteCachedObject(os, *program, object) : os.writeObject(object);
}

int WriteCachedObject(opstream& os, mvoutstream& program, const mvobject& object) {
    mvrecordcache* cache = program.GetRecordCache();
    // Without a cache the object is written in full, so the caller need not know whether the
    // stream keeps records.
    return cache != nullptr ? cache->WriteEmbedded(os, program, object) : os.writeObject(object);
}

int ReadEmbeddedObject(ipstream& is, TStreamableBase& object) {
    return is.readObject(object);
}

int WriteObjectPointer(opstream& os, const TStreamableBase* object) {
    return os.writeObjectPointer(object);
}

int WriteObjectReference(opstream& os, const mvaxisobject* object) {
    auto* program = dynamic_cast<mvoutstream*>(&os);
    if (program == nullptr) {
        return os.result();
    }
    const int result = program->WriteObjectId(object);
    // After a repeated or null id nothing may follow, since the reader goes straight on to
    // whatever comes next.
    if (result == mvoutstream::FirstMeeting && object != nullptr) {
        os.writeWord32(static_cast<uint32_t>(object->GetTypeId()));
        WriteEmbeddedObject(os, *object);
    }
    return os.result();
}

int WriteOwnedObject(opstream& os, const mvobject* object) {
    auto* program = dynamic_cast<mvoutstream*>(&os);
    // No type id is written, unlike in WriteObjectReference: the reader's `make` decides the
    // class.
    if (program != nullptr && program->WriteObjectId(object) == mvoutstream::FirstMeeting &&
        object != nullptr) {
        WriteEmbeddedObject(os, *object);
    }
    return os.result();
}

void LeaveOut(ipstream& is, mvinstream::mvleftout kind, const mvobject* object) {
    if (auto* program = dynamic_cast<mvinstream*>(&is)) {
        program->LeaveOut(kind, object);
    }
}

bool IsLeftOut(const ipstream& is, const mvobject* object) {
    const auto* program = dynamic_cast<const mvinstream*>(&is);
    return program != nullptr && program->IsLeftOut(object);
}

// The stream keeps no reference to an owned object: its id reads as null
// if it comes again.
int ReadOwnedObject(ipstream& is, const std::function<TStreamableBase*()>& make) {
    auto* program = dynamic_cast<mvinstream*>(&is);
    if (program == nullptr) {
        return is.result();
    }
    int32_t id = 0;
    mvobject* known = nullptr;
    const int result = program->ReadObjectId(id, known);
    if (result < 0) {
        is.setError(result);
        return is.result();
    }
    // Fails only when the table holds a real object for the id. An owned object's id is registered
    // with null below, so it passes this test and ends at the next one with no body read.
    if (result == mvinstream::KnownObject && known != nullptr) {
        is.setError(PS_BAD_REFERENCE);
        return is.result();
    }
    if (result != mvinstream::NewObject || id == 0) {
        return is.result();
    }
    program->RegisterObject(id, nullptr);
    // The record must be consumed even when there is no object for it, or the next read would
    // start inside it. The omission is noted only if the skip succeeded.
    if (TStreamableBase* object = make()) {
        ReadEmbeddedObject(is, *object);
    } else if (is.skipObject() >= 0) {
        program->LeaveOut(mvinstream::LeftOutRecord);
    }
    return is.result();
}

int ReadObjectReference(ipstream& is, mvaxisobject*& object, mvgrid* attachGrid) {
    // Without a grid the attach function is empty, which the overload tests before calling it.
    return ReadObjectReference(is, object, &mvaxisobject::CreateObjectOfType,
                               attachGrid != nullptr
                                   ? std::function<void(mvaxisobject&)>(
                                         [attachGrid](mvaxisobject& made) { made.SetAxis(attachGrid); })
                                   : nullptr);
}

int ReadObjectReference(ipstream& is, mvaxisobject*& object, mvobjectmaker make,
                        const std::function<void(mvaxisobject&)>& attach) {
    // Set again only for a known object or after a body was read whole, so a failed read leaves
    // the caller with null.
    object = nullptr;
    auto* program = dynamic_cast<mvinstream*>(&is);
    if (program == nullptr) {
        return MV_REFERENCE_NULL;
    }
    int32_t id = 0;
    mvobject* known = nullptr;
    const int result = program->ReadObjectId(id, known);
    if (result < 0) {
        is.setError(result);
        return is.error();
    }
    if (result == mvinstream::KnownObject) {
        object = dynamic_cast<mvaxisobject*>(known);
        // A null `known` is no mismatch: it is an id whose object could not be made. If id 5 had
        // an unknown type, a later 5 gives MV_REFERENCE_KNOWN with a null object.
        if (known != nullptr && object == nullptr) {
            is.setError(PS_CLASS_MISMATCH);
            return is.error();
        }
        return MV_REFERENCE_KNOWN;
    }
    if (id == 0) {
        return MV_REFERENCE_NULL;
    }
    const auto typeId = static_cast<int32_t>(is.readWord());
    if (!is.good()) {
        return is.error();
    }
    mvaxisobject* made = make(typeId);
    program->RegisterObject(id, made);
    if (made == nullptr) {
        // Nothing can be made for the id (a later reference to it gives
        // null); the stored body is passed over.
        is.skipObject();
        // A failed skip returns the stream's error instead of MV_UNKNOWN_OBJECT_TYPE, because the
        // caller may go on only from the end of the body.
        if (!is.good()) {
            return is.error();
        }
        program->LeaveOut(mvinstream::LeftOutObject);
        return MV_UNKNOWN_OBJECT_TYPE;
    }
    if (attach) {
        attach(*made);
    }
    if (ReadEmbeddedObject(is, *made) < 0) {
        return is.error();
    }
    object = made;
    return MV_REFERENCE_NEW;
}
