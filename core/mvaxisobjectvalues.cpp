// The text and sampling services of every drawn object: the table of
// values, the sampled value pairs, the formatting of one value and the
// details text. Numbers are shaped by the object's page grid (negligible
// values become 0; its precision and pi units decide the digits); without a
// grid there is nothing to show.
#include <array>
#include <new>

#include "core/mvangles.h"
#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "core/mvvalidatedpairedvalues.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "platform/win/resource.h"
#include "scenes2d/mvgrid.h"

namespace {

// String ids of the title and the column heads.
constexpr int TableTitleId = 16342;
constexpr int XHeadId = 19081;
constexpr int YHeadId = 19082;
constexpr int FOfXHeadId = 16398;
constexpr int FOfYHeadId = 16399;
constexpr int RadiusHeadId = 19093;
constexpr int ThetaHeadId = 19094;

// GetDetailsText flags.
constexpr int DetailsConstants = 0x1;
constexpr int DetailsOwnOnly = 0x2;

constexpr double DegreeFactor = mvangles::DegreesToRadians;

const mvstring Tab(u"\t");
const mvstring LineEnd(u"\r\n");

// One sample of a table or of the value pairs: the numbers of its columns
// (already zeroed), and the argument from which the next one is counted.
struct mvsample {
    bool valid = false;
    std::array<double, 3> columns{};
    int columnCount = 0;
    double argument = 0.0;
};

// The sample of an object at argument v for its curve kind. Pairs take x and
// y only (kinds 2 and 3 from the parametric functions); tables take the
// columns of their head line.
mvsample Sample(mvaxisobject& object, const mvgrid& grid, double v, bool forTable) {
    mvsample sample;
    sample.argument = v;
    double first = 0.0;
    double second = 0.0;
    switch (object.GetCurveKind()) {
    case mvaxisobject::CURVE_Y_OF_X:
        if (object.EvaluateY(&first, v) >= 0) {
            sample.argument = grid.ZeroIfNegligible(v, mvgrid::KIND_X);
            sample.columns = {sample.argument, grid.ZeroIfNegligible(first, mvgrid::KIND_Y)};
            sample.columnCount = 2;
            sample.valid = true;
        }
        break;
    case mvaxisobject::CURVE_X_OF_Y:
        if (object.EvaluateY(&first, v) >= 0) {
            sample.argument = grid.ZeroIfNegligible(v, mvgrid::KIND_Y);
            sample.columns = {grid.ZeroIfNegligible(first, mvgrid::KIND_X), sample.argument};
            sample.columnCount = 2;
            sample.valid = true;
        }
        break;
    case mvaxisobject::CURVE_PARAMETRIC:
        if (object.EvaluateXAt(&first, v) >= 0 && object.EvaluateYAt(&second, v) >= 0) {
            first = grid.ZeroIfNegligible(first, mvgrid::KIND_X);
            second = grid.ZeroIfNegligible(second, mvgrid::KIND_Y);
            if (forTable) {
                sample.argument = grid.ZeroIfNegligible(v, mvgrid::KIND_ANGLE);
                sample.columns = {sample.argument, first, second};
                sample.columnCount = 3;
            } else {
                sample.columns = {first, second};
                sample.columnCount = 2;
            }
            sample.valid = true;
        }
        break;
    case mvaxisobject::CURVE_POLAR:
        if (forTable) {
            if (object.EvaluateRadiusAt(&first, v) >= 0) {
                sample.argument = grid.ZeroIfNegligible(v, mvgrid::KIND_ANGLE);
                sample.columns = {grid.ZeroIfNegligible(first, mvgrid::KIND_ANGLE), sample.argument};
                sample.columnCount = 2;
                sample.valid = true;
            }
        } else if (object.EvaluateXAt(&first, v) >= 0 && object.EvaluateYAt(&second, v) >= 0) {
            sample.columns = {grid.ZeroIfNegligible(first, mvgrid::KIND_X),
                              grid.ZeroIfNegligible(second, mvgrid::KIND_Y)};
            sample.columnCount = 2;
            sample.valid = true;
        }
        break;
    default:
        break;
    }
    return sample;
}

// Runs v from start while v <= end, the next argument being the step added
// to the sample's (zeroed) argument. A step that is not above 0, or too
// small to move the argument on, would never reach the end: such a run
// stops.
template <class Visit>
void ForEachSample(mvaxisobject& object, const mvgrid& grid, double start, double end, double step,
                   bool forTable, Visit visit) {
    if (!(step > 0.0)) {
        return;
    }
    for (double v = start; v <= end;) {
        const mvsample sample = Sample(object, grid, v, forTable);
        if (sample.valid) {
            visit(sample);
        }
        const double next = (sample.valid ? sample.argument : v) + step;
        if (!(next > v)) {
            return;
        }
        v = next;
    }
}

mvstring HeadLine(mvaxisobject& object) {
    switch (object.GetCurveKind()) {
    case mvaxisobject::CURVE_Y_OF_X:
        return mvstring::LoadLanguageText(XHeadId) + Tab + mvstring::LoadLanguageText(FOfXHeadId) + LineEnd;
    case mvaxisobject::CURVE_X_OF_Y:
        return mvstring::LoadLanguageText(FOfYHeadId) + Tab + mvstring::LoadLanguageText(YHeadId) + LineEnd;
    case mvaxisobject::CURVE_PARAMETRIC:
        return mvstring(u"t") + Tab + mvstring::LoadLanguageText(XHeadId) + Tab +
               mvstring::LoadLanguageText(YHeadId) + LineEnd;
    case mvaxisobject::CURVE_POLAR: {
        const mvstring theta = mvstring::LoadLanguageText(ThetaHeadId);
        const bool typedWithTheta = !theta.IsEmpty() && object.GetDescription().Find(theta, 0) >= 0;
        return mvstring::LoadLanguageText(RadiusHeadId) + Tab + (typedWithTheta ? theta : mvstring(u"t")) +
               LineEnd;
    }
    default:
        return mvstring();
    }
}

} // namespace

