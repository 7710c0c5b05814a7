// The parent rule of 3D records: an object read keeps a parent only when
// that parent's list of dependants names it back. A parent still being read
// around the dependant is checked when its record ends, and a stream that
// breaks the rule then fails; no object read keeps a parent that goes with
// the stream (AddressSanitizer sees any that does when the read objects go).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "objects3d/lines/mv3dstraightlineobject.h"
#include "objects3d/solids/mv3dplaneobject.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"

namespace {

// A dependant of the point `named` (and of points of its own), linked as
// the page links it.
using makedependant = std::function<mv3daxisobject*(mv3dtestconstructions&, mv3dcursor* named)>;

struct dependantkind {
    const char* name;
    makedependant make;
};

const dependantkind DependantKinds[] = {
    {"a plane through three points",
     [](mv3dtestconstructions& page, mv3dcursor* named) -> mv3daxisobject* {
         return page.Link(new mv3dplaneobject(), {named, page.Point(1, 0, 2), page.Point(0, 3, 1)},
                          mv3dplaneobject::KIND_THREE_POINTS);
     }},
    {"a line through two points",
     [](mv3dtestconstructions& page, mv3dcursor* named) -> mv3daxisobject* {
         return page.Link(new mv3dstraightlineobject(), {named, page.Point(1, 2, 2)},
                          mv3dstraightlineobject::THROUGH_TWO_POINTS);
     }},
    {"a vector from a point",
     [](mv3dtestconstructions& page, mv3dcursor* named) -> mv3daxisobject* {
         return page.Vector(named, 1, 1, 0);
     }},
};

void Unlink(mv3daxisobject& parent, mv3daxisobject& dependant) {
    const_cast<mvdoublelist&>(parent.GetChildren())
        .GetInstance()
        ->RemoveObject(&dependant, mvdoublelistinstance::RemoveByFlag);
}

// Every parent of every object read is an object read too.
void ExpectParentsAmongRead(const mv3daxisobjectlist& read) {
    std::set<const mvaxisobject*> objects;
    const mvdoublelistinstance& instance = *read.GetInstance();
    for (int index = 0; index < instance.GetCount(); ++index) {
        objects.insert(dynamic_cast<const mvaxisobject*>(instance.GetAt(index)));
    }
    for (const mvaxisobject* object : objects) {
        for (int index = 0; object != nullptr && index < object->GetParentCount(); ++index) {
            const mvaxisobject* parent = object->GetParent(index);
            EXPECT_TRUE(parent == nullptr || objects.contains(parent)) << "parent " << index;
        }
    }
}

// The dependant is read while the named point's record is still being
// read: the point's parents come first in its record, and the dependant
// comes in the list of dependants of the point's parent (a vector the point
// is held on). The point is written first.
struct deferredgraph {
    explicit deferredgraph(const makedependant& make) {
        mv3dcursor* start = page.Point(0, 0, 0);
        mv3dvectorobject* vector = page.Vector(start, 2, 0, 0);
        named = page.Point(1, 0, 0, vector);
        named->state = mv3dcursor::STATE_ON_OBJECT;
        dependant = make(page, named);
        vector->AddChild(dependant);
        written.GetInstance()->Append(named);
        const mvdoublelistinstance& all = *page.list.GetInstance();
        for (int index = 0; index < all.GetCount(); ++index) {
            if (all.GetAt(index) != named) {
                written.GetInstance()->Append(all.GetAt(index));
            }
        }
    }

    mv3dtestconstructions page;
    mv3dcursor* named = nullptr;
    mv3daxisobject* dependant = nullptr;
    mv3daxisobjectlist written;
};

} // namespace

TEST(ParentRule3d, ADependantOfAParentStillBeingReadIsCheckedWhenThatRecordEnds) {
    for (const dependantkind& kind : DependantKinds) {
        SCOPED_TRACE(kind.name);
        {
            deferredgraph graph(kind.make);
            mv3daxisobjectlist read{streamableInit};
            ASSERT_EQ(ReadBackList(graph.written, read), PS_OK) << "the named point lists its dependant";
            ExpectParentsAmongRead(read);
        }
        deferredgraph graph(kind.make);
        Unlink(*graph.named, *graph.dependant);
        mv3daxisobjectlist read{streamableInit};
        EXPECT_EQ(ReadBackList(graph.written, read), PS_BAD_REFERENCE);
        ExpectParentsAmongRead(read);
    }
}

// A parent whose record ended without naming the dependant is let go at
// once, and the read goes on: a record read alone meets its parents, whose
// lists name a copy of it.
TEST(ParentRule3d, ADependantLetsGoAParentReadBeforeThatDoesNotNameIt) {
    for (const dependantkind& kind : DependantKinds) {
        SCOPED_TRACE(kind.name);
        mv3dtestconstructions page;
        mv3dcursor* named = page.Point(0, 0, 0);
        mv3daxisobject* dependant = kind.make(page, named);
        Unlink(*named, *dependant);
        mv3daxisobjectlist read{streamableInit};
        ASSERT_EQ(ReadBackList(page.list, read), PS_OK);
        ExpectParentsAmongRead(read);
        const mvdoublelistinstance& objects = *read.GetInstance();
        const auto* readNamed = dynamic_cast<const mvaxisobject*>(objects.GetAt(0));
        const auto* readDependant = dynamic_cast<const mvaxisobject*>(objects.GetAt(objects.GetCount() - 1));
        ASSERT_NE(readDependant, nullptr);
        for (int index = 0; index < readDependant->GetParentCount(); ++index) {
            EXPECT_NE(readDependant->GetParent(index), readNamed) << "parent " << index;
        }
    }
}
