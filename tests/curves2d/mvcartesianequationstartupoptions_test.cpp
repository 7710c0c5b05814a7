// Cartesian start-up options: defaults, the fit to the window, the record,
// and the settings dialog's logic (the record it fills, what OK applies,
// the labels and the check that keeps the dialog open) with a scripted
// dialog in place of the window.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "core/mvstreams.h"
#include "curves2d/mvcartesianequationstartupoptions.h"
#include "curves2d/mvcartesiansettingstransfer.h"
#include "curves2d/mvcurves2dresults.h"
#include "expressions/mvequation.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "tests/curves2d/mvcurvetesting.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

// Makes a string of its own, which compares with a literal by content and does not depend on how
// long the mvstring lives.
std::u16string Text(const mvstring& text) {
    return std::u16string(text.View());
}

TEST(CartesianOptions, DefaultsAreTheDefaultWindowsRange) {
    const mvcartesianequationstartupoptions options;
    EXPECT_EQ(options.GetCurveKind(), 1);
    EXPECT_EQ(options.GetManualRange(), 0);
    EXPECT_EQ(options.GetStart(), -6.0);
    EXPECT_EQ(options.GetFinish(), 6.0);
    // The step is an 800th of the range: 12 / 800 is 0.015.
    EXPECT_EQ(options.GetStep(), 0.015);
    EXPECT_EQ(options.GetEvaluateOnPips(), 0);
    EXPECT_EQ(options.GetTrigCode(), 99);
}

TEST(CartesianOptions, FitToPageFollowsTheWindowAlongTheCurveKindsAxis) {
    auto grid = MakeCurveGrid(-6, 6, -4, 4);
    mvcartesianequationstartupoptions options;
    options.SetPage(grid.get(), 0);
    options.FitToPage();
    EXPECT_EQ(options.GetStart(), -6.0);
    EXPECT_EQ(options.GetFinish(), 6.0);
    EXPECT_EQ(options.GetStep(), 0.015);
    grid->xMin = -1;
    grid->xMax = 1;
    // Changing the grid does not reach the options by itself; they keep the old range until
    // FitToPage is called again.
    options.FitToPage();
    EXPECT_EQ(options.GetStart(), -1.0);
    EXPECT_EQ(options.GetFinish(), 1.0);
    // The range is now 2 wide, and 2 / 800 is 0.0025.
    EXPECT_EQ(options.GetStep(), 0.0025);
    options.SetCurveKind(mvcartesianequationstartupoptions::KIND_X_OF_Y);
    options.FitToPage();
    // With x as a function of y the independent variable is y, so the range comes from the grid's
    // height, -4 to 4, and the step is 8 / 800. The x range still stands at -1 to 1, which keeps
    // the two axes apart.
    EXPECT_EQ(options.GetStart(), -4.0);
    EXPECT_EQ(options.GetFinish(), 4.0);
    EXPECT_EQ(options.GetStep(), 0.01);
    // Without a grid nothing changes.
    mvcartesianequationstartupoptions alone;
    // A start that is not the default, so that a fit falling back to -6 would be noticed.
    alone.SetStart(3);
    alone.FitToPage();
    EXPECT_EQ(alone.GetStart(), 3.0);
}

TEST(CartesianOptions, EquationsOfCartesianTypesMakeThemAlongTheirIndependentAxis) {
    auto grid = MakeCurveGrid(-6, 6, -4, 4);
    struct Case {
        int32_t typeCode;
        int32_t curveKind;
        double start;
    };
    // The grid is wider than it is high, so the start alone tells which axis was used: -6 for x,
    // -4 for y.
    for (const Case& c : {Case{mvequation::TYPE_Y_OF_X, 1, -6.0}, Case{mvequation::TYPE_X_OF_Y, 0, -4.0}}) {
        mvequation equation;
        equation.SetAxis(grid.get());
        equation.SetTypeCode(c.typeCode);
        // The curve kind depends on the type code, so it is refreshed after the code is set and
        // before the options that carry the kind are made.
        equation.RefreshCurveKind();
        ASSERT_EQ(equation.CreateStartupOptions(), 1) << c.typeCode;
        auto* options = dynamic_cast<mvcartesianequationstartupoptions*>(equation.GetStartupOptions());
        ASSERT_NE(options, nullptr) << c.typeCode;
        EXPECT_EQ(options->GetCurveKind(), c.curveKind);
        equation.ApplyStartupOptions();
        EXPECT_EQ(options->GetStart(), c.start) << c.typeCode;
    }
}

