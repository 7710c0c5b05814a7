// mvsamplebuffer: the samples that a cartesian branch keeps from one change
// to the next, in the form that repainting, hit testing and progressive
// plotting read: each sample's position in logical pixels (taken at
// sampling time), its independent value (x of y=f(x), y of x=f(y)) and the
// code of its dependent value. The dependent value itself is not kept: only
// the status text of progressive plotting shows it, and that evaluates the
// curve again at the sample (the curve is unchanged, or the buffer would be
// gone). Seventeen bytes a sample, held in arrays of exactly the samples
// taken.
//
// The sampler collects into a collector, whose arrays keep their room from
// one sampling to the next, and hands the result over with Keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win/windef.h"

class mvsamplebuffer {
public:
    // The code of a valid sample that lies off the window with its
    // neighbours, which the drawers skip.
    static constexpr int32_t OffWindowCode = 1;

    // Samples as they are taken.
    class collector {
    public:
        // Empties the collector, keeping its room; false when there is no
        // memory for room samples.
        bool Restart(size_t room);
        // False, with nothing added, when there is no memory for the sample.
        bool Add(POINT point, double independent, int32_t code) {
            if (samples_.size() == samples_.capacity() && !Grow()) {
                return false;
            }
            samples_.push_back({point, independent, Narrow(code)});
            return true;
        }
        size_t GetCount() const { return samples_.size(); }
        // The code of the last sample added.
        void SetLastCode(int32_t code) { samples_.back().code = Narrow(code); }

    private:
        friend class mvsamplebuffer;
        struct sample {
            POINT point;
            double independent;
            int8_t code;
        };

        bool Grow();

        std::vector<sample> samples_;
    };

    mvsamplebuffer() = default;
    mvsamplebuffer(const mvsamplebuffer&) = delete;
    mvsamplebuffer& operator=(const mvsamplebuffer&) = delete;

    // Replaces the samples by the collector's; false, leaving the buffer
    // empty, when there is no memory for them.
    bool Keep(const collector& samples);
    // Frees the samples.
    void Clear();

    int32_t GetCount() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    const POINT& GetPoint(int32_t index) const { return points_[index]; }
    double GetIndependent(int32_t index) const { return independents_[index]; }
    // 0 valid, OffWindowCode, 2 outside the range, negative without a value.
    int32_t GetCode(int32_t index) const { return codes_[index]; }
    // The sample has a value (off the window or not).
    bool IsValid(int32_t index) const { return codes_[index] >= 0; }
    // The sample has a value and is drawn.
    bool IsDrawable(int32_t index) const { return codes_[index] >= 0 && codes_[index] != OffWindowCode; }
    // Bytes that the samples take.
    size_t GetByteCount() const { return static_cast<size_t>(count_) * BytesPerSample; }

private:
    // The collector's smallest growth.
    static constexpr size_t GrowthBlock = 100;
    static constexpr size_t BytesPerSample = sizeof(POINT) + sizeof(double) + sizeof(int8_t);

    // Codes are read for their sign and for the values 0, 1 and 2: others
    // keep their sign within a byte.
    static int8_t Narrow(int32_t code) {
        return static_cast<int8_t>(code < -128 ? -128 : code > 127 ? 127 : code);
    }

    std::unique_ptr<POINT[]> points_;
    std::unique_ptr<double[]> independents_;
    std::unique_ptr<int8_t[]> codes_;
    int32_t count_ = 0;
};
