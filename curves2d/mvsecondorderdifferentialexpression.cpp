/*
 * Integrates y'' = f(x, y, y') from one start point by fixed steps in x and shows the solution in
 * two ways. Plot runs whole passes of ComputeStep and keeps a record per point, while DrawStep
 * draws one step straight onto the page and moves the current point on. Both go through
 * EvaluateSecondDerivative and Step and share direction, the step counter and the current x, y and
 * y'. PrepareEvaluator must have run before any value can be had, and ResetToStart must follow a
 * change of direction or step, since it sets the sign and size of h.
 */
#include "curves2d/mvsecondorderdifferentialexpression.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "curves2d/mvcurvepen.h"
#include "curves2d/mvdifferentialcurve.h"
#include "curves2d/mvparametercurve.h"
#include "curves2d/mvrunpainter.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationtext.h"
#include "expressions/mvsecondaryterm.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

namespace {

using curve = mvdifferentialcurve;

// The text of the formula after y, the second-derivative mark and "=".
constexpr int FormulaStart = 3;
constexpr double AutomaticStepDivisions = 200.0;

} // namespace

// Overridden operations, in slot order.

void mvsecondorderdifferentialexpression::AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code,
                                                           int32_t kind) {
    // The base class call comes first because the test of grid_ below depends on it.
    mvexpression::AttachToEquation(grid, list, code, kind);
    if (grid_ == nullptr) {
        return;
    }
    // Each branch follows the start point with its own index, whose z is the initial gradient.
    // UpdateStep has to precede ResetToStart, which copies stepInUse into h.
    const mvpoint start = options.GetStartPoint(GetBranchIndex());
    x0 = start.x;
    y0 = start.y;
    yd0 = start.z;
    UpdateStep();
    ResetToStart();
}

