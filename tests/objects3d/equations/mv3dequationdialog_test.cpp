// The 3D equation dialog run by mv3dequation::Edit, driven by keys and
// clicks: the keypad typing at the caret, OK refusing a rejected text, the
// polar and plane-curve settings, start-up options of the kind the text
// has now, the curve or surface draw options, and Cancel putting the
// equation back as the dialog found it.
#include "objects3d/equations/mv3dequationdialog.h"

#include <gtest/gtest.h>

#include <string>

#include "expressions/mvconstant.h"
#include "objects3d/equations/mv3dcartesianequationstartupoptions.h"
#include "objects3d/equations/mv3dcartesiansettingsdialog.h"
#include "objects3d/equations/mv3dequation.h"
#include "platform/win/locale.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

// Edit does not return until the dialog closes, so a test first queues its steps in the script,
// then calls Edit and checks the results. What a step reads from a window goes into locals, since
// the window is gone by then. The equation is declared after the grid and so destroyed before it.
class EquationDialog3d : public mvdialogtest {
protected:
    // The result is the dialog's closing button, 1 for OK and 2 for Cancel.
    int Edit(const char16_t* caption = u"Add Equation") {
        mvstring text(caption);
        return equation.Edit(nullptr, text);
    }

    static void Click(HWND dialog, int id) { mvuserinput::Click(GetDlgItem(dialog, id), POINT{4, 4}); }
    // Replaces the equation field's text by typing.
    static void TypeEquation(HWND dialog, std::u16string_view keys) {
        // The click puts the focus in the field, and selecting all and deleting clears what an
        // earlier step or the equation left there. Ctrl is released before Backspace, or that key
        // and the typing would arrive as Ctrl combinations.
        mvuserinput::Click(GetDlgItem(dialog, mv3dequationdialog::EquationId), POINT{4, 4});
        mvuserinput::KeyDown(VK_CONTROL);
        mvuserinput::PressKey(u'A');
        mvuserinput::KeyUp(VK_CONTROL);
        mvuserinput::PressKey(VK_BACK);
        mvuserinput::TypeText(keys);
    }
    static std::u16string Field(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }
    // GetFocus sees only windows of the calling thread, so this is of use only inside a script
    // step while the dialog is open.
    static int FocusedId() { return GetDlgCtrlID(GetFocus()); }

    const mvscopedlocale english_{0x0409};
    mvdirectx3dgrid grid;
    mv3dequation equation;
};

TEST_F(EquationDialog3d, TheHalfKeyTypesAtTheCaret) {
    std::u16string text;
    int focus = 0;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            // No click comes first, so this also relies on the dialog opening with the focus in
            // the equation field.
            mvuserinput::TypeText(u"z=x+1");
            mvuserinput::PressKey(VK_LEFT);
            // Two steps left move the caret from the end to between x and the plus sign, so a key
            // that merely appended its character would give a different text.
            mvuserinput::PressKey(VK_LEFT);
            Click(dialog, 5270);
        })
        .Act([&](HWND dialog) {
            text = Field(dialog, mv3dequationdialog::EquationId);
            focus = FocusedId();
        })
        .Cancel();
    EXPECT_EQ(Edit(), 2);
    EXPECT_EQ(text, u"z=x\u00BD+1");
    // The keypad button must hand the focus back, so that typing can go on where the character
    // went in.
    EXPECT_EQ(focus, mv3dequationdialog::EquationId);
}

TEST_F(EquationDialog3d, OkOnAnEmptyEquationShowsTheErrorAndStaysOpen) {
    int focus = 0;
    std::u16string caption;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            caption = TextOf(dialog);
            Click(dialog, IDOK);
        })
        .Press(IDOK)
        .Act([&](HWND dialog) {
            focus = FocusedId();
            // Typing straight away works only because the focus has returned to the equation field
            // after the error.
            mvuserinput::TypeText(u"z=x+y");
            Click(dialog, IDOK);
        });
    EXPECT_EQ(Edit(), 1);
    // Entry 0 is the equation dialog and entry 1 the error box, so at least two are needed before
    // the second is looked at.
    ASSERT_GE(script.Asked().size(), 2u);
    EXPECT_EQ(caption, u"Add Equation");
    EXPECT_EQ(script.Asked()[1].caption, u"Mirovanta Error");
    EXPECT_EQ(script.Asked()[1].text, u"Please enter an equation"); // string 65416
    EXPECT_EQ(focus, mv3dequationdialog::EquationId);
    EXPECT_EQ(equation.text, u"z=x+y");
    EXPECT_EQ(equation.typeCode, 70);
    // OK also leaves the equation with start-up options of the kind that fits its type code.
    EXPECT_NE(dynamic_cast<mv3dcartesianequationstartupoptions*>(equation.startupOptions), nullptr);
}

