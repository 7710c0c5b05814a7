// The "Adjust Parameter" window of a binomial distribution on a 2D page
// with the test clock: choosing n or p, stepping by hand, the set-up taken
// as typed (a step that runs down stays as it is), the timer, and the
// window stored with the distribution.
#include "ui/mvdistributionanimationdialog.h"

#include <gtest/gtest.h>

#include <string>

#include "statistics/distributions/mvbinomialdistributionobject.h"
#include "tests/support/mvrecordtesting.h"
#include "tests/ui/mvanimationwindowtesting.h"

namespace {

using DistributionIds = mvdistributionanimationdialog;

// Drives the animation window of a binomial distribution with window messages and checks the text
// it shows against the fields of the distribution. Open builds the distribution, puts it into the
// page's scene, opens its window and keeps a pointer to it. Choose, Click and Text work on that
// pointer, so a test calls Open first. The set-up dialog is answered by a script, and the pump
// then lets timer messages through for a given time.
class DistributionAnimationWindow : public mvanimationpagetest {
protected:
    mvbinomialdistributionobject& Open() {
        auto* binomial = new mvbinomialdistributionobject;
        binomial->SetAxis(&page_->GetScene().grid);
        binomial->Recalculate();
        page_->GetScene().objects.GetInstance()->Append(binomial);
        // EXPECT and not ASSERT below: a fatal assertion returns without a value, which a method
        // returning a reference cannot do. The tests therefore check window_ themselves where they
        // need it.
        mvstring caption;
        EXPECT_EQ(binomial->EditAnimation(page_.get(), caption), 1);
        Pump();
        window_ = binomial->GetAnimationWindow();
        return *binomial;
    }
    // CB_SETCURSEL changes the list without sending CBN_SELCHANGE, so the notification a user's
    // choice would cause is sent by hand. Without it the window would not hear of the new
    // parameter.
    void Choose(int index) {
        window_->SendDlgItemMessage(DistributionIds::ParameterListId, CB_SETCURSEL,
                                    static_cast<WPARAM>(index));
        window_->SendMessage(WM_COMMAND, MAKEWPARAM(DistributionIds::ParameterListId, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(window_->GetDlgItem(DistributionIds::ParameterListId)));
    }
    // Click and Text hide the base class's functions of the same name, which is why these are
    // called with their class name; Type is not hidden and still takes the window.
    void Click(int id) const { mvanimationpagetest::Click(*window_, id); }
    std::u16string Text(int id) const { return mvanimationpagetest::Text(*window_, id); }

    mvdistributionanimationdialog* window_ = nullptr; // the distribution owns it
};

TEST_F(DistributionAnimationWindow, ChoosesAndStepsNOrP) {
    mvbinomialdistributionobject& binomial = Open();
    ASSERT_NE(window_, nullptr);
    EXPECT_TRUE(window_->IsWindowVisible());
    EXPECT_EQ(window_->SendDlgItemMessage(DistributionIds::ParameterListId, CB_GETCOUNT), 2);
    EXPECT_EQ(window_->SendDlgItemMessage(DistributionIds::ParameterListId, CB_GETCURSEL), 0);
    EXPECT_EQ(Text(DistributionIds::ValueId), u"10");
    Click(DistributionIds::StepUpId);
    EXPECT_EQ(binomial.n, 11);
    EXPECT_EQ(Text(DistributionIds::ValueId), u"11");
    // The mean is n * p: 11 * 0.5 = 5.5, where the old n of 10 would have left 5.
    EXPECT_DOUBLE_EQ(binomial.GetMean(), 5.5) << "recalculated";

    Choose(1);
    EXPECT_EQ(binomial.animatedParameter, mvstring(u"p"));
    EXPECT_EQ(Text(DistributionIds::ValueId), u"0.5");
    Type(*window_, DistributionIds::StepId, u"0.25");
    // Taking the focus off the step field ends the typing there; the distribution's step is looked
    // at only after that.
    SetFocus(window_->GetDlgItem(DistributionIds::ValueId));
    Pump();
    EXPECT_EQ(binomial.step, 0.25);
    Click(DistributionIds::StepUpId);
    Click(DistributionIds::StepUpId);
    Click(DistributionIds::StepUpId);
    EXPECT_EQ(binomial.p, 1) << "0.75, 1, then no further";
    // Down from 1 by 0.25 gives 0.75: the third click up was dropped, not remembered, or this
    // click would only have brought p back to 1.
    Click(DistributionIds::StepDownId);
    EXPECT_EQ(binomial.p, 0.75);
}

TEST_F(DistributionAnimationWindow, SetupKeepsTheRangeAsTypedAndTheTimerRuns) {
    mvbinomialdistributionobject& binomial = Open();
    Choose(1);
    std::u16string caption;
    // The script is laid down before the click on Animate, because the set-up dialog opens and
    // closes within that click; the caption is compared right after it.
    mvscripteddialogs script;
    script
        .Act([&caption](HWND dialog) {
            WCHAR text[64] = {};
            GetWindowTextW(dialog, text, 64);
            caption = text;
            mvuserinput::Click(GetDlgItem(dialog, mvanimationsetupdialog::RadioIds[place::RADIO_REPEAT]),
                               {3, 3});
            // In the order of the fields from TEXT_START on: start, finish and step, so p runs
            // through 0, 0.5 and 1.
            const char16_t* texts[] = {u"0", u"1", u"0.5"};
            for (int i = 0; i < 3; ++i) {
                SetWindowTextW(GetDlgItem(dialog, mvanimationsetupdialog::TextIds[place::TEXT_START + i]),
                               texts[i]);
            }
        })
        .Press(IDOK);
    Click(DistributionIds::AnimateId);
    EXPECT_EQ(caption, u"Animation Setup - [p]");
    EXPECT_EQ(window_->range.step, 0.5);
    EXPECT_FALSE(Enabled(*window_, DistributionIds::StepId));

    // Once a range is set up, the two step buttons control the timer: this one sets it running
    // with p at the start value 0, and the other one, further down, stops it where p stands.
    Click(DistributionIds::StepDownId);
    EXPECT_EQ(binomial.p, 0);
    EXPECT_EQ(window_->running, 1);
    // Each 100 ms of pumping lets one timer step through: 0 to 0.5, to 1, and then back to 0,
    // since the repeat button was chosen in the set-up.
    mvmessagepump::RunFor(100);
    EXPECT_EQ(binomial.p, 0.5);
    mvmessagepump::RunFor(100);
    EXPECT_EQ(binomial.p, 1);
    mvmessagepump::RunFor(100);
    EXPECT_EQ(binomial.p, 0) << "repeats from the start";
    Click(DistributionIds::StepUpId);
    EXPECT_EQ(window_->running, 0);
    mvmessagepump::RunFor(300);
    EXPECT_EQ(binomial.p, 0);

    // A range running down keeps its step's sign: no sign correction here.
    mvscripteddialogs down;
    down.Act([](HWND dialog) {
            const char16_t* texts[] = {u"1", u"0", u"0.25"};
            for (int i = 0; i < 3; ++i) {
                SetWindowTextW(GetDlgItem(dialog, mvanimationsetupdialog::TextIds[place::TEXT_START + i]),
                               texts[i]);
            }
        })
        .Press(IDOK);
    Click(DistributionIds::AnimateId);
    EXPECT_EQ(window_->range.step, 0.25);
}

TEST_F(DistributionAnimationWindow, TheWindowIsStoredWithTheDistribution) {
    mvbinomialdistributionobject& binomial = Open();
    window_->range.SetValues(2, 30, 4);
    // Only the window on the screen goes; the C++ object stays with the distribution and can still
    // be written.
    window_->Destroy();
    const std::string bytes = RecordBytes(*window_);
    mvdistributionanimationdialog read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    // Writing the object read once more and comparing the bytes covers all that the record holds;
    // the two checks after it make sure the values set above are among them.
    EXPECT_EQ(RecordBytes(read), bytes);
    EXPECT_EQ(read.range.finish, 30);
    EXPECT_EQ(read.range.step, 4);

    // The window also travels inside the record of its distribution: the copy comes back with an
    // animation window of its own, holding the same range.
    mvbinomialdistributionobject copy(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(binomial), copy), PS_OK);
    ASSERT_NE(copy.GetAnimationWindow(), nullptr);
    EXPECT_EQ(copy.GetAnimationWindow()->range.finish, 30);
    // The body is empty, so the version has to be refused before any field is read.
    EXPECT_EQ(ReadRecord(FramedRecord("mvdistributionanimationdialog", 2, std::string()), read),
              PS_UNKNOWN_VERSION);
}

} // namespace
