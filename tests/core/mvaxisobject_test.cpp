// The drawn-object base: defaults, draw options, and the walks over the
// graph of dependants (attach, prepare, collect, draw, recalculate, remove).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvdrawingpreferences.h"
#include "core/mvresults.h"
#include "core/mvstring.h"

namespace {

// One log for all graphnode objects, in the order of the calls, so that it shows the order of a
// walk across objects. Tests that start a second walk clear it in between.
std::vector<std::string> events;

// A drawn object with a name, a type id, parents and a log of what the walks
// asked of it.
class graphnode : public mvaxisobject {
public:
    // The default drawing mode of 1 differs from the 2 of a plain mvaxisobject: a redraw then
    // calls Draw directly, where mode 2 would lead to Invalidate and Prepare instead.
    graphnode(std::string name, int typeId = 209, int drawingMode = 1)
        : name_(std::move(name)), typeId_(typeId) {
        drawOptions_.drawingMode = drawingMode;
        ++live;
    }
    ~graphnode() override { --live; }

    mvstring GetName() const override { return mvstring::FromUtf8(name_); }
    int GetTypeId() const override { return typeId_; }
    void Recalculate() override { events.push_back("recalculate " + name_); }
    void Draw(TDC*, int, int) override { events.push_back("draw " + name_); }
    // Counts the call before handing it to the base, which passes the grid on to the dependants. A
    // count above 1 means that a walk came to this object more than once.
    void SetAxis(mvgrid* grid) override {
        ++attachments;
        mvaxisobject::SetAxis(grid);
    }
    // Logs first, so a failing object still appears in the log. Any prepareResult other than 1 is
    // returned without calling the base, and the walk then does not go below this object.
    int Prepare(int flags) override {
        events.push_back("prepare " + name_);
        return prepareResult != 1 ? prepareResult : mvaxisobject::Prepare(flags);
    }
    int Invalidate(int flags) override {
        events.push_back("invalidate " + name_);
        return mvaxisobject::Invalidate(flags);
    }
    // Grows the array up to the index asked for; slots skipped on the way are null.
    void SetParent(mvaxisobject* parent, int index) override {
        if (index >= static_cast<int>(parents.size())) {
            parents.resize(index + 1);
        }
        parents[index] = parent;
    }
    int GetParentCount() const override { return static_cast<int>(parents.size()); }
    mvaxisobject* GetParent(int index) const override {
        return index >= 0 && index < GetParentCount() ? parents[index] : nullptr;
    }

    // Makes this object a dependant of each parent.
    graphnode* DependsOn(std::initializer_list<graphnode*> on) {
        // Links both directions: the parent goes into the next free slot here, and this object
        // goes into the parent's child list. For D->DependsOn({b, c}) on a new D, b becomes parent
        // 0 and c parent 1. The walks go down the child lists, while GetParentCount and GetParent
        // read the slots, so a link made with AddChild alone leaves the object without a parent.
        for (graphnode* parent : on) {
            SetParent(parent, GetParentCount());
            parent->AddChild(this);
        }
        return this;
    }

    std::vector<mvaxisobject*> parents;
    // The value 1 means success and lets Prepare go on to the base.
    int prepareResult = 1;
    int attachments = 0;
    // Number of graphnode objects in existence, counted by constructor and destructor; the tests
    // of ownership read deletions from it.
    static int live;

private:
    std::string name_;
    int typeId_;
};
int graphnode::live = 0;

// An object whose parts carry dependants of their own, which count as its
// dependants (as an equation's branches do).
class partednode : public graphnode {
public:
    using graphnode::graphnode;
    // Adds its own dependants first and then those of its parts. The parts themselves are not
    // added, so a caller sees only what hangs on them.
    void CollectDependents(mvdoublelist& list) override {
        mvaxisobject::CollectDependents(list);
        for (graphnode* part : parts) {
            part->CollectDependents(list);
        }
    }
    // Not owned: whoever adds a part must also delete it.
    std::vector<graphnode*> parts;
};

std::vector<std::string> Names(const mvdoublelist& list) {
    std::vector<std::string> names;
    for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        names.push_back(node->object->GetName().ToUtf8());
    }
    return names;
}

