// The settings dialogs of space curves, parametric surfaces and
// cylindrical polar surfaces: entries typed as maths, starts and finishes
// kept when they do not evaluate, steps kept unless above zero, the polar
// dialog's z-axis ranges, and the options' records.
#include "objects3d/equations/mv3dparametersettingsdialog.h"

#include <gtest/gtest.h>

#include <string>

#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dparametriccurveequationstartupoptions.h"
#include "objects3d/equations/mv3dparametricequationstartupoptions.h"
#include "objects3d/equations/mv3dpolarequationstartupoptions.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "tests/curves2d/mvrecordtesting.h"
#include "tests/objects3d/equations/mv3dequationtesting.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

class ParameterSettings : public mvdialogtest {
protected:
    static std::u16string Field(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }
    // Types the texts into the entries (null: leave it) and presses OK.
    static void Enter(mvscripteddialogs& script, const mv3dparameterlayout& layout,
                      std::initializer_list<const char16_t*> texts) {
        std::vector<const char16_t*> typed(texts);
        script.Act([&layout, typed](HWND dialog) {
            for (size_t k = 0; k < typed.size(); ++k) {
                if (typed[k] != nullptr) {
                    SetDlgItemTextW(dialog, layout.entryIds[k], typed[k]);
                }
            }
        });
        script.Press(IDOK);
    }

    const mvscopedlocale english_{0x0409};
    mvdirectx3dgrid grid;
};

// Formulas are evaluated; a constant's name does not parse and 1/0 does
// not evaluate: both keep the old value. A step of 0 or below stays.
TEST_F(ParameterSettings, CurveEntriesAreEvaluatedAndBadOnesKeepTheirValues) {
    grid.angleMode = mvdirectx3dgrid::RADIANS;
    mv3dparametriccurveequationstartupoptions options;
    options.text = mvstring(u"x=cos(t),y=sin(t),z=t");
    options.SetContext(&grid, 1);
    struct entrycase {
        const char16_t* start;
        const char16_t* finish;
        const char16_t* step;
        double expected[3];
    };
    const entrycase cases[] = {
        {u"1", u"2*3+1", u"0.5", {1, 7, 0.5}},
        {u"1/0", u"a", u"0", {1, 7, 0.5}},
        {u"-2", u"3", u"-0.1", {-2, 3, 0.5}},
        {u"0", u"1", u"1/0", {0, 1, 0.5}},
    };
    for (const entrycase& c : cases) {
        mvscripteddialogs script;
        Enter(script, mv3dparametriccurvesettingsdialog::Layout, {c.start, c.finish, c.step});
        mvstring caption;
        EXPECT_EQ(options.Edit(nullptr, caption), 1);
        EXPECT_EQ(options.start, c.expected[0]);
        EXPECT_EQ(options.finish, c.expected[1]);
        EXPECT_EQ(options.step, c.expected[2]);
        EXPECT_EQ(script.Asked()[0].caption, u"Edit Parametric Equation Settings");
    }
    mvscripteddialogs script;
    script.Act([](HWND dialog) { SetDlgItemTextW(dialog, 7764, u"3"); }).Cancel();
    mvstring caption;
    EXPECT_EQ(options.Edit(nullptr, caption), 2);
    EXPECT_EQ(options.start, 0.0) << "Cancel changes nothing";
    mv3dparametriccurveequationstartupoptions gridless;
    EXPECT_EQ(gridless.Edit(nullptr, caption), 2) << "no dialog without the page's grid";
}

// A spherical equation opens the surface dialog under the polar caption;
// a parametric one keeps its own.
TEST_F(ParameterSettings, SurfaceSettingsTakeTheCaptionOfASphericalEquation) {
    for (int32_t polarKind : {mv3dequation::POLAR_SPHERICAL, mv3dequation::POLAR_CYLINDRICAL}) {
        auto equation = BuiltEquation(
            &grid, polarKind == mv3dequation::POLAR_SPHERICAL ? u"r=2" : u"x=cos(t),y=sin(\u03C6),z=t", false,
            polarKind);
        ASSERT_EQ(equation->typeCode, 80);
        std::u16string shown;
        std::u16string title;
        mvscripteddialogs script;
        script.Act([&shown, &title](HWND dialog) {
            title = TextOf(dialog);
            shown = Field(dialog, mv3dparametricsettingsdialog::Layout.entryIds[1]) + u"|" +
                    Field(dialog, mv3dparametricsettingsdialog::Layout.entryIds[5]);
            SetDlgItemTextW(dialog, mv3dparametricsettingsdialog::Layout.entryIds[1], u"180");
            SetDlgItemTextW(dialog, mv3dparametricsettingsdialog::Layout.entryIds[5], u"0");
        });
        script.Press(IDOK);
        mvstring caption;
        EXPECT_EQ(equation->EditStartupOptions(nullptr, caption), 1);
        EXPECT_EQ(shown, u"360|4") << "a page in degrees";
        EXPECT_EQ(title, polarKind == mv3dequation::POLAR_SPHERICAL ? u"Edit Polar Equation Settings"
                                                                    : u"Edit Parametric Equation Settings");
        const auto& options = dynamic_cast<mv3dparametricequationstartupoptions&>(*equation->startupOptions);
        EXPECT_EQ(options.thetaFinish, 180.0);
        EXPECT_EQ(options.phiStep, 4.0) << "a step of 0 is refused";
    }
}

