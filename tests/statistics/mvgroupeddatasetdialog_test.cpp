// The grouped data set's dialog as a user works it (enabling, the
// "Recalculate" and "Edit" buttons, the checks at OK) and its statistics
// box over a page window (values, "Unknown" fields, the transfer).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "statistics/data/mvgroupeddatasetdialog.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/data/mvstatisticsboxdialog.h"
#include "statistics/data/mvxfrawdatasetdialog.h"
#include "tests/platform/win/dialog_testing.h"
#include "tests/statistics/mvgroupeddatatesting.h"
#include "tests/support/mvgraphpagetest.h"
#include "tests/ui/mvtoolwindowtesting.h"

namespace {

using Id = mvgroupeddatasetdialog;
using Set = mvgroupeddatasetobject;

// Edit fills the script and then runs the set's dialog, which uses the queued answers up. The
// small helpers work on the open dialog from within those steps, and Messages() and the data set
// are looked at once the dialog has closed.
class GroupedDataSetDialog : public mvdialogtest {
protected:
    // Runs the dialog: the actions on it in turn, each taking the answers
    // the one before queued.
    int Edit(std::vector<std::function<void(mvscripteddialogs&)>> steps) {
        // All steps run before the dialog opens, and they only queue answers. The queue has to end
        // with one that closes the dialog, since OK may be refused.
        for (const auto& step : steps) {
            step(script_);
        }
        mvstring caption;
        return test_.data.Edit(nullptr, caption);
    }
    // SendMessageW returns after the click has been handled, so the next line of a step can
    // already check what it enabled or changed.
    static void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
    static void Type(HWND dialog, int id, const char16_t* text) { SetDlgItemTextW(dialog, id, text); }
    static std::u16string Text(HWND dialog, int id) {
        // Takes up to 299 characters and a terminator; as the buffer starts zeroed, a field
        // without text comes back as an empty string.
        char16_t text[300] = {};
        GetDlgItemTextW(dialog, id, text, 300);
        return text;
    }
    std::vector<std::u16string> Messages() const { return MessageBoxTexts(script_); }

