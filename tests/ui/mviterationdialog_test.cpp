// The iteration window driving a Newton-Raphson iteration: each step adds
// one line to the list and the step count follows, Back takes exactly the
// last line away, leaving a changed start value starts again, the width
// stays fixed and the height has a minimum, and closing keeps what was typed.
#include "ui/mviterationdialog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/TMVantaApp.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvnewtonraphsoniterationobject.h"
#include "expressions/mvtoolbuttonicons.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TWindow.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "tests/expressions/mvsolvertesting.h"
#include "tests/platform/win/mvwintesting.h"
#include "tests/ui/mvtoolwindowtesting.h"

namespace {

// Every test starts with the iteration window already open over a visible page, for the curve x² -
// 2 with start value 1. Tests then drive either the iteration object or its window and read the
// outcome back from the texts of the child controls, so they check what is on screen as well as
// the object's state.
class IterationWindow : public mvwindowtest {
protected:
    void SetUp() override {
        mvwindowtest::SetUp();
        page_ = std::make_unique<TWindow>(static_cast<TWindow*>(nullptr), u"page");
        page_->Attr.Style = WS_POPUP | WS_VISIBLE;
        page_->Attr.W = 300;
        page_->Attr.H = 200;
        ASSERT_TRUE(page_->Create());
        // The axis, the curve and the start value are all set before Edit opens the window, so the
        // start field already shows 1 when a test begins. The dialog pointer can only be fetched
        // after Edit.
        SetRange(grid_, -6, 6);
        iteration_.SetAxis(&grid_);
        iteration_.SetParent(&curve_, 0);
        iteration_.SetStartValue(1);
        mvstring caption;
        ASSERT_EQ(iteration_.Edit(page_.get(), caption), 1);
        mvmessagepump::PumpPending();
        dialog_ = iteration_.GetDialog();
    }
    void TearDown() override { mvwindowtest::TearDown(); }
    std::u16string Item(int id) const { return WindowTextOf(GetDlgItem(dialog_->GetHandle(), id)); }
    std::u16string Results() const { return Item(mviterationdialog::ResultsId); }
    // The step count static is the only one that starts with "n=".
    std::u16string StepCount() const {
        // Walks the direct children only and stops at the first match. The search goes by text
        // because the static is not reached through an id here.
        for (HWND child = GetWindow(dialog_->GetHandle(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            const std::u16string text = WindowTextOf(child);
            if (text.starts_with(u"n=")) {
                return text;
            }
        }
        // Without a match the result is empty, so a missing static fails the comparison with "n=0"
        // instead of going unnoticed.
        return {};
    }

    // Members are destroyed in reverse order, so the iteration goes before the page it was edited
    // on and before the curve and grid whose addresses it was given. Keep it declared after them.
    mvgrid grid_;
    // With f(x) = x² - 2 and slope 2x, the root is 1.41421 and the only turning point is at 0,
    // which the divergence test needs.
    mvfunctioncurve curve_{[](double x) { return x * x - 2; }};
    std::unique_ptr<TWindow> page_;
    mvnewtonraphsoniterationobject iteration_;
    mviterationdialog* dialog_ = nullptr;
};

TEST_F(IterationWindow, OpensWithTheStartValueAndItsTexts) {
    ASSERT_NE(dialog_, nullptr);
    EXPECT_TRUE(dialog_->IsWindowVisible());
    EXPECT_EQ(WindowTextOf(dialog_->GetHandle()), u"Setup Newton Raphson Iteration");
    EXPECT_EQ(Item(mviterationdialog::FirstStartId), u"1");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog_->GetHandle(), mviterationdialog::SecondStartId)));
    EXPECT_EQ(StepCount(), u"n=0");
    EXPECT_EQ(Results(), u"");
}