// Ticking "Use z-axis ranges" on a z axis of -4 to 6 fills -4, 6 and 0.2
// and greys the first two; OK then takes the axis whatever they hold.
TEST_F(ParameterSettings, UseZAxisRangesFillsAndTakesTheAxis) {
    grid.SetRanges(-4, -4, -4, 4, 4, 6);
    mv3dpolarequationstartupoptions options;
    options.SetContext(&grid, 1);
    options.useZAxisRanges = 0;
    options.zStart = -1;
    options.zFinish = 1;
    const auto& ids = mv3dpolarsettingsdialog::Layout.entryIds;
    std::u16string filled;
    bool greyedAtFirst = true;
    bool greyed = false;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            greyedAtFirst = IsWindowEnabled(GetDlgItem(dialog, ids[3])) == FALSE;
            SendMessageW(GetDlgItem(dialog, mv3dpolarsettingsdialog::UseAxisRangesId), BM_CLICK, 0, 0);
            filled = Field(dialog, ids[3]) + u"|" + Field(dialog, ids[4]) + u"|" + Field(dialog, ids[5]);
            greyed = IsWindowEnabled(GetDlgItem(dialog, ids[3])) == FALSE &&
                     IsWindowEnabled(GetDlgItem(dialog, ids[4])) == FALSE;
            SetDlgItemTextW(dialog, ids[3], u"-100");
            SetDlgItemTextW(dialog, ids[2], u"2");
        })
        .Press(IDOK);
    mvstring caption;
    EXPECT_EQ(options.Edit(nullptr, caption), 1);
    EXPECT_FALSE(greyedAtFirst);
    EXPECT_EQ(filled, u"-4|6|0.2");
    EXPECT_TRUE(greyed);
    EXPECT_EQ(options.useZAxisRanges, 1);
    EXPECT_EQ(options.zStart, -4.0);
    EXPECT_EQ(options.zFinish, 6.0);
    EXPECT_EQ(options.zStep, 0.2);
    EXPECT_EQ(options.thetaStep, 2.0);
    EXPECT_EQ(script.Asked()[0].caption, u"Edit Polar Equation Settings");
}

// The ranges of both surface kinds round trip; the polar record does not
// hold "Use z-axis ranges", which reads back ticked.
TEST(ParameterOptionsRecord, BothSurfaceKindsRoundTrip) {
    mv3dparametricequationstartupoptions surface;
    surface.text = mvstring(u"r=2");
    surface.thetaFinish = 3;
    surface.phiStep = 0.25;
    mv3dparametricequationstartupoptions surfaceRead;
    ASSERT_EQ(ReadRecord(Record(surface), 1, surfaceRead), PS_OK);
    EXPECT_EQ(surfaceRead.thetaFinish, 3.0);
    EXPECT_EQ(surfaceRead.phiStep, 0.25);
    EXPECT_EQ(Record(surfaceRead), Record(surface));
    EXPECT_EQ(ReadRecord(Record(surface), 2, surfaceRead), PS_UNKNOWN_VERSION);

    mv3dpolarequationstartupoptions polar;
    polar.zStart = -7;
    polar.useZAxisRanges = 0;
    mv3dpolarequationstartupoptions polarRead;
    polarRead.useZAxisRanges = 0;
    ASSERT_EQ(ReadRecord(Record(polar), 1, polarRead), PS_OK);
    EXPECT_EQ(polarRead.zStart, -7.0);
    EXPECT_EQ(polarRead.useZAxisRanges, 1);
    EXPECT_EQ(Record(polarRead), Record(polar));
}

} // namespace
