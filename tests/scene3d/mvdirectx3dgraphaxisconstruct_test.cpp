// Construction from the selection on the 3D page, with test classes in the
// 3D factory: the parents each rule wires and their order, dialogs and
// their cancel, head points of vectors, the page's colours, selections that
// do not fit, transformations of a shape, grouping, extending and
// ungrouping shapes, deleting a corner point, attaching a point, and text
// boxes for the selection.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/TMVantaApp.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dstraightlinebaseobject.h"
#include "objects3d/lines/mv3dvectorcursor.h"
#include "objects3d/solids/mv3ddependenttextbox.h"
#include "objects3d/solids/mv3dgroupdialog.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/spread.h"
#include "platform/win/winuser.h"
#include "scene3d/mv3dtypeidregistration.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// A construction of the tests: any number of parents, a set answer to its
// dialog, and a count of the live ones.
class mvwiredobject : public mv3daxisobject {
public:
    // The constructor and destructor both touch the shared count, so a test can tell whether the
    // scene deleted an object it gave up, even when no pointer to it is left.
    mvwiredobject() { ++Live(); }
    ~mvwiredobject() override { --Live(); }
    // Parents may come in any index order: the vector grows to index + 1 and a skipped place stays
    // null. SetParent(p, 2) on a new object gives {null, null, p}. An object that was never wired
    // keeps an empty vector, which the intersection test relies on.
    void SetParent(mvaxisobject* parent, int index) override {
        if (index >= static_cast<int>(parents.size())) {
            parents.resize(static_cast<size_t>(index) + 1, nullptr);
        }
        parents[static_cast<size_t>(index)] = parent;
    }
    int GetParentCount() const override { return static_cast<int>(parents.size()); }
    // An index outside the vector gives null, so callers may ask for a parent that was never set.
    mvaxisobject* GetParent(int index) const override {
        return index >= 0 && index < GetParentCount() ? parents[static_cast<size_t>(index)] : nullptr;
    }
    // Stands in for the construction dialog without opening a window. It counts the call and
    // returns the set answer: 1 is IDOK, 2 is IDCANCEL.
    int Edit(TWindow*, mvstring&) override {
        ++Edits();
        return Answer();
    }

    // Plain pointers in index order, not owned here. Tests compare the whole vector, so number and
    // order of the parents are checked at once.
    std::vector<mvaxisobject*> parents;

    // A function-local static of the non-template base, so there is one count for the objects of
    // all type ids. SetUp does not reset it, so a test must compare with a value it read earlier.
    static int& Live() {
        static int live = 0;
        return live;
    }
    // Shared by all wired objects, because the scene creates the object itself and a test has no
    // instance to configure beforehand.
    static int& Answer() {
        static int answer = 1;
        return answer;
    }
    static int& Edits() {
        static int edits = 0;
        return edits;
    }
};

// The type id is a template argument so that each id has a class of its own, which a lambda
// without captures can create.
template <int32_t TypeId> class mvwired : public mvwiredobject {
public:
    int GetTypeId() const override { return TypeId; }
};

// A line or other line-like object with its own type id.
class mvtestline : public mv3dstraightlinebaseobject {
public:
    // Every instance is the same line through the origin along x with the straight-line flag set,
    // whatever its id. When the scene treats two of them differently, the type id is the reason.
    explicit mvtestline(int32_t typeId) : typeId_(typeId) {
        SetPointAndComponents(0, 0, 0, 1, 0, 0);
        SetFlags(GetFlags() | mvaxisobject::FLAG_STRAIGHT_LINE);
    }
    int GetTypeId() const override { return typeId_; }

private:
    int32_t typeId_;
};

// A surface for points to lie on.
class mvtestsurface : public mv3daxisobject {
public:
    int GetTypeId() const override { return 70; }
};

// A surface without a name, with a details text.
class mvnamelesssurface : public mvtestsurface {
public:
    // The empty name makes the text box fall back on the details text below.
    mvstring GetName() const override { return mvstring(); }
    mvstring GetDetailsText(int) override { return mvstring(u"z=0"); }
};

