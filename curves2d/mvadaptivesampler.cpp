#include "curves2d/mvadaptivesampler.h"

#include <algorithm>
#include <cmath>

#include "curves2d/mvcartesianequationstartupoptions.h"
#include "expressions/mvexpression.h"
#include "scenes2d/mvgrid.h"

namespace {

// The nudge of the slope tests.
constexpr double Nudge = 1e-7;
// Slopes beyond which the step becomes a tenth, and below which it returns.
constexpr double SteepSlope = 50.0;
constexpr double GentleSlope = 20.0;
// The relative margin within which a slope is divided out (slope::IsAbove):
// far above the products' roundings (2^-52 each), far below any quotient's
// distance from the limits that matters.
constexpr double SlopeMargin = 0x1p-40;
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
constexpr int32_t OffWindowCode = mvsamplebuffer::OffWindowCode;

} // namespace

mvadaptivesampler::mvadaptivesampler(mvexpression& curve, const mvgrid& grid, Orientation orientation,
                                     Stepping stepping)
    : curve_(curve), grid_(grid), orientation_(orientation), stepping_(stepping) {
    const bool yOfX = orientation_ == Y_OF_X;
    windowLow_ = yOfX ? grid.yMin : grid.xMin;
    windowHigh_ = yOfX ? grid.yMax : grid.xMax;
    pixelLow_ = yOfX ? grid.WorldToPixelY(windowLow_) : grid.WorldToPixelX(windowLow_);
    pixelHigh_ = yOfX ? grid.WorldToPixelY(windowHigh_) : grid.WorldToPixelX(windowHigh_);
}

int32_t mvadaptivesampler::InitialRoom(const mvcartesianequationstartupoptions& options) {
    const double s = options.GetStart();
    const double f = options.GetFinish();
    const double h = options.GetStep();
    if (!std::isfinite(s) || !std::isfinite(f) || !std::isfinite(h) || !(h > 0.0)) {
        return 0;
    }
    const double room = std::trunc((f - s + h) / h + 1.5);
    return room >= 1.0 && room <= MaxSamples ? static_cast<int32_t>(room) : 0;
}

int32_t mvadaptivesampler::Sample(const mvcartesianequationstartupoptions& options, int32_t room,
                                  mvsamplebuffer& samples) {
    samples.Clear();
    // The collector keeps its room from one curve to the next; a curve
    // sampled while another is (no curve does that yet) takes its own.
    static thread_local mvsamplebuffer::collector shared;
    static thread_local bool sharedInUse = false;
    mvsamplebuffer::collector own;
    mvsamplebuffer::collector& collected = sharedInUse ? own : shared;
    const bool usesShared = &collected == &shared;
    sharedInUse = sharedInUse || usesShared;
    int32_t count = 0;
    if (collected.Restart(static_cast<size_t>(std::max(room, 0)))) {
        count = Run(options, collected);
        if (!samples.Keep(collected)) {
            count = 0;
        }
    }
    if (usesShared) {
        sharedInUse = false;
    }
    return count;
}

int32_t mvadaptivesampler::Run(const mvcartesianequationstartupoptions& options,
                               mvsamplebuffer::collector& collected) {
    const double finish = options.GetFinish();
    const bool automatic = options.IsAutomatic();
    snaps_ = automatic && options.GetEvaluateOnPips() != 0;
    automatic_ = automatic;
    finish_ = finish;
    aheadCount_ = 0;
    aheadHint_ = 0;
    aheadSize_ = FewestAhead;
    aheadTaken_ = NotAhead;
    nudgeFrom_ = AheadRoom;
    h_ = options.GetStep();
    boundary_ = NoBoundary;
    reduced_ = false;
    offWindow_ = 0;
    nudgeKnown_ = false;
    previous_ = previoussample();

    int32_t count = 0;
    double cursor = options.GetStart();
    while (cursor < finish + h_) {
        if (count == MaxSamples) {
            break;
        }
        if (count > 0 && IsSteady()) {
            const Steady steady = RunSteady(collected, count, cursor);
            if (steady == Steady::Stops) {
                break;
            }
            if (steady == Steady::Continue) {
                continue;
            }
        }
        const bool firstSample = count == 0;
        if (firstSample) {
            k_ = cursor;
            if (snaps_) {
                Snap(k_, h_);
            }
            j0_ = EvaluateNext(y_, k_);
        } else {
            k_ = l_;
            y_ = yl_;
            j0_ = j1_;
        }
        const POINT pixel = PixelOf(k_, y_);
        if (!collected.Add(pixel, k_, j0_)) {
            break;
        }

        l_ = k_ + h_;
        if (snaps_) {
            Snap(l_, h_);
        }
        l_ = std::min(l_, finish);
        j1_ = EvaluateNext(yl_, l_);

        if (automatic && stepping_ == STEEP_AND_EDGES) {
            const Next next =
                boundary_ != NoBoundary ? (reduced_ ? Next::OffWindow : Next::Boundary) : SlopePass();
            if (next == Next::Boundary) {
                BoundaryPass();
            }
        }
        int32_t code = j0_;
        if (IsOffWindow(firstSample)) {
            code = OffWindowCode;
            collected.SetLastCode(code);
        }
        if (automatic) {
            BoundaryPass();
        }
        previous_ = {code, orientation_ == Y_OF_X ? pixel.y : pixel.x};
        ++count;
        const double next = cursor + h_;
        if (!(next > cursor)) {
            break; // a step too small to move on
        }
        cursor = next;
    }
    return count;
}