class AxisObject : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    // Emptying the page gives up its hold on the objects, after which none may be left. This makes
    // every test of the fixture a leak check. Lists local to a test are gone by now, since the
    // test body has already returned.
    void TearDown() override {
        page = mvdoublelist();
        EXPECT_EQ(graphnode::live, 0);
    }

    // A page list that owns every object made through it.
    graphnode* Make(std::string name, int typeId = 209, int drawingMode = 1) {
        auto* node = new graphnode(std::move(name), typeId, drawingMode);
        page.GetInstance()->Append(node);
        return node;
    }

    mvdoublelist page;
};

// Filters the log by kind of call and cuts the prefix off, so "draw B" with the prefix "draw "
// gives "B". The prefix needs its trailing space, or the names would start with one. The order of
// the calls is kept.
std::vector<std::string> Only(const std::string& prefix) {
    std::vector<std::string> kept;
    for (const std::string& event : events) {
        if (event.rfind(prefix, 0) == 0) {
            kept.push_back(event.substr(prefix.size()));
        }
    }
    return kept;
}

TEST_F(AxisObject, NewObjectsHaveTheDefaultsOfTheObjectModel) {
    mvaxisobject object;
    EXPECT_EQ(object.GetTypeId(), 200);
    EXPECT_EQ(object.GetCurveKind(), 1);
    EXPECT_EQ(object.GetConstructionVariant(), -1);
    EXPECT_EQ(object.GetPlotState(), 3);
    EXPECT_EQ(object.IsSelected(), 0);
    EXPECT_FALSE(object.IsFrozen());
    EXPECT_EQ(object.GetName(), mvstring(u"<<Axes Object>>"));
    const mvaxisobjectdrawoptions options = object.GetDrawOptions();
    EXPECT_EQ(options.lineColour, TColor(153, 0, 153));
    EXPECT_EQ(options.fillColour1, TColor(153, 0, 153));
    EXPECT_EQ(options.fillColour2, TColor(153, 0, 153));
    EXPECT_EQ(options.selectedColour, TColor::Black);
    EXPECT_EQ(options.fifthColour, TColor::Black);
    EXPECT_EQ(options.lineThickness, 0.0);
    EXPECT_EQ(options.drawingMode, 2);
    EXPECT_EQ(options.pointSize, 3.0);
    EXPECT_EQ(options.capabilities, 3);
    // Read objects start from the draw options' own defaults.
    mvaxisobject read{streamableInit};
    EXPECT_EQ(read.GetDrawOptions().lineColour, TColor::LtRed);
    EXPECT_EQ(read.GetDrawOptions().lineThickness, 0.08786495);
    EXPECT_EQ(read.GetPlotState(), 3);
}

TEST_F(AxisObject, BaseAnswersOfTheOperationsWithoutOverrides) {
    mvaxisobject object;
    double x = 5.0;
    EXPECT_EQ(object.EvaluateY(&x, 1.0), 0);
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(object.GetStraightLine(&x, &x), 0);
    object.SetFlags(mvaxisobject::FLAG_STRAIGHT_LINE | mvaxisobject::FLAG_CIRCLE);
    // The same call answered 0 before the flags were set: the base object has no geometry, so its
    // answer follows the flag.
    EXPECT_EQ(object.GetStraightLine(&x, &x), 1);
    EXPECT_EQ(object.GetCircle(nullptr, &x), 1);
    EXPECT_EQ(object.DistanceFrom(nullptr), -1.0);
    EXPECT_EQ(object.GetStateFlag(), 1);
    EXPECT_EQ(object.Prepare(1), 1);
    EXPECT_EQ(object.Invalidate(1), 1);
    EXPECT_EQ(object.Refresh(), 1);
    // Without a grid there is no gradient.
    EXPECT_EQ(object.EvaluateGradient(&x, 1.0), MV_UNDEFINED);
    // The caller's x must come back unchanged even when there is no result.
    EXPECT_EQ(x, 5.0);
}

