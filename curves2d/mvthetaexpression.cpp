/*
 * Draws and hit-tests a straight line through the origin whose angle comes from evaluating the
 * branch text. PrepareEvaluator parses the expression; Draw and HitTest both go through GetLine,
 * which evaluates it anew, converts the angle to radians and picks a length. PointAt then turns an
 * angle and distance into a page position. It uses the grid without a test, so GetLine must have
 * succeeded first.
 */
#include "curves2d/mvthetaexpression.h"

#include <cmath>

#include "core/mvstreams.h"
#include "curves2d/mvparametercurve.h"
#include "curves2d/mvrunpainter.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvequationtext.h"
#include "expressions/mvevaluatormath.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"

// Construction.

mvthetaexpression::mvthetaexpression() {
    // None of the three constructors delegates to another, so each sets the flag itself, and a new
    // one would have to do the same.
    flags_ |= FLAG_NO_POINTS;
}

mvthetaexpression::mvthetaexpression(mvequation* owner, const mvstring& branchText)
    : mvexpression(owner, branchText) {
    flags_ |= FLAG_NO_POINTS;
}

mvthetaexpression::mvthetaexpression(StreamableInit) : mvexpression(streamableInit) {
    flags_ |= FLAG_NO_POINTS;
}

mvthetaexpression::~mvthetaexpression() = default;

// Overridden operations, in slot order.

// A line whose angle has no value draws nothing; the plot is complete either way.
void mvthetaexpression::Draw(TDC* dc, int, int) {
    double angle = 0.0;
    double reach = 0.0;
    // GetLine has to come before any PointAt: it fills angle and reach, and its success means that
    // there is a grid.
    if (dc != nullptr && GetLine(angle, reach) && !TColor(mvsampledcurve::CurveColour(*this)).IsNone()) {
        const TPoint origin = PointAt(0.0, 0.0);
        mvrunpainter painter(*dc, *this, mvrunpainter::PEN_LINE_STYLE | mvrunpainter::PEN_THIN_COSMETIC);
        for (const bool broken : {false, true}) {
            // Both runs start at the origin; at 30 degrees the solid one ends at 30 and the broken
            // one at 210, with the same positive reach.
            const TPoint end = PointAt(broken ? angle + mvevaluatormath::Pi : angle, reach);
            painter.SetBroken(broken);
            painter.Add(origin.x, origin.y);
            painter.Add(end.x, end.y);
            painter.EndRun();
        }
    }
    SetPlotState(PLOT_COMPLETE);
}

int mvthetaexpression::HitTest(TPoint* point) {
    double angle = 0.0;
    double reach = 0.0;
    if (point == nullptr || !GetLine(angle, reach)) {
        return 0;
    }
    // One segment from end to end covers both halves, so the broken side is hit like the solid
    // one.
    mvline line(PointAt(angle + mvevaluatormath::Pi, reach), PointAt(angle, reach));
    line.tolerance = HitTolerance;
    return line.HitTest(*point);
}

int mvthetaexpression::EvaluateY(double* out, double) {
    return evaluator.Evaluate(out, 0.0);
}

int mvthetaexpression::PrepareEvaluator() {
    mvexpression::PrepareEvaluator();
    return evaluator.Parse(mvequationtext::TextFrom(GetText(), 2));
}

// Helpers.

bool mvthetaexpression::GetLine(double& angle, double& reach) {
    // Any evaluation code other than 0 counts as no value here, and so does an infinite or NaN
    // result.
    if (grid_ == nullptr || EvaluateY(&angle, 0.0) != 0 || !std::isfinite(angle)) {
        return false;
    }
    angle = mvparametercurve::ToRadians(*grid_, angle);
    // No window point lies farther from the origin than this: x from -10 to 4 and y from -3 to 5
    // give hypot(10, 5), about 11.18. The line therefore reaches the window's edge at any angle.
    reach = std::hypot(std::max(std::fabs(grid_->xMin), std::fabs(grid_->xMax)),
                       std::max(std::fabs(grid_->yMin), std::fabs(grid_->yMax)));
    return true;
}

TPoint mvthetaexpression::PointAt(double angle, double distance) const {
    return TPoint(grid_->WorldToPixelX(distance * std::cos(angle)),
                  grid_->WorldToPixelY(distance * std::sin(angle)));
}

// Persistence
//
// Record, version 1: word32 2 (the version of the mvexpression part), then
// the mvexpression record.

void mvthetaexpression::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvexpression>(GetObject(), os);
}

int mvthetaexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Tested before anything is read, so an unknown version leaves the object unchanged.
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    return ReadBaseObject<mvexpression>(GetObject(), is);
}

REGISTER_STREAMABLE(mvthetaexpression);
REGISTER_OBJECT_TYPE(mvthetaexpression, mvthetaexpression::TypeId);
REGISTER_BRANCH_CLASS(mvthetaexpression, mvthetaexpression::TypeId);
