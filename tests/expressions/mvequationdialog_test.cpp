// The equation dialog run by mvequation::Edit and driven by keys and mouse
// clicks as a user would: symbol buttons typing through the maths edit's
// translation, OK refusing a rejected text, start-up options made for the
// classified type, the dash style of inequalities, the constants and the
// history.
#include "expressions/mvequationdialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/mvhistorydialog.h"
#include "curves2d/mvcartesiansettingstransfer.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationstartupoptions.h"
#include "expressions/mvstartupoptionsregistration.h"
#include "expressions/mvtoolbuttonicons.h"
#include "platform/win/locale.h"
#include "platform/win/unicode.h"
#include "scenes2d/mvgrid.h"
#include "tests/expressions/mvtestbranch.h"
#include "tests/platform/win/dialog_testing.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

using Kind = mvstartupoptionsregistration::Kind;

// The kinds of options whose settings dialog was opened, in order.
std::vector<Kind>& EditedKinds() {
    // A function-local static, so the list outlives the options objects that add to it and is
    // shared by the tests of this process. Entries therefore carry over from one test or case to
    // the next until somebody clears them.
    static std::vector<Kind> kinds;
    return kinds;
}

// Options that note their kind when their settings dialog is asked for.
class mvkindoptions : public mvequationstartupoptions {
public:
    explicit mvkindoptions(Kind of) : kind(of) {}
    // Returns at once without opening a window, so to the script the equation dialog is still the
    // one in front and its next step goes there. No Press or Cancel is needed for these options.
    int Edit(TWindow*, mvstring&) override {
        EditedKinds().push_back(kind);
        return IDOK;
    }
    // Read back through a dynamic_cast of the equation's options, which tells which registered
    // maker produced them.
    const Kind kind;
};

// The kind is a template argument because a registration is handed the address of a function
// without parameters: each instantiation is one such function, with its kind built in. Every call
// allocates a new object.
template <Kind K> mvequationstartupoptions* MakeKindOptions() {
    return new mvkindoptions(K);
}

// The noting options for the cartesian, implicit and polar type codes.
class mvkindregistrations {
public:
    // Must be constructed before the dialog is run, as the dialog finds the makers through these
    // registrations. Kinds not registered here, such as that of a theta equation, are the business
    // of the program's own code.
    mvkindregistrations() {
        // Forgets what an earlier test noted, so that a test may compare the whole list with the
        // kinds it expects.
        EditedKinds().clear();
        registrations_.push_back(std::make_unique<mvstartupoptionsregistration>(
            Kind::CARTESIAN, &MakeKindOptions<Kind::CARTESIAN>));
        registrations_.push_back(
            std::make_unique<mvstartupoptionsregistration>(Kind::IMPLICIT, &MakeKindOptions<Kind::IMPLICIT>));
        registrations_.push_back(
            std::make_unique<mvstartupoptionsregistration>(Kind::POLAR, &MakeKindOptions<Kind::POLAR>));
    }

private:
    // Held by pointer so that a registration keeps its address when the vector grows. They last as
    // long as this object, which the tests keep as a local for their whole body.
    std::vector<std::unique_ptr<mvstartupoptionsregistration>> registrations_;
};

// The equation is a member, so it keeps its text, options and dash style between several runs of
// the dialog in one test. Tests with a table of cases rely on this or reset what matters
// themselves.
class EquationDialog : public mvdialogtest {
protected:
    // Runs the dialog modally: the call comes back when the script has closed it, so the script
    // must be set up before. The result is the button's id, 1 for IDOK and 2 for IDCANCEL.
    int Edit(const char16_t* caption = u"Add Equation") {
        mvstring text(caption);
        return equation.Edit(nullptr, text);
    }

