/*
 * Models equal probabilities on the whole numbers between two bounds. Recalculate derives the mean
 * and deviation from a and b, and Count() sets the height of the bars, the length of the table and
 * the spread of the random values. Unlike the continuous version it clears no samples when the
 * bounds change, since its bars are built afresh for each drawing and hit test.
 */
#include "statistics/distributions/mvrectangulardiscretedistributionobject.h"

#include <cmath>
#include <cstdlib>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/random.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvtypedlists.h"
#include "statistics/distributions/mvrectangulardialog.h"

namespace {

constexpr double ExtentMargin = 0.1;
// The generator's values run from 0 to 32767.
constexpr int64_t GeneratorRange = 32768;
// Strings.
constexpr int DiscreteVariableId = 16253; // "r"

} // namespace

// Construction

mvrectangulardiscretedistributionobject::mvrectangulardiscretedistributionobject(StreamableInit)
    : mvdistributionbaseobject(streamableInit) {}

// Overridden operations

mvstring mvrectangulardiscretedistributionobject::GetName() const {
    return Text(NameStringId);
}

void mvrectangulardiscretedistributionobject::Recalculate() {
    // Widened before subtracting, so that bounds far apart cannot overflow the integer type.
    const double width = static_cast<double>(b) - a;
    mean_ = (static_cast<double>(a) + b) / 2.0;
    // With n = width + 1 values the variance (n * n - 1) / 12 equals width * (width + 2) / 12. For
    // 1 to 6 that is 5 * 7 / 12 = 2.917, a deviation of about 1.708 around the mean 3.5.
    standardDeviation_ = std::sqrt(width * (width + 2.0) / 12.0);
}

int mvrectangulardiscretedistributionobject::Edit(TWindow* parent, mvstring&) {
    const mvstring r = Text(DiscreteVariableId);
    mvequationstringpair transfer{mvequationstring(mvstring(static_cast<int>(a))),
                                  mvequationstring(mvstring(static_cast<int>(b)))};
    if (mvrectangulardialog::Run(parent, transfer, r) != IDOK) {
        return IDCANCEL;
    }
    // Only whole numbers are kept as bounds, so they are read as integers.
    a = mvtypedlists::LeadingInteger(transfer.first.View());
    b = mvtypedlists::LeadingInteger(transfer.second.View());
    return IDOK;
}

void mvrectangulardiscretedistributionobject::GetExtent(double* xFrom, double* xTo, double* yFrom,
                                                        double* yTo) {
    const mvnumericutilities numbers;
    const double margin = std::fabs(static_cast<double>(b) - a) * ExtentMargin;
    *xFrom = numbers.NiceAxisBound(a - margin, LowerBound);
    *xTo = numbers.NiceAxisBound(b + margin, UpperBound);
    *yFrom = 0.0;
    *yTo = numbers.NiceAxisBound(ExtentHeadroom / static_cast<double>(Count() > 0 ? Count() : 1), UpperBound);
}

void mvrectangulardiscretedistributionobject::Draw(TDC* dc, int, int) {
    DrawBars(dc, VisibleBars(a, b, false), barshape::LINE_WITHOUT_XOR);
}

int mvrectangulardiscretedistributionobject::HitTest(TPoint* point) {
    return point != nullptr ? HitBars(*point, VisibleBars(a, b, false), barshape::LINE) : 0;
}

// No x is undefined here: outside the bounds, or when Count() is not positive, the probability is
// simply 0.
int mvrectangulardiscretedistributionobject::EvaluateY(double* out, double x) {
    *out = Count() > 0 && x >= a && x <= b ? 1.0 / static_cast<double>(Count()) : 0.0;
    return 0;
}

mvstring mvrectangulardiscretedistributionobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return {};
    }
    return mvstring(RightToLeft(flags) ? u"\u0645(" : u"R(") + mvstring(static_cast<int>(a)) +
           ListSeparator() + mvstring(u" ") + mvstring(static_cast<int>(b)) + mvstring(u"): ") +
           MeanAndVarianceText(flags);
}

mvstring mvrectangulardiscretedistributionobject::GetTableOfValues(double, double, double) {
    return ProbabilityTable(a, b, Count() < SmallTable);
}

double mvrectangulardiscretedistributionobject::GetRandomValue() {
    const int64_t r = mvrand();
    const int64_t k = Count();
    // Without values to choose from the lower bound is returned, which also keeps the remainder
    // below from dividing by zero.
    if (k <= 0) {
        return a;
    }
    // A remainder could not get beyond a + 32767, so larger ranges are scaled instead. With k =
    // 65536, r = 32767 gives a + 65534. The product is formed in 64 bits, where it fits.
    if (k > GeneratorRange) {
        return static_cast<double>(a + r * k / GeneratorRange);
    }
    // With k = 6, r = 32767 leaves the remainder 1 and gives a + 1.
    return static_cast<double>(a + r % k);
}

// Persistence
//
// Record, version 1:
//   word32 1, the mvdistributionbaseobject record
//   word32 a, word32 b

void mvrectangulardiscretedistributionobject::Streamer::Write(opstream& os) const {
    const mvrectangulardiscretedistributionobject& d = *GetObject();
    WriteBaseObject<mvdistributionbaseobject>(&d, os);
    // A negative bound is stored as its unsigned 32-bit pattern, and Read casts it back: -3 is
    // written as 4294967293 and read as -3.
    os.writeWord32(static_cast<uint32_t>(d.a));
    os.writeWord32(static_cast<uint32_t>(d.b));
}

int mvrectangulardiscretedistributionobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvrectangulardiscretedistributionobject& d = *GetObject();
    if (ReadBaseObject<mvdistributionbaseobject>(&d, is) != PS_OK) {
        return is.result();
    }
    const auto a = static_cast<int32_t>(is.readWord32());
    const auto b = static_cast<int32_t>(is.readWord32());
    // A failed read keeps both old bounds.
    if (is.good()) {
        d.a = a;
        d.b = b;
    }
    return is.result();
}

REGISTER_STREAMABLE(mvrectangulardiscretedistributionobject);
REGISTER_OBJECT_TYPE(mvrectangulardiscretedistributionobject,
                     mvrectangulardiscretedistributionobject::TypeId);
