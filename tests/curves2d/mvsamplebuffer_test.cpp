// The kept samples of a cartesian branch: every sample reads back bit for
// bit, walked from any sample or read alone, whatever its values; a smooth
// curve's samples take about two bytes each.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "curves2d/mvsamplebuffer.h"

namespace {

struct taken {
    POINT point;
    double independent;
    int32_t code;
};

using series = std::vector<taken>;

// A parabola sampled from -6 by 0.015, its pixels 50 a unit, as a sampler
// adds its step.
series Parabola(int count) {
    series samples;
    double x = -6.0;
    for (int i = 0; i < count; ++i) {
        samples.push_back({POINT{static_cast<LONG>(std::lround(400 + 50 * x)),
                                 static_cast<LONG>(std::lround(300 - 50 * x * x / 8))},
                           x, 0});
        x += 0.015;
    }
    return samples;
}

// Whatever a sampler may hand over: jumps to the ends of the pixel range,
// codes of every kind, values that are no step apart, not finite, of
// either sign and of either zero.
series Awkward() {
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    const double values[] = {0.0,    -0.0,     1e-310,      -1e-310,
                             5e-324, 1.0,      -1.0,        1e308,
                             -1e308, Infinity, -Infinity,   std::numeric_limits<double>::quiet_NaN(),
                             2.5,    2.5,      2.5 + 1e-15, 3.0,
                             -3.0,   0.1,      0.2,         0.3};
    const LONG coordinates[] = {0, 1, -1, 7, -8, 8, -9, 32767, -32768, 32768, INT32_MAX, INT32_MIN, 100, 100};
    const int32_t codes[] = {0, 1, 2, -1, -2, 3, 127, -128, 0, 0, 1};
    series samples;
    for (int i = 0; i < 400; ++i) {
        samples.push_back({POINT{coordinates[i % std::size(coordinates)],
                                 coordinates[(i * 7 + 3) % std::size(coordinates)]},
                           values[(i * 3) % std::size(values)], codes[i % std::size(codes)]});
    }
    return samples;
}

void Keep(const series& samples, mvsamplebuffer& buffer) {
    mvsamplebuffer::collector collector;
    ASSERT_TRUE(collector.Restart(samples.size()));
    for (const taken& sample : samples) {
        ASSERT_TRUE(collector.Add(sample.point, sample.independent, sample.code));
    }
    ASSERT_TRUE(buffer.Keep(collector));
}

void ExpectSame(const taken& expected, const mvsamplebuffer::sample& read, size_t index) {
    EXPECT_EQ(read.point.x, expected.point.x) << "sample " << index;
    EXPECT_EQ(read.point.y, expected.point.y) << "sample " << index;
    EXPECT_EQ(std::bit_cast<uint64_t>(read.independent), std::bit_cast<uint64_t>(expected.independent))
        << "sample " << index;
    EXPECT_EQ(read.code, expected.code) << "sample " << index;
}

TEST(SampleBuffer, EverySampleReadsBackExactlyFromAnyStart) {
    const struct {
        const char* name;
        series samples;
    } cases[] = {
        {"one sample", Parabola(1)},
        {"up to a checkpoint", Parabola(mvsamplebuffer::CheckpointSpacing)},
        {"just past one", Parabola(mvsamplebuffer::CheckpointSpacing + 1)},
        {"a parabola", Parabola(802)},
        {"awkward values", Awkward()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mvsamplebuffer buffer;
        Keep(c.samples, buffer);
        ASSERT_EQ(buffer.GetCount(), static_cast<int32_t>(c.samples.size()));
        for (size_t i = 0; i < c.samples.size(); ++i) {
            ExpectSame(c.samples[i], buffer.At(static_cast<int32_t>(i)), i);
        }
        for (const size_t from :
             {size_t{0}, size_t{1}, size_t{127}, size_t{128}, size_t{129}, c.samples.size() - 1}) {
            if (from >= c.samples.size()) {
                continue;
            }
            mvsamplebuffer::reader reader(buffer, static_cast<int32_t>(from));
            for (size_t i = from; i < c.samples.size(); ++i) {
                ExpectSame(c.samples[i], reader.Next(), i);
            }
        }
    }
}

TEST(SampleBuffer, ASmoothCurveTakesAboutTwoBytesASampleAndKeepReplaces) {
    mvsamplebuffer buffer;
    Keep(Awkward(), buffer);
    const series parabola = Parabola(802);
    Keep(parabola, buffer);
    ASSERT_EQ(buffer.GetCount(), 802);
    EXPECT_LE(buffer.GetByteCount(), 802u * 5 / 2);
    ExpectSame(parabola.back(), buffer.At(801), 801);
    mvsamplebuffer::collector none;
    ASSERT_TRUE(none.Restart(0));
    ASSERT_TRUE(buffer.Keep(none));
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.GetByteCount(), 0u);
}

} // namespace
