// The rules every animation window shares: the values an automatic
// animation runs through (strict comparisons at the ends, ranges running
// up or down), the timer period of a speed, the step keys, and the round
// trip of a range through the set-up dialog's record.
#include "ui/mvanimationrange.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "ui/mvanimationsetupdialog.h"

namespace {

using place = mvanimationsetuptransfer;

// The flags are assigned rather than added to, so a range made here holds just its mode and
// BY_STEP. A test that wants WHOLE_NUMBERS has to set it after this call.
mvanimationrange Range(double start, double finish, double step, int32_t mode) {
    mvanimationrange range;
    range.SetValues(start, finish, step);
    range.flags = mode | mvanimationrange::BY_STEP;
    return range;
}

// The values from the start on, as the windows' timers take them.
std::vector<double> Values(const mvanimationrange& range, int ticks) {
    // The start goes in before the loop, so ticks counts it too: 6 ticks give the start and five
    // calls of NextValue.
    std::vector<double> values{range.start};
    // The direction is kept here for the whole run because a value alone does not tell what
    // follows it: going up and down between 0 and 10, 9 is followed by 10 on the way up and by 8
    // on the way down.
    int32_t direction = 1;
    for (int tick = 1; tick < ticks; ++tick) {
        values.push_back(range.NextValue(values.back(), direction));
    }
    return values;
}

// One run and what it must give. The vectors are compared whole, so ticks must equal the number of
// values listed.
struct runcase {
    const char* name;
    mvanimationrange range;
    int ticks;
    std::vector<double> values;
};

TEST(AnimationRange, AutomaticAnimationsRunThroughTheirRange) {
    using R = mvanimationrange;
    // An end that is hit exactly is shown, and one that would be passed is not. With step 3, 9 + 3
    // = 12 lies beyond 10, so REPEAT goes back to 0 and UP_AND_DOWN turns to 6, and 10 never
    // appears. The steps are whole numbers, so the doubles can be compared exactly.
    const runcase cases[] = {
        {"up and down turns at each end", Range(0, 10, 1, R::UP_AND_DOWN), 24, {0, 1, 2,  3, 4, 5, 6, 7,
                                                                                8, 9, 10, 9, 8, 7, 6, 5,
                                                                                4, 3, 2,  1, 0, 1, 2, 3}},
        {"repeat starts again after the finish",
         Range(0, 10, 1, R::REPEAT),
         13,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}},
        {"a step beyond the finish starts again", Range(0, 10, 3, R::REPEAT), 6, {0, 3, 6, 9, 0, 3}},
        {"a range running down repeats",
         Range(10, 0, -1, R::REPEAT),
         13,
         {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10, 9}},
        {"a range running down turns", Range(10, 7, -1, R::UP_AND_DOWN), 9, {10, 9, 8, 7, 8, 9, 10, 9, 8}},
        {"up and down by 3 turns before passing an end",
         Range(0, 10, 3, R::UP_AND_DOWN),
         8,
         {0, 3, 6, 9, 6, 3, 0, 3}},
    };
    for (const runcase& test : cases) {
        EXPECT_EQ(Values(test.range, test.ticks), test.values) << test.name;
    }
}

TEST(AnimationRange, TheSpeedSetsTheTimerPeriod) {
    // The period is 200 - 20 * speed, with the speed first held within 0 to 10: 5 gives 100 and 1
    // gives 180, while -7 counts as 0 and gives 200, and 99 counts as 10 and gives 0.
    const std::pair<int32_t, UINT> cases[] = {{5, 100}, {1, 180}, {10, 0}, {0, 200}, {-7, 200}, {99, 0}};
    for (const auto& [speed, period] : cases) {
        mvanimationrange range;
        range.speed = speed;
        EXPECT_EQ(range.TimerPeriod(), period) << "speed " << speed;
    }
}

TEST(AnimationRange, StepKeysMultiplyAndDivideAWholeStepStaysWhole) {
    mvanimationrange range;
    // The second argument chooses the direction: false divides the step by ten, true multiplies
    // it.
    EXPECT_EQ(range.ScaledStep(1.0, false), 0.1);
    EXPECT_EQ(range.ScaledStep(1.0, true), 10.0);
    range.flags |= mvanimationrange::WHOLE_NUMBERS;
    EXPECT_EQ(range.ScaledStep(1.0, false), 1.0) << "0.1 is no whole step";
    // -5 / 10 = -0.5 is not whole either, so the step is returned as it was, sign included. 20 /
    // 10 = 2 is whole and is taken.
    EXPECT_EQ(range.ScaledStep(-5.0, false), -5.0);
    EXPECT_EQ(range.ScaledStep(20.0, false), 2.0);
    EXPECT_EQ(range.ScaledStep(1.0, true), 10.0);
}

