#include "curves2d/mvinequalityregion.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "expressions/mvconstant.h"
#include "expressions/mvequationtext.h"
#include "expressions/mvexpression.h"
#include "expressions/mvexpressionresults.h"
#include "platform/owl/TDC.h"
#include "scenes2d/mvgrid.h"

namespace {

struct relationmode {
    WCHAR sign;
    int32_t boundary; // MODE_STRICT or MODE_NOT_STRICT
    bool lessThan;    // the relation holds where the left side is below the right
};

// The relation signs in the order they are looked for.
constexpr relationmode relationModes[] = {
    {u'<', mvinequalityregion::MODE_STRICT, true},
    {u'>', mvinequalityregion::MODE_STRICT, false},
    {mvequationtext::LessOrEqual, mvinequalityregion::MODE_NOT_STRICT, true},
    {mvequationtext::GreaterOrEqual, mvinequalityregion::MODE_NOT_STRICT, false},
};

const relationmode* FindRelation(const mvstring& text) {
    const std::u16string_view characters = text.View();
    for (const relationmode& relation : relationModes) {
        if (characters.find(relation.sign) != std::u16string_view::npos) {
            return &relation;
        }
    }
    return nullptr;
}

// The typed text decides; the branch's own text serves when it has no sign.
const relationmode* FindRelation(const mvstring& typedForm, const mvstring& branchText) {
    const relationmode* relation = FindRelation(typedForm);
    return relation != nullptr ? relation : FindRelation(branchText);
}

// f is left - right: where the relation is "less than", the points that
// satisfy it have f < 0.
int32_t DottedSide(const relationmode& relation, int32_t shade) {
    const bool accepted = shade == mvinequalityregion::SHADE_ACCEPTED;
    return relation.lessThan == accepted ? mvinequalityregion::MODE_DOT_NEGATIVE
                                         : mvinequalityregion::MODE_DOT_POSITIVE;
}

// The first of first + k pitch (k = 0, 1 ...) at or above low.
double FirstLatticePoint(double first, double low, double pitch) {
    if (first >= low) {
        return first;
    }
    const double steps = std::ceil((low - first) / pitch);
    return std::isfinite(steps) ? first + steps * pitch : low;
}

// Lattice points of first, first + pitch ... up to last.
double LatticeCount(double first, double last, double pitch) {
    return last < first ? 0.0 : std::trunc((last - first) / pitch + 1.5);
}

} // namespace

mvinequalityregion::mvinequalityregion(mvadaptivesampler::Orientation orientation)
    : orientation_(orientation) {}

void mvinequalityregion::SettleRelation(const mvstring& typedForm, const mvstring& branchText,
                                        int32_t shade) {
    const relationmode* relation = FindRelation(typedForm, branchText);
    if (relation != nullptr) {
        mode_ = relation->boundary | DottedSide(*relation, shade);
    }
}

void mvinequalityregion::ApplyShade(const mvstring& typedForm, const mvstring& branchText, int32_t shade) {
    const relationmode* relation = FindRelation(typedForm, branchText);
    if (relation != nullptr) {
        mode_ = (mode_ & ~(MODE_DOT_POSITIVE | MODE_DOT_NEGATIVE)) | DottedSide(*relation, shade);
    }
}

void mvinequalityregion::BuildEquation(mvgrid* grid, const mvstring& typed, mvconstantlist* constants,
                                       const mvequation* owner, const mvstring& xName,
                                       const mvstring& yName) {
    equation_.SetAxis(grid);
    equation_.SetText(typed);
    equation_.SetXName(xName);
    equation_.SetYName(yName);
    if (owner != nullptr) {
        mvequationstring f;
        mvequationstring g;
        owner->GetFunctionDefinitions(f, g);
        equation_.SetFDefinition(f);
        equation_.SetGDefinition(g);
    }
    equation_.PrepareText(0);
    // The classifier, which the region equation does not go through, is
    // where the definitions of f and g are put in.
    equation_.SubstituteFunctionDefinitions();

    mvdoublelistinstance* own = equation_.GetConstantList().GetInstance();
    own->RemoveAll(mvdoublelistinstance::RemoveByFlag);
    if (constants != nullptr) {
        mvdoublelistinstance* given = constants->GetInstance();
        const int32_t cursor = given->GetCurrentIndex();
        for (const mvdoublelistnode* node = given->GetHead(); node != nullptr; node = node->next) {
            if (auto* constant = dynamic_cast<mvconstant*>(node->object)) {
                equation_.AppendConstant(constant);
            }
        }
        given->MoveTo(cursor);
    }
    firstBranch_ = nullptr;
    equation_.DeleteAllBranches();
    equation_.BuildBranches();
    firstBranch_ = equation_.GetBranch(0);
}