    // The point is in the control's own client coordinates, four pixels in from its top left
    // corner, so the template may move a control without upsetting the tests.
    static void Click(HWND dialog, int id) { mvuserinput::Click(GetDlgItem(dialog, id), POINT{4, 4}); }
    // Replaces the equation field's text by typing: a click into the field,
    // Ctrl+A and Backspace, then the keys.
    static void TypeEquation(HWND dialog, std::u16string_view keys) {
        mvuserinput::Click(GetDlgItem(dialog, mvequationdialog::EquationId), POINT{4, 4});
        // Control is held down around the A alone. It has to be up again before Backspace and the
        // text, or those would arrive as Ctrl combinations.
        mvuserinput::KeyDown(VK_CONTROL);
        mvuserinput::PressKey(u'A');
        mvuserinput::KeyUp(VK_CONTROL);
        mvuserinput::PressKey(VK_BACK);
        mvuserinput::TypeText(keys);
    }
    static std::u16string Field(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }
    static int FocusedId() { return GetDlgCtrlID(GetFocus()); }

    void SetDashStyle(int32_t style) {
        // Starts from the equation's present options and passes the flag for the dash style, so
        // that the other drawing options are not meant to change.
        mvaxisobjectdrawoptions options = equation.GetDrawOptions();
        options.dashStyle = style;
        equation.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_DASH_STYLE);
    }

    // Declared before the equation, so the locale is set when the equation is constructed and is
    // put back after it is gone.
    const mvscopedlocale english_{0x0409};
    mvequation equation;
};

// The keys typed into the empty field, the id of the symbol button clicked next, and the text the
// field must show after both.
struct symbolcase {
    const char16_t* keys;
    int button;
    const char16_t* text;
};

TEST_F(EquationDialog, SymbolButtonsTypeThroughTheMathsTranslation) {
    const symbolcase cases[] = {
        {u"x", 5260, u"x\u00B2"},
        {u"x\u00B2", 5260, u"x\u00B2"},   // no second square
        {u"(", 5261, u"("},               // nothing to carry a cube
        {u"y", 5277, u"y\u2264"},         // ≤
        {u"y=x,x<2", 5277, u"y=x,x<2"},   // two relation signs already
        {u"2", 5275, u"2\u03C0"},         // π
        {u"y=", 5259, u"y="},             // nothing to carry the inverse mark
        {u"y=sin", 5259, u"y=sin\uF10C"}, // the inverse mark of the private font
        {u"y=3", 5286, u"y=3\u03B8"},     // θ
    };
    // Each case ends in Cancel without an option button having been used, so the equation stays
    // empty and the next dialog opens with an empty field. That is why the keys are typed without
    // clearing it first.
    for (const symbolcase& c : cases) {
        int focusBefore = 0;
        int focusAfter = 0;
        std::u16string text;
        mvscripteddialogs script;
        // Typing and reading are separate steps: the keys and the click become messages that the
        // dialog's loop has to handle before the field holds the result.
        script
            .Act([&](HWND dialog) {
                // Read before anything is typed or clicked, to see where the dialog itself put the
                // focus. The reading in the next step shows that a symbol button hands the focus
                // back, so typing can go on.
                focusBefore = FocusedId();
                mvuserinput::TypeText(c.keys);
                Click(dialog, c.button);
            })
            .Act([&](HWND dialog) {
                text = Field(dialog, mvequationdialog::EquationId);
                focusAfter = FocusedId();
            })
            .Cancel();
        EXPECT_EQ(Edit(), 2);
        EXPECT_EQ(text, c.text) << c.button;
        EXPECT_EQ(focusBefore, mvequationdialog::EquationId) << "the equation field has the focus at first";
        EXPECT_EQ(focusAfter, mvequationdialog::EquationId) << c.button;
    }
}

TEST_F(EquationDialog, TheEquationsVariablesReachTheTranslation) {
    // With t as the independent and x as the dependent variable, x' becomes one dotted letter.
    // Without these names the apostrophe would be treated as in an equation of y in x.
    equation.SetVariableNames(mvstring(u"t"), mvstring(u"x"));
    std::u16string text;
    mvscripteddialogs script;
    script.Act([&](HWND) { mvuserinput::TypeText(u"x'=x"); })
        .Act([&](HWND dialog) { text = Field(dialog, mvequationdialog::EquationId); })
        .Cancel();
    EXPECT_EQ(Edit(), 2);
    EXPECT_EQ(text, u"\u1E8B=x") << "x is the dependent variable of t: its derivative is dotted";
}