bool mvadaptivesampler::IsSteady() const {
    return !reduced_;
}

// Whether the boundary passes of a sample with codes j0 and j1 change the
// step or the boundary state: away from an edge when the curve is about to
// leave or enter its domain; at one, when it is crossed or the curve turns
// back.
bool mvadaptivesampler::EdgeChanges(int boundary, int j0, int j1) {
    if (boundary == NoBoundary) {
        return (j0 == 0 && j1 != 0) || (j0 != 0 && j0 != OffWindowCode && j1 == 0);
    }
    return boundary == Leaving ? j0 != 0 : j0 == 0;
}

// One step of Run with what cannot happen while the step is steady left
// out: the slope tests can only reduce the step, the domain's edge can only
// start or end, and either change is left to Run's general step. At an
// edge no slope is tested. The points are points made ahead with the step
// as it is, with their pixels and window tests worked out together, so each
// one's next point is the one after it; the last one is kept as the first of
// the next points made. A sample is taken only once it is known that nothing
// changes. The state lives in locals here (stores of samples would otherwise
// reload it) and goes back to the members on the way out.
mvadaptivesampler::Steady mvadaptivesampler::RunSteady(mvsamplebuffer::collector& collected, int32_t& taken,
                                                       double& position) {
    const int current = aheadTaken_;
    if (current == NotAhead || current >= aheadCount_ || aheadAt_[current] != l_ || aheadStep_ != h_) {
        return Steady::Changes;
    }
    // A loop for each orientation and for slope tests or none, so that
    // neither is tested at every sample.
    const bool slopeTests = automatic_ && stepping_ == STEEP_AND_EDGES && boundary_ == NoBoundary;
    if (orientation_ == Y_OF_X) {
        return slopeTests ? RunSteadyAs<true, true>(collected, taken, position)
                          : RunSteadyAs<true, false>(collected, taken, position);
    }
    return slopeTests ? RunSteadyAs<false, true>(collected, taken, position)
                      : RunSteadyAs<false, false>(collected, taken, position);
}