TEST_F(IterationWindow, StepsListOneLineEachAndBackRemovesExactlyOne) {
    // The button itself, clicked as a user would.
    HWND forward = GetDlgItem(dialog_->GetHandle(), mviterationdialog::StepForwardId);
    mvuserinput::Click(forward, {5, 5});
    mvmessagepump::PumpPending();
    // From 1 the step gives 1 - (-1)/2 = 1.5. A line holds the new value, a tab and the size of
    // the change.
    EXPECT_EQ(Results(), u"1.5\t0.5");
    EXPECT_EQ(StepCount(), u"n=1");
    dialog_->StepForward();
    dialog_->StepForward();
    // 1.5 - 0.25/3 = 1.41667 and then 1.41667 - 0.006944/2.83333 = 1.414216. The changes are
    // negative but are listed without a sign, and numbers are cut to four significant digits.
    EXPECT_EQ(Results(), u"1.5\t0.5\r\n1.417\t0.08333\r\n1.414\t0.002451");
    EXPECT_EQ(StepCount(), u"n=3");

    dialog_->StepBack();
    EXPECT_EQ(Results(), u"1.5\t0.5\r\n1.417\t0.08333");
    EXPECT_EQ(StepCount(), u"n=2");
    dialog_->StepBack();
    EXPECT_EQ(Results(), u"1.5\t0.5");
    // Two lines were taken back, so this step must bring back the second line exactly as it was,
    // neither repeating the first nor skipping to the third.
    dialog_->StepForward();
    EXPECT_EQ(Results(), u"1.5\t0.5\r\n1.417\t0.08333") << "the stored step is listed again";
    dialog_->StepBack();
    dialog_->StepBack();
    EXPECT_EQ(Results(), u"");
    EXPECT_EQ(StepCount(), u"n=0");
}

TEST_F(IterationWindow, DivergenceIsListedAndBackClearsIt) {
    iteration_.SetStartValue(0); // a turning point of x² - 2
    // At 0 the slope is 0, so the tangent never meets the axis and there is no next value. The
    // list says so, but the count stays at n=0 because no step was made.
    dialog_->StepForward();
    EXPECT_EQ(Results(), u"Divergent");
    EXPECT_EQ(StepCount(), u"n=0");
    dialog_->StepForward();
    EXPECT_EQ(Results(), u"Divergent") << "a stopped iteration makes no step";
    // Back has no step to remove here, yet it must clear both the message and the divergent state,
    // or the iteration would stay stopped.
    dialog_->StepBack();
    EXPECT_EQ(Results(), u"");
    EXPECT_FALSE(iteration_.IsDivergent());
}

TEST_F(IterationWindow, LeavingAChangedStartValueStartsAgain) {
    dialog_->StepForward();
    dialog_->StepForward();
    HWND start = GetDlgItem(dialog_->GetHandle(), mviterationdialog::FirstStartId);
    // The field needs the focus first: setting its text does not leave it, and only moving the
    // focus on to the list makes the window take the new value.
    SetFocus(start);
    SetWindowTextW(start, u"2");
    SetFocus(GetDlgItem(dialog_->GetHandle(), mviterationdialog::ResultsId));
    mvmessagepump::PumpPending();
    EXPECT_EQ(Results(), u"");
    EXPECT_EQ(StepCount(), u"n=0");
    EXPECT_EQ(iteration_.GetStartValue(), 2);
    EXPECT_EQ(iteration_.GetElements().size(), 0u);
    // From 2 the step is 2 - 2/4 = 1.5 with a change of 0.5, the same line as from 1. The restart
    // is therefore proved by the start value and the empty element list checked above, not by this
    // text.
    dialog_->StepForward();
    EXPECT_EQ(Results(), u"1.5\t0.5");
}

TEST_F(IterationWindow, WidthIsFixedAndHeightHasAMinimum) {
    // The first case keeps its height of 300, the second is raised from 120 to the minimum of 200,
    // and the third lies above the minimum and stays at 260. The width asked for never counts.
    const struct {
        int width;
        int height;
        int expectedHeight;
    } cases[] = {{400, 300, 300}, {100, 120, 200}, {278, 260, 260}};
    for (const auto& c : cases) {
        dialog_->SetWindowPos(nullptr, TRect(10, 10, 10 + c.width, 10 + c.height), SWP_NOZORDER);
        const TRect place = dialog_->GetWindowRect();
        EXPECT_EQ(place.Width(), mviterationdialog::Width) << c.width;
        EXPECT_EQ(place.Height(), c.expectedHeight) << c.height;
        // The list follows the window's bottom.
        RECT list{};
        GetWindowRect(GetDlgItem(dialog_->GetHandle(), mviterationdialog::ResultsId), &list);
        // The list's rectangle comes in screen coordinates, so its bottom is converted before it
        // is compared with the client area. A margin of 20 pixels must remain at each height.
        POINT bottom{0, list.bottom};
        ScreenToClient(dialog_->GetHandle(), &bottom);
        EXPECT_EQ(bottom.y, dialog_->GetClientRect().bottom - 20) << c.height;
    }
}

