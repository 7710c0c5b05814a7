#include "expressions/mvequationsolver.h"

#include <cmath>
#include <utility>

#include "core/mvaxisobject.h"
#include "core/mvnumericutilities.h"
#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "curves2d/mvparametricexpression.h"
#include "expressions/mvequationtext.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

// Construction

void mvequationsolver::SetCurves(mvgrid* grid, mvaxisobject* first, mvaxisobject* second) {
    grid_ = grid;
    first_ = first;
    second_ = second;
    differenceParsed_ = false;
    if (mode_ == MODE_PARAMETRIC) {
        BuildParametricCrossing();
    }
}

// New operations

int mvequationsolver::FindSolution(double start, bool wrap) {
    if (grid_ == nullptr || first_ == nullptr || (mode_ == MODE_PARAMETRIC && !differenceParsed_)) {
        return 0;
    }
    const int kind = first_->GetCurveKind();
    if (kind != mvaxisobject::CURVE_Y_OF_X && kind != mvaxisobject::CURVE_PARAMETRIC) {
        return 0;
    }
    const double step = GetPixelStep();
    // A page not laid out yet (or a broken step) gives no scan at all.
    if (!(step > 0.0) || !std::isfinite(step)) {
        return 0;
    }
    double h = GetDifferenceStep();
    xResult_ = start;
    double lo = grid_->xMin;
    double hi = grid_->xMax + step;
    double parameterStart = 0.0;
    double parameterFinish = 0.0;
    double parameterStep = 0.0;
    if (GetParameterRange(parameterStart, parameterFinish, parameterStep)) {
        // The scan runs over the parametric curve's t range.
        lo = parameterStart;
        hi = parameterFinish + parameterStep / 2;
        h = (parameterFinish - parameterStart) / 1000.0;
        EvaluateTarget(&yResult_, start);
    } else {
        first_->EvaluateY(&yResult_, start);
    }
    const double tolerance = Tolerance(grid_->precision / 2);

    const mvnumericutilities numbers;
    double x = start;
    bool firstSample = true;
    bool wrapped = false;
    int previousValueSign = 0;
    double previousX = x;
    bool found = false;
    while (!(wrapped && x >= start) && !found) {
        double v = 0.0;
        int slopeSign = 0;
        int previousSlopeSign = 0;
        // Slopes matter only where the value nearly touches zero, so they
        // are worked out there alone: for this sample (one whose slope
        // cannot be had counts as failed) and for the one before.
        const bool valued = EvaluateValue(x, &v) >= 0;
        const bool nearZero = valued && -tolerance < v && v < tolerance;
        if (valued && (!nearZero || SlopeSign(x, slopeSign))) {
            const int valueSign = numbers.Sign(v);
            const bool crossing = valueSign != previousValueSign;
            const bool touching = !crossing && nearZero && !firstSample &&
                                  SlopeSign(previousX, previousSlopeSign) && slopeSign != previousSlopeSign;
            if (!firstSample && (crossing || touching)) {
                double ahead = 0.0;
                // Refine only when Newton's step points back into the interval just scanned.
                if (EvaluateTargetGradient(&ahead, x + h) >= 0 && ahead * v > 0.0 && RefineRoot(x)) {
                    xResult_ = grid_->ZeroIfNegligible(xResult_, mvgrid::KIND_X);
                    yResult_ = grid_->ZeroIfNegligible(yResult_, mvgrid::KIND_X);
                    found = true;
                }
            }
            previousValueSign = valueSign;
            previousX = x;
            firstSample = false;
        }
        if (x < hi) {
            x += step;
        } else if (wrapped || !wrap) {
            // A start beyond the end of the range is never reached again:
            // the second pass over the whole range ends the scan.
            break;
        } else {
            x = lo - step;
            wrapped = true;
            firstSample = true;
        }
    }
    if (!found) {
        return 0;
    }
    if (mode_ == MODE_ROOTS) {
        yResult_ = 0.0;
    }
    return 1;
}

int mvequationsolver::EvaluateTarget(double* out, double x) {
    if (mode_ == MODE_PARAMETRIC) {
        return differenceParsed_ ? difference_.Evaluate(out, x) : MV_UNDEFINED;
    }
    if (first_ == nullptr) {
        return MV_UNDEFINED;
    }
    double value = 0.0;
    const int result = first_->EvaluateY(&value, x);
    if (result < 0) {
        return result;
    }
    if (mode_ == MODE_CROSSING && second_ != nullptr &&
        second_->GetCurveKind() == mvaxisobject::CURVE_Y_OF_X) {
        double other = 0.0;
        const int otherResult = second_->EvaluateY(&other, x);
        if (otherResult < 0) {
            return otherResult;
        }
        *out = value - other;
        return otherResult;
    }
    *out = value;
    return result;
}

