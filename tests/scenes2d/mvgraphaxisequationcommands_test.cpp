// The scene's equation and page commands: the page's variable names and the
// colour cycle shared with objects, editing the current equation, the
// equation list's dialog taking removed equations off the page, the
// start-up options command with a selected object, constant changes, the
// six themes and the grid's pi-label ranges.
#include <gtest/gtest.h>

#include <functional>

#include <numbers>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "expressions/mvequation.h"
#include "platform/owl/TDC.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgraphaxis.h"

namespace {

// Drives the scene's commands without a window by replacing the equation dialog and the equation
// list dialog with static functions. Add leaves its text in typed_ and calls the scene, which runs
// Typed; Typed puts that text into the equation and answers as the dialog would. The tests then
// read the lists, colours and grid of the scene. Plain counted objects take the place of real
// constructions where only a type id, a plot state or a notification matters. The pi-label test at
// the end needs no scene and works on a grid alone.
constexpr int ScribbleTypeId = 274;

// An object of the page with a type id; it counts the constant changes it
// is told of.
class mvcountedobject : public mvaxisobject {
public:
    explicit mvcountedobject(int32_t type) : typeId(type) {}
    int GetTypeId() const override { return typeId; }
    // The two vectors grow together, so changes[n] and flags[n] belong to the same call and their
    // size is the number of notifications.
    void OnConstantChanged(TDC*, const mvstring& name, int flag) override {
        changes.push_back(name);
        flags.push_back(flag);
    }

    int32_t typeId;
    std::vector<mvstring> changes;
    std::vector<int> flags;
};

class EquationCommands : public ::testing::Test {
protected:
    void TearDown() override {
        mvequation::SetDialogRunner(previousRunner_);
        mvequationlist::SetListDialogRunner(previousListRunner_);
    }

    // Returns 1 when the equation was added. Empty text makes Typed answer as cancelled, and the
    // result is then 0.
    int Add(const char16_t* text) {
        typed_ = text;
        return scene.AddEquation(nullptr, scratch);
    }
    // The index must be that of an existing equation, since the result of the cast is dereferenced
    // without a check.
    mvequation& Equation(int index) const {
        return *dynamic_cast<mvequation*>(scene.equations.GetInstance()->GetAt(index));
    }
    // Takes any of the scene's lists, so a test can put an object straight into the selection
    // without its being on the page.
    mvcountedobject& AddObject(mvdoublelist& list, int32_t type) {
        auto* object = new mvcountedobject(type);
        list.GetInstance()->Append(object);
        return *object;
    }