// Records.

mvcartesianequationstartupoptions Edited() {
    // Each value set here differs from the one a new object has, so a field left out of the record
    // shows up when it is read back. The fractions have exact binary forms and can be compared
    // with EXPECT_EQ.
    mvcartesianequationstartupoptions options;
    options.SetEquationText(mvstring(u"y=x\u00B2"));
    options.SetTrigCode(0);
    options.SetCurveKind(0);
    options.SetManualRange(1);
    options.SetStart(-2.5);
    options.SetFinish(7.25);
    options.SetStep(0.125);
    options.SetEvaluateOnPips(1);
    return options;
}

TEST(CartesianOptionsRecord, RoundTripsEveryStoredField) {
    const mvcartesianequationstartupoptions written = Edited();
    mvcartesianequationstartupoptions read(streamableInit);
    // Asserted, because comparing the fields means nothing once the read has failed.
    ASSERT_EQ(ReadRecord(Record(written), 1, read), PS_OK);
    EXPECT_EQ(Text(read.GetEquationText()), u"y=x\u00B2");
    EXPECT_EQ(read.GetTrigCode(), 0);
    EXPECT_EQ(read.GetCurveKind(), 0);
    EXPECT_EQ(read.GetManualRange(), 1);
    EXPECT_EQ(read.GetStart(), -2.5);
    EXPECT_EQ(read.GetFinish(), 7.25);
    EXPECT_EQ(read.GetStep(), 0.125);
    EXPECT_EQ(read.GetEvaluateOnPips(), 1);
}

TEST(CartesianOptionsRecord, OtherVersionsAndTruncatedRecordsChangeNothing) {
    const std::string bytes = Record(Edited());
    // Made with the default constructor, not with streamableInit, so that it starts with known
    // values that the failed reads must leave in place.
    mvcartesianequationstartupoptions read;
    EXPECT_EQ(ReadRecord(bytes, 2, read), PS_UNKNOWN_VERSION);
    // Four bytes are missing at the end, so the fields stored earlier can still be read before the
    // failure comes.
    EXPECT_LT(ReadRecord(bytes.substr(0, bytes.size() - 4), 1, read), 0);
    // Still the default and not the -2.5 of the record: values read before the failure must not
    // reach the object.
    EXPECT_EQ(read.GetStart(), -6.0);
    EXPECT_EQ(read.GetManualRange(), 0);
}

// The settings dialog, scripted.

class CartesianOptionsEdit : public ::testing::Test {
protected:
    void SetUp() override {
        // The runner belongs to the class and not to one object, so the former one is kept here
        // and put back in TearDown; otherwise later tests would run against this fixture's
        // function.
        previous_ = mvcartesiansettingstransfer::SetDialogRunner(&CartesianOptionsEdit::Run);
        // The script is static and outlives a test, so it is emptied here. Without a script, Run
        // answers IDCANCEL.
        script() = nullptr;
        // A window from -1 to 1 differs from the default range of -6 to 6, so a fitted start
        // cannot be mistaken for an untouched one.
        grid_ = MakeCurveGrid(-1, 1, -4, 4);
        options_.SetPage(grid_.get(), 0);
        options_.SetEquationText(mvstring(u"y=x\u00B2"));
    }
    void TearDown() override { mvcartesiansettingstransfer::SetDialogRunner(previous_); }