// The face and height of a control's font.
std::pair<std::u16string, LONG> FontOf(HWND control) {
    // Zeroed first: a control without a font of its own answers WM_GETFONT with null, GetObjectW
    // then fills nothing in, and the result is an empty face with height 0, which matches no
    // expectation.
    LOGFONTW description{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof description,
               &description);
    return {std::u16string(description.lfFaceName), description.lfHeight};
}

TEST_F(EquationDialog, MathsShowsInTheProgramsFont) {
    std::pair<std::u16string, LONG> equationFont;
    std::pair<std::u16string, LONG> symbolFont;
    std::pair<std::u16string, LONG> optionsFont;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            equationFont = FontOf(GetDlgItem(dialog, mvequationdialog::EquationId));
            symbolFont = FontOf(GetDlgItem(dialog, mvequationdialog::LastSymbolId));
            optionsFont = FontOf(GetDlgItem(dialog, mvequationdialog::DrawOptionsId));
        })
        .Cancel();
    EXPECT_EQ(Edit(), 2);
    // 12 and 8 points at the headless display's 96 dpi.
    EXPECT_EQ(equationFont, std::make_pair(std::u16string(u"Arial for Mirovanta Uni"), LONG{-16}));
    // 8 points are 8 * 96 / 72 = 10.67 pixels, rounded to 11. The minus sign means that the height
    // is that of the characters, not of the whole line cell.
    EXPECT_EQ(symbolFont, std::make_pair(std::u16string(u"Arial for Mirovanta Uni"), LONG{-11}));
    EXPECT_EQ(optionsFont.first, u"MS Shell Dlg") << "the option buttons keep the template's font";
}

