// The 3D area on a headless 3D page: "Find Area" on a curve y = x drawn in
// the plane of the axes, "Edit Area" answered, and its "Adjust Number of
// Divisions" window stepped by buttons held on the test clock, keys and a
// typed count.
#include <gtest/gtest.h>

#include "objects2d/calculus/mvareaobjectdialog.h"
#include "objects3d/lines/mv3dareaanimationdialog.h"
#include "objects3d/lines/mv3dareaobject.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/winkeys.h"
#include "support/mvapplicationpump.h"
#include "tests/objects3d/equations/mv3dequationtesting.h"
#include "tests/objects3d/lines/mv3dpagetesting.h"
#include "tests/ui/mvtoolwindowtesting.h"

namespace {

constexpr UINT CmFindArea = 2361;
using Window = mv3dareaanimationdialog;

class AreaPage3d : public mv3dpagetest {
protected:
    // y = f(x) drawn in the plane z = 0, selected alone.
    mv3dequation* SelectedCurve(const char16_t* typed) {
        mv3dequation* equation = BuiltEquation(&Scene().grid, typed, true).release();
        Scene().equations.GetInstance()->Append(equation);
        equation->SetSelected(1);
        Scene().equations.GetInstance()->MoveToObject(equation);
        return equation;
    }
    // Through the application's loop, where windows see their keys first.
    void PressKey(UINT key) {
        mvuserinput::PressKey(key);
        PumpApplication(application_);
    }
    static std::u16string Text(const TWindow& window, int id) { return WindowTextOf(window.GetDlgItem(id)); }
};

} // namespace

TEST_F(AreaPage3d, FindAreaUnderACurveAndStepItsDivisions) {
    mv3dequation* line = SelectedCurve(u"y=x");
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            EXPECT_EQ(WindowTextOf(GetDlgItem(dialog, mvareaobjectdialog::StartId)), u"0");
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, mvareaobjectdialog::EndId)));
            SendMessageW(GetDlgItem(dialog, mvareaobjectdialog::MethodIds[2]), BM_CLICK, 0, 0);
        })
        .Press(IDOK);
    Command(CmFindArea);
    auto* area = Last<mv3dareaobject>(Scene().objects);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetDirection(), mv3dareaobject::ALONG_X);
    EXPECT_EQ(area->GetParent(0), line->GetExpression(-1));
    EXPECT_EQ(area->GetRule(), 2);
    EXPECT_NEAR(area->GetAreaValue(), 0.5, 1e-12);

    mvstring text;
    ASSERT_EQ(area->EditAnimation3d(page_->GetDevice(), page_.get(), text), 1);
    mvmessagepump::PumpPending();
    Window* window = area->GetAnimationWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(Text(*window, Window::DivisionsId), u"5");

    // Held a second: a step every 100 ms from 600 ms, and the click (two
    // seconds make about 16; each step redraws the page, slow here).
    mvuserinput::MoveMouseTo(window->GetDlgItem(Window::StepUpId), {5, 5});
    mvuserinput::PressButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    mvmessagepump::RunFor(1000);
    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    EXPECT_NEAR(area->GetDivisions(), 5 + 6, 1);
    EXPECT_EQ(Text(*window, Window::DivisionsId),
              mvstring(static_cast<double>(area->GetDivisions())).GetText());

    SetFocus(window->GetDlgItem(Window::DivisionsId));
    window->SendDlgItemMessage(Window::DivisionsId, EM_SETSEL, 0, -1);
    mvuserinput::TypeText(u"12");
    PumpApplication(application_);
    PressKey(VK_RETURN);
    EXPECT_EQ(area->GetDivisions(), 12);
    PressKey(VK_DOWN);
    EXPECT_EQ(area->GetDivisions(), 11);
    EXPECT_EQ(GetFocus(), window->GetDlgItem(Window::StepDownId));

    const HWND handle = window->GetHandle();
    Scene().DeleteObject(area, true);
    EXPECT_FALSE(IsWindow(handle)) << "the window goes with its area";
}

TEST_F(AreaPage3d, ACancelledDialogAddsNoArea) {
    SelectedCurve(u"y=x^2");
    const int before = Scene().objects.GetInstance()->GetCount();
    mvscripteddialogs script;
    script.Press(IDCANCEL);
    Command(CmFindArea);
    EXPECT_EQ(Scene().objects.GetInstance()->GetCount(), before);
    EXPECT_EQ(script.Unused(), 0u);
}