    // A copy of what the dialog was given, taken before the script alters the transfer record.
    struct mvdialogrun {
        int resourceId = 0;
        bool alongX = false;
        std::u16string text;
        uint16_t automatic = 0;
        uint16_t manual = 0;
        std::u16string start;
        std::u16string finish;
        std::u16string step;
        uint16_t pips = 0;
    };
    // What the user does in the dialog: changes the record, returns the end.
    using mvscript = std::function<int(mvcartesiansettingstransfer&)>;
    // Static because Run is handed over as a plain function pointer and has no fixture object
    // through which to reach members.
    static mvscript& script() {
        static mvscript current;
        return current;
    }
    // Shared with Run in the same way. SetUp does not clear it, so a test that wants to prove that
    // no dialog ran has to empty it first.
    static mvdialogrun& shown() {
        static mvdialogrun run;
        return run;
    }
    static int Run(int resourceId, mvcartesiansettingstransfer& transfer, TWindow*, const mvstring&,
                   bool alongX) {
        // The values are listed in the order in which mvdialogrun declares its fields; a field
        // added there needs its place here too.
        shown() = {resourceId,
                   alongX,
                   transfer.equationText,
                   transfer.automatic,
                   transfer.manual,
                   Text(transfer.startText),
                   Text(transfer.finishText),
                   Text(transfer.stepText),
                   transfer.evaluateOnPips};
        // The script changes the transfer in place, as a user's input would, and its return value
        // becomes the end of the dialog.
        return script() ? script()(transfer) : IDCANCEL;
    }
    // Puts the three texts in as if typed. They stay text here; the numbers are worked out from
    // them later, so expressions can be given as well.
    static void Type(mvcartesiansettingstransfer& transfer, const char16_t* start, const char16_t* finish,
                     const char16_t* step) {
        transfer.startText = mvequationstring(start);
        transfer.finishText = mvequationstring(finish);
        transfer.stepText = mvequationstring(step);
    }

    mvcartesiansettingstransfer::DialogRunner previous_ = nullptr;
    std::unique_ptr<mvgrid> grid_;
    mvcartesianequationstartupoptions options_;
    mvstring caption_;
};

TEST_F(CartesianOptionsEdit, WithoutAGridNoDialogRuns) {
    // SetPage is not called, so these options have no grid to fit to.
    mvcartesianequationstartupoptions alone;
    shown() = {};
    EXPECT_EQ(alone.Edit(nullptr, caption_), IDCANCEL);
    // Still the zero set above, which shows that Run was not called.
    EXPECT_EQ(shown().resourceId, 0);
}

TEST_F(CartesianOptionsEdit, TheDialogShowsTheFittedRangeOfAutomaticOptions) {
    // No script is set, so Run only records what it was given and cancels.
    EXPECT_EQ(options_.Edit(nullptr, caption_), IDCANCEL);
    EXPECT_EQ(shown().resourceId, 5024);
    EXPECT_TRUE(shown().alongX);
    EXPECT_EQ(shown().text, u"y=x\u00B2");
    EXPECT_EQ(shown().automatic, 1);
    EXPECT_EQ(shown().manual, 0);
    EXPECT_EQ(shown().start, u"-1");
    EXPECT_EQ(shown().finish, u"1");
    // The fitted step for a range of 2: 2 / 800.
    EXPECT_EQ(shown().step, u"0.0025");
    // Cancel keeps the (fitted) options.
    EXPECT_EQ(options_.GetStart(), -1.0);
    EXPECT_EQ(options_.GetManualRange(), 0);
}

TEST_F(CartesianOptionsEdit, ManualValuesAreTakenAndKeptThroughAZoom) {
    script() = [](mvcartesiansettingstransfer& transfer) {
        transfer.automatic = 0;
        transfer.manual = 1;
        transfer.evaluateOnPips = 1;
        // The step is the single character for one half, which has to be read as 0.5.
        Type(transfer, u"0", u"10", u"\u00BD");
        return IDOK;
    };
    ASSERT_EQ(options_.Edit(nullptr, caption_), IDOK);
    EXPECT_EQ(options_.GetManualRange(), 1);
    EXPECT_EQ(options_.GetStart(), 0.0);
    EXPECT_EQ(options_.GetFinish(), 10.0);
    EXPECT_EQ(options_.GetStep(), 0.5);
    EXPECT_EQ(options_.GetEvaluateOnPips(), 1);
    // Manual options plot exactly 21 samples, pips or not, whatever the window.
    grid_->xMin = -100;
    grid_->xMax = 100;
    const auto branch = MakeYfx(u"y=x^2", grid_.get(), options_);
    // From 0 to 10 in steps of 0.5 there are 20 steps and so 21 samples. The window, now 200 wide,
    // plays no part.
    EXPECT_EQ(branch->pointCount, 21);

    // The next run shows the manual values.
    script() = nullptr;
    // With the script emptied, this run changes nothing and only records what is shown.
    options_.Edit(nullptr, caption_);
    EXPECT_EQ(shown().manual, 1);
    // The typed finish, not the window's 100.
    EXPECT_EQ(shown().finish, u"10");
    EXPECT_EQ(shown().pips, 1);
}

