// The statistics page's scene on a page window, as a user works it: a new
// page's axes, data sets entered and named, diagrams added with their
// colours and autoscale, cancelled dialogs leaving nothing, deleting with
// dependants, the context menu's entries, the chi-squared table's pooling,
// fitting, the mouse's selection and tools, and the scene's record.
#include "statistics/data/mvstatisticsaxis.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/TMVantaMDIStatisticsChild.h"
#include "core/mvdoublelistinstance.h"
#include "objects2d/calculus/mvdependenttextbox.h"
#include "objects2d/calculus/mvtextbox.h"
#include "platform/com/mvcomponenthost.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TColorHLS.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/spread.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvaxiscolorspage.h"
#include "scenes2d/mvaxisoptionspage.h"
#include "scenes2d/mvstatisticsaxisdialog.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetdialog.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/data/mvstatisticsaxischisquared.h"
#include "statistics/data/mvstatisticsobjectlistcontrol.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include "statistics/distributions/mvnormaldistributionobject.h"
#include "support/mvgraphpagetest.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// The rule the statistics page's row gives the command.
mvstatisticsrule RuleOf(int command) {
    // A command number without a row gives a null rule instead of a crash, and GetCommandState is
    // then handed that nullptr. Taking the rule from the page's own table means the tests judge a
    // command as the page does.
    const auto* row = TMVantaMDIStatisticsChild::FindCommand(static_cast<UINT>(command));
    return row != nullptr ? row->rule.scene : nullptr;
}

// A page that stands alone: it has no parent, so it is a popup window and not a child. WS_VISIBLE
// matters to the key test, because IsWindowVisible is false for a list whose page is hidden. The
// fixed size keeps the layout the same from run to run.
class TStatisticsPage : public TMVantaMDIStatisticsChild {
public:
    TStatisticsPage() : TMVantaMDIStatisticsChild(nullptr) {
        Attr.X = 20;
        Attr.Y = 20;
        Attr.W = 500;
        Attr.H = 400;
        Attr.Style = WS_POPUP | WS_VISIBLE;
    }
};

// Each test gets a fresh page and works on the scene inside it. The scene keeps data sets, objects
// and text boxes in separate lists. What a test creates with new it hands to one of these lists by
// Append and never deletes itself.
class StatisticsScene : public mvgraphpagetest {
protected:
    void SetUp() override {
        page_ = std::make_unique<TStatisticsPage>();
        // A failed ASSERT in SetUp makes the test framework skip the test body, so no test runs on
        // a page without a window. Pump then works off the messages that creating the window has
        // queued.
        ASSERT_TRUE(page_->Create());
        Pump();
    }
    // The page is destroyed here, while the script and the rest of the fixture still exist, and
    // not later with the members.
    void TearDown() override { page_.reset(); }

    mvstatisticsaxis& Scene() { return page_->GetScene(); }

