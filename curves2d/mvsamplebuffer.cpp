#include "curves2d/mvsamplebuffer.h"

#include <algorithm>
#include <new>

// Collecting.

bool mvsamplebuffer::collector::Restart(size_t room) {
    samples_.clear();
    try {
        samples_.reserve(room);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool mvsamplebuffer::collector::Grow() {
    try {
        samples_.reserve(std::max<size_t>(samples_.capacity() * 2, GrowthBlock));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Keeping.

bool mvsamplebuffer::Keep(const collector& samples) {
    Clear();
    const size_t count = samples.GetCount();
    if (count == 0) {
        return true;
    }
    std::unique_ptr<POINT[]> points(new (std::nothrow) POINT[count]);
    std::unique_ptr<double[]> independents(new (std::nothrow) double[count]);
    std::unique_ptr<int8_t[]> codes(new (std::nothrow) int8_t[count]);
    if (points == nullptr || independents == nullptr || codes == nullptr) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const collector::sample& sample = samples.samples_[i];
        points[i] = sample.point;
        independents[i] = sample.independent;
        codes[i] = sample.code;
    }
    points_ = std::move(points);
    independents_ = std::move(independents);
    codes_ = std::move(codes);
    count_ = static_cast<int32_t>(count);
    return true;
}

void mvsamplebuffer::Clear() {
    points_.reset();
    independents_.reset();
    codes_.reset();
    count_ = 0;
}
