// mvcartesianequationstartupoptions: the sampling range of a cartesian
// equation (y=f(x), x=f(y) and their inequalities): start, finish and step
// of the independent variable, either following the page's window
// (automatic) or as the user typed them (manual), and whether automatic
// samples snap to the axis pips. The equation owns one, fits it to the
// window before applying it, and every branch samples from its own copy.
#pragma once

#include <cstdint>

#include "expressions/mvequationstartupoptions.h"

class mvcartesianequationstartupoptions : public mvequationstartupoptions {
public:
    // Curve kinds: which axis the range runs along.
    enum : int32_t {
        KIND_X_OF_Y = 0, // range along y
        KIND_Y_OF_X = 1, // range along x
    };
    // Automatic ranges take this many steps across the window.
    static constexpr double StepsAcrossWindow = 800.0;

    mvcartesianequationstartupoptions() = default;
    // For reading: the defaults; the record gives the rest.
    explicit mvcartesianequationstartupoptions(StreamableInit);
    mvcartesianequationstartupoptions(const mvcartesianequationstartupoptions&) = default;
    mvcartesianequationstartupoptions& operator=(const mvcartesianequationstartupoptions&) = default;
    ~mvcartesianequationstartupoptions() override = default;

    // mvobject: the "Edit Cartesian Equation Settings" dialog: 1 OK, 2 Cancel
    // (at once without a grid).
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvequationstartupoptions: new options take the equation's curve kind;
    // fitting to the window keeps the kind and follows the window only while
    // the range is automatic.
    void TakeEquationSettings(int32_t typeCode, int32_t curveKind, mvgrid* pageGrid) override;
    void FitRangeToWindow(int32_t curveKind) override;

    // With a grid: start and finish become the window's range along the
    // curve kind's axis and the step a 800th of it.
    virtual void FitToPage();

    bool IsAutomatic() const { return manualRange_ == 0; }

    // mvobject: tracked for objects of exactly this class.
    uint64_t GetRecordStamp() const override;

    int32_t GetCurveKind() const { return curveKind_; }
    void SetCurveKind(int32_t kind) { recordStamp_.Set(curveKind_, kind); }
    int32_t GetManualRange() const { return manualRange_; }
    void SetManualRange(int32_t manual) { recordStamp_.Set(manualRange_, manual); }
    double GetStart() const { return start_; }
    void SetStart(double start) { recordStamp_.Set(start_, start); }
    double GetFinish() const { return finish_; }
    void SetFinish(double finish) { recordStamp_.Set(finish_, finish); }
    double GetStep() const { return step_; }
    void SetStep(double step) { recordStamp_.Set(step_, step); }
    uint8_t GetEvaluateOnPips() const { return evaluateOnPips_; }
    void SetEvaluateOnPips(uint8_t onPips) { recordStamp_.Set(evaluateOnPips_, onPips); }

    DECLARE_STREAMER(mvcartesianequationstartupoptions, 1);

private:
    int32_t curveKind_ = KIND_Y_OF_X;
    int32_t manualRange_ = 0; // 0 automatic, 1 manual
    double start_ = -6.0;
    double finish_ = 6.0;
    double step_ = 0.015;
    uint8_t evaluateOnPips_ = 0; // automatic samples fall on the axis pips
};