    // A grouped data set of raw values on the page, current.
    mvgroupeddatasetobject& DataSet(std::initializer_list<double> values, bool grouped = true) {
        // The set is built without its dialog, so nothing has to be scripted. The order counts:
        // axis, room for the values, the values, the classes made from them, the derived figures,
        // and the list last, so that the scene never sees a half-filled set.
        auto* dataSet = new mvgroupeddatasetobject(mvgroupeddatasetobject::SOURCE_RAW_DATA);
        dataSet->SetAxis(&Scene().grid);
        mvrawdatasetobject& raw = *dataSet->GetRawDataSet();
        // SetCount makes the entries that SetEntry then fills from index 0. For an empty list the
        // count is 0, the loop does nothing, and the result is a data set without values, as the
        // test of greyed commands needs.
        raw.SetCount(static_cast<int>(values.size()));
        int i = 0;
        for (double value : values) {
            raw.SetEntry(i++, value, 0);
        }
        raw.grouped = grouped;
        // With grouped false no classes are made and the set stays plain raw data, for which the
        // scene offers other commands.
        if (grouped) {
            dataSet->SetDefaultClassesFromRawData();
        }
        dataSet->Recalculate();
        // Appending also makes the set the current one, which the diagram commands then draw. A
        // test that needs an earlier set to be current has to move back to it.
        Scene().dataSets.GetInstance()->Append(dataSet);
        return *dataSet;
    }
    // Runs a scene command whose dialog takes OK.
    template <class Command> int WithOk(Command command) {
        // The answer is queued before the command runs, because the command does not return until
        // its dialog has closed. For the same reason the command is passed as a callable: a plain
        // argument would be evaluated, and its dialog opened, before the OK was in the queue.
        script_.Press(IDOK);
        return command();
    }
    mvaxisobject* Object(int32_t index) {
        // The index is the place in the drawing order, from 0. The cast gives nullptr for an entry
        // of another class, and callers use the pointer at once, so they first assert that the
        // adding command returned 1.
        return dynamic_cast<mvaxisobject*>(Scene().objects.GetInstance()->GetAt(index));
    }
    int32_t Objects() { return Scene().objects.GetInstance()->GetCount(); }
    int32_t DataSets() { return Scene().dataSets.GetInstance()->GetCount(); }
    int32_t Children(const mvaxisobject& object) { return object.GetChildren().GetInstance()->GetCount(); }
    int MessageBoxes() const {
        int count = 0;
        // The count runs over the whole test, not since the last call: a question answered No and
        // then asked again and answered Yes makes 2.
        for (const mvaskeddialog& asked : script_.Asked()) {
            count += asked.kind == mvdialogkind::MessageBox ? 1 : 0;
        }
        return count;
    }
    // The page saved to a file of the test's folder: the file's bytes.
    static std::string Saved(TMVantaMDIBaseChild& page, const char* name) {
        // The process id in the name keeps test processes that run at the same time from
        // overwriting each other's files. The name argument separates the files of one test.
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("mvstatisticsaxis-" + std::to_string(getpid()) + "-" + name);
        // The path stays set on the page after the call. The record test relies on this to read
        // the file back and to remove it at the end.
        page.PageFilePath = mvstring::FromUtf8(path.string());
        // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void; the
        // same holds in Menu below.
        EXPECT_EQ(page.SavePageFile(), 1);
        // Binary mode keeps line ends and control bytes as they are, which a comparison byte for
        // byte needs.
        std::ifstream file(path, std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function named bytes instead of a string.
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return bytes;
    }

    // The scene's context menu in a popup bar of the command-bar component:
    // the captions, each marked when a line stands before it.
    std::vector<std::pair<std::u16string, bool>> Menu() {
        using namespace mvcommandbarwalk;
        // The component is created afresh for each call, so entries of an earlier menu cannot show
        // up in a later one. A popup bar is added to it, the scene fills that bar, and the
        // captions are read back through IDispatch.
        mvcomptr<IUnknown> control;
        EXPECT_EQ(AtlAxCreateControlEx(CommandBarsComponentProgId, page_->GetHandle(), nullptr, nullptr,
                                       control.Receive()),
                  S_OK);
        const mvcomptr<IDispatch> bars = control.As<IDispatch>();
        mvvariant popup;
        mvdispatchdriver(bars.Get())
            .Call(DispidBarsAdd, {mvvariant(std::u16string_view(u"Menu")), mvvariant(BarPositionPopup)},
                  &popup);
        // pdispVal is one member of a union and has a meaning only when the type is VT_DISPATCH,
        // so the type is checked before the bar is used.
        EXPECT_EQ(popup.vt, VT_DISPATCH);
        // The scene asks this callback about a command while it builds the menu. The answer is the
        // command's state under the page's rule, and the caption comes back through the reference.
        Scene().BuildContextMenu(popup.pdispVal, [this](int command, mvstring& caption) {
            return Scene().GetCommandState(RuleOf(command), command, caption);
        });
        std::vector<std::pair<std::u16string, bool>> entries;
        const mvcomptr<IDispatch> controls = ObjectOf(popup.pdispVal, DispidBarControls);
        // The collection counts from 1, so the loop starts at 1 and includes the count itself.
        for (LONG index = 1; index <= CountOf(controls.Get()); ++index) {
            const mvcomptr<IDispatch> item = ItemOf(controls.Get(), index);
            mvvariant caption;
            // Declared inside the loop so that each entry starts from false and cannot inherit the
            // mark of the entry before.
            bool groupStart = false;
            mvdispatchdriver(item.Get()).Get(DispidControlCaption, &caption);
            mvdispatchdriver(item.Get()).GetBool(DispidControlBeginGroup, &groupStart);
            entries.emplace_back(std::u16string(caption.Text()), groupStart);
        }
        return entries;
    }

    // The answers wait here and are used up in the order in which they were queued. A test
    // therefore queues them before the command that opens the dialog.
    mvscripteddialogs script_;
    std::unique_ptr<TStatisticsPage> page_;
};

TEST_F(StatisticsScene, ANewPageShowsFrequencyAxesFrom0To100And0To50) {
    EXPECT_EQ(Scene().ranges[mvaxis::X_MIN], 0);
    EXPECT_EQ(Scene().ranges[mvaxis::X_MAX], 100);
    EXPECT_EQ(Scene().ranges[mvaxis::Y_MIN], 0);
    EXPECT_EQ(Scene().ranges[mvaxis::Y_MAX], 50);
    EXPECT_EQ(Scene().labels[0], mvstring(u"x"));
    EXPECT_EQ(Scene().labels[1], mvstring(u"f"));
    // The tests of the key build on this default of 3: one exceeds it with five data sets, another
    // changes it to 5.
    EXPECT_EQ(Scene().keyRows, 3);
    ASSERT_NE(Scene().dataSetControl, nullptr);
    EXPECT_EQ(Scene().dataSetControl->GetId(), mvstatisticsaxis::DataListControlId);
    EXPECT_EQ(Scene().objectControl->GetId(), mvstatisticsaxis::ObjectListControlId);
}

// Typed values, OK: the data sets are numbered on.
TEST_F(StatisticsScene, EnteredRawDataSetsAreNumberedAndShowUngrouped) {
    for (int round = 0; round < 2; ++round) {
        // Act comes before Press: the values must be in the grid, column 1 and rows 1 to 3, when
        // OK reads them.
        script_.Act([](HWND dialog) {
            SSSetRangeText(GetDlgItem(dialog, mvrawdatasetdialog::GridId), 1, 1, 1, 3, u"1\r\n2\r\n3", -1);
        });
        script_.Press(IDOK);
        EXPECT_EQ(Scene().AddRawDataSet(page_.get()), 1);
    }
    ASSERT_EQ(DataSets(), 2);
    EXPECT_EQ(Scene().dataSets.GetInstance()->GetAt(0)->GetName(), mvstring(u"Raw Data 1"));
    EXPECT_EQ(Scene().GetCurrentDataSet()->GetName(), mvstring(u"Raw Data 2"));
    EXPECT_TRUE(Scene().GetCurrentDataSet()->HasUngroupedRawData());
    EXPECT_EQ(Scene().GetCurrentDataSet()->GetRawDataSet()->GetCount(), 3);
    script_.Cancel();
    EXPECT_EQ(Scene().AddRawDataSet(page_.get()), 0);
    EXPECT_EQ(DataSets(), 2) << "a cancelled entry adds nothing";
}

// Raw data entered, edited from the key, or given to an empty data set by
// Edit Data Set, brings the x axis to the values with a little to spare,
// taking in the diagrams drawn; once the user has set the axes, they stay.
TEST_F(StatisticsScene, TheXAxisFitsTheDataGivenUntilTheUserSetsTheAxes) {
    const std::u16string twenty = u"3\r\n4\r\n4\r\n5\r\n5\r\n5\r\n6\r\n6\r\n6\r\n6\r\n"
                                  u"7\r\n7\r\n7\r\n8\r\n8\r\n9\r\n10\r\n11\r\n12\r\n12";
    // The inner lambda copies values and count, because the script runs it after this call has
    // returned. Captured by reference, both would be gone by then.
    const auto type = [this](std::u16string values, int count) {
        script_.Act([=](HWND dialog) {
            SSSetRangeText(GetDlgItem(dialog, mvrawdatasetdialog::GridId), 1, 1, 1, count, values.c_str(),
                           -1);
        });
        script_.Press(IDOK);
    };
    // True when both values lie strictly inside the axis and span at least half of it. For 3 to
    // 12, an axis from 2 to 13 passes with 9 of 11. The new page's 0 to 100 holds both values too,
    // but fails with 9 of 100, so an axis left as it was is noticed.
    const auto spansWithHalf = [this](double low, double high) {
        const double xMin = Scene().ranges[mvaxis::X_MIN];
        const double xMax = Scene().ranges[mvaxis::X_MAX];
        return xMin < low && high < xMax && (high - low) >= 0.5 * (xMax - xMin);
    };
    type(twenty, 20);
    ASSERT_EQ(Scene().AddRawDataSet(page_.get()), 1);
    EXPECT_TRUE(spansWithHalf(3, 12))
        << Scene().ranges[mvaxis::X_MIN] << " to " << Scene().ranges[mvaxis::X_MAX];
    EXPECT_EQ(Scene().grid.xMax, Scene().ranges[mvaxis::X_MAX]) << "the grid shows the new range";
    EXPECT_EQ(Scene().ranges[mvaxis::Y_MAX], 50) << "the frequency axis stays";

    // A double-click on the set in the key edits it: the axis follows.
    type(u"-900\r\n-700", 2);
    // The message goes straight to the list, at a point in its first row, and SendMessage returns
    // after the dialog has closed. The typed text replaces rows 1 and 2 alone. The other eighteen
    // values stay, so the highest is still 12 and the span is -900 to 12.
    SendMessageW(Scene().dataSetControl->GetHandle(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(4, 4));
    EXPECT_TRUE(spansWithHalf(-900, 12))
        << Scene().ranges[mvaxis::X_MIN] << " to " << Scene().ranges[mvaxis::X_MAX];

    // An empty set first, its values given by Edit Data Set.
    script_.Press(IDOK);
    // OK with nothing typed still adds a data set and returns 1. That set becomes the current one,
    // which EditCurrentDataSet opens next.
    ASSERT_EQ(Scene().AddRawDataSet(page_.get()), 1);
    type(u"300\r\n420\r\n510", 3);
    ASSERT_EQ(Scene().EditCurrentDataSet(page_.get()), 1);
    // No diagram is drawn yet, so the first set's -900 does not count. If it did, 300 to 510 would
    // fill 210 of more than 1410 and fail the half rule.
    EXPECT_TRUE(spansWithHalf(300, 510))
        << Scene().ranges[mvaxis::X_MIN] << " to " << Scene().ranges[mvaxis::X_MAX];

    // With a histogram of 300 to 510 drawn, values far below take it in too.
    DataSet({300, 420, 510});
    ASSERT_EQ(WithOk([&] { return Scene().AddHistogram(page_.get()); }), 1);
    type(u"-40\r\n-20", 2);
    ASSERT_EQ(Scene().AddRawDataSet(page_.get()), 1);
    // The values -40 and -20 alone would not need an axis beyond 510. The upper bound holds
    // because the histogram that is drawn is taken in as well.
    EXPECT_LT(Scene().ranges[mvaxis::X_MIN], -40);
    EXPECT_GT(Scene().ranges[mvaxis::X_MAX], 510);

    // The user's axes stay.
    Scene().rangeTexts[mvaxis::X_MAX] = mvequationstring(mvstring(u"2000"));
    Scene().rangeTexts[mvaxis::X_MAX].ToInternalForm();
    // The range goes in as text and is parsed, and from then on the axes count as the user's. The
    // values 1 and 2 entered next would otherwise bring a much smaller maximum than 2000.
    ASSERT_EQ(Scene().ParseRangeTexts(), 1);
    type(u"1\r\n2", 2);
    ASSERT_EQ(Scene().AddRawDataSet(page_.get()), 1);
    EXPECT_EQ(Scene().ranges[mvaxis::X_MAX], 2000);
}

// The first diagram autoscales: Mean ±3 std. devs. brings all seven marks
// onto the axis.
TEST_F(StatisticsScene, MeanThreeStdDevsAutoscalesToItsMarks) {
    // The mean is 7.5 and the variance 8.25, so the deviation is about 2.872 and three of them
    // about 8.617. The marks run from about -1.12 to 16.12. A new page starts at 0, so without
    // autoscaling the check of X_MIN would fail.
    DataSet({3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false);
    ASSERT_EQ(Scene().AddMeanPlusMinusThreeSD(), 1);
    const double reach = 3 * Scene().GetCurrentDataSet()->GetRawDataSet()->GetStandardDeviation();
    EXPECT_LE(Scene().ranges[mvaxis::X_MIN], 7.5 - reach);
    EXPECT_GE(Scene().ranges[mvaxis::X_MAX], 7.5 + reach);
}

TEST(StatisticsXRange, TheValuesFillMostOfTheAxisWithNiceBounds) {
    struct mvcase {
        double low, high, xMin, xMax;
    };
    // The bounds are round figures just outside the data: 3 to 12 fills 9 of the 11 units from 2
    // to 13, and 300 to 510 fills 210 of 270. Equal values must not give an axis of no width: 5 to
    // 5 becomes 3.8 to 6.2.
    for (const mvcase& c : {mvcase{3, 12, 2, 13}, mvcase{300, 510, 270, 540}, mvcase{0.25, 0.75, 0.2, 0.8},
                            mvcase{-12, -3, -13, -2}, mvcase{5, 5, 3.8, 6.2}}) {
        double xMin = 0;
        double xMax = 0;
        mvstatisticsaxis::XRangeAround(c.low, c.high, xMin, xMax);
        // Compared within 1e-9, since bounds such as 0.2 and 3.8 have no exact binary form.
        EXPECT_NEAR(xMin, c.xMin, 1e-9) << c.low << " to " << c.high;
        EXPECT_NEAR(xMax, c.xMax, 1e-9) << c.low << " to " << c.high;
    }
}

TEST_F(StatisticsScene, TheFirstHistogramAutoscalesInPastelAndTheSecondDoesNot) {
    DataSet({12, 30, 45, 60, 87});
    // A new page already carries the title "f". Switching to probability axes first sets it to
    // "p", so the check below can pass only if the histogram has put the frequency title back.
    Scene().SetupProbabilityAxes();
    ASSERT_EQ(WithOk([&] { return Scene().AddHistogram(page_.get()); }), 1);
    EXPECT_EQ(Scene().ranges[mvaxis::X_MIN], 0);
    EXPECT_EQ(Scene().ranges[mvaxis::X_MAX], 100);
    EXPECT_EQ(Scene().labels[1], mvstring(u"f")) << "frequency titles";
    const mvaxisobjectdrawoptions first = Object(0)->GetDrawOptions();
    EXPECT_EQ(first.fillColour1, TColor(64, 224, 208));
    // The outline is the fill's colour with its lightness lowered by 0.25. Here the fill has (64 +
    // 224) / 2 / 255, about 0.565, so the line comes to about 0.315. The tolerance allows for
    // rounding to whole colour values.
    EXPECT_NEAR(TColorHLS(first.lineColour).GetLightness(),
                TColorHLS(TColor(64, 224, 208)).GetLightness() - 0.25, 0.01);
    Scene().SetupProbabilityAxes();
    // The first histogram autoscaled these data to 100. A maximum of 200 therefore survives only
    // if the second one does not scale again.
    Scene().ranges[mvaxis::X_MAX] = 200;
    ASSERT_EQ(WithOk([&] { return Scene().AddHistogram(page_.get()); }), 1);
    EXPECT_EQ(Scene().ranges[mvaxis::X_MAX], 200) << "the second histogram leaves the ranges";
    EXPECT_EQ(Scene().labels[1], mvstring(u"p"));
    EXPECT_EQ(Object(1)->GetDrawOptions().fillColour1, TColor(255, 255, 0));
}

TEST_F(StatisticsScene, NewObjectsTakeTheStrongColoursInTurn) {
    mvstatisticsaxis& scene = Scene();
    TColor colour;
    scene.NextPaletteColour(colour, false);
    EXPECT_EQ(colour, TColor(255, 0, 0));
    mvgroupeddatasetobject& dataSet = DataSet({1, 2, 2, 3});
    dataSet.discrete = 1;
    // The colours repeat after eight, so eight graphs use up one round. The query before the loop
    // takes no colour from the round; it only tells what the next object would get.
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(scene.AddLineGraph(page_.get()), 1);
    }
    scene.NextPaletteColour(colour, false);
    EXPECT_EQ(colour, TColor(255, 0, 0)) << "the ninth is the first's";
    EXPECT_EQ(Object(1)->GetDrawOptions().lineColour, TColor(0, 0, 255));
}

TEST_F(StatisticsScene, CancelledDiagramsLeaveNoDependant) {
    mvgroupeddatasetobject& dataSet = DataSet({1, 2, 3});
    const int32_t before = Children(dataSet); // its own raw data set
    script_.Cancel();
    EXPECT_EQ(Scene().AddBoxAndWhisker(page_.get(), false), 0);
    script_.Cancel();
    EXPECT_EQ(Scene().AddHistogram(page_.get()), 0);
    // A diagram on the page counts among its data set's children. A cancelled one must therefore
    // be gone from there as well as from the object list, or the data set would still seem to have
    // something depending on it.
    EXPECT_EQ(Children(dataSet), before);
    EXPECT_EQ(Objects(), 0);
}

TEST_F(StatisticsScene, ProbabilityCalculationsFollowTheDistributionsKind) {
    struct mvcase {
        int32_t distribution;
        int32_t calculation;
    };
    for (const mvcase& c : {mvcase{264, 267}, mvcase{260, 266}}) {
        // Appending makes the distribution the current object, and the calculation attaches itself
        // to that object. In the second round the first round's calculation is current until this
        // distribution is appended.
        mvaxisobject* distribution = mvaxisobject::CreateObjectOfType(c.distribution);
        distribution->SetAxis(&Scene().grid);
        Scene().objects.GetInstance()->Append(distribution);
        ASSERT_EQ(WithOk([&] { return Scene().AddProbabilityCalculation(page_.get()); }), 1);
        EXPECT_EQ(Scene().GetCurrentObject()->GetTypeId(), c.calculation);
        EXPECT_EQ(Scene().GetCurrentObject()->GetParent(0), distribution);
    }
}

TEST_F(StatisticsScene, DeletingADataSetAsksOnceAndTakesItsDiagrams) {
    mvgroupeddatasetobject& dataSet = DataSet({1, 2, 3, 4});
    const int32_t before = Children(dataSet);
    ASSERT_EQ(WithOk([&] { return Scene().AddHistogram(page_.get()); }), 1);
    ASSERT_EQ(WithOk([&] { return Scene().AddBoxAndWhisker(page_.get(), false); }), 1);
    EXPECT_EQ(Children(dataSet), before + 2);
    // No must leave both the data set and its diagrams, and the result 0 says so. The same command
    // is then repeated on the unchanged scene with Yes.
    script_.Press(IDNO);
    EXPECT_EQ(Scene().DeleteCurrentDataSet(), 0);
    EXPECT_EQ(Objects(), 2);
    script_.Press(IDYES);
    EXPECT_EQ(Scene().DeleteCurrentDataSet(), 1);
    // Two diagrams depend on the data set, yet each call asks once. A question for each diagram
    // would raise the count above 2.
    EXPECT_EQ(MessageBoxes(), 2) << "one question each time";
    EXPECT_EQ(DataSets(), 0);
    EXPECT_EQ(Objects(), 0);
}

// A data set without diagrams goes without a question.
TEST_F(StatisticsScene, ADataSetWithNothingOnItGoesUnasked) {
    DataSet({1, 2, 3});
    EXPECT_EQ(Scene().DeleteCurrentDataSet(), 1);
    EXPECT_EQ(MessageBoxes(), 0);
    EXPECT_EQ(DataSets(), 0);
}

// Answered No, nothing goes and 0 says that nothing changed (no undo step).
TEST_F(StatisticsScene, DeleteObjectsAnsweredNoDeletesNothing) {
    mvgroupeddatasetobject& dataSet = DataSet({1, 2, 3});
    auto* normal = new mvnormaldistributionobject();
    normal->SetAxis(&Scene().grid);
    Scene().objects.GetInstance()->Append(normal);
    // The distribution, appended last, is current, so the marks become its dependant and not the
    // data set's. That gives two objects, of which only the distribution is selected below.
    ASSERT_EQ(Scene().AddMeanPlusMinusThreeSD(), 1) << "on the distribution";
    ASSERT_EQ(Scene().objects.GetInstance()->GetCount(), 2);
    normal->SetSelected(1);
    script_.Press(IDNO);
    EXPECT_EQ(Scene().DeleteSelection(), 0);
    EXPECT_EQ(Objects(), 2);
    script_.Press(IDYES);
    EXPECT_EQ(Scene().DeleteSelection(), 1);
    EXPECT_EQ(Objects(), 0) << "the dependant went with it";
    // The data set does not depend on the distribution, so it stays.
    EXPECT_EQ(DataSets(), 1);
    (void)dataSet;
}

// Ordering moves the current object within the drawing order; moves past
// either end change nothing.
TEST_F(StatisticsScene, OrderCommandsMoveTheCurrentObject) {
    DataSet({1, 2, 3}).discrete = 1;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Scene().AddLineGraph(page_.get()), 1);
    }
    // Index 0 is the back of the drawing and the highest index the front. The object added last is
    // the current one that the commands move. It stays at 2, goes to 0 while the other two move
    // up, stays at 0, and returns to 2.
    mvaxisobject* last = Object(2);
    Scene().ChangeObjectOrder(2);
    EXPECT_EQ(Object(2), last) << "Bring Forward on the last";
    Scene().ChangeObjectOrder(1);
    EXPECT_EQ(Object(0), last) << "Send to Back";
    Scene().ChangeObjectOrder(3);
    EXPECT_EQ(Object(0), last) << "Send Backward on the first";
    Scene().ChangeObjectOrder(0);
    EXPECT_EQ(Object(2), last) << "Bring to Front";
}

