/*
 * Represents a polynomial curve through a fixed number of points, together with the straight lines
 * it can fall back to. state_ selects the form, and EvaluateY and Equation test it in the same
 * order: solved coefficients, a line through the first point with the gradient from gradient_,
 * then a vertical line. The coefficients run from the highest power down, in memory and in the
 * stream alike. Prepare builds the drawable curve when it is missing and Invalidate frees it, so a
 * changed object must be invalidated before it is prepared again. Editing, stepping and constants
 * all go to gradient_.
 */
#include "objects2d/constructions/mvcurvethroughpoints.h"

#include <vector>

#include "core/mvstreams.h"
#include "curves2d/mvcurves2dresults.h"
#include "objects2d/calculus/mvpolynomialtext.h"
#include "objects2d/constructions/mvconstructionsupport.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TDC.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr int DetailsRightToLeft = 0x8;

} // namespace

// Construction

mvcurvethroughpoints::mvcurvethroughpoints(int pointCount, mvdegradedstates degraded)
    : gradient_(1.0), pointCount_(pointCount), degraded_(degraded) {
    // A new object starts in the gradient form, with gradient 1. The caller supplies in degraded
    // the state_ values that stand for the line and the vertical line.
    constructionVariant_ = FORM_GRADIENT;
}

mvcurvethroughpoints::mvcurvethroughpoints(StreamableInit, int pointCount, mvdegradedstates degraded,
                                           double gradient)
    : mvaxisobject(streamableInit), gradient_(gradient), pointCount_(pointCount), degraded_(degraded) {}

mvcurvethroughpoints::~mvcurvethroughpoints() = default;

// Overridden operations

int mvcurvethroughpoints::Edit(TWindow* parent, mvstring&) {
    // The gradient is all there is to ask for, so the other forms report success without a dialog.
    return constructionVariant_ == FORM_GRADIENT ? gradient_.Edit(parent) : IDOK;
}

void mvcurvethroughpoints::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    if (constructionVariant_ == FORM_GRADIENT) {
        flags_ |= FLAG_ANIMATABLE;
    }
}

int mvcurvethroughpoints::Prepare(int flags) {
    // A failed build, with a result below 1, is returned at once, and the base class is not
    // prepared.
    if (!curve_.IsBuilt()) {
        const int result = curve_.Build(*this, grid_);
        if (result < 1) {
            return result;
        }
    }
    return mvaxisobject::Prepare(flags);
}

int mvcurvethroughpoints::Invalidate(int flags) {
    curve_.Free();
    return mvaxisobject::Invalidate(flags);
}

void mvcurvethroughpoints::Draw(TDC* dc, int, int) {
    if (dc != nullptr) {
        curve_.Draw(*dc, *this, grid_);
    }
}

int mvcurvethroughpoints::HitTest(TPoint* point) {
    return point != nullptr ? curve_.HitTest(grid_, *point) : 0;
}

int mvcurvethroughpoints::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    return mvsampledfunction::Constrain(*this, snap, x, y, flags);
}

void mvcurvethroughpoints::OnConstantChanged(TDC* dc, const mvstring& name, int) {
    // A constant that gradient_ does not take up causes no work. Otherwise the object is
    // recalculated before the change is shown.
    if (!gradient_.TakeConstantChange(name)) {
        return;
    }
    Recalculate();
    ShowConstantChange(*this, dc);
}

void mvcurvethroughpoints::GetConstants(mvconstantlist& constants) {
    gradient_.AppendConstants(constants);
}

int mvcurvethroughpoints::EvaluateY(double* out, double x) {
    *out = 0.0;
    const mvcursor* first = Point(0);
    if (state_ == STATE_SOLVED) {
        double value = 0.0;
        // Horner's scheme, highest power first: coefficients 2, -3, 1 at x = 4 give 2, then 2*4-3
        // = 5, then 5*4+1 = 21.
        for (int k = 0; k <= pointCount_ - 1; ++k) {
            value = value * x + coefficients_[static_cast<size_t>(k)];
        }
        *out = value;
        return 0;
    }
    if (state_ == degraded_.line && first != nullptr) {
        // The line passes through the first point: with gradient 2 and the point (1, 5), x = 3
        // gives 2*3 + (5 - 2*1) = 9.
        const double g = gradient_.GetValue();
        *out = g * x + (first->GetY() - g * first->GetX());
        return 0;
    }
    // A vertical line has no single y for an x, so the result here is the x position of the line.
    if (state_ == degraded_.vertical && first != nullptr) {
        *out = first->GetX();
        return 0;
    }
    // Reached when no form applies or the first point is missing; the output is then 0.
    return mvcurves2dresults::NoSnap;
}