// The test keeps the returned registration in a local variable for as long as it constructs
// objects of this id. An id without one, such as 599 below, yields no object.
template <int32_t TypeId> mv3dtypeidregistration Register() {
    return mv3dtypeidregistration(TypeId, []() -> mv3daxisobject* { return new mvwired<TypeId>(); });
}

// gtest builds a new fixture for each test, so the scene and its lists start empty. The counters
// in mvwiredobject are static and outlive it, hence SetUp.
class Construct3d : public ::testing::Test {
protected:
    // A test that sets the answer to cancel would otherwise hand it on to the next test. Live() is
    // left alone because it follows real objects.
    void SetUp() override {
        mvwiredobject::Answer() = 1;
        mvwiredobject::Edits() = 0;
    }
    // Puts a point at (x, 0, 0) on the scene's points list, selected unless told otherwise. The
    // list keeps the pointer and the tests never delete it, so the reference is good for as long
    // as the scene keeps the point.
    mv3dcursor& AddPoint(double x, bool selected = true) {
        auto* point = new mv3dcursor(x, 0, 0);
        point->Set3dGrid(&scene.grid);
        point->SetSelected(selected ? 1 : 0);
        scene.points.GetInstance()->Append(point);
        return *point;
    }
    // Returns the caller's own type, so a test can go on using members of the class it passed in.
    // As with points, the object is handed to the scene's list and not deleted here.
    template <class T> T& AddObject(T* object, bool selected = true) {
        object->Set3dGrid(&scene.grid);
        object->SetSelected(selected ? 1 : 0);
        scene.objects.GetInstance()->Append(object);
        return *object;
    }
    // Makes the point the current one of its list and leaves its selected state alone. The two are
    // separate: selection decides which points take part, the current one decides which comes
    // last.
    void Click(mv3daxisobject& point) { scene.points.GetInstance()->MoveToObject(&point); }
    // New constructions are appended, so the newest is at count - 1. The cast gives null when that
    // entry is not a wired object, for example when nothing was added after a plain surface; tests
    // check for null before using it.
    mvwiredobject* Last(mv3daxisobjectlist& list) {
        mvdoublelistinstance* instance = list.GetInstance();
        return dynamic_cast<mvwiredobject*>(instance->GetAt(instance->GetCount() - 1));
    }
    // Looks at the link from parent to child, which is stored apart from the child's own list of
    // parents. A complete wiring needs both, so the tests check both.
    static bool HasChild(mvaxisobject& parent, mvaxisobject* child) {
        return parent.GetChildren().GetInstance()->IndexOf(child, 0) >= 0;
    }
    int Count(mv3daxisobjectlist& list) { return list.GetInstance()->GetCount(); }
    mv3dgroupobject* LastShape() {
        mvdoublelistinstance* instance = scene.objects.GetInstance();
        return dynamic_cast<mv3dgroupobject*>(instance->GetAt(instance->GetCount() - 1));
    }
    // Group objects have no public parents vector like the wired ones, so their parents are
    // collected through the accessors for comparison in one go.
    static std::vector<mvaxisobject*> ParentsOf(const mvaxisobject& object) {
        std::vector<mvaxisobject*> parents;
        for (int index = 0; index < object.GetParentCount(); ++index) {
            parents.push_back(object.GetParent(index));
        }
        return parents;
    }

    // Declared first so that it is in force before the application and the scene are built and is
    // undone after they are gone. 0x0409 is US English, which keeps names and number formats
    // independent of the machine.
    const mvscopedlocale english_{0x0409};
    TMVantaApp application;
    mvdirectx3dgraphaxis scene;
};

