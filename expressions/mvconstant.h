// mvconstant: one letter that an equation or object text uses as a
// parameter (the a, b and c of y = ax² + bx + c): its current value, the
// family of values it may run through (a range by step, a range by number of
// steps, or a typed list) and how it is played (by hand, as a family of
// plots, as a repeating or an up-and-down animation). Evaluator trees read
// the value where it lies (mvevaluatorconstant), so a new value needs no new
// parse. Lists, controllers and the evaluator read the public fields
// directly; the family values are rebuilt by ComputeFamilyValues whenever
// the range or the list changes.
#pragma once

#include <cstdint>
#include <memory>

#include "core/mvobject.h"
#include "core/mvstring.h"
#include "expressions/mvevaluatorconstant.h"
#include "platform/win/windef.h"

class mvconstant : public mvobject, public mvevaluatorconstant {
public:
    static constexpr int MaxPositions = 100;
    // More family members than this are not built: a range with a tiny step
    // would otherwise ask for an unbounded table (and as many curves).
    static constexpr int32_t MaxFamilyCount = 10000;
    // String ids of the words of GetDescription.
    static constexpr int MinimumWordId = 16250;
    static constexpr int MaximumWordId = 16251;
    static constexpr int StepWordId = 16252;
    static constexpr int NumberWordId = 16221;

    // Family modes: how the value may vary.
    enum : int32_t {
        FAMILY_SINGLE = 0,         // one value
        FAMILY_RANGE_BY_STEP = 1,  // minimum, maximum and step
        FAMILY_RANGE_BY_COUNT = 2, // minimum, maximum and number of steps
        FAMILY_LIST = 3,           // the typed value list
    };
    // Animation modes: how the constant is played.
    enum : int32_t {
        ANIMATION_MANUAL = 0,
        ANIMATION_FAMILY_PLOT = 1,
        ANIMATION_REPEAT = 2,
        ANIMATION_UP_AND_DOWN = 3,
    };
    // Directions of Step.
    enum : int {
        STEP_FORWARD = 0,
        STEP_BACKWARD = 1,
        STEP_RESET = 2,
    };

    // Every field at its default: value 1, range 0 to 10 by 1, the default
    // value list "0, ½, 1, √2, 2" with the user's list separator.
    mvconstant();
    explicit mvconstant(WCHAR letter);
    mvconstant(WCHAR letter, const mvstring& ownerText);
    // For reading: defaults, empty texts and no family values.
    explicit mvconstant(StreamableInit);
    ~mvconstant() override;
    mvconstant(const mvconstant&) = delete;
    mvconstant& operator=(const mvconstant&) = delete;

    // mvobject
    // The letter as a one-character text; lists compare constants by it.
    mvstring GetName() const override;
    // The value, the range ("Min: 0, Max: 10, Step: 1") or the value list.
    mvstring GetDescription() const override;

    // mvevaluatorconstant
    const double* GetValueSource() const override { return &value; }

    // The letter as the user sees it: localised in a right-to-left interface.
    mvstring GetDisplayName() const;
    // 1 when the position was recorded; 0 when MaxPositions are held.
    int AddPosition(int32_t position);
    int GetFamilyRange(double* outMinimum, double* outMaximum, double* outStep) const;
    void SetFamilyRange(double newMinimum, double newMaximum, double newStep);
    mvstring GetValueList() const { return valueList; }
    void SetValueList(const mvstring& text);
    void SetAnimationMode(int32_t mode) { animationMode = mode; }
    // 1 in family mode 0, else the family value count.
    int32_t GetFamilyCount() const;
    // Family value index, or the value when there is no such member.
    double GetFamilyValue(int32_t index) const;
    mvstring GetOwnerText() const { return ownerText; }
    // Rebuilds the family values from the range or the value list: 1 when
    // they were built, 0 when not (no memory, or a range whose step is 0 or
    // not a number, which gets the minimum alone).
    int ComputeFamilyValues();
    // Moves the value by the animation mode: forward, backward (manual mode)
    // or back to the start of the family (reset).
    void Step(int stepDirection, double amount);
    // Copies every setting but the positions and rebuilds the family values.
    mvconstant& CopyValues(const mvconstant& other);

    WCHAR letter = 0;
    int32_t positions[MaxPositions] = {}; // indices of the letter in the owner's internal form
    int32_t positionCount = 0;
    int32_t familyMode = FAMILY_SINGLE;
    int32_t animationMode = ANIMATION_MANUAL;
    int32_t used = 0; // the latest scan of the owner's text found the letter
    double value = 1.0;
    double minimum = 0.0;
    double maximum = 10.0;
    double step = 1.0;
    mvstring valueList;
    std::unique_ptr<double[]> familyValues;
    int32_t familyValueCount = 0;
    int32_t listIndex = 0;  // the family value a list animation shows
    uint8_t direction = 1;  // up-and-down animation: 1 moving on, 0 moving back
    int32_t changeTime = 0; // tick count of the last change made in the View Constant List dialog
    mvstring ownerText;     // the text of the equation or object the constant belongs to

    DECLARE_STREAMER(mvconstant, 4);

private:
    void StepRepeat();
    void StepUpAndDown();
    void Reset();
    void FillRange(double* values, int32_t count) const;
    void FillList(double* values, int32_t count) const;
    // The number of members the range or the list gives; -1 for a range
    // whose step cannot make one.
    int32_t CountFamilyMembers() const;
};
