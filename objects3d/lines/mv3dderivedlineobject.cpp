/*
 * Keeps a straight line passing through its point while a source object steers it. SetParent files
 * the point with the base class and the source, filtered by AcceptSource, in source_; ComputeLine
 * then copies the point and asks the subclass's ComputeDirection for the direction. Reading goes
 * through the base record and drops a source that KeepsReadParent refuses.
 */
#include "objects3d/lines/mv3dderivedlineobject.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"

namespace {

constexpr int PointIndex = 0;
constexpr int SourceIndex = 1;

} // namespace

// Construction

mv3dderivedlineobject::mv3dderivedlineobject(StreamableInit) : mv3dstraightlineobject(streamableInit) {}

// Overridden operations

int mv3dderivedlineobject::Edit(TWindow*, mvstring&) {
    return 1;
}

void mv3dderivedlineobject::SetParent(mvaxisobject* parent, int index) {
    if (index == PointIndex) {
        mv3dstraightlineobject::SetParent(parent, index);
    } else if (index == SourceIndex) {
        // A parent of the wrong kind gives null here, which also forgets the source held before.
        source_ = AcceptSource(parent);
    }
}

void mv3dderivedlineobject::RemoveParent(mvaxisobject* parent, int index) {
    mv3dstraightlineobject::RemoveParent(parent, index);
    if (parent != nullptr && parent == source_) {
        source_ = nullptr;
    }
}

int mv3dderivedlineobject::GetParentCount() const {
    // Index 2 is counted but GetParent answers null for it, so a walk over the parents has to
    // accept null.
    return constructionVariant_ != 0 ? 3 : 1;
}

mvaxisobject* mv3dderivedlineobject::GetParent(int index) const {
    switch (index) {
    case PointIndex:
        return mv3dstraightlineobject::GetParent(PointIndex);
    case SourceIndex:
        return source_;
    default:
        return nullptr;
    }
}

int mv3dderivedlineobject::ComputeLine() {
    auto* point = dynamic_cast<mv3dcursor*>(mv3dstraightlineobject::GetParent(PointIndex));
    if (point == nullptr) {
        return 0;
    }
    x0_.SetValue(point->Coordinate(0).GetValue());
    y0_.SetValue(point->Coordinate(1).GetValue());
    z0_.SetValue(point->Coordinate(2).GetValue());
    double direction[3];
    const int result = ComputeDirection(*point, direction);
    // The point is already stored and direction is still unset, so leaving here shifts the line
    // parallel to itself: with direction (0, 0, 1) kept and the point moved to (1, 2, 3), it runs
    // through (1, 2, 3) along z.
    if (result < 1) {
        return result;
    }
    dx_.SetValue(direction[0]);
    dy_.SetValue(direction[1]);
    dz_.SetValue(direction[2]);
    return 1;
}

// Persistence
//
// Record, version 1: word32 2 and the straight line's record (its variant
// word and its parents: the point, the source and an empty third). Other
// versions are not read.

void mv3dderivedlineobject::WriteDerivedLine(const mv3dderivedlineobject& line, opstream& os) {
    WriteBaseObject<mv3dstraightlineobject>(&line, os);
}

int mv3dderivedlineobject::ReadDerivedLine(mv3dderivedlineobject& line, ipstream& is, uint32_t classVersion) {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    if (ReadBaseObject<mv3dstraightlineobject>(&line, is) == PS_OK &&
        !KeepsReadParent(is, line, line.source_)) {
        line.source_ = nullptr;
    }
    return is.result();
}