TEST_F(Construct3d, ALineTakesTheOtherPointFirstAndTheOneClickedLast) {
    const auto line = Register<506>();
    mv3dcursor& a = AddPoint(1);
    mv3dcursor& b = AddPoint(2);
    // Neither selected nor a parent; it is made current so the test can see that adding the new
    // line does not leave the objects' cursor on that line.
    mvtestsurface& current = AddObject(new mvtestsurface, false);
    scene.objects.GetInstance()->MoveToObject(&current);
    Click(b);
    TColor next;
    // Must be read before constructing, because the construction uses this colour up: the second
    // line below gets a different one.
    scene.GetNextObjectColour(&next);
    ASSERT_EQ(scene.ConstructFromSelection(nullptr, 506, 6), 1);
    mvwiredobject* made = Last(scene.objects);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parents, (std::vector<mvaxisobject*>{&a, &b}));
    EXPECT_EQ(made->GetConstructionVariant(), 6);
    EXPECT_TRUE(HasChild(a, made));
    EXPECT_TRUE(HasChild(b, made));
    EXPECT_EQ(scene.objects.GetCurrent(), &current) << "the objects' cursor is put back";
    EXPECT_EQ(made->GetDrawOptions().lineColour, next);
    TColor contrast;
    scene.GetContrastColour(&contrast);
    EXPECT_EQ(made->GetDrawOptions().selectedColour, contrast);
    EXPECT_EQ(made->GetDrawOptions().fifthColour, contrast);
    EXPECT_EQ(made->GetDrawOptions().fillColour1, made->GetDrawOptions().lineColour);

    // Both points are still selected after the first construction, so moving the current point
    // alone turns {a, b} into {b, a}.
    Click(a);
    ASSERT_EQ(scene.ConstructFromSelection(nullptr, 506, 6), 1);
    EXPECT_EQ(Last(scene.objects)->parents, (std::vector<mvaxisobject*>{&b, &a})) << "clicked the other way";
    EXPECT_NE(Last(scene.objects)->GetDrawOptions().lineColour, next) << "the next colour";
    EXPECT_EQ(mvwiredobject::Edits(), 0) << "no dialog for a line through points";
}

TEST_F(Construct3d, TheMeanOfFivePointsKeepsTheirOrderAndIsAPoint) {
    const auto mean = Register<503>();
    std::vector<mvaxisobject*> five;
    for (int index = 0; index < 5; ++index) {
        five.push_back(&AddPoint(index));
    }
    // The last point added is made current, so the rule that the current point goes last agrees
    // with the order of adding. Clicking another one would give a different expected vector.
    Click(*dynamic_cast<mv3daxisobject*>(five.back()));
    ASSERT_EQ(scene.ConstructFromSelection(nullptr, 503, -1), 1);
    mvwiredobject* made = Last(scene.points);
    ASSERT_NE(made, nullptr) << "a mean goes to the points";
    EXPECT_EQ(made->parents, five);
    EXPECT_EQ(Count(scene.objects), 0);
}

TEST_F(Construct3d, ACancelledDialogLeavesNoTrace) {
    const auto tangentPlane = Register<517>();
    mvtestsurface& surface = AddObject(new mvtestsurface, false);
    mv3dcursor& point = AddPoint(0);
    // A point lying on a surface takes three settings: its state, its parent, and the surface's
    // link back to it. That link is why the surface has one child, not none, after the cancel.
    point.state = mv3dcursor::STATE_ON_OBJECT;
    point.SetParent(&surface, 0);
    surface.AddChild(&point);
    mvwiredobject::Answer() = 2;
    // Taken before the construction, so an equal count afterwards means the object made for the
    // dialog was destroyed again.
    const int live = mvwiredobject::Live();
    EXPECT_EQ(scene.ConstructFromSelection(nullptr, 517, -1), 0);
    // One call shows that the object was created and its dialog asked before the scene backed out,
    // so the checks below cover a real undo and not an early refusal.
    EXPECT_EQ(mvwiredobject::Edits(), 1);
    EXPECT_EQ(point.GetChildren().GetInstance()->GetCount(), 0) << "the point has no new dependant";
    EXPECT_EQ(surface.GetChildren().GetInstance()->GetCount(), 1) << "only the point";
    EXPECT_EQ(Count(scene.objects), 1);
    EXPECT_EQ(mvwiredobject::Live(), live) << "the object was deleted";

    // The same selection now succeeds, which also shows that the cancelled attempt left the point
    // and surface usable.
    mvwiredobject::Answer() = 1;
    ASSERT_EQ(scene.ConstructFromSelection(nullptr, 517, -1), 1);
    EXPECT_EQ(Last(scene.objects)->parents, (std::vector<mvaxisobject*>{&point, &surface}))
        << "the surface is the point's parent when no object is selected";
    EXPECT_EQ(scene.ConstructFromSelection(nullptr, 599, -1), 0) << "a class the factory does not make";
}

