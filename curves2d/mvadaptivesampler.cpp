#include "curves2d/mvadaptivesampler.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/mvaxisobject.h"
#include "curves2d/mvcartesianequationstartupoptions.h"
#include "scenes2d/mvgrid.h"

namespace {

// The nudge of the slope tests.
constexpr double Nudge = 1e-7;
// Slopes beyond which the step becomes a tenth, and below which it returns.
constexpr double SteepSlope = 50.0;
constexpr double GentleSlope = 20.0;
constexpr double SteepDivisor = 10.0;
// The step at the edge of the domain.
constexpr double BoundaryDivisor = 100.0;
// Reduced-step samples off the window after which the step returns at once.
constexpr int OffWindowLimit = 10;
// Boundary states: none, leaving the domain, entering it.
constexpr int NoBoundary = 0;
constexpr int Leaving = 1;
constexpr int Entering = 2;
// The sample code of a valid sample skipped by the drawers.
constexpr int32_t OffWindowCode = 1;

} // namespace

mvadaptivesampler::mvadaptivesampler(mvaxisobject& curve, const mvgrid& grid, Orientation orientation)
    : curve_(curve), grid_(grid), orientation_(orientation) {
    const bool yOfX = orientation_ == Y_OF_X;
    windowLow_ = yOfX ? grid.yMin : grid.xMin;
    windowHigh_ = yOfX ? grid.yMax : grid.xMax;
    pixelLow_ = yOfX ? grid.WorldToPixelY(windowLow_) : grid.WorldToPixelX(windowLow_);
    pixelHigh_ = yOfX ? grid.WorldToPixelY(windowHigh_) : grid.WorldToPixelX(windowHigh_);
}

int32_t mvadaptivesampler::InitialRoom(const mvcartesianequationstartupoptions& options) {
    const double s = options.start;
    const double f = options.finish;
    const double h = options.step;
    if (!std::isfinite(s) || !std::isfinite(f) || !std::isfinite(h) || !(h > 0.0)) {
        return 0;
    }
    const double room = std::trunc((f - s + h) / h + 1.5);
    return room >= 1.0 && room <= MaxSamples ? static_cast<int32_t>(room) : 0;
}

int32_t mvadaptivesampler::Sample(const mvcartesianequationstartupoptions& options, SampleBuffer& buffer,
                                  int32_t& room) {
    const double finish = options.finish;
    const bool automatic = options.IsAutomatic();
    snaps_ = automatic && options.evaluateOnPips != 0;
    h_ = options.step;
    boundary_ = NoBoundary;
    reduced_ = false;
    offWindow_ = 0;
    nudgeKnown_ = false;
    previous_ = mvvalidatedmathscreenvalues();

    int32_t count = 0;
    double cursor = options.start;
    while (cursor < finish + h_) {
        if (count == room && !Grow(buffer, room, count)) {
            break;
        }
        const bool firstSample = count == 0;
        if (firstSample) {
            k_ = cursor;
            Snap(k_, h_);
            j0_ = Evaluate(y_, k_);
        } else {
            k_ = l_;
            y_ = yl_;
            j0_ = j1_;
        }
        mvvalidatedmathscreenvalues& sample = buffer[count];
        Store(sample, k_, y_, j0_);

        l_ = k_ + h_;
        Snap(l_, h_);
        l_ = std::min(l_, finish);
        j1_ = Evaluate(yl_, l_);

        if (automatic) {
            const Next next =
                boundary_ != NoBoundary ? (reduced_ ? Next::OffWindow : Next::Boundary) : SlopePass();
            if (next == Next::Boundary) {
                BoundaryPass();
            }
        }
        if (IsOffWindow(firstSample)) {
            ValueCode(sample) = OffWindowCode;
        }
        if (automatic) {
            BoundaryPass();
        }
        previous_ = sample;
        ++count;
        const double next = cursor + h_;
        if (!(next > cursor)) {
            break; // a step too small to move on
        }
        cursor = next;
    }
    return count;
}

// The pips are first + k spacing, drawn as such. The first one at or above
// value - step/2 is found by its index rather than by walking: a pip spacing
// far finer than the distance from the first pip would make the walk endless.
bool mvadaptivesampler::SnapToPip(double& value, double step, double firstPip, double spacing, double last) {
    if (!(spacing > 0.0) || !std::isfinite(firstPip)) {
        return false;
    }
    const double low = value - step / 2;
    const double high = value + step / 2;
    const auto pipAt = [&](double index) { return firstPip + index * spacing; };
    double index = std::max(0.0, std::ceil((low - firstPip) / spacing));
    if (!std::isfinite(index)) {
        return false;
    }
    // The division can round either way: settle on the first pip not below low.
    if (index > 0 && pipAt(index - 1) >= low) {
        --index;
    } else if (pipAt(index) < low) {
        ++index;
    }
    const double pip = pipAt(index);
    if (pip >= low && pip < high && pip <= last) {
        value = pip;
        return true;
    }
    return false;
}

bool mvadaptivesampler::Grow(SampleBuffer& buffer, int32_t& room, int32_t used) {
    const int64_t wanted = std::max<int64_t>(int64_t{room} + GrowthBlock, int64_t{room} * 2);
    const auto newRoom = static_cast<int32_t>(std::min<int64_t>(wanted, MaxSamples));
    if (newRoom <= room) {
        return false;
    }
    SampleBuffer grown(new (std::nothrow) mvvalidatedmathscreenvalues[newRoom]);
    if (grown == nullptr) {
        return false;
    }
    std::copy(buffer.get(), buffer.get() + used, grown.get());
    buffer = std::move(grown);
    room = newRoom;
    return true;
}

