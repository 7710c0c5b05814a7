/*
 * Fits a least-squares line, y on x or x on y, to the points in its parent list and keeps it as a
 * gradient, an intercept and a curve kind. Parents are gathered in parents_, which supplies the
 * sums; Recalculate turns these into the line, and the details text and the stream use the stored
 * result. Changing the parents does not refit, so Recalculate has to follow.
 */
#include "statistics/data/mvregressionlineobject.h"

#include "app/TMVantaApp.h"
#include "core/mvpoint.h"
#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr int StandardLevel = 0;

} // namespace

// Construction

mvregressionlineobject::mvregressionlineobject() = default;

// Leaves the line to be filled by Read, which restores the coefficients without needing the sums.
mvregressionlineobject::mvregressionlineobject(StreamableInit) : mvinfinitelineobject(streamableInit) {}

// Overridden operations

mvstring mvregressionlineobject::GetName() const {
    if (!IsYOnX()) {
        return mvstring::LoadLanguageText(XOnYNameId);
    }
    // At the standard level the y on x line gets the best-fit name. Without an application object
    // the preference cannot be read and the y on x name is used.
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    const bool standard = application != nullptr && application->Preferences.ComplexityMode == StandardLevel;
    return mvstring::LoadLanguageText(standard ? BestFitNameId : YOnXNameId);
}

// Population moments over the list's entries (only points add to the
// sums); a variance negligible for the page gives the line through the
// means parallel to an axis.
void mvregressionlineobject::Recalculate() {
    mvbivariatesums sums;
    // Without a page or usable sums the previous line stays as it is.
    if (grid_ == nullptr || !parents_.Sums(sums)) {
        return;
    }
    const double n = sums.n;
    const double meanX = sums.x / n;
    const double meanY = sums.y / n;
    const double varianceX = sums.xx / n - meanX * meanX;
    const double varianceY = sums.yy / n - meanY * meanY;
    const double covariance = sums.xy / n - meanX * meanY;
    // For (0, 1), (1, 3), (2, 5) the means are 1 and 3, the x variance 2/3 and the covariance 4/3,
    // so the gradient is 2 and the intercept 3 - 2 · 1 = 1.
    if (IsYOnX()) {
        // Tested before the division, which a variance near 0 would spoil. The curve kind then
        // switches to x of y with gradient 0, so the intercept holds the constant x: (2, 1) and
        // (2, 5) give x = 2.
        const bool vertical = grid_->ZeroIfNegligible(varianceX, mvgrid::KIND_X) == 0.0;
        line_.gradient = vertical ? 0.0 : covariance / varianceX;
        line_.intercept = vertical ? meanX : meanY - line_.gradient * meanX;
        line_.curveKind = vertical ? CURVE_X_OF_Y : CURVE_Y_OF_X;
    } else {
        // The same with the axes exchanged. The three points above have a y variance of 8/3,
        // giving x = 0.5y - 0.5.
        const bool horizontal = grid_->ZeroIfNegligible(varianceY, mvgrid::KIND_Y) == 0.0;
        line_.gradient = horizontal ? 0.0 : covariance / varianceY;
        line_.intercept = horizontal ? meanY : meanX - line_.gradient * meanY;
        line_.curveKind = horizontal ? CURVE_Y_OF_X : CURVE_X_OF_Y;
    }
    // The base part of the record stores this copy, and Read takes the line's kind back from it.
    curveKind_ = line_.curveKind;
}

// Shows no dialog and answers as if OK had been pressed.
int mvregressionlineobject::Edit(TWindow*, mvstring&) {
    return 1;
}

// The index is ignored; the list itself decides where a parent goes.
void mvregressionlineobject::SetParent(mvaxisobject* parent, int) {
    parents_.Set(parent);
}

void mvregressionlineobject::RemoveParent(mvaxisobject* parent, int) {
    parents_.Remove(parent);
}

int mvregressionlineobject::GetParentCount() const {
    return parents_.GetCount();
}

mvaxisobject* mvregressionlineobject::GetParent(int index) const {
    return parents_.Get(index);
}

mvstring mvregressionlineobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    return DetailsPrefix(GetName(), flags) + line_.Equation(*grid_, flags) +
           mvaxisobject::GetDetailsText(flags);
}

// Persistence
//
// Record, version 1:
//   word32 4, the mvaxisobject part (the kind word, the curve kind and the
//   parents: the shape, or each point)
//   double slope, double intercept
// The line is drawable as read, before any recalculation.

void mvregressionlineobject::Streamer::Write(opstream& os) const {
    const mvregressionlineobject& line = *GetObject();
    WriteBaseObject<mvaxisobject>(&line, os);
    os.writeDouble(line.line_.gradient);
    os.writeDouble(line.line_.intercept);
}

int mvregressionlineobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvregressionlineobject& line = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&line, is) != PS_OK) {
        return is.result();
    }
    line.line_.gradient = is.readDouble();
    line.line_.intercept = is.readDouble();
    // Must follow the base read, which restores curveKind_. Without it the two coefficients could
    // be taken for the wrong axis.
    line.line_.curveKind = line.curveKind_;
    return is.result();
}

REGISTER_STREAMABLE(mvregressionlineobject);
REGISTER_OBJECT_TYPE(mvregressionlineobject, mvregressionlineobject::TypeId);
