// mvadaptivesampler: samples a cartesian curve (y = f(x), or x = f(y) with
// the roles exchanged) over the range of its start-up options into a
// branch's sample buffer. In automatic mode the step follows the curve:
// a tenth of the options' step where the curve is steeper than 50, a
// hundredth where it meets the edge of its domain; in manual mode every
// step is the options' step and the last sample lies at the finish. Samples
// that lie off the window together with their neighbours are marked with
// code 1, so that nothing is drawn far outside the window.
//
// The curve is evaluated through mvaxisobject::EvaluateY (f at the
// independent value); pixel positions come from the grid at sampling time.
#pragma once

#include <cstdint>
#include <memory>

#include "core/mvvalidatedmathscreenvalues.h"

class mvaxisobject;
class mvcartesianequationstartupoptions;
class mvgrid;

class mvadaptivesampler {
public:
    // Which coordinate is the independent one.
    enum Orientation : int { Y_OF_X = 0, X_OF_Y = 1 };
    // The most samples a buffer may hold: beyond it a buffer counts as one
    // that cannot be made. Dozens of samples for each pixel column of the
    // widest plot, a printed page's included, and 300 times the steps of an
    // automatic range; every sample costs at least one evaluation whenever
    // the curve is plotted, so a stored step far finer than any plot shows
    // must not keep a page busy for seconds at each change.
    static constexpr int32_t MaxSamples = 250000;
    // The buffer's smallest growth.
    static constexpr int32_t GrowthBlock = 100;

    using SampleBuffer = std::unique_ptr<mvvalidatedmathscreenvalues[]>;

    mvadaptivesampler(mvaxisobject& curve, const mvgrid& grid, Orientation orientation);

    // The room the options ask for: trunc((f - s + h) / h + 1.5); 0 when that
    // is no usable count (a step that is not above 0, values that are not
    // finite, more than MaxSamples).
    static int32_t InitialRoom(const mvcartesianequationstartupoptions& options);
    // Samples over the options' range into buffer, whose room is room (both
    // grow as needed); returns the number of samples taken. Samples are
    // never written beyond the room: when the buffer cannot grow, sampling
    // stops with the samples taken so far.
    int32_t Sample(const mvcartesianequationstartupoptions& options, SampleBuffer& buffer, int32_t& room);

    // The first pip of first + k spacing (k = 0, 1 ... while the pip is at
    // most last) within half a step of value replaces it: true, else false
    // with value unchanged.
    static bool SnapToPip(double& value, double step, double firstPip, double spacing, double last);
    // Makes room for at least GrowthBlock more samples, keeping the first
    // used ones: the room at least doubles, so that growing is linear
    // overall. False (buffer and room unchanged) when there is no memory.
    static bool Grow(SampleBuffer& buffer, int32_t& room, int32_t used);

private:
    // Where an iteration goes after the slope tests.
    enum class Next { Boundary, OffWindow };

    int Evaluate(double& value, double at);
    // |f(u + d) - v| / d at u with value v: false when f(u + d) fails.
    bool Slope(double u, double v, double& slope);
    bool Inside(double value) const { return value >= windowLow_ && value <= windowHigh_; }
    bool Snap(double& value, double step) const;
    // L = K + h and its value, after the step changed.
    void StepFromCurrent();
    Next SlopePass();
    void BoundaryPass();
    bool IsOffWindow(bool firstSample) const;
    void Store(mvvalidatedmathscreenvalues& sample, double independent, double value, int code) const;
    int32_t& ValueCode(mvvalidatedmathscreenvalues& sample) const;
    int32_t ValueCode(const mvvalidatedmathscreenvalues& sample) const;
    int32_t ValuePixel(const mvvalidatedmathscreenvalues& sample) const;

    mvaxisobject& curve_;
    const mvgrid& grid_;
    Orientation orientation_;
    double windowLow_; // the dependent variable's window range
    double windowHigh_;
    int32_t pixelLow_; // its pixel positions
    int32_t pixelHigh_;
    bool snaps_ = false;

    // One run's state: current point (K, Y, J0), next point (L, YL, J1),
    // step h, boundary state, reduced flag, off-window count, previous sample.
    double k_ = 0.0;
    double y_ = 0.0;
    int j0_ = 0;
    double l_ = 0.0;
    double yl_ = 0.0;
    int j1_ = 0;
    double h_ = 0.0;
    int boundary_ = 0;
    bool reduced_ = false;
    int offWindow_ = 0;
    mvvalidatedmathscreenvalues previous_;
    // The last nudged evaluation f(u + d): the next point's slope is the
    // following current point's, so each nudge is evaluated once.
    double nudgedAt_ = 0.0;
    double nudgedValue_ = 0.0;
    int nudgedCode_ = 0;
    bool nudgeKnown_ = false;
};
