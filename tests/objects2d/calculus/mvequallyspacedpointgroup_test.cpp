// Equally spaced points made by the page from two points: the spacing and
// its count, the dialog, a middle point moved alone, the row spaced again
// by the next edit (also after the page is read back), and the record.
#include "objects2d/calculus/mvequallyspacedpointgroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvstreams.h"
#include "core/mvvalidatedpairedvalues.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TWindow.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvpointstates.h"
#include "tests/scenes2d/mvgriddrawtesting.h"

namespace {

// Runs the page's own command for equally spaced points against a real page window, with the
// dialog answered by a script instead of a user. Each test puts points on the scene, queues an
// answer, calls the command or the edit, and compares the group's vertices with the expected
// places. The answer has to be queued before the call that opens the dialog.
class EquallySpaced : public mvgriddrawtest {
protected:
    void SetUp() override {
        mvgriddrawtest::SetUp();
        page_ = std::make_unique<TWindow>(window_);
        LayOutScene(scene);
    }
    void TearDown() override {
        // The page window was made on the base fixture's window, so it goes before the base tears
        // down.
        page_.reset();
        mvgriddrawtest::TearDown();
    }
    void LayOutScene(mvgraphaxis& target) {
        target.Layout(*dc_, Client());
        target.Layout(*dc_, Client());
    }
    mvaxisobject* Point(double x, double y) { return scene.CreatePoint(*dc_, FreePoint, nullptr, x, y, 0); }
    // The count typed into the dialog, then OK.
    void Answer(const char16_t* count) {
        // This opens nothing: it leaves the typing and the OK waiting for the next dialog, so it
        // must come before AddEquallySpacedPoints or EditObject.
        script_
            .Act([count](HWND dialog) {
                SetDlgItemTextW(dialog, mvequallyspacedpointgroupdialog_CountEditId, count);
            })
            .Press(IDOK);
    }
    // A row between the two points with the count typed: the group made.
    mvequallyspacedpointgroup* Row(double x1, double y1, double x2, double y2, const char16_t* count) {
        mvaxisobject* a = Point(x1, y1);
        mvaxisobject* b = Point(x2, y2);
        // A test may call this several times on one scene; clearing first leaves just these two
        // points chosen.
        scene.ClearSelection();
        scene.selectedPoints.GetInstance()->Append(a);
        scene.selectedPoints.GetInstance()->Append(b);
        Answer(count);
        // A result other than 1 gives null, as does a current object of another type, so callers
        // assert on the pointer before using it.
        if (scene.AddEquallySpacedPoints(page_.get(), *dc_) != 1) {
            return nullptr;
        }
        return dynamic_cast<mvequallyspacedpointgroup*>(scene.objects.GetCurrent());
    }
    static std::vector<mvpoint> Vertices(mvgroupobject& group) {
        std::vector<mvpoint> places;
        ForEachMember<mvcursor>(group.GetVertices(),
                                [&](mvcursor& point) { places.push_back(point.GetPoint()); });
        return places;
    }
    static std::vector<mvpoint> Line(std::initializer_list<std::pair<double, double>> points) {
        std::vector<mvpoint> line;
        for (const auto& [x, y] : points) {
            line.emplace_back(x, y, 0.0);
        }
        return line;
    }