class AnimationSetupRecord : public ::testing::Test {
protected:
    // The number format handed to Describe, which turns each value into the text of its field.
    static mvstring Plain(double x) { return mvstring(x); }

    // The record as the dialog returns it after the user's changes.
    static mvanimationsetuptransfer Typed(const mvanimationrange& range, std::vector<std::u16string> texts,
                                          int rangeRadio, int modeRadio) {
        mvanimationsetuptransfer transfer;
        // The record is filled from the range first, so a text the caller does not give keeps the
        // range's present value.
        range.Describe(transfer, &Plain);
        // Texts are replaced by position from the first one on. To reach the by-number row, which
        // starts at the fourth, a caller has to pass three texts before it.
        for (size_t text = 0; text < texts.size(); ++text) {
            transfer.texts[text] = mvequationstring(mvstring(texts[text]));
        }
        // Describe has checked the radios of the range's own mode. They are all cleared first, or
        // two of one group could end up checked.
        for (uint16_t& radio : transfer.radios) {
            radio = BST_UNCHECKED;
        }
        transfer.radios[rangeRadio] = BST_CHECKED;
        transfer.radios[modeRadio] = BST_CHECKED;
        return transfer;
    }

    // Held for the length of each test, so that texts such as 0.25 are written and read with a
    // decimal point whatever the machine's own locale is.
    const mvscopedlocale english_{0x0409};
};

TEST_F(AnimationSetupRecord, DescribesTheRangeModeAndSpeed) {
    mvanimationrange range = Range(0, 1, 0.25, mvanimationrange::REPEAT);
    range.speed = 7;
    mvanimationsetuptransfer transfer;
    range.Describe(transfer, &Plain);
    // The by-step row comes first (start, finish, step), then the by-number row (start, finish,
    // number of steps). The number is derived: (1 - 0) / 0.25 = 4.
    const char16_t* texts[] = {u"0", u"1", u"0.25", u"0", u"1", u"4"};
    for (int text = 0; text < place::TextCount; ++text) {
        EXPECT_EQ(transfer.texts[text], texts[text]) << "text " << text;
    }
    EXPECT_EQ(transfer.radios[place::RADIO_BY_STEP], BST_CHECKED);
    EXPECT_EQ(transfer.radios[place::RADIO_BY_NUMBER], BST_UNCHECKED);
    EXPECT_EQ(transfer.radios[place::RADIO_REPEAT], BST_CHECKED);
    EXPECT_EQ(transfer.radios[place::RADIO_MANUAL], BST_UNCHECKED);
    EXPECT_EQ(transfer.speed.LowValue, 1);
    EXPECT_EQ(transfer.speed.HighValue, 10);
    EXPECT_EQ(transfer.speed.Position, 7);

    range.step = 0.3;
    // The same record is filled again, so Describe must replace every text left from the call
    // before, even with an empty one.
    range.Describe(transfer, &Plain);
    EXPECT_EQ(transfer.texts[place::TEXT_NUMBER], u"4") << "3.33 steps round up";
    range.Describe(transfer, &Plain, true);
    EXPECT_EQ(transfer.texts[place::TEXT_NUMBER], u"3.33333") << "the plain quotient";
    range.step = 0.0;
    range.Describe(transfer, &Plain);
    EXPECT_EQ(transfer.texts[place::TEXT_NUMBER], u"") << "a zero step has no number of steps";
}