int mvsecondorderdifferentialexpression::Plot() {
    if (grid_ == nullptr) {
        return 1;
    }
    // Swapping with an empty vector also gives back the old capacity, which clear would not.
    std::vector<mvvalidatedsecondorderdevalues>().swap(records);
    pointCount = 0;
    UpdateStep();
    const double width = grid_->xMax - grid_->xMin;
    // Room for one pass across the window: a width of 20 with a step of 0.01 reserves 2001
    // records. The limit is applied before the conversion to size_t, and the vector can still grow
    // if a second pass needs more.
    const auto count = static_cast<size_t>(std::min(width / stepInUse + 1.0, double{MaxPassSteps}));
    try {
        records.reserve(count);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    plotted_ = true;
    // The passes use direction for themselves, so the caller's value is saved here and put back
    // after them.
    const int32_t saved = direction;
    direction = FORWARD;
    ResetToStart();
    const auto pass = [this] {
        for (int32_t steps = 1;; ++steps) {
            const bool proceed = ComputeStep();
            ++stepCounter;
            // The limits are tested after the step, so a pass tries at least one record even when
            // the start point is outside the window.
            if (!proceed || !PassGoesOn(steps)) {
                return;
            }
        }
    };
    pass();
    // ComputeStep sets FINISHED when the formula has no value, and that cancels the backward pass
    // as well. Otherwise the second pass begins again at the start point, after direction has been
    // set so that h turns negative.
    if (StopsOffScreen() && direction != FINISHED) {
        direction = BACKWARD;
        ResetToStart();
        pass();
    }
    direction = saved;
    pointCount = static_cast<int32_t>(records.size());
    return 1;
}

int mvsecondorderdifferentialexpression::PrepareEvaluator() {
    mvexpression::PrepareEvaluator();
    evaluator.SetMainVariableName(mvstring(u"x"));
    for (const char16_t* name : {u"y", u"y'"}) {
        // Terms that exist already are kept, so preparing again adds no duplicates. Both names
        // must be known before Parse meets them in the formula.
        if (evaluator.FindSecondaryTerm(mvstring(name)) == nullptr) {
            evaluator.AddSecondaryTerm(mvstring(name), 0.0);
        }
    }
    yTerm_ = evaluator.FindSecondaryTerm(mvstring(u"y"));
    ydTerm_ = evaluator.FindSecondaryTerm(mvstring(u"y'"));
    return evaluator.Parse(mvequationtext::TextFrom(GetText(), FormulaStart));
}

// New operations.

int mvsecondorderdifferentialexpression::EvaluateSecondDerivative(double* out, double atX, double atY,
                                                                  double atYd) {
    // Before PrepareEvaluator has found the two terms there is nothing to evaluate, and the caller
    // gets 0 with a failure code.
    if (yTerm_ == nullptr || ydTerm_ == nullptr) {
        *out = 0.0;
        return curve::NoValueCode;
    }
    // y and y' reach the formula through the evaluator's terms, not as arguments, so each call has
    // to set both anew; x alone is passed to Evaluate.
    yTerm_->SetValue(atY);
    ydTerm_->SetValue(atYd);
    return evaluator.Evaluate(out, atX);
}

// A typed or stored step that is not a positive number counts as the
// automatic one, and no step is finer than a hundred-thousandth of the
// window's width: a pass across the window then stays bounded.
void mvsecondorderdifferentialexpression::UpdateStep() {
    if (grid_ == nullptr) {
        return;
    }
    const double width = grid_->xMax - grid_->xMin;
    // A window 20 wide gives min(0.01, 0.1) = 0.01, and one 1 wide gives min(0.01, 0.005) = 0.005.
    const double automatic = std::min(MaxAutomaticStep, width / AutomaticStepDivisions);
    // The negated comparison also catches NaN, which "step <= 0.0" would let through.
    const bool useAutomatic = (options.flags & mvsecondorderdestartupoptions::FLAG_AUTO_STEP) != 0 ||
                              !(options.step > 0.0) || !std::isfinite(options.step);
    // For a width of 20 the floor is 0.0002, or 100000 steps across the window, well under
    // MaxPassSteps.
    stepInUse = std::max(useAutomatic ? automatic : options.step, width * MinStepFraction);
}

void mvsecondorderdifferentialexpression::ResetToStart() {
    x = x0;
    y = y0;
    yd = yd0;
    h = direction == BACKWARD ? -stepInUse : stepInUse;
    stepCounter = 0;
}

bool mvsecondorderdifferentialexpression::ComputeStep() {
    mvvalidatedsecondorderdevalues record;
    // The first call of a pass records the start point set by ResetToStart. Later calls take over
    // the point the previous call computed, with its codes, so a missing value is marked on the
    // record it belongs to.
    if (stepCounter >= 1) {
        x = nextX_;
        y = nextY_;
        yd = nextYd_;
        record.firstCode = nextXCode_;
        record.secondCode = nextYCode_;
    }
    record.first = x;
    record.second = y;
    record.screenX = grid_->WorldToPixelX(x);
    record.screenY = grid_->WorldToPixelY(y);
    record.gradient = yd;
    // The gradient is placed on the page's y scale, so that y' can be drawn in the same window as
    // y.
    record.gradientScreenY = grid_->WorldToPixelY(yd);

    nextXCode_ = curve::ValidCode;
    nextYCode_ = curve::ValidCode;
    bool proceed = true;
    double a = 0.0;
    if (EvaluateSecondDerivative(&a, x, y, yd) != 0) {
        // The computation ends here, in both directions.
        nextXCode_ = nextYCode_ = curve::NoValueCode;
        direction = FINISHED;
        // Where the corrector has no value the pass goes on from the predicted point, and the next
        // record carries the code.
        proceed = false;
    } else if (!Step(a, nextX_, nextY_, nextYd_)) {
        nextYCode_ = curve::NoValueCode;
    }
    // Skipped when the formula failed at this point, as the next point was then not computed and
    // still holds older values.
    if (proceed && curve::MarkOffWindow(*grid_, record, records, stepCounter == 0, nextX_, nextY_)) {
        proceed = !StopsOffScreen();
    }
    // The record is stored even when the pass is to end, so the last point is part of the curve.
    return curve::Store(records, record) && proceed;
}

// Helpers.

// Heun's method on (y, y'): both predicted by Taylor's first terms, then
// corrected with the mean second derivative, which is exact wherever y''
// is constant.
bool mvsecondorderdifferentialexpression::Step(double a, double& nextX, double& nextY, double& nextYd) {
    nextX = x + h;
    const double predictedYd = yd + h * a;
    // Example with y'' = x from x = y = y' = 0 and h = 0.1: a is 0, so both predictions are 0, and
    // a1 at x = 0.1 is 0.1. The corrected y is 0.01 * 0.1 / 6, about 0.000167, which equals x^3 /
    // 6, and the corrected y' is 0.005, which equals x^2 / 2.
    const double predictedY = y + h * yd + h * h * a * 0.5;
    double a1 = 0.0;
    if (EvaluateSecondDerivative(&a1, nextX, predictedY, predictedYd) != 0) {
        nextY = predictedY;
        nextYd = predictedYd;
        return false;
    }
    // The weights 2 and 1 come from integrating twice a y'' that runs in a straight line from a to
    // a1; y' needs one integration and so takes the plain mean.
    const double correctedY = y + h * yd + h * h * (2.0 * a + a1) / 6.0;
    const double correctedYd = yd + h * (a + a1) * 0.5;
    // An overflow in the corrector counts as a missing value, so the caller gets the prediction
    // and false.
    if (!std::isfinite(correctedY) || !std::isfinite(correctedYd)) {
        nextY = predictedY;
        nextYd = predictedYd;
        return false;
    }
    nextY = correctedY;
    nextYd = correctedYd;
    return true;
}

bool mvsecondorderdifferentialexpression::PassGoesOn(int32_t steps) const {
    // The test for no records also guards the call of back() below.
    if (steps >= MaxPassSteps || records.empty()) {
        return false;
    }
    const double last = records.back().first;
    // The extra step lets the curve run past the edge, so its line reaches the border instead of
    // ending just inside. With xMax = 10 and a step of 0.01, a last record at 10.005 still allows
    // another step.
    return direction == BACKWARD ? last >= grid_->xMin - stepInUse : last <= grid_->xMax + stepInUse;
}

bool mvsecondorderdifferentialexpression::StopsOffScreen() const {
    return (options.flags & mvsecondorderdestartupoptions::FLAG_STOP_OFF_SCREEN) != 0;
}

// Records do not keep y'' itself, so it is computed again from the stored x, y and y'.
int mvsecondorderdifferentialexpression::RecordValue(const mvvalidatedsecondorderdevalues& record,
                                                     double* value) {
    return EvaluateSecondDerivative(value, record.first, record.second, record.gradient);
}

mvstring mvsecondorderdifferentialexpression::StatusPrefix() const {
    return mvstring(u"y\"") + mvstring(u" = ");
}

bool mvsecondorderdifferentialexpression::DrawsGradient() const {
    return (options.flags & mvsecondorderdestartupoptions::FLAG_DRAW_GRADIENT) != 0;
}

void mvsecondorderdifferentialexpression::AfterDirectStep(bool, int32_t entry) {
    // If DrawStep has already changed the direction in this step, advancing again would skip one,
    // hence the comparison with the direction at entry.
    if (direction == entry && stepCounter >= MaxPassSteps) {
        AdvanceDirection();
    }
}

void mvsecondorderdifferentialexpression::DrawStep(TDC& dc, bool quick, int32_t chunk) {
    double a = 0.0;
    if (EvaluateSecondDerivative(&a, x, y, yd) != 0) {
        // A first failure leaves the point where it is and sets the flag; a second in a row ends
        // the drawing.
        if (lastEvaluationFailed != 0) {
            direction = FINISHED;
            return;
        }
        if (!quick) {
            ShowStatusText(curve::PointText(*grid_, StatusPrefix(), curve::InvalidText(), x, y), false);
        }
        lastEvaluationFailed = 1;
        return;
    }
    const auto within = [](double value, double low, double high) { return value >= low && value <= high; };
    // A segment counts as visible if either of its ends lies in the range, tested for x and y
    // separately, so lines entering or leaving the window are drawn. With yMax = 10, a step from
    // 9.9 to 10.3 still appears. After a failure the previous point does not count.
    const bool visible = (within(y, grid_->yMin, grid_->yMax) ||
                          (within(previousY, grid_->yMin, grid_->yMax) && lastEvaluationFailed == 0)) &&
                         (within(x, grid_->xMin, grid_->xMax) ||
                          (within(previousX, grid_->xMin, grid_->xMax) && lastEvaluationFailed == 0));
    const mvstring status =
        quick ? mvstring() : curve::PointText(*grid_, StatusPrefix(), curve::Number(*grid_, a), x, y);
    // At the start of a direction or after a failure there is no previous point to join, so the
    // pen is only moved.
    const bool fresh = stepCounter == 0 || lastEvaluationFailed != 0;
    if (visible) {
        if (!quick) {
            marker_.Remove(*this, dc);
            ShowStatusText(status, false);
        }
        if (fresh) {
            dc.MoveTo(grid_->WorldToPixelX(x), grid_->WorldToPixelY(y));
        } else {
            dc.MoveTo(grid_->WorldToPixelX(previousX), grid_->WorldToPixelY(previousY));
            dc.LineTo(grid_->WorldToPixelX(x), grid_->WorldToPixelY(y));
        }
        if (!quick && curve::Inside(*grid_, x, y)) {
            HeadMarker(dc, x, y, true);
        }
        lastPointVisible = 1;
    } else {
        // With "Stop at first off screen" leaving by any edge ends the direction. Without it the
        // curve may return from above or below, so just passing the edge in x that it runs towards
        // counts.
        if (StopsOffScreen()) {
            AdvanceDirection();
        } else if (direction == FORWARD && x > grid_->xMax) {
            direction = BACKWARD;
        } else if (direction == BACKWARD && x < grid_->xMin) {
            direction = FINISHED;
        }
        if (!quick) {
            marker_.Remove(*this, dc);
            if (within(x, grid_->xMin, grid_->xMax) && !StopsOffScreen()) {
                HeadMarker(dc, x, y, false);
            }
            ShowStatusText(status + curve::OffScreenSuffix(), false);
        }
        lastPointVisible = 0;
    }
    if ((options.flags & mvsecondorderdestartupoptions::FLAG_DRAW_GRADIENT) != 0) {
        // Drawing only the steps with an even count makes the dashes: the line from point 1 to 2
        // is drawn, 2 to 3 left out, 3 to 4 drawn.
        if (fresh || stepCounter % 2 == 1) {
            dc.MoveTo(grid_->WorldToPixelX(x), grid_->WorldToPixelY(yd));
        } else {
            dc.MoveTo(grid_->WorldToPixelX(previousX), grid_->WorldToPixelY(previousYd));
            dc.LineTo(grid_->WorldToPixelX(x), grid_->WorldToPixelY(yd));
        }
    }
    // Quick drawing leaves out the marker at the single steps and shows it once per chunk.
    // stepCounter starts at 0, so for a chunk of 50 that is at count 49.
    if (quick && chunk == stepCounter + 1) {
        HeadMarker(dc, x, y, lastPointVisible != 0);
    }
    previousX = x;
    previousY = y;
    previousYd = yd;
    double nextX = x;
    double nextY = y;
    double nextYd = yd;
    // x moves on even when Step fails, since Step sets the next x before it evaluates anything.
    if (!Step(a, nextX, nextY, nextYd)) {
        // Direct drawing keeps y and y' where the corrector has no value.
        nextY = y;
        nextYd = yd;
    }
    x = nextX;
    y = nextY;
    yd = nextYd;
    lastEvaluationFailed = 0;
}

void mvsecondorderdifferentialexpression::HeadMarker(TDC& dc, double atX, double atY, bool onCurve) {
    marker_.Show(*this, dc,
                 TPoint(grid_->WorldToPixelX(atX), grid_->WorldToPixelY(onCurve ? atY : grid_->GetXAxisY())));
}

// Persistence
//
// Record, version 1: the mvexpression part (word32 2, then its record),
// then the start-up options as an embedded object.

void mvsecondorderdifferentialexpression::Streamer::Write(opstream& os) const {
    WriteDifferentialBranch(*GetObject(), os);
}

int mvsecondorderdifferentialexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // The current version alone is accepted, and for any other nothing is read from the stream.
    return classVersion == Version ? ReadDifferentialBranch(*GetObject(), is) : PS_UNKNOWN_VERSION;
}

REGISTER_STREAMABLE(mvsecondorderdifferentialexpression);
REGISTER_OBJECT_TYPE(mvsecondorderdifferentialexpression, mvsecondorderdifferentialexpression::TypeId);
REGISTER_BRANCH_CLASS(mvsecondorderdifferentialexpression, mvsecondorderdifferentialexpression::TypeId);
