#include "statistics/distributions/mvdistributionbaseobject.h"

#include <cmath>

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/random.h"
#include "scenes2d/mvgrid.h"

namespace {

// The generator's values run from 0 to 32767.
constexpr double GeneratorScale = 0.000030517578125; // 1 / 32768
constexpr double Millionths = 1000000.0;
// Half the width of the range of interest, in standard deviations.
constexpr double RangeDeviations = 6.0;

} // namespace

// Construction

mvdistributionbaseobject::mvdistributionbaseobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Overridden operations

mvstring mvdistributionbaseobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

mvstring mvdistributionbaseobject::GetTableOfValues(double /*start*/, double /*end*/, double /*step*/) {
    if (grid_ == nullptr) {
        return {};
    }
    const int precision = grid_->precision;
    return mvstring(u"\u03BC = ") + mvstring(mean_, precision) + mvstring(u"\r\n\u03C3\u00B2 = ") +
           mvstring(standardDeviation_ * standardDeviation_, precision);
}

// New operations

int mvdistributionbaseobject::FitToData(double /*mean*/, double /*standardDeviation*/, double n) {
    scaleCount_ = std::isfinite(n) && std::fabs(n) < 2147483648.0 ? static_cast<int32_t>(n) : 0;
    return 1;
}

double mvdistributionbaseobject::GetRandomValue() {
    return 0.0;
}

void mvdistributionbaseobject::SetAnimatedParameter(const mvstring& /*name*/) {}

double mvdistributionbaseobject::GetRangeMin() const {
    return mean_ - RangeDeviations * standardDeviation_;
}

double mvdistributionbaseobject::GetRangeMax() const {
    return mean_ + RangeDeviations * standardDeviation_;
}

double mvdistributionbaseobject::UniformRandom() {
    return std::trunc(mvrand() * Millionths * GeneratorScale) / Millionths;
}

// Persistence
//
// Record, version 1:
//   word32 4, the mvaxisobject part
//   mean, standard deviation: doubles
//   scale count, continuous flag: word32
// Distribution classes start their records with word32 1 and this record.
// Any other version fails with PS_UNKNOWN_VERSION and changes nothing.

void mvdistributionbaseobject::Streamer::Write(opstream& os) const {
    const mvdistributionbaseobject& distribution = *GetObject();
    WriteBaseObject<mvaxisobject>(&distribution, os);
    os.writeDouble(distribution.mean_);
    os.writeDouble(distribution.standardDeviation_);
    os.writeWord32(static_cast<uint32_t>(distribution.scaleCount_));
    os.writeWord32(static_cast<uint32_t>(distribution.continuous_));
}

int mvdistributionbaseobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvdistributionbaseobject& distribution = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&distribution, is) != PS_OK) {
        return is.result();
    }
    const double mean = is.readDouble();
    const double standardDeviation = is.readDouble();
    const auto scaleCount = static_cast<int32_t>(is.readWord32());
    const auto continuous = static_cast<int32_t>(is.readWord32());
    if (is.good()) {
        distribution.mean_ = mean;
        distribution.standardDeviation_ = standardDeviation;
        distribution.scaleCount_ = scaleCount;
        distribution.continuous_ = continuous;
    }
    return is.result();
}

REGISTER_STREAMABLE(mvdistributionbaseobject);
