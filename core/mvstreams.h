// The program's object streams and the operations that every Streamer uses
// on them: embedded objects, base parts, platform pointers and the object
// references of the object-id table (mvinstream, mvoutstream).
//
// A reference is: the object's id (4 bytes); for an object met for the
// first time in the stream, its type id (word32) and the object as an
// embedded object follow. A repeated reference is the id alone, a null one
// 4 zero bytes. On a plain platform stream (not an mvinstream/mvoutstream)
// references are neither written nor read.
#pragma once

#include <cstdint>
#include <functional>

#include "core/mvfileinstream.h"
#include "core/mvfileoutstream.h"
#include "core/mvinstream.h"
#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvoutstream.h"
#include "core/mvresults.h"
#include "core/mvundoinstream.h"
#include "core/mvundooutstream.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"

class mvaxisobject;
class mvgrid;
class mvoutstream;

// Writes the object with its class's registered Streamer, framed: PS_OK or
// the stream's error.
int WriteEmbeddedObject(opstream& os, const TStreamableBase& object);
// The same for an object a page writes in each undo snapshot: when the
// stream has a record cache (mvrecordcache), the object's record kept from
// the last snapshot is written if it is still right.
int WriteCachedObject(opstream& os, const mvobject& object);
// The same where the caller has the stream's program side already.
int WriteCachedObject(opstream& os, mvoutstream& program, const mvobject& object);
// Reads a stored object into an existing object of the same class.
int ReadEmbeddedObject(ipstream& is, TStreamableBase& object);
// Writes an object through the platform's own pointer mechanism (generic
// list records), not through the object-id table.
int WriteObjectPointer(opstream& os, const TStreamableBase* object);

// Writes the part of a derived object that its base class Base stores: the
// base's class version as a word32, then the base Streamer's record.
template <class Base> void WriteBaseObject(const Base* object, opstream& os) {
    const typename Base::Streamer streamer(const_cast<Base*>(object));
    os.writeWord32(streamer.ClassVersion());
    streamer.Write(os);
}

// Reads the part written by WriteBaseObject<Base>: PS_OK, or the stream's
// error (a version the base does not know fails).
template <class Base> int ReadBaseObject(Base* object, ipstream& is) {
    const uint32_t version = is.getVersion() > 0 ? is.readWord32() : 0;
    if (!is.good()) {
        return is.error();
    }
    is.setError(typename Base::Streamer(object).Read(is, version));
    return is.result();
}

// Notes on the program's stream (nothing on a plain one) that a reader
// passed something over (mvinstream::LeaveOut), and asks whether an
// object read from it was.
void LeaveOut(ipstream& is, mvinstream::mvleftout kind, const mvobject* object = nullptr);
bool IsLeftOut(const ipstream& is, const mvobject* object);

// Results of ReadObjectReference besides a negative stream error.
enum mvreferenceresult : int {
    MV_REFERENCE_NULL = 0,  // a null reference, or nothing on a plain stream
    MV_REFERENCE_NEW = 1,   // an object met for the first time: made, registered and read
    MV_REFERENCE_KNOWN = 2, // an object read before in this stream (null if it could not be made)
};

// Writes a reference to the object: PS_OK or the stream's error.
int WriteObjectReference(opstream& os, const mvaxisobject* object);
// Reads a reference. An object met for the first time is made by the type-id
// factory, registered with the stream before its body is read (so that the
// body may refer back to it) and, when attachGrid is given, attached to that
// grid before its body is read. An unknown type id gives
// MV_UNKNOWN_OBJECT_TYPE with its stored body passed over, so the caller may
// go on with the next reference; object is then null.
int ReadObjectReference(ipstream& is, mvaxisobject*& object, mvgrid* attachGrid = nullptr);
// The same with another factory (the 3D objects'), and `attach` (when
// given) run on a new object before its body is read.
using mvobjectmaker = mvaxisobject* (*)(int32_t typeId);
int ReadObjectReference(ipstream& is, mvaxisobject*& object, mvobjectmaker make,
                        const std::function<void(mvaxisobject&)>& attach);

// Writes the id of an object that belongs to its writer alone (an
// equation's start-up options) and, the first time, its embedded record;
// id 0 for none. Nothing on a plain stream. PS_OK or the stream's error.
int WriteOwnedObject(opstream& os, const mvobject* object);
// Reads what WriteOwnedObject wrote: id 0 is none; a new id has `make`
// give the object to read into (null: the record is passed over); an id
// met before names another owner's object and fails with PS_BAD_REFERENCE.
// Nothing on a plain stream. PS_OK or the stream's error.
int ReadOwnedObject(ipstream& is, const std::function<TStreamableBase*()>& make);

// Reads one entry of a list record that keeps its objects by id (not by type
// id): id 0 gives null; an id read before gives the object made for it, if it
// is a T; a new id gives the object `make()` builds, registered with the
// stream before `read(object)` fills it, so its body may refer back to it.
// `make` may set the stream's error and return null; a null from it with the
// stream still good is a lack of memory. Returns a negative value when the
// list's reading must stop, else 0.
template <class T, class Make, class Read>
int ReadObjectEntry(ipstream& is, mvinstream& program, T*& object, Make make, Read read) {
    object = nullptr;
    int32_t id = 0;
    mvobject* known = nullptr;
    const int result = program.ReadObjectId(id, known);
    if (result < 0) {
        is.setError(result);
        return result;
    }
    if (result == mvinstream::KnownObject) {
        object = dynamic_cast<T*>(known);
        return 0;
    }
    if (id == 0) {
        return 0;
    }
    T* made = make();
    program.RegisterObject(id, made);
    if (made == nullptr) {
        if (is.good()) {
            is.setError(MV_OUT_OF_MEMORY);
        }
        return is.result();
    }
    if (read(*made) < 0) {
        return -1;
    }
    object = made;
    return 0;
}