TEST_F(Construct3d, AnIntersectionNeedsTwoStraightLinesElseItHasNoParents) {
    const auto intersection = Register<700>();
    mvtestline& line = AddObject(new mvtestline(506));
    // Has the same geometry and flag as the first line; its type id 526 alone keeps it from
    // counting as a straight line here.
    mvtestline& notALine = AddObject(new mvtestline(526));
    // Still returns 1: the object is added to the points, but with no parents and no link from
    // either selected line.
    ASSERT_EQ(scene.ConstructFromSelection(nullptr, 700, -1), 1);
    mvwiredobject* made = Last(scene.points);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->parents.empty());
    EXPECT_FALSE(HasChild(line, made));
    // Leaves the first line selected, so with the next one there are again two objects, this time
    // both of accepted types. The second is made current and therefore comes last.
    notALine.SetSelected(0);
    mvtestline& second = AddObject(new mvtestline(507));
    scene.objects.GetInstance()->MoveToObject(&second);
    ASSERT_EQ(scene.ConstructFromSelection(nullptr, 700, -1), 1);
    EXPECT_EQ(Last(scene.points)->parents, (std::vector<mvaxisobject*>{&line, &second}));
}

TEST_F(Construct3d, AVectorGetsAHeadPoint) {
    const auto vector = Register<510>();
    mv3dcursor& tail = AddPoint(0);
    ASSERT_EQ(scene.ConstructFromSelection(nullptr, 510, -1), 1);
    EXPECT_EQ(mvwiredobject::Edits(), 1) << "a vector's components are typed";
    ASSERT_EQ(Count(scene.objects), 1);
    // The tail plus one new point for the head. The vector itself goes to the objects, so a single
    // command adds to two lists.
    ASSERT_EQ(Count(scene.points), 2);
    mvwiredobject* made = Last(scene.objects);
    EXPECT_EQ(made->parents, (std::vector<mvaxisobject*>{&tail}));
    // Index 0 is the tail, so the head is at 1. It depends on the vector and not the reverse: the
    // vector is its parent 0 and lists it as a child.
    auto* head = dynamic_cast<mv3dvectorcursor*>(scene.points.GetInstance()->GetAt(1));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetParent(0), made);
    EXPECT_TRUE(HasChild(*made, head));
    EXPECT_EQ(head->snap, 0);
    EXPECT_EQ(scene.points.GetCurrent(), &tail) << "the points' cursor is put back";
}

TEST_F(Construct3d, TransformationsOfAShape) {
    const auto rotation = Register<531>();
    mv3dgroupobject& shape = AddObject(new mv3dgroupobject);
    shape.SetFlags(shape.GetFlags() | mvaxisobject::FLAG_FILLED);
    mv3dcursor& vertex = AddPoint(0);
    // Makes the point a corner of the shape. It stays selected throughout, and the transformation
    // accepts it because it belongs to the shape; the point named extra does not and blocks the
    // command.
    shape.SetParent(&vertex, 0);
    mvtestline& line = AddObject(new mvtestline(506));
    mv3dcursor& extra = AddPoint(1);
    EXPECT_EQ(scene.AddTransformation(nullptr, 531, 3), 0) << "an extra point that is not a vertex";
    EXPECT_EQ(Count(scene.objects), 2);

    extra.SetSelected(0);
    mvwiredobject::Answer() = 2;
    // By now the selection is valid, so the refusal comes from the dialog. Both would-be parents
    // must then be free of the child.
    EXPECT_EQ(scene.AddTransformation(nullptr, 531, 3), 0);
    EXPECT_EQ(line.GetChildren().GetInstance()->GetCount(), 0) << "the line lets go on cancel";
    EXPECT_EQ(shape.GetChildren().GetInstance()->GetCount(), 0);

    mvwiredobject::Answer() = 1;
    ASSERT_EQ(scene.AddTransformation(nullptr, 531, 3), 1);
    mvwiredobject* made = Last(scene.objects);
    ASSERT_NE(made, nullptr);
    // The shape comes first and the line that defines the rotation second, although the line was
    // the last object added.
    EXPECT_EQ(made->parents, (std::vector<mvaxisobject*>{&shape, &line}));
    EXPECT_EQ(made->GetConstructionVariant(), 3);
    EXPECT_TRUE(HasChild(shape, made));
    EXPECT_TRUE(HasChild(line, made));
    EXPECT_NE(made->GetFlags() & mvaxisobject::FLAG_FILLED, 0u) << "filled like its shape";
}

