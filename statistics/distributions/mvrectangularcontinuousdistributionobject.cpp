/*
 * Models a uniform density between two bounds, which the dialog and the stream can replace.
 * Recalculate turns the bounds into mean and deviation, while the density, the extent and the
 * random values are worked out from a and b directly. The base draws the curve from samples_, so
 * code that changes a bound must also clear the samples, as Edit and Read do.
 */
#include "statistics/distributions/mvrectangularcontinuousdistributionobject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/random.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvtypedlists.h"
#include "statistics/distributions/mvrectangulardialog.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// A share of the width, left free on each side of the density.
constexpr double ExtentMargin = 0.1;
constexpr double RectangularMillionths = 1000000.0;
constexpr double GeneratorRange = 32768.0;
// Strings.
constexpr int RectangularVariableId = 19081; // "x"

} // namespace

// Construction

mvrectangularcontinuousdistributionobject::mvrectangularcontinuousdistributionobject() {
    continuous_ = 1;
}

mvrectangularcontinuousdistributionobject::mvrectangularcontinuousdistributionobject(StreamableInit)
    : mvdistributionbaseobject(streamableInit) {}

// Overridden operations

mvstring mvrectangularcontinuousdistributionobject::GetName() const {
    return Text(NameStringId);
}

void mvrectangularcontinuousdistributionobject::Recalculate() {
    // For the bounds -2 and 2 the mean is 0, the variance 16 / 12 = 1.333 and the deviation about
    // 1.155. The variance is a square, so only NaN fails the test below, and the deviation is then
    // 0.
    mean_ = (a + b) / 2.0;
    const double variance = (a - b) * (a - b) / 12.0;
    standardDeviation_ = variance >= 0 ? std::sqrt(variance) : 0.0;
}

int mvrectangularcontinuousdistributionobject::Edit(TWindow* parent, mvstring&) {
    mvequationstringpair transfer{mvequationstring(mvstring(a)), mvequationstring(mvstring(b))};
    if (mvrectangulardialog::Run(parent, transfer, Text(RectangularVariableId)) != IDOK) {
        return IDCANCEL;
    }
    a = mvtypedlists::LeadingNumber(transfer.first.View());
    b = mvtypedlists::LeadingNumber(transfer.second.View());
    // The samples belong to the old bounds; kept, they would go on showing the old curve.
    samples_.clear();
    return IDOK;
}

// a = b has no height to show: the y range is then that of width 1.
void mvrectangularcontinuousdistributionobject::GetExtent(double* xFrom, double* xTo, double* yFrom,
                                                          double* yTo) {
    const mvnumericutilities numbers;
    // For -2 and 2 the width is 4, so the x range runs from -2.4 to 2.4 before it is rounded to a
    // nice bound.
    const double width = std::fabs(b - a);
    *xFrom = numbers.NiceAxisBound(a - width * ExtentMargin, LowerBound);
    *xTo = numbers.NiceAxisBound(b + width * ExtentMargin, UpperBound);
    *yFrom = 0.0;
    *yTo = numbers.NiceAxisBound(ExtentHeadroom / (width > 0 ? width : 1.0), UpperBound);
}

void mvrectangularcontinuousdistributionobject::Draw(TDC* dc, int, int) {
    DrawCurve(dc);
}

int mvrectangularcontinuousdistributionobject::HitTest(TPoint* point) {
    return point != nullptr ? HitCurve(*point) : 0;
}

int mvrectangularcontinuousdistributionobject::EvaluateY(double* out, double x) {
    const double width = b - a;
    // No density exists for a single point, and the division below would be by zero. The output is
    // left unwritten.
    if (width == 0) {
        return Undefined;
    }
    *out = x >= a && x <= b ? 1.0 / width : 0.0;
    return 0;
}

mvstring mvrectangularcontinuousdistributionobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return {};
    }
    return mvstring(RightToLeft(flags) ? u"\u062B(" : u"R(") + mvstring(a) + ListSeparator() +
           mvstring(u" ") + mvstring(b) + mvstring(u"): ") + MeanAndVarianceText(flags);
}

double mvrectangularcontinuousdistributionobject::GetRandomValue() {
    const double r = mvrand();
    // Scales the generator's value to whole millionths of the width. Between -2 and 2, r = 16384
    // gives 500000 millionths and the result 0, while the largest r, 32767, gives 999969 and about
    // 1.99988, so the lower bound can occur but the upper cannot.
    return a + std::trunc(r * RectangularMillionths / GeneratorRange) * (b - a) / RectangularMillionths;
}

// Persistence
//
// Record, version 1:
//   word32 1, the mvdistributionbaseobject record
//   double a, double b
// The samples are not stored: Prepare makes them again.

void mvrectangularcontinuousdistributionobject::Streamer::Write(opstream& os) const {
    const mvrectangularcontinuousdistributionobject& d = *GetObject();
    WriteBaseObject<mvdistributionbaseobject>(&d, os);
    os.writeDouble(d.a);
    os.writeDouble(d.b);
}

int mvrectangularcontinuousdistributionobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvrectangularcontinuousdistributionobject& d = *GetObject();
    if (ReadBaseObject<mvdistributionbaseobject>(&d, is) != PS_OK) {
        return is.result();
    }
    const double a = is.readDouble();
    const double b = is.readDouble();
    // The bounds are replaced together or not at all, so a record that breaks off cannot leave a
    // new a beside an old b.
    if (is.good()) {
        d.a = a;
        d.b = b;
        d.samples_.clear();
    }
    return is.result();
}

REGISTER_STREAMABLE(mvrectangularcontinuousdistributionobject);
REGISTER_OBJECT_TYPE(mvrectangularcontinuousdistributionobject,
                     mvrectangularcontinuousdistributionobject::TypeId);
