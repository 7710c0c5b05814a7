#include "objects2d/constructions/mvquadraticobject.h"

#include "core/mvpoint.h"
#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "curves2d/mvcurves2dresults.h"
#include "objects2d/calculus/mvpolynomialtext.h"
#include "objects2d/constructions/mvconstructionsupport.h"
#include "objects2d/constructions/mvcramersolve.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvstraightline.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr int DetailsRightToLeft = 0x8;

} // namespace

// Construction

mvquadraticobject::mvquadraticobject() : gradient_(1.0) {
    constructionVariant_ = MODE_GRADIENT;
}

mvquadraticobject::mvquadraticobject(StreamableInit) : mvaxisobject(streamableInit), gradient_(1.0) {}

mvquadraticobject::~mvquadraticobject() = default;

// Overridden operations

mvstring mvquadraticobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvquadraticobject::Recalculate() {
    state_ = STATE_QUADRATIC;
    mvcursor* first = points_[0];
    mvcursor* second = points_[1];
    if (constructionVariant_ == MODE_THREE_POINTS) {
        if (points_[0] == nullptr) {
            return;
        }
        if (points_[1] != nullptr && points_[2] != nullptr) {
            const mvpoint p = points_[0]->GetPoint();
            const mvpoint q = points_[1]->GetPoint();
            const mvpoint r = points_[2]->GetPoint();
            if (p == q && q == r) {
                state_ = STATE_NONE;
            } else if (p == q || p == r || q == r) {
                // The doubled point is the vertex, the other one on the curve.
                first = q == r ? points_[1] : points_[0];
                second = p == q ? points_[2] : (p == r ? points_[1] : points_[0]);
                gradient_.SetValue(0.0);
                state_ = STATE_VERTEX;
            }
        }
    }
    if (first != nullptr && second != nullptr && state_ != STATE_NONE) {
        if (constructionVariant_ != MODE_THREE_POINTS || state_ == STATE_VERTEX) {
            SolveWithGradient(first->GetPoint(), second->GetPoint());
        } else if (points_[2] != nullptr) {
            SolveThroughThree(first->GetPoint(), second->GetPoint(), points_[2]->GetPoint());
        }
    }
    curveKind_ = state_ == STATE_VERTICAL ? CURVE_X_OF_Y : CURVE_Y_OF_X;
}

int mvquadraticobject::Edit(TWindow* parent, mvstring&) {
    if (constructionVariant_ == MODE_THREE_POINTS) {
        return IDOK;
    }
    return gradient_.Edit(parent);
}

void mvquadraticobject::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    if (constructionVariant_ == MODE_GRADIENT) {
        flags_ |= FLAG_ANIMATABLE;
    }
}

int mvquadraticobject::Prepare(int flags) {
    if (!curve_.IsBuilt()) {
        const int result = curve_.Build(*this, grid_);
        if (result < 1) {
            return result;
        }
    }
    return mvaxisobject::Prepare(flags);
}

int mvquadraticobject::Invalidate(int flags) {
    curve_.Free();
    return mvaxisobject::Invalidate(flags);
}

void mvquadraticobject::Draw(TDC* dc, int, int) {
    if (dc != nullptr) {
        curve_.Draw(*dc, *this, grid_);
    }
}

int mvquadraticobject::HitTest(TPoint* point) {
    return point != nullptr ? curve_.HitTest(grid_, *point) : 0;
}

int mvquadraticobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    return mvsampledfunction::Constrain(*this, snap, x, y, flags);
}

void mvquadraticobject::OnConstantChanged(TDC* dc, const mvstring& name, int) {
    if (!gradient_.TakeConstantChange(name)) {
        return;
    }
    Recalculate();
    ShowConstantChange(*this, dc);
}

void mvquadraticobject::GetConstants(mvconstantlist& constants) {
    gradient_.AppendConstants(constants);
}

int mvquadraticobject::EvaluateY(double* out, double x) {
    *out = 0.0;
    const mvcursor* p = points_[0];
    switch (state_) {
    case STATE_QUADRATIC:
        *out = a_ * x * x + b_ * x + c_;
        return 0;
    case STATE_LINE:
        if (p == nullptr) {
            break;
        }
        *out = gradient_.GetValue() * x + (p->GetY() - gradient_.GetValue() * p->GetX());
        return 0;
    case STATE_VERTICAL:
        if (p == nullptr) {
            break;
        }
        *out = p->GetX();
        return 0;
    default:
        break;
    }
    return mvcurves2dresults::NoSnap;
}

int mvquadraticobject::EditAnimation(TWindow* window, mvstring&) {
    return gradient_.EditAnimation(*this, window);
}

void mvquadraticobject::AdjustStep(TWindow* window, int action, double value, int) {
    gradient_.AdjustStep(*this, window, action, value);
}

void mvquadraticobject::SetParent(mvaxisobject* parent, int index) {
    if (index >= 0 && index < 3) {
        points_[index] = dynamic_cast<mvcursor*>(parent);
    }
}

void mvquadraticobject::RemoveParent(mvaxisobject* parent, int) {
    for (mvcursor*& point : points_) {
        if (parent != nullptr && point == parent) {
            point = nullptr;
        }
    }
}

mvaxisobject* mvquadraticobject::GetParent(int index) const {
    return index >= 0 && index < 3 ? points_[index] : nullptr;
}

