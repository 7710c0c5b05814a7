#include "curves2d/mvimplicitscanexpression.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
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

// A grid corner of the scan: f there, and whether it has a value and
// whether that value is below zero.
struct mvimplicitscanexpression::corner {
    enum : uint8_t { NEGATIVE = 1, INVALID = 2 };
    double value;
    uint8_t flags;
};

namespace {

// The case index of a cell from its corners' flags packed as
// SW | SE << 2 | NW << 4 | NE << 6: 0 when a corner has no value or the
// signs do not change.
struct cellindextable {
    uint8_t index[256];
    constexpr cellindextable() : index{} {
        for (int packed = 0; packed < 256; ++packed) {
            const int sw = packed & 3;
            const int se = (packed >> 2) & 3;
            const int nw = (packed >> 4) & 3;
            const int ne = (packed >> 6) & 3;
            const int valid = ((sw | se | nw | ne) & 2) == 0;
            const int cell = 8 * (ne & 1) + 4 * (nw & 1) + 2 * (se & 1) + (sw & 1);
            index[packed] = static_cast<uint8_t>(valid && cell != 15 ? cell : 0);
        }
    }
};
constexpr cellindextable CellIndex;

} // namespace

// One scan of the window: the corner values, the crossed cells, then their
// segments. The buffer is made once, when the crossed cells are known,
// with room for every segment they give. Each edge's midpoint is evaluated
// at most once, for whichever of its two cells asks first.
class mvimplicitscanexpression::scan {
public:
    scan(mvimplicitscanexpression& branch, const mvgrid& grid, int nx, int ny)
        : branch_(branch), grid_(grid), nx_(nx), ny_(ny), dx_((grid.xMax - grid.xMin) / nx),
          dy_((grid.yMax - grid.yMin) / ny) {}

    // Fills the branch's buffer; false when it cannot be made.
    bool Run() {
        int64_t room = 0;
        try {
            // Every corner is written by the evaluation, so none is cleared first.
            corners_.reset(new corner[static_cast<size_t>(nx_ + 1) * (ny_ + 1)]);
            rowEdges_.assign(static_cast<size_t>(nx_) * (ny_ + 1), UNKNOWN);
            columnEdges_.assign(static_cast<size_t>(nx_ + 1) * ny_, UNKNOWN);
            EvaluateCorners();
            room = FindCrossedCells();
        } catch (const std::bad_alloc&) {
            return false;
        }
        // A buffer of one place when nothing is crossed: the scan is done.
        branch_.points.reset(new (std::nothrow) mvvalidatedmathscreenvalues[std::max<int64_t>(room, 1)]);
        if (branch_.points == nullptr) {
            return false;
        }
        for (const crossedcell& cell : crossed_) {
            AddSegments(cell.i, cell.j, cell.index);
        }
        return true;
    }

private:
    // What an edge's midpoint says, once evaluated.
    enum : int8_t { UNKNOWN = -1, NO_JUMP = 0, JUMP = 1 };

    struct crossedcell {
        int i;
        int j;
        int index;
    };

    void EvaluateCorners() {
        corner* at = corners_.get();
        for (int i = 0; i <= nx_; ++i) {
            const double x = X(i);
            for (int j = 0; j <= ny_; ++j, ++at) {
                if (branch_.EvaluateXY(&at->value, x, Y(j)) < 0) {
                    at->value = 0.0;
                    at->flags = corner::INVALID;
                } else {
                    at->flags = at->value < 0.0 ? corner::NEGATIVE : 0;
                }
            }
        }
    }

    // The cells whose corners all have a value, whose signs change, and
    // across none of whose edges f jumps, columns outer and rows inner;
    // returns the points their segments need.
    int64_t FindCrossedCells() {
        int64_t room = 0;
        for (int i = 0; i < nx_; ++i) {
            const corner* west = &At(i, 0);
            const corner* east = &At(i + 1, 0);
            unsigned below = west[0].flags | east[0].flags << 2;
            for (int j = 0; j < ny_; ++j) {
                const unsigned above = west[j + 1].flags | east[j + 1].flags << 2;
                const int index = CellIndex.index[below | above << 4];
                below = above;
                if (index != 0 && !CrossesPole(i, j)) {
                    crossed_.push_back({i, j, index});
                    room += 2 * SegmentCount(index);
                }
            }
        }
        return room;
    }

    // A change of sign along an edge whose midpoint value lies outside the
    // ends' values is a pole or a jump, not a root. Edges in the order
    // bottom, top, left, right.
    bool CrossesPole(int i, int j) {
        const double midX = (X(i) + X(i + 1)) / 2;
        const double midY = (Y(j) + Y(j + 1)) / 2;
        return JumpsAlong(rowEdges_[static_cast<size_t>(i) * (ny_ + 1) + j], At(i, j), At(i + 1, j), midX,
                          Y(j)) ||
               JumpsAlong(rowEdges_[static_cast<size_t>(i) * (ny_ + 1) + j + 1], At(i, j + 1),
                          At(i + 1, j + 1), midX, Y(j + 1)) ||
               JumpsAlong(columnEdges_[static_cast<size_t>(i) * ny_ + j], At(i, j), At(i, j + 1), X(i),
                          midY) ||
               JumpsAlong(columnEdges_[static_cast<size_t>(i + 1) * ny_ + j], At(i + 1, j), At(i + 1, j + 1),
                          X(i + 1), midY);
    }

    bool JumpsAlong(int8_t& known, const corner& a, const corner& b, double midX, double midY) {
        if (Sign(a.value) == Sign(b.value)) {
            return false;
        }
        if (known == UNKNOWN) {
            double mid = 0.0;
            // A midpoint without a value is no sign of a jump.
            known = branch_.EvaluateXY(&mid, midX, midY) == 0 &&
                            (mid < std::min(a.value, b.value) || mid > std::max(a.value, b.value))
                        ? JUMP
                        : NO_JUMP;
        }
        return known == JUMP;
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
    std::unique_ptr<corner[]> corners_;
    std::vector<crossedcell> crossed_;
    // What the midpoints of the edges along the rows and down the columns say.
    std::vector<int8_t> rowEdges_;
    std::vector<int8_t> columnEdges_;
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
    const bool onlyNew = direct && repaint == 0 && GetPlotState() == PLOT_PLOTTING;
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
    const mvequationtext::relationsign sign = mvequationtext::FindRelationSign(GetText());
    if (sign.found) {
        leftText = mvequationtext::TextBefore(GetText(), sign.index);
        rightText = mvequationtext::TextFrom(GetText(), sign.index + 1);
    }
}

void mvimplicitscanexpression::CopyStartupOptions() {
    if (equation == nullptr) {
        return;
    }
    const auto* implicit =
        dynamic_cast<const mvimplicitequationstartupoptions*>(equation->GetStartupOptions());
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
    if (GetPlotState() != PLOT_PAUSED) {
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