TEST_F(IterationWindow, ClosingKeepsTheTypedStartAndTheWindowOpensAgain) {
    // The focus is not moved after the text is set, so closing has to collect it. The entry keeps
    // the typed form "3/2", not the value 1.5.
    SetWindowTextW(GetDlgItem(dialog_->GetHandle(), mviterationdialog::FirstStartId), u"3/2");
    dialog_->CloseWindow();
    EXPECT_FALSE(dialog_->IsWindow());
    EXPECT_EQ(iteration_.entries[0], u"3/2");
    mvstring caption;
    ASSERT_EQ(iteration_.Edit(page_.get(), caption), 1);
    // Closing destroyed only the window handle. The same object creates a new window, which is why
    // dialog_ may still be used here.
    EXPECT_EQ(iteration_.GetDialog(), dialog_) << "the window object is kept";
    EXPECT_TRUE(dialog_->IsWindowVisible());
}

TEST_F(IterationWindow, UpAndDownStepThroughTheWindow) {
    // The messages go straight to PreProcessMsg, without the queue. True means the window used the
    // key up; Left gives false and so remains available for normal handling.
    MSG up = KeyDownMessage(dialog_->GetHandle(), VK_UP);
    EXPECT_TRUE(dialog_->PreProcessMsg(up));
    EXPECT_EQ(StepCount(), u"n=1");
    MSG down = KeyDownMessage(dialog_->GetHandle(), VK_DOWN);
    EXPECT_TRUE(dialog_->PreProcessMsg(down));
    EXPECT_EQ(StepCount(), u"n=0");
    MSG other = KeyDownMessage(dialog_->GetHandle(), VK_LEFT);
    EXPECT_FALSE(dialog_->PreProcessMsg(other));
}

TEST(IterationWindowOwner, WithoutAnOwnerNothingHappens) {
    // Declared before the dialog that receives the array, so the texts outlive it.
    mvequationstring texts[3];
    mviterationdialog dialog(nullptr, nullptr, texts);
    ASSERT_TRUE(dialog.Create());
    // Each of these calls would normally reach the iteration; with a null owner they must return
    // and leave the list empty.
    dialog.StepForward();
    dialog.StepBack();
    dialog.ApplyStartValues();
    EXPECT_EQ(GetWindowTextLengthW(GetDlgItem(dialog.GetHandle(), mviterationdialog::ResultsId)), 0);
}

// In the application the step buttons show their triangles: up for a step
// forward, down for a step back, drawn in black in the button's middle.
TEST(IterationWindowButtons, ShowTheirTrianglesInTheApplication) {
    TMVantaApp application;
    mvequationstring texts[3];
    mviterationdialog dialog(nullptr, nullptr, texts);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    mvmessagepump::PumpPending();
    // Samples the middle half of the button in both directions, which leaves out its borders, and
    // writes one character per pixel. A client area of 24 by 24 gives 12 by 12, or 144 characters.
    // Both pictures can then be compared as plain strings.
    const auto blackInMiddle = [&](int id) {
        HWND button = GetDlgItem(dialog.GetHandle(), id);
        RECT client{};
        GetClientRect(button, &client);
        std::u16string picture;
        for (LONG y = client.bottom / 4; y < client.bottom * 3 / 4; ++y) {
            for (LONG x = client.right / 4; x < client.right * 3 / 4; ++x) {
                picture += mvReadWindowPixel(button, {x, y}) == RGB(0, 0, 0) ? u'#' : u'.';
            }
        }
        return picture;
    };
    for (const auto& [id, icon] :
         {std::pair{mviterationdialog::StepForwardId, mvtoolbuttonicons::TriangleUp},
          std::pair{mviterationdialog::StepBackId, mvtoolbuttonicons::TriangleDown}}) {
        const LRESULT shown = SendMessageW(GetDlgItem(dialog.GetHandle(), id), BM_GETIMAGE, IMAGE_ICON, 0);
        // Handles are compared, so this relies on Get returning the same icon handle on repeated
        // calls.
        EXPECT_EQ(reinterpret_cast<HICON>(shown), mvtoolbuttonicons::Get(icon)) << id;
        EXPECT_NE(blackInMiddle(id).find(u'#'), std::u16string::npos) << id;
    }
    // Two correct handles do not show that the painting differs; unequal pictures do.
    EXPECT_NE(blackInMiddle(mviterationdialog::StepForwardId), blackInMiddle(mviterationdialog::StepBackId));
}

} // namespace
