// The Edit Constant Options dialog as a letter of a page opens it
// (mvcontrolledconstant::Edit), driven with clicks and typing: what it
// shows, which fields the choices leave usable, and the settings OK gives
// every constant of the letter, read back when the dialog opens again.
#include "expressions/mvccfamilysetupdialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/mvdoublelistinstance.h"
#include "expressions/mvconstant.h"
#include "expressions/mvcontrolledconstant.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

using Ids = mvccfamilysetupdialog;
using place = mvccfamilysetuptransfer;

// These ids are looked up by their place in the dialog's own table, so the tests follow the table
// when an id changes. A reordering of the places is followed as well.
constexpr int Manual = Ids::RadioIds[place::RADIO_MANUAL];
constexpr int FamilyPlot = Ids::RadioIds[place::RADIO_FAMILY_PLOT];
constexpr int Repeat = Ids::RadioIds[place::RADIO_REPEAT];
constexpr int UpAndDown = Ids::RadioIds[place::RADIO_UP_AND_DOWN];
constexpr int ByStep = Ids::RadioIds[place::RADIO_BY_STEP];
constexpr int ByCount = Ids::RadioIds[place::RADIO_BY_COUNT];
constexpr int List = Ids::RadioIds[place::RADIO_LIST];
// The fields come in three groups, one for each way to describe a family: Start, Finish and Step
// for a range by step, Start2, Finish2 and Number for a range by count, and Values for a list.
constexpr int Start = 6008, Finish = 6009, Step = 6010, Start2 = 6011, Finish2 = 6012, Number = 6013,
              Values = 6014;

// Fixture that puts two constants of the same letter into one mvcontrolledconstant, so a test can
// see whether OK reaches both or just the first. Googletest builds a new fixture for each test, so
// settings accepted in one do not carry over to the next.
class ConstantOptionsDialog : public mvdialogtest {
protected:
    // The letter a of two equations.
    void SetUp() override {
        mvdialogtest::SetUp();
        for (mvconstant* constant : constants_) {
            letter_.GetInstance()->Append(constant);
        }
    }

    // Runs the dialog with the actions, then OK or Cancel; the dialog's result.
    int Edit(std::function<void(HWND)> act, bool ok, const char16_t* caption = u"") {
        // The script has to be filled before letter_.Edit, because that call does not return until
        // the dialog has closed. Actions therefore run while Edit is still on the stack, which is
        // why they may capture the test's locals by reference.
        mvscripteddialogs script;
        script.Act(std::move(act));
        if (ok) {
            script.Press(IDOK);
        } else {
            script.Cancel();
        }
        mvstring title(caption);
        const int result = letter_.Edit(nullptr, title);
        // An action left unused would mean the dialog never opened or closed too early, and the
        // checks inside the action would have been skipped without notice.
        EXPECT_EQ(script.Unused(), 0u);
        return result;
    }

    // Pumping before returning lets the dialog handle the click, so the next action or an Enabled
    // query sees the fields as the choice left them.
    static void Click(HWND dialog, int id) {
        mvuserinput::Click(GetDlgItem(dialog, id), {3, 3});
        Pump(dialog);
    }

    // Selecting the whole text (0 to -1) makes the typed characters replace the old ones; without
    // it "4" would be added to the "10" already in the field. The focus comes first because the
    // typing names no window.
    static void Type(HWND dialog, int id, std::u16string_view text) {
        HWND field = GetDlgItem(dialog, id);
        SetFocus(field);
        SendMessageW(field, EM_SETSEL, 0, -1);
        mvuserinput::TypeText(text);
        Pump(dialog);
    }

    static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
    static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
    static int Speed(HWND dialog) {
        return static_cast<int>(SendMessageW(GetDlgItem(dialog, Ids::SpeedId), TBM_GETPOS, 0, 0));
    }

    // The ids of the texts, radio buttons and slider that are usable.
    static std::vector<int> EnabledIds(HWND dialog) {
        // The result follows the tables, with texts first, then radio buttons, then the slider.
        // Expected lists must keep that order or be sorted before they are compared.
        std::vector<int> ids;
        for (int id : Ids::TextIds) {
            if (Enabled(dialog, id)) {
                ids.push_back(id);
            }
        }
        for (int id : Ids::RadioIds) {
            if (Enabled(dialog, id)) {
                ids.push_back(id);
            }
        }
        if (Enabled(dialog, Ids::SpeedId)) {
            ids.push_back(Ids::SpeedId);
        }
        return ids;
    }

    // Enough where a test looks at one constant; tests that check how settings spread loop over
    // constants_ instead.
    const mvconstant& First() const { return *constants_[0]; }

