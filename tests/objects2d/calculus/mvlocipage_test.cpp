// Loci, traces and evolutes on a 2D page window, made as the page's
// commands make them (the range dialogs answered as a user would): the
// sweep of a driving point along its curve, the records each kind of locus
// keeps, draws and is hit by, progressive drawing with the travel of the
// driving point, the refusal of ranges without end, the trace of a point,
// the evolute's normals and tangents, and a page of every kind that opens
// as it was saved.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "objects2d/calculus/mvdynamiccirclelocusobject.h"
#include "objects2d/calculus/mvdynamiclinelocusobject.h"
#include "objects2d/calculus/mvdynamiclinesegmentlocusobject.h"
#include "objects2d/calculus/mvdynamicpointlocusobject.h"
#include "objects2d/calculus/mvevoluteobject.h"
#include "objects2d/calculus/mvevoluteobjectdialog.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "objects2d/constructions/mvlocusobject.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvgraphpagetest.h"
#include "support/mvlocipage.h"
#include "support/mvpointspage.h"
#include "support/mvpointstates.h"
#include "support/mvtypedequation.h"
#include "tests/app/mvtestfiles.h"
#include "ui/mvtableofvaluesdialog.h"
#include "ui/mvuiresults.h"

namespace {

// Drives a real top-level page through the same commands a user would give and checks what the
// resulting loci hold, paint and are hit by. A test types a curve, places a driving point and a
// dependent object, queues the dialog answers, then runs the command and takes the newest object
// of the scene as its result. The pointers the fixture keeps belong to the scene of the current
// page, so they must be made again after the page is replaced. Sweeps move the driving point
// itself, which is why tests keep checking that it came home.
enum : int {
    Circle = 227,
    RatioPoint = 403,
    Segment = 209,
    Tangent = 205,
};
// Indexed as minimum, maximum, step, the order in which Typing writes them and the tests read
// them.
const int* const RangeEdits = mvtableofvaluesdialog::EditIds;

class TLociPage : public mvgraphpagetest::TTopLevelPage {
public:
    TLociPage() : TTopLevelPage(20, 20, 480, 400) {}
};

// The buffer starts zeroed, so a control that is not there reads as an empty text; a text beyond
// 255 characters is cut.
std::u16string DialogText(HWND dialog, int id) {
    WCHAR text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

class LociPage : public mvgraphpagetest {
protected:
    // A fatal failure here keeps the test body from running, so tests can use page_ without
    // checking it.
    void SetUp() override {
        page_ = std::make_unique<TLociPage>();
        ASSERT_TRUE(page_->Create());
        Pump();
    }
    mvgraphaxis& Scene() { return page_->GetScene(); }
    int ObjectCount() { return MemberCount(Scene().objects); }
    // Null means that the equation was refused or that none became current; otherwise the result
    // is the first branch, the object points are placed on.
    mvexpression* Typed(std::u16string_view text) {
        if (EnterEquation(page_->GetHandle(), text) != 0 || Scene().GetCurrentEquation() == nullptr) {
            return nullptr;
        }
        return Scene().GetCurrentEquation()->GetBranch(0);
    }
    // A null object asks for a free point at (x, y), any other for a point on that object. The
    // cast gives null when no cursor was made, so callers assert on it.
    mvcursor* Point(mvaxisobject* on, double x, double y) {
        TClientDC dc(page_->GetHandle());
        page_->PrepareDC(dc);
        return dynamic_cast<mvcursor*>(
            Scene().CreatePoint(dc, on != nullptr ? PointOnObject : FreePoint, on, x, y, 0));
    }
    // Relies on new points going to the end of the list, and needs at least one point, since an
    // empty list would be asked for index -1.
    mvaxisobject* NewestPoint() {
        mvdoublelistinstance& points = *Scene().points.GetInstance();
        return dynamic_cast<mvaxisobject*>(points.GetAt(points.GetCount() - 1));
    }
    // A construction whose range dialog is answered by the action, then OK.
    template <class Made>
    Made* Add(
        std::initializer_list<mvaxisobject*> points, std::initializer_list<mvaxisobject*> objects,
        const std::function<void(HWND)>& answer = [](HWND) {}) {
        // The answers must be queued before the command starts, because its dialog opens and
        // closes inside the call.
        mvscripteddialogs script;
        script.Act(answer).Press(IDOK);
        if (AddFromSelection(*page_, points, objects, Made::TypeId, -1) != 1) {
            return nullptr;
        }
        // A leftover answer would mean that the dialog did not open or closed early, so this also
        // proves that the range was asked for.
        EXPECT_EQ(script.Unused(), 0u);
        return dynamic_cast<Made*>(NewestObject(Scene()));
    }
    static std::function<void(HWND)> Typing(std::u16string minimum, std::u16string maximum,
                                            std::u16string step) {
        // Captures by copy, since the returned function runs after the parameters of Typing are
        // gone.
        return [=](HWND dialog) {
            SetDlgItemTextW(dialog, RangeEdits[0], minimum.c_str());
            SetDlgItemTextW(dialog, RangeEdits[1], maximum.c_str());
            SetDlgItemTextW(dialog, RangeEdits[2], step.c_str());
        };
    }
    // The mid-point of the origin and a point driven along y = x².
    void MakeMidPointOnParabola() {
        // The results go into members because ASSERT_ macros need a function returning void.
        parabola_ = Typed(u"y=x^2");
        ASSERT_NE(parabola_, nullptr);
        // (1, 1) is the home position that each sweep has to restore.
        driving_ = Point(parabola_, 1, 1);
        origin_ = Point(nullptr, 0, 0);
        ASSERT_NE(driving_, nullptr);
        // A driving point (a, a²) gives the mid-point (a/2, a²/2). With x = a/2 that is y = 2x²,
        // the path the tests expect.
        midPoint_ = AddRatio(u"0.5");
        ASSERT_NE(midPoint_, nullptr);
    }
    // The ratio point at λ from the origin to the driving point.
    mvaxisobject* AddRatio(std::u16string_view lambda) {
        // Needs origin_ and driving_ to be set. The selection order matters: λ is measured from
        // the origin, so 0.5 falls halfway and 1.1 a tenth beyond the driving point.
        mvscripteddialogs script;
        script.Act([lambda](HWND) { mvuserinput::TypeText(lambda); }).Press(IDOK);
        return AddFromSelectedPoints(*page_, {origin_, driving_}, RatioPoint, -1) == 1 ? NewestPoint()
                                                                                       : nullptr;
    }
    // HitTest takes grid pixels, so world positions are converted with the scene's present ranges.
    TPoint Logical(double x, double y) {
        return TPoint(Scene().grid.WorldToPixelX(x), Scene().grid.WorldToPixelY(y));
    }
    // Invalidating only marks the window; the painting happens while the messages are pumped.
    void Paint() {
        page_->Invalidate();
        Pump();
    }

    std::unique_ptr<TLociPage> page_;
    mvexpression* parabola_ = nullptr;
    mvcursor* driving_ = nullptr;
    mvcursor* origin_ = nullptr;
    mvaxisobject* midPoint_ = nullptr;
};

TEST_F(LociPage, TheMidPointOfAPointOnAParabolaTracesTwiceTheParabola) {
    MakeMidPointOnParabola();
    std::u16string proposed[3];
    // The driving point is selected first and the traced point second. The texts are read before
    // OK is pressed, while the dialog's controls still exist.
    auto* locus = Add<mvdynamicpointlocusobject>({driving_, midPoint_}, {}, [&](HWND dialog) {
        for (int i = 0; i < 3; ++i) {
            proposed[i] = DialogText(dialog, RangeEdits[i]);
        }
    });
    ASSERT_NE(locus, nullptr);
    EXPECT_EQ(proposed[0], u"-6");
    EXPECT_EQ(proposed[1], u"6");
    EXPECT_EQ(proposed[2], u"0.1");
    // From -6 to 6 by 0.1 is 120 steps, and both ends count, which makes 121 records.
    ASSERT_EQ(locus->GetRecordCount(), 121);
    ASSERT_EQ(locus->GetAllocatedCount(), 121u);
    // Record i belongs to x = -6 + 0.1i of the driving point. Record 0 has it at (-6, 36), whose
    // mid-point with the origin is (-3, 18); record 80 has it at (2, 4), giving (1, 2).
    EXPECT_NEAR(locus->GetRecord(0).x, -3.0, 1e-9);
    EXPECT_NEAR(locus->GetRecord(0).y, 18.0, 1e-9);
    EXPECT_NEAR(locus->GetRecord(80).x, 1.0, 1e-9);
    EXPECT_NEAR(locus->GetRecord(80).y, 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(driving_->GetX(), 1.0) << "the driving point is back home";
    EXPECT_DOUBLE_EQ(driving_->GetY(), 1.0);

    Paint();
    Paint();
    const COLORREF colour = locus->GetDrawOptions().lineColour;
    for (double x : {-1.0, -0.5, 0.5, 1.0, 1.4}) {
        EXPECT_TRUE(ColourNear(*page_, x, 2 * x * x, colour)) << "y = 2x² at x = " << x;
    }
    // At x = 1 the path is at y = 2, so the colour here would mean that something other than the
    // path was painted.
    EXPECT_FALSE(ColourNear(*page_, 1.0, 0.5, colour));
    // 2 · 0.5² = 0.5 puts the first point on the path; the second is a whole unit above it.
    TPoint on = Logical(0.5, 0.5);
    TPoint off = Logical(0.5, 1.5);
    EXPECT_EQ(locus->HitTest(&on), 1);
    EXPECT_EQ(locus->HitTest(&off), 0);

    // Dragging the traced point's parents sweeps again: the origin moved up
    // by 2 lifts the whole path by 1.
    TClientDC dc(page_->GetHandle());
    page_->PrepareDC(dc);
    // Without the recalculation flag the locus would not be told of the move. Record 80 then
    // averages (2, 4) and (0, 2), which is (1, 3).
    origin_->MoveTo(&dc, 0, 2, mvcursor::MOVE_RECALCULATE_DEPENDANTS | mvcursor::MOVE_OUTSIDE_AXES);
    EXPECT_NEAR(locus->GetRecord(80).y, 3.0, 1e-9);
}

TEST_F(LociPage, ADrivingPointOnACircleRunsByTheAngleUnit) {
    mvcursor* centre = Point(nullptr, 0, 0);
    mvcursor* through = Point(nullptr, 2, 0);
    ASSERT_EQ(AddFromSelectedPoints(*page_, {centre, through}, Circle, -1), 1);
    mvaxisobject* circle = NewestObject(Scene());
    mvcursor* driving = Point(circle, 0, 2);
    mvcursor* traced = Point(nullptr, 1, 1);
    ASSERT_NE(driving, nullptr);
    // The callback writes through a pointer into the caller's array, so that array must outlive
    // the scripted dialog.
    const auto proposal = [&](std::u16string* texts) {
        return [texts](HWND dialog) {
            for (int i = 0; i < 3; ++i) {
                texts[i] = DialogText(dialog, RangeEdits[i]);
            }
        };
    };
    // In radians the proposal is a full turn in fractions of pi; the
    // sweep never takes more steps than there are records, though the
    // accumulated step runs one past the divided range.
    ASSERT_EQ(Scene().angleUnit, mvgrid::RADIANS);
    std::u16string radians[3];
    auto* locus = Add<mvdynamicpointlocusobject>({driving, traced}, {}, proposal(radians));
    ASSERT_NE(locus, nullptr);
    EXPECT_EQ(radians[0] + u" " + radians[1] + u" " + radians[2], u"0 2π π/50");
    // 2π divided by π/50 is 100, the least room the records may have.
    EXPECT_GE(locus->GetAllocatedCount(), 100u);
    // The cast also catches a negative count, which would become a huge unsigned number and fail.
    EXPECT_LE(static_cast<size_t>(locus->GetRecordCount()), locus->GetAllocatedCount());

    Scene().SetAngleMode(mvgrid::DEGREES, Scene().grid.precision);
    const int before = ObjectCount();
    std::u16string degrees[3];
    mvscripteddialogs script;
    script.Act(proposal(degrees)).Press(IDCANCEL);
    // The command reports 0 when its dialog is cancelled, and the proposal has already been copied
    // out by then.
    EXPECT_EQ(AddFromSelectedPoints(*page_, {driving, traced}, mvdynamicpointlocusobject::TypeId, -1), 0);
    EXPECT_EQ(ObjectCount(), before) << "Cancel adds nothing";
    EXPECT_EQ(degrees[0] + u" " + degrees[1] + u" " + degrees[2], u"0 360 4");
    locus->SetParent(driving, 0);
    // The cancelled dialog's proposal is given to the locus made in radians, so the texts are now
    // worked out in degrees: 360 / 4 + 1 makes 91 records.
    locus->SetRangeTexts(mvstring(degrees[0].c_str()), mvstring(degrees[1].c_str()),
                         mvstring(degrees[2].c_str()));
    locus->Recalculate();
    EXPECT_EQ(locus->GetRecordCount(), 91);
}

TEST_F(LociPage, APolarCurveInThetaLabelsTheRangeInTheta) {
    mvexpression* spiral = Typed(u"r=2θ");
    ASSERT_NE(spiral, nullptr);
    ASSERT_EQ(spiral->GetTypeId(), 140);
    mvcursor* driving = Point(spiral, 1, 1);
    mvcursor* traced = Point(nullptr, 1, 1);
    std::u16string labels[3];
    mvscripteddialogs script;
    script.Act([&](HWND dialog) {
        for (int i = 0; i < 3; ++i) {
            // The labels are copied while the dialog is open; the Cancel queued next closes it
            // without making a locus.
            labels[i] = DialogText(dialog, mvtableofvaluesdialog::LabelIds[i]);
        }
    });
    script.Press(IDCANCEL);
    EXPECT_EQ(AddFromSelectedPoints(*page_, {driving, traced}, mvdynamicpointlocusobject::TypeId, -1), 0);
    EXPECT_EQ(labels[0], u"θ-min:");
    EXPECT_EQ(labels[1], u"θ-max:");
    EXPECT_EQ(labels[2], u"θ-step:");
}

TEST_F(LociPage, SlowPlottingGrowsTheDrawingAsThePointTravels) {
    // The page plots on its timer when it opens in slow plotting.
    application_.FastPlotting = 0;
    application_.Preferences.SlowPlotSpeed = 5;
    // The new page is created only after the preferences are set, and before any points are made,
    // since those of the old page go with it.
    page_ = std::make_unique<TLociPage>();
    ASSERT_TRUE(page_->Create());
    Pump();
    MakeMidPointOnParabola();
    auto* locus = Add<mvdynamicpointlocusobject>({driving_, midPoint_}, {});
    ASSERT_NE(locus, nullptr);
    // State 1 means that drawing is under way and 0 that it is finished, which is what the loop
    // below waits for.
    EXPECT_EQ(locus->GetPlotState(), 1);
    std::vector<int32_t> drawn;
    std::vector<double> travel;
    // Going from 0 to 120 by fives takes 25 ticks, so the limit of 60 leaves room and still ends
    // the test if drawing never completes.
    for (int tick = 0; tick < 60 && locus->GetPlotState() != 0; ++tick) {
        // Time comes from the test clock; pumping afterwards lets the page's timer act on the new
        // time.
        clock_.Advance(100);
        Pump();
        drawn.push_back(locus->GetDrawnIndex());
        travel.push_back(driving_->GetX());
    }
    ASSERT_EQ(locus->GetPlotState(), 0) << "the drawing completes";
    // Also guards the indexing below.
    ASSERT_GE(drawn.size(), 20u);
    EXPECT_EQ(drawn[0], 0);
    EXPECT_EQ(drawn[1], 5) << "five records more per tick";
    EXPECT_EQ(drawn[2], 10);
    // The last index is one less than the 121 records.
    EXPECT_EQ(drawn.back(), 120);
    EXPECT_NEAR(travel[0], -6.0, 1e-9) << "the point starts at the minimum";
    // The travel is the drawn share of the range, 5 of 121 records, giving about -5.504. This is
    // not quite the x of record 5, which is -5.5.
    EXPECT_NEAR(travel[1], -6.0 + 12.0 * 5 / 121, 1e-9);
    EXPECT_DOUBLE_EQ(driving_->GetX(), 1.0) << "and ends at home";
}

TEST_F(LociPage, FamiliesAreHitOnTheirMembersOnly) {
    MakeMidPointOnParabola();
    mvcursor* fixed = Point(nullptr, 2, 0);
    ASSERT_EQ(AddFromSelectedPoints(*page_, {driving_, fixed}, Circle, -1), 1);
    // The three records have their centres at (-1, 1), (0, 0) and (1, 1), and each circle passes
    // through the fixed point (2, 0).
    auto* circles =
        Add<mvdynamiccirclelocusobject>({driving_}, {NewestObject(Scene())}, Typing(u"-1", u"1", u"1"));
    ASSERT_NE(circles, nullptr);
    ASSERT_EQ(circles->GetRecordCount(), 3);
    // The circle about (1, 1) through (2, 0) has radius √2.
    const mvcircledefinition& last = circles->GetRecord(2);
    EXPECT_NEAR(last.radius, std::sqrt(2.0), 1e-9);
    // The nearest circumference is that of the circle about the origin with radius 2: the point is
    // about 1.63 from its centre, so 0.37 short of it.
    TPoint inside = Logical(1.2, 1.1);
    TPoint onCircumference = Logical(1 + std::sqrt(2.0), 1);
    EXPECT_EQ(circles->HitTest(&inside), 0) << "inside a circle, away from its circumference";
    EXPECT_EQ(circles->HitTest(&onCircumference), 1);

    // Tangents of the parabola each cross the whole view.
    ASSERT_EQ(AddFromSelectedPoints(*page_, {driving_}, Tangent, 0), 1);
    auto* tangents = Add<mvdynamiclinelocusobject>({driving_}, {NewestObject(Scene())});
    ASSERT_NE(tangents, nullptr);
    ASSERT_EQ(tangents->GetRecordCount(), 121);
    const mvgrid& grid = Scene().grid;
    // These records have the driving point at x = -6, -3, 0, 3 and 6, so steep and level tangents
    // are both clipped.
    for (size_t i : {0u, 30u, 60u, 90u, 120u}) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        // The last argument 0 clips the endless line and leaves the record's segment ends out of
        // it. The results come back as x1, x2, y1, y2.
        ASSERT_EQ(tangents->GetRecord(i).ClipToRectangle(&x1, &x2, &y1, &y2, grid.xMin, grid.xMax, grid.yMin,
                                                         grid.yMax, 0),
                  1);
        const auto onEdge = [&](double x, double y) {
            return std::fabs(x - grid.xMin) < 1e-4 || std::fabs(x - grid.xMax) < 1e-4 ||
                   std::fabs(y - grid.yMin) < 1e-4 || std::fabs(y - grid.yMax) < 1e-4;
        };
        EXPECT_TRUE(onEdge(x1, y1) && onEdge(x2, y2)) << "tangent " << i;
    }
    // The tangent at x = 0 is the x axis, whatever was drawn so far.
    TPoint onAxis = Logical(-5, 0);
    EXPECT_EQ(tangents->HitTest(&onAxis), 1);
}

TEST_F(LociPage, SegmentsOutsideTheViewAreNeitherDrawnNorHitButUndrawnOnesAre) {
    MakeMidPointOnParabola();
    // A short segment from the driving point outwards along the line from
    // the origin: far out it lies above the view while its line crosses it.
    mvaxisobject* beyond = AddRatio(u"1.1");
    ASSERT_NE(beyond, nullptr);
    ASSERT_EQ(AddFromSelectedPoints(*page_, {driving_, beyond}, Segment, 0), 1);
    // Set before the locus is made, so that its drawing grows step by step and the later check
    // finds it unfinished.
    application_.FastPlotting = 0;
    auto* segments = Add<mvdynamiclinesegmentlocusobject>({driving_}, {NewestObject(Scene())});
    ASSERT_NE(segments, nullptr);
    // -6 + 110 · 0.1 = 5, so the segment runs from (5, 25) to (5.5, 27.5), on the line y = 5x.
    const mvlinedefinition& far = segments->GetRecord(110); // x = 5
    EXPECT_NEAR(far.end1Y, 25.0, 1e-6);
    // (0.6, 3) lies on that record's line, far from every segment.
    TPoint onFarLine = Logical(0.6, 3.0);
    EXPECT_EQ(segments->HitTest(&onFarLine), 0);
    Paint();
    Paint();
    EXPECT_FALSE(ColourNear(*page_, 0.6, 3.0, segments->GetDrawOptions().lineColour));
    // The drawing has only begun, but the record at x = 1 already hits.
    ASSERT_LT(segments->GetDrawnIndex(), 70);
    // That record runs from (1, 1) to (1.1, 1.1) and passes 0.05 below this point, within reach of
    // a hit.
    TPoint onNear = Logical(1.05, 1.1025);
    EXPECT_EQ(segments->HitTest(&onNear), 1);
}

TEST_F(LociPage, RangesWithoutEndAreRefusedAndStoredOnesMakeNoRecords) {
    MakeMidPointOnParabola();
    // A zero step never advances, a negative one moves away from the maximum, and the tiny one
    // would need 120 million steps.
    for (const char16_t* step : {u"0", u"-0.1", u"0.0000001"}) {
        const int before = ObjectCount();
        mvscripteddialogs script;
        // The first OK brings up the message box, the second closes it, and Cancel then leaves the
        // range dialog, which stayed open after the refusal.
        script.Act(Typing(u"-6", u"6", step)).Press(IDOK).Press(IDOK).Press(IDCANCEL);
        EXPECT_EQ(AddFromSelectedPoints(*page_, {driving_, midPoint_}, mvdynamicpointlocusobject::TypeId, -1),
                  0);
        // Entry 0 is the range dialog and entry 1 the message box; the check guards the index.
        ASSERT_GE(script.Asked().size(), 2u);
        EXPECT_EQ(script.Asked()[1].kind, mvdialogkind::MessageBox);
        EXPECT_EQ(script.Asked()[1].text, mvstring::LoadLanguageText(65536 + MV_BAD_SWEEP_STEP).View());
        EXPECT_EQ(ObjectCount(), before);
    }
    auto* locus = Add<mvdynamicpointlocusobject>({driving_, midPoint_}, {});
    ASSERT_NE(locus, nullptr);
    for (const char16_t* step : {u"0", u"-1", u"1e-9"}) {
        // Setting the texts directly goes round the dialog's check, as a stored range would. The
        // old records are dropped at once, and the recalculation must not make new ones.
        locus->SetRangeTexts(u"-6", u"6", step);
        EXPECT_EQ(locus->GetAllocatedCount(), 0u);
        locus->Recalculate();
        EXPECT_EQ(locus->GetRecordCount(), 0);
    }
    EXPECT_DOUBLE_EQ(driving_->GetX(), 1.0);
}

TEST_F(LociPage, ATraceRecordsEveryRecalculation) {
    mvcursor* point = Point(nullptr, 1, 2);
    TClientDC dc(page_->GetHandle());
    page_->PrepareDC(dc);
    // The trace command works on the selected points, so the point is put into the selection by
    // hand.
    Scene().selectedPoints.GetInstance()->Append(point);
    ASSERT_EQ(Scene().SetTracePoints(dc, false), 1);
    Scene().ClearSelection();
    auto* trace = dynamic_cast<mvlocusobject*>(NewestObject(Scene()));
    ASSERT_NE(trace, nullptr);
    ASSERT_EQ(trace->GetPositions().size(), 1u);
    TPoint atPoint = Logical(1, 2);
    EXPECT_EQ(trace->HitTest(&atPoint), 0) << "one position is no segment";
    trace->Recalculate();
    ASSERT_EQ(trace->GetPositions().size(), 2u) << "a recalculation without a move appends a duplicate";
    // The two equal positions make a segment of no length, which is not hit either.
    EXPECT_EQ(trace->HitTest(&atPoint), 0);
    point->MoveTo(&dc, 3, 2, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    ASSERT_EQ(trace->GetPositions().size(), 3u);
    // Halfway along the segment from (1, 2) to (3, 2), where no position was recorded.
    TPoint between = Logical(2, 2);
    EXPECT_EQ(trace->HitTest(&between), 1);

    mvgridsnap snap;
    snap.SetSnapMode(1);
    // The point goes to the nearest recorded position, (3, 2), and not to the foot on the segment,
    // which would be (2.9, 2).
    double x = 2.9;
    double y = 2.5;
    EXPECT_EQ(trace->ConstrainPoint(&snap, &x, &y, 1), 0);
    EXPECT_EQ(x, 3.0);
    EXPECT_EQ(y, 2.0);
    EXPECT_EQ(snap.mode, 0) << "held points are not snapped";
    mvlocusobject empty;
    EXPECT_EQ(empty.ConstrainPoint(&snap, &x, &y, 1), 0);
    EXPECT_EQ(x, 0.0) << "a point held on an empty trace goes to the origin";
    EXPECT_EQ(y, 0.0);
}

TEST_F(LociPage, TheEvoluteOfAParabolaByNormalsOrTangents) {
    mvexpression* parabola = Typed(u"y=x^2");
    ASSERT_NE(parabola, nullptr);
    // From -1 to 1 by 0.5 gives five lines, so index 2 belongs to x = 0 and index 4 to x = 1.
    auto* evolute = Add<mvevoluteobject>({}, {parabola}, [](HWND dialog) {
        SetDlgItemTextW(dialog, mvevoluteobjectdialog::EditIds[0], u"-1");
        SetDlgItemTextW(dialog, mvevoluteobjectdialog::EditIds[1], u"1");
        SetDlgItemTextW(dialog, mvevoluteobjectdialog::EditIds[2], u"0.5");
    });
    ASSERT_NE(evolute, nullptr);
    ASSERT_EQ(evolute->GetLines().size(), 5u);
    // A vertical line has no slope as y of x, so it is kept as x = slope · y + intercept with both
    // numbers 0.
    const mvevoluteline& atZero = evolute->GetLines()[2];
    EXPECT_EQ(atZero.kind, mvevoluteline::KIND_X_OF_Y) << "the normal at the vertex is x = 0";
    EXPECT_EQ(atZero.slope, 0.0);
    EXPECT_NEAR(atZero.intercept, 0.0, 1e-9);
    const mvevoluteline& atOne = evolute->GetLines()[4];
    EXPECT_EQ(atOne.kind, mvevoluteline::KIND_Y_OF_X);
    // The tangent at (1, 1) has slope 2, so the normal has -1/2 and meets x = 0 at 1 + 0.5 = 1.5.
    // At x = -2 it reaches 2.5, the point hit below.
    EXPECT_NEAR(atOne.slope, -0.5, 1e-6);
    EXPECT_NEAR(atOne.intercept, 1.5, 1e-6);
    TPoint onNormal = Logical(-2, 2.5);
    EXPECT_EQ(evolute->HitTest(&onNormal), 1);

    mvscripteddialogs script;
    // CheckRadioButton clears the other button of the group as it checks this one, so exactly one
    // choice is set.
    script.Act([](HWND dialog) { CheckRadioButton(dialog, 7236, 7237, mvevoluteobjectdialog::TangentsId); })
        .Press(IDOK);
    mvstring caption;
    ASSERT_EQ(evolute->Edit(page_.get(), caption), IDOK);
    evolute->Recalculate();
    EXPECT_EQ(evolute->GetConstructionVariant(), mvevoluteobject::TANGENTS) << "the choice is kept";
    // With the range unchanged, index 4 is still x = 1, where the tangent is y = 2x - 1.
    EXPECT_NEAR(evolute->GetLines()[4].slope, 2.0, 1e-6);
    EXPECT_NEAR(evolute->GetLines()[4].intercept, -1.0, 1e-6);

    // A step without end is refused and changes nothing.
    mvscripteddialogs refused;
    refused.Act([](HWND dialog) { SetDlgItemTextW(dialog, mvevoluteobjectdialog::EditIds[2], u"0"); })
        .Press(IDOK)
        .Press(IDOK)
        .Press(IDCANCEL);
    EXPECT_EQ(evolute->Edit(page_.get(), caption), IDCANCEL);
    EXPECT_EQ(refused.Asked()[1].kind, mvdialogkind::MessageBox);
    EXPECT_EQ(evolute->GetStep(), 0.5);
    // SetRange does not ask the dialog, so the recalculation itself has to cope with a step of 0.
    evolute->SetRange(-1, 1, 0);
    evolute->Recalculate();
    EXPECT_TRUE(evolute->GetLines().empty()) << "a stored step of 0 makes no lines";
}

// A page of every kind saves, opens with each object as it was made, and
// saves again to the same bytes; the trace keeps its positions.
TEST_F(LociPage, APageOfLociOpensAsItWasSaved) {
    ASSERT_TRUE(BuildLociPage(*page_));
    // The texts are copied in list order, so comparing two lists also checks that the objects kept
    // their order.
    const auto detailsOf = [](mvgraphaxis& scene) {
        std::vector<std::u16string> details;
        ForEachMember<mvaxisobject>(scene.objects, [&details](mvaxisobject& object) {
            details.emplace_back(object.GetDetailsText(2).View());
        });
        return details;
    };
    // Gives 0 when the scene has no trace; with several, the last one counts.
    const auto traceOf = [](mvgraphaxis& scene) {
        size_t positions = 0;
        ForEachMember<mvaxisobject>(scene.objects, [&positions](mvaxisobject& object) {
            if (auto* trace = dynamic_cast<mvlocusobject*>(&object)) {
                positions = trace->GetPositions().size();
            }
        });
        return positions;
    };
    const std::vector<std::u16string> made = detailsOf(Scene());
    EXPECT_EQ(traceOf(Scene()), 3u);
    mvtestfolder folder;
    const std::filesystem::path first = folder / "first.mvg";
    const std::filesystem::path second = folder / "second.mvg";
    page_->PageFilePath = mvstring::FromUtf8(first.string());
    ASSERT_EQ(page_->SavePageFile(), 1);
    auto reopened = std::make_unique<TLociPage>();
    // The file is read before the window is created, so the window opens on a scene that is
    // already filled.
    ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8(first.string())), 1);
    ASSERT_TRUE(reopened->Create());
    Pump();
    EXPECT_EQ(detailsOf(reopened->GetScene()), made);
    EXPECT_EQ(traceOf(reopened->GetScene()), 3u) << "the trace continues from its positions";
    reopened->PageFilePath = mvstring::FromUtf8(second.string());
    ASSERT_EQ(reopened->SavePageFile(), 1);
    const std::string firstBytes = ReadWholeFile(first);
    const std::string secondBytes = ReadWholeFile(second);
    // The sizes are compared first for a readable failure, and the bytes inside EXPECT_TRUE so
    // that a difference does not print both files.
    EXPECT_EQ(firstBytes.size(), secondBytes.size());
    EXPECT_TRUE(firstBytes == secondBytes) << "the second save differs";
    // Closes the second page and handles its remaining messages while the fixture still exists.
    reopened.reset();
    Pump();
}

} // namespace
