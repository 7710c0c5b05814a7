/*
 * Does the arithmetic of a parameter animation: it derives the period and the next value from the
 * range, speed and flags, and exchanges these with the set-up dialog and with streams. Describe
 * fills the dialog's transfer record and Apply reads it back, either by step or by number of
 * steps. A range may also run downwards, with finish below start and a negative step.
 */
#include "ui/mvanimationrange.h"

#include <algorithm>
#include <cmath>

#include "expressions/mvevaluator.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "platform/win/commctrl.h"
#include "ui/mvanimationsetupdialog.h"

namespace {

using place = mvanimationsetuptransfer;

constexpr int32_t PeriodAtSpeedZero = 200;
constexpr int32_t PeriodPerSpeed = 20;
constexpr double StepFactor = 10.0;

} // namespace

// Timing

int32_t mvanimationrange::ClampedSpeed() const {
    return std::clamp(speed, 0, MaximumSpeed);
}

// Each unit of speed takes 20 off the period: speed 0 gives 200 and speed 1 gives 180. A negative
// speed counts as 0.
UINT mvanimationrange::PeriodOfSpeed(int32_t speed) {
    return static_cast<UINT>(PeriodAtSpeedZero - PeriodPerSpeed * std::clamp(speed, 0, MaximumSpeed));
}

// Stepping

double mvanimationrange::NextValue(double value, int32_t& direction) const {
    const bool rising = start <= finish;
    // "Beyond" the finish or before the start, in the range's own direction.
    const auto pastFinish = [&](double v) { return rising ? v > finish : v < finish; };
    const auto beforeStart = [&](double v) { return rising ? v < start : v > start; };
    if ((flags & REPEAT) != 0) {
        // The value restarts rather than stopping at finish: 0 to 10 by 4 runs 0, 4, 8 and then 0,
        // because 12 would be past the end.
        return pastFinish(value + step) ? start : value + step;
    }
    // Up and down turns round before leaving the range: for 0 to 10 by 4, going up from 8 would
    // give 12, so direction becomes 0 and the result is 4. The caller must keep direction between
    // calls.
    if (direction == 1 && pastFinish(value + step)) {
        direction = 0;
    }
    if (direction == 0 && beforeStart(value - step)) {
        direction = 1;
    }
    return direction == 1 ? value + step : value - step;
}

double mvanimationrange::ScaledStep(double current, bool larger) const {
    if (larger) {
        return current * StepFactor;
    }
    const double smaller = current / StepFactor;
    // A whole range keeps its step when a tenth of it would be a fraction below 1: 20 becomes 2,
    // but 5 stays 5, since 0.5 would truncate to 0.
    return IsWhole() && smaller > -1.0 && smaller < 1.0 ? current : smaller;
}

void mvanimationrange::SetValues(double newStart, double newFinish, double newStep) {
    start = newStart;
    finish = newFinish;
    step = newStep;
}

void mvanimationrange::TruncateToWhole() {
    SetValues(std::trunc(start), std::trunc(finish), std::trunc(step));
}

// The set-up dialog

void mvanimationrange::Describe(mvanimationsetuptransfer& transfer,
                                const std::function<mvstring(double)>& format, bool plainNumber) const {
    const double steps = (finish - start) / step;
    // 0 to 10 by 4 is 2.5 steps, shown as 3 unless the plain number is asked for.
    const double number = plainNumber ? steps : std::ceil(steps);
    // The order must match the text indices, as the loop uses one index for both arrays. Start and
    // finish come twice because each way of setting the range has its own fields.
    const double values[] = {start, finish, step, start, finish};
    for (int text = place::TEXT_START; text <= place::TEXT_FINISH2; ++text) {
        transfer.texts[text] = mvequationstring(format(values[text]));
    }
    // A step of 0 has no number of steps.
    transfer.texts[place::TEXT_NUMBER] =
        std::isfinite(number) ? mvequationstring(mvstring(number)) : mvequationstring();
    for (uint16_t& radio : transfer.radios) {
        radio = BST_UNCHECKED;
    }
    transfer.radios[(flags & BY_STEP) != 0 ? place::RADIO_BY_STEP : place::RADIO_BY_NUMBER] = BST_CHECKED;
    const int mode = (flags & MANUAL) != 0   ? place::RADIO_MANUAL
                     : (flags & REPEAT) != 0 ? place::RADIO_REPEAT
                                             : place::RADIO_UP_AND_DOWN;
    transfer.radios[mode] = BST_CHECKED;
    transfer.speed = {MinimumSpeed, MaximumSpeed, speed};
}

void mvanimationrange::Apply(const mvanimationsetuptransfer& transfer, const applyoptions& options) {
    // A text that does not evaluate leaves the old value in place.
    const auto take = [&](int text, double& value) {
        double typed = 0.0;
        if (EvaluateTypedNumber(transfer.texts[text], typed)) {
            value = typed * options.scale;
        }
    };
    flags &= ~RANGE_BITS;
    if (transfer.radios[place::RADIO_BY_STEP] == BST_CHECKED) {
        flags |= BY_STEP;
        take(place::TEXT_START, start);
        take(place::TEXT_FINISH, finish);
        take(place::TEXT_STEP, step);
    } else {
        flags |= BY_NUMBER;
        take(place::TEXT_START2, start);
        take(place::TEXT_FINISH2, finish);
        double number = 0.0;
        // Fewer than one step would make the step endless or turn it round.
        if (EvaluateTypedNumber(transfer.texts[place::TEXT_NUMBER], number) && number >= 1.0) {
            // start and finish are already scaled and number is a plain count, so the step needs
            // no scaling: 0 to 10 in 4 steps gives 2.5.
            step = (finish - start) / number;
        }
    }
    // NextValue adds the step to move towards finish, so its sign has to follow the range: 10 to 0
    // with a typed step of 2 becomes -2.
    if (options.fixStepSign && ((finish > start && step < 0.0) || (finish < start && step > 0.0))) {
        step = -step;
    }
    if (options.truncateWhole && IsWhole()) {
        TruncateToWhole();
    }
    // Clearing the mode bits first leaves exactly one mode set and the unrelated flags untouched.
    flags &= ~MODE_BITS;
    if (transfer.radios[place::RADIO_MANUAL] == BST_CHECKED) {
        flags |= MANUAL;
    } else if (transfer.radios[place::RADIO_REPEAT] == BST_CHECKED) {
        flags |= REPEAT;
    } else {
        flags |= UP_AND_DOWN;
    }
    speed = transfer.speed.Position;
}

// Persistence

void mvanimationrange::Write(opstream& os) const {
    for (double value : {start, finish, step}) {
        os.writeDouble(value);
    }
    os.writeWord32(static_cast<uint32_t>(speed));
    os.writeWord32(static_cast<uint32_t>(flags));
}

void mvanimationrange::Read(ipstream& is) {
    start = is.readDouble();
    finish = is.readDouble();
    step = is.readDouble();
    // The speed is taken as stored; ClampedSpeed and PeriodOfSpeed bring it into range on use.
    speed = static_cast<int32_t>(is.readWord32());
    flags = static_cast<int32_t>(is.readWord32());
}