struct settingscase {
    const char16_t* keys;
    // With 0 no button is clicked and the dialog keeps the polar kind it took from the equation.
    int radio; // 0 none
    bool plotAs2d;
    int32_t typeCode;
    int32_t polarKind;
};

TEST_F(EquationDialog3d, PolarAndPlaneCurveSettingsReachTheEquation) {
    const settingscase cases[] = {
        {u"r=2", 0, false, 81, 0},
        {u"r=2", mv3dequationdialog::SphericalId, false, 80, 1},
        {u"r=2", mv3dequationdialog::CylindricalId, false, 81, 0},
        {u"x^2+y^2=4", 0, true, 95, 0},
        {u"x^2+y^2=4", 0, false, 90, 0},
    };
    for (const settingscase& c : cases) {
        // The equation is shared by all the cases and the dialog opens with its settings. Without
        // the reset, the spherical choice or the 2D tick of one case would carry over into the
        // next.
        equation.plotAs2d = 0;
        equation.polarKind = 0;
        mvscripteddialogs script;
        script.Act([&](HWND dialog) {
            TypeEquation(dialog, c.keys);
            if (c.radio != 0) {
                Click(dialog, c.radio);
            }
            if (c.plotAs2d) {
                // The click toggles the box, so it sets the option only because the loop cleared
                // it beforehand.
                Click(dialog, mv3dequationdialog::PlotAs2dId);
            }
            Click(dialog, IDOK);
        });
        EXPECT_EQ(Edit(), 1);
        EXPECT_EQ(equation.typeCode, c.typeCode);
        EXPECT_EQ(equation.polarKind, c.polarKind);
        EXPECT_EQ(equation.plotAs2d, c.plotAs2d ? 1 : 0);
        EXPECT_EQ((equation.GetFlags() & mv3dequation::FLAG_PLOT_AS_2D) != 0, c.plotAs2d);
    }
}

// The dialog shows the equation's settings as they are.
TEST_F(EquationDialog3d, TheDialogOpensWithTheEquationsTexts) {
    equation.name = mvstring(u"Equation 4");
    equation.text = mvstring(u"r=1");
    equation.polarKind = 1;
    std::u16string name;
    std::u16string text;
    LRESULT spherical = 0;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            name = Field(dialog, mv3dequationdialog::NameId);
            text = Field(dialog, mv3dequationdialog::EquationId);
            // The button's state is asked for while the dialog is open; polar kind 1 has to show
            // as the spherical choice.
            spherical = SendDlgItemMessageW(dialog, mv3dequationdialog::SphericalId, BM_GETCHECK, 0, 0);
        })
        .Cancel();
    EXPECT_EQ(Edit(u""), 2);
    EXPECT_EQ(name, u"Equation 4");
    EXPECT_EQ(text, u"r=1");
    EXPECT_EQ(spherical, BST_CHECKED);
    EXPECT_EQ(script.Asked()[0].caption, u"Edit Equation") << "no caption given: the template's";
}

// The options are made anew for a new type code before they are shown:
// the labels follow the second surface's variables.
TEST_F(EquationDialog3d, StartupOptionsAfterANewTextOpenTheNewKind) {
    equation.Set3dGrid(&grid);
    std::u16string firstLabel;
    std::u16string secondLabel;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            TypeEquation(dialog, u"z=x+y");
            Click(dialog, mv3dequationdialog::StartupOptionsId);
        })
        .Act([&](HWND settings) {
            EXPECT_EQ(Field(settings, mv3dcartesiansettingsdialog::FirstLabelId), u"x-divisions");
            // Escape closes only the settings, and the next step works on the equation dialog
            // again.
            mvuserinput::PressKey(VK_ESCAPE);
        })
        .Act([&](HWND dialog) {
            // A text solved for x has y and z as its free variables, so the labels must change
            // from the x-divisions seen before.
            TypeEquation(dialog, u"x=y+z");
            Click(dialog, mv3dequationdialog::StartupOptionsId);
        })
        .Act([&](HWND settings) {
            firstLabel = Field(settings, mv3dcartesiansettingsdialog::FirstLabelId);
            secondLabel = Field(settings, mv3dcartesiansettingsdialog::SecondLabelId);
            mvuserinput::PressKey(VK_ESCAPE);
        })
        .Act([&](HWND dialog) {
            // Without the 2D setting the sphere stays implicit, which calls for another settings
            // dialog altogether.
            TypeEquation(dialog, u"x^2+y^2+z^2=9");
            Click(dialog, mv3dequationdialog::StartupOptionsId);
        })
        .Press(IDOK)
        .Cancel();
    EXPECT_EQ(Edit(), 2);
    // No step may be left over; a dialog that failed to open would otherwise go unnoticed.
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(firstLabel, u"y-divisions");
    EXPECT_EQ(secondLabel, u"z-divisions");
    // Four windows are recorded: the equation dialog once, although the script returns to it, then
    // two Cartesian settings and one implicit.
    ASSERT_EQ(script.Asked().size(), 4u);
    EXPECT_EQ(script.Asked()[1].caption, u"Edit Cartesian Equation Settings");
    EXPECT_EQ(script.Asked()[3].caption, u"Edit Implicit Equation Settings");
}

