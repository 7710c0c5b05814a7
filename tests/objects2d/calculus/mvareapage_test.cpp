// Areas found on a 2D page as a user finds them: equations typed into the
// equation dialog, the curves or two points on them selected, "Find Area"
// and "Edit Area" answered; the dialog's boxes and refusals, the
// "Adjust Number of Divisions" window with its buttons, keys and typed
// counts, points attached at the centroid, and a saved page read back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "objects2d/calculus/mvareaanimationdialog.h"
#include "objects2d/calculus/mvareaobject.h"
#include "objects2d/calculus/mvareaobjectdialog.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/winkeys.h"
#include "support/mvareapage.h"
#include "support/mvpointstates.h"
#include "tests/app/mvtestfiles.h"
#include "tests/ui/mvanimationwindowtesting.h"

namespace {

using Area = mvareaobject;
using Dialog = mvareaobjectdialog;
using Window = mvareaanimationdialog;

constexpr double Close = 5e-6;

class AreaPage : public mvanimationpagetest {
protected:
    mvgraphaxis& Scene() { return page_->GetScene(); }
    mvaxisobject* Curve(std::u16string_view text) {
        mvaxisobject* curve = TypeCurve(*page_, text);
        Pump();
        return curve;
    }
    // Typed limits, the divisions and the method, with the centroid shown.
    static std::function<void(HWND)> Typed(int method, std::u16string start, std::u16string end,
                                           std::u16string divisions) {
        return [=](HWND dialog) {
            ChooseAreaMethod(dialog, method);
            TypeIntoAreaBox(dialog, Dialog::StartId, start);
            TypeIntoAreaBox(dialog, Dialog::EndId, end);
            TypeIntoAreaBox(dialog, Dialog::DivisionsId, divisions);
            TickShowCentroid(dialog);
        };
    }
    mvaxisobject* PointOn(mvaxisobject* curve, double x, double y) {
        TClientDC dc(page_->GetHandle());
        page_->PrepareDC(dc);
        return Scene().CreatePoint(dc, PointOnObject, curve, x, y, 0);
    }
    // Edit runs "Edit Area" over the area, the dialog answered by act.
    int Edit(Area& area, const std::function<void(HWND)>& act) {
        mvscripteddialogs script;
        script.Act(act).Press(IDOK);
        mvstring caption;
        return area.Edit(page_.get(), caption);
    }
    static std::u16string BoxText(HWND dialog, int id) { return WindowTextOf(GetDlgItem(dialog, id)); }
    static bool BoxEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
};

// Each method under y=x from 0 to 1 in 5 divisions, made through the page's
// command and its dialog: the kind, the parents, the values.
TEST_F(AreaPage, FindAreaUnderACurveByEachMethod) {
    mvaxisobject* line = Curve(u"y=x");
    ASSERT_NE(line, nullptr);
    const double areas[] = {0.4, 0.6, 0.5, 0.5};
    const double centroidX[] = {0.7, 0.633333, 0.666667, 0.666667};
    for (int method = 0; method < 4; ++method) {
        Area* area = FindArea(*page_, {line}, {}, Typed(method, u"0", u"1", u"5"));
        ASSERT_NE(area, nullptr) << method;
        EXPECT_EQ(area->GetConstructionVariant(), Area::KIND_ALONG_X);
        EXPECT_EQ(area->GetParent(0), line);
        EXPECT_EQ(area->GetParent(1), nullptr);
        EXPECT_EQ(area->GetMethod(), method);
        EXPECT_TRUE(area->IsValid());
        EXPECT_NEAR(area->GetArea(), areas[method], Close) << method;
        EXPECT_NEAR(area->GetCentroid().x, centroidX[method], Close) << method;
        EXPECT_NEAR(area->GetCentroid().x + area->GetCentroid().y, 1.0, Close) << method;
        EXPECT_GE(line->GetChildren().GetInstance()->IndexOf(area, 0), 0);
    }
    // Cancel adds nothing.
    mvscripteddialogs script;
    script.Cancel();
    Scene().selectedObjects.GetInstance()->Append(line);
    const int before = Scene().objects.GetInstance()->GetCount();
    SendMessageW(page_->GetHandle(), WM_COMMAND, CmFindAreaId, 0);
    Pump();
    EXPECT_EQ(Scene().objects.GetInstance()->GetCount(), before);
    Scene().ClearSelection();
}

TEST_F(AreaPage, BetweenTwoCurves) {
    mvaxisobject* line = Curve(u"y=x");
    mvaxisobject* parabola = Curve(u"y=x^2");
    ASSERT_NE(parabola, nullptr);
    for (int method = 0; method < 4; ++method) {
        Area* area = FindArea(*page_, {line, parabola}, {}, Typed(method, u"0", u"1", u"4"));
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->GetParent(1), parabola);
        EXPECT_NEAR(area->GetArea(), method == Area::METHOD_SIMPSON ? 1.0 / 6 : 0.15625, Close) << method;
    }
}