TEST_F(EquationDialog, OkOnAnEmptyEquationShowsTheErrorAndStaysOpen) {
    bool stillOpen = false;
    int focus = 0;
    mvscripteddialogs script;
    // Three steps for two windows: OK on the empty field, the answer to the message box, then the
    // equation dialog again. The last step types without clicking into the field first, so it
    // depends on the focus being back there.
    script.Act([&](HWND dialog) { Click(dialog, IDOK); }).Press(IDOK).Act([&](HWND dialog) {
        stillOpen = IsWindowVisible(dialog) != FALSE;
        focus = FocusedId();
        mvuserinput::TypeText(u"y=x");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(Edit(), 1);
    // No step may be left over: had the first OK closed the dialog, the later steps would not have
    // been reached.
    EXPECT_EQ(script.Unused(), 0u);
    // Asked() lists the windows in the order they appeared, with the equation dialog itself at 0
    // and the box at 1. The assertion stops the test before an entry that does not exist is read.
    ASSERT_GE(script.Asked().size(), 2u);
    const mvaskeddialog& box = script.Asked()[1];
    EXPECT_EQ(box.kind, mvdialogkind::MessageBox);
    EXPECT_EQ(box.caption, u"Mirovanta Error");
    EXPECT_EQ(box.text, u"Please enter an equation");
    EXPECT_EQ(box.style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(focus, mvequationdialog::EquationId);
    EXPECT_EQ(equation.GetText(), u"y=x");
    EXPECT_EQ(equation.GetTypeCode(), mvequation::TYPE_Y_OF_X);
}

// A side without a value anywhere is refused with its message, the dialog
// staying open; a side that varies or has a value is taken.
TEST_F(EquationDialog, OkRefusesAnEquationWithNoValueAnywhere) {
    // In these texts the side is made of numbers alone and comes to nothing: a division by zero,
    // the logarithm of zero, and a sum in which one term has no value.
    for (const char16_t* refused : {u"y=1/0", u"x=ln(0)", u"y=(1/0)+2"}) {
        std::u16string message;
        mvscripteddialogs script;
        script
            .Act([&](HWND dialog) {
                // From the second round on the field opens with the y=x accepted in the round
                // before, so the old text has to be cleared before the refused one is typed.
                TypeEquation(dialog, refused);
                Click(dialog, IDOK);
            })
            .Press(IDOK)
            .Act([&](HWND dialog) {
                // Ends the round with a text that is taken, which closes the dialog with OK and
                // shows that a refusal does not spoil the next attempt.
                TypeEquation(dialog, u"y=x");
                Click(dialog, IDOK);
            });
        EXPECT_EQ(Edit(), 1) << Utf16ToUtf8(refused);
        ASSERT_GE(script.Asked().size(), 2u) << Utf16ToUtf8(refused);
        EXPECT_EQ(
            script.Asked()[1].text,
            u"The equation has no value anywhere (such as a division by zero), so there is nothing to draw");
        EXPECT_EQ(equation.GetText(), u"y=x");
    }
    // Asks the check directly, without a dialog. In y=x^2+1/0*0 a part has no value, but the side
    // contains x and is taken, whereas y=(1/0)+2 above contains no letter and is refused. The
    // constant a in y=a/0 is enough to be taken as well.
    for (const char16_t* taken : {u"y=1/x", u"y=2", u"y=a/0", u"x=3", u"y=x^2+1/0*0"}) {
        mvequation probe;
        probe.SetText(mvstring(taken));
        // The check works on an equation whose text has been prepared, so this call has to come
        // between SetText and HasNoValue.
        probe.PrepareText(1);
        EXPECT_FALSE(mvequationdialog::HasNoValue(probe)) << Utf16ToUtf8(taken);
    }
}

TEST_F(EquationDialog, OkTakesNameAndTextAndMakesTheOptionsOfTheType) {
    const mvkindregistrations registrations;
    equation.SetName(mvstring(u"E1"));
    equation.SetText(mvstring(u"y=x"));
    std::u16string caption;
    std::u16string shownName;
    std::u16string shownText;
    mvscripteddialogs script;
    script.Act([&](HWND dialog) {
        // Caption, name and text are read before the step changes anything, so they show what the
        // dialog was opened with.
        caption = TextOf(dialog);
        shownName = Field(dialog, mvequationdialog::NameId);
        shownText = Field(dialog, mvequationdialog::EquationId);
        // Selects the whole name, so the character sent next replaces E1 with F instead of being
        // added to it. Both messages are sent straight to the control and need neither the focus
        // nor the keyboard.
        SendMessageW(GetDlgItem(dialog, mvequationdialog::NameId), EM_SETSEL, 0, -1);
        SendMessageW(GetDlgItem(dialog, mvequationdialog::NameId), WM_CHAR, u'F', 0);
        TypeEquation(dialog, u"r=2t");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(Edit(u"Edit Equation"), 1);
    EXPECT_EQ(caption, u"Edit Equation");
    EXPECT_EQ(shownName, u"E1");
    EXPECT_EQ(shownText, u"y=x");
    EXPECT_EQ(equation.GetName(), u"F");
    EXPECT_EQ(equation.GetText(), u"r=2t");
    EXPECT_EQ(equation.GetTypeCode(), mvequation::TYPE_POLAR);
    // The cast gives null if there are no options or if they came from another maker, and the
    // assertion below then ends the test before the kind is read.
    const auto* options = dynamic_cast<const mvkindoptions*>(equation.GetStartupOptions());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->kind, Kind::POLAR);
    EXPECT_TRUE(EditedKinds().empty()) << "OK makes the options without showing them";
}

TEST_F(EquationDialog, CancelKeepsTheTextButNotWhatTheOptionButtonsDid) {
    const mvkindregistrations registrations;
    // Three texts tell the outcomes apart: y=x is the one before the dialog, y=x^2 is in the field
    // when the option button is clicked, and y=x^3 is typed afterwards and dropped by Cancel.
    equation.SetText(mvstring(u"y=x"));
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            TypeEquation(dialog, u"y=x^2");
            Click(dialog, mvequationdialog::StartupOptionsId);
        })
        .Act([&](HWND dialog) { TypeEquation(dialog, u"y=x^3"); })
        .Cancel();
    EXPECT_EQ(Edit(), 2);
    EXPECT_EQ(equation.GetText(), u"y=x^2") << "the option buttons take the text into the equation";
    EXPECT_NE(equation.GetStartupOptions(), nullptr);
}

// What is typed before the button is clicked, and the kind whose settings are then expected to
// open.
struct optionscase {
    const char16_t* keys;
    Kind opened; // NO_OPTIONS: the information box
};

TEST_F(EquationDialog, StartupOptionsOpenTheOptionsOfTheClassifiedType) {
    const mvkindregistrations registrations;
    // The circle with = counts as a function of x and gets cartesian options, while the same
    // circle with < stays implicit. The cases run on one equation, so each also has to get rid of
    // the text and options of the case before.
    const optionscase cases[] = {
        {u"y=x^2", Kind::CARTESIAN},
        {u"x^2+y^2=4", Kind::CARTESIAN}, // solved for y in two branches by the rearrangement
        {u"x^2+y^2<4", Kind::IMPLICIT},
        {u"r=2t", Kind::POLAR},
        {u"t=2", Kind::NO_OPTIONS},  // a theta equation has no options
        {u"y=3+", Kind::NO_OPTIONS}, // rejected: type code -1
    };
    for (const optionscase& c : cases) {
        // The registrations are made once for the whole table and clear the list just once, so it
        // is emptied here for each case.
        EditedKinds().clear();
        mvscripteddialogs script;
        script.Act([&](HWND dialog) {
            TypeEquation(dialog, c.keys);
            Click(dialog, mvequationdialog::StartupOptionsId);
        });
        // The information box is one more window and needs its own answer before Cancel can reach
        // the equation dialog. The noting options open no window and need no such step.
        if (c.opened == Kind::NO_OPTIONS) {
            script.Press(IDOK);
        }
        script.Cancel();
        EXPECT_EQ(Edit(), 2);
        EXPECT_EQ(script.Unused(), 0u);
        if (c.opened == Kind::NO_OPTIONS) {
            EXPECT_TRUE(EditedKinds().empty());
            ASSERT_EQ(script.Asked().size(), 2u);
            EXPECT_EQ(script.Asked()[1].caption, u"Mirovanta Information");
            EXPECT_EQ(script.Asked()[1].text, u"No startup options are necessary for this equation");
            EXPECT_EQ(script.Asked()[1].style, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
        } else {
            // Compares the whole list, so a second opening of the settings would fail as well as a
            // wrong kind.
            EXPECT_EQ(EditedKinds(), std::vector<Kind>{c.opened}) << Utf16ToUtf8(c.keys);
        }
    }
}

TEST_F(EquationDialog, ANewTypeRemakesTheOptionsBeforeTheyAreShown) {
    const mvkindregistrations registrations;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            TypeEquation(dialog, u"y=x");
            Click(dialog, mvequationdialog::StartupOptionsId);
        })
        .Act([&](HWND dialog) {
            TypeEquation(dialog, u"r=t");
            Click(dialog, mvequationdialog::StartupOptionsId);
        })
        .Cancel();
    EXPECT_EQ(Edit(), 2);
    // Were the options of y=x kept after the change to r=t, the second entry would be CARTESIAN
    // again.
    EXPECT_EQ(EditedKinds(), (std::vector<Kind>{Kind::CARTESIAN, Kind::POLAR}));
    const auto* options = dynamic_cast<const mvkindoptions*>(equation.GetStartupOptions());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->kind, Kind::POLAR);
}

