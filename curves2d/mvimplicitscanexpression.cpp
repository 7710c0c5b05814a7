#include "curves2d/mvimplicitscanexpression.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#include "core/mvpoint.h"
#include "core/mvstreams.h"
#include "curves2d/mvrunpainter.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationtext.h"
#include "expressions/mvsecondaryterm.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

namespace {

// Segments of each cell case (index 8 NE + 4 NW + 2 SE + SW of the corners
// below zero): the edges whose crossings they join, first end first. The
// saddles 6 and 9 always join bottom with right and left with top.
enum edge : int8_t { BOTTOM, TOP, LEFT, RIGHT, NONE };
struct cellcase {
    edge segments[2][2];
};
constexpr cellcase CellCases[16] = {
    {{{NONE, NONE}, {NONE, NONE}}},   {{{BOTTOM, LEFT}, {NONE, NONE}}},  {{{BOTTOM, RIGHT}, {NONE, NONE}}},
    {{{LEFT, RIGHT}, {NONE, NONE}}},  {{{TOP, LEFT}, {NONE, NONE}}},     {{{BOTTOM, TOP}, {NONE, NONE}}},
    {{{BOTTOM, RIGHT}, {LEFT, TOP}}}, {{{TOP, RIGHT}, {NONE, NONE}}},    {{{TOP, RIGHT}, {NONE, NONE}}},
    {{{BOTTOM, RIGHT}, {LEFT, TOP}}}, {{{BOTTOM, TOP}, {NONE, NONE}}},   {{{TOP, LEFT}, {NONE, NONE}}},
    {{{LEFT, RIGHT}, {NONE, NONE}}},  {{{BOTTOM, RIGHT}, {NONE, NONE}}}, {{{BOTTOM, LEFT}, {NONE, NONE}}},
    {{{NONE, NONE}, {NONE, NONE}}},
};

int SegmentCount(int index) {
    return CellCases[index].segments[0][0] == NONE ? 0 : (CellCases[index].segments[1][0] == NONE ? 1 : 2);
}

// The three-valued sign of a corner value.
int Sign(double v) {
    return v < 0.0 ? -1 : (v > 0.0 ? 1 : 0);
}

} // namespace

// A grid corner of the scan: f there and the code of its evaluation.
struct mvimplicitscanexpression::corner {
    double value;
    int32_t code;
};

// One scan of the window: the corner values, then the segments of the
// crossed cells. The buffer is made once, after the corners are known, with
// room for every segment that the crossed cells can give.
class mvimplicitscanexpression::scan {
public:
    scan(mvimplicitscanexpression& branch, const mvgrid& grid, int nx, int ny)
        : branch_(branch), grid_(grid), nx_(nx), ny_(ny), dx_((grid.xMax - grid.xMin) / nx),
          dy_((grid.yMax - grid.yMin) / ny) {}

    // Fills the branch's buffer; false when it cannot be made.
    bool Run() {
        if (!EvaluateCorners()) {
            return false;
        }
        int64_t room = 0;
        ForEachCrossedCell([&room](int, int, int index) { room += 2 * SegmentCount(index); });
        // A buffer of one place when nothing is crossed: the scan is done.
        branch_.points.reset(new (std::nothrow) mvvalidatedmathscreenvalues[std::max<int64_t>(room, 1)]);
        if (branch_.points == nullptr) {
            return false;
        }
        ForEachCrossedCell([this](int i, int j, int index) { AddSegments(i, j, index); });
        return true;
    }

private:
    bool EvaluateCorners() {
        try {
            corners_.resize(static_cast<size_t>(nx_ + 1) * static_cast<size_t>(ny_ + 1));
        } catch (const std::bad_alloc&) {
            return false;
        }
        corner* at = corners_.data();
        for (int i = 0; i <= nx_; ++i) {
            const double x = X(i);
            for (int j = 0; j <= ny_; ++j, ++at) {
                at->code = branch_.EvaluateXY(&at->value, x, Y(j));
            }
        }
        return true;
    }

    // Calls visit(i, j, case index) for each cell whose corners all have a
    // value, whose signs change, and across none of whose edges f jumps.
    template <class Visit> void ForEachCrossedCell(Visit visit) {
        for (int i = 0; i < nx_; ++i) {
            for (int j = 0; j < ny_; ++j) {
                const corner& sw = At(i, j);
                const corner& se = At(i + 1, j);
                const corner& nw = At(i, j + 1);
                const corner& ne = At(i + 1, j + 1);
                if (sw.code < 0 || se.code < 0 || nw.code < 0 || ne.code < 0) {
                    continue;
                }
                const int index =
                    8 * (ne.value < 0.0) + 4 * (nw.value < 0.0) + 2 * (se.value < 0.0) + (sw.value < 0.0);
                if (index == 0 || index == 15 || CrossesPole(i, j)) {
                    continue;
                }
                visit(i, j, index);
            }
        }
    }

