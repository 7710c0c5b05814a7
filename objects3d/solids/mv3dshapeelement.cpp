#include "objects3d/solids/mv3dshapeelement.h"

#include <new>

#include "core/mvstreams.h"
#include "core/mvvalidatedtriplevalues.h"

bool mv3dshapeelement::IsComplete() const {
    for (int index = 0; index < cornerCount_; ++index) {
        if (corners_[index] == nullptr) {
            return false;
        }
    }
    return true;
}

bool mv3dshapeelement::Uses(const mvvalidatedtriplevalues* vertex) const {
    for (int index = 0; index < cornerCount_; ++index) {
        if (corners_[index] == vertex) {
            return true;
        }
    }
    return false;
}

bool mv3dshapeelement::IsDrawable() const {
    if (!IsComplete()) {
        return false;
    }
    for (int index = 0; index < cornerCount_; ++index) {
        if (!corners_[index]->IsValid()) {
            return false;
        }
    }
    return true;
}

// Persistence
//
// Record, version 1 (the triangle's and the line's alike):
//   the mvobject part: word32 1
//   label: mvstring record, embedded
//   three (triangle) or two (line) vertex references: the vertex's id
//     (word32, 0 for none), followed the first time by its
//     mvvalidatedtriplevalues record, embedded
// On a stream that is not the program's the corners are not written.

void mv3dshapeelement::WriteElement(opstream& os) const {
    WriteBaseObject<mvobject>(this, os);
    WriteEmbeddedObject(os, label);
    auto* program = dynamic_cast<mvoutstream*>(&os);
    if (program == nullptr) {
        return;
    }
    for (int index = 0; index < cornerCount_; ++index) {
        if (program->WriteObjectId(corners_[index]) == mvoutstream::FirstMeeting &&
            corners_[index] != nullptr) {
            WriteEmbeddedObject(os, *corners_[index]);
        }
    }
}

int mv3dshapeelement::ReadElement(ipstream& is, uint32_t classVersion) {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    if (ReadBaseObject<mvobject>(this, is) != PS_OK || ReadEmbeddedObject(is, label) != PS_OK) {
        return is.result();
    }
    auto* program = dynamic_cast<mvinstream*>(&is);
    if (program == nullptr) {
        return is.result();
    }
    for (int index = 0; index < cornerCount_ && is.good(); ++index) {
        mvvalidatedtriplevalues* vertex = nullptr;
        ReadObjectEntry(
            is, *program, vertex, [] { return new (std::nothrow) mvvalidatedtriplevalues(); },
            [&is](mvvalidatedtriplevalues& made) { return ReadEmbeddedObject(is, made); });
        corners_[index] = vertex;
    }
    return is.result();
}