// Helpers.

int mvadaptivesampler::Evaluate(double& value, double at) {
    return curve_.EvaluateY(&value, at);
}

bool mvadaptivesampler::Slope(double u, double v, double& slope) {
    const double nudged = u + Nudge;
    if (!nudgeKnown_ || nudgedAt_ != u) {
        nudgedAt_ = u;
        nudgedCode_ = Evaluate(nudgedValue_, nudged);
        nudgeKnown_ = true;
    }
    if (nudgedCode_ < 0) {
        return false;
    }
    slope = std::fabs((nudgedValue_ - v) / (nudged - u));
    return true;
}

bool mvadaptivesampler::Snap(double& value, double step) const {
    if (!snaps_) {
        return false;
    }
    if (orientation_ == Y_OF_X) {
        return SnapToPip(value, step, grid_.GetFirstXTick(), grid_.xTickStep, grid_.xMax);
    }
    return SnapToPip(value, step, grid_.GetFirstYTick(), grid_.yTickStep, grid_.yMax);
}

void mvadaptivesampler::StepFromCurrent() {
    l_ = k_ + h_;
    j1_ = Evaluate(yl_, l_);
}

// The steepness tests of an automatic run away from a domain edge.
mvadaptivesampler::Next mvadaptivesampler::SlopePass() {
    double s0 = 0.0;
    if (!Slope(k_, y_, s0)) {
        return reduced_ ? Next::OffWindow : Next::Boundary;
    }
    if (!reduced_) {
        if (j1_ < 0) {
            return Next::Boundary;
        }
        const bool previousOff =
            previous_.firstCode == OffWindowCode || previous_.secondCode == OffWindowCode;
        if (previousOff && !Inside(y_) && !Inside(yl_)) {
            return Next::Boundary;
        }
        double s1 = 0.0;
        if (!Slope(l_, yl_, s1)) {
            return Next::Boundary;
        }
        if (s0 > SteepSlope || s1 > SteepSlope) {
            h_ /= SteepDivisor;
            StepFromCurrent();
            reduced_ = true;
            return Next::OffWindow;
        }
        return Next::Boundary;
    }
    // Reduced: back to the full step once the curve is gentle again, or at
    // once after a long stretch off the window.
    offWindow_ = Inside(y_) ? 0 : offWindow_ + 1;
    if (offWindow_ <= OffWindowLimit) {
        double s1 = 0.0;
        if (!(s0 <= GentleSlope && Slope(l_, yl_, s1) && s1 <= GentleSlope)) {
            return Next::OffWindow;
        }
        const double t = k_ + SteepDivisor * h_;
        double yt = 0.0;
        double st = 0.0;
        if (Evaluate(yt, t) < 0 || !Slope(t, yt, st) || st > GentleSlope) {
            return Next::OffWindow;
        }
    }
    h_ *= SteepDivisor;
    reduced_ = false;
    StepFromCurrent();
    return Next::Boundary;
}

// The edge of the domain: a hundredth of the step until it is crossed.
void mvadaptivesampler::BoundaryPass() {
    if (j0_ == 0 && j1_ != 0) {
        if (boundary_ == NoBoundary) {
            h_ /= BoundaryDivisor;
            StepFromCurrent();
        }
        boundary_ = Leaving;
    } else if (j0_ != 0 && j0_ != OffWindowCode && j1_ == 0) {
        if (boundary_ == NoBoundary) {
            h_ /= BoundaryDivisor;
            StepFromCurrent();
        }
        boundary_ = Entering;
    } else if ((boundary_ == Entering && j0_ == 0) || (boundary_ == Leaving && j0_ != 0)) {
        h_ *= BoundaryDivisor;
        boundary_ = NoBoundary;
        StepFromCurrent();
    }
}

// A valid sample off the window whose next point is off it too is skipped
// when the previous sample was skipped or lay off the window as well.
bool mvadaptivesampler::IsOffWindow(bool firstSample) const {
    if (j0_ != 0 || Inside(y_) || Inside(yl_)) {
        return false;
    }
    if (firstSample || ValueCode(previous_) == OffWindowCode) {
        return true;
    }
    if (previous_.firstCode < 0 || previous_.secondCode < 0) {
        return false;
    }
    const int32_t p = ValuePixel(previous_);
    return !(pixelLow_ <= p && p <= pixelHigh_);
}

void mvadaptivesampler::Store(mvvalidatedmathscreenvalues& sample, double independent, double value,
                              int code) const {
    const bool yOfX = orientation_ == Y_OF_X;
    sample.first = yOfX ? independent : value;
    sample.second = yOfX ? value : independent;
    sample.firstCode = yOfX ? 0 : code;
    sample.secondCode = yOfX ? code : 0;
    sample.screenX = grid_.WorldToPixelX(sample.first);
    sample.screenY = grid_.WorldToPixelY(sample.second);
    sample.screenSpare = 0;
}

int32_t& mvadaptivesampler::ValueCode(mvvalidatedmathscreenvalues& sample) const {
    return orientation_ == Y_OF_X ? sample.secondCode : sample.firstCode;
}

int32_t mvadaptivesampler::ValueCode(const mvvalidatedmathscreenvalues& sample) const {
    return orientation_ == Y_OF_X ? sample.secondCode : sample.firstCode;
}

int32_t mvadaptivesampler::ValuePixel(const mvvalidatedmathscreenvalues& sample) const {
    return orientation_ == Y_OF_X ? sample.screenY : sample.screenX;
}
