#include "expressions/mvequationsolver.h"

#include <cmath>

#include "core/mvaxisobject.h"
#include "core/mvnumericutilities.h"
#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

// Construction

void mvequationsolver::SetCurves(mvgrid* grid, mvaxisobject* first, mvaxisobject* second) {
    grid_ = grid;
    first_ = first;
    second_ = second;
}

// New operations

int mvequationsolver::FindSolution(double start) {
    if (grid_ == nullptr || first_ == nullptr || mode_ == MODE_PARAMETRIC) {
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
    const double h = GetDifferenceStep();
    xResult_ = start;
    first_->EvaluateY(&yResult_, start);
    const double lo = grid_->xMin;
    const double hi = grid_->xMax + step;
    const double tolerance = Tolerance(grid_->precision / 2);

    const mvnumericutilities numbers;
    double x = start;
    bool firstSample = true;
    bool wrapped = false;
    int previousValueSign = 0;
    int previousSlopeSign = 0;
    bool found = false;
    while (!(wrapped && x >= start) && !found) {
        double v = 0.0;
        double d = 0.0;
        if (EvaluateValueAndSlope(x, &v, &d) >= 0) {
            const int valueSign = numbers.Sign(v);
            const int slopeSign = numbers.Sign(d);
            const bool crossing = valueSign != previousValueSign;
            const bool touching =
                !crossing && slopeSign != previousSlopeSign && -tolerance < v && v < tolerance;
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
            previousSlopeSign = slopeSign;
            firstSample = false;
        }
        if (x < hi) {
            x += step;
        } else if (wrapped) {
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
    if (first_ == nullptr || mode_ == MODE_PARAMETRIC) {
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
    const double lo = grid_->xMin;
    const double hi = grid_->xMax;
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
        if (first_->EvaluateY(&y, x) < 0) {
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

double mvequationsolver::GetDifferenceStep() const {
    return grid_ != nullptr ? (grid_->xMax - grid_->xMin) / 1000.0 : 0.0;
}

double mvequationsolver::Tolerance(int digits) {
    return std::pow(10.0, -digits);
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