// A polar area: its methods disabled; the same fan on a radians page from
// 0 to π/2 and on a degrees page from 0 to 90.
TEST_F(AreaPage, PolarAreasInRadiansAndDegrees) {
    for (const int unit : {mvgrid::RADIANS, mvgrid::DEGREES}) {
        Scene().SetAngleMode(unit, 4);
        mvaxisobject* circle = Curve(u"r=1+0\u03B8");
        ASSERT_NE(circle, nullptr);
        ASSERT_EQ(circle->GetCurveKind(), mvaxisobject::CURVE_POLAR);
        bool methodsEnabled = true;
        const std::u16string end = unit == mvgrid::RADIANS ? u"pi/2" : u"90";
        Area* area = FindArea(*page_, {circle}, {}, [&](HWND dialog) {
            methodsEnabled =
                BoxEnabled(dialog, Dialog::MethodIds[0]) || BoxEnabled(dialog, Dialog::MethodIds[3]);
            Typed(Area::METHOD_RECTANGLE_LOWER, u"0", end, u"5")(dialog);
        });
        ASSERT_NE(area, nullptr);
        EXPECT_FALSE(methodsEnabled);
        EXPECT_EQ(area->GetConstructionVariant(), Area::KIND_POLAR);
        EXPECT_NEAR(area->GetArea(), 0.772542, Close) << unit;
        EXPECT_NEAR(area->GetCentroid().x, 0.420920, Close) << unit;
        EXPECT_NEAR(area->GetCentroid().y, 0.420920, Close) << unit;
    }
}

// Two limit points show their smaller and larger x in disabled boxes,
// whichever was chosen first; the area follows them.
TEST_F(AreaPage, LimitPointsGiveTheLimits) {
    mvaxisobject* line = Curve(u"y=x");
    mvaxisobject* high = PointOn(line, 0.8, 0.8);
    mvaxisobject* low = PointOn(line, 0.2, 0.2);
    ASSERT_NE(low, nullptr);
    std::u16string start;
    std::u16string end;
    bool enabled = true;
    Area* area = FindArea(*page_, {}, {high, low}, [&](HWND dialog) {
        start = BoxText(dialog, Dialog::StartId);
        end = BoxText(dialog, Dialog::EndId);
        enabled = BoxEnabled(dialog, Dialog::StartId) || BoxEnabled(dialog, Dialog::EndId);
        ChooseAreaMethod(dialog, Area::METHOD_TRAPEZIUM);
    });
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(start, u"0.2");
    EXPECT_EQ(end, u"0.8");
    EXPECT_FALSE(enabled);
    EXPECT_EQ(area->GetParent(0), line);
    EXPECT_EQ(area->GetParent(2), low) << "the other point, then the current one";
    EXPECT_EQ(area->GetParent(3), high);
    EXPECT_NEAR(area->GetArea(), (0.64 - 0.04) / 2, Close);
    EXPECT_GE(high->GetChildren().GetInstance()->IndexOf(area, 0), 0);
}

