// Curves laid through points on a 2D page window, made as the page's
// commands make them from the selected points: the gradient typed into
// "Enter Gradient" and the order into "Best Fit Polynomial" (a cancel adds
// nothing), the parents in the selection's order from the current point,
// the curve listed with the page's objects.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects2d/calculus/mvbestfitpolynomialobject.h"
#include "objects2d/calculus/mvcubicobject.h"
#include "objects2d/calculus/mvellipseobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvquadraticobject.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvcurvesthroughpointspage.h"
#include "support/mvgraphpagetest.h"
#include "support/mvpointspage.h"
#include "support/mvpointstates.h"
#include "tests/app/mvtestfiles.h"
#include "ui/mvbestfitpolynomialdialog.h"
#include "ui/mventersingleparameterdialog.h"

namespace {

// Runs the commands that lay curves through points on a real page window, with scripted answers
// for the dialogs they open. A test creates points, passes them in selection order to the command
// and then looks at the last object of the scene for its parents and its equation. A script has to
// stand ready before its command, because the command returns only once the dialog is answered.
// The last test saves a page of such curves, opens it in a second page and compares equations and
// file bytes.
class TCurvesPage : public mvgraphpagetest::TTopLevelPage {
public:
    TCurvesPage() : TTopLevelPage(20, 20, 480, 400) {}
};

class CurvesThroughPointsPage : public mvgraphpagetest {
protected:
    void SetUp() override {
        page_ = std::make_unique<TCurvesPage>();
        ASSERT_TRUE(page_->Create());
        // Lets the window handle its pending messages before a test uses the page.
        Pump();
    }
    mvgraphaxis& Scene() { return page_->GetScene(); }
    // The device context is prepared by the page first, as the point is created through it. A
    // result that is not an mvcursor comes back as null.
    mvcursor* Create(double x, double y) {
        TClientDC dc(page_->GetHandle());
        page_->PrepareDC(dc);
        return dynamic_cast<mvcursor*>(Scene().CreatePoint(dc, FreePoint, nullptr, x, y, 0));
    }
    int ObjectCount() { return MemberCount(Scene().objects); }
    // New curves go to the end of the list, so this is the one just made. It needs at least one
    // object: an empty list would ask for index -1.
    mvaxisobject* LastObject() {
        return dynamic_cast<mvaxisobject*>(Scene().objects.GetInstance()->GetAt(ObjectCount() - 1));
    }
    // The "Enter Gradient" dialog answered with the text, or cancelled.
    static std::function<void(HWND)> TypeGradient(const char16_t* text) {
        // The function runs later, when the dialog is open, and holds only the pointer, so the
        // text must live until then; string literals do.
        return [text](HWND dialog) { SetDlgItemTextW(dialog, mventersingleparameterdialog::EditId, text); };
    }

