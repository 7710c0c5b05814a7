// The Construction Controller of a page, opened by the page's command and
// driven by its buttons, keys, sliders and time on the test clock: stepping
// through the page's own undo history, playing it with and without Loop,
// the speed, a page without history, a change made while it is open, and
// Escape and the close box.
#include "ui/mvconstructioncontroller.h"

#include <gtest/gtest.h>

#include <string>

#include "expressions/mvtoolbuttonicons.h"
#include "mvtestpage.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/winkeys.h"
#include "support/mvgraphpagetest.h"
#include "ui/mvconstructioncontrollerdialog.h"

namespace {

using Id = mvconstructioncontrollerdialog;
using controller = mvconstructioncontroller;

// Drives one page and the controller dialog that belongs to it. Open, or a test itself, must set
// tool_ before Click, Slider, MoveSlider or IconOf is used, as these go straight through that
// pointer. Results are read from the page's scene, the slider and the controller, so a test sees
// whether the three agree.
class ConstructionController : public mvgraphpagetest {
protected:
    void SetUp() override {
        page_.SetCaption(u"Lesson 3");
        ASSERT_TRUE(page_.Create());
        // The snapshot of the still empty page becomes step 0. Without it the first added point
        // would have no earlier state to step back to.
        page_.SaveUndoState(false);
    }

    // Changes of the page far enough apart to be steps of their own.
    void Build(int changes) {
        for (int change = 0; change < changes; ++change) {
            // The clock moves before the point is added, so the first change is also apart from
            // the snapshot taken in SetUp, and a second Build from the changes of the first.
            clock_.Advance(1000);
            page_.AddPoint(change, 1.0);
        }
    }
    // The page's command.
    void Open() {
        page_.SendMessage(WM_COMMAND, CmConstructionControllerId);
        tool_ = page_.ConstructionController.GetDialog();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(tool_, nullptr);
        Pump();
    }
    void Click(int id) const {
        // The notification goes to the dialog directly and is handled before SendMessage returns,
        // so tests can check the result without pumping.
        tool_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(tool_->GetDlgItem(id)));
    }
    void PressKey(UINT key) {
        mvuserinput::PressKey(key);
        Pump();
    }
    LRESULT Slider(int id, UINT message) const { return tool_->SendDlgItemMessage(id, message); }
    // A track-bar notification as if the user had moved it to position.
    void MoveSlider(int id, int position) const {
        // TBM_SETPOS moves the thumb without notifying the parent, so the scroll message has to
        // follow by hand.
        tool_->SendDlgItemMessage(id, TBM_SETPOS, TRUE, position);
        tool_->SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                           reinterpret_cast<LPARAM>(tool_->GetDlgItem(id)));
    }
    size_t Points() const { return page_.Scene.points.size(); }
    int32_t Step() const { return page_.ConstructionController.GetCurrentStep(); }
    HICON IconOf(int id) const {
        // Compares as a handle, so a match means the very same icon, not merely an equal picture.
        return reinterpret_cast<HICON>(tool_->SendDlgItemMessage(id, BM_GETIMAGE, IMAGE_ICON));
    }

    TTestPage page_;
    mvconstructioncontrollerdialog* tool_ = nullptr; // the page's controller owns it
};