// A typed formula is kept as its value (shown at six figures next time);
// a count above 1000 is refused and the dialog stays open.
TEST_F(AreaPage, TypedLimitsAndTheDivisionsValidator) {
    mvaxisobject* line = Curve(u"y=x");
    Area* area = FindArea(*page_, {line}, {}, Typed(Area::METHOD_TRAPEZIUM, u"0", u"pi/2", u"5"));
    ASSERT_NE(area, nullptr);
    EXPECT_NEAR(area->GetEnd(), 1.570796327, 1e-9);
    std::u16string shown;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            shown = BoxText(dialog, Dialog::EndId);
            TypeIntoAreaBox(dialog, Dialog::DivisionsId, u"1001");
            TypeIntoAreaBox(dialog, Dialog::StartId, u"nonsense+");
        })
        .Press(IDOK)
        .Press(IDOK) // the validator's message
        .Act([](HWND dialog) { TypeIntoAreaBox(dialog, Dialog::DivisionsId, u"7"); })
        .Press(IDOK);
    mvstring caption;
    EXPECT_EQ(area->Edit(page_.get(), caption), IDOK);
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(shown, u"1.5708");
    EXPECT_EQ(area->GetDivisions(), 7);
    EXPECT_EQ(area->GetStart(), 0) << "a text that does not parse leaves the limit";
}

// The tool window: held buttons stop at 1000 and 1, counts outside 1..1000
// change nothing, Up steps up from the edit and leaves the focus on the
// step-up button.
TEST_F(AreaPage, TheDivisionsWindow) {
    mvaxisobject* line = Curve(u"y=x");
    Area* area = FindArea(*page_, {line}, {}, Typed(Area::METHOD_RECTANGLE_LOWER, u"0", u"1", u"5"));
    ASSERT_NE(area, nullptr);
    mvstring caption;
    ASSERT_EQ(area->EditAnimation(page_.get(), caption), 1);
    Pump();
    Window* window = area->GetAnimationWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(Text(*window, Window::DivisionsId), u"5");
    Click(*window, Window::StepUpId);
    EXPECT_EQ(area->GetDivisions(), 6);
    EXPECT_EQ(Text(*window, Window::DivisionsId), u"6");
    EXPECT_NEAR(area->GetArea(), 5.0 / 12, Close) << "recalculated";

    const auto hold = [&](int button, int milliseconds) {
        mvuserinput::MoveMouseTo(window->GetDlgItem(button), {5, 5});
        mvuserinput::PressButton(VK_LBUTTON);
        Pump();
        mvmessagepump::RunFor(milliseconds);
        mvuserinput::ReleaseButton(VK_LBUTTON);
        Pump();
    };
    area->SetDivisions(998);
    hold(Window::StepUpId, 1000);
    EXPECT_EQ(area->GetDivisions(), 1000);
    area->SetDivisions(3);
    hold(Window::StepDownId, 1000);
    EXPECT_EQ(area->GetDivisions(), 1);

    for (const std::u16string_view count : {u"0", u"1001"}) {
        mvscripteddialogs script;
        script.Press(IDOK); // the validator's message
        Type(*window, Window::DivisionsId, count);
        PressKey(VK_RETURN);
        EXPECT_EQ(area->GetDivisions(), 1) << mvstring(count).ToUtf8();
    }
    Type(*window, Window::DivisionsId, u"40");
    PressKey(VK_RETURN);
    EXPECT_EQ(area->GetDivisions(), 40);

    SetFocus(window->GetDlgItem(Window::DivisionsId));
    PressKey(VK_UP);
    EXPECT_EQ(area->GetDivisions(), 41);
    EXPECT_EQ(GetFocus(), window->GetDlgItem(Window::StepUpId));
    PressKey(VK_DOWN);
    EXPECT_EQ(area->GetDivisions(), 40);

    // Closed, it comes back with the next command.
    window->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_EQ(area->EditAnimation(page_.get(), caption), 1);
    EXPECT_EQ(area->GetAnimationWindow(), window);
    EXPECT_TRUE(window->IsWindowVisible());
}