    // Declared before the application and the scene, so the locale is in force while they are
    // constructed and is released after them.
    const mvscopedlocale english{0x0409};
    TMVantaApp application;
    mvgraphaxis scene;
    TDC scratch{static_cast<HDC>(nullptr)};
    // Static because Typed has no fixture to read from. The value lasts from one test to the next,
    // so it has to be set before each equation dialog opens.
    static inline std::u16string typed_;
    static inline mvstring listCaption_;

private:
    // The equation dialog as if the text had been typed and OK pressed.
    static int Typed(mvequation& equation, TWindow*, const mvstring&) {
        // The answers 2 and 1 are the values of IDCANCEL and IDOK; on 2 the equation is left
        // untouched.
        if (typed_.empty()) {
            return 2;
        }
        // The order matters: the typed text is converted to the internal form first, then applied
        // to the equation, and only then prepared.
        equation.transferText = mvequationstring(typed_.c_str());
        equation.transferText.ToInternalForm();
        equation.ApplyDialogTransfer();
        equation.PrepareText(1);
        return 1;
    }
    // The list dialog in which the user deletes the first equation and
    // presses OK.
    static int DeleteFirst(TWindow*, mvequationlist& working, const mvstring& caption) {
        listCaption_ = caption;
        working.RemoveEquation(dynamic_cast<mvequation*>(working.GetInstance()->GetAt(0)));
        return 1;
    }
    mvequation::DialogRunner previousRunner_ = mvequation::SetDialogRunner(Typed);
    mvequationlist::ListDialogRunner previousListRunner_ = mvequationlist::SetListDialogRunner(DeleteFirst);
};

TEST_F(EquationCommands, ANewEquationTakesThePagesVariablesAndTheNextSharedColour) {
    // Labels 2 and 3 become the equations' x and y names. They are set before Add because the new
    // equation is read with t as its variable.
    scene.labels[2] = mvstring(u"t");
    scene.labels[3] = mvstring(u"x");
    ASSERT_EQ(Add(u"x=t^2"), 1);
    EXPECT_EQ(scene.equations.xName, u"t");
    EXPECT_EQ(scene.equations.yName, u"x");

    ASSERT_EQ(Add(u"x=2t"), 1);
    for (int32_t type : {238, 209, ScribbleTypeId, 214}) {
        AddObject(scene.objects, type);
    }
    // Three objects (the scribble is not counted) and two equations: the
    // sixth colour of the cycle.
    mvequationlist cycle;
    // This list is empty, so its offset alone stands for all five items counted: 3 objects + 2
    // equations = 5, which gives the sixth colour.
    cycle.colourOffset = 5;
    const TColor sixth = cycle.NextColour();
    ASSERT_EQ(Add(u"x=3t"), 1);
    // The offset holds only the three objects, as the list counts its own two equations itself; 3
    // + 2 again makes 5.
    EXPECT_EQ(scene.equations.colourOffset, 3);
    EXPECT_EQ(Equation(2).GetDrawOptions().lineColour, sixth);
    cycle.colourOffset = 4;
    EXPECT_NE(Equation(2).GetDrawOptions().lineColour, cycle.NextColour()) << "the cycle was really moved on";
}

TEST_F(EquationCommands, NewEquationsContrastWithTheBackground) {
    scene.backgroundColour = TColor::Black;
    ASSERT_EQ(Add(u"y=x"), 1);
    EXPECT_EQ(Equation(0).GetDrawOptions().selectedColour, TColor::White);
    EXPECT_EQ(Equation(0).GetDrawOptions().fifthColour, TColor::White);
}

// Only new and changed objects are given the contrast colours again: after
// each kind of change every equation, branch and object has them, as a pass
// over all of them gives.
TEST_F(EquationCommands, ContrastColoursReachEveryChangedObject) {
    // The change flags limit the effect to these two colours, so the other default values in
    // options do not overwrite the object's own.
    const auto recolour = [](mvaxisobject& object, TColor colour) {
        mvaxisobjectdrawoptions options;
        options.selectedColour = colour;
        options.fifthColour = colour;
        object.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_SELECTED_COLOUR |
                                           mvaxisobjectdrawoptions::CHANGE_FIFTH_COLOUR);
    };
    // Grey differs from both black and white, so an object that was passed over keeps a colour
    // that cannot be mistaken for the contrast.
    const TColor grey(128, 128, 128);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on one another and must stay in this order: the first creates the two
    // equations and the object that the later ones index.
    const Change changes[] = {
        {"two equations and an object",
         [&] {
             Add(u"y=x");
             Add(u"y=2x");
             AddObject(scene.objects, 238);
         }},
        {"an equation recoloured", [&] { recolour(Equation(0), grey); }},
        {"only a branch recoloured", [&] { recolour(*Equation(1).GetBranch(0), grey); }},
        {"an untracked object recoloured",
         [&] { recolour(*dynamic_cast<mvaxisobject*>(scene.objects.GetInstance()->GetAt(0)), grey); }},
        {"a dark background", [&] { scene.backgroundColour = TColor::Black; }},
        {"an equation rebuilt", [&] { Equation(0).BuildBranches(); }},
        {"a light background again", [&] { scene.backgroundColour = TColor::White; }},
        {"the first removed",
         [&] {
             // RemoveCurrent acts on the current member, so the first is made current beforehand.
             // Afterwards index 0 is the former y=2x, and recolouring it checks that an equation
             // which has moved up is still noticed.
             scene.equations.GetInstance()->MoveTo(0);
             scene.equations.GetInstance()->RemoveCurrent(mvdoublelistinstance::RemoveByFlag);
             recolour(Equation(0), grey);
         }},
    };
    for (const Change& change : changes) {
        change.apply();
        scene.ApplyContrastColours();
        // Read again on each pass, because the background changes turn the contrast from black to
        // white and back.
        const TColor contrast = scene.GetContrastColour();
        std::vector<const mvaxisobject*> all;
        for (int index = 0; index < scene.GetEquationCount(); ++index) {
            all.push_back(&Equation(index));
            for (int branch = 0; branch < Equation(index).GetBranchCount(); ++branch) {
                all.push_back(Equation(index).GetBranch(branch));
            }
        }
        all.push_back(dynamic_cast<mvaxisobject*>(scene.objects.GetInstance()->GetAt(0)));
        for (const mvaxisobject* object : all) {
            ASSERT_NE(object, nullptr) << change.what;
            EXPECT_EQ(object->GetDrawOptions().selectedColour, contrast) << change.what;
            EXPECT_EQ(object->GetDrawOptions().fifthColour, contrast) << change.what;
        }
    }
}