TEST_F(StatisticsScene, AnEmptyPagesMenuHoldsOnlyTheTextBox) {
    const auto menu = Menu();
    // ASSERT, because the next line reads menu[0], which an empty list does not have. Commands
    // that do not apply are left out of the menu altogether.
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].first, u"&Text Box...");
}

// A data set with a diagram on it: editing entries, a line, the text box,
// a line, the diagram commands that apply.
TEST_F(StatisticsScene, TheMenuGroupsWhatAppliesToTheSelection) {
    DataSet({1, 2, 3});
    ASSERT_EQ(WithOk([&] { return Scene().AddHistogram(page_.get()); }), 1);
    const auto menu = Menu();
    std::vector<std::u16string> captions;
    for (const auto& entry : menu) {
        // The mark " |" after a caption means that a line stands before that entry, so it shows
        // where a group begins.
        captions.push_back(entry.first + (entry.second ? u" |" : u""));
    }
    // The list is compared as a whole, so order, grouping and missing entries are all checked.
    // Sample Means depends on the ComplexityMode preference, as the next test shows, so this list
    // also relies on the level the fixture starts with.
    EXPECT_EQ(captions,
              (std::vector<std::u16string>{
                  u"&Edit Data Set... |", u"&Edit Object...", u"Edit &Draw Options...", u"&Delete Data Set",
                  u"&Delete Objects", u"&Text Box... |", u"Histogram |", u"Probability by Area",
                  u"Cumulative Frequency Diagram", u"Box and Whisker Diagram", u"Dot Plot", u"Sample Means",
                  u"Mean ±3 std. devs.", u"View Statistics Box", u"Table of Statistics"}));
}