    // A change of sign along an edge whose midpoint value lies outside the
    // ends' values is a pole or a jump, not a root.
    bool CrossesPole(int i, int j) {
        const corner& sw = At(i, j);
        const corner& se = At(i + 1, j);
        const corner& nw = At(i, j + 1);
        const corner& ne = At(i + 1, j + 1);
        const double midX = (X(i) + X(i + 1)) / 2;
        const double midY = (Y(j) + Y(j + 1)) / 2;
        return JumpsAlong(sw, se, midX, Y(j)) || JumpsAlong(nw, ne, midX, Y(j + 1)) ||
               JumpsAlong(sw, nw, X(i), midY) || JumpsAlong(se, ne, X(i + 1), midY);
    }

    bool JumpsAlong(const corner& a, const corner& b, double midX, double midY) {
        if (Sign(a.value) == Sign(b.value)) {
            return false;
        }
        double mid = 0.0;
        if (branch_.EvaluateXY(&mid, midX, midY) != 0) {
            return false;
        }
        return mid < std::min(a.value, b.value) || mid > std::max(a.value, b.value);
    }

    void AddSegments(int i, int j, int index) {
        for (const auto& segment : CellCases[index].segments) {
            if (segment[0] == NONE) {
                return;
            }
            Store(Crossing(i, j, segment[0]));
            Store(Crossing(i, j, segment[1]));
        }
    }

    // Where f crosses zero along an edge, by linear interpolation from its
    // first corner.
    mvpoint Crossing(int i, int j, edge side) const {
        int ai = i;
        int aj = j;
        int bi = i + 1;
        int bj = j;
        switch (side) {
        case TOP:
            aj = bj = j + 1;
            break;
        case LEFT:
            bi = i;
            bj = j + 1;
            break;
        case RIGHT:
            ai = i + 1;
            bj = j + 1;
            break;
        default:
            break;
        }
        const double a = At(ai, aj).value;
        const double b = At(bi, bj).value;
        const double fraction = (0.0 - a) / (b - a);
        return mvpoint(X(ai) + fraction * (X(bi) - X(ai)), Y(aj) + fraction * (Y(bj) - Y(aj)), 0.0);
    }

    void Store(const mvpoint& end) {
        mvvalidatedmathscreenvalues& sample = branch_.points[branch_.pointCount++];
        sample.first = end.x;
        sample.second = end.y;
        sample.screenX = grid_.WorldToPixelX(end.x);
        sample.screenY = grid_.WorldToPixelY(end.y);
    }

    const corner& At(int i, int j) const { return corners_[static_cast<size_t>(i) * (ny_ + 1) + j]; }
    double X(int i) const { return grid_.xMin + i * dx_; }
    double Y(int j) const { return grid_.yMin + j * dy_; }

    mvimplicitscanexpression& branch_;
    const mvgrid& grid_;
    int nx_;
    int ny_;
    double dx_;
    double dy_;
    std::vector<corner> corners_;
};

// Construction.

mvimplicitscanexpression::mvimplicitscanexpression() = default;

mvimplicitscanexpression::mvimplicitscanexpression(mvequation* owner, const mvstring& branchText)
    : mvexpression(owner, branchText) {}

mvimplicitscanexpression::mvimplicitscanexpression(StreamableInit)
    : mvexpression(streamableInit), options(streamableInit) {}

mvimplicitscanexpression::~mvimplicitscanexpression() = default;

// Overridden operations, in slot order.

void mvimplicitscanexpression::Draw(TDC* dc, int repaint, int) {
    if (grid_ == nullptr || dc == nullptr) {
        return;
    }
    const bool direct = drawOptions_.drawingMode == mvsampledcurve::DirectMode;
    if (direct) {
        Invalidate(1);
        Prepare(1);
    }
    // Drawn straight onto the window, a step adds only its own segments:
    // drawing the earlier ones again would erase them by exclusive-or.
    const bool onlyNew = direct && repaint == 0 && GetPlotState() == mvsampledcurve::PLOT_PLOTTING;
    mvsampledcurve::Progress(*this, repaint, [&](int32_t from, int32_t to) {
        DrawSegments(*dc, onlyNew ? positionIndex : from, to);
    });
}

int mvimplicitscanexpression::HitTest(TPoint* point) {
    if (point == nullptr) {
        return 0;
    }
    return mvsampledcurve::HitTestSamples(grid_, points.get(), pointCount, *point,
                                          mvsampledcurve::PAIRS_SEGMENTS);
}

int mvimplicitscanexpression::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int) {
    if (snap == nullptr || points == nullptr || pointCount == 0) {
        return 0;
    }
    snap->SetSnapMode(0);
    double nearest = std::numeric_limits<double>::max();
    const mvvalidatedmathscreenvalues* best = nullptr;
    for (int32_t i = 0; i < pointCount; ++i) {
        const double distance = std::hypot(points[i].first - *x, points[i].second - *y);
        if (distance < nearest) {
            nearest = distance;
            best = &points[i];
        }
    }
    if (best != nullptr) {
        *x = best->first;
        *y = best->second;
    }
    return 0;
}