TEST_F(AxisObject, SetDrawOptionsCopiesTheMembersOfTheMask) {
    mvaxisobject object;
    const mvaxisobjectdrawoptions before = object.GetDrawOptions();
    // Values chosen to differ from the defaults, such as mode 1 against 2 and capabilities 1
    // against 3, so that a copied member can be told from one left alone.
    mvaxisobjectdrawoptions other(TColor(1, 2, 3), TColor(4, 5, 6), 1.5, 1, 40.0, 1);
    other.pointType = 4;
    other.pointSize = 9.0;
    other.dashStyle = 2;
    other.capabilities = 1;

    object.SetDrawOptions(other, 0);
    EXPECT_EQ(object.GetDrawOptions().lineColour, before.lineColour);

    object.SetDrawOptions(other, mvaxisobject::EDITED_DRAW_OPTIONS);
    const mvaxisobjectdrawoptions after = object.GetDrawOptions();
    EXPECT_EQ(after.lineColour, TColor(1, 2, 3));
    EXPECT_EQ(after.fillColour1, TColor(1, 2, 3));
    EXPECT_EQ(after.fillColour2, TColor(1, 2, 3));
    EXPECT_EQ(after.lineThickness, 1.5);
    EXPECT_EQ(after.dashStyle, 2);
    EXPECT_TRUE(after.transparent);
    EXPECT_EQ(after.transparency, 40.0);
    EXPECT_EQ(after.pointType, 4);
    EXPECT_EQ(after.pointSize, 9.0);
    // Not in the mask: the second and fifth colours and the drawing mode;
    // never copied: the capabilities.
    EXPECT_EQ(after.selectedColour, before.selectedColour);
    EXPECT_EQ(after.fifthColour, before.fifthColour);
    EXPECT_EQ(after.drawingMode, before.drawingMode);
    EXPECT_EQ(after.capabilities, before.capabilities);

    // These bits bring over what EDITED_DRAW_OPTIONS left out: the selected colour, the fifth
    // colour and the drawing mode.
    object.SetDrawOptions(other, 0x2 | 0x10 | 0x800);
    EXPECT_EQ(object.GetDrawOptions().selectedColour, TColor(4, 5, 6));
    EXPECT_EQ(object.GetDrawOptions().fifthColour, TColor(4, 5, 6));
    EXPECT_EQ(object.GetDrawOptions().drawingMode, 1);
}

TEST_F(AxisObject, DrawingPreferencesFollowTheFlags) {
    struct Case {
        const char* name;
        mvdrawingpreferences preferences;
        int flags;
        double thickness;
        int drawingMode;
    };
    // The preferences are, in order, the drawing mode, thick lines for all, the thickness,
    // whiteboard and its option bits. Flag 0x2 applies the mode; the thickness is touched only
    // when 0x4 and 0x8 are both set. It is then 0.79 if all lines are thick or if whiteboard is on
    // with option bit 8, and otherwise 0.0. Options 7 lack that bit, so the third row gives 0.0;
    // options 15 have it, but whiteboard is off in the fourth row, which gives 0.0 as well.
    const Case cases[] = {
        {"all thick lines", {0, true, 0.79, false, 0}, 0xE, 0.79, 0},
        {"whiteboard with option 8", {2, false, 0.79, true, 8}, 0xE, 0.79, 2},
        {"whiteboard without option 8", {0, false, 0.79, true, 7}, 0xE, 0.0, 0},
        {"no thick lines", {0, false, 0.79, false, 15}, 0xC, 0.0, 5},
        {"thickness needs both 4 and 8", {0, true, 0.79, false, 0}, 0x4, 0.3, 5},
        {"plotting mode alone", {0, true, 0.79, false, 0}, 0x2, 0.3, 0},
    };
    for (const Case& c : cases) {
        mvaxisobject object;
        mvaxisobjectdrawoptions start = object.GetDrawOptions();
        // Neither 0.3 nor 5 occurs in the preferences, so finding them afterwards proves that the
        // value was not touched, as opposed to being set to 0. The mask 0x20 | 0x800 below copies
        // just these two members.
        start.lineThickness = 0.3;
        start.drawingMode = 5;
        object.SetDrawOptions(start, 0x20 | 0x800);
        object.ApplyDrawingPreferences(c.preferences, c.flags);
        EXPECT_EQ(object.GetDrawOptions().lineThickness, c.thickness) << c.name;
        EXPECT_EQ(object.GetDrawOptions().drawingMode, c.drawingMode) << c.name;
    }
}

