#include "objects2d/calculus/mvellipseobject.h"

#include <cmath>

#include "core/mvequationstring.h"
#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvtypeidregistration.h"
#include "expressions/mvconstant.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvstraightline.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"

namespace {

// The letters of the coefficients, in the order they are kept.
constexpr char16_t CoefficientNames[] = u"abcdfg";

double Distance(double x0, double y0, double x1, double y1) {
    return std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
}

} // namespace

// Construction

mvellipseobject::mvellipseobject() {
    SetText(mvstring(EquationText));
}

mvellipseobject::mvellipseobject(StreamableInit) : mvequation(streamableInit) {}

// Overridden operations

mvstring mvellipseobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// (L² + K + 2(x0 - x1)x + 2(y0 - y1)y)² = 4L²((x - x1)² + (y - y1)²)
// multiplied out, where L is the sum of the point's distances from the foci
// and K = x1² + y1² - x0² - y0².
void mvellipseobject::Recalculate() {
    if (points_[0] == nullptr || points_[1] == nullptr || points_[2] == nullptr) {
        return;
    }
    const double x0 = points_[0]->GetXParameter().GetValue();
    const double y0 = points_[0]->GetYParameter().GetValue();
    const double x1 = points_[1]->GetXParameter().GetValue();
    const double y1 = points_[1]->GetYParameter().GetValue();
    const double x2 = points_[2]->GetXParameter().GetValue();
    const double y2 = points_[2]->GetYParameter().GetValue();
    const double l = Distance(x2, y2, x0, y0) + Distance(x2, y2, x1, y1);
    const double l2 = l * l;
    auto& [a, b, c, d, f, g] = coefficients_;
    a = 4 * ((x0 - x1) * (x0 - x1) - l2);
    b = 4 * ((y0 - y1) * (y0 - y1) - l2);
    c = 8 * (x0 - x1) * (y0 - y1);
    d = -4 * (x0 * x0 * x0 - x0 * x0 * x1 + (y0 * y0 - x1 * x1 - y1 * y1 - l2) * x0 -
              x1 * (y0 * y0 - x1 * x1 - y1 * y1 + l2));
    f = -4 * (y0 * y0 * y0 - y0 * y0 * y1 + (x0 * x0 - x1 * x1 - y1 * y1 - l2) * y0 -
              y1 * (x0 * x0 - x1 * x1 - y1 * y1 + l2));
    const double s0 = x0 * x0 + y0 * y0;
    const double s1 = x1 * x1 + y1 * y1;
    g = l2 * l2 + std::pow(x0, 4) + std::pow(y0, 4) + std::pow(x1, 4) + std::pow(y1, 4) - 2 * s0 * (s1 + l2) +
        2 * (x0 * x0 * y0 * y0 + x1 * x1 * y1 * y1) - 2 * l2 * s1;
    // Whole numbers are divided by their greatest common divisor; else g
    // becomes 1.
    const mvnumericutilities numeric;
    double divisor = numeric.GreatestCommonDivisor(f, g);
    for (const double value : {d, c, b, a}) {
        divisor = numeric.GreatestCommonDivisor(value, divisor);
    }
    if (divisor > 1) {
        for (double& value : coefficients_) {
            value /= divisor;
        }
    } else if (g != 0) {
        for (double& value : coefficients_) {
            value /= g;
        }
        g = 1;
    }
    for (const mvdoublelistnode* node = GetConstantList().GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        auto* constant = dynamic_cast<mvconstant*>(node->object);
        const mvstring name = constant != nullptr ? constant->GetName() : mvstring();
        if (name.GetLength() != 1) {
            continue;
        }
        for (size_t k = 0; k < coefficients_.size(); ++k) {
            if (name[0] == CoefficientNames[k]) {
                constant->value = coefficients_[k];
            }
        }
    }
}

mvstring mvellipseobject::GetDescription() const {
    if (grid_ == nullptr) {
        return mvstring();
    }
    const bool rightToLeft = IsRightToLeft() && IsRightToLeftLocale(LOCALE_USER_DEFAULT);
    const mvstring x(rightToLeft ? u"\u0633" : u"x");
    const mvstring y(rightToLeft ? u"\u0635" : u"y");
    const mvstring square(rightToLeft ? u"\u00B2\u200F" : u"\u00B2");
    const auto number = [this](double value) {
        return mvstring(grid_->ZeroIfNegligible(value, mvgrid::KIND_X), grid_->precision);
    };
    const auto& [a, b, c, d, f, g] = coefficients_;
    const mvstring plus(u"+");
    mvequationstring description(number(a) + x + square + plus + number(b) + y + square + plus + number(c) +
                                 x + y + plus + number(d) + x + plus + number(f) + y + plus + number(g) +
                                 mvstring(u"=0"));
    description.TidyMathText(mvequationstring::TidyAll);
    return description;
}

// The page gives a new ellipse its points first. One made for reading has
// none yet, and its record brings the constants and branches.
void mvellipseobject::SetAxis(mvgrid* grid) {
    mvequation::SetAxis(grid);
    if (GetBranchCount() > 0 || points_[0] == nullptr) {
        return;
    }
    PrepareText(1);
    // Every equation of its type has start-up options; a page read back
    // makes them when none are stored.
    CreateStartupOptions();
    BuildConstants();
    BuildBranches();
    PrepareBranches();
}

void mvellipseobject::Draw(TDC* dc, int mode, int drawMode) {
    SetPlotState(PLOT_ALL_NOW);
    mvequation::Draw(dc, mode, drawMode);
}

void mvellipseobject::SetParent(mvaxisobject* parent, int index) {
    if (index >= 0 && index < 3) {
        points_[static_cast<size_t>(index)] = dynamic_cast<mvcursor*>(parent);
    }
}

void mvellipseobject::RemoveParent(mvaxisobject* parent, int) {
    for (mvcursor*& point : points_) {
        if (parent != nullptr && point == parent) {
            point = nullptr;
        }
    }
}

mvaxisobject* mvellipseobject::GetParent(int index) const {
    return index >= 0 && index < 3 ? points_[static_cast<size_t>(index)] : nullptr;
}

mvstring mvellipseobject::GetDetailsText(int flags) {
    return DetailsPrefix(GetName(), flags) + GetDescription() + mvstring(u"\t") +
           mvaxisobject::GetDetailsText(flags);
}

// Persistence
//
// Record, version 2: word32 3 and the mvequation part (with the
// mvaxisobject part and its three parents, the texts, the constants and
// the branches), then a, b, c, d, f, g (doubles). Version 1 has word32 4
// and the mvaxisobject part in place of the mvequation part.

void mvellipseobject::Streamer::Write(opstream& os) const {
    const mvellipseobject& ellipse = *GetObject();
    WriteBaseObject<mvequation>(&ellipse, os);
    for (const double value : ellipse.coefficients_) {
        os.writeDouble(value);
    }
}

int mvellipseobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvellipseobject& ellipse = *GetObject();
    const int base = classVersion == 1 ? ReadBaseObject<mvaxisobject>(&ellipse, is)
                                       : ReadBaseObject<mvequation>(&ellipse, is);
    if (base != PS_OK) {
        return is.result();
    }
    for (double& value : ellipse.coefficients_) {
        value = is.readDouble();
    }
    if (classVersion == 1) {
        ellipse.SetText(mvstring(EquationText));
        ellipse.SetXName(mvstring(u"x"));
        ellipse.SetYName(mvstring(u"y"));
    }
    return is.result();
}

REGISTER_STREAMABLE(mvellipseobject);
REGISTER_OBJECT_TYPE(mvellipseobject, mvellipseobject::TypeId);