TEST_F(ConstructionController, TheCommandOpensItOverThePagesSteps) {
    Build(3);
    Open();
    EXPECT_TRUE(tool_->IsWindowVisible());
    EXPECT_EQ(std::u16string(tool_->GetCaption()), u"Construction Controller - [Lesson 3]");
    EXPECT_NE(tool_->GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    // Three changes and the snapshot of the empty page make four steps, numbered 0 to 3. In these
    // tests a step's number is therefore also its count of points.
    EXPECT_EQ(page_.ConstructionController.GetStepCount(), 4);
    EXPECT_EQ(Slider(Id::PositionId, TBM_GETRANGEMIN), 0);
    EXPECT_EQ(Slider(Id::PositionId, TBM_GETRANGEMAX), 3);
    EXPECT_EQ(Slider(Id::PositionId, TBM_GETPOS), 3) << "the newest step";
    EXPECT_EQ(Slider(Id::SpeedId, TBM_GETRANGEMAX), 10);
    EXPECT_EQ(Slider(Id::SpeedId, TBM_GETPOS), 5);
    EXPECT_EQ(IconOf(Id::PlayId), mvtoolbuttonicons::Get(mvtoolbuttonicons::Play));

    // The buttons send the page undo, redo and steps; the slider follows.
    Click(Id::FirstId);
    EXPECT_EQ(Points(), 0u);
    EXPECT_EQ(Slider(Id::PositionId, TBM_GETPOS), 0);
    Click(Id::ForwardId);
    Click(Id::ForwardId);
    EXPECT_EQ(Points(), 2u);
    Click(Id::BackId);
    EXPECT_EQ(Points(), 1u);
    EXPECT_EQ(Slider(Id::PositionId, TBM_GETPOS), 1);
    Click(Id::LastId);
    EXPECT_EQ(Points(), 3u);
    MoveSlider(Id::PositionId, 2);
    EXPECT_EQ(Points(), 2u);
    EXPECT_EQ(Step(), 2);

    // The page's own undo moves the slider too.
    page_.SendMessage(WM_COMMAND, CmUndoId);
    EXPECT_EQ(Slider(Id::PositionId, TBM_GETPOS), 1);
}

TEST_F(ConstructionController, KeysStepFromAnywhereInTheWindow) {
    Build(3);
    Open();
    SetFocus(tool_->GetDlgItem(Id::LoopId));
    PressKey(VK_HOME);
    EXPECT_EQ(Points(), 0u);
    EXPECT_EQ(GetFocus(), tool_->GetDlgItem(Id::FirstId));
    // Up goes to newer steps and Down to older ones: from 0 two presses reach 2, then Down gives
    // 1.
    PressKey(VK_UP);
    PressKey(VK_UP);
    EXPECT_EQ(Points(), 2u);
    PressKey(VK_DOWN);
    EXPECT_EQ(Points(), 1u);
    PressKey(VK_END);
    EXPECT_EQ(Points(), 3u);
    EXPECT_EQ(GetFocus(), tool_->GetDlgItem(Id::LastId));
}

TEST_F(ConstructionController, PlayStopsAtTheNewestStepUnlessItLoops) {
    Build(3);
    Open();
    Click(Id::FirstId);
    Click(Id::PlayId);
    EXPECT_EQ(page_.ConstructionController.PlayState, controller::PLAYING);
    EXPECT_EQ(IconOf(Id::PlayId), mvtoolbuttonicons::Get(mvtoolbuttonicons::Pause));
    mvmessagepump::RunFor(100); // speed 5: a step every 100 ms
    EXPECT_EQ(Points(), 1u);
    mvmessagepump::RunFor(200);
    EXPECT_EQ(Points(), 3u);
    EXPECT_EQ(Slider(Id::PositionId, TBM_GETPOS), 3);
    // Step 3 is reached after 300 ms; the stop is checked one period later, when there is no
    // further step to take.
    mvmessagepump::RunFor(100);
    EXPECT_EQ(page_.ConstructionController.PlayState, controller::STOPPED);
    EXPECT_EQ(IconOf(Id::PlayId), mvtoolbuttonicons::Get(mvtoolbuttonicons::Play)) << "play shows again";
    // Five more periods would show a play that had not really ended.
    mvmessagepump::RunFor(500);
    EXPECT_EQ(Points(), 3u);

    // With Loop the newest step leads back to the first.
    Click(Id::LoopId);
    EXPECT_TRUE(page_.ConstructionController.Loop);
    MoveSlider(Id::SpeedId, 10); // the shortest period, 10 ms
    EXPECT_EQ(page_.ConstructionController.Speed, 10);
    Click(Id::PlayId);
    // Play starts on step 3, so the first 10 ms wrap to step 0 and the next 20 ms lead to step 2.
    mvmessagepump::RunFor(10);
    EXPECT_EQ(Points(), 0u);
    mvmessagepump::RunFor(20);
    EXPECT_EQ(Points(), 2u);
    // A second click during play pauses it, which is a state apart from STOPPED.
    Click(Id::PlayId);
    EXPECT_EQ(page_.ConstructionController.PlayState, controller::PAUSED);
    mvmessagepump::RunFor(100);
    EXPECT_EQ(Points(), 2u);
}

TEST_F(ConstructionController, APageWithoutHistoryHasAnEmptyRange) {
    // No snapshot is taken of this page, unlike the fixture's. The command is sent here because
    // Open works on page_, and tool_ is valid only as long as this local page.
    TTestPage empty;
    ASSERT_TRUE(empty.Create());
    empty.SendMessage(WM_COMMAND, CmConstructionControllerId);
    tool_ = empty.ConstructionController.GetDialog();
    ASSERT_NE(tool_, nullptr);
    EXPECT_EQ(empty.ConstructionController.GetStepCount(), 0);
    EXPECT_EQ(empty.ConstructionController.GetCurrentStep(), 0);
    EXPECT_EQ(Slider(Id::PositionId, TBM_GETRANGEMIN), 0);
    EXPECT_LE(Slider(Id::PositionId, TBM_GETRANGEMAX), 0) << "0 to -1, which the track bar holds as 0 to 0";
    EXPECT_EQ(Slider(Id::PositionId, TBM_GETPOS), 0);
    // With no steps there is nowhere to go, and play must have ended within 100 ms.
    Click(Id::LastId);
    Click(Id::PlayId);
    mvmessagepump::RunFor(100);
    EXPECT_EQ(empty.ConstructionController.PlayState, controller::STOPPED);
}

TEST_F(ConstructionController, AChangeMadeWhileItIsOpenIsUndoneByStepBack) {
    Build(1);
    Open();
    EXPECT_EQ(Slider(Id::PositionId, TBM_GETRANGEMAX), 1);
    Build(1);
    // The range is read without reopening the window, so the change itself must have updated the
    // slider.
    EXPECT_EQ(Slider(Id::PositionId, TBM_GETRANGEMAX), 2) << "the new snapshot is a new step";
    EXPECT_EQ(Slider(Id::PositionId, TBM_GETPOS), 2);
    Click(Id::BackId);
    EXPECT_EQ(Points(), 1u);
}

TEST_F(ConstructionController, EscapeLeavesItOpenTheCloseBoxStopsItsPlay) {
    Build(2);
    Open();
    SetFocus(tool_->GetDlgItem(Id::PlayId));
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(tool_->IsWindow());

    Click(Id::FirstId);
    Click(Id::PlayId);
    tool_->SendMessage(WM_CLOSE);
    Pump();
    // Only the window is gone; the dialog object remains, so tool_ may still be asked for its
    // handle.
    EXPECT_EQ(tool_->GetHandle(), nullptr);
    mvmessagepump::RunFor(300);
    EXPECT_EQ(Points(), 0u) << "no play without the window";

    // Opened again, it plays on.
    Open();
    EXPECT_EQ(page_.ConstructionController.GetDialog(), tool_);
    // Play is not clicked again: the play begun before closing resumes from step 0 and takes one
    // step in 100 ms.
    mvmessagepump::RunFor(100);
    EXPECT_EQ(Points(), 1u);
}

} // namespace
