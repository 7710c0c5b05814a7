// mvsamplebuffer: the samples that a cartesian branch keeps from one change
// to the next, in the form that repainting, hit testing and progressive
// plotting read: each sample's position in logical pixels (taken at
// sampling time), its independent value (x of y=f(x), y of x=f(y)) and the
// code of its dependent value. The dependent value itself is not kept: only
// the status text of progressive plotting shows it, and that evaluates the
// curve again at the sample (the curve is unchanged, or the buffer would be
// gone).
//
// A page holds hundreds of curves of about a thousand samples each, so the
// samples are kept encoded, exactly (every value reads back bit for bit),
// in about two bytes a sample where a curve is smooth: a flag byte per
// sample, then what its prediction from the two samples before it misses.
// The independent value is predicted by repeating the last step: a sampler
// adding its step again lands on the prediction or one unit in its last
// place beside it. The position is predicted by repeating the last move:
// what a smooth curve misses fits two 4-bit numbers. Codes other than 0, 1
// and 2 take a byte of their own. Every CheckpointSpacing samples the
// decoder's state is kept, so that a sample is reached from the checkpoint
// before it.
//
// The sampler collects into a collector, whose array keeps its room from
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
    // Samples between two kept decoder states.
    static constexpr int32_t CheckpointSpacing = 128;

    // One sample as it is read.
    struct sample {
        POINT point;
        double independent;
        int32_t code;

        // The sample has a value (off the window or not).
        bool IsValid() const { return code >= 0; }
        // The sample has a value and is drawn.
        bool IsDrawable() const { return code >= 0 && code != OffWindowCode; }
    };

    // Samples as they are taken.
    class collector {
    public:
        // Empties the collector, keeping its room; false when there is no
        // memory for room samples.
        bool Restart(size_t room);
        // False, with nothing added, when there is no memory for the sample.
        [[gnu::always_inline]] bool Add(POINT point, double independent, int32_t code) {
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
        struct taken {
            POINT point;
            double independent;
            int8_t code;
        };

        bool Grow();

        std::vector<taken> samples_;
    };

    // The decoder's state before a sample: what the next one is predicted
    // from.
    struct decoderstate {
        uint32_t offset = 0; // of the sample's flag byte
        double independent = 0.0;
        double step = 0.0;
        POINT point{0, 0};
        int64_t moveX = 0;
        int64_t moveY = 0;
    };

    // Reads the samples one after another, from the one given on.
    class reader {
    public:
        reader(const mvsamplebuffer& buffer, int32_t from);
        // The next sample; at most as many calls as samples from the first
        // one on.
        const sample& Next();

    private:
        const uint8_t* bytes_;
        decoderstate state_;
        sample current_{};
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
    // One sample, decoded from the checkpoint before it: for single reads;
    // a walk over the samples takes a reader.
    sample At(int32_t index) const { return reader(*this, index).Next(); }
    POINT GetPoint(int32_t index) const { return At(index).point; }
    double GetIndependent(int32_t index) const { return At(index).independent; }
    // 0 valid, OffWindowCode, 2 outside the range, negative without a value.
    int32_t GetCode(int32_t index) const { return At(index).code; }
    // Bytes that the samples take.
    size_t GetByteCount() const;

private:
    // The collector's smallest growth.
    static constexpr size_t GrowthBlock = 100;

    // Codes are read for their sign and for the values 0, 1 and 2: others
    // keep their sign within a byte.
    static int8_t Narrow(int32_t code) {
        return static_cast<int8_t>(code < -128 ? -128 : code > 127 ? 127 : code);
    }
    static int32_t CheckpointCount(int32_t count) {
        return (count + CheckpointSpacing - 1) / CheckpointSpacing;
    }

    const decoderstate* Checkpoints() const { return reinterpret_cast<const decoderstate*>(storage_.get()); }
    const uint8_t* Bytes() const {
        return reinterpret_cast<const uint8_t*>(storage_.get()) +
               sizeof(decoderstate) * static_cast<size_t>(CheckpointCount(count_));
    }

    // The checkpoints, then the encoded samples, in one block.
    std::unique_ptr<std::byte[]> storage_;
    size_t encodedBytes_ = 0;
    int32_t count_ = 0;
};