    // Raw pointers are kept beside the list because the tests read the fields directly after the
    // dialog has closed.
    mvconstant* constants_[2] = {new mvconstant(u'a'), new mvconstant(u'a')};
    mvcontrolledconstant letter_;
};

TEST_F(ConstantOptionsDialog, OpensOnTheLettersSettingsWithManualGreyingTheRest) {
    std::u16string caption;
    std::vector<std::u16string> texts;
    std::vector<int> checked;
    std::vector<int> enabled;
    int speed = 0;
    int speedLow = 0;
    int speedHigh = 0;
    // Everything is copied out of the controls inside the action, since the windows are gone once
    // Edit returns. The checks then run on plain values.
    const int result = Edit(
        [&](HWND dialog) {
            caption = TextOf(dialog);
            for (int id : Ids::TextIds) {
                texts.push_back(TextOf(GetDlgItem(dialog, id)));
            }
            for (int id : Ids::RadioIds) {
                if (Checked(dialog, id)) {
                    checked.push_back(id);
                }
            }
            enabled = EnabledIds(dialog);
            speed = Speed(dialog);
            HWND slider = GetDlgItem(dialog, Ids::SpeedId);
            speedLow = static_cast<int>(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0));
            speedHigh = static_cast<int>(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0));
        },
        false, u"Edit Constant Options - [a]");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(caption, u"Edit Constant Options - [a]");
    // The second form shows the same range as the first, as a number of steps: (10 - 0) / 1 = 10,
    // so its last field reads 10 where the first form has the step 1.
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"0", u"10", u"1", u"0", u"10", u"10",
                                                  u"0, \u00BD, 1, \u221A2, 2"}));
    // One button is checked in each of two groups, the form of the family and the animation.
    // ByStep comes first because the ids are gathered in table order.
    EXPECT_EQ(checked, (std::vector<int>{ByStep, Manual})) << "a single value opens on the first form";
    // Under Manual the seven texts, the three form buttons and the speed slider are all disabled;
    // only the four animation choices can be used.
    EXPECT_EQ(enabled, (std::vector<int>{Manual, FamilyPlot, Repeat, UpAndDown}));
    EXPECT_EQ(speed, 5);
    EXPECT_EQ(speedLow, 1);
    EXPECT_EQ(speedHigh, 10);
    // The mode is still single even though the by-step button was shown checked: opening the
    // dialog must not turn that display default into a setting.
    EXPECT_EQ(First().familyMode, mvconstant::FAMILY_SINGLE) << "Cancel changes nothing";
}

// An empty title must leave the caption of the dialog template in place instead of blanking it.
// The letter is not appended to it, unlike in the caption the previous test passes in.
TEST(ConstantOptionsTemplate, TakesTheTemplatesCaptionWhenNoneIsGiven) {
    mvcontrolledconstant letter;
    letter.GetInstance()->Append(new mvconstant(u'b'));
    std::u16string caption;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            WCHAR text[64] = {};
            GetWindowTextW(dialog, text, 64);
            caption = text;
        })
        .Cancel();
    mvstring none;
    EXPECT_EQ(letter.Edit(nullptr, none), IDCANCEL);
    EXPECT_EQ(caption, u"Edit Constant Options");
}

// One row of the table of choices: the buttons to click in order, the options the letter forbids,
// and the ids expected to be usable afterwards, in any order.
struct choicecase {
    const char* name;
    std::vector<int> clicks;
    int32_t optionFlags;
    std::vector<int> enabled;
};

