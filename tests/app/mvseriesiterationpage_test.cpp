// The Maclaurin series and the x=g(x) iteration made from the selection of
// a 2D page, as its commands make them, and pages holding them saved,
// reopened and saved to the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/TMVantaMDIGraphChild.h"
#include "curves2d/mvmaclaurinseriesobject.h"
#include "curves2d/mvxgxiterationobject.h"
#include "expressions/mvequation.h"
#include "mvtestfiles.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"
#include "support/mvgraphpagetest.h"
#include "support/mvtypedequation.h"

namespace {

// Uses one fixed placement for the pages of these tests, both the newly made and the reopened
// ones.
class TSeriesPage : public mvgraphpagetest::TTopLevelPage {
public:
    TSeriesPage() : TTopLevelPage(20, 20, 420, 320) {}
};

class SeriesAndIterationPage : public mvgraphpagetest {
protected:
    std::unique_ptr<TSeriesPage> OpenPage() {
        auto page = std::make_unique<TSeriesPage>();
        EXPECT_TRUE(page->Create());
        mvmessagepump::PumpPending();
        return page;
    }
    // The first branch of a typed equation.
    static mvaxisobject* Enter(TSeriesPage& page, std::u16string_view text) {
        EXPECT_EQ(AnswerEquationDialog(page.GetHandle(), CmEnterEquationId, text), 0u);
        mvmessagepump::PumpPending();
        mvequation* equation = page.GetScene().GetCurrentEquation();
        // Null when no equation became current, so that a caller can assert on the result.
        return equation != nullptr ? equation->GetBranch(0) : nullptr;
    }
    // The object the page builds of the type from the chosen curves.
    template <class Object>
    static Object* Build(TSeriesPage& page, std::initializer_list<mvaxisobject*> curves, int typeId) {
        mvgraphaxis& scene = page.GetScene();
        // Whatever typing the equations left selected is dropped first, so that the object is
        // built from exactly the given curves, in the given order.
        scene.ClearSelection();
        for (mvaxisobject* curve : curves) {
            scene.selectedObjects.GetInstance()->Append(curve);
        }
        TClientDC dc(page.GetHandle());
        // The DC gets the page's own mapping before the scene works with it.
        page.PrepareDC(dc);
        const int added = scene.AddObjectFromSelection(&page, dc, typeId, 0);
        // Cleared whether or not the object was made, so that a later build doesn't start with
        // these curves selected.
        scene.ClearSelection();
        mvmessagepump::PumpPending();
        if (added != 1) {
            return nullptr;
        }
        // A new object is expected at the end of the list. If the last one is of another type, the
        // cast gives null and the caller's assertion fails.
        return dynamic_cast<Object*>(
            scene.objects.GetInstance()->GetAt(scene.objects.GetInstance()->GetCount() - 1));
    }
    static mvmaclaurinseriesobject* Series(TSeriesPage& page, mvaxisobject* curve) {
        // The answer must be in place before Build, which brings up the dialog. The check for
        // unused answers then proves that the dialog was shown and took its OK.
        mvscripteddialogs script;
        script.Press(IDOK);
        auto* series = Build<mvmaclaurinseriesobject>(page, {curve}, mvmaclaurinseriesobject::TypeId);
        EXPECT_EQ(script.Unused(), 0u);
        return series;
    }
    // The iteration of cos(x) from 1, stepped.
    static mvxgxiterationobject* Iteration(TSeriesPage& page, int steps) {
        mvaxisobject* line = Enter(page, u"y=x");
        mvaxisobject* curve = Enter(page, u"y=cos(x)");
        // The curve is handed over before the line, the reverse of the order they were typed in.
        auto* iteration = Build<mvxgxiterationobject>(page, {curve, line}, mvxgxiterationobject::TypeId);
        if (iteration != nullptr) {
            // Each step replaces x by cos(x): from 1 to 0.5403, then 0.8576, closing in from
            // alternate sides on the point where the curve meets y=x.
            iteration->SetStartValue(1);
            for (int i = 0; i < steps; ++i) {
                iteration->Step(nullptr);
            }
        }
        return iteration;
    }

