// The reflection of an equation in y=x: the source's text with x and y
// exchanged (their raised forms too), its range of x within the window's
// range of y, its x=f(y) branches, the mirror line, and its record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "curves2d/mvcartesianequationstartupoptions.h"
#include "curves2d/mvreflectionyequalsxequation.h"
#include "curves2d/mvreflectionyequalsxequationdialog.h"
#include "curves2d/mvxfyexpression.h"
#include "expressions/mvequation.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"
#include "tests/curves2d/mvcurvedrawtesting.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

// Builds a source equation, reflects it and checks the text, range, dialog, drawing and record of
// the result. Source and Reflect do the setting up: the first takes typed text through to prepared
// branches, the second makes a reflection of it on the same grid and builds its branches. The
// fixture owns the source while the reflection refers to it as its parent, so the source must
// outlive the reflection; a second call of Source in one test would destroy the first equation.
// Tests of behaviour without a source make their reflection directly.
class Reflection : public mvcurvedrawtest {
protected:
    // The source equation of the typed text on the grid, with its branches.
    mvequation& Source(const char16_t* typed) {
        source_ = std::make_unique<mvequation>();
        source_->SetAxis(grid_.get());
        source_->SetText(mvstring(typed));
        // EXPECT, because ASSERT can only be used in functions returning void. The text has to be
        // prepared before the branches are built from it.
        EXPECT_EQ(source_->PrepareText(1), 1);
        source_->CreateStartupOptions();
        source_->BuildConstants();
        source_->BuildBranches();
        source_->PrepareBranches();
        return *source_;
    }
    std::unique_ptr<mvreflectionyequalsxequation> Reflect(mvequation& source) {
        auto reflection = std::make_unique<mvreflectionyequalsxequation>(&source);
        // The axis is set before the branches are rebuilt, since the range they sample is fitted
        // to its window.
        reflection->SetAxis(grid_.get());
        reflection->RebuildDependentBranches();
        return reflection;
    }
    static const mvcartesianequationstartupoptions& Options(const mvequation& equation) {
        // Needs an equation that already has cartesian startup options: the cast to a reference
        // throws for another kind.
        return dynamic_cast<const mvcartesianequationstartupoptions&>(*equation.GetStartupOptions());
    }

    std::unique_ptr<mvequation> source_;
};

TEST_F(Reflection, ExchangesXAndYAndDrawsXOfYBranches) {
    mvequation& source = Source(u"y=2x+1");
    auto reflection = Reflect(source);
    EXPECT_EQ(reflection->GetTypeCode(), mvequation::TYPE_REFLECTION);
    EXPECT_EQ(reflection->GetCurveKind(), mvequation::CURVE_X_OF_Y);
    EXPECT_EQ(reflection->GetText(), u"x=2y+1");
    ASSERT_NE(dynamic_cast<mvxfyexpression*>(reflection->GetBranch(0)), nullptr);
    double x = 0;
    // On an x=f(y) branch EvaluateY takes y and gives x: 2 × 1 + 1 = 3.
    EXPECT_EQ(reflection->GetBranch(0)->EvaluateY(&x, 1), 0);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(reflection->GetParentCount(), 1);
    EXPECT_EQ(reflection->GetParent(0), &source);

    // The raised x and y of the symbol buttons are exchanged with the
    // characters that stand for their reflections.
    source.SetText(mvstring(u"y=x\uF10D+2\uF10E"));
    // The text is derived again from the source's new one: U+F10D turns into U+02B8 and U+F10E
    // into U+F10F, besides the plain letters.
    reflection->RebuildUserText();
    EXPECT_EQ(reflection->GetText(), u"x=y\u02B8+2\uF10F");
}

// y = sin(x) over -6..6 on a window of y from -4 to 4: y from -4 to 4.
TEST_F(Reflection, SamplesTheSourcesRangeWithinTheWindow) {
    mvequation& source = Source(u"y=sin(x)");
    auto reflection = Reflect(source);
    const mvcartesianequationstartupoptions& options = Options(*reflection);
    EXPECT_EQ(options.GetCurveKind(), mvcartesianequationstartupoptions::KIND_X_OF_Y);
    // The source's -6 to 6 is cut to the window's -4 to 4 in y, as its x values become y values
    // here. The step is taken over unchanged.
    EXPECT_EQ(options.GetStart(), -4);
    EXPECT_EQ(options.GetFinish(), 4);
    EXPECT_EQ(options.GetStep(), Options(source).GetStep());

    UseWindow(-6, 6, -2, 2);
    reflection->SetAxis(grid_.get());
    // Fitted after the axis is set again, so that the new window's y range of -2 to 2 counts; its
    // x range of -6 to 6 plays no part.
    reflection->FitStartupRangeToWindow();
    EXPECT_EQ(Options(*reflection).GetStart(), -2);
    EXPECT_EQ(Options(*reflection).GetFinish(), 2);

    // Without a source there is nothing to derive options or text from, and both calls return 0.
    mvreflectionyequalsxequation orphan;
    EXPECT_EQ(orphan.CreateStartupOptions(), 0);
    EXPECT_EQ(orphan.PrepareText(1), 0);
}