mvstring mvaxisobject::FormatValue(double value, int flags, int index) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    double number = value;
    if ((flags & FORMAT_VALUE) != 0) {
        number = GetValue(index);
    } else if ((flags & FORMAT_STEP) != 0) {
        number = GetAltValue(index);
    }
    mvstring text;
    if ((flags & FORMAT_ANGLE) != 0) {
        if (grid_->angleUnit == mvgrid::DEGREES && (flags & FORMAT_FROM_RADIANS) != 0) {
            number /= DegreeFactor;
        }
        return grid_->FormatCoordinate(text, number, mvgrid::KIND_ANGLE);
    }
    switch (GetCurveKind()) {
    case CURVE_Y_OF_X:
    case CURVE_THETA:
        return grid_->FormatCoordinate(text, number, mvgrid::KIND_X);
    case CURVE_X_OF_Y:
        return grid_->FormatCoordinate(text, number, mvgrid::KIND_Y);
    case CURVE_PARAMETRIC:
    case CURVE_POLAR:
        if ((flags_ & FLAG_CIRCLE) == 0 && (flags & FORMAT_PLAIN) == 0) {
            return grid_->FormatCoordinate(text, number, mvgrid::KIND_ANGLE);
        }
        break;
    default:
        break;
    }
    return mvstring(grid_->ZeroIfNegligible(number, mvgrid::KIND_ANGLE), grid_->precision);
}

// A dependant's details stand for the object's own: the dependant at the
// child list's cursor, or the one after a dependent text box there.
mvstring mvaxisobject::GetDetailsText(int flags) {
    mvstring details;
    const mvdoublelistinstance* children = children_.GetInstance();
    if ((flags & DetailsOwnOnly) == 0 && children->GetCount() > 0) {
        auto* child = dynamic_cast<mvaxisobject*>(children->GetCurrent());
        const int type = child != nullptr ? child->GetTypeId() : TYPE_FREE_POINT;
        if (type != TYPE_FREE_POINT && type != TYPE_VECTOR_CURSOR) {
            if (type == TYPE_DEPENDENT_TEXTBOX) {
                const int32_t cursor = children->GetCurrentIndex() < 0 ? 0 : children->GetCurrentIndex();
                child = dynamic_cast<mvaxisobject*>(children->GetAt((cursor + 1) % children->GetCount()));
            }
            if (child != nullptr) {
                details = child->GetDetailsText(flags);
            }
        }
    }
    if ((flags & DetailsConstants) != 0) {
        mvconstantlist constants;
        GetConstants(constants);
        for (const mvdoublelistnode* node = constants.GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            const auto* constant = dynamic_cast<const mvconstant*>(node->object);
            if (constant == nullptr) {
                continue;
            }
            const bool family = constant->animationMode == mvconstant::ANIMATION_FAMILY_PLOT;
            details += LineEnd + constant->GetDisplayName() + mvstring(u" = ") +
                       (family ? constant->GetDescription() : mvstring(constant->value));
        }
    }
    return details;
}

mvstring mvaxisobject::GetTableOfValues(double start, double end, double step) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    mvstring table =
        mvstring::LoadLanguageText(TableTitleId) + mvstring(u" ") + GetName() + mvstring(u":") + LineEnd;
    const mvstring head = HeadLine(*this);
    table += head;
    if (!head.IsEmpty()) {
        const int precision = grid_->precision;
        ForEachSample(*this, *grid_, start, end, step, true, [&](const mvsample& sample) {
            for (int column = 0; column < sample.columnCount; ++column) {
                table += mvstring(sample.columns[column], precision);
                table += column + 1 < sample.columnCount ? Tab : LineEnd;
            }
        });
    }
    table.Delete(table.GetLength() - LineEnd.GetLength(), LineEnd.GetLength());
    return table;
}

void mvaxisobject::FillValuePairs(mvdoublelist& pairs, double start, double end, double step) {
    if (grid_ == nullptr) {
        return;
    }
    ForEachSample(*this, *grid_, start, end, step, false, [&](const mvsample& sample) {
        auto* pair = new (std::nothrow) mvvalidatedpairedvalues(sample.columns[0], sample.columns[1]);
        if (pair == nullptr) {
            return;
        }
        if (pairs.GetInstance()->Append(pair) < 0) {
            delete pair;
        }
    });
}