TEST_F(EquationCommands, ACancelledDialogAddsNothing) {
    EXPECT_EQ(Add(u""), 0);
    EXPECT_EQ(scene.GetEquationCount(), 0);
}

TEST_F(EquationCommands, EditingNeedsACurrentEquationAndClearsTheSelection) {
    // With no equation the command returns 0. After Add the new equation is already the current
    // one, so the second call needs no MoveTo.
    EXPECT_EQ(scene.EditCurrentEquation(nullptr), 0);
    ASSERT_EQ(Add(u"y=x"), 1);
    AddObject(scene.selectedObjects, 238);
    typed_ = u"y=x^3";
    EXPECT_EQ(scene.EditCurrentEquation(nullptr), 1);
    EXPECT_EQ(Equation(0).GetText(), u"y=x^3");
    EXPECT_EQ(scene.selectedObjects.GetInstance()->GetCount(), 0);
}

TEST_F(EquationCommands, TheListDialogTakesRemovedEquationsOffThePage) {
    ASSERT_EQ(Add(u"y=x"), 1);
    ASSERT_EQ(Add(u"y=2x"), 1);
    // Starts away from 0 so that the reset is visible once DeleteFirst has brought the count from
    // 2 to 1.
    scene.slowPlotIndex = 1;
    EXPECT_EQ(scene.ShowEquationList(nullptr), 1);
    EXPECT_EQ(listCaption_, u"Manage List") << "without a page, no empty brackets";
    ASSERT_EQ(scene.GetEquationCount(), 1);
    EXPECT_EQ(Equation(0).GetText(), u"y=2x");
    EXPECT_EQ(scene.equations.removedEquations.GetInstance()->GetCount(), 0);
    EXPECT_EQ(scene.slowPlotIndex, 0) << "the count changed";
}

TEST_F(EquationCommands, StartupOptionsWithASelectedObjectOnlyReplotIt) {
    ASSERT_EQ(Add(u"y=x"), 1);
    mvcountedobject& object = AddObject(scene.objects, 238);
    scene.selectedObjects.GetInstance()->Append(&object);
    scene.selectedObjects.MoveTo(0);
    // FastPlotting 0 must give plot state 2 and FastPlotting 1 plot state 1; trying both shows
    // that the state follows the option.
    application.FastPlotting = 0;
    EXPECT_EQ(scene.EditStartupParameters(nullptr), 0);
    EXPECT_EQ(object.GetPlotState(), 2);
    application.FastPlotting = 1;
    EXPECT_EQ(scene.EditStartupParameters(nullptr), 0);
    EXPECT_EQ(object.GetPlotState(), 1);
}

TEST_F(EquationCommands, StartPointsAreTakenOnlyForDifferentialEquationsAndIntegrals) {
    EXPECT_EQ(scene.SetStartPointsFromSelection(scratch), 0) << "no equation";
    ASSERT_EQ(Add(u"y=x"), 1);
    EXPECT_EQ(scene.SetStartPointsFromSelection(scratch), 0) << "y=f(x) takes no start points";
}

TEST_F(EquationCommands, AConstantChangeReachesObjectsAndPointsWithoutTheFlag) {
    ASSERT_EQ(Add(u"y=ax"), 1);
    mvcountedobject& object = AddObject(scene.objects, 238);
    mvcountedobject& point = AddObject(scene.points, 200);
    // The scene is given flag 1, yet the object and the point must each be told exactly once, with
    // flag 0.
    scene.OnConstantChanged(&scratch, mvstring(u"a"), 1);
    ASSERT_EQ(object.changes.size(), 1u);
    EXPECT_EQ(object.changes[0], u"a");
    EXPECT_EQ(object.flags[0], 0);
    ASSERT_EQ(point.flags.size(), 1u);
    EXPECT_EQ(point.flags[0], 0);
}