template <bool YOfX, bool SlopeTests>
mvadaptivesampler::Steady mvadaptivesampler::RunSteadyAs(mvsamplebuffer::collector& collected, int32_t& taken,
                                                         double& position) {
    int current = aheadTaken_;
    constexpr bool slopeTests = SlopeTests;
    constexpr bool yOfX = YOfX;
    const bool automatic = automatic_;
    const int boundary = boundary_;
    const double h = h_;
    const double finish = finish_;
    const double low = windowLow_;
    const double high = windowHigh_;
    const int32_t pixelLow = pixelLow_;
    const int32_t pixelHigh = pixelHigh_;
    int32_t count = taken;
    double cursor = position;
    // What the rules read of the sample before: skipped, or off the window.
    previoussample previous = previous_;
    bool previousSkipped = previous.code == OffWindowCode;
    bool previousOff = previousSkipped || (previous.code >= 0 && !InsidePixels(previous.pixel));
    Steady result = Steady::Continue;
    // Samples go straight into room made for a batch's points at a time.
    mvsamplebuffer::collector::writer out = collected.MakeRoom(0);
    bool batchStarts = true;
    while (cursor < finish + h && count < MaxSamples) {
        if (current + 1 == aheadCount_) {
            EvaluateAheadFromLast();
            current = 0;
            batchStarts = true;
        }
        if (batchStarts) {
            batchStarts = false;
            const int32_t code = PlainCode<SlopeTests>(current, previousSkipped);
            const int points = aheadCount_ - 1 - current;
            if (code != NotPlain && out.Room() < points) {
                out = MakeRoom(collected, out, points);
            }
            if (code != NotPlain && out.Room() >= points) {
                const int first = current;
                const Steady plain = TakePlain<YOfX>(out, current, count, cursor, code);
                if (current > first) {
                    previous = {code, aheadAcrossPixel_[current - 1]};
                    previousSkipped = code == OffWindowCode;
                    previousOff = previousSkipped || !InsidePixels(previous.pixel);
                }
                if (plain == Steady::Stops) {
                    result = plain;
                    break;
                }
                continue;
            }
        }
        const int next = current + 1;
        const int j0 = aheadCode_[current];
        const int j1 = aheadCode_[next];
        if (automatic && EdgeChanges(boundary, j0, j1)) {
            result = Steady::Changes;
            break;
        }
        const double y = aheadValue_[current];
        const double yl = aheadValue_[next];
        const bool bothOff = !(y >= low && y <= high) && !(yl >= low && yl <= high);
        if (slopeTests && j1 >= 0 && !(previousSkipped && bothOff)) {
            if (current < nudgeFrom_) {
                EvaluateNudgesFrom(current);
            }
            if (nudgeCode_[current] >= 0 && nudgeCode_[next] >= 0 &&
                (nudgeSteep_[current] || nudgeSteep_[next])) {
                result = Steady::Changes;
                break;
            }
        }
        const bool skipped = j0 == 0 && bothOff && previousOff;
        const int32_t along = aheadAlongPixel_[current];
        const int32_t across = aheadAcrossPixel_[current];
        const POINT pixel = yOfX ? POINT{along, across} : POINT{across, along};
        previous = {skipped ? OffWindowCode : j0, across};
        if (out.IsFull()) {
            out = MakeRoom(collected, out, aheadCount_ - next);
            if (out.IsFull()) {
                result = Steady::Stops;
                break;
            }
        }
        out.Put(pixel, aheadAt_[current], previous.code);
        previousSkipped = skipped;
        previousOff = skipped || (previous.code >= 0 && !(pixelLow <= across && across <= pixelHigh));
        current = next;
        ++count;
        const double following = cursor + h;
        if (!(following > cursor)) {
            result = Steady::Stops;
            break;
        }
        cursor = following;
    }
    collected.Commit(out);
    taken = count;
    position = cursor;
    // The general step goes on from the current point.
    l_ = aheadAt_[current];
    yl_ = aheadValue_[current];
    j1_ = aheadCode_[current];
    aheadTaken_ = current;
    aheadHint_ = current + 1;
    previous_ = previous;
    return result;
}

// A batch whose points from index from on are all valid, and all inside
// the window or all off it after a skipped sample, takes no rule's look at
// each point: inside, the slope tests (nudges evaluated here, as the first
// point's test would) pass unless one is steep, and every sample is drawn;
// off the window, none is tested and every sample is skipped. So the
// samples of such a batch are taken plainly, with that code.
template <bool SlopeTests> int32_t mvadaptivesampler::PlainCode(int from, bool previousSkipped) {
    // At an edge that the curve enters, a valid point ends the stretch.
    if (automatic_ && boundary_ == Entering) {
        return NotPlain;
    }
    const int end = aheadCount_;
    bool valid = true;
    bool inside = true;
    bool outside = true;
    for (int i = from; i < end; ++i) {
        const bool in = aheadValue_[i] >= windowLow_ && aheadValue_[i] <= windowHigh_;
        valid &= aheadCode_[i] == 0;
        inside &= in;
        outside &= !in;
    }
    if (!valid || !(inside || (outside && previousSkipped))) {
        return NotPlain;
    }
    if (outside) {
        return OffWindowCode;
    }
    if constexpr (SlopeTests) {
        if (from < nudgeFrom_) {
            EvaluateNudgesFrom(from);
        }
        bool steep = false;
        for (int i = from; i < end; ++i) {
            steep |= nudgeSteep_[i];
        }
        if (steep) {
            return NotPlain;
        }
    }
    return 0;
}