TEST_F(Construct3d, GroupingPointsMakesAShapeAndUngroupingDeletesIt) {
    EXPECT_EQ(scene.GroupOrUngroupShape(false), 0) << "no points";
    // A braced list is evaluated from left to right, so the points enter the scene in the order
    // they stand in the vector. The comparison of parents below needs that.
    std::vector<mv3dcursor*> three = {&AddPoint(0), &AddPoint(1), &AddPoint(2)};
    // The number of selected points picks the kind of shape: three make one filled triangle, while
    // four, further down, make an open chain of lines.
    ASSERT_EQ(scene.GroupOrUngroupShape(false), 1);
    mv3dgroupobject* triangle = LastShape();
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(ParentsOf(*triangle), std::vector<mvaxisobject*>(three.begin(), three.end()));
    EXPECT_EQ(triangle->GetRenderMode(), mv3dgroupobject::MODE_FILLED);
    EXPECT_EQ(triangle->GetTriangles().GetInstance()->GetCount(), 1);
    // Compares with the whole mask because both bits must be set; a test for non-zero would pass
    // with one of them.
    EXPECT_EQ(triangle->GetFlags() & 0xC00u, 0xC00u) << "filled";
    EXPECT_NE(triangle->IsSelected(), 0);
    EXPECT_EQ(triangle->GetDrawOptions().lineColour, TColor::LtBlue);

    // The old points and the triangle must be out of the selection, or the next call would not see
    // just the four new points.
    for (mvaxisobject* point : three) {
        point->SetSelected(0);
    }
    triangle->SetSelected(0);
    std::vector<mv3dcursor*> four = {&AddPoint(3), &AddPoint(4), &AddPoint(5), &AddPoint(6)};
    ASSERT_EQ(scene.GroupOrUngroupShape(false), 1);
    mv3dgroupobject* lines = LastShape();
    ASSERT_NE(lines, triangle);
    EXPECT_EQ(ParentsOf(*lines), std::vector<mvaxisobject*>(four.begin(), four.end()));
    EXPECT_EQ(lines->GetRenderMode(), mv3dgroupobject::MODE_LINES);
    // A chain through n points has n - 1 lines, so 4 points give 3. The fifth point below brings
    // it to 4.
    EXPECT_EQ(lines->GetLines().GetInstance()->GetCount(), 3);
    EXPECT_EQ(lines->GetFlags() & 0xC00u, 0u) << "unfilled";

    // A point joined to the last corner extends the shape by a line.
    for (mvaxisobject* point : {four[0], four[1], four[2]}) {
        point->SetSelected(0);
    }
    // Selected now are the chain's last corner, four[3], and this new point. That pair makes the
    // call add a line to the existing shape, with the new point as parent 4.
    mv3dcursor& fifth = AddPoint(7);
    ASSERT_EQ(scene.GroupOrUngroupShape(false), 1);
    EXPECT_EQ(LastShape(), lines) << "extended, not a new shape";
    EXPECT_EQ(lines->GetParentCount(), 5);
    EXPECT_EQ(lines->GetParent(4), &fifth);
    EXPECT_EQ(lines->GetLines().GetInstance()->GetCount(), 4);

    // Ungrouping is given the shape both as the current object and as a selected one.
    scene.objects.GetInstance()->MoveToObject(lines);
    lines->SetSelected(1);
    ASSERT_EQ(scene.GroupOrUngroupShape(true), 1);
    // The triangle from the first part is the one left. The points are 3 + 4 + 1 = 8, none of them
    // removed with the shape.
    EXPECT_EQ(Count(scene.objects), 1);
    EXPECT_EQ(Count(scene.points), 8) << "the vertices stay";
}