// Cancel puts back what the option buttons changed: text, type code,
// options and their counts, constants.
TEST_F(EquationDialog3d, CancelRestoresTheEquationAsTheDialogFoundIt) {
    equation.Set3dGrid(&grid);
    equation.text = mvstring(u"z=a*x");
    // These calls bring the equation to the state of one that was accepted earlier. The text is
    // classified first, as the options and constants are made from it.
    equation.PrepareText(1);
    equation.CreateStartupOptions();
    equation.BuildConstants();
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            // The new text differs in everything that Cancel has to restore: it is solved for y,
            // has curve kind 1 instead of 7, and its constant is b instead of a.
            TypeEquation(dialog, u"y=b*x+z");
            Click(dialog, mv3dequationdialog::StartupOptionsId);
        })
        .Act([&](HWND settings) {
            SetDlgItemTextW(settings, mv3dcartesiansettingsdialog::FirstEntryId, u"10");
            // OK here accepts the 10 divisions, so the change is already made when the equation
            // dialog itself is cancelled.
            Click(settings, IDOK);
        })
        .Act([&](HWND dialog) { Click(dialog, mv3dequationdialog::EditConstantsId); })
        .Cancel()
        .Cancel();
    EXPECT_EQ(Edit(), 2);
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(equation.text, u"z=a*x");
    EXPECT_EQ(equation.internalText, u"z=a*x");
    EXPECT_EQ(equation.typeCode, 70);
    EXPECT_EQ(equation.GetCurveKind(), 7);
    ASSERT_NE(equation.constants.Find(mvstring(u"a")), nullptr);
    EXPECT_EQ(equation.constants.Find(mvstring(u"b")), nullptr);
    // The options are fetched again from the equation, as the ones it had before may have been
    // replaced meanwhile.
    auto* restored = dynamic_cast<mv3dcartesianequationstartupoptions*>(equation.startupOptions);
    ASSERT_NE(restored, nullptr);
    // The count is back at 50, the value from before the dialog, and not the 10 that was accepted
    // in the settings.
    EXPECT_EQ(restored->firstDivisions, 50);
    EXPECT_EQ(restored->curveKind, 7);
}

// Curves get a curve's draw options, surfaces a filled surface's.
TEST_F(EquationDialog3d, DrawOptionsFollowCurveOrSurface) {
    // The parametric text is the curve and expects neither bit. The last case names only x, yet
    // counts as a surface because it is not plotted as 2D.
    const std::pair<const char16_t*, uint32_t> cases[] = {
        {u"x=cos(t),y=sin(t),z=t", 0u}, {u"z=x*y", 0xC00u}, {u"y=x^2", 0xC00u}};
    for (const auto& c : cases) {
        const char16_t* keys = c.first;
        HWND equationDialog = nullptr;
        // A starting value that no case expects, so the test fails if the options dialog never
        // opens.
        uint32_t shown = 0x1234;
        mvscripteddialogs script;
        script
            .Act([&](HWND dialog) {
                equationDialog = dialog;
                TypeEquation(dialog, keys);
                Click(dialog, mv3dequationdialog::DrawOptionsId);
            })
            .Act([&](HWND dialog) {
                // If the options did not open, this step would run on the equation dialog; the
                // comparison keeps it from reading the flags there.
                if (dialog != equationDialog) {
                    // The flags are read while the options are open, before Cancel puts the
                    // equation back.
                    shown = equation.GetFlags() & 0xC00u;
                    mvuserinput::PressKey(VK_ESCAPE);
                }
            })
            .Cancel();
        EXPECT_EQ(Edit(), 2);
        EXPECT_EQ(shown, c.second) << std::u16string(keys).size();
    }
}

TEST_F(EquationDialog3d, EditConstantsShowsTheConstantsOrSaysThereAreNone) {
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            TypeEquation(dialog, u"z=x");
            Click(dialog, mv3dequationdialog::EditConstantsId);
        })
        .Press(IDOK)
        .Act([&](HWND dialog) {
            TypeEquation(dialog, u"z=a*x+b");
            Click(dialog, mv3dequationdialog::EditConstantsId);
        })
        .Press(IDOK)
        .Act([&](HWND dialog) { Click(dialog, IDOK); });
    EXPECT_EQ(Edit(), 1);
    EXPECT_EQ(script.Unused(), 0u);
    ASSERT_EQ(script.Asked().size(), 3u);
    EXPECT_EQ(script.Asked()[1].text, u"There are no constants in the equation to edit");
    EXPECT_EQ(script.Asked()[2].caption, u"View Constant List");
    // Both letters, a and b, are still in the list after OK.
    EXPECT_EQ(equation.constants.GetInstance()->GetCount(), 2);
}

} // namespace