TEST_F(AnimationSetupRecord, AStepTakesTheDirectionOfTheRange) {
    mvanimationrange range;
    // The typed 2 is positive but the range runs from 10 down to 0, so the step is stored as -2.
    // The next call shows the reverse: -1 typed for 0 to 5 becomes 1.
    range.Apply(Typed(range, {u"10", u"0", u"2"}, place::RADIO_BY_STEP, place::RADIO_REPEAT), {});
    EXPECT_EQ(range.start, 10.0);
    EXPECT_EQ(range.finish, 0.0);
    EXPECT_EQ(range.step, -2.0);
    // The flags are compared whole, so a mode bit left over from an earlier Apply would show here.
    EXPECT_EQ(range.flags, mvanimationrange::BY_STEP | mvanimationrange::REPEAT);

    range.Apply(Typed(range, {u"0", u"5", u"-1"}, place::RADIO_BY_STEP, place::RADIO_UP_AND_DOWN), {});
    EXPECT_EQ(range.step, 1.0);
    EXPECT_EQ(range.flags, mvanimationrange::BY_STEP | mvanimationrange::UP_AND_DOWN);

    range.Apply(Typed(range, {u"10", u"0", u"2"}, place::RADIO_BY_STEP, place::RADIO_REPEAT),
                {false, false, 1.0});
    EXPECT_EQ(range.step, 2.0) << "a distribution keeps the step as typed";
}

TEST_F(AnimationSetupRecord, ANumberOfStepsGivesTheStepAndIsShownAgain) {
    mvanimationrange range;
    // The checked radio decides which row is read: the empty by-step texts are ignored, and 0 to 1
    // in 4 steps gives 0.25.
    range.Apply(Typed(range, {u"", u"", u"", u"0", u"1", u"4"}, place::RADIO_BY_NUMBER, place::RADIO_MANUAL),
                {});
    EXPECT_EQ(range.step, 0.25);
    EXPECT_EQ(range.flags, mvanimationrange::BY_NUMBER | mvanimationrange::MANUAL);
    mvanimationsetuptransfer again;
    range.Describe(again, &Plain);
    EXPECT_EQ(again.texts[place::TEXT_NUMBER], u"4");
    EXPECT_EQ(again.radios[place::RADIO_BY_NUMBER], BST_CHECKED);

    // Fewer than one step, or a number that does not evaluate, leaves the step.
    const char16_t* numbers[] = {u"0", u"-3", u"0.5", u"x+", u""};
    // The same range is used throughout, so each pass relies on the step of 0.25 that the one
    // before left alone.
    for (size_t index = 0; index < std::size(numbers); ++index) {
        range.Apply(Typed(range, {u"", u"", u"", u"0", u"1", numbers[index]}, place::RADIO_BY_NUMBER,
                          place::RADIO_MANUAL),
                    {});
        EXPECT_EQ(range.step, 0.25) << "number " << index;
    }
}

TEST_F(AnimationSetupRecord, TextsThatDoNotEvaluateChangeNothingAndWholeNumbersTruncate) {
    mvanimationrange range = Range(1, 9, 2, mvanimationrange::MANUAL);
    // Each text is taken by itself: the unfinished first one leaves the start at 1, while the
    // other two are still stored.
    range.Apply(Typed(range, {u"2*(", u"π", u"0.5"}, place::RADIO_BY_STEP, place::RADIO_REPEAT), {});
    EXPECT_EQ(range.start, 1.0);
    // The tolerance is tight on purpose: π to full precision differs from this nine-decimal value
    // by about 4e-10 and would fail.
    EXPECT_NEAR(range.finish, 3.141592654, 1e-12) << "the system's π";
    EXPECT_EQ(range.step, 0.5);

    range.flags |= mvanimationrange::WHOLE_NUMBERS;
    // Truncation goes towards zero, so -2.7 becomes -2 and not -3.
    range.Apply(Typed(range, {u"-2.7", u"9.9", u"1.5"}, place::RADIO_BY_STEP, place::RADIO_REPEAT), {});
    EXPECT_EQ(range.start, -2.0);
    EXPECT_EQ(range.finish, 9.0);
    EXPECT_EQ(range.step, 1.0);
    // Apply sets the mode and row bits anew but must carry WHOLE_NUMBERS over.
    EXPECT_NE(range.flags & mvanimationrange::WHOLE_NUMBERS, 0);

    // Typed angles in degrees into a range kept in radians.
    range = Range(0, 1, 0.1, mvanimationrange::MANUAL);
    // The range was just built afresh, so WHOLE_NUMBERS is off again and fractions survive. The
    // factor applies to the step as well as to the ends: 180 becomes about 3.14159 and a step of 1
    // becomes the factor itself.
    range.Apply(Typed(range, {u"0", u"180", u"1"}, place::RADIO_BY_STEP, place::RADIO_REPEAT),
                {true, true, mvanimationrange::DegreeFactor});
    EXPECT_NEAR(range.finish, 3.141592654, 1e-9);
    EXPECT_EQ(range.step, mvanimationrange::DegreeFactor);
}

} // namespace