TEST_F(StatisticsScene, SampleMeansNeedTheAdvancedLevel) {
    // The values are left ungrouped, which the last two checks need: such a set offers command
    // 2239 and not 2210.
    DataSet({1, 2, 3}, false);
    mvstring caption;
    application_.Preferences.ComplexityMode = 0;
    EXPECT_EQ(Scene().GetCommandState(RuleOf(2216), 2216, caption), mvstatisticsaxis::COMMAND_UNAVAILABLE);
    application_.Preferences.ComplexityMode = 1;
    EXPECT_EQ(Scene().GetCommandState(RuleOf(2216), 2216, caption), mvstatisticsaxis::COMMAND_AVAILABLE);
    EXPECT_EQ(caption, mvstring(u"Sample Means"));
    EXPECT_EQ(Scene().GetCommandState(RuleOf(2239), 2239, caption), mvstatisticsaxis::COMMAND_AVAILABLE)
        << "ungrouped";
    EXPECT_EQ(Scene().GetCommandState(RuleOf(2210), 2210, caption), mvstatisticsaxis::COMMAND_UNAVAILABLE);
}

// An empty data set offers what edits it, not what draws or reports its
// values; once it holds values, they come.
TEST_F(StatisticsScene, AnEmptyDataSetGreysTheCommandsThatNeedValues) {
    // Set to the level that allows Sample Means (2216). That command is then unavailable below for
    // want of values and not because of the level.
    application_.Preferences.ComplexityMode = 1;
    mvgroupeddatasetobject& empty = DataSet({}, false);
    auto* normal = new mvnormaldistributionobject();
    normal->SetAxis(&Scene().grid);
    Scene().objects.GetInstance()->Append(normal);
    const auto state = [this](int command) {
        mvstring caption;
        return Scene().GetCommandState(RuleOf(command), command, caption);
    };
    const int needValues[] = {2212, 2215, 2216, 2229, 2231, 2222, 2237};
    for (int command : needValues) {
        EXPECT_EQ(state(command), mvstatisticsaxis::COMMAND_UNAVAILABLE) << command;
    }
    EXPECT_EQ(state(2223), mvstatisticsaxis::COMMAND_AVAILABLE) << "Mean ±3 s.d. of the distribution";
    // With the distribution gone, 2223 has only the empty data set to work on. The pointer normal
    // must not be used after this line.
    Scene().objects.GetInstance()->RemoveObject(normal, mvdoublelistinstance::DeleteUnreferenced);
    EXPECT_EQ(state(2223), mvstatisticsaxis::COMMAND_UNAVAILABLE) << "Mean ±3 s.d. of no values";
    for (int command : {2206, 2207, 2239}) {
        EXPECT_EQ(state(command), mvstatisticsaxis::COMMAND_AVAILABLE) << command << " edits the set";
    }
    // One value is enough. The entry is made before it is set, and Recalculate follows so that the
    // commands are judged by the new content. 2223, refused a moment ago, now finds a value in the
    // data set itself.
    empty.GetRawDataSet()->SetCount(1);
    empty.GetRawDataSet()->SetEntry(0, 4, 0);
    empty.Recalculate();
    for (int command : {2212, 2215, 2216, 2229, 2231, 2223}) {
        EXPECT_EQ(state(command), mvstatisticsaxis::COMMAND_AVAILABLE) << command;
    }
    // Grouped classes without a frequency are as empty.
    auto* grouped = new mvgroupeddatasetobject(mvgroupeddatasetobject::SOURCE_CLASSES);
    grouped->SetAxis(&Scene().grid);
    // The new set becomes current, so the states below are judged by it and no longer by the set
    // that now holds a value.
    Scene().dataSets.GetInstance()->Append(grouped);
    for (int command : {2210, 2211, 2212, 2230}) {
        EXPECT_EQ(state(command), mvstatisticsaxis::COMMAND_UNAVAILABLE) << command;
    }
}

