// mvanimationrange: how an animation window moves one parameter: its start,
// finish and step, its speed and its mode flags. The one-parameter,
// several-parameter and distribution windows keep one each (the
// several-parameter window one per parameter) and share these rules: the
// timer period of a speed, the next value of an automatic animation, and
// the round trip through the "Animation Setup" dialog
// (mvanimationsetupdialog).
#pragma once

#include <cstdint>
#include <functional>

#include "core/mvangles.h"
#include "core/mvstring.h"
#include "platform/win/windef.h"

struct mvanimationsetuptransfer;
class ipstream;
class opstream;

struct mvanimationrange {
    // Flag bits: exactly one of the modes and one of the range forms is set.
    enum : int32_t {
        MANUAL = 0x01,      // the buttons step the parameter
        REPEAT = 0x02,      // automatic: at the finish it starts again
        UP_AND_DOWN = 0x04, // automatic: it turns at either end
        BY_STEP = 0x08,     // the range is start, finish and step
        BY_NUMBER = 0x10,   // the range is start, finish and a number of steps
        ANGLE = 0x20,       // an angle: angle texts, angle defaults and unit conversion
        WHOLE_NUMBERS = 0x40,
        MODE_BITS = MANUAL | REPEAT | UP_AND_DOWN,
        RANGE_BITS = BY_STEP | BY_NUMBER,
    };
    static constexpr int32_t DefaultFlags = MANUAL | BY_STEP;
    static constexpr int32_t DefaultSpeed = 5;
    static constexpr int32_t MinimumSpeed = 1;
    static constexpr int32_t MaximumSpeed = 10;
    // The system's angle constants: a full turn, its sixteenth, one degree.
    static constexpr double FullTurn = mvangles::FullTurn;
    static constexpr double SixteenthTurn = 0.39269908175;
    static constexpr double DegreeFactor = mvangles::DegreesToRadians;

    // What the set-up dialog does to a range besides taking its texts.
    struct applyoptions {
        bool fixStepSign = true;   // the step takes the sign of finish - start
        bool truncateWhole = true; // with WHOLE_NUMBERS, the three values go toward zero
        double scale = 1.0;        // typed values are in this many of the range's units
    };

    bool IsManual() const { return (flags & MANUAL) != 0; }
    bool IsWhole() const { return (flags & WHOLE_NUMBERS) != 0; }
    // 200 - 20 x speed milliseconds: 100 at speed 5, 0 (the platform's
    // shortest period) at 10. A stored speed outside 0 to 10 counts as the
    // nearer end.
    UINT TimerPeriod() const { return PeriodOfSpeed(speed); }
    static UINT PeriodOfSpeed(int32_t speed);
    // The speed within 0 to 10, for counting ticks.
    int32_t ClampedSpeed() const;
    // The value after value in an automatic animation, by strict comparisons:
    // a value landing exactly on the finish stays, and turns or starts again
    // on the next tick. Repeat: the next step while it does not pass the
    // finish, else the start. Up and down: direction (1 forward, 0 back)
    // turns when the next step would pass an end. Ranges running down
    // (start above finish) compare the other way.
    double NextValue(double value, int32_t& direction) const;
    // The step a typed step becomes with LEFT (divide) or RIGHT (multiply)
    // by 10; a whole-number range keeps a step that would fall strictly
    // between -1 and 1.
    double ScaledStep(double step, bool larger) const;
    // Start, finish and step in one call, for window defaults.
    void SetValues(double newStart, double newFinish, double newStep);
    // The three values truncated toward zero.
    void TruncateToWhole();

    // The set-up dialog's record for this range: the five values through
    // format, the number of steps ceil((finish - start) / step) as a plain
    // number (empty when the step is 0), the radio states and the speed.
    // With plainNumber the number is the quotient itself.
    void Describe(mvanimationsetuptransfer& transfer, const std::function<mvstring(double)>& format,
                  bool plainNumber = false) const;
    // Takes a record the dialog returned (after OK): the texts that evaluate,
    // the range form, the step from a number of steps (a number below 1
    // leaves the step as it was), the sign and whole-number rules, the mode
    // and the speed.
    void Apply(const mvanimationsetuptransfer& transfer, const applyoptions& options);

    // The range in the records of the windows: double start, double
    // finish, double step, word32 speed, word32 flags.
    void Write(opstream& os) const;
    void Read(ipstream& is);

    double start = 0.0;
    double finish = 10.0;
    double step = 1.0;
    int32_t speed = DefaultSpeed;
    int32_t flags = DefaultFlags;
};
