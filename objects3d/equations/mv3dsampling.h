// Counting the samples of the parameter ranges of 3D surfaces and curves
// (start, finish and step, as their start-up options hold them) in whole
// numbers, so that no walk depends on a step moving a running sum on: a
// step that is not positive, or one so small that the count passes the
// limit, gives no samples and nothing is built.
#pragma once

#include <cmath>
#include <cstdint>

namespace mv3dsampling {

// The most samples one parameter of a surface or curve may take, and the
// most samples of a whole surface (that of the cartesian surfaces' largest
// grid, 401 x 501).
constexpr int64_t MaximumSamples = 200000;
constexpr int64_t MaximumSurfaceSamples = 401 * 501;

// trunc(length / step + offset) when that is a usable count (1 to
// MaximumSamples), else 0.
inline int32_t CountOf(double length, double step, double offset) {
    if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(length)) {
        return 0;
    }
    const double count = std::trunc(length / step + offset);
    if (!(count >= 1.0) || count > static_cast<double>(MaximumSamples)) {
        return 0;
    }
    return static_cast<int32_t>(count);
}

// The samples start, start + step, ... that lie below finish + step: the
// walk of the nearest-sample scans. 0 when the range cannot be walked.
inline int32_t ScanCount(double start, double finish, double step) {
    if (!std::isfinite(start)) {
        return 0;
    }
    const double span = (finish - start) / step + 1.0;
    if (!(step > 0.0) || !std::isfinite(span) || !(span > 0.0) ||
        span > static_cast<double>(MaximumSamples)) {
        return 0;
    }
    return static_cast<int32_t>(std::ceil(span));
}

// Rows and columns of a sampled surface: a range extended by one step at
// each end, (length + 2 step) / step + 1.5 samples. Both 0 when either
// count is unusable or the whole grid passes MaximumSurfaceSamples.
struct surfacecounts {
    int32_t rows = 0;
    int32_t columns = 0;
};
inline surfacecounts SurfaceCounts(double firstLength, double firstStep, double secondLength,
                                   double secondStep) {
    const int32_t rows = CountOf(firstLength + 2.0 * firstStep, firstStep, 1.5);
    const int32_t columns = CountOf(secondLength + 2.0 * secondStep, secondStep, 1.5);
    if (rows == 0 || columns == 0 || int64_t{rows} * columns > MaximumSurfaceSamples) {
        return {};
    }
    return {rows, columns};
}

} // namespace mv3dsampling