TEST_F(EquationDialog, StartupOptionsOfAFunctionOpenTheCartesianSettings) {
    // The noting registrations are left out in this test, so the button reaches the program's own
    // options for a function.
    const std::unique_ptr<mvgrid> grid = MakeGrid(-5, 5, -5, 5);
    equation.SetAxis(grid.get());
    // Static because the lambda given to SetDialogRunner captures nothing and can reach variables
    // of the test only if they are static.
    static int shownTemplate = 0;
    static bool alongX = false;
    // The initialiser of a static runs once in the process, so a repeated run of the test would
    // otherwise start with the template noted last time.
    shownTemplate = 0;
    // Puts a runner in place that notes its arguments and returns without opening a window, so the
    // script's Cancel goes to the equation dialog. The runner it replaces is kept for restoring.
    const auto previous = mvcartesiansettingstransfer::SetDialogRunner(
        [](int resourceId, mvcartesiansettingstransfer&, TWindow*, const mvstring&, bool x) {
            shownTemplate = resourceId;
            alongX = x;
            return IDCANCEL;
        });
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            TypeEquation(dialog, u"y=x^2");
            Click(dialog, mvequationdialog::StartupOptionsId);
        })
        .Cancel();
    EXPECT_EQ(Edit(), 2);
    // The runner is shared by the whole process and has to be put back for the tests that follow.
    // The check before it is an EXPECT, which lets the test go on to this line; a failing ASSERT
    // would leave the function first.
    mvcartesiansettingstransfer::SetDialogRunner(previous);
    EXPECT_EQ(shownTemplate, mvcartesiansettingstransfer::CartesianDialogId);
    EXPECT_TRUE(alongX);
}