TEST_F(CartesianOptionsEdit, AutomaticDropsTypedValuesAndFitsAgain) {
    script() = [](mvcartesiansettingstransfer& transfer) {
        // These values are typed although the automatic choice is made, so they must not show up
        // in the result.
        Type(transfer, u"0", u"10", u"1");
        transfer.automatic = 1;
        transfer.manual = 0;
        transfer.evaluateOnPips = BST_CHECKED;
        return IDOK;
    };
    options_.SetManualRange(1);
    // The options begin as manual ones with a start of 3. Ending at -1 therefore rules out both
    // the old start and the typed 0.
    options_.SetStart(3);
    ASSERT_EQ(options_.Edit(nullptr, caption_), IDOK);
    EXPECT_EQ(options_.GetManualRange(), 0);
    EXPECT_EQ(options_.GetStart(), -1.0);
    EXPECT_EQ(options_.GetFinish(), 1.0);
    EXPECT_EQ(options_.GetStep(), 0.0025);
    // Unlike the range, the pip choice is taken in automatic mode too; BST_CHECKED has the value
    // 1.
    EXPECT_EQ(options_.GetEvaluateOnPips(), 1);
}

TEST_F(CartesianOptionsEdit, XOfYOptionsShowTheYRangeWithYLabels) {
    options_.SetCurveKind(mvcartesianequationstartupoptions::KIND_X_OF_Y);
    // The end of the dialog does not matter here, only what Run recorded.
    options_.Edit(nullptr, caption_);
    EXPECT_FALSE(shown().alongX);
    EXPECT_EQ(shown().start, u"-4");
    EXPECT_EQ(shown().finish, u"4");
    // The y range is 8 high, and 8 / 800 is 0.01.
    EXPECT_EQ(shown().step, u"0.01");
}

// The dialog's own logic.

struct mvvalidationcase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters and digits without spaces.
    const char* name;
    const char16_t* start;
    const char16_t* finish;
    const char16_t* step;
    // 1 when the dialog may close, otherwise the code Refused.
    int result;
};

class CartesianSettingsValidation : public ::testing::TestWithParam<mvvalidationcase> {};

TEST_P(CartesianSettingsValidation, OkClosesOnlyForARisingRangeAndAPositiveStep) {
    const mvvalidationcase& c = GetParam();
    mvcartesiansettingstransfer transfer;
    // The flag marks the values as manual ones; they are handed over as text, and Validate has to
    // evaluate them itself.
    transfer.Fill(mvstring(u"y=x"), true, mvstring(c.start), mvstring(c.finish), mvstring(c.step));
    EXPECT_EQ(transfer.Validate(), c.result);
}

constexpr int Refused = mvcurves2dresults::InvalidRange;