// A new point attaches to the area, at its centroid, only while the
// centroid is shown.
TEST_F(AreaPage, PointsAttachAtTheCentroidWhileItIsShown) {
    mvaxisobject* line = Curve(u"y=x");
    Area* area = FindArea(*page_, {line}, {}, Typed(Area::METHOD_RECTANGLE_LOWER, u"0", u"1", u"5"));
    ASSERT_NE(area, nullptr);
    auto* point = dynamic_cast<mvcursor*>(PointOn(area, 3, 3));
    ASSERT_NE(point, nullptr);
    EXPECT_NEAR(point->GetX(), 0.7, Close);
    EXPECT_NEAR(point->GetY(), 0.3, Close);
    EXPECT_EQ(Edit(*area, [](HWND dialog) { TickShowCentroid(dialog); }), IDOK);
    EXPECT_FALSE(area->ShowsCentroid());
    EXPECT_EQ(PointOn(area, 3, 3), nullptr);
}

// A saved page reads back with its area whole and saves the same bytes.
TEST_F(AreaPage, ASavedAreaReadsBackAndSavesTheSameBytes) {
    mvtestfolder folder;
    const std::filesystem::path first = folder / "first.mvg";
    const std::filesystem::path second = folder / "second.mvg";
    mvaxisobject* line = Curve(u"y=x^2");
    mvaxisobject* low = PointOn(line, 0.1, 0.01);
    mvaxisobject* high = PointOn(line, 0.9, 0.81);
    Area* area = FindArea(*page_, {}, {low, high}, [](HWND dialog) {
        ChooseAreaMethod(dialog, Area::METHOD_SIMPSON);
        TypeIntoAreaBox(dialog, Dialog::DivisionsId, u"12");
        TickShowCentroid(dialog);
    });
    ASSERT_NE(area, nullptr);
    const double value = area->GetArea();
    const mvpoint centroid = area->GetCentroid();
    page_->PageFilePath = mvstring::FromUtf8(first.string());
    ASSERT_EQ(page_->SavePageFile(), 1);

    auto reopened = std::make_unique<TTopLevelPage>(20, 20, 420, 320);
    ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8(first.string())), 1);
    ASSERT_TRUE(reopened->Create());
    Pump();
    Area* read = nullptr;
    const mvdoublelistinstance& objects = *reopened->GetScene().objects.GetInstance();
    for (int i = 0; i < objects.GetCount() && read == nullptr; ++i) {
        read = dynamic_cast<Area*>(objects.GetAt(i));
    }
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetConstructionVariant(), Area::KIND_ALONG_X);
    EXPECT_EQ(read->GetMethod(), Area::METHOD_SIMPSON);
    EXPECT_EQ(read->GetDivisions(), 12);
    EXPECT_TRUE(read->ShowsCentroid());
    EXPECT_EQ(read->GetArea(), value);
    EXPECT_EQ(read->GetCentroid().x, centroid.x);
    EXPECT_EQ(read->GetCentroid().y, centroid.y);
    ASSERT_NE(read->GetParent(0), nullptr);
    EXPECT_EQ(read->GetParent(0)->GetCurveKind(), mvaxisobject::CURVE_Y_OF_X);
    ASSERT_NE(read->GetParent(2), nullptr);
    ASSERT_NE(read->GetParent(3), nullptr);
    EXPECT_TRUE(read->IsValid()) << "recalculated after reading";
    reopened->PageFilePath = mvstring::FromUtf8(second.string());
    ASSERT_EQ(reopened->SavePageFile(), 1);
    EXPECT_EQ(ReadWholeFile(first), ReadWholeFile(second));
    reopened.reset();
    Pump();
}

} // namespace