int mvequationsolver::EvaluateTargetGradient(double* out, double x) {
    const double h = GetDifferenceStep();
    if (grid_ == nullptr || first_ == nullptr || !(h > 0.0)) {
        return MV_UNDEFINED;
    }
    double below = 0.0;
    double above = 0.0;
    const int belowResult = EvaluateTarget(&below, x - h);
    if (belowResult < 0) {
        return belowResult;
    }
    const int result = EvaluateTarget(&above, x + h);
    if (result >= 0) {
        *out = (above - below) / (2.0 * h);
    }
    return result;
}

int mvequationsolver::EvaluateTargetSecondDerivative(double* out, double x) {
    const double h = GetDifferenceStep();
    if (grid_ == nullptr || first_ == nullptr || !(h > 0.0)) {
        return MV_UNDEFINED;
    }
    double below = 0.0;
    double above = 0.0;
    const int belowResult = EvaluateTargetGradient(&below, x - h);
    if (belowResult < 0) {
        return belowResult;
    }
    const int result = EvaluateTargetGradient(&above, x + h);
    if (result >= 0) {
        *out = (above - below) / (2.0 * h);
    }
    return result;
}

bool mvequationsolver::RefineRoot(double x) {
    if (grid_ == nullptr || first_ == nullptr) {
        return false;
    }
    double lo = grid_->xMin;
    double hi = grid_->xMax;
    double parameterStart = 0.0;
    double parameterFinish = 0.0;
    double parameterStep = 0.0;
    const bool parametric = GetParameterRange(parameterStart, parameterFinish, parameterStep);
    if (parametric) {
        lo = parameterStart - parameterStep;
        hi = parameterFinish + parameterStep;
    }
    const double tolerance = Tolerance(grid_->precision);
    for (int iteration = 0; iteration < MaxRefineIterations && lo <= x && x <= hi; ++iteration) {
        double v = 0.0;
        double d = 0.0;
        if (EvaluateValueAndSlope(x, &v, &d) < 0 || d == 0.0) {
            continue;
        }
        const double q = v / d;
        if (!std::isfinite(q)) {
            return false;
        }
        if (std::fabs(q) >= tolerance) {
            x -= q;
            continue;
        }
        double y = 0.0;
        if ((parametric ? EvaluateTarget(&y, x) : first_->EvaluateY(&y, x)) < 0) {
            continue;
        }
        xResult_ = x;
        yResult_ = y;
        return true;
    }
    return false;
}

double mvequationsolver::GetPixelStep() const {
    if (pixelStep_ != 0.0) {
        return pixelStep_;
    }
    return grid_ != nullptr ? grid_->GetXPixelWorld() : 0.0;
}

// Helpers

int mvequationsolver::EvaluateValueAndSlope(double x, double* value, double* slope) {
    int result = 0;
    if (mode_ == MODE_STATIONARY) {
        result = EvaluateTargetGradient(value, x);
        if (result >= 0) {
            result = EvaluateTargetSecondDerivative(slope, x);
        }
    } else {
        result = EvaluateTarget(value, x);
        if (result >= 0) {
            result = EvaluateTargetGradient(slope, x);
        }
    }
    // A value that is not a number carries no sign: treat it as a failed evaluation.
    if (result >= 0 && (!std::isfinite(*value) || !std::isfinite(*slope))) {
        return MV_UNDEFINED;
    }
    return result;
}

int mvequationsolver::EvaluateValue(double x, double* value) {
    const int result = mode_ == MODE_STATIONARY ? EvaluateTargetGradient(value, x) : EvaluateTarget(value, x);
    return result >= 0 && !std::isfinite(*value) ? MV_UNDEFINED : result;
}

bool mvequationsolver::SlopeSign(double x, int& sign) {
    double slope = 0.0;
    const int result = mode_ == MODE_STATIONARY ? EvaluateTargetSecondDerivative(&slope, x)
                                                : EvaluateTargetGradient(&slope, x);
    if (result < 0 || !std::isfinite(slope)) {
        return false;
    }
    sign = mvnumericutilities().Sign(slope);
    return true;
}

double mvequationsolver::GetDifferenceStep() const {
    return grid_ != nullptr ? (grid_->xMax - grid_->xMin) / 1000.0 : 0.0;
}

double mvequationsolver::Tolerance(int digits) {
    return std::pow(10.0, -digits);
}