    std::unique_ptr<TCurvesPage> page_;
};

TEST_F(CurvesThroughPointsPage, AQuadraticFromTwoOrThreePoints) {
    mvcursor* p = Create(0, 0);
    mvcursor* q = Create(1, 1);
    mvcursor* r = Create(-1, 1);
    {
        // The block limits the script to this one command; the next command gets its own answers.
        mvscripteddialogs script;
        script.Press(IDCANCEL);
        EXPECT_EQ(AddFromSelectedPoints(*page_, {p, q}, mvquadraticobject::TypeId, -1), 0);
    }
    // The three points already exist here, so the count covers the curves and not the points.
    EXPECT_EQ(ObjectCount(), 0) << "a cancelled gradient adds nothing";
    {
        mvscripteddialogs script;
        // A gradient of 0 at p, the origin, and a passage through (1, 1) give y = x².
        script.Act(TypeGradient(u"0")).Press(IDOK);
        ASSERT_EQ(AddFromSelectedPoints(*page_, {p, q}, mvquadraticobject::TypeId, -1), 1);
    }
    auto* withGradient = dynamic_cast<mvquadraticobject*>(LastObject());
    ASSERT_NE(withGradient, nullptr);
    EXPECT_EQ(withGradient->GetParent(0), p);
    EXPECT_EQ(withGradient->GetParent(1), q);
    EXPECT_EQ(withGradient->GetDetailsText(2), mvstring(u"y=x\u00B2\t"));
    EXPECT_NE(withGradient->GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);

    // No script is set up, since three points fix a quadratic and no gradient is asked for. For
    // the same reason the curve is not animatable, unlike the one with a gradient. Placing r first
    // shows that the parents follow the selection and not the order of creation.
    ASSERT_EQ(AddFromSelectedPoints(*page_, {r, p, q}, mvquadraticobject::TypeId, -1), 1);
    auto* throughThree = dynamic_cast<mvquadraticobject*>(LastObject());
    ASSERT_NE(throughThree, nullptr);
    EXPECT_EQ(throughThree->GetConstructionVariant(), mvquadraticobject::MODE_THREE_POINTS);
    EXPECT_EQ(throughThree->GetParent(0), r);
    EXPECT_EQ(throughThree->GetDetailsText(2), mvstring(u"y=x\u00B2\t"));
    EXPECT_EQ(throughThree->GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    // A single point is too few, and the command reports that nothing was added.
    EXPECT_EQ(AddFromSelectedPoints(*page_, {p}, mvquadraticobject::TypeId, -1), 0);
}

TEST_F(CurvesThroughPointsPage, ACubicFromThreeOrFourPoints) {
    mvcursor* a = Create(-1, -1);
    mvcursor* b = Create(0, 0);
    mvcursor* c = Create(1, 1);
    mvcursor* d = Create(2, 8);
    // Four points need no gradient, so this command runs without a script.
    ASSERT_EQ(AddFromSelectedPoints(*page_, {a, b, c, d}, mvcubicobject::TypeId, -1), 1);
    auto* four = dynamic_cast<mvcubicobject*>(LastObject());
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->GetConstructionVariant(), mvcubicobject::KIND_FOUR_POINTS);
    EXPECT_EQ(four->GetDetailsText(2), mvstring(u"y=x\u00B3\t"));
    {
        mvscripteddialogs script;
        script.Act(TypeGradient(u"0")).Press(IDOK);
        // The gradient 0 applies at b, the first point of the selection, and gives x³ through (1,
        // 1) and (2, 8).
        ASSERT_EQ(AddFromSelectedPoints(*page_, {b, c, d}, mvcubicobject::TypeId, -1), 1);
    }
    auto* three = dynamic_cast<mvcubicobject*>(LastObject());
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->GetParent(0), b);
    EXPECT_EQ(three->GetDetailsText(2), mvstring(u"y=x\u00B3\t"));
    // A dragged point recomputes the curve.
    TClientDC dc(page_->GetHandle());
    page_->PrepareDC(dc);
    // With d at (2, 4) the points fit y = x², which also has gradient 0 at the origin, so the
    // cubic term drops out. The recalculation flag is what carries the move on to the curve.
    d->MoveTo(&dc, 2, 4, mvcursor::MOVE_RECALCULATE_DEPENDANTS | mvcursor::MOVE_OUTSIDE_AXES);
    EXPECT_EQ(three->GetDetailsText(2), mvstring(u"y=x\u00B2\t"));
}

// "Best Fit" takes every selected point and offers orders up to one less
// than their number (the command passes 6 as its variant).
TEST_F(CurvesThroughPointsPage, ABestFitFromTheSelectedPoints) {
    // The points lie exactly on x²-3x+2 (2, 0, 0, 2 at x = 0 to 3), so the order 2 fit has no
    // residue and its text can be compared exactly.
    mvcursor* a = Create(0, 2);
    mvcursor* b = Create(1, 0);
    mvcursor* c = Create(2, 0);
    mvcursor* d = Create(3, 2);
    constexpr int FitCommandVariant = 6;
    {
        mvscripteddialogs script;
        script.Press(IDCANCEL);
        EXPECT_EQ(
            AddFromSelectedPoints(*page_, {a, b, c, d}, mvbestfitpolynomialobject::TypeId, FitCommandVariant),
            0);
    }
    EXPECT_EQ(ObjectCount(), 0) << "a cancelled order adds nothing";
    // Filled in by the dialog callback through a reference, so it has to outlive the script.
    int highest = 0;
    {
        mvscripteddialogs script;
        script
            .Act([&highest](HWND dialog) {
                int low = 0;
                // The message writes both ends of the range through the pointers before it
                // returns. The range is read while the dialog is open, as the control is gone
                // after OK.
                SendMessageW(GetDlgItem(dialog, mvbestfitpolynomialdialog::OrderUpDownId), UDM_GETRANGE32,
                             reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&highest));
                SetDlgItemTextW(dialog, mvbestfitpolynomialdialog::OrderEditId, u"2");
            })
            .Press(IDOK);
        ASSERT_EQ(
            AddFromSelectedPoints(*page_, {a, b, c, d}, mvbestfitpolynomialobject::TypeId, FitCommandVariant),
            1);
    }
    // Four points allow orders up to 3.
    EXPECT_EQ(highest, 3);
    auto* fit = dynamic_cast<mvbestfitpolynomialobject*>(LastObject());
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->GetOrder(), 2);
    EXPECT_EQ(fit->GetParentCount(), 4);
    EXPECT_EQ(fit->GetParent(0), a);
    EXPECT_EQ(fit->GetDetailsText(0), mvstring(u"Quadratic: y=x\u00B2-3x+2 \u21D2 (x-1)(x-2)\t"));
}