void mvinequalityregion::PrepareEquation() {
    equation_.PrepareBranches();
}

void mvinequalityregion::SetVariableNames(const mvstring& xName, const mvstring& yName) {
    equation_.SetVariableNames(xName, yName);
}

int mvinequalityregion::SetConstantValue(const mvstring& name, double value) {
    return equation_.SetConstantValue(name, value);
}

int mvinequalityregion::Evaluate(double* out, double x, double y) const {
    return firstBranch_ != nullptr ? firstBranch_->EvaluateXY(out, x, y)
                                   : mvexpressionresults::EvaluateUndefined;
}

bool mvinequalityregion::IsDotted(double x, double y) const {
    double f = 0.0;
    if (Evaluate(&f, x, y) != 0) {
        return false;
    }
    return ((mode_ & MODE_DOT_POSITIVE) != 0 && f > 0.0) || ((mode_ & MODE_DOT_NEGATIVE) != 0 && f < 0.0);
}

// The lattice runs along the independent axis (outer) and across the
// window (inner), so that the dots come in the order the boundary is drawn.
// Its points are counted from the first, not summed, so that rounding never
// adds or loses a line of dots.
void mvinequalityregion::BuildDots(const mvgrid& grid, double start, double finish) {
    ClearDots();
    const double across = LatticePitch * (IsYOfX() ? grid.GetXPixelWorld() : grid.GetYPixelWorld());
    const double down = LatticePitch * (IsYOfX() ? grid.GetYPixelWorld() : grid.GetXPixelWorld());
    if (!(across > 0.0) || !(down > 0.0) || (mode_ & (MODE_DOT_POSITIVE | MODE_DOT_NEGATIVE)) == 0) {
        return;
    }
    const double windowLow = IsYOfX() ? grid.xMin : grid.yMin;
    const double windowHigh = IsYOfX() ? grid.xMax : grid.yMax;
    const double otherLow = IsYOfX() ? grid.yMin : grid.xMin;
    const double otherHigh = IsYOfX() ? grid.yMax : grid.xMax;
    const double first = FirstLatticePoint(start, windowLow, across);
    const double last = std::min(finish, windowHigh);
    const double columns = LatticeCount(first, last, across);
    const double rows = LatticeCount(otherLow, otherHigh, down);
    if (!(columns * rows <= static_cast<double>(MaxDots)) || columns * rows == 0.0) {
        return;
    }
    try {
        dots_.reserve(static_cast<size_t>(columns * rows));
    } catch (const std::bad_alloc&) {
        return;
    }
    for (double i = 0.0; i < columns; ++i) {
        const double u = first + i * across;
        if (u > last) {
            break;
        }
        for (double j = 0.0; j < rows; ++j) {
            const double v = otherLow + j * down;
            if (v > otherHigh) {
                break;
            }
            if (IsDottedAt(u, v)) {
                const double x = IsYOfX() ? u : v;
                const double y = IsYOfX() ? v : u;
                dots_.push_back(POINT{grid.WorldToPixelX(x), grid.WorldToPixelY(y)});
            }
        }
    }
}

void mvinequalityregion::ClearDots() {
    dots_.clear();
    dots_.shrink_to_fit();
}

void mvinequalityregion::PaintDots(TDC& dc, COLORREF colour, int32_t limit) const {
    for (const POINT& dot : dots_) {
        if ((IsYOfX() ? dot.x : dot.y) > limit) {
            return;
        }
        dc.SetPixel(dot.x, dot.y, colour);
    }
}

// Each point is put on a whole device pixel before it is set.
void mvinequalityregion::ShadeLine(TDC& dc, const mvgrid& grid, COLORREF colour, double independent,
                                   int pitch) const {
    const double step = pitch * (IsYOfX() ? grid.GetYPixelWorld() : grid.GetXPixelWorld());
    const double low = IsYOfX() ? grid.yMin : grid.xMin;
    const double high = IsYOfX() ? grid.yMax : grid.xMax;
    if (!(step > 0.0)) {
        return;
    }
    for (double j = 0.0;; ++j) {
        const double v = low + j * step;
        if (v > high) {
            return;
        }
        if (!IsDottedAt(independent, v)) {
            continue;
        }
        TPoint point = IsYOfX() ? TPoint(grid.WorldToPixelX(independent), grid.WorldToPixelY(v))
                                : TPoint(grid.WorldToPixelX(v), grid.WorldToPixelY(independent));
        dc.LPtoDP(&point);
        dc.DPtoLP(&point);
        dc.SetPixel(point, colour);
    }
}