TEST_F(AxisObject, DiamondIsCollectedAndRecalculatedOnceInDependencyOrder) {
    graphnode* a = Make("A");
    graphnode* b = Make("B")->DependsOn({a});
    graphnode* c = Make("C")->DependsOn({a});
    // D can be reached through B and through C, yet must appear once and after both, since its
    // recalculation may use either parent. The object the walk starts from is not part of the
    // result.
    Make("D")->DependsOn({b, c});

    mvdoublelist collected;
    a->CollectDependents(collected);
    EXPECT_EQ(Names(collected), (std::vector<std::string>{"B", "C", "D"}));

    a->RecalculateDependents(nullptr, mvaxisobject::RECALCULATE_REDRAW);
    EXPECT_EQ(Only("recalculate "), (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_EQ(Only("draw "), (std::vector<std::string>{"B", "C", "D"}));

    events.clear();
    a->DrawDependents(nullptr);
    EXPECT_EQ(Only("draw "), (std::vector<std::string>{"B", "C", "D"}));
}

TEST_F(AxisObject, SharedDependantComesAfterEveryPathToIt) {
    // A -> B -> D, A -> C, C -> B: B must follow C.
    graphnode* a = Make("A");
    graphnode* c = Make("C")->DependsOn({a});
    // B is one step below A and also two steps below it by way of C. The longer path decides its
    // place.
    graphnode* b = Make("B")->DependsOn({a, c});
    Make("D")->DependsOn({b});
    mvdoublelist collected;
    a->CollectDependents(collected);
    EXPECT_EQ(Names(collected), (std::vector<std::string>{"C", "B", "D"}));
}

TEST_F(AxisObject, DependantsOfAnObjectsPartsAreItsDependants) {
    graphnode* a = Make("A");
    // Made by hand because Make builds only plain graphnode objects; appending it to the page
    // gives it the same owner.
    auto* equation = new partednode("E");
    page.GetInstance()->Append(equation);
    equation->DependsOn({a});
    auto* branch = new graphnode("branch", 100);
    equation->parts.push_back(branch);
    Make("P")->DependsOn({branch});

    mvdoublelist collected;
    a->CollectDependents(collected);
    EXPECT_EQ(Names(collected), (std::vector<std::string>{"E", "P"}));
    // The branch is on no list, so nothing else would delete it and the count in TearDown would be
    // off by one. P stays, because the page holds it.
    delete branch;
}

TEST_F(AxisObject, StackedDiamondsAreWalkedOncePerObject) {
    // 60 diamonds on top of each other: 2^60 paths from the bottom.
    graphnode* bottom = Make("bottom");
    graphnode* join = bottom;
    std::vector<graphnode*> all;
    // Each level adds three objects and doubles the number of paths, with J as the bottom of the
    // next diamond. A walk that followed each path would never finish, so a lost check for visited
    // objects shows up here as a hang rather than a wrong count.
    for (int level = 0; level < 60; ++level) {
        graphnode* left = Make("L")->DependsOn({join});
        graphnode* right = Make("R")->DependsOn({join});
        join = Make("J")->DependsOn({left, right});
        all.insert(all.end(), {left, right, join});
    }
    mvdoublelist collected;
    bottom->CollectDependents(collected);
    EXPECT_EQ(collected.GetInstance()->GetCount(), 180);

    bottom->RecalculateDependents(nullptr, 0);
    EXPECT_EQ(Only("recalculate ").size(), 180u);

    bottom->SetAxis(nullptr);
    for (graphnode* node : all) {
        // One attachment each, although every J has two parents that could pass the call on.
        EXPECT_EQ(node->attachments, 1);
    }
    events.clear();
    bottom->Prepare(1);
    // One more than the 180 dependants, because Prepare is called on the bottom object itself and
    // logs it too.
    EXPECT_EQ(Only("prepare ").size(), 181u);
}

TEST_F(AxisObject, PrepareStopsAtTheFirstFailingDependant) {
    graphnode* a = Make("A");
    // B fails while C, the next dependant of A, would succeed. A must return B's 0, and C must not
    // be asked at all.
    Make("B")->DependsOn({a})->prepareResult = 0;
    Make("C")->DependsOn({a});
    EXPECT_EQ(a->Prepare(1), 0);
    EXPECT_EQ(Only("prepare "), (std::vector<std::string>{"A", "B"}));
    // Without bit 0 nothing goes on to the dependants.
    events.clear();
    EXPECT_EQ(a->Prepare(0), 1);
    EXPECT_EQ(a->Invalidate(0), 1);
    EXPECT_EQ(Only("prepare "), (std::vector<std::string>{"A"}));
}

TEST_F(AxisObject, DeferredRecalculationLeavesGroupsAndAttachedPoints) {
    graphnode* a = Make("A");
    Make("group", 238)->DependsOn({a});
    Make("attached point", 201)->DependsOn({a});
    // Linked with AddChild alone, so its GetParentCount is 0. That is what sets it apart from the
    // attached point, which has the same type id 201 but a parent.
    auto* freePoint = new graphnode("free point", 201);
    page.GetInstance()->Append(freePoint);
    a->AddChild(freePoint);
    Make("line")->DependsOn({a});

    a->RecalculateDependents(nullptr, mvaxisobject::RECALCULATE_DEFER | mvaxisobject::RECALCULATE_REDRAW);
    EXPECT_EQ(Only("recalculate "), (std::vector<std::string>{"free point", "line"}));
    EXPECT_EQ(Only("draw "), (std::vector<std::string>{"free point", "line"}));

    events.clear();
    a->RecalculateDependents(nullptr, 0);
    // Without the defer flag the group and the attached point are recalculated as well, which
    // makes four. Without the redraw flag nothing is drawn.
    EXPECT_EQ(Only("recalculate ").size(), 4u);
    EXPECT_TRUE(Only("draw ").empty());
}

TEST_F(AxisObject, OnlyExclusiveOrDependantsAreDrawnAtOnce) {
    graphnode* a = Make("A");
    Make("smooth", 209, 2)->DependsOn({a});
    Make("xor", 209, 1)->DependsOn({a});
    Make("locus", 236, 1)->DependsOn({a});

    a->RecalculateDependents(nullptr, mvaxisobject::RECALCULATE_REDRAW);
    // Mode 1 is drawn at once. The object in mode 2 is invalidated and prepared instead, as the
    // next two checks show.
    EXPECT_EQ(Only("draw "), (std::vector<std::string>{"xor", "locus"}));
    EXPECT_EQ(Only("invalidate "), (std::vector<std::string>{"smooth"}));
    EXPECT_EQ(Only("prepare "), (std::vector<std::string>{"smooth"}));

    events.clear();
    a->DrawDependents(nullptr);
    // DrawDependents is narrower than the redraw above: it also passes over the object with type
    // id 236, although that one is in mode 1.
    EXPECT_EQ(Only("draw "), (std::vector<std::string>{"xor"}));
}

TEST_F(AxisObject, CurvesAreSetToPlotAgainUnlessIdle) {
    graphnode* a = Make("A");
    graphnode* idle = Make("idle equation", 5)->DependsOn({a});
    graphnode* plotted = Make("plotted branch", 120)->DependsOn({a});
    graphnode* other = Make("other", 209)->DependsOn({a});
    // New objects start in plot state 3, so the states are set to 0 here to make a change visible.
    // Recalculating turns the curve's 0 into 2, leaves a curve in state 3 as it is, and does not
    // touch the type 209 object.
    plotted->SetPlotState(0);
    other->SetPlotState(0);
    a->RecalculateDependents(nullptr, 0);
    EXPECT_EQ(idle->GetPlotState(), 3);
    EXPECT_EQ(plotted->GetPlotState(), 2);
    EXPECT_EQ(other->GetPlotState(), 0);
    // Drawing a curve at once always plots it again.
    a->DrawDependents(nullptr);
    EXPECT_EQ(idle->GetPlotState(), 2);
}

TEST_F(AxisObject, RemoveDependentsTakesTheWholeDiamondOffThePage) {
    graphnode* a = Make("A");
    graphnode* b = Make("B")->DependsOn({a});
    graphnode* c = Make("C")->DependsOn({a});
    Make("D")->DependsOn({b, c});
    mvdoublelist selection;
    // The selection holds C too, so C can only be deleted if the walk takes it off this list as
    // well as off the page.
    selection.GetInstance()->Append(c);
    c->SetSelected(1);

    a->RemoveDependents(nullptr, nullptr, &page, nullptr, &selection, nullptr, nullptr);
    EXPECT_EQ(graphnode::live, 1);
    EXPECT_EQ(page.GetInstance()->GetCount(), 1);
    EXPECT_EQ(selection.GetInstance()->GetCount(), 0);
    EXPECT_EQ(a->GetChildren().GetInstance()->GetCount(), 0);
}

TEST_F(AxisObject, RemoveDependentsDeletesWhatOnlyTheGraphHeld) {
    auto* a = new graphnode("A");
    page.GetInstance()->Append(a);
    graphnode* b = (new graphnode("B"))->DependsOn({a});
    graphnode* c = (new graphnode("C"))->DependsOn({a});
    (new graphnode("D"))->DependsOn({b, c});
    EXPECT_EQ(graphnode::live, 4);
    // No lists are passed. B, C and D are held by child lists alone, so cutting those links must
    // delete them, and D only once both B and C have let go of it. The pointers b and c must not
    // be used after this.
    a->RemoveDependents(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(graphnode::live, 1);
}

TEST_F(AxisObject, DeletingAnObjectDropsItsDependantsHeldNowhereElse) {
    auto* a = new graphnode("A");
    (new graphnode("B"))->DependsOn({a});
    graphnode* kept = Make("kept")->DependsOn({a});
    // Deleted directly, which is possible because A is on no list. B was held only by A's children
    // and goes with it; the other dependant keeps the single reference of the page.
    delete a;
    EXPECT_EQ(graphnode::live, 1);
    EXPECT_EQ(kept->GetReferenceCount(), 1);
}

TEST_F(AxisObject, DetachFromParentsLeavesTheParentFields) {
    graphnode* a = Make("A");
    graphnode* b = Make("B");
    graphnode* child = Make("child")->DependsOn({a, b});
    // The arguments are the first and last parent index. A range from 1 to 0 is empty and changes
    // nothing, whereas a last index of -1 means up to the last parent: (1, -1) takes the child off
    // B only, and (0, -1) then off A.
    child->DetachFromParents(1, 0);
    EXPECT_EQ(a->GetChildren().GetInstance()->GetCount(), 1);
    child->DetachFromParents(1, -1);
    EXPECT_EQ(a->GetChildren().GetInstance()->GetCount(), 1);
    EXPECT_EQ(b->GetChildren().GetInstance()->GetCount(), 0);
    child->DetachFromParents(0, -1);
    EXPECT_EQ(a->GetChildren().GetInstance()->GetCount(), 0);
    // Only the parents' child lists change. The child still names its former parent, so GetParent
    // tells nothing about whether the link still exists.
    EXPECT_EQ(child->GetParent(0), a);
    EXPECT_EQ(child->GetReferenceCount(), 1);
    // An object without parents: nothing happens.
    a->DetachFromParents(0, -1);
}

TEST_F(AxisObject, DetachingTheLastHolderDeletesTheObjectAfterwards) {
    graphnode* a = Make("A");
    (new graphnode("only in the graph"))->DependsOn({a});
    auto* child = static_cast<graphnode*>(a->GetChildren().GetCurrent());
    // A's child list is the only holder, so the object loses its last reference while its own
    // method is running. It must not be deleted before that method is done with it, and child is
    // invalid afterwards.
    child->DetachFromParents(0, -1);
    EXPECT_EQ(graphnode::live, 1);
}

TEST_F(AxisObject, DropFreePointChildrenClearsEveryLevel) {
    graphnode* a = Make("A");
    graphnode* line = Make("line")->DependsOn({a});
    auto* point = new graphnode("point", 201);
    a->AddChild(point);
    // The point is held by two child lists at different levels and is deleted only if both let go
    // of it. The line is neither a point nor free of parents, so it stays under A.
    line->AddChild(point);
    auto* deeper = new graphnode("deeper point", 201);
    line->AddChild(deeper);
    a->DropFreePointChildren();
    EXPECT_EQ(a->GetChildren().GetInstance()->GetCount(), 1);
    EXPECT_EQ(line->GetChildren().GetInstance()->GetCount(), 0);
    EXPECT_EQ(graphnode::live, 2);
}

// Registers the object classes of these tests with the type-id factory for
// the test's length.
TEST_F(AxisObject, TypeIdFactoryBuildsRegisteredClassesOnly) {
    const mvtypeidregistration point(201, []() -> mvaxisobject* { return new graphnode("made", 201); });
    mvaxisobject* made = mvaxisobject::CreateObjectOfType(201);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeId(), 201);
    // Nothing holds a new object yet, so the caller has to put it on a list or delete it, as here.
    EXPECT_EQ(made->GetReferenceCount(), 0);
    EXPECT_EQ(made->GetGrid(), nullptr);
    delete made;

    for (int32_t id : {200, 257, 199, 32, 404, 10000, -5, 0, 64}) {
        EXPECT_EQ(mvaxisobject::CreateObjectOfType(id), nullptr) << id;
    }
    // Known ids but no class registered yet.
    EXPECT_TRUE(mvtypeidregistration::IsKnownTypeId(403));
    int known = 0;
    for (int32_t id = -10; id < 500; ++id) {
        known += mvtypeidregistration::IsKnownTypeId(id) ? 1 : 0;
    }
    // Pins the size of the table of known ids within -10 to 499. Whoever adds or removes an id
    // there has to change this number.
    EXPECT_EQ(known, 116);
    // A registration of an id outside the table is refused.
    const mvtypeidregistration outside(200, []() -> mvaxisobject* { return new graphnode("x", 200); });
    EXPECT_EQ(mvaxisobject::CreateObjectOfType(200), nullptr);
}

// The walks' cast gives what a dynamic_cast gives, for an object of exactly
// the class asked for, of a subclass, of another branch and for none.
TEST(MemberCast, GivesWhatADynamicCastGives) {
    graphnode node("a");
    partednode parted("b");
    mvobject plain;
    // The list type turns the four entries into base pointers, so the casts have to find the real
    // class at run time. The null entry must give null, as it does with dynamic_cast.
    for (mvobject* object : std::initializer_list<mvobject*>{&node, &parted, &plain, nullptr}) {
        const mvobject* constant = object;
        EXPECT_EQ(MemberCast<mvaxisobject>(object), dynamic_cast<mvaxisobject*>(object));
        EXPECT_EQ(MemberCast<const mvaxisobject>(constant), dynamic_cast<const mvaxisobject*>(constant));
        EXPECT_EQ(MemberCast<graphnode>(object), dynamic_cast<graphnode*>(object));
        EXPECT_EQ(MemberCast<const partednode>(constant), dynamic_cast<const partednode*>(constant));
        EXPECT_EQ(MemberCast<mvobject>(object), object);
    }
    // The loop only compares two casts with each other; these two lines fix the results
    // themselves. A subclass object passes as its base class, but a plain graphnode is not a
    // partednode.
    EXPECT_EQ(MemberCast<graphnode>(static_cast<mvobject*>(&parted)), &parted);
    EXPECT_EQ(MemberCast<partednode>(static_cast<mvobject*>(&node)), nullptr);
}

} // namespace