// Three ranges that pass, then refusals. Equal start and finish are refused, so the range must
// truly rise, and so is a step of zero. Texts without a usable number (1/0, an unfinished sum, an
// empty field) get the same code as a wrong range. The typographic minus U+2212 counts as a minus
// sign, so -6 to 6 passes.
INSTANTIATE_TEST_SUITE_P(
    Fields, CartesianSettingsValidation,
    ::testing::Values(mvvalidationcase{"Plain", u"0", u"10", u"0.5", 1},
                      mvvalidationcase{"Expressions", u"-2\u03C0", u"2\u03C0", u"\u03C0/40", 1},
                      mvvalidationcase{"TypographicMinus", u"\u22126", u"6", u"0.015", 1},
                      mvvalidationcase{"FinishBelowStart", u"10", u"0", u"1", Refused},
                      mvvalidationcase{"FinishEqualToStart", u"2", u"2", u"1", Refused},
                      mvvalidationcase{"ZeroStep", u"0", u"10", u"0", Refused},
                      mvvalidationcase{"NegativeStep", u"0", u"10", u"-1", Refused},
                      mvvalidationcase{"StartWithoutAValue", u"1/0", u"10", u"1", Refused},
                      mvvalidationcase{"FinishThatDoesNotParse", u"0", u"10+", u"1", Refused},
                      mvvalidationcase{"EmptyStep", u"0", u"10", u"", Refused}),
    [](const ::testing::TestParamInfo<mvvalidationcase>& info) { return std::string(info.param.name); });

TEST(CartesianSettings, OkRefusesAWrongRangeWithItsMessageAndStaysOpen) {
    // A failure reported by the scripted dialogs becomes a failure of this test. The former
    // handler is kept to be put back at the end.
    const auto previous =
        mvscripteddialogs::SetFailureHandler([](const std::string& reason) { ADD_FAILURE() << reason; });
    {
        // The inner block ends the script's life before the former handler returns, so what the
        // script reports, even while it is destroyed, still reaches this test.
        mvscripteddialogs script;
        // Answers the message box that the refusal brings up.
        script.Press(IDOK);
        mvcartesiansettingstransfer transfer;
        transfer.Fill(mvstring(u"y=x"), true, mvstring(u"5"), mvstring(u"1"), mvstring(u"1"));
        // 5 to 1 is a falling range, so the answer is false, which keeps the dialog open.
        EXPECT_FALSE(transfer.ConfirmClose(nullptr));
        ASSERT_EQ(script.Asked().size(), 1u);
        const mvaskeddialog& asked = script.Asked()[0];
        EXPECT_EQ(asked.text, u"The finish value must be greater than the start value\r\nand the step must "
                              u"be greater than zero");
        EXPECT_EQ(asked.caption, u"Mirovanta Error");
        EXPECT_EQ(asked.style, MB_OK | MB_ICONEXCLAMATION);
        // A right range closes without a word.
        transfer.Fill(mvstring(u"y=x"), true, mvstring(u"1"), mvstring(u"5"), mvstring(u"1"));
        EXPECT_TRUE(transfer.ConfirmClose(nullptr));
        // The count is still one from the refusal, so the second call asked nothing.
        EXPECT_EQ(script.Asked().size(), 1u);
    }
    mvscripteddialogs::SetFailureHandler(previous);
}

TEST(CartesianSettings, LabelsNameTheVariableAndTheField) {
    // The flag chooses the variable, true for x and false for y, and the second argument chooses
    // the field's word.
    EXPECT_EQ(Text(mvcartesiansettingstransfer::RangeLabel(true, mvcartesiansettingstransfer::FIELD_START)),
              u"x-start:");
    EXPECT_EQ(Text(mvcartesiansettingstransfer::RangeLabel(false, mvcartesiansettingstransfer::FIELD_FINISH)),
              u"y-finish:");
    EXPECT_EQ(Text(mvcartesiansettingstransfer::RangeLabel(true, mvcartesiansettingstransfer::FIELD_STEP)),
              u"x-step:");
}

TEST(CartesianSettings, ALongEquationTextIsCutWithAnEllipsis) {
    mvcartesiansettingstransfer transfer;
    transfer.SetEquationText(mvstring(std::u16string(250, u'x')));
    const std::u16string shown(transfer.equationText);
    // 250 characters are cut to 196 of the text and three dots, 199 in all.
    EXPECT_EQ(shown.size(), 199u);
    EXPECT_EQ(shown.substr(196), u"...");
    transfer.SetEquationText(mvstring(u"y=x"));
    // The short text goes into the record that held the long one, and nothing of the longer text
    // may remain behind it.
    EXPECT_EQ(std::u16string(transfer.equationText), u"y=x");
}

} // namespace