TEST_F(Reflection, TheDialogNamesTheSourceAndOpensTheDrawOptions) {
    mvequation& source = Source(u"y=x^2");
    auto reflection = Reflect(source);
    reflection->SetName(mvstring(u"Reflection 1"));
    std::u16string shownSource;
    mvscripteddialogs script;
    // The steps are queued before Edit runs and are used in order. The click sent in the first
    // opens the draw options on top, so IDCANCEL answers that dialog and IDOK then closes the
    // reflection's own, which makes two dialogs asked.
    script
        .Act([&](HWND dialog) {
            WCHAR text[64] = {};
            GetDlgItemTextW(dialog, mvreflectionyequalsxequationdialog::ID_SOURCE, text, 64);
            shownSource = text;
            SetDlgItemTextW(dialog, mvreflectionyequalsxequationdialog::ID_NAME, u"Mirror");
            SendMessageW(dialog, WM_COMMAND,
                         MAKEWPARAM(mvreflectionyequalsxequationdialog::ID_DRAW_OPTIONS, BN_CLICKED), 0);
        })
        .Press(IDCANCEL) // the draw options
        .Press(IDOK);
    mvstring caption;
    EXPECT_EQ(reflection->Edit(nullptr, caption), IDOK);
    EXPECT_EQ(script.Unused(), 0u);
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[0].caption, u"Edit Reflection y=x Equation");
    EXPECT_EQ(shownSource, u"y=x^2");
    EXPECT_EQ(reflection->GetName(), u"Mirror");
    EXPECT_EQ(reflection->showAxis, 1);
}

class ReflectionModes : public Reflection, public ::testing::WithParamInterface<int> {};

TEST_P(ReflectionModes, TheMirrorLineIsDrawnWhenShown) {
    mvequation& source = Source(u"y=x^2");
    auto reflection = Reflect(source);
    mvaxisobjectdrawoptions options = reflection->GetDrawOptions();
    // The pixel checks look for this colour, so the reflection has to be drawn in it.
    options.lineColour = TColor(CurveBlue);
    options.drawingMode = GetParam();
    reflection->SetDrawOptions(options, 0x3FFF);
    reflection->Prepare(0);
    reflection->SetPlotState(PLOT_ALL_NOW);
    reflection->Draw(dc_.get(), 0, 1);
    // The reflection of y = x² is x = y², and 2² = 4.
    EXPECT_TRUE(CurveAround(4, 2)) << "the sideways parabola";
    int total = 0;
    // The parabola has no points with x below 0, so any colour found on this stretch comes from
    // the mirror line.
    const int covered = CoveredAlong(-3.5, -3.5, -1.5, -1.5, &total);
    EXPECT_GT(covered, 0) << "the mirror line";
    EXPECT_LT(covered, total) << "broken";

    // The first drawing is wiped, or its mirror line would still be found after showAxis is turned
    // off.
    Fill(White);
    reflection->showAxis = 0;
    reflection->SetPlotState(PLOT_ALL_NOW);
    reflection->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(CoveredAlong(-3.5, -3.5, -1.5, -1.5), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReflectionModes, ::testing::Values(0, 2));

// (The source comes back as the parent, which a page reads first; the
// record alone is written here without one.)
TEST_F(Reflection, TheRecordKeepsTheMirrorLineSetting) {
    auto written = std::make_unique<mvreflectionyequalsxequation>();
    written->SetText(mvstring(u"x=y^2"));
    // Set to 0 because a reflection shows its line unless told otherwise, so a 0 read back must
    // have come from the record.
    written->showAxis = 0;
    const std::string bytes = Record(*written);
    mvreflectionyequalsxequation read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, 1, read), PS_OK);
    EXPECT_EQ(read.showAxis, 0);
    EXPECT_EQ(read.GetTypeCode(), mvequation::TYPE_REFLECTION);
    EXPECT_EQ(read.GetText(), written->GetText());
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\0\0\0\0", 4));
    EXPECT_EQ(ReadRecord(bytes, 2, read), PS_UNKNOWN_VERSION);
    // Tries cuts of 0, 7, 14 and so on, always short of the whole record. Each goes into a new
    // object, so nothing carries over from an earlier read.
    for (size_t length = 0; length < bytes.size(); length += 7) {
        mvreflectionyequalsxequation cut(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, length), 1, cut), PS_OK) << length;
    }
}

} // namespace