TEST_F(EquationCommands, ThemesSetThePageAndUnknownOnesChangeNothing) {
    ASSERT_EQ(Add(u"y=x"), 1);
    // Valid themes are 0 to 5, so 6 and -1 lie just outside at either end.
    EXPECT_EQ(scene.ApplyTheme(6), 0);
    EXPECT_EQ(scene.ApplyTheme(-1), 0);
    EXPECT_EQ(scene.backgroundColour, TColor::White);

    EXPECT_EQ(scene.ApplyTheme(1), 1);
    EXPECT_EQ(scene.backgroundColour, TColor::Black);
    const mvgriddrawoptions& grid = scene.grid.drawOptions;
    EXPECT_EQ(grid.axesColour, TColor::White);
    EXPECT_EQ(grid.gridLineColour, TColor(128, 128, 128));
    EXPECT_EQ(grid.numbersColour, TColor::White);
    EXPECT_EQ(grid.labelsColour, TColor::White);
    EXPECT_EQ(Equation(0).GetDrawOptions().selectedColour, TColor::White) << "contrast with the black page";

    EXPECT_EQ(scene.ApplyTheme(4), 1);
    EXPECT_EQ(scene.backgroundColour, TColor(250, 250, 200));
    EXPECT_EQ(scene.grid.minorDivisions, 5);
    EXPECT_NE(scene.grid.options & mvgrid::OPTION_ARROWS, 0u);
    LOGFONTW font{};
    ASSERT_TRUE(scene.grid.drawOptions.numbersFont->GetObject(font));
    EXPECT_EQ(font.lfHeight, -387);

    EXPECT_EQ(scene.ApplyTheme(5), 1);
    EXPECT_EQ(scene.keyRows, 2);
    // Applied after themes 4 and 5, so their settings must not linger: the key rows go from 2 back
    // to 3 and the minor divisions end at 0.
    EXPECT_EQ(scene.ApplyTheme(0), 1);
    EXPECT_EQ(scene.keyRows, 3);
    EXPECT_EQ(scene.grid.minorDivisions, 0);
    EXPECT_EQ(scene.grid.options & mvgrid::OPTION_ARROWS, 0u);
    ASSERT_TRUE(scene.grid.drawOptions.labelsFont->GetObject(font));
    // 8 × 2540 / 72 is about 282.2, cut to 282. A negative lfHeight asks for the character height
    // rather than the cell height.
    EXPECT_EQ(font.lfHeight, -282) << "8 points in 0.01 mm";
    EXPECT_EQ(Equation(0).GetDrawOptions().selectedColour, TColor::Black);
}

struct pirangecase {
    bool flag;
    double minimum;
    double maximum;
    bool expected;
};

TEST(GridPiLabels, OnlyRangesFromPiToTwentyPiUsePiLabels) {
    // The width of the range decides. From -pi to 2pi is 3pi and passes, while -35 to 35 is 70,
    // above 20pi = 62.83. The last four cases sit close to the limits: 3.1415926 is just under pi
    // and fails, and 62.83185308, a hair over 20pi, still passes where 62.83185309 does not.
    const pirangecase cases[] = {
        {true, -std::numbers::pi, 2 * std::numbers::pi, true},
        {true, -35, 35, false},
        {false, -std::numbers::pi, 2 * std::numbers::pi, false},
        {true, 0, 3.141592654, true},
        {true, 0, 3.1415926, false},
        {true, -31.41592654, 31.41592654, true},
        {true, 0, 62.83185309, false},
    };
    for (const pirangecase& c : cases) {
        mvgrid grid;
        // Both axes get the same flag state and limits, so the X and Y checks must agree in every
        // case.
        grid.options = c.flag ? mvgrid::OPTION_X_IN_PI | mvgrid::OPTION_Y_IN_PI : 0;
        grid.xMin = c.minimum;
        grid.xMax = c.maximum;
        grid.yMin = c.minimum;
        grid.yMax = c.maximum;
        EXPECT_EQ(grid.UsesPiLabelsX(), c.expected) << c.minimum << " " << c.maximum;
        EXPECT_EQ(grid.UsesPiLabelsY(), c.expected) << c.minimum << " " << c.maximum;
    }
}

} // namespace