TEST_F(ConstantOptionsDialog, ChoicesLeaveTheirFieldsUsable) {
    const std::vector<int> Radios = {ByStep, ByCount, List};
    // Adds the three form buttons to the expected ids, because they become usable together as soon
    // as an animation choice other than Manual is made. The texts are taken by value so they can
    // be extended and returned.
    const auto with = [&](std::vector<int> texts, std::vector<int> rest) {
        texts.insert(texts.end(), Radios.begin(), Radios.end());
        texts.insert(texts.end(), rest.begin(), rest.end());
        return texts;
    };
    // The slider is expected only with Repeat and UpAndDown, as a family plot does not move. A
    // forbidden choice is disabled itself: NoFamilyPlot takes away one button, NoAnimation takes
    // away Repeat and UpAndDown, and both together leave just Manual.
    const choicecase cases[] = {
        {"family plot",
         {FamilyPlot},
         0,
         with({Start, Finish, Step}, {Manual, FamilyPlot, Repeat, UpAndDown})},
        {"by number",
         {FamilyPlot, ByCount},
         0,
         with({Start2, Finish2, Number}, {Manual, FamilyPlot, Repeat, UpAndDown})},
        {"list, repeating",
         {Repeat, List},
         0,
         with({Values}, {Manual, FamilyPlot, Repeat, UpAndDown, Ids::SpeedId})},
        {"up and down",
         {UpAndDown},
         0,
         with({Start, Finish, Step}, {Manual, FamilyPlot, Repeat, UpAndDown, Ids::SpeedId})},
        {"back to manual", {Repeat, ByCount, Manual}, 0, {Manual, FamilyPlot, Repeat, UpAndDown}},
        {"no family plot",
         {Repeat},
         mvcontrolledconstant::NoFamilyPlot,
         with({Start, Finish, Step}, {Manual, Repeat, UpAndDown, Ids::SpeedId})},
        {"no animation",
         {FamilyPlot},
         mvcontrolledconstant::NoAnimation,
         with({Start, Finish, Step}, {Manual, FamilyPlot})},
        {"neither", {}, mvcontrolledconstant::NoFamilyPlot | mvcontrolledconstant::NoAnimation, {Manual}},
    };
    for (const choicecase& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are set before the dialog opens because they decide which buttons it offers.
        letter_.optionFlags = c.optionFlags;
        std::vector<int> enabled;
        // Each case ends with Cancel, so its clicks are not stored and the next case starts from
        // Manual again. With OK, the first case would leave a family plot behind for the second.
        Edit(
            [&](HWND dialog) {
                for (int id : c.clicks) {
                    Click(dialog, id);
                }
                enabled = EnabledIds(dialog);
            },
            false);
        std::sort(enabled.begin(), enabled.end());
        std::vector<int> expected = c.enabled;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(enabled, expected);
    }
}

TEST_F(ConstantOptionsDialog, RangeByNumberAndAnimationRoundTrip) {
    ASSERT_EQ(Edit(
                  [](HWND dialog) {
                      // An animation choice has to come before ByCount, since the form buttons are
                      // disabled while Manual is chosen.
                      Click(dialog, UpAndDown);
                      Click(dialog, ByCount);
                      Type(dialog, Start2, u"\u00BD");
                      Type(dialog, Finish2, u"10.5");
                      Type(dialog, Number, u"4");
                      // The arrow keys go to the focused control. Three presses to the right move
                      // the slider one place each, from the default 5 to 8.
                      SetFocus(GetDlgItem(dialog, Ids::SpeedId));
                      for (int i = 0; i < 3; ++i) {
                          Press(dialog, VK_RIGHT);
                      }
                  },
                  true),
              IDOK);
    for (const mvconstant* constant : constants_) {
        EXPECT_EQ(constant->familyMode, mvconstant::FAMILY_RANGE_BY_COUNT);
        EXPECT_EQ(constant->animationMode, mvconstant::ANIMATION_UP_AND_DOWN);
        EXPECT_EQ(constant->minimum, 0.5);
        EXPECT_EQ(constant->maximum, 10.5);
        // The dialog takes a number of steps but the constant stores a step: (10.5 - 0.5) / 4 =
        // 2.5. Four steps give five values, 0.5, 3, 5.5, 8 and 10.5.
        EXPECT_EQ(constant->step, 2.5);
        EXPECT_EQ(constant->GetFamilyCount(), 5);
    }
    // The speed is kept once on the letter, while the range and modes are written to its
    // constants.
    EXPECT_EQ(letter_.speed, 8);

    std::vector<int> checked;
    std::vector<std::u16string> texts;
    int speed = 0;
    Edit(
        [&](HWND dialog) {
            for (int id : Ids::RadioIds) {
                if (Checked(dialog, id)) {
                    checked.push_back(id);
                }
            }
            // Step belongs to the form that is not chosen here, yet it is expected to show the
            // derived 2.5, so both forms describe the same range. The typed ½ comes back as 0.5
            // because the number is stored, not its text.
            for (int id : {Start2, Finish2, Number, Step}) {
                texts.push_back(TextOf(GetDlgItem(dialog, id)));
            }
            speed = Speed(dialog);
        },
        false);
    EXPECT_EQ(checked, (std::vector<int>{ByCount, UpAndDown}));
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"0.5", u"10.5", u"4", u"2.5"}));
    EXPECT_EQ(speed, 8);
}