void mvimplicitscanexpression::AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code,
                                                int32_t kind) {
    mvexpression::AttachToEquation(grid, list, code, kind);
    const mvequationtext::relationsign sign = mvequationtext::FindRelationSign(text);
    if (sign.found) {
        leftText = mvequationtext::TextBefore(text, sign.index);
        rightText = mvequationtext::TextFrom(text, sign.index + 1);
    }
}

void mvimplicitscanexpression::CopyStartupOptions() {
    if (equation == nullptr) {
        return;
    }
    const auto* implicit = dynamic_cast<const mvimplicitequationstartupoptions*>(equation->startupOptions);
    if (implicit == nullptr) {
        return;
    }
    // Segments of another scan grid are of no use any more.
    if (implicit->xDivisions != options.xDivisions || implicit->yDivisions != options.yDivisions) {
        points.reset();
        pointCount = 0;
    }
    options = *implicit;
}

int mvimplicitscanexpression::Plot() {
    if (grid_ == nullptr) {
        return 1;
    }
    points.reset();
    pointCount = 0;
    // Stored options are held to 1..200 when read; these may come from
    // elsewhere, so they are held again.
    const int nx = static_cast<int>(mvimplicitequationstartupoptions::HeldDivisions(options.xDivisions));
    const int ny = static_cast<int>(mvimplicitequationstartupoptions::HeldDivisions(options.yDivisions));
    if (!scan(*this, *grid_, nx, ny).Run()) {
        points.reset();
        pointCount = 0;
    }
    return 1;
}

int mvimplicitscanexpression::EvaluateXY(double* out, double x, double y) {
    if (leftY_ != nullptr) {
        leftY_->SetValue(y);
    }
    if (rightY_ != nullptr) {
        rightY_->SetValue(y);
    }
    double left = 0.0;
    const int leftCode = evaluator.Evaluate(&left, x);
    if (leftCode != 0) {
        return leftCode;
    }
    double right = 0.0;
    const int rightCode = rightEvaluator.Evaluate(&right, x);
    if (rightCode != 0) {
        return rightCode;
    }
    *out = left - right;
    return 0;
}

int mvimplicitscanexpression::PrepareEvaluator() {
    mvexpression::PrepareEvaluator();
    leftY_ = BindVariables(evaluator);
    rightY_ = BindVariables(rightEvaluator);
    const int leftCode = evaluator.Parse(leftText);
    return leftCode < 1 ? leftCode : rightEvaluator.Parse(rightText);
}

int mvimplicitscanexpression::SetConstantValue(const mvstring& constantName, double newValue) {
    const int result = mvexpression::SetConstantValue(constantName, newValue);
    return result >= 1 ? rightEvaluator.SetConstantValue(constantName, newValue) : result;
}

// Helpers.

void mvimplicitscanexpression::DrawSegments(TDC& dc, int32_t first, int32_t last) {
    std::optional<mvrunpainter> painter;
    if (points != nullptr && !TColor(mvsampledcurve::CurveColour(*this)).IsNone()) {
        painter.emplace(dc, *this, mvrunpainter::PEN_PLAIN);
    }
    int32_t k = std::max(first, 0);
    for (const int32_t end = std::min(last, pointCount - 1); k < end; k += 2) {
        if (painter) {
            painter->Add(points[k].screenX, points[k].screenY);
            painter->Add(points[k + 1].screenX, points[k + 1].screenY);
            painter->EndRun();
        }
    }
    if (GetPlotState() != mvsampledcurve::PLOT_PAUSED) {
        positionIndex = k;
    }
}

mvsecondaryterm* mvimplicitscanexpression::BindVariables(mvevaluator& side) {
    side.SetConstantList(constants);
    if (grid_ != nullptr) {
        side.SetAngleMode(grid_->angleUnit, false);
    }
    side.SetMainVariableName(mvstring(u"x"));
    const mvstring y(u"y");
    if (side.FindSecondaryTerm(y) == nullptr) {
        side.AddSecondaryTerm(y, 0.0);
    }
    return side.FindSecondaryTerm(y);
}

// Persistence
//
// Record, version 1: word32 2 (the version of the mvexpression part), then
// the mvexpression record. The scan options travel with the equation,
// which copies them in again; the sides are split again from the text.

void mvimplicitscanexpression::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvexpression>(GetObject(), os);
}

int mvimplicitscanexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    return ReadBaseObject<mvexpression>(GetObject(), is);
}

REGISTER_STREAMABLE(mvimplicitscanexpression);
REGISTER_OBJECT_TYPE(mvimplicitscanexpression, mvimplicitscanexpression::TypeId);
REGISTER_BRANCH_CLASS(mvimplicitscanexpression, mvimplicitscanexpression::TypeId);
