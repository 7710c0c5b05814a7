// Curves laid through points on a 2D page window, made as the page's
// commands make them from the selected points: the gradient typed into
// "Enter Gradient" (a cancel adds nothing), the parents in the selection's
// order from the current point, the curve coloured, drawn and listed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "objects2d/calculus/mvcubicobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvquadraticobject.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvgraphpagetest.h"
#include "support/mvpointspage.h"
#include "ui/mventersingleparameterdialog.h"

namespace {

constexpr int FreePoint = mvcursor::STATE_FREE | mvcursor::STATE_MARKER;

class TCurvesPage : public mvgraphpagetest::TTopLevelPage {
public:
    TCurvesPage() : TTopLevelPage(20, 20, 480, 400) {}
};

class CurvesThroughPointsPage : public mvgraphpagetest {
protected:
    void SetUp() override {
        page_ = std::make_unique<TCurvesPage>();
        ASSERT_TRUE(page_->Create());
        Pump();
    }
    mvgraphaxis& Scene() { return page_->GetScene(); }
    mvcursor* Create(double x, double y) {
        TClientDC dc(page_->GetHandle());
        page_->PrepareDC(dc);
        return dynamic_cast<mvcursor*>(Scene().CreatePoint(dc, FreePoint, nullptr, x, y, 0));
    }
    int ObjectCount() { return MemberCount(Scene().objects); }
    mvaxisobject* LastObject() {
        return dynamic_cast<mvaxisobject*>(Scene().objects.GetInstance()->GetAt(ObjectCount() - 1));
    }
    // The "Enter Gradient" dialog answered with the text, or cancelled.
    static std::function<void(HWND)> TypeGradient(const char16_t* text) {
        return [text](HWND dialog) { SetDlgItemTextW(dialog, mventersingleparameterdialog::EditId, text); };
    }

    std::unique_ptr<TCurvesPage> page_;
};

TEST_F(CurvesThroughPointsPage, AQuadraticFromTwoOrThreePoints) {
    mvcursor* p = Create(0, 0);
    mvcursor* q = Create(1, 1);
    mvcursor* r = Create(-1, 1);
    {
        mvscripteddialogs script;
        script.Press(IDCANCEL);
        EXPECT_EQ(AddFromSelectedPoints(*page_, {p, q}, mvquadraticobject::TypeId, -1), 0);
    }
    EXPECT_EQ(ObjectCount(), 0) << "a cancelled gradient adds nothing";
    {
        mvscripteddialogs script;
        script.Act(TypeGradient(u"0")).Press(IDOK);
        ASSERT_EQ(AddFromSelectedPoints(*page_, {p, q}, mvquadraticobject::TypeId, -1), 1);
    }
    auto* withGradient = dynamic_cast<mvquadraticobject*>(LastObject());
    ASSERT_NE(withGradient, nullptr);
    EXPECT_EQ(withGradient->GetParent(0), p);
    EXPECT_EQ(withGradient->GetParent(1), q);
    EXPECT_EQ(withGradient->GetDetailsText(2), mvstring(u"y=x\u00B2\t"));
    EXPECT_NE(withGradient->GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);

    ASSERT_EQ(AddFromSelectedPoints(*page_, {r, p, q}, mvquadraticobject::TypeId, -1), 1);
    auto* throughThree = dynamic_cast<mvquadraticobject*>(LastObject());
    ASSERT_NE(throughThree, nullptr);
    EXPECT_EQ(throughThree->GetConstructionVariant(), mvquadraticobject::MODE_THREE_POINTS);
    EXPECT_EQ(throughThree->GetParent(0), r);
    EXPECT_EQ(throughThree->GetDetailsText(2), mvstring(u"y=x\u00B2\t"));
    EXPECT_EQ(throughThree->GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    EXPECT_EQ(AddFromSelectedPoints(*page_, {p}, mvquadraticobject::TypeId, -1), 0);
}

TEST_F(CurvesThroughPointsPage, ACubicFromThreeOrFourPoints) {
    mvcursor* a = Create(-1, -1);
    mvcursor* b = Create(0, 0);
    mvcursor* c = Create(1, 1);
    mvcursor* d = Create(2, 8);
    ASSERT_EQ(AddFromSelectedPoints(*page_, {a, b, c, d}, mvcubicobject::TypeId, -1), 1);
    auto* four = dynamic_cast<mvcubicobject*>(LastObject());
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->GetConstructionVariant(), mvcubicobject::KIND_FOUR_POINTS);
    EXPECT_EQ(four->GetDetailsText(2), mvstring(u"y=x\u00B3\t"));
    {
        mvscripteddialogs script;
        script.Act(TypeGradient(u"0")).Press(IDOK);
        ASSERT_EQ(AddFromSelectedPoints(*page_, {b, c, d}, mvcubicobject::TypeId, -1), 1);
    }
    auto* three = dynamic_cast<mvcubicobject*>(LastObject());
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->GetParent(0), b);
    EXPECT_EQ(three->GetDetailsText(2), mvstring(u"y=x\u00B3\t"));
    // A dragged point recomputes the curve.
    TClientDC dc(page_->GetHandle());
    page_->PrepareDC(dc);
    d->MoveTo(&dc, 2, 4, mvcursor::MOVE_RECALCULATE_DEPENDANTS | mvcursor::MOVE_OUTSIDE_AXES);
    EXPECT_EQ(three->GetDetailsText(2), mvstring(u"y=x\u00B2\t"));
}

} // namespace