TEST_F(ConstantOptionsDialog, RangeByStepTakesTypedMathematics) {
    Edit(
        [](HWND dialog) {
            Click(dialog, FamilyPlot);
            Type(dialog, Start, u"-\u03C0");
            Type(dialog, Finish, u"2\u03C0");
            Type(dialog, Step, u"\u03C0/4");
        },
        true);
    EXPECT_EQ(First().familyMode, mvconstant::FAMILY_RANGE_BY_STEP);
    EXPECT_EQ(First().animationMode, mvconstant::ANIMATION_FAMILY_PLOT);
    // A typed π stands for the ten-digit 3.141592654. EXPECT_DOUBLE_EQ allows only a few units in
    // the last place, so comparing with the full double value of pi would fail.
    EXPECT_DOUBLE_EQ(First().minimum, -3.141592654);
    EXPECT_DOUBLE_EQ(First().maximum, 2 * 3.141592654);
    EXPECT_DOUBLE_EQ(First().step, 3.141592654 / 4);
    // From -π to 2π is 3π, which holds 12 steps of π/4 and so gives 13 values. Rounding in the
    // division must not lose the last one.
    EXPECT_EQ(First().GetFamilyCount(), 13);
}

TEST_F(ConstantOptionsDialog, AListRoundTrips) {
    Edit(
        [](HWND dialog) {
            Click(dialog, Repeat);
            Click(dialog, List);
            Type(dialog, Values, u"1, 2, 4");
        },
        true);
    for (const mvconstant* constant : constants_) {
        EXPECT_EQ(constant->familyMode, mvconstant::FAMILY_LIST);
        EXPECT_EQ(constant->animationMode, mvconstant::ANIMATION_REPEAT);
        EXPECT_EQ(constant->GetValueList().View(), u"1, 2, 4");
        // The count is asserted before index 2 is read, because an index outside the family would
        // quietly return the constant's current value.
        ASSERT_EQ(constant->GetFamilyCount(), 3);
        EXPECT_EQ(constant->GetFamilyValue(2), 4.0);
    }
    std::u16string shown;
    bool listChosen = false;
    Edit(
        [&](HWND dialog) {
            shown = TextOf(GetDlgItem(dialog, Values));
            // Reopening must restore the form as well as the text: the list button is checked, its
            // field is usable, and the first form's Start is disabled.
            listChosen = Checked(dialog, List) && Enabled(dialog, Values) && !Enabled(dialog, Start);
        },
        false);
    EXPECT_EQ(shown, u"1, 2, 4");
    EXPECT_TRUE(listChosen);
}

// One row of input that must be refused: the form to choose, the texts typed into its fields, and
// the range the constants must still have after OK.
struct refusedcase {
    const char* name;
    int form;
    std::vector<std::pair<int, std::u16string>> typed;
    double minimum, maximum, step;
};

TEST_F(ConstantOptionsDialog, NumbersThatCannotBeUsedLeaveTheOldOnes) {
    const refusedcase cases[] = {
        {"step 0", FamilyPlot, {{Step, u"0"}}, 0, 10, 1},
        {"division by zero", FamilyPlot, {{Start, u"1/0"}, {Finish, u"2+"}}, 0, 10, 1},
        {"no steps", ByCount, {{Number, u"0"}}, 0, 10, 1},
        {"a negative number of steps", ByCount, {{Number, u"-2"}}, 0, 10, 1},
    };
    for (const refusedcase& c : cases) {
        SCOPED_TRACE(c.name);
        // These cases end with OK, so the range is put back to 0, 10, 1 before each one; otherwise
        // a value wrongly accepted in one case would carry into the next.
        letter_.SetFamilyRange(0, 10, 1);
        Edit(
            [&](HWND dialog) {
                // The family plot is chosen first because it enables the form buttons. For the
                // cases whose form is FamilyPlot the second click just repeats the choice.
                Click(dialog, FamilyPlot);
                Click(dialog, c.form);
                for (const auto& [id, text] : c.typed) {
                    Type(dialog, id, text);
                }
            },
            true);
        // An unusable number leaves the stored one in place while the dialog still closes with OK.
        // With "1/0" and "2+" typed, start and finish stay 0 and 10; a count of 0 or -2 leaves the
        // step at 1, not at infinity or below zero.
        EXPECT_EQ(First().minimum, c.minimum);
        EXPECT_EQ(First().maximum, c.maximum);
        EXPECT_EQ(First().step, c.step);
    }
}

TEST_F(ConstantOptionsDialog, AHugeNumberOfStepsIsCapped) {
    Edit(
        [](HWND dialog) {
            Click(dialog, FamilyPlot);
            Click(dialog, ByCount);
            Type(dialog, Number, u"1000000000");
        },
        true);
    // The step is the exact quotient, 10 / 1000000000 = 1e-8. Only the number of values is held to
    // MaxFamilyCount, so the family stops far short of the finish.
    EXPECT_DOUBLE_EQ(First().step, 1e-8);
    EXPECT_EQ(First().GetFamilyCount(), mvconstant::MaxFamilyCount);
}

} // namespace
