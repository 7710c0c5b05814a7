// The "Position" window of a 3D point on a curve: opened by the page's
// animate command with a turn as its range in the page's angle unit,
// stepping the point (and what is built on it), following a change of
// unit, stored with the point, and going when the point goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects3d/equations/mv3dparametriccurveexpression.h"
#include "objects3d/lines/mv3dtangentobject.h"
#include "platform/win/commctrl.h"
#include "tests/objects3d/equations/mv3dequationtesting.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/lines/mv3dpagetesting.h"
#include "ui/mv3dparameteranimationdialog.h"

namespace {

constexpr UINT CmAnimate = 2302;
constexpr UINT CmTangent = 2311;
constexpr double DegreeFactor = 0.017453292522222223;

void ExpectRange(const mvparameteranimationdialog& window, double start, double finish, double step,
                 const char* what) {
    EXPECT_NEAR(window.range.start, start, 1e-12) << what;
    EXPECT_NEAR(window.range.finish, finish, 1e-12) << what;
    EXPECT_NEAR(window.range.step, step, 1e-12) << what;
}

class PositionWindow3d : public mv3dpagetest {
protected:
    // The curve lets go of its points; the page's own objects then go with
    // it, each point with its window.
    void TearDown() override {
        equation_.reset();
        page_.reset();
    }

    // A point at t on a helix typed on the page.
    mv3dcursor* PointOnHelix(double t) {
        if (equation_ == nullptr) {
            equation_ = BuiltEquation(&Scene().grid, u"x=cos(t),y=sin(t),z=t");
            helix_ = dynamic_cast<mv3dparametriccurveexpression*>(equation_->GetExpression(0));
        }
        mv3dcursor* point = AddPoint(0, 0, 0);
        helix_->AddChild(point);
        point->state = mv3dcursor::STATE_ON_OBJECT;
        point->SetParent(helix_, 0);
        point->Coordinate(3).SetValue(t);
        point->Recalculate();
        return point;
    }
    mvparameteranimationdialog* OpenPosition(mv3dcursor* point) {
        Select({point});
        Command(CmAnimate);
        return point->GetPositionWindow();
    }

    std::unique_ptr<mv3dequation> equation_;
    mv3dparametriccurveexpression* helix_ = nullptr;
};

std::vector<double> Position(mv3dcursor& point) {
    return {point.Coordinate(0).GetValue(), point.Coordinate(1).GetValue(), point.Coordinate(2).GetValue()};
}

std::vector<double> Start(mv3dstraightlinebaseobject& line) {
    double p[3], d[3];
    line.GetPointAndComponents(&p[0], &p[1], &p[2], &d[0], &d[1], &d[2]);
    return {p[0], p[1], p[2]};
}

} // namespace

TEST_F(PositionWindow3d, TheAnimateCommandOpensAWindowThatStepsThePointAlongItsCurve) {
    Scene().grid.angleMode = mvdirectx3dgrid::DEGREES;
    mv3dcursor* point = PointOnHelix(0);
    ASSERT_NE(point->GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    Select({point});
    Command(CmTangent);
    auto* tangent = Last<mv3dtangentobject>(Scene().objects);
    ASSERT_NE(tangent, nullptr);

    mvparameteranimationdialog* window = OpenPosition(point);
    ASSERT_NE(dynamic_cast<mv3dparameteranimationdialog*>(window), nullptr);
    EXPECT_EQ(window->parameterName, u"Position");
    ExpectRange(*window, 0, 360, 4, "degrees");
    ASSERT_NE(window->GetHandle(), nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(std::u16string(point->positionTexts.first.GetText()), u"0");

    const double step = point->GetStep();
    window->SendMessage(WM_COMMAND, MAKEWPARAM(mvparameteranimationdialog::StepUpId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(window->GetDlgItem(mvparameteranimationdialog::StepUpId)));
    mvmessagepump::PumpPending();
    EXPECT_NEAR(point->GetValue(0), step, 1e-12);
    EXPECT_NE(Position(*point), std::vector<double>({1, 0, 0})) << "the point went along the helix";
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(Start(*tangent)[axis], Position(*point)[axis], 1e-12)
            << "the tangent follows, axis " << axis;
    }

    // The same window again; the page turned to radians turns its range.
    EXPECT_EQ(OpenPosition(point), window);
    Scene().grid.angleMode = mvdirectx3dgrid::RADIANS;
    point->Recalculate();
    ExpectRange(*window, 0, 360 * DegreeFactor, 4 * DegreeFactor, "converted to radians");

    // A point opened in radians starts from a turn by sixteenths.
    mvparameteranimationdialog* second = OpenPosition(PointOnHelix(1));
    ASSERT_NE(second, nullptr);
    ExpectRange(*second, 0, 6.283185308, 0.39269908175, "radians");
}

TEST_F(PositionWindow3d, APageSavedWithTheWindowReadsBackWithIt) {
    mv3dcursor* point = PointOnHelix(0.5);
    mvparameteranimationdialog* window = OpenPosition(point);
    ASSERT_NE(window, nullptr);
    window->range.SetValues(0, 90, 5);

    // The page's own list holds the curve and the point; the fixture keeps
    // both.
    equation_->AddReference();
    mv3daxisobjectlist list;
    list.GetInstance()->Append(equation_.get());
    list.GetInstance()->Append(point);
    mv3daxisobjectlist read{streamableInit};
    ASSERT_EQ(ReadBackList(list, read), PS_OK);
    // The window's record keeps its place on the screen, which a window
    // read back has not taken yet: from then on the bytes stay.
    mv3daxisobjectlist again{streamableInit};
    ASSERT_EQ(ReadBackList(read, again), PS_OK);
    EXPECT_TRUE(WriteRecord(again) == WriteRecord(read)) << "the page's bytes again";
    auto* copy = dynamic_cast<mv3dcursor*>(read.GetInstance()->GetAt(1));
    ASSERT_NE(copy, nullptr);
    mvparameteranimationdialog* made = copy->GetPositionWindow();
    ASSERT_NE(dynamic_cast<mv3dparameteranimationdialog*>(made), nullptr);
    ExpectRange(*made, 0, 90, 5, "as saved");
    EXPECT_EQ(made->GetHandle(), nullptr) << "not shown until opened";
    EXPECT_NE(copy->GetParentObject(), nullptr) << "still on the helix";
}

TEST_F(PositionWindow3d, TheWindowGoesWithItsPoint) {
    mv3dcursor* point = PointOnHelix(0);
    mvparameteranimationdialog* window = OpenPosition(point);
    ASSERT_NE(window, nullptr);
    const HWND handle = window->GetHandle();
    ASSERT_NE(handle, nullptr);
    point->DetachFromParents(0, -1);
    Scene().DeletePoint(point);
    mvmessagepump::PumpPending();
    EXPECT_FALSE(IsWindow(handle));

    mv3dcursor loose(1, 2, 3);
    mvstring text;
    EXPECT_EQ(loose.EditAnimation3d(nullptr, nullptr, text), 0) << "no grid";
    EXPECT_EQ(loose.GetPositionWindow(), nullptr);
}