// "Ellipse" lists the current point last: the two after it are the foci.
TEST_F(CurvesThroughPointsPage, AnEllipseFromThreePoints) {
    mvcursor* point = Create(2, 0);
    mvcursor* left = Create(-1, 0);
    mvcursor* right = Create(1, 0);
    ASSERT_EQ(AddFromSelectedPoints(*page_, {point, left, right}, mvellipseobject::TypeId, -1), 1);
    auto* ellipse = dynamic_cast<mvellipseobject*>(LastObject());
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->GetParent(0), left);
    EXPECT_EQ(ellipse->GetParent(1), right);
    EXPECT_EQ(ellipse->GetParent(2), point);
    // The distances from (2, 0) to the foci add up to 3+1 = 4, so the half axes squared are 4 and
    // 4-1 = 3. That gives x²/4 + y²/3 = 1, or 3x²+4y² = 12.
    EXPECT_EQ(ellipse->GetDetailsText(2), mvstring(u"-3x\u00B2-4y\u00B2+12=0\t"));
}

// A page of every curve laid through points saves, opens with each curve
// as it was made, and saves again to the same bytes.
TEST_F(CurvesThroughPointsPage, APageOfCurvesOpensAsItWasSaved) {
    ASSERT_TRUE(BuildCurvesThroughPointsPage(*page_));
    // Collects the short equations in list order as copies, so that the order of the curves is
    // compared along with their shapes.
    const auto detailsOf = [](mvgraphaxis& scene) {
        std::vector<std::u16string> details;
        ForEachMember<mvaxisobject>(scene.objects, [&details](mvaxisobject& object) {
            details.emplace_back(object.GetDetailsText(2).View());
        });
        return details;
    };
    const std::vector<std::u16string> made = detailsOf(Scene());
    // Stops the test on a wrong count, because the next line reads index 4.
    ASSERT_EQ(made.size(), 6u);
    EXPECT_EQ(made[4], u"y=x\u00B2-3x+2 \u21D2 (x-1)(x-2)\t");
    mvtestfolder folder;
    const std::filesystem::path first = folder / "first.mvg";
    const std::filesystem::path second = folder / "second.mvg";
    // SavePageFile takes its target from this path, so it is set before each save.
    page_->PageFilePath = mvstring::FromUtf8(first.string());
    ASSERT_EQ(page_->SavePageFile(), 1);
    auto reopened = std::make_unique<TCurvesPage>();
    // The file is read before the window is created, so the page opens with its curves already in
    // the scene.
    ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8(first.string())), 1);
    ASSERT_TRUE(reopened->Create());
    Pump();
    EXPECT_EQ(detailsOf(reopened->GetScene()), made);
    // A second file name keeps the first file intact for the byte comparison.
    reopened->PageFilePath = mvstring::FromUtf8(second.string());
    ASSERT_EQ(reopened->SavePageFile(), 1);
    EXPECT_EQ(ReadWholeFile(first), ReadWholeFile(second));
    reopened.reset();
    // Handles the messages left over from closing the second page before the test ends.
    Pump();
}

} // namespace
