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
// The points a run will ask for while its step stays as it is are known
// ahead: they are evaluated together (mvexpression::EvaluateYMany), so that
// each costs far less than an evaluation on its own.
#pragma once

#include <cstdint>

#include "curves2d/mvsamplebuffer.h"

class mvcartesianequationstartupoptions;
class mvexpression;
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
    // The most points one EvaluateYMany call is given.
    static constexpr int BatchSize = 16;

    // How an automatic run steps: refined where the curve is steep and at
    // the edges of its domain, or only at the edges (inequality boundaries,
    // sampled at the plain step where they are steep).
    enum Stepping : int { STEEP_AND_EDGES = 0, EDGES_ONLY = 1 };

    mvadaptivesampler(mvexpression& curve, const mvgrid& grid, Orientation orientation,
                      Stepping stepping = STEEP_AND_EDGES);

    // The room the options ask for: trunc((f - s + h) / h + 1.5); 0 when that
    // is no usable count (a step that is not above 0, values that are not
    // finite, more than MaxSamples).
    static int32_t InitialRoom(const mvcartesianequationstartupoptions& options);
    // Samples over the options' range into samples, with room for room
    // samples at first (InitialRoom), more as needed; returns the number of
    // samples taken. When no more memory can be had, sampling stops with the
    // samples taken so far; when none at all, none are kept.
    int32_t Sample(const mvcartesianequationstartupoptions& options, int32_t room, mvsamplebuffer& samples);

    // The first pip of first + k spacing (k = 0, 1 ... while the pip is at
    // most last) within half a step of value replaces it: true, else false
    // with value unchanged.
    static bool SnapToPip(double& value, double step, double firstPip, double spacing, double last);

