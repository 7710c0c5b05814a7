/*
 * Draws a vector whose tail follows a point and whose components come from a source object. The
 * base class sets the tail, then the subclass's ComputeComponents supplies the three components;
 * source_ is held here, while the tail stays in the base class's start_. The two static functions
 * stream that state through the base record.
 */
#include "objects3d/lines/mv3dderivedvectorobject.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"

namespace {

constexpr int TailIndex = 0;
constexpr int SourceIndex = 1;

} // namespace

// Construction

mv3dderivedvectorobject::mv3dderivedvectorobject(StreamableInit) : mv3dvectorobject(streamableInit) {}

// Overridden operations

int mv3dderivedvectorobject::Edit(TWindow*, mvstring&) {
    return 1;
}

void mv3dderivedvectorobject::SetParent(mvaxisobject* parent, int index) {
    if (index == TailIndex) {
        mv3dvectorobject::SetParent(parent, index);
    } else if (index == SourceIndex) {
        source_ = AcceptSource(parent);
    }
}

void mv3dderivedvectorobject::RemoveParent(mvaxisobject* parent, int index) {
    mv3dvectorobject::RemoveParent(parent, index);
    // Matched by address, not by index, after the base class has handled the same removal.
    if (parent != nullptr && parent == source_) {
        source_ = nullptr;
    }
}

mvaxisobject* mv3dderivedvectorobject::GetParent(int index) const {
    switch (index) {
    case TailIndex:
        return start_;
    case SourceIndex:
        return source_;
    default:
        return nullptr;
    }
}

int mv3dderivedvectorobject::ComputeLine() {
    // Runs first because the components are those at the tail, which has to be current when the
    // subclass is asked.
    const int result = mv3dvectorobject::ComputeLine();
    if (result < 1) {
        return result;
    }
    double components[3];
    // On false the array is unset and must not be read; the old components stay.
    if (ComputeComponents(components)) {
        dx_.SetValue(components[0]);
        dy_.SetValue(components[1]);
        dz_.SetValue(components[2]);
    }
    return result;
}

// Persistence
//
// Record, version 1: word32 4 and the vector's record (its variant word and
// its parents: the tail and the source). Other versions are not read.

void mv3dderivedvectorobject::WriteDerivedVector(const mv3dderivedvectorobject& vector, opstream& os) {
    WriteBaseObject<mv3dvectorobject>(&vector, os);
}

int mv3dderivedvectorobject::ReadDerivedVector(mv3dderivedvectorobject& vector, ipstream& is,
                                               uint32_t classVersion) {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    if (ReadBaseObject<mv3dvectorobject>(&vector, is) == PS_OK &&
        !KeepsReadParent(is, vector, vector.source_)) {
        vector.source_ = nullptr;
    }
    return is.result();
}
