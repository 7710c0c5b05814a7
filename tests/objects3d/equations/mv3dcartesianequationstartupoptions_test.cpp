// The division counts of a cartesian surface: their settings dialog (the
// labels of each form, counts typed as numbers or expressions, the limit on
// their product, Cancel) and their record.
#include "objects3d/equations/mv3dcartesianequationstartupoptions.h"

#include <gtest/gtest.h>

#include <string>

#include "core/mvstreams.h"
#include "objects3d/equations/mv3dcartesiansettingsdialog.h"
#include "platform/win/locale.h"
#include "tests/curves2d/mvrecordtesting.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

// Each test queues its answers in a script, then calls Edit, which runs the dialog against them.
class CartesianSettings : public mvdialogtest {
protected:
    static std::u16string Field(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }
    // Types both counts and presses OK; the answers to a refusal follow.
    static void EnterCounts(mvscripteddialogs& script, const char16_t* first, const char16_t* second) {
        // The action runs later, once Edit has opened the dialog, and captures bare pointers: the
        // strings must outlive that call, as the literals passed here do. SendMessageW returns
        // only after the dialog has handled OK.
        script.Act([first, second](HWND dialog) {
            SetDlgItemTextW(dialog, mv3dcartesiansettingsdialog::FirstEntryId, first);
            SetDlgItemTextW(dialog, mv3dcartesiansettingsdialog::SecondEntryId, second);
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
    }
    // Gives 1 when the counts were accepted with OK and 2 after Cancel. The script must be filled
    // beforehand.
    int Edit() {
        mvstring caption;
        return options.Edit(nullptr, caption);
    }

    // Labels and messages are compared as English text. Declared before the options, the locale is
    // in force while they are constructed and until they are destroyed.
    const mvscopedlocale english_{0x0409};
    mv3dcartesianequationstartupoptions options;
};

TEST_F(CartesianSettings, DefaultsAreFiftyByFiftyOfAZSurface) {
    EXPECT_EQ(options.curveKind, 7);
    EXPECT_EQ(options.firstDivisions, 50);
    EXPECT_EQ(options.secondDivisions, 50);
    EXPECT_EQ(options.angleUse, 99);
    EXPECT_EQ(options.grid, nullptr);
}

TEST_F(CartesianSettings, LabelsNameTheFormsFreeVariables) {
    // Each form is solved for one variable and the labels name the other two: kind 7 gives z, so x
    // and y are divided.
    const std::pair<int32_t, std::pair<const char16_t*, const char16_t*>> cases[] = {
        {7, {u"x-divisions", u"y-divisions"}},
        {0, {u"y-divisions", u"z-divisions"}},
        {1, {u"x-divisions", u"z-divisions"}},
    };
    for (const auto& c : cases) {
        options.curveKind = c.first;
        options.text = mvstring(u"x=y\u00B2+z");
        std::u16string first;
        std::u16string second;
        std::u16string equation;
        std::u16string counts;
        mvscripteddialogs script;
        // The fields can only be read while the dialog is open, so the action copies them out and
        // the checks follow once Edit has returned.
        script
            .Act([&](HWND dialog) {
                first = Field(dialog, mv3dcartesiansettingsdialog::FirstLabelId);
                second = Field(dialog, mv3dcartesiansettingsdialog::SecondLabelId);
                equation = Field(dialog, mv3dcartesiansettingsdialog::EquationId);
                counts = Field(dialog, mv3dcartesiansettingsdialog::FirstEntryId) + u"|" +
                         Field(dialog, mv3dcartesiansettingsdialog::SecondEntryId);
            })
            .Cancel();
        EXPECT_EQ(Edit(), 2);
        EXPECT_EQ(first, c.second.first);
        EXPECT_EQ(second, c.second.second);
        EXPECT_EQ(equation, u"x=y\u00B2+z");
        EXPECT_EQ(counts, u"50|50");
        // Entry 0 is the settings dialog itself; later entries are boxes opened from it.
        EXPECT_EQ(script.Asked()[0].caption, u"Edit Cartesian Equation Settings");
    }
}

struct countcase {
    const char16_t* first;
    const char16_t* second;
    // When false, the two counts below are fillers and are not compared.
    bool accepted;
    int32_t firstCount;
    int32_t secondCount;
};

// The product of the counts must lie between 1 and 200000; each count
// must be at least 1 and a number or an expression of numbers.
TEST_F(CartesianSettings, CountsAreCheckedOnOk) {
    // 400 * 500 = 200000 just meets the limit and 401 * 500 = 200500 exceeds it. 2*25 is evaluated
    // to 50 and 12.9 is cut to 12. -2 and -3 multiply to 6, which is in range, but fail because
    // each count must be at least 1.
    const countcase cases[] = {
        {u"50", u"50", true, 50, 50}, {u"400", u"500", true, 400, 500}, {u"401", u"500", false, 0, 0},
        {u"0", u"20", false, 0, 0},   {u"2*25", u"12.9", true, 50, 12}, {u"-2", u"-3", false, 0, 0},
        {u"a", u"10", false, 0, 0},   {u"1", u"1", true, 1, 1},
    };
    for (const countcase& c : cases) {
        // 7 and 8 occur in no accepted case, so they show whether a refusal left the old counts
        // alone.
        options.firstDivisions = 7;
        options.secondDivisions = 8;
        mvscripteddialogs script;
        EnterCounts(script, c.first, c.second);
        if (!c.accepted) {
            // OK dismisses the error box, which returns to the settings dialog; that still needs
            // Cancel, hence the result 2.
            script.Press(IDOK).Cancel();
        }
        EXPECT_EQ(Edit(), c.accepted ? 1 : 2) << std::u16string(c.first).size();
        // An answer left over would mean that an expected box never opened.
        EXPECT_EQ(script.Unused(), 0u);
        EXPECT_EQ(options.firstDivisions, c.accepted ? c.firstCount : 7);
        EXPECT_EQ(options.secondDivisions, c.accepted ? c.secondCount : 8);
        if (!c.accepted) {
            ASSERT_EQ(script.Asked().size(), 2u);
            EXPECT_EQ(script.Asked()[1].text,
                      u"The divisions multiplied together should be greater than zero and not exceed 200000");
            EXPECT_EQ(script.Asked()[1].caption, u"Mirovanta Error");
        }
    }
}

TEST_F(CartesianSettings, CancelKeepsTheCounts) {
    mvscripteddialogs script;
    // The typed 10 must be dropped: the entries reach the options only through OK.
    script.Act([](HWND dialog) { SetDlgItemTextW(dialog, mv3dcartesiansettingsdialog::FirstEntryId, u"10"); })
        .Cancel();
    EXPECT_EQ(Edit(), 2);
    EXPECT_EQ(options.firstDivisions, 50);
}

TEST(CartesianOptionsRecord, RoundTripsAndRefusesOtherVersions) {
    mv3dcartesianequationstartupoptions written;
    written.text = mvstring(u"x=y+z");
    // The values written from here on differ from the defaults 99, 7, 50 and 50, so a field that
    // the reader missed would show.
    written.angleUse = 0;
    written.curveKind = 0;
    written.firstDivisions = 10;
    written.secondDivisions = 20;
    mv3dcartesianequationstartupoptions read(streamableInit);
    ASSERT_EQ(ReadRecord(Record(written), 1, read), PS_OK);
    EXPECT_EQ(read.text, u"x=y+z");
    EXPECT_EQ(read.angleUse, 0);
    EXPECT_EQ(read.curveKind, 0);
    EXPECT_EQ(read.firstDivisions, 10);
    EXPECT_EQ(read.secondDivisions, 20);
    // Comparing the bytes also covers whatever the record holds beyond the fields checked above.
    EXPECT_EQ(Record(read), Record(written));

    mv3dcartesianequationstartupoptions other;
    // The same bytes offered as version 2 are refused, and the default 50 stays instead of the
    // recorded 10.
    EXPECT_EQ(ReadRecord(Record(written), 2, other), PS_UNKNOWN_VERSION);
    EXPECT_EQ(other.firstDivisions, 50);
    const std::string bytes = Record(written);
    // Two bytes short, the read fails with a negative status. The second count stays 50 rather
    // than becoming 20.
    EXPECT_LT(ReadRecord(bytes.substr(0, bytes.size() - 2), 1, other), 0);
    EXPECT_EQ(other.secondDivisions, 50) << "a truncated record changes nothing";
}

// Only the three surface kinds reach the options.
TEST(CartesianOptions, TakeOnlyTheSurfacesCurveKinds) {
    mv3dcartesianequationstartupoptions options;
    for (int32_t kind : {0, 1, 7}) {
        options.TakeCurveKind(kind);
        EXPECT_EQ(options.curveKind, kind);
    }
    // 8 is not a surface kind, and the options end up with 7, which is also the last kind the loop
    // took.
    options.TakeCurveKind(8);
    EXPECT_EQ(options.curveKind, 7);
}

} // namespace