    static constexpr int mvequallyspacedpointgroupdialog_CountEditId = 7041;
    // Declared ahead of the application and the page, so it is constructed before them and
    // destroyed after them. The default name checked below is the English one.
    const mvscopedlocale english_{0x0409};
    TMVantaApp application_;
    mvgraphaxis scene;
    std::unique_ptr<TWindow> page_;
    mvscripteddialogs script_;
};

TEST_F(EquallySpaced, ThreePointsBetweenTwoReplaceThem) {
    mvequallyspacedpointgroup* group = Row(0, 0, 4, 2, u"3");
    ASSERT_NE(group, nullptr);
    // The count includes both ends: 3 points make 2 gaps, so the step is (4/2, 2/2) and the middle
    // lands on (2, 1).
    EXPECT_EQ(Vertices(*group), Line({{0, 0}, {2, 1}, {4, 2}}));
    EXPECT_EQ(scene.points.GetInstance()->GetCount(), 3) << "the two chosen points are gone";
    EXPECT_EQ(group->GetEndIndex(), 2) << "an open outline";
    EXPECT_EQ(group->GetShapeFlags() & mvgroupobject::SHAPE_FILLED, 0);
    EXPECT_EQ(group->GetFlags() & mvaxisobject::FLAG_FILLED, 0u);
    EXPECT_EQ(group->GetName(), mvstring(u"Equally Spaced Points"));
}

TEST_F(EquallySpaced, CountsBelowThreeGiveTheEndsAndLargeCountsAreTaken) {
    // Too small a number and a text without digits both end as the two ends alone.
    for (const char16_t* count : {u"2", u"0", u"1", u"x"}) {
        mvequallyspacedpointgroup* group = Row(1, 1, 3, -1, count);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(Vertices(*group), Line({{1, 1}, {3, -1}})) << std::u16string(count).size();
    }
    mvequallyspacedpointgroup* fifty = Row(0, 0, 4.9, 0, u"50");
    ASSERT_NE(fifty, nullptr);
    const std::vector<mvpoint> places = Vertices(*fifty);
    ASSERT_EQ(places.size(), 50u);
    // 50 points make 49 gaps, and 4.9 / 49 is 0.1, which binary doubles cannot hold exactly, hence
    // the tolerance.
    EXPECT_NEAR(places[1].x, 0.1, 1e-12);
    EXPECT_NEAR(places[49].x, 4.9, 1e-12);
    // A count typed far beyond any use is held to the largest.
    EXPECT_EQ(mvequallyspacedpointgroup::CountOfText(u"2000000000"), mvequallyspacedpointgroup::MaximumCount);
    EXPECT_EQ(mvequallyspacedpointgroup::CountOfText(u"12abc"), 12);
    mvequallyspacedpointgroup direct;
    // The limit also holds when the count is set directly, without passing through the text.
    direct.SetCount(2000000000);
    EXPECT_EQ(direct.GetCount(), mvequallyspacedpointgroup::MaximumCount);
}

TEST_F(EquallySpaced, CancelAddsNothing) {
    mvaxisobject* a = Point(0, 0);
    mvaxisobject* b = Point(1, 1);
    scene.selectedPoints.GetInstance()->Append(a);
    scene.selectedPoints.GetInstance()->Append(b);
    script_.Cancel();
    // The chosen points are replaced after OK, so a cancelled dialog leaves both of them on the
    // page.
    EXPECT_EQ(scene.AddEquallySpacedPoints(page_.get(), *dc_), 0);
    EXPECT_EQ(scene.points.GetInstance()->GetCount(), 2);
    EXPECT_EQ(scene.objects.GetInstance()->GetCount(), 0);
}

TEST_F(EquallySpaced, AMovedMiddlePointGoesAloneUntilTheNextEdit) {
    mvequallyspacedpointgroup* group = Row(0, 0, 4, 0, u"3");
    ASSERT_NE(group, nullptr);
    auto* middle = dynamic_cast<mvcursor*>(group->GetVertices().GetInstance()->GetAt(1));
    // Even with dependants recalculated, the move does not space the row again: the ends stay and
    // the middle keeps its new place.
    middle->MoveTo(dc_.get(), 1, 3, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    EXPECT_EQ(Vertices(*group), Line({{0, 0}, {1, 3}, {4, 0}}));
    Answer(u"5");
    // The new row is laid between the present ends, so the middle's y of 3 is dropped: 5 points
    // over a length of 4 give a step of 1.
    EXPECT_GE(scene.EditObject(page_.get(), *dc_, group), 1);
    EXPECT_EQ(Vertices(*group), Line({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));

    // Read back from the page's record, the row is spaced again at once.
    std::stringbuf buffer;
    {
        // The inner scope destroys the stream before the buffer's bytes are taken.
        mvmemoryoutstream os(&buffer, false);
        mvgraphaxis::Streamer(&scene).Write(os);
    }
    mvgraphaxis read;
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    ASSERT_EQ(mvgraphaxis::Streamer(&read).Read(is, mvgraphaxis::Streamer(&read).ClassVersion()), PS_OK);
    LayOutScene(read);
    auto* reread = dynamic_cast<mvequallyspacedpointgroup*>(read.objects.GetInstance()->GetAt(0));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->GetCount(), 5);
    ASSERT_EQ(Vertices(*reread).size(), 5u);
    auto* last = dynamic_cast<mvcursor*>(reread->GetVertices().GetInstance()->GetAt(4));
    // Index 4 is the last of the five vertices. Moving this end shows that the group read back is
    // tied to the points read with it: 3 points from (0, 0) to (8, 4) put the middle on (4, 2).
    last->MoveTo(dc_.get(), 8, 4, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    Answer(u"3");
    EXPECT_GE(read.EditObject(page_.get(), *dc_, reread), 1);
    EXPECT_EQ(Vertices(*reread), Line({{0, 0}, {4, 2}, {8, 4}}));
}

} // namespace
