#include "core/mvstreams.h"

#include "core/mvaxisobject.h"

int WriteEmbeddedObject(opstream& os, const TStreamableBase& object) {
    return os.writeObject(object);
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
    if (result == mvoutstream::FirstMeeting && object != nullptr) {
        os.writeWord32(static_cast<uint32_t>(object->GetTypeId()));
        WriteEmbeddedObject(os, *object);
    }
    return os.result();
}

int ReadObjectReference(ipstream& is, mvaxisobject*& object, mvgrid* attachGrid) {
    return ReadObjectReference(is, object, &mvaxisobject::CreateObjectOfType,
                               attachGrid != nullptr
                                   ? std::function<void(mvaxisobject&)>(
                                         [attachGrid](mvaxisobject& made) { made.SetAxis(attachGrid); })
                                   : nullptr);
}

int ReadObjectReference(ipstream& is, mvaxisobject*& object, mvobjectmaker make,
                        const std::function<void(mvaxisobject&)>& attach) {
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
        return is.good() ? MV_UNKNOWN_OBJECT_TYPE : is.error();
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
