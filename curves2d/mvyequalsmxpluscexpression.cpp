/*
 * Plots the line y = m x + c from two stored coefficients instead of evaluating text, and lets the
 * mouse change them. AttachToEquation takes m and c from the constants, EvaluateY serves drawing
 * and hit testing, and a mouse drag alters them and writes them back on release. Draw lets
 * mvdirectcolumns choose the stretch to draw, and DrawColumns draws it as one segment or column by
 * column. lastX, lastY and offWindow carry the place of the head marker from one call to the next.
 */
#include "curves2d/mvyequalsmxpluscexpression.h"

#include <algorithm>
#include <cmath>

#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "curves2d/mvcurvepen.h"
#include "curves2d/mvdirectcolumns.h"
#include "curves2d/mvsampledcurve.h"
#include "curves2d/mvyfxexpression.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvgrid.h"

// Construction.

mvyequalsmxpluscexpression::mvyequalsmxpluscexpression() = default;

mvyequalsmxpluscexpression::mvyequalsmxpluscexpression(mvequation* owner, const mvstring& branchText)
    : mvexpression(owner, branchText) {}

mvyequalsmxpluscexpression::mvyequalsmxpluscexpression(StreamableInit) : mvexpression(streamableInit) {}

// Overridden operations, in slot order.

// Full drawing happens whenever repaint is set and in states 2 and 6;
// drawing advances from the x position itself.
void mvyequalsmxpluscexpression::Draw(TDC* dc, int repaint, int) {
    // Text other than exactly LineText draws nothing and leaves the plot state alone.
    if (dc == nullptr || grid_ == nullptr || GetText().View() != LineText) {
        return;
    }
    const int w = std::max(grid_->GetXPixel(), 1);
    // Multiplied in 64 bits, so a large chunk size cannot overflow; a negative one counts as 0.
    const int64_t chunkWidth = int64_t{std::max(GetChunkSize(), 0)} * w;
    const int left = grid_->WorldToPixelX(grid_->xMin) - 1;
    const int right = grid_->WorldToPixelX(grid_->xMax) + 1;
    const int position = grid_->WorldToPixelX(GetXPosition());
    const mvdirectcolumns step = mvdirectcolumns::Of(plotState_, repaint != 0,
                                                     {left, right, chunkWidth, position, position, position});
    if (!step.draw) {
        return;
    }
    // This must precede DrawColumns, which overwrites the lastX and lastY that the marker is found
    // by.
    if (step.finishes) {
        DrawLastMarker(*dc);
    }
    DrawColumns(*dc, step.full, step.from, step.to);
    // DrawColumns has just moved the x position; if it is still short of the right end, the plot
    // stays unfinished and a later call can go on from there.
    if (grid_->WorldToPixelX(GetXPosition()) >= right) {
        SetPlotState(PLOT_COMPLETE);
    }
}

int mvyequalsmxpluscexpression::HandleMouse(TWindow*, TDC* dc, UINT message, UINT, TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    switch (message) {
    case WM_LBUTTONDOWN:
        lastMouseX = point->x;
        lastMouseY = point->y;
        dragging = 1;
        break;
    case WM_MOUSEMOVE:
        if (dragging != 0) {
            // Drag measures from the last mouse position, so that position is updated only
            // afterwards; each move adds just its own small change.
            Drag(dc, *point);
            lastMouseX = point->x;
            lastMouseY = point->y;
            const int precision = grid_->precision;
            ShowStatusText(mvstring(u"m = ") + mvstring(m, precision) + mvstring(u", c = ") +
                               mvstring(c, precision),
                           false);
        }
        break;
    case WM_LBUTTONUP:
        // Only on release do the dragged values reach the constants; during the drag just this
        // branch's m and c change. A constant that is not found is skipped.
        if (constants != nullptr) {
            if (mvconstant* gradient = constants->Find(mvstring(u"m"))) {
                gradient->value = m;
            }
            if (mvconstant* intercept = constants->Find(mvstring(u"c"))) {
                intercept->value = c;
            }
        }
        dragging = 0;
        break;
    default:
        break;
    }
    return 0;
}