int mvcurvethroughpoints::EditAnimation(TWindow* window, mvstring&) {
    return gradient_.EditAnimation(*this, window);
}

void mvcurvethroughpoints::AdjustStep(TWindow* window, int action, double value, int) {
    gradient_.AdjustStep(*this, window, action, value);
}

// An index outside the point count is ignored. A parent that is not an mvcursor fails the cast and
// empties its slot.
void mvcurvethroughpoints::SetParent(mvaxisobject* parent, int index) {
    if (index >= 0 && index < pointCount_) {
        points_[static_cast<size_t>(index)] = dynamic_cast<mvcursor*>(parent);
    }
}

void mvcurvethroughpoints::RemoveParent(mvaxisobject* parent, int) {
    // The same point may fill several slots, so the search goes on after a match and clears each
    // of them.
    for (mvcursor*& point : points_) {
        if (parent != nullptr && point == parent) {
            point = nullptr;
        }
    }
}

mvaxisobject* mvcurvethroughpoints::GetParent(int index) const {
    return index >= 0 && index < pointCount_ ? points_[static_cast<size_t>(index)] : nullptr;
}

// New operations

mvstring mvcurvethroughpoints::Equation(int flags) const {
    if (grid_ == nullptr) {
        return mvstring();
    }
    const mvgrid& grid = *grid_;
    const auto shown = [&grid](double value) { return mvstring(value, grid.precision); };
    const mvcursor* first = Point(0);
    if (state_ == STATE_SOLVED) {
        // Lowest power first, as the formula takes them.
        std::vector<double> lowestFirst;
        // The loop runs backwards because storage is highest power first: 2, -3, 1 is handed over
        // as 1, -3, 2. Negligible coefficients become 0 before they are formatted.
        for (int k = pointCount_ - 1; k >= 0; --k) {
            lowestFirst.push_back(
                grid.ZeroIfNegligible(coefficients_[static_cast<size_t>(k)], mvgrid::KIND_Y));
        }
        return PolynomialEquation(PolynomialFormula(lowestFirst, shown), flags);
    }
    if (state_ == degraded_.line && first != nullptr) {
        const double g = gradient_.GetValue();
        // Constant term first, then the gradient: the point (1, 5) with gradient 2 gives 3 and 2.
        return PolynomialEquation(PolynomialFormula({first->GetY() - g * first->GetX(), g}, shown), flags);
    }
    if (state_ == degraded_.vertical && first != nullptr) {
        return ((flags & DetailsRightToLeft) != 0 ? mvstring(u"\u0633=") : mvstring(u"x=")) +
               shown(first->GetX());
    }
    return mvstring();
}

// Persistence
//
// After the mvaxisobject part, version 4: the constants (embedded
// mvconstantlist); the coefficients from the highest power down
// (doubles); the gradient (embedded mvevaluatedparameter); the step
// (double); the "Adjust Gradient" window as its slot stores it (word32
// present, then its record). Version 3 has no window, version 2 no
// constants either, and version 1 stores the gradient as a bare double.

void mvcurvethroughpoints::WriteCurve(opstream& os) const {
    // ReadCurve takes the parts in exactly this order, so a change here needs a new version and a
    // matching branch there.
    gradient_.WriteConstants(os);
    for (int k = 0; k < pointCount_; ++k) {
        os.writeDouble(coefficients_[static_cast<size_t>(k)]);
    }
    gradient_.WriteGradient(os);
    gradient_.WriteStep(os);
    gradient_.WriteWindow(os);
}

int mvcurvethroughpoints::ReadCurve(ipstream& is, uint32_t version) {
    if (version >= 3) {
        gradient_.ReadConstants(is);
    }
    // The number of coefficients is not stored, so the object must have been constructed with the
    // same point count as the one that was written.
    for (int k = 0; k < pointCount_; ++k) {
        coefficients_[static_cast<size_t>(k)] = is.readDouble();
    }
    gradient_.ReadGradient(is, version == 1);
    gradient_.ReadStep(is);
    // The stream is checked first, so that no window is read after an earlier part has failed.
    if (version >= 4 && is.good()) {
        gradient_.ReadWindow(is, *this);
    }
    return is.result();
}
