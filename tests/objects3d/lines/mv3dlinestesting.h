// Shared by the tests of 3D points, lines and vectors: a page grid with its
// grid snap at spacing 1, a parent object of any curve kind that places
// held points by a rule of the test, points and constructions linked as
// the page links them, and stream helpers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "scene3d/mv3daxisobject.h"
#include "scene3d/mv3daxisobjectlist.h"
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

// A plane a x + b y + c z = d that points lie on, answered while
// `answers` is set (a parent of the curve kind given, a plane solved for z
// by default).
class mv3dtestplane : public mv3dtestparent {
public:
    mv3dtestplane(double a, double b, double c, double d, int32_t kind = 7)
        : mv3dtestparent(kind), coefficients{a, b, c, d} {}
    bool GetPlane(double* a, double* b, double* c, double* d) override {
        *a = coefficients[0];
        *b = coefficients[1];
        *c = coefficients[2];
        *d = coefficients[3];
        return answers;
    }

    double coefficients[4];
    bool answers = true;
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

// Points, vectors and constructions on the test page, each parent taking
// the construction as a dependant; the list owns them all and streams them
// as the page does.
struct mv3dtestconstructions {
    // A point, held on `on` when given, in the page's angle unit as the
    // page makes one.
    mv3dcursor* Point(double x, double y, double z, mv3daxisobject* on = nullptr) {
        auto* point = new mv3dcursor(x, y, z);
        point->Set3dGrid(&page.grid);
        point->SetGridSnap(&page.snap);
        point->angleModeSeen = page.grid.angleMode;
        if (on != nullptr) {
            on->AddChild(point);
            point->SetParent(on, 0);
        }
        list.GetInstance()->Append(point);
        return point;
    }
    // A typed vector from the start point.
    mv3dvectorobject* Vector(mv3dcursor* start, double dx, double dy, double dz) {
        auto* vector = Link(new mv3dvectorobject(), {start});
        const double components[3] = {dx, dy, dz};
        for (int index = 0; index < 3; ++index) {
            vector->Component(index).SetValue(components[index]);
        }
        vector->Recalculate();
        return vector;
    }
    template <class T> T* Link(T* object, const std::vector<mv3daxisobject*>& parents, int32_t variant = -1) {
        object->SetConstructionVariant(variant);
        object->Set3dGrid(&page.grid);
        for (size_t index = 0; index < parents.size(); ++index) {
            parents[index]->AddChild(object);
            object->SetParent(parents[index], static_cast<int>(index));
        }
        list.GetInstance()->Append(object);
        object->Recalculate();
        return object;
    }
    template <class T>
    T* Link(T* object, std::initializer_list<mv3daxisobject*> parents, int32_t variant = -1) {
        return Link(object, std::vector<mv3daxisobject*>(parents), variant);
    }

    mv3dtestpage page;
    mv3daxisobjectlist list;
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

// The list written as a page writes it and read back into `read`: PS_OK
// or the failure.
inline int ReadBackList(const mv3daxisobjectlist& list, mv3daxisobjectlist& read) {
    std::stringbuf buffer;
    mvmemoryoutstream os(&buffer, false);
    const int written = os.writeObject(list);
    if (written != PS_OK) {
        return written;
    }
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    return is.readObject(read);
}
