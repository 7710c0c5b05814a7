// Shared by the tests of 3D points, lines and vectors: a page grid with its
// grid snap at spacing 1, a parent object of any curve kind that places
// held points by a rule of the test, and stream helpers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "scene3d/mv3daxisobject.h"
#include "scene3d/mv3dgridsnap.h"
#include "scene3d/mvdirectx3dgrid.h"

// A parent of a chosen curve kind; ConstrainPoint runs `place` (placed:
// return 0) and logs the flags it was given.
class mv3dtestparent : public mv3daxisobject {
public:
    using Place = std::function<int(double* x, double* y, double* z, double* p1, double* p2, int flags)>;

    explicit mv3dtestparent(int32_t kind, Place place = nullptr) : place_(std::move(place)) {
        curveKind_ = kind;
    }
    int ConstrainPoint(mv3dgridsnap*, double* x, double* y, double* z, double* p1, double* p2,
                       int flags) override {
        lastFlags = flags;
        return place_ ? place_(x, y, z, p1, p2, flags) : 0;
    }
    void SetTypeId(int32_t typeId) { typeId_ = typeId; }
    int GetTypeId() const override { return typeId_; }

    int lastFlags = -1;

private:
    Place place_;
    int32_t typeId_ = 599;
};

// The axes box -4 to 4 and a grid snap of spacing 1 from 0.
struct mv3dtestpage {
    mv3dtestpage() {
        snap.SetGrid(&grid);
        snap.xSpacing = snap.ySpacing = snap.zSpacing = 1.0;
        snap.xOrigin = snap.yOrigin = snap.zOrigin = 0.0;
    }
    mvdirectx3dgrid grid;
    mv3dgridsnap snap;
};

// The object's bytes on a page stream, and an object read back from them.
inline std::string WriteRecord(const TStreamableBase& object) {
    std::stringbuf buffer;
    mvmemoryoutstream os(&buffer, false);
    EXPECT_EQ(os.writeObject(object), PS_OK);
    return buffer.str();
}

inline int ReadRecord(const std::string& bytes, TStreamableBase& object) {
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    return is.readObject(object);
}