private:
    // Where an iteration goes after the slope tests.
    enum class Next { Boundary, OffWindow };
    // What the rules read of the sample before the current one.
    struct previoussample {
        int32_t code = 0;  // of its dependent value
        int32_t pixel = 0; // of its dependent value
    };

    int32_t Run(const mvcartesianequationstartupoptions& options, mvsamplebuffer::collector& collected);
    // How a steady stretch ended: the run goes on (its loop tests whether
    // it is over), the general step takes the next sample (it changes the
    // step, or its point is not among those made ahead), or the run stops.
    enum class Steady { Continue, Changes, Stops };
    // Whether the step stays as it is until a test asks otherwise: no
    // reduced step.
    [[gnu::always_inline]] inline bool IsSteady() const;
    [[gnu::always_inline]] static inline bool EdgeChanges(int boundary, int j0, int j1);
    // Takes the samples after the first while the run is steady, as the
    // general step would, in a loop that keeps its state at hand; a sample
    // that changes the step is left, untaken, to the general step.
    Steady RunSteady(mvsamplebuffer::collector& collected, int32_t& taken, double& position);
    template <bool YOfX, bool SlopeTests>
    Steady RunSteadyAs(mvsamplebuffer::collector& collected, int32_t& taken, double& position);
    // The code of every sample of a batch that the rules would take without
    // a change, from index from on, when no point needs a look of its own:
    // else NotPlain.
    static constexpr int32_t NotPlain = -1;
    template <bool SlopeTests> int32_t PlainCode(int from, bool previousSkipped);
    template <bool YOfX>
    [[gnu::noinline]] Steady TakePlain(mvsamplebuffer::collector::writer& out, int& current, int32_t& count,
                                       double& cursor, int32_t code) const;
    // Room for the steady loop's samples, count of them at most.
    [[gnu::noinline]] static mvsamplebuffer::collector::writer
    MakeRoom(mvsamplebuffer::collector& collected, mvsamplebuffer::collector::writer written, int count);
    // The helpers of one step, called for every sample, are inlined.

    // f at the run's next point: from the evaluations made ahead when they
    // hold it, else the points from this one on are evaluated ahead, as the
    // step now stands.
    [[gnu::always_inline]] inline int EvaluateNext(double& value, double at);
    // f at any other point: from the evaluations made ahead when they hold
    // it, else alone.
    [[gnu::always_inline]] inline int Evaluate(double& value, double at);
    // Looks for the point among the evaluations made ahead, near where the
    // last one was found (aheadTaken_ is then its index).
    [[gnu::always_inline]] inline bool TakeAhead(double at, double& value, int& code);
    // Evaluates together the next points of the run from `from` on while the
    // step stays as it is.
    void EvaluateAhead(double from);
    // The same after the last point made ahead, which is kept as the first.
    void EvaluateAheadFromLast();
    // Makes and evaluates the points from index first on, from `from`.
    void EvaluateAheadInto(int first, double from);
    // The run's point after u as the step stands: snapped, never past the
    // finish.
    double NextPoint(double u) const;
    // f(u + d) for the slope at u: from the nudged points evaluated together,
    // else those of the points made ahead from u on are evaluated together
    // (u alone when it is not among them). The nudges are made only when a
    // slope test asks, so a stretch off the window, which needs none, costs
    // one evaluation a point.
    int EvaluateNudged(double& value, double u);
    // The same for the point made ahead at index.
    [[gnu::always_inline]] inline int EvaluateNudgedAhead(double& value, int index);
    // Evaluates together the nudges of the points made ahead from index on
    // that are not known yet.
    [[gnu::noinline]] void EvaluateNudgesFrom(int index);
    // The slope |f(u + d) - v| / ((u + d) - u), kept as its two terms: it is
    // only compared with a limit, which rarely needs the division.
    struct slope {
        double rise = 0.0;
        double run = 0.0;

        // Whether the quotient, as the division rounds it, is above limit,
        // or at most limit (neither when it is not a number).
        inline bool IsAbove(double limit) const;
        inline bool IsAtMost(double limit) const;
    };

    // The slope at u with value v: false when f(u + d) fails.
    [[gnu::always_inline]] inline bool Slope(double u, double v, slope& result);
    // The same at a point off the run (the look ahead of a reduced step).
    bool SlopeAside(double u, double v, slope& result);
    bool Inside(double value) const { return value >= windowLow_ && value <= windowHigh_; }
    bool InsidePixels(int32_t pixel) const { return pixelLow_ <= pixel && pixel <= pixelHigh_; }
    // Snaps to the pip within half a step, if any.
    void Snap(double& value, double step) const;
    // L = K + h and its value, after the step changed.
    void StepFromCurrent();
    [[gnu::always_inline]] inline Next SlopePass();
    [[gnu::always_inline]] inline void BoundaryPass();
    [[gnu::always_inline]] inline bool IsOffWindow(bool firstSample) const;
    [[gnu::always_inline]] inline POINT PixelOf(double independent, double value) const;

    mvexpression& curve_;
    const mvgrid& grid_;
    Orientation orientation_;
    Stepping stepping_;
    double windowLow_; // the dependent variable's window range
    double windowHigh_;
    int32_t pixelLow_; // its pixel positions
    int32_t pixelHigh_;
    bool snaps_ = false;
    bool automatic_ = false;
    double finish_ = 0.0;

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
    previoussample previous_;
    // The last slope worked out, at u = nudgedAt_, with the code of f(u + d):
    // the next point's slope is the following current point's.
    double nudgedAt_ = 0.0;
    slope nudgedSlope_;
    int nudgedCode_ = 0;
    bool nudgeKnown_ = false;
    // Evaluations made ahead (EvaluateAhead), where to look first and where
    // the last point was found; their number grows from FewestAhead to
    // AheadCount while the run follows them.
    static constexpr int AheadCount = BatchSize;
    // Room for them after the point kept from the ones before.
    static constexpr int AheadRoom = AheadCount + 1;
    static constexpr int FewestAhead = 4;
    static constexpr int NotAhead = -1;
    int aheadSize_ = FewestAhead;
    double aheadAt_[AheadRoom] = {};
    double aheadValue_[AheadRoom] = {};
    int aheadCode_[AheadRoom] = {};
    int aheadCount_ = 0;
    int aheadHint_ = 0;
    int aheadTaken_ = NotAhead;
    // The step they were made with.
    double aheadStep_ = 0.0;
    // Their pixels along the independent axis and across it (of the value),
    // worked out together.
    int32_t aheadAlongPixel_[AheadRoom] = {};
    int32_t aheadAcrossPixel_[AheadRoom] = {};
    // f 1e-7 beyond the points made ahead, and whether the slope there is
    // steep, known from index nudgeFrom_ on (EvaluateNudged).
    double nudgeValue_[AheadRoom] = {};
    int nudgeCode_[AheadRoom] = {};
    bool nudgeSteep_[AheadRoom] = {};
    int nudgeFrom_ = AheadRoom;
    // The first point's nudge is known whatever nudgeFrom_ says (it was the
    // last of the points made before).
    bool firstNudged_ = false;
};