// y=ax²+bx+c, the line y=gx+k or x=k; any other state replaces the whole
// text, name and all, with "No quadratic possible".
mvstring mvquadraticobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    const mvgrid& grid = *grid_;
    const auto shown = [&grid](double value) { return mvstring(value, grid.precision); };
    mvstring equation;
    const mvcursor* p = points_[0];
    if (state_ == STATE_QUADRATIC) {
        const auto negligible = [&grid](double value) {
            return grid.ZeroIfNegligible(value, mvgrid::KIND_Y);
        };
        equation = PolynomialEquation(
            PolynomialFormula({negligible(c_), negligible(b_), negligible(a_)}, shown), flags);
    } else if (state_ == STATE_LINE && p != nullptr) {
        const double g = gradient_.GetValue();
        equation = PolynomialEquation(PolynomialFormula({p->GetY() - g * p->GetX(), g}, shown), flags);
    } else if (state_ == STATE_VERTICAL && p != nullptr) {
        equation =
            ((flags & DetailsRightToLeft) != 0 ? mvstring(u"\u0633=") : mvstring(u"x=")) + shown(p->GetX());
    } else {
        return mvstring::LoadLanguageText(NoQuadraticStringId) + mvstring(u"  ") +
               mvaxisobject::GetDetailsText(flags);
    }
    return DetailsPrefix(GetName(), flags) + equation + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// Helpers

// A vertical pair is the vertical line for an infinite gradient and no
// curve otherwise; a chord of gradient g is that line.
void mvquadraticobject::SolveWithGradient(const mvpoint& first, const mvpoint& second) {
    const double x1 = first.x;
    const double y1 = first.y;
    const double x2 = second.x;
    const double y2 = second.y;
    const double g = gradient_.GetValue();
    if (x1 == x2 && y1 != y2) {
        state_ = gradient_.IsInfinite() ? STATE_VERTICAL : STATE_NONE;
        return;
    }
    if (gradient_.IsInfinite()) {
        state_ = STATE_NONE;
        return;
    }
    if (first == second || (y2 - y1) / (x2 - x1) == g) {
        state_ = STATE_LINE;
        return;
    }
    const auto solved =
        SolveByCramer<3>({{{x1 * x1, x1, 1.0, y1}, {x2 * x2, x2, 1.0, y2}, {2.0 * x1, 1.0, 0.0, g}}});
    if (!solved.has_value()) {
        state_ = STATE_NONE;
        return;
    }
    a_ = (*solved)[0];
    b_ = (*solved)[1];
    c_ = (*solved)[2];
    state_ = STATE_QUADRATIC;
}

// Two points above one another allow only the vertical line through all
// three, with three different heights.
void mvquadraticobject::SolveThroughThree(const mvpoint& p, const mvpoint& q, const mvpoint& r) {
    if (p.x == q.x) {
        state_ = r.x == p.x && p.y != q.y && q.y != r.y && p.y != r.y ? STATE_VERTICAL : STATE_NONE;
        return;
    }
    if (r.x == p.x || r.x == q.x) {
        state_ = STATE_NONE;
        return;
    }
    const double g = gradient_.GetValue();
    if (g == (q.y - p.y) / (q.x - p.x) && g == (r.y - p.y) / (r.x - p.x)) {
        state_ = STATE_LINE;
        return;
    }
    const auto solved = SolveByCramer<3>(
        {{{p.x * p.x, p.x, 1.0, p.y}, {q.x * q.x, q.x, 1.0, q.y}, {r.x * r.x, r.x, 1.0, r.y}}});
    if (!solved.has_value()) {
        state_ = STATE_NONE;
        return;
    }
    a_ = (*solved)[0];
    b_ = (*solved)[1];
    c_ = (*solved)[2];
}

// Persistence
//
// Record, version 4: word32 4 and the mvaxisobject part (P, Q, R as its
// parents, the mode word); the constants (embedded mvconstantlist); a, b,
// c (doubles); the gradient (embedded mvevaluatedparameter); the step
// (double); the "Adjust Gradient" window as its slot stores it (word32
// present, then its record). Older versions:
//   1: the mvaxisobject part; a, b, c; the gradient as a double; the step
//   2: as 1 with the gradient embedded
//   3: as 2 with the constants after the mvaxisobject part
// State, infinite mark and samples are not stored: recalculation and
// Prepare make them again.

void mvquadraticobject::Streamer::Write(opstream& os) const {
    const mvquadraticobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    object.gradient_.WriteConstants(os);
    os.writeDouble(object.a_);
    os.writeDouble(object.b_);
    os.writeDouble(object.c_);
    object.gradient_.WriteGradient(os);
    object.gradient_.WriteStep(os);
    object.gradient_.WriteWindow(os);
}

int mvquadraticobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvquadraticobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    if (classVersion >= 3) {
        object.gradient_.ReadConstants(is);
    }
    object.a_ = is.readDouble();
    object.b_ = is.readDouble();
    object.c_ = is.readDouble();
    object.gradient_.ReadGradient(is, classVersion == 1);
    object.gradient_.ReadStep(is);
    if (classVersion >= 4 && is.good()) {
        object.gradient_.ReadWindow(is, object);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvquadraticobject);
REGISTER_OBJECT_TYPE(mvquadraticobject, mvquadraticobject::TypeId);