TEST(ChiSquaredPooling, RowsJoinUntilBothFrequenciesReachFive) {
    struct mvcase {
        const char* name;
        std::vector<double> frequencies;
        std::vector<std::pair<int, double>> shown;
    };
    // In the first case 2 is below five and joins 6, giving 8 in row 0; from the other end 1 joins
    // 7, giving 8 in row 2. The joined sum stands in the upper row of the pair. In the second case
    // the total is 4, so no pooling could reach five and the rows stay.
    const mvcase cases[] = {
        {"forwards and backwards", {2, 6, 7, 1}, {{0, 8}, {2, 8}}},
        {"a total below five pools nothing", {1, 1, 2}, {{0, 1}, {1, 1}, {2, 2}}},
        {"rows of five alone stay", {5, 6, 7}, {{0, 5}, {1, 6}, {2, 7}}},
    };
    for (const mvcase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<mvchisquaredrow> rows;
        for (double f : c.frequencies) {
            // The same figure goes in as observed and expected, so both reach five together. After
            // pooling the two must still agree, which shows that both were added up alike.
            rows.push_back({f, f, 0, 0});
        }
        PoolChiSquaredRows(rows);
        std::vector<std::pair<int, double>> shown;
        for (size_t i = 0; i < rows.size(); ++i) {
            // Pooling keeps the length of the vector. A row that was joined to another stays in
            // its place but is no longer valid, so the index still tells which rows remain.
            if (rows[i].IsValid()) {
                EXPECT_EQ(rows[i].observed, rows[i].expected);
                shown.emplace_back(static_cast<int>(i), rows[i].observed);
            }
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// A normal distribution that keeps what it was fitted to.
class TFittedNormal : public mvnormaldistributionobject {
public:
    // Notes the arguments and then passes them on, so the distribution is really fitted and its
    // own mean and deviation can be checked too.
    int FitToData(double mean, double deviation, double n) override {
        fitted = {mean, deviation, n};
        return mvnormaldistributionobject::FitToData(mean, deviation, n);
    }
    // Empty until a fit takes place, so a size of 3 proves that the scene called FitToData.
    std::vector<double> fitted;
};

TEST_F(StatisticsScene, FittingToRawDataTakesItsMeanDeviationAndCount) {
    DataSet({1, 2, 3});
    auto* normal = new TFittedNormal();
    normal->SetAxis(&Scene().grid);
    Scene().objects.GetInstance()->Append(normal);
    ASSERT_EQ(Scene().FitDistributionToData(), 1);
    ASSERT_EQ(normal->fitted.size(), 3u);
    EXPECT_DOUBLE_EQ(normal->fitted[0], 2.0);
    // The deviation divides by n and not by n - 1: for 1, 2 and 3 it is the root of 2/3, about
    // 0.8165, where n - 1 would give 1.
    EXPECT_NEAR(normal->fitted[1], 0.8165, 1e-4);
    EXPECT_EQ(normal->fitted[2], 3);
    EXPECT_DOUBLE_EQ(normal->GetMean(), 2.0) << "and recalculated with them";
    EXPECT_NEAR(normal->GetStandardDeviation(), 0.8165, 1e-4);
    EXPECT_EQ(normal->GetScaleCount(), 3) << "scaled by n as the data set's count";
    normal->Recalculate();
    EXPECT_EQ(normal->GetScaleCount(), 3) << "a typed normal keeps its fitted n";
    normal->SetMode(mvdistributionbaseobject::MODE_APPROXIMATION);
    normal->Recalculate();
    EXPECT_EQ(normal->GetScaleCount(), 1) << "an approximation is a density of probability";
}

TEST_F(StatisticsScene, ColourSchemesOutsideTheSixChangeNothing) {
    // The invalid number is tried while the page still has its white background, so a scheme
    // applied by mistake would show in the next check.
    EXPECT_EQ(Scene().ApplyColourScheme(7), 0);
    EXPECT_EQ(Scene().backgroundColour, TColor::White);
    EXPECT_EQ(Scene().ApplyColourScheme(1), 1);
    EXPECT_EQ(Scene().backgroundColour, TColor::Black);
    EXPECT_EQ(Scene().dataSetControl->GetBackgroundColor(), TColor::Black);
}

TEST_F(StatisticsScene, EscapeLeavesTheToolThenClearsTheSelection) {
    DataSet({1, 2, 3});
    ASSERT_EQ(WithOk([&] { return Scene().AddHistogram(page_.get()); }), 1);
    Object(0)->SetSelected(1);
    application_.MouseMode = mvstatisticsaxis::TOOL_SCRIBBLE;
    TClientDC dc(page_->GetHandle());
    // With a tool in hand the first call only returns to the select tool and reports 0, leaving
    // the histogram selected. The second call finds no tool to put down and clears the selection.
    EXPECT_EQ(Scene().ClearSelection(dc), 0);
    EXPECT_EQ(application_.MouseMode, mvaxis::TOOL_SELECT);
    EXPECT_EQ(Object(0)->IsSelected(), 1);
    EXPECT_EQ(Scene().ClearSelection(dc), 3);
    EXPECT_EQ(Object(0)->IsSelected(), 0);
}

// Beside the plot the data-set list grows to its data sets when they are
// more than the key rows; without a key the lists hide.
TEST_F(StatisticsScene, TheKeyBesideThePlotHoldsEveryDataSet) {
    for (int i = 0; i < 5; ++i) {
        DataSet({1, 2, 3});
    }
    // The first argument holds the flags to set and the second those to clear, so the key moves
    // from below the plot to its right in one call. LayoutScene then has to run before the windows
    // follow.
    Scene().SetOptionFlags(mvaxis::OPTION_KEY_RIGHT, mvaxis::OPTION_KEY_BELOW | mvaxis::OPTION_SQUARE_PLOT);
    page_->LayoutScene();
    RECT list{};
    GetWindowRect(Scene().dataSetControl->GetHandle(), &list);
    const int itemHeight = Scene().dataSetControl->GetItemHeight();
    EXPECT_GE(list.bottom - list.top, 5 * itemHeight) << "sized for five rows, not three";
    EXPECT_TRUE(IsWindowVisible(Scene().dataSetControl->GetHandle()));
    const TRect plot = Scene().grid.GetPlotRect();
    TClientDC dc(page_->GetHandle());
    // The plot is in the page's logical units and the list in screen pixels. PrepareDC sets up the
    // mapping that LPtoDP needs, and ScreenToClient brings the list's corner into the same client
    // pixels.
    page_->PrepareDC(dc);
    TRect plotPixels = plot;
    dc.LPtoDP(plotPixels);
    POINT corner{list.left, list.top};
    ScreenToClient(page_->GetHandle(), &corner);
    // Normalized puts the edges in order should the mapping have swapped them, and the one pixel
    // allows for rounding.
    EXPECT_GE(corner.x, plotPixels.Normalized().right - 1) << "right of the plot";

    Scene().SetOptionFlags(0, mvaxis::OPTION_KEY);
    page_->LayoutScene();
    EXPECT_FALSE(IsWindowVisible(Scene().dataSetControl->GetHandle()));
    EXPECT_FALSE(IsWindowVisible(Scene().objectControl->GetHandle()));
}

// A click on a diagram selects it and makes it and its data set current;
// the eraser dragged over it takes it without a question.
TEST_F(StatisticsScene, ClickingAnObjectMakesItAndItsDataSetCurrentAndTheEraserTakesIt) {
    mvgroupeddatasetobject& first = DataSet({12, 14, 16, 30, 45, 60, 87});
    ASSERT_EQ(WithOk([&] { return Scene().AddHistogram(page_.get()); }), 1);
    mvaxisobject* histogram = Object(0);
    DataSet({1, 2, 3});
    ASSERT_NE(Scene().GetCurrentDataSet(), &first);
    // Layout and drawing must be finished before the grid is asked for pixels, or the click could
    // be aimed by an outdated scale.
    page_->LayoutScene();
    page_->Refresh();
    Pump();
    const mvgrid& grid = Scene().grid;
    int filled = 0;
    // A class without values has no bar to hit, so the search goes on to the first class with a
    // frequency. The ASSERT after it guards against running past the last class.
    while (filled < first.GetClassCount() && first.GetClassFrequency(filled) == 0) {
        ++filled;
    }
    ASSERT_LT(filled, first.GetClassCount());
    const double x = (first.GetClassLower(filled) + first.GetClassUpper(filled)) / 2; // within its bar
    // One hundredth of the axis height above its lower end: low enough to lie inside even a short
    // bar, yet off the axis line itself.
    const TPoint inside(grid.WorldToPixelX(x), grid.WorldToPixelY(grid.yMin + (grid.yMax - grid.yMin) / 100));
    TClientDC dc(page_->GetHandle());
    page_->PrepareDC(dc);
    const int result = Scene().MouseEvent(*page_, dc, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    // The result is a set of bits, so the redraw bit is tested alone and others may be set beside
    // it.
    EXPECT_NE(result & mvstatisticsaxis::RESULT_REDRAW_SCENE, 0);
    EXPECT_EQ(Scene().GetCurrentObject(), histogram);
    EXPECT_EQ(histogram->IsSelected(), 1);
    EXPECT_EQ(Scene().GetCurrentDataSet(), &first) << "its data set became current";
    // The button is released before the tool changes, so the eraser does not start in the middle
    // of a click.
    Scene().MouseEvent(*page_, dc, WM_LBUTTONUP, 0, inside);

    application_.MouseMode = mvstatisticsaxis::TOOL_ERASE;
    // A move with MK_LBUTTON held is how a drag arrives; the eraser needs no press before it.
    EXPECT_EQ(Scene().MouseEvent(*page_, dc, WM_MOUSEMOVE, MK_LBUTTON, inside), 3);
    EXPECT_EQ(Objects(), 0);
    EXPECT_EQ(MessageBoxes(), 0);
    // The tool is kept by the application and not by the page, so the test puts it back.
    application_.MouseMode = mvaxis::TOOL_SELECT;
}

// The record: written, read into a fresh page and written again, the same
// bytes (the current data set too); a text box that follows an object comes back as one, selected.
TEST_F(StatisticsScene, APageReadsBackToTheSameBytes) {
    DataSet({12, 30, 45, 60, 87});
    ASSERT_EQ(WithOk([&] { return Scene().AddHistogram(page_.get()); }), 1);
    Object(0)->SetSelected(1);
    TClientDC dc(page_->GetHandle());
    // The histogram is selected at this point, and so the new text box is made as one that follows
    // it, which the cast below confirms.
    script_.Press(IDOK);
    Scene().AddTextBox(page_.get(), dc);
    ASSERT_EQ(Scene().textBoxes.GetInstance()->GetCount(), 1);
    auto* box = dynamic_cast<mvtextbox*>(Scene().textBoxes.GetInstance()->GetAt(0));
    ASSERT_NE(dynamic_cast<mvdependenttextbox*>(box), nullptr);
    box->SetSelected(1);
    // A later data set, with the first one current again.
    DataSet({1, 2, 3});
    Scene().dataSets.GetInstance()->MoveTo(0);
    // As the page does after every command.
    page_->LayoutScene();
    page_->Invalidate(true);
    Pump();
    const std::string bytes = Saved(*page_, "first.mvg");

    TStatisticsPage copy;
    // The file is read before the copy has a window. Saved has left the path on the first page.
    ASSERT_EQ(copy.ReadPageFile(page_->PageFilePath), 1);
    ASSERT_TRUE(copy.Create());
    Pump();
    mvstatisticsaxis& read = copy.GetScene();
    EXPECT_EQ(read.dataSets.GetInstance()->GetCount(), 2);
    EXPECT_EQ(read.dataSets.GetCurrentIndex(), 0) << "the current data set as it was saved";
    ASSERT_EQ(read.objects.GetInstance()->GetCount(), 1);
    auto* diagram = dynamic_cast<mvaxisobject*>(read.objects.GetInstance()->GetAt(0));
    // The pointers are compared, not the contents: the diagram must refer to the very set in the
    // list, since a second, equal copy would no longer follow changes to the first.
    EXPECT_EQ(diagram->GetParent(0), read.dataSets.GetInstance()->GetAt(0))
        << "the diagram's data set is the one in the list";
    auto* readBox = dynamic_cast<mvdependenttextbox*>(read.textBoxes.GetInstance()->GetAt(0));
    ASSERT_NE(readBox, nullptr) << "read as its own class";
    EXPECT_EQ(readBox->GetParent(0), diagram);
    EXPECT_EQ(read.selectedTextBoxes.GetInstance()->GetCount(), 1);
    // Writing the copy again also covers what the checks above do not name: a field lost or
    // changed on reading would alter the bytes.
    EXPECT_EQ(Saved(copy, "again.mvg"), bytes);
    std::filesystem::remove(std::filesystem::path(page_->PageFilePath.ToUtf8()));
    std::filesystem::remove(std::filesystem::path(copy.PageFilePath.ToUtf8()));
}

// The statistics form of the axes sheet: its own sub-divisions, the key
// read from the object list and written to both lists.
TEST_F(StatisticsScene, TheAxesSheetsStatisticsFormReachesBothKeyLists) {
    // An unusual colour given to the object list alone. If the sheet read the key's colour from
    // the other list, it would not show this one.
    Scene().objectControl->SetBackgroundColor(TColor(200, 210, 220));
    std::vector<std::u16string> choices;
    TColor shownKey;
    mvstatisticsaxisdialog sheet(&Scene(), page_.get());
    // The steps run inside Execute and leave their findings in choices and shownKey, which are
    // checked after the sheet has closed.
    script_.Act([&](HWND) {
        // A property sheet creates a page's window when the page is first shown, so each page is
        // selected before its controls are used.
        sheet.SelectPage(2);
        HWND list = sheet.GetPage(2)->GetDlgItem(mvaxisoptionspage::SubDivisionsId);
        for (int index = 0; index < SendMessageW(list, CB_GETCOUNT, 0, 0); ++index) {
            WCHAR text[16] = {};
            SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
            choices.emplace_back(text);
        }
        SetWindowTextW(sheet.GetPage(2)->GetDlgItem(mvaxisoptionspage::MaxEntriesId), u"5");
        sheet.SelectPage(3);
        auto& appearance = *dynamic_cast<mvaxiscolorspage*>(sheet.GetPage(3));
        shownKey = appearance.GetColourButton(mvaxiscolorspage::KeyBackgroundId).GetColor();
        // Only the button on the sheet changes here. The OK queued below carries the colour, and
        // the 5 typed on the other page, to the scene.
        appearance.GetColourButton(mvaxiscolorspage::KeyBorderId).SetColor(TColor(4, 5, 6));
    });
    script_.Press(IDOK);
    ASSERT_EQ(sheet.Execute(), 1);
    EXPECT_EQ(choices, (std::vector<std::u16string>{u"0", u"2", u"4", u"5", u"10"}));
    EXPECT_EQ(shownKey, TColor(200, 210, 220));
    EXPECT_EQ(Scene().dataSetControl->GetFrameColor(), TColor(4, 5, 6));
    EXPECT_EQ(Scene().objectControl->GetFrameColor(), TColor(4, 5, 6));
    EXPECT_EQ(Scene().keyRows, 5);
}

} // namespace