int mvyequalsmxpluscexpression::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    double y = 0.0;
    if (EvaluateY(&y, grid_->PixelToWorldX(point->x)) != 0) {
        return 0;
    }
    // The distance is measured vertically, not at right angles to the line, so a steep line must
    // be met more closely from the side.
    const double reach = mvsampledcurve::HitPixels * std::fabs(grid_->GetYPixelExact());
    return std::fabs(point->y - grid_->WorldToPixelY(y)) <= reach ? 1 : 0;
}

int mvyequalsmxpluscexpression::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    // This class does not derive from mvyfxexpression; it only borrows its static helper.
    return mvyfxexpression::ConstrainToCurve(*this, snap, x, y, flags, mvadaptivesampler::Y_OF_X);
}

// Succeeds for every x; out must not be null.
int mvyequalsmxpluscexpression::EvaluateY(double* out, double x) {
    *out = m * x + c;
    return 0;
}

void mvyequalsmxpluscexpression::AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code,
                                                  int32_t kind) {
    mvexpression::AttachToEquation(grid, list, code, kind);
    if (list == nullptr) {
        return;
    }
    // A constant missing from the list leaves the coefficient as it was.
    if (const mvconstant* gradient = list->Find(mvstring(u"m"))) {
        m = gradient->value;
    }
    if (const mvconstant* intercept = list->Find(mvstring(u"c"))) {
        c = intercept->value;
    }
}

// Helpers.

// A horizontal line beside the window's y range has no part in it; any
// other end beyond the range moves along the line to its edge.
void mvyequalsmxpluscexpression::DrawSegment(TDC& dc, double x1, double x2, double y1, double y2,
                                             bool exclusive) {
    const double low = grid_->yMin;
    const double high = grid_->yMax;
    // This test also protects the divisions in cut: for ends on the current line with m = 0, both
    // have y = c, so a horizontal line either leaves here or needs no cutting.
    if ((y1 < low && y2 < low) || (y1 > high && y2 > high)) {
        return;
    }
    // With m = 2, c = 1 and low = -10, an end at (-8, -15) moves to x = (-10 - 1) / 2 = -5.5, y =
    // -10.
    const auto cut = [&](double& x, double& y) {
        if (y < low) {
            y = low;
            x = (low - c) / m;
        } else if (y > high) {
            y = high;
            x = (high - c) / m;
        }
    };
    cut(x1, y1);
    cut(x2, y2);
    const mvcurvepen pen(dc, drawOptions_.lineColour, drawOptions_.lineThickness * 100.0,
                         PS_ENDCAP_FLAT | PS_JOIN_BEVEL, exclusive);
    dc.MoveTo(grid_->WorldToPixelX(x1), grid_->WorldToPixelY(y1));
    dc.LineTo(grid_->WorldToPixelX(x2), grid_->WorldToPixelY(y2));
}

void mvyequalsmxpluscexpression::DrawColumns(TDC& dc, bool full, int from, int to) {
    if (full) {
        const double x1 = grid_->PixelToWorldX(from);
        const double x2 = grid_->PixelToWorldX(to);
        double y1 = 0.0;
        double y2 = 0.0;
        EvaluateY(&y1, x1);
        EvaluateY(&y2, x2);
        // Drawn in the exclusive mode that Drag uses too, where a second drawing removes the
        // first.
        DrawSegment(dc, x1, x2, y1, y2, true);
        // A stretch that reaches the right edge gets no head marker.
        if (to < grid_->WorldToPixelX(grid_->xMax)) {
            DrawMarker(dc, x2, y2);
        }
        lastX = x2;
        lastY = y2;
    } else {
        SetPlotState(PLOT_PLOTTING);
        // At least 1, or the loop would never advance.
        const int w = std::max(grid_->GetXPixel(), 1);
        // With from 100, to 110 and w 4, columns 100, 104 and 108 are drawn and the position
        // becomes 110. The next segment starts at lastX, so the piece after 108 is not lost.
        for (int64_t a = from; a <= to; a += w) {
            const double x = grid_->PixelToWorldX(static_cast<double>(a));
            double y = 0.0;
            EvaluateY(&y, x);
            DrawColumn(dc, static_cast<int>(a), x, y);
            lastX = x;
            lastY = y;
        }
    }
    SetXPosition(grid_->PixelToWorldX(to));
}