TEST_F(Construct3d, DeletingACornerPointKeepsTheShapeWithItsPlace) {
    std::vector<mv3dcursor*> corners = {&AddPoint(0), &AddPoint(1), &AddPoint(2), &AddPoint(3)};
    corners[3]->SetSelected(0);
    ASSERT_EQ(scene.GroupOrUngroupShape(false), 1);
    mv3dgroupobject* shape = LastShape();
    // All four points are selected at this moment, one too many for a shape of triangles, so the
    // call changes nothing and returns 0.
    corners[3]->SetSelected(1);
    ASSERT_EQ(scene.GroupOrUngroupShape(false), 0) << "a triangle shape takes three points at a time";
    // Leaves corners 1, 2 and 3 selected, of which 1 and 2 already belong to the shape. The new
    // triangle shares that edge.
    corners[0]->SetSelected(0);
    ASSERT_EQ(scene.GroupOrUngroupShape(false), 1);
    EXPECT_EQ(shape->GetTriangles().GetInstance()->GetCount(), 2);
    // Two triangles have 6 corners; the 2 shared ones are stored once, which leaves 4 vertices.
    EXPECT_EQ(shape->GetVertices().GetInstance()->GetCount(), 4) << "shared corners";
    shape->SetSelected(0);
    // Removes a corner that both triangles use. The pointer corners[2] is not used again after
    // this call.
    ASSERT_EQ(scene.DeletePoint(corners[2]), 1);
    EXPECT_EQ(Count(scene.objects), 1) << "the shape stays";
    EXPECT_EQ(shape->GetParentCount(), 3);
    EXPECT_EQ(shape->GetTriangles().GetInstance()->GetCount(), 2) << "the corner stays a plain vertex";
    EXPECT_EQ(shape->GetVertices().GetInstance()->GetCount(), 4);
    // The points left are corners 0, 1 and 3, so corner 3 is now the third of them and its vertex
    // is expected at index 2. A vertex list that kept its old order would pair it with the wrong
    // corner.
    EXPECT_EQ(shape->VertexOf(corners[3]), shape->GetVertices().GetInstance()->GetAt(2))
        << "the points still pair with their own corners";
}

// "Enter Shape...": a triangle typed in the dialog joins the page with a
// point at each corner; a cancelled dialog adds nothing.
TEST_F(Construct3d, AShapeTypedInItsDialogJoinsThePage) {
    mvscripteddialogs script;
    // Answers are taken in the order they are queued, so this one must be in place before
    // EnterShape opens its dialog.
    script.Press(IDCANCEL);
    EXPECT_EQ(scene.EnterShape(nullptr), 0);
    EXPECT_EQ(Count(scene.objects), 0);
    script
        .Act([](HWND dialog) {
            HWND grid = GetDlgItem(dialog, mv3dgroupdialog::GridId);
            // Fills columns 1 to 4 of rows 1 to 3: tabs part the columns and line breaks the rows.
            // The first three columns are x, y and z, so the corners are (0,0,0), (1,0,0) and
            // (0,1,0).
            SSSetRangeText(grid, 1, 1, 4, 3, u"0\t0\t0\t1\r\n1\t0\t0\t1\r\n0\t1\t0\t1", -1);
            // The test sends the grid's change notice itself, so that the dialog learns of the new
            // cells before the Add button is clicked.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(mv3dgroupdialog::GridId, SSN_DATACHANGE),
                         reinterpret_cast<LPARAM>(grid));
            SendMessageW(GetDlgItem(dialog, mv3dgroupdialog::AddId), BM_CLICK, 0, 0);
        })
        .Press(IDOK);
    ASSERT_EQ(scene.EnterShape(nullptr), 1);
    mv3dgroupobject* shape = LastShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetTriangles().GetInstance()->GetCount(), 1);
    ASSERT_EQ(shape->GetParentCount(), 3);
    EXPECT_EQ(Count(scene.points), 3);
    // Parent 1 comes from the second row typed, so its x is 1 and its y is 0. This ties the order
    // of the rows to the order of the points.
    auto* second = dynamic_cast<mv3dcursor*>(shape->GetParent(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Coordinate(0).GetValue(), 1.0);
    EXPECT_EQ(second->Coordinate(1).GetValue(), 0.0);
    EXPECT_TRUE(HasChild(*second, shape));
    EXPECT_EQ(shape->GetDrawOptions().fillColour1, TColor::LtBlue);
    EXPECT_NE(shape->IsSelected(), 0);
}