// Takes the batch's points from current on (each but the last, whose next
// point is not made yet), all with code, while the run goes on. A function
// of its own whose loop works on copies of the run's position and writer:
// inlined, the caller's cursor, kept in memory across its calls, was
// stored and read again at every sample, each sample waiting for the store.
template <bool YOfX>
mvadaptivesampler::Steady mvadaptivesampler::TakePlain(mvsamplebuffer::collector::writer& out, int& current,
                                                       int32_t& count, double& cursor, int32_t code) const {
    const int last = aheadCount_ - 1;
    const double h = h_;
    const double end = finish_ + h;
    int point = current;
    int32_t taken = count;
    double position = cursor;
    mvsamplebuffer::collector::writer written = out;
    Steady result = Steady::Continue; // the run's own test ends it
    for (; point < last && position < end && taken < MaxSamples; ++point) {
        const int32_t along = aheadAlongPixel_[point];
        const int32_t across = aheadAcrossPixel_[point];
        written.Put(YOfX ? POINT{along, across} : POINT{across, along}, aheadAt_[point], code);
        ++taken;
        const double following = position + h;
        if (!(following > position)) {
            ++point;
            result = Steady::Stops;
            break;
        }
        position = following;
    }
    current = point;
    count = taken;
    cursor = position;
    out = written;
    return result;
}