// A column whose point or the last one lies in the window extends the line
// to it; beyond the window the head marker rides the x axis.
void mvyequalsmxpluscexpression::DrawColumn(TDC& dc, int column, double x, double y) {
    const int w = std::max(grid_->GetXPixel(), 1);
    const int leftPixel = grid_->WorldToPixelX(grid_->xMin);
    // False once the next column would reach the right edge, so no marker is left at the end of
    // the line.
    const bool markerShown = column + w < grid_->WorldToPixelX(grid_->xMax);
    // Testing the last point as well keeps the piece on which the line leaves the window;
    // DrawSegment trims it at the edge.
    if (InsideWindow(y) || InsideWindow(lastY)) {
        if (column > leftPixel) {
            DrawLastMarker(dc);
            ShowStatusText(mvstring(u"x = ") + mvstring(x, grid_->precision) + mvstring(u", y = ") +
                               mvstring(y, grid_->precision),
                           false);
            // lastX and lastY still hold the previous column here, since DrawColumns updates them
            // only after this call.
            DrawSegment(dc, lastX, x, lastY, y, false);
            if (markerShown) {
                DrawMarker(dc, x, y);
            }
        } else {
            // The first column has no earlier point to join, so it gets only a marker.
            DrawMarker(dc, x, y);
            dc.MoveTo(grid_->WorldToPixelX(x), grid_->WorldToPixelY(y));
        }
        offWindow = 0;
        return;
    }
    if (column != leftPixel) {
        DrawLastMarker(dc);
    }
    if (markerShown) {
        DrawMarker(dc, x, grid_->GetXAxisY());
        // Set only when a marker was put on the axis, so that DrawLastMarker looks for it there.
        offWindow = 1;
    }
    dc.MoveTo(grid_->WorldToPixelX(x), grid_->WorldToPixelY(grid_->GetXAxisY()));
}

void mvyequalsmxpluscexpression::DrawLastMarker(TDC& dc) {
    // Must use the same place as the marker's first drawing: the x axis while off the window,
    // otherwise the last point.
    DrawMarker(dc, lastX, offWindow != 0 ? grid_->GetXAxisY() : lastY);
}

void mvyequalsmxpluscexpression::DrawMarker(TDC& dc, double x, double y) {
    TPoint point(grid_->WorldToPixelX(x), grid_->WorldToPixelY(y));
    DrawPointMarker(dc, point, false);
}

// The line across the window is drawn once more (which takes it away),
// moved, and drawn again.
void mvyequalsmxpluscexpression::Drag(TDC* dc, const TPoint& point) {
    // The differences are old minus new, hence the subtractions below: moving 2 units right gives
    // dx = -2 and raises m by 2 * DragSensitivity, and moving up raises c.
    const double dx = grid_->PixelToWorldX(lastMouseX) - grid_->PixelToWorldX(point.x);
    const double dy = grid_->PixelToWorldY(lastMouseY) - grid_->PixelToWorldY(point.y);
    const auto drawAcross = [&] {
        if (dc == nullptr) {
            return;
        }
        double y1 = 0.0;
        double y2 = 0.0;
        EvaluateY(&y1, grid_->xMin);
        EvaluateY(&y2, grid_->xMax);
        DrawSegment(*dc, grid_->xMin, grid_->xMax, y1, y2, true);
    };
    // The first call needs the old m and c to cover the line already there, the second the new
    // ones. Without a device context the coefficients still change.
    drawAcross();
    m -= DragSensitivity * dx;
    c -= DragSensitivity * dy;
    drawAcross();
}

bool mvyequalsmxpluscexpression::InsideWindow(double y) const {
    // Both edges count as inside; a NaN counts as outside.
    return y >= grid_->yMin && y <= grid_->yMax;
}

// Persistence
//
// Record, version 1: word32 2 (the version of the mvexpression part), then
// the mvexpression record. m and c are not stored: they come from the
// constants when the branch joins its equation.

void mvyequalsmxpluscexpression::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvexpression>(GetObject(), os);
}

int mvyequalsmxpluscexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // An unknown version is refused before anything is read.
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    return ReadBaseObject<mvexpression>(GetObject(), is);
}

REGISTER_STREAMABLE(mvyequalsmxpluscexpression);
REGISTER_OBJECT_TYPE(mvyequalsmxpluscexpression, mvyequalsmxpluscexpression::TypeId);
REGISTER_BRANCH_CLASS(mvyequalsmxpluscexpression, mvyequalsmxpluscexpression::TypeId);