    mvtestfolder folder_;
};

TEST_F(SeriesAndIterationPage, TheSeriesOfTheSineUsesItsTableRow) {
    auto page = OpenPage();
    mvaxisobject* sine = Enter(*page, u"y=sin(x)");
    ASSERT_NE(sine, nullptr);
    mvmaclaurinseriesobject* series = Series(*page, sine);
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->GetParent(0), sine);
    EXPECT_EQ(series->GetTermCount(), 3);
    ASSERT_NE(series->GetTerm(0), nullptr);
    EXPECT_EQ(series->GetTerm(2)->GetRow(), 10) << "y=SIN(x)";
    double y = 0;
    EXPECT_EQ(series->EvaluateY(&y, 0.5), 0);
    // 0.5 is the linear term x alone; with the next term of the sine, -x^3/6, the value would be
    // about 0.4792.
    EXPECT_DOUBLE_EQ(y, 0.5);
}

TEST_F(SeriesAndIterationPage, TheIterationTakesTheLineAndTheCurveFromTheSelection) {
    auto page = OpenPage();
    mvxgxiterationobject* iteration = Iteration(*page, 40);
    ASSERT_NE(iteration, nullptr);
    // Near the solution each step shrinks the error to about 0.67 of its size, so 40 steps bring
    // the starting error of 0.26 to around 4e-8, well inside the tolerance.
    EXPECT_NEAR(iteration->GetCurrentValue(), 0.7390851332, 1e-6);
    EXPECT_NE(iteration->GetDialog(), nullptr) << "the iteration window is open";
}

TEST_F(SeriesAndIterationPage, PagesWithEachSaveReopenAndSaveTheSameBytes) {
    // Kind 0 is a page with a series, kind 1 a page with an iteration. The number also keeps their
    // files apart.
    for (int kind = 0; kind < 2; ++kind) {
        const std::filesystem::path first = folder_ / ("first" + std::to_string(kind) + ".mvg");
        const std::filesystem::path second = folder_ / ("second" + std::to_string(kind) + ".mvg");
        {
            auto page = OpenPage();
            if (kind == 0) {
                mvaxisobject* curve = Enter(*page, u"y=e^x");
                mvmaclaurinseriesobject* series = Series(*page, curve);
                ASSERT_NE(series, nullptr);
            } else {
                ASSERT_NE(Iteration(*page, 5), nullptr);
            }
            page->PageFilePath = mvstring::FromUtf8(first.string());
            ASSERT_EQ(page->SavePageFile(), 1);
        }
        // The first page is destroyed by now, and the messages its closing left are handled before
        // the file is opened again.
        mvmessagepump::PumpPending();
        auto reopened = std::make_unique<TSeriesPage>();
        ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8(first.string())), 1);
        ASSERT_TRUE(reopened->Create());
        mvmessagepump::PumpPending();
        mvdoublelistinstance& objects = *reopened->GetScene().objects.GetInstance();
        // Only the built object counts here: the iteration's page also holds two typed equations,
        // yet the list has one entry.
        ASSERT_EQ(objects.GetCount(), 1);
        if (kind == 0) {
            auto* series = dynamic_cast<mvmaclaurinseriesobject*>(objects.GetAt(0));
            ASSERT_NE(series, nullptr);
            // Looks at a high index, so that a file which brought back only the first few terms
            // would fail.
            EXPECT_NE(series->GetTerm(9), nullptr);
        } else {
            auto* iteration = dynamic_cast<mvxgxiterationobject*>(objects.GetAt(0));
            ASSERT_NE(iteration, nullptr);
            // The progress of the iteration is part of the file: the five steps taken before
            // saving must be there again without stepping.
            EXPECT_EQ(iteration->GetStepCount(), 5);
        }
        reopened->PageFilePath = mvstring::FromUtf8(second.string());
        ASSERT_EQ(reopened->SavePageFile(), 1);
        // The second file comes from the reopened page, so equal bytes show that reading and
        // writing agree on everything stored.
        EXPECT_EQ(ReadWholeFile(first), ReadWholeFile(second)) << kind;
    }
}

} // namespace
