#include "objects2d/constructions/mvconicobject.h"

#include "core/mvstreams.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvmatrix.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

REGISTER_OBJECT_TYPE(mvconicobject, mvconicobject::TypeId);

namespace {

constexpr int Terms = 5;

// The terms of one point, by row: x², y², xy, x, y and 1.
enum Term { XX, YY, XY, X, Y, ONE, TermCount };
// Coefficient indices: a, b, c, d, f, g.
enum Coefficient { A, B, C, D, F, G };

// One normalisation: the coefficient set to 1 (its term moves to the right),
// the five term rows of the matrix and the coefficients they solve for;
// the unknown of a row that is not solved (its coefficient known to be 0
// once the cases before were singular) is set to 0.
struct mvconiccase {
    Coefficient normalised;
    Term normalisedTerm;
    Term rows[Terms];
    Coefficient unknowns[Terms];
    int solved;
};

constexpr mvconiccase Cases[] = {
    {G, ONE, {XX, YY, XY, X, Y}, {A, B, C, D, F}, 5},
    {F, Y, {XX, YY, XY, X, ONE}, {A, B, C, D, G}, 4},
    {D, X, {XX, YY, XY, Y, ONE}, {A, B, C, F, G}, 3},
    {C, XY, {XX, YY, X, Y, ONE}, {A, B, D, F, G}, 2},
};

double TermOf(Term term, double x, double y) {
    switch (term) {
    case XX:
        return x * x;
    case YY:
        return y * y;
    case XY:
        return x * y;
    case X:
        return x;
    case Y:
        return y;
    default:
        return 1.0;
    }
}

} // namespace

// Construction

mvconicobject::mvconicobject() {
    SetText(mvstring(mvconicequation::ImplicitText));
}

mvconicobject::mvconicobject(StreamableInit) : mvequation(streamableInit) {
    SetText(mvstring(mvconicequation::ImplicitText));
}

// Overridden operations

mvstring mvconicobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

mvstring mvconicobject::GetDescription() const {
    if (valid_ == 0) {
        return mvstring::LoadLanguageText(NoConicStringId) + mvstring(u"  ");
    }
    return grid_ != nullptr ? mvconicequation::Describe(*grid_, coefficients_) : mvstring();
}

void mvconicobject::Recalculate() {
    double x[PointCount];
    double y[PointCount];
    for (int i = 0; i < PointCount; ++i) {
        if (points_[i] == nullptr) {
            return;
        }
        x[i] = points_[i]->GetX();
        y[i] = points_[i]->GetY();
    }
    valid_ = 1;
    for (int i = 0; i < PointCount; ++i) {
        for (int j = i + 1; j < PointCount; ++j) {
            if (x[i] == x[j] && y[i] == y[j]) {
                valid_ = 0;
                return;
            }
        }
    }
    if (!Solve(x, y)) {
        valid_ = 0;
        return;
    }
    mvconicequation::ApplyCoefficients(*this, coefficients_);
}

int mvconicobject::Edit(TWindow*, mvstring&) {
    return 1;
}

void mvconicobject::SetAxis(mvgrid* grid) {
    mvequation::SetAxis(grid);
    mvconicequation::BuildText(*this, mvconicequation::ImplicitText);
}

void mvconicobject::Draw(TDC* dc, int mode, int drawMode) {
    if (valid_ == 0) {
        return;
    }
    SetPlotState(PLOT_ALL_NOW);
    mvequation::Draw(dc, mode, drawMode);
}

// The coefficients follow the points alone.
void mvconicobject::OnConstantChanged(TDC*, const mvstring&, int) {}

// The coefficients' constants are not the user's to change.
void mvconicobject::GetConstants(mvconstantlist&) {}

void mvconicobject::SetParent(mvaxisobject* parent, int index) {
    if (index >= 0 && index < PointCount) {
        points_[index] = dynamic_cast<mvcursor*>(parent);
    }
}

mvaxisobject* mvconicobject::GetParent(int index) const {
    return index >= 0 && index < PointCount ? points_[index] : nullptr;
}

mvstring mvconicobject::GetDetailsText(int flags) {
    const mvstring name = (flags & DETAILS_NO_NAME) == 0 ? GetName() + mvstring(u": ") : mvstring();
    return name + GetDescription() + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// Helpers

// Cramer's rule on matrices whose columns are the points: each solved
// coefficient is the determinant with its row replaced by the right-hand
// row, over the matrix's own determinant.
bool mvconicobject::Solve(const double (&x)[PointCount], const double (&y)[PointCount]) {
    for (const mvconiccase& conic : Cases) {
        double values[Terms * PointCount];
        double right[PointCount];
        for (int point = 0; point < PointCount; ++point) {
            for (int row = 0; row < Terms; ++row) {
                values[row + point * Terms] = TermOf(conic.rows[row], x[point], y[point]);
            }
            right[point] = -TermOf(conic.normalisedTerm, x[point], y[point]);
        }
        const double determinant = mvmatrix(values, Terms, PointCount).Determinant();
        if (determinant == 0.0) {
            continue;
        }
        double solved[mvconicequation::CoefficientCount] = {};
        solved[conic.normalised] = 1.0;
        for (int row = 0; row < conic.solved; ++row) {
            double replaced[Terms * PointCount];
            for (int point = 0; point < PointCount; ++point) {
                for (int r = 0; r < Terms; ++r) {
                    replaced[r + point * Terms] = r == row ? right[point] : values[r + point * Terms];
                }
            }
            solved[conic.unknowns[row]] = mvmatrix(replaced, Terms, PointCount).Determinant() / determinant;
        }
        for (int i = 0; i < mvconicequation::CoefficientCount; ++i) {
            coefficients_[i] = solved[i];
        }
        return true;
    }
    return false;
}

// Persistence
//
// Record, version 2: the mvequation part (word32 3, then its record, with
// the five points as parents, the text and the constants), then a, b, c,
// d, f and g as IEEE doubles. Version 1 has the mvaxisobject part (word32
// 4, then its record) in place of the equation part. The valid flag is not
// stored.

void mvconicobject::Streamer::Write(opstream& os) const {
    const mvconicobject& conic = *GetObject();
    WriteBaseObject<mvequation>(&conic, os);
    for (double coefficient : conic.coefficients_) {
        os.writeDouble(coefficient);
    }
}

int mvconicobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    mvconicobject& conic = *GetObject();
    if (classVersion == 1) {
        ReadBaseObject<mvaxisobject>(&conic, is);
    } else if (classVersion == 2) {
        ReadBaseObject<mvequation>(&conic, is);
    } else {
        return PS_UNKNOWN_VERSION;
    }
    for (double& coefficient : conic.coefficients_) {
        coefficient = is.readDouble();
    }
    return is.result();
}

REGISTER_STREAMABLE(mvconicobject);