// Counts the samples written and makes room for count more (none when
// there is no memory for one). The writer goes by value, so that the loop
// keeps it in registers.
mvsamplebuffer::collector::writer mvadaptivesampler::MakeRoom(mvsamplebuffer::collector& collected,
                                                              mvsamplebuffer::collector::writer written,
                                                              int count) {
    collected.Commit(written);
    return collected.MakeRoom(static_cast<size_t>(count));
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

// Helpers.

int mvadaptivesampler::EvaluateNext(double& value, double at) {
    int code = 0;
    if (!TakeAhead(at, value, code)) {
        // A run that took the points made ahead to their end goes on as
        // they foresaw: more are made next time. One that left them (the
        // step changed) starts again with few, so that little is wasted.
        const bool followed = aheadHint_ >= aheadCount_ - 1;
        aheadSize_ = followed ? std::min(2 * aheadSize_, AheadCount) : FewestAhead;
        EvaluateAhead(at);
        aheadHint_ = 1;
        aheadTaken_ = 0;
        value = aheadValue_[0];
        code = aheadCode_[0];
    }
    return code;
}

int mvadaptivesampler::Evaluate(double& value, double at) {
    int code = 0;
    return TakeAhead(at, value, code) ? code : curve_.EvaluateY(&value, at);
}

// The run asks for the points about in the order they were made: it asks
// for the next point before the point beside the current one, and passes
// over a point beside another where it has no slope test. The points near
// the last one taken are looked at.
bool mvadaptivesampler::TakeAhead(double at, double& value, int& code) {
    // Where to look, nearest first.
    constexpr int Offsets[] = {0, 1, -1, 2, -2};
    for (const int offset : Offsets) {
        const int i = aheadHint_ + offset;
        if (i >= 0 && i < aheadCount_ && aheadAt_[i] == at) {
            aheadHint_ = std::max(aheadHint_, i + 1);
            aheadTaken_ = i;
            value = aheadValue_[i];
            code = aheadCode_[i];
            return true;
        }
    }
    return false;
}

// The next point is snap(u + h), never past the finish, as the run steps;
// the run ends at the finish.
void mvadaptivesampler::EvaluateAhead(double from) {
    firstNudged_ = false;
    EvaluateAheadInto(0, from);
}

// The last point made ahead becomes the first, with its nudge when it is
// known, and the points after it are made: a steady run reads each point
// with the one after it.
void mvadaptivesampler::EvaluateAheadFromLast() {
    const int last = aheadCount_ - 1;
    aheadAt_[0] = aheadAt_[last];
    aheadValue_[0] = aheadValue_[last];
    aheadCode_[0] = aheadCode_[last];
    aheadAlongPixel_[0] = aheadAlongPixel_[last];
    aheadAcrossPixel_[0] = aheadAcrossPixel_[last];
    firstNudged_ = last >= nudgeFrom_;
    if (firstNudged_) {
        nudgeValue_[0] = nudgeValue_[last];
        nudgeCode_[0] = nudgeCode_[last];
        nudgeSteep_[0] = nudgeSteep_[last];
    }
    aheadSize_ = std::min(2 * aheadSize_, AheadCount);
    EvaluateAheadInto(1, NextPoint(aheadAt_[0]));
}

double mvadaptivesampler::NextPoint(double u) const {
    double next = u + h_;
    if (snaps_) {
        Snap(next, h_);
    }
    return std::min(next, finish_);
}

void mvadaptivesampler::EvaluateAheadInto(int first, double from) {
    const int end = first + aheadSize_;
    const double finish = finish_;
    int count = first;
    aheadAt_[count++] = from;
    if (!(from >= finish) && snaps_) {
        for (double u = NextPoint(from); count < end; u = NextPoint(u)) {
            aheadAt_[count++] = u;
            if (u >= finish) {
                break;
            }
        }
    } else if (!(from >= finish)) {
        // Held to the finish, the point after u is min(v + h, finish) for
        // the sum v that gave u: only the sums carry from point to point, an
        // addition's wait each.
        const double h = h_;
        for (double v = from + h; count < end; v += h) {
            const double u = std::min(v, finish);
            aheadAt_[count++] = u;
            if (u >= finish) {
                break;
            }
        }
    }
    curve_.EvaluateYMany(aheadAt_ + first, count - first, aheadValue_ + first, aheadCode_ + first);
    aheadCount_ = count;
    aheadStep_ = h_;
    nudgeFrom_ = AheadRoom;
    const int made = count - first;
    if (orientation_ == Y_OF_X) {
        grid_.WorldToPixelsX(aheadAt_ + first, made, aheadAlongPixel_ + first);
        grid_.WorldToPixelsY(aheadValue_ + first, made, aheadAcrossPixel_ + first);
    } else {
        grid_.WorldToPixelsY(aheadAt_ + first, made, aheadAlongPixel_ + first);
        grid_.WorldToPixelsX(aheadValue_ + first, made, aheadAcrossPixel_ + first);
    }
}

int mvadaptivesampler::EvaluateNudged(double& value, double u) {
    int index = aheadTaken_;
    if (index == NotAhead || aheadAt_[index] != u) {
        const double* const aheadEnd = aheadAt_ + aheadCount_;
        index = static_cast<int>(std::find(static_cast<const double*>(aheadAt_), aheadEnd, u) - aheadAt_);
    }
    if (index < aheadCount_) {
        return EvaluateNudgedAhead(value, index);
    }
    return curve_.EvaluateY(&value, u + Nudge);
}

int mvadaptivesampler::EvaluateNudgedAhead(double& value, int index) {
    if (index < nudgeFrom_) {
        EvaluateNudgesFrom(index);
    }
    value = nudgeValue_[index];
    return nudgeCode_[index];
}

void mvadaptivesampler::EvaluateNudgesFrom(int index) {
    const int end = std::min(nudgeFrom_, aheadCount_);
    nudgeFrom_ = index;
    // The first point's nudge may have come with it from the points before.
    const int from = index == 0 && firstNudged_ ? 1 : index;
    double at[AheadRoom];
    for (int i = from; i < end; ++i) {
        at[i - from] = aheadAt_[i] + Nudge;
    }
    curve_.EvaluateYMany(at, end - from, nudgeValue_ + from, nudgeCode_ + from);
    for (int i = from; i < end; ++i) {
        const slope s{std::fabs(nudgeValue_[i] - aheadValue_[i]), at[i - from] - aheadAt_[i]};
        nudgeSteep_[i] = nudgeCode_[i] >= 0 && s.IsAbove(SteepSlope);
    }
}

// The slope at a point is asked for twice, as the next point and then as
// the current one: it is worked out once (v is always f(u), so u tells it).
bool mvadaptivesampler::Slope(double u, double v, slope& result) {
    if (!nudgeKnown_ || nudgedAt_ != u) {
        double value = 0.0;
        nudgedAt_ = u;
        nudgedCode_ = EvaluateNudged(value, u);
        nudgedSlope_ = {std::fabs(value - v), (u + Nudge) - u};
        nudgeKnown_ = true;
    }
    result = nudgedSlope_;
    return nudgedCode_ >= 0;
}

// T lies off the run's points: its nudge is evaluated alone, leaving the
// nudges made ahead and the slope kept for the next point as they are.
bool mvadaptivesampler::SlopeAside(double u, double v, slope& result) {
    double value = 0.0;
    const int code = curve_.EvaluateY(&value, u + Nudge);
    result = {std::fabs(value - v), (u + Nudge) - u};
    return code >= 0;
}

// rise / run against a limit without dividing, where a product with a
// margin far above the roundings settles it: a rise above run · limit ·
// (1 + m) gives a quotient above the limit's next double, one below run ·
// limit · (1 - m) a quotient below the limit, whatever the roundings of
// the products. Only a quotient within the margin is divided, so every
// answer is the rounded quotient's. The run is never negative; a quotient
// that is not a number passes to the division, which answers no.
inline bool mvadaptivesampler::slope::IsAbove(double limit) const {
    const double scaled = run * limit;
    if (rise > scaled * (1 + SlopeMargin)) {
        return true;
    }
    if (rise < scaled * (1 - SlopeMargin)) {
        return false;
    }
    return rise / run > limit;
}

inline bool mvadaptivesampler::slope::IsAtMost(double limit) const {
    const double scaled = run * limit;
    if (rise < scaled * (1 - SlopeMargin)) {
        return true;
    }
    if (rise > scaled * (1 + SlopeMargin)) {
        return false;
    }
    return rise / run <= limit;
}

void mvadaptivesampler::Snap(double& value, double step) const {
    if (orientation_ == Y_OF_X) {
        SnapToPip(value, step, grid_.GetFirstXTick(), grid_.xTickStep, grid_.xMax);
    } else {
        SnapToPip(value, step, grid_.GetFirstYTick(), grid_.yTickStep, grid_.yMax);
    }
}

void mvadaptivesampler::StepFromCurrent() {
    l_ = k_ + h_;
    j1_ = EvaluateNext(yl_, l_);
}

// The steepness tests of an automatic run away from a domain edge.
mvadaptivesampler::Next mvadaptivesampler::SlopePass() {
    slope s0;
    if (!reduced_) {
        // Every way out gives the same answer: the tests that need no slope
        // go first, so that a stretch off the window takes no nudges.
        if (j1_ < 0 || (previous_.code == OffWindowCode && !Inside(y_) && !Inside(yl_))) {
            return Next::Boundary;
        }
        if (!Slope(k_, y_, s0)) {
            return Next::Boundary;
        }
        slope s1;
        if (!Slope(l_, yl_, s1)) {
            return Next::Boundary;
        }
        if (s0.IsAbove(SteepSlope) || s1.IsAbove(SteepSlope)) {
            h_ /= SteepDivisor;
            StepFromCurrent();
            reduced_ = true;
            return Next::OffWindow;
        }
        return Next::Boundary;
    }
    // Reduced: back to the full step once the curve is gentle again, or at
    // once after a long stretch off the window.
    if (!Slope(k_, y_, s0)) {
        return Next::OffWindow;
    }
    offWindow_ = Inside(y_) ? 0 : offWindow_ + 1;
    if (offWindow_ <= OffWindowLimit) {
        slope s1;
        if (!(s0.IsAtMost(GentleSlope) && Slope(l_, yl_, s1) && s1.IsAtMost(GentleSlope))) {
            return Next::OffWindow;
        }
        const double t = k_ + SteepDivisor * h_;
        double yt = 0.0;
        slope st;
        if (Evaluate(yt, t) < 0 || !SlopeAside(t, yt, st) || st.IsAbove(GentleSlope)) {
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
    // The state is set before the step moves on, so that the points
    // evaluated ahead are those of the state.
    if (j0_ == 0 && j1_ != 0) {
        const bool starts = boundary_ == NoBoundary;
        boundary_ = Leaving;
        if (starts) {
            h_ /= BoundaryDivisor;
            StepFromCurrent();
        }
    } else if (j0_ != 0 && j0_ != OffWindowCode && j1_ == 0) {
        const bool starts = boundary_ == NoBoundary;
        boundary_ = Entering;
        if (starts) {
            h_ /= BoundaryDivisor;
            StepFromCurrent();
        }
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
    if (firstSample || previous_.code == OffWindowCode) {
        return true;
    }
    if (previous_.code < 0) {
        return false;
    }
    return !InsidePixels(previous_.pixel);
}

POINT mvadaptivesampler::PixelOf(double independent, double value) const {
    if (orientation_ == Y_OF_X) {
        return {grid_.WorldToPixelX(independent), grid_.WorldToPixelY(value)};
    }
    return {grid_.WorldToPixelX(value), grid_.WorldToPixelY(independent)};
}