// The text typed, the dash style the equation has before the dialog, and the one it must have
// afterwards.
struct dashcase {
    const char16_t* keys;
    int32_t before;
    int32_t after;
};

TEST_F(EquationDialog, OkDrawsStrictInequalitiesDashed) {
    // Styles 0 and 3 are exchanged to fit the sign: y<2x turns 0 into 3, and y<=2x turns 3 back
    // into 0. Style 1 stays with either sign.
    const dashcase cases[] = {
        {u"y<2x", 0, 3}, {u"y<=2x", 3, 0}, {u"y<2x", 1, 1}, {u"y<=2x", 1, 1}, {u"y>2x", 3, 3},
        {u"x<2", 0, 3},  {u"x>=2", 3, 0},  {u"y=2x", 0, 0}, {u"y=2x", 3, 3}, // not an inequality: left alone
    };
    for (const dashcase& c : cases) {
        // Set anew for each case, as the style that the previous OK left in the equation would
        // otherwise be the starting point.
        SetDashStyle(c.before);
        mvscripteddialogs script;
        script.Act([&](HWND dialog) {
            TypeEquation(dialog, c.keys);
            Click(dialog, IDOK);
        });
        EXPECT_EQ(Edit(), 1);
        EXPECT_EQ(equation.GetDrawOptions().dashStyle, c.after)
            << Utf16ToUtf8(c.keys) << " from " << c.before;
    }
}

// The draw options dialog may be up after the click: it is cancelled, so
// the dash style read afterwards is the one the button set before it.
TEST_F(EquationDialog, DrawOptionsSetTheDashStyleOfAnInequalityFirst) {
    const dashcase cases[] = {{u"y<2x", 0, 3}, {u"y<=2x", 3, 0}, {u"y<=2x", 1, 1}};
    for (const dashcase& c : cases) {
        SetDashStyle(c.before);
        HWND equationDialog = nullptr;
        // A value none of the cases expects, so that a script which does not get as far as the
        // reading step fails the comparison.
        int32_t shown = -1;
        mvscripteddialogs script;
        script
            .Act([&](HWND dialog) {
                equationDialog = dialog;
                TypeEquation(dialog, c.keys);
                Click(dialog, mvequationdialog::DrawOptionsId);
            })
            .Act([&](HWND dialog) {
                // Told apart by window handle: Escape goes to the draw options dialog if it is up,
                // and the step does nothing if the equation dialog is already in front again,
                // which Escape would close.
                if (dialog != equationDialog) {
                    mvuserinput::PressKey(VK_ESCAPE);
                }
            })
            .Act([&](HWND dialog) {
                EXPECT_EQ(dialog, equationDialog);
                // Read from the equation while its dialog is still open, so the value comes from
                // the button and not from the way the dialog is closed.
                shown = equation.GetDrawOptions().dashStyle;
            })
            .Cancel();
        EXPECT_EQ(Edit(), 2);
        EXPECT_EQ(shown, c.after) << Utf16ToUtf8(c.keys) << " from " << c.before;
    }
}