    mvscripteddialogs script_;
    mvgroupeddatatest test_;
};

TEST_F(GroupedDataSetDialog, OkWithoutFrequenciesSaysHowManyAreMissing) {
    HWND focused = nullptr;
    // The first OK is refused by the dialog and the second closes the message; then the dialog,
    // still open, is inspected and cancelled. Nothing was typed, so none of the ten classes of a
    // new set has a frequency.
    EXPECT_EQ(Edit({[](auto& s) { s.Press(IDOK).Press(IDOK); },
                    [&](auto& s) {
                        s.Act([&](HWND dialog) {
                             focused = GetFocus();
                             EXPECT_EQ(focused, GetDlgItem(dialog, Id::FrequenciesId));
                         }).Cancel();
                    }}),
              IDCANCEL);
    EXPECT_EQ(Messages(), std::vector<std::u16string>{u"Number of frequencies should match number of "
                                                      u"classes.\r\nThere are 10 values missing"});
    // Shows that the step inside the dialog ran at all, and that its comparison was not between
    // two null handles.
    EXPECT_NE(focused, nullptr);
}

TEST_F(GroupedDataSetDialog, MinimumAtTheMaximumKeepsTheDialogOpenOnMin) {
    EXPECT_EQ(Edit({[](auto& s) {
                  s.Act([](HWND dialog) {
                       // The minimum is 0 by default, so this makes the limits equal, which is
                       // refused just like a maximum below the minimum.
                       Type(dialog, Id::MaximumId, u"0");
                       Type(dialog, Id::FrequenciesId, u"1");
                   })
                      .Press(IDOK)
                      .Press(IDOK)
                      .Act([](HWND dialog) { EXPECT_EQ(GetFocus(), GetDlgItem(dialog, Id::MinimumId)); })
                      .Cancel();
              }}),
              IDCANCEL);
    // Only one message: the limits are judged first, and the frequencies are not complained of as
    // well.
    EXPECT_EQ(Messages(), std::vector<std::u16string>{u"Minimum value must be less than maximum value"});
    // A positive difference means missing values, a negative one extra values, and a difference of
    // one has its own singular wording.
    EXPECT_EQ(mvgroupeddatasetdialog::DifferenceLine(1), u".\r\nThere is a value missing");
    EXPECT_EQ(mvgroupeddatasetdialog::DifferenceLine(-1), u".\r\nThere is an extra value");
    EXPECT_EQ(mvgroupeddatasetdialog::DifferenceLine(-3), u".\r\nThere are 3 extra values");
}

TEST_F(GroupedDataSetDialog, RecalculateStaysAfterCancel) {
    EXPECT_EQ(Edit({[](auto& s) {
                  s.Act([](HWND dialog) {
                       Type(dialog, Id::MaximumId, u"30");
                       // The button works on the data set itself and not on a copy held by the
                       // dialog, so the three classes of width 10 up to 30 survive the Cancel that
                       // follows.
                       Click(dialog, Id::RecalculateClassesId);
                       EXPECT_EQ(Text(dialog, Id::BoundariesId), u"0, 10, 20, 30");
                   }).Cancel();
              }}),
              IDCANCEL);
    EXPECT_EQ(test_.data.GetClassCount(), 3);
    EXPECT_EQ(test_.data.classEnd, 30);
}

TEST_F(GroupedDataSetDialog, OkTakesTheValuesOver) {
    EXPECT_EQ(Edit({[](auto& s) {
                  s.Act([](HWND dialog) {
                       Type(dialog, Id::NameId, u"Marks");
                       // Choosing integers leaves only the range field open for defining classes;
                       // the limits and the boundary list are shut.
                       Click(dialog, Id::IntegersId);
                       EXPECT_TRUE(Enabled(dialog, Id::IntegerRangeId));
                       EXPECT_FALSE(Enabled(dialog, Id::MinimumId));
                       EXPECT_FALSE(Enabled(dialog, Id::BoundariesId));
                       Type(dialog, Id::IntegerRangeId, u"1-3");
                       // Three frequencies for the three classes 1, 2 and 3, so the count check at
                       // OK passes; together they make the 15 expected below.
                       Type(dialog, Id::FrequenciesId, u"4\t5\t6");
                       EXPECT_FALSE(Enabled(dialog, Id::UnitId));
                       // The unit has a meaning only for discrete data, so its field opens with
                       // this box.
                       Click(dialog, Id::DiscreteId);
                       EXPECT_TRUE(Enabled(dialog, Id::UnitId));
                   }).Press(IDOK);
              }}),
              IDOK);
    // OK takes over the settings; the test rebuilds the classes from them before it asks for the
    // total.
    test_.data.Recalculate();
    EXPECT_EQ(test_.data.GetName(), u"Marks");
    EXPECT_EQ(test_.data.groupingKind, Set::GROUP_INTEGERS);
    EXPECT_EQ(test_.data.discrete, 1);
    EXPECT_EQ(test_.data.frequenciesText, u"4,5,6") << "tabs become list separators";
    EXPECT_EQ(test_.data.GetTotalFrequency(), 15);
    EXPECT_NE(test_.data.GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
}

TEST_F(GroupedDataSetDialog, SourcesEnableTheirControls) {
    Edit({[this](auto& s) {
        s.Act([this](HWND dialog) {
             EXPECT_FALSE(Enabled(dialog, Id::EditSourceId));
             EXPECT_FALSE(Enabled(dialog, Id::RecalculateFrequenciesId));
             // The source takes effect while the dialog is still open: the raw data set exists as
             // soon as the click returns.
             Click(dialog, Id::UseRawDataId);
             EXPECT_NE(test_.data.GetRawDataSet(), nullptr) << "made at once";
             EXPECT_TRUE(Enabled(dialog, Id::EditSourceId));
             // With raw data the frequencies are counted and cannot be typed, while the classes
             // are still the user's to define, so the minimum stays open.
             EXPECT_FALSE(Enabled(dialog, Id::FrequenciesId));
             EXPECT_TRUE(Enabled(dialog, Id::MinimumId));
             // A table supplies the classes as well as the frequencies, so every control that
             // defines classes must be shut.
             Click(dialog, Id::UseXfTableId);
             EXPECT_NE(test_.data.GetXfTable(), nullptr);
             for (int id : {Id::ByWidthId, Id::IntegersId, Id::ByBoundariesId, Id::MinimumId, Id::MaximumId,
                            Id::WidthId, Id::IntegerRangeId, Id::BoundariesId, Id::RecalculateClassesId}) {
                 EXPECT_FALSE(Enabled(dialog, id)) << id;
             }
             EXPECT_TRUE(Enabled(dialog, Id::RecalculateFrequenciesId));
         })
            .Act([](HWND dialog) { Click(dialog, Id::EditSourceId); })
            .Act([](HWND table) {
                EXPECT_NE(GetDlgItem(table, mvxfrawdatasetdialog::IntegersId), nullptr)
                    << "the table's dialog";
            })
            .Cancel()
            .Cancel();
    }});
    // The chosen source stays although the dialog was cancelled, since the click had already
    // changed the data set.
    EXPECT_EQ(test_.data.sourceMode, Set::SOURCE_XF_TABLE);
}

TEST_F(GroupedDataSetDialog, ValuesOutsideTheClassesAskFirst) {
    mvgroupeddatatest raw(Set::SOURCE_RAW_DATA);
    // The default classes end at 100, so 150 falls into none of them.
    raw.Values({5, 150});
    mvstring caption;
    // The answers come in pairs, OK in the dialog and then a reply to the question: No returns to
    // the dialog, Yes accepts the values as they are.
    script_.Press(IDOK).Press(IDNO).Press(IDOK).Press(IDYES);
    EXPECT_EQ(raw.data.Edit(nullptr, caption), IDOK);
    // The dialog, then the question twice: No keeps the dialog open.
    ASSERT_EQ(script_.Asked().size(), 3u);
    for (size_t k : {1u, 2u}) {
        EXPECT_EQ(script_.Asked()[k].caption, u"Mirovanta Warning");
        EXPECT_NE(script_.Asked()[k].style & MB_YESNO, 0u);
    }
}

// The box over a page window.
class StatisticsBox : public mvgraphpagetest {
protected:
    void SetUp() override {
        page_ = std::make_unique<TTopLevelPage>(20, 20, 420, 320);
        // A fatal failure in SetUp makes the framework skip the test body, which could not run
        // without a page.
        ASSERT_TRUE(page_->Create());
    }
    void TearDown() override {
        // Destroying the page also closes the box placed over it; the messages this leaves behind
        // are then pumped before the next test starts.
        page_.reset();
        Pump();
    }
    std::u16string Field(int k) const {
        char16_t text[50] = {};
        // Needs an existing box, so ShowStatisticsBox has to come first. The fields have
        // consecutive ids: 0 to 7 hold the raw statistics and 8 to 15 the grouped ones.
        GetDlgItemTextW(test_.data.GetStatisticsBox()->GetHandle(), mvstatisticsboxdialog::FirstValueId + k,
                        text, 50);
        return text;
    }
    std::vector<std::u16string> Fields(int first, int count) const {
        std::vector<std::u16string> fields;
        for (int k = first; k < first + count; ++k) {
            fields.push_back(Field(k));
        }
        return fields;
    }

    std::unique_ptr<TTopLevelPage> page_;
    mvgroupeddatatest test_{Set::SOURCE_RAW_DATA};
};

TEST_F(StatisticsBox, RawAndGroupedValues) {
    test_.Values({1, 2, 3, 4, 5, 6, 7, 8, 9});
    test_.data.SetDefaultClassesFromRawData();
    test_.data.name = mvstring(u"Marks");
    EXPECT_EQ(test_.data.ShowStatisticsBox(page_.get()), 1);
    test_.data.Recalculate();
    // The squared deviations from the mean of 5 add up to 60, and the spread divides by n: the
    // root of 60 / 9 is 2.58199. The semi-interquartile range is (7.5 - 2.5) / 2.
    EXPECT_EQ(Fields(0, 8),
              (std::vector<std::u16string>{u"9", u"5", u"2.58199", u"8", u"2.5", u"5", u"7.5", u"2.5"}));
    EXPECT_EQ(Field(8), u"9");
    // The modal class. The proposed classes hold one integer each, and those for 1 to 9 all have
    // frequency 1, so the tie goes to the first of them.
    EXPECT_EQ(Field(11), u"1-");
    EXPECT_EQ(WindowTextOf(test_.data.GetStatisticsBox()->GetHandle()), u"Statistics Results - [Marks]");

    const std::u16string text(test_.data.GetStatisticsBox()->TransferText().View());
    EXPECT_TRUE(
        text.starts_with(u"Statistics for Marks\r\n\r\nRaw Data Statistics:\r\nNumber in sample, n:\t9\r\n"))
        << mvstring(text).ToUtf8();
    EXPECT_NE(text.find(u"\r\n\r\nGrouped Data Statistics:\r\nTotal Frequency, n:\t9\r\n"),
              std::u16string::npos);
    EXPECT_TRUE(text.ends_with(u"Semi I.Q. Range:\t" + Field(15))) << "no final line end";
    // Emptied first, so that the text found afterwards can only come from this click.
    application_.ResultsBox.ResultsText = mvstring();
    SendMessageW(test_.data.GetStatisticsBox()->GetDlgItem(mvstatisticsboxdialog::TransferId), BM_CLICK, 0,
                 0);
    EXPECT_TRUE(application_.ResultsBox.ResultsText.View().starts_with(u"Statistics for Marks"));

    // A label other than "x" gets its line.
    test_.data.GetStatisticsBox()->variableLabel = mvstring(u"mass");
    EXPECT_NE(
        std::u16string(test_.data.GetStatisticsBox()->TransferText().View()).find(u"x:\t\tmass\r\n\r\n"),
        std::u16string::npos);
}

TEST_F(StatisticsBox, UnknownWhereThereIsNothingToShow) {
    test_.Values({40, 45});
    // Ungrouped data keeps its raw statistics but has no grouped ones, so the second half of the
    // box has nothing to show.
    test_.data.GetRawDataSet()->grouped = false;
    test_.data.ShowStatisticsBox(page_.get());
    test_.data.Recalculate();
    EXPECT_EQ(Field(0), u"2");
    EXPECT_EQ(Fields(8, 8), std::vector<std::u16string>(8, u"Unknown"));

    mvgroupeddatatest typed;
    // Four classes 20 wide from 0; the third, which starts at 40, has the highest frequency. Typed
    // frequencies leave the raw half without data, the reverse of the case above.
    typed.Typed(0, 20, 4, u"1, 1, 3, 1");
    typed.data.ShowStatisticsBox(page_.get());
    typed.data.Recalculate();
    // The handle is kept through hiding and showing again, because the same window is reused.
    HWND box = typed.data.GetStatisticsBox()->GetHandle();
    char16_t text[50] = {};
    GetDlgItemTextW(box, mvstatisticsboxdialog::FirstValueId, text, 50);
    EXPECT_EQ(std::u16string(text), u"Unknown");
    GetDlgItemTextW(box, mvstatisticsboxdialog::FirstValueId + mvstatisticsboxdialog::ModalClass, text, 50);
    EXPECT_EQ(std::u16string(text), u"40-");

    // A hidden box is not refreshed; showing it again fills it.
    typed.data.GetStatisticsBox()->ShowWindow(SW_HIDE);
    // Moves the mode to the first class. The hidden box must go on showing 40- until it is shown
    // and updated.
    typed.Typed(0, 20, 4, u"5, 1, 3, 1");
    GetDlgItemTextW(box, mvstatisticsboxdialog::FirstValueId + mvstatisticsboxdialog::ModalClass, text, 50);
    EXPECT_EQ(std::u16string(text), u"40-");
    typed.data.ShowStatisticsBox(page_.get());
    typed.data.UpdateStatisticsBox();
    GetDlgItemTextW(box, mvstatisticsboxdialog::FirstValueId + mvstatisticsboxdialog::ModalClass, text, 50);
    EXPECT_EQ(std::u16string(text), u"0-");
}

TEST_F(StatisticsBox, ClosedWithItsPage) {
    test_.data.ShowStatisticsBox(page_.get());
    // Without this check, a box that was never made would pass the null test below.
    ASSERT_NE(test_.data.GetStatisticsBox(), nullptr);
    // The data set outlives the page here, so it must drop its pointer to the box or be left with
    // one to a destroyed window.
    page_.reset();
    EXPECT_EQ(test_.data.GetStatisticsBox(), nullptr) << "the page took the box with it";
}

} // namespace