// The other curve's equation in t: its x and y replaced by the parametric
// curve's x(t) and y(t), as the difference of its sides. A line that is
// not a branch gives its equation from its slope and intercept.
bool mvequationsolver::BuildParametricCrossing() {
    if (second_ != nullptr && second_->GetCurveKind() == mvaxisobject::CURVE_PARAMETRIC) {
        std::swap(first_, second_);
    }
    const auto* parametric = dynamic_cast<const mvparametricexpression*>(first_);
    if (parametric == nullptr || second_ == nullptr || grid_ == nullptr) {
        return false;
    }
    const int kind = second_->GetCurveKind();
    if (kind != mvaxisobject::CURVE_Y_OF_X && kind != mvaxisobject::CURVE_X_OF_Y &&
        kind != mvaxisobject::CURVE_IMPLICIT) {
        return false;
    }
    mvstring other;
    double m = 0.0;
    double c = 0.0;
    if (const auto* branch = dynamic_cast<const mvexpression*>(second_)) {
        other = branch->GetText();
    } else if (second_->GetStraightLine(&m, &c) != 0) {
        const bool yOfX = kind == mvaxisobject::CURVE_Y_OF_X;
        other = mvstring(yOfX ? u"y=" : u"x=") + mvstring(m) + mvstring(yOfX ? u"*x+" : u"*y+") + mvstring(c);
    }
    const int equals = other.Find(mvstring(u"="), 0);
    if (equals < 0) {
        return false;
    }
    // The evaluator's main variable x stands for the parameter. Only the
    // parametric curve's own t is the parameter: a t of the other curve is
    // one of its constants and stays one.
    const auto inParameter = [](const mvstring& side) {
        mvstring text = mvstring(u"(") + side.Mid(2, side.GetLength() - 1) + mvstring(u")");
        text.Replace(mvstring(u"t"), mvstring(u"x"));
        return text;
    };
    const mvstring x = inParameter(parametric->GetXText());
    const mvstring y = inParameter(parametric->GetYText());
    // Texts read from a page can be long: a function that would grow past
    // the length substitutions stop at is not built.
    for (const auto& [variable, value] : {std::pair{mvstring(u"x"), x}, std::pair{mvstring(u"y"), y}}) {
        if (other.GetLength() + int64_t{other.CountOccurrences(variable)} * value.GetLength() >
            mvequationtext::MaximumSubstitutedLength) {
            return false;
        }
        other.Replace(variable, value);
    }
    const int split = other.Find(mvstring(u"="), 0);
    const mvstring formula = mvstring(u"(") + other.Mid(0, split - 1) + mvstring(u")-(") +
                             other.Mid(split + 1, other.GetLength() - 1) + mvstring(u")");

    difference_.SetAngleMode(grid_->angleUnit, false);
    constants_.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    first_->GetConstants(constants_);
    second_->GetConstants(constants_);
    difference_.SetConstantList(&constants_);
    difference_.SetMainVariableName(mvstring(u"x"));
    differenceParsed_ = difference_.Parse(formula) == mvexpressionresults::ParseOk;
    return differenceParsed_;
}

bool mvequationsolver::GetParameterRange(double& start, double& finish, double& step) const {
    const auto* parametric = mode_ == MODE_PARAMETRIC ? dynamic_cast<const mvexpression*>(first_) : nullptr;
    if (parametric == nullptr || first_->GetCurveKind() != mvaxisobject::CURVE_PARAMETRIC) {
        return false;
    }
    start = parametric->GetParameterStart();
    finish = parametric->GetParameterFinish();
    step = parametric->GetParameterStep();
    return true;
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   the mvobject part: word32 1
//   word32 mode
//   x result, y result: 8 bytes each, IEEE doubles
// Curves and grid are not stored: the owner sets them again.

void mvequationsolver::Streamer::Write(opstream& os) const {
    const mvequationsolver& solver = *GetObject();
    WriteBaseObject<mvobject>(&solver, os);
    os.writeWord32(static_cast<uint32_t>(solver.mode_));
    os.writeDouble(solver.xResult_);
    os.writeDouble(solver.yResult_);
}

int mvequationsolver::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvequationsolver& solver = *GetObject();
    if (ReadBaseObject<mvobject>(&solver, is) != PS_OK) {
        return is.result();
    }
    solver.mode_ = static_cast<int32_t>(is.readWord32());
    solver.xResult_ = is.readDouble();
    solver.yResult_ = is.readDouble();
    return is.result();
}

REGISTER_STREAMABLE(mvequationsolver);