TEST_F(EquationDialog, EditConstantsShowsTheConstantsOrSaysThereAreNone) {
    mvscripteddialogs script;
    // The first Cancel closes the constant list and the second the equation dialog. The message
    // box for y=2x is answered by the Press between the two typing steps.
    script
        .Act([&](HWND dialog) {
            TypeEquation(dialog, u"y=2x");
            Click(dialog, mvequationdialog::EditConstantsId);
        })
        .Press(IDOK)
        .Act([&](HWND dialog) {
            TypeEquation(dialog, u"y=ax+b");
            Click(dialog, mvequationdialog::EditConstantsId);
        })
        .Cancel()
        .Cancel();
    EXPECT_EQ(Edit(), 2);
    EXPECT_EQ(script.Unused(), 0u);
    ASSERT_EQ(script.Asked().size(), 3u);
    EXPECT_EQ(script.Asked()[1].kind, mvdialogkind::MessageBox);
    EXPECT_EQ(script.Asked()[1].caption, u"Mirovanta Information");
    EXPECT_EQ(script.Asked()[1].text, u"There are no constants in the equation to edit");
    EXPECT_EQ(script.Asked()[2].kind, mvdialogkind::Dialog);
    EXPECT_EQ(script.Asked()[2].caption, u"View Constant List");
    // The button has put the constants into the equation, and they are still there after both
    // dialogs were cancelled. In y=ax+b the letters x and y are variables and do not count.
    EXPECT_EQ(equation.GetConstantList().GetInstance()->GetCount(), 2) << "a and b";
}

// Picks entry index of the history dialog's list with a double click.
void DoubleClickEntry(HWND history, int index) {
    HWND list = GetDlgItem(history, mvhistorydialog::ListId);
    RECT item{};
    // The rectangle comes in the list's client coordinates, as the double click expects, and
    // describes the entry as scrolled at the moment. The entry therefore has to be in view; the
    // index counts from 0.
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    mvuserinput::DoubleClick(list, POINT{item.left + 4, item.top + 4});
}

TEST_F(EquationDialog, HistoryPutsTheChosenTextIntoTheEquationField) {
    // The application object holds the history, so it has to exist before the dialog is opened and
    // for as long as it runs.
    TMVantaApp application;
    for (const char16_t* text : {u"y=x^3", u"y=sin(x)"}) {
        auto* entry = new mvequation();
        // Differs from the E1 of the edited equation, so the name check at the end would show it
        // if the history entry's name were taken along with its text.
        entry->SetName(mvstring(u"Old"));
        entry->SetText(mvstring(text));
        application.EquationHistory.GetInstance()->Append(entry);
    }
    equation.SetName(mvstring(u"E1"));
    std::u16string name;
    std::u16string text;
    mvscripteddialogs script;
    HANDLE icon = nullptr;
    script
        .Act([&](HWND dialog) {
            icon = reinterpret_cast<HANDLE>(
                SendDlgItemMessageW(dialog, mvequationdialog::HistoryId, BM_GETIMAGE, IMAGE_ICON, 0));
            Click(dialog, mvequationdialog::HistoryId);
        })
        .Act([&](HWND history) { DoubleClickEntry(history, 1); })
        .Act([&](HWND dialog) {
            name = Field(dialog, mvequationdialog::NameId);
            text = Field(dialog, mvequationdialog::EquationId);
        })
        .Cancel();
    EXPECT_EQ(Edit(), 2);
    EXPECT_EQ(script.Unused(), 0u);
    ASSERT_GE(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].caption, u"View History");
    EXPECT_EQ(text, u"y=sin(x)");
    EXPECT_EQ(name, u"E1");
    EXPECT_EQ(icon, mvtoolbuttonicons::Get(mvtoolbuttonicons::EquationHistory))
        << "the button shows the history icon";
    // Needed beside the comparison above, which two null handles would pass as well.
    EXPECT_NE(icon, nullptr);
}

TEST_F(EquationDialog, HistoryNeedsTheApplication) {
    HWND equationDialog = nullptr;
    mvscripteddialogs script;
    // No application object is made here. The click on the history button must then do nothing, so
    // the second step finds the same dialog in front and a single window has been asked about.
    script
        .Act([&](HWND dialog) {
            equationDialog = dialog;
            EXPECT_EQ(SendDlgItemMessageW(dialog, mvequationdialog::HistoryId, BM_GETIMAGE, IMAGE_ICON, 0), 0)
                << "no icon without the application";
            Click(dialog, mvequationdialog::HistoryId);
        })
        .Act([&](HWND dialog) { EXPECT_EQ(dialog, equationDialog) << "no history dialog"; })
        .Cancel();
    EXPECT_EQ(Edit(), 2);
    EXPECT_EQ(script.Asked().size(), 1u);
}

} // namespace