TEST_F(Construct3d, AttachingMovesTheSelectedPointOntoTheSelectedObject) {
    mvtestsurface& surface = AddObject(new mvtestsurface);
    mv3dcursor& point = AddPoint(0);
    // The surface is selected and the point is both selected and current, which is the state the
    // command works from.
    Click(point);
    EXPECT_EQ(scene.AttachToObject(), 1);
    EXPECT_EQ(point.GetParent(0), &surface);
    EXPECT_EQ(point.state, mv3dcursor::STATE_ON_OBJECT);
    // The point stays selected, so the refusal is due to the missing target alone.
    surface.SetSelected(0);
    EXPECT_EQ(scene.AttachToObject(), 0) << "nothing selected to attach to";
}

} // namespace

// Command 2107: a box for the selected point opens with the point's name
// and ": " and is anchored to it; one for a nameless object opens with the
// object's text; with nothing selected a free box stands at the centre of
// the axes; a cancelled dialog adds nothing.
TEST_F(Construct3d, ATextBoxShowsTheSelectionOrStandsFreeAtTheCentre) {
    // Minima come first, then maxima: x 0 to 10, y 0 to 4, z 0 to 2. The middle is (5, 2, 1),
    // where the free box is expected at the end.
    scene.grid.SetRanges(0, 0, 0, 10, 4, 2);
    mv3dcursor& point = AddPoint(1);
    std::u16string first;
    // Runs while the dialog is open and copies the opening text out, since the control is gone
    // once the dialog closes.
    const auto readText = [&](HWND dialog) {
        WCHAR text[256] = {};
        GetDlgItemTextW(dialog, 7240, text, 256);
        first = text;
    };
    mvscripteddialogs script;
    script.Act(readText).Press(IDOK);
    ASSERT_EQ(scene.AddTextBox(nullptr), 1);
    ASSERT_EQ(Count(scene.textBoxes), 1);
    auto* box = dynamic_cast<mv3ddependenttextbox*>(scene.textBoxes.GetInstance()->GetAt(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(first, std::u16string(point.GetName().View()) + u": ");
    EXPECT_EQ(box->GetParent(0), &point);
    EXPECT_TRUE(HasChild(point, box));
    EXPECT_EQ(box->anchorToPoint, 1);
    EXPECT_EQ(box->GetConstructionVariant(), mv3ddependenttextbox::SHOWS_POINT);

    // Each part of the test deselects the object before it, so the box is made for one object or,
    // at the end, for none.
    point.SetSelected(0);
    mvnamelesssurface& surface = AddObject(new mvnamelesssurface);
    // The text is read before the cancel, so this one dialog shows both the fallback text and that
    // the box is dropped.
    script.Act(readText).Cancel();
    EXPECT_EQ(scene.AddTextBox(nullptr), 0);
    EXPECT_EQ(Count(scene.textBoxes), 1);
    EXPECT_EQ(first, u"{{z=0}}") << "no name: the object's text";
    EXPECT_EQ(surface.GetChildren().GetInstance()->GetCount(), 0) << "the cancelled box is gone";

    surface.SetSelected(0);
    script.Press(IDOK);
    ASSERT_EQ(scene.AddTextBox(nullptr), 1);
    // Index 1, because the cancelled box never reached the list and the first box is still at 0.
    auto* free = dynamic_cast<mv3ddependenttextbox*>(scene.textBoxes.GetInstance()->GetAt(1));
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->GetParent(0), nullptr);
    EXPECT_EQ(free->anchor.x, 5.0);
    EXPECT_EQ(free->anchor.y, 2.0);
    EXPECT_EQ(free->anchor.z, 1.0);
}
