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

#include <algorithm>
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
        struct taken {
            POINT point;
            double independent;
            int8_t code;
        };

    public:
        // Writes samples into room made for them (MakeRoom) without a test
        // of the room at each one: a loop keeps it at hand while it takes
        // samples, and Commit adds what it wrote.
        class writer {
        public:
            bool IsFull() const { return at_ == end_; }
            int Room() const { return static_cast<int>(end_ - at_); }
            void Put(POINT point, double independent, int32_t code) {
                *at_++ = {point, independent, Narrow(code)};
            }

        private:
            friend class collector;
            writer(taken* at, taken* end) : at_(at), end_(end) {}
            taken* at_;
            taken* end_;
        };

        // Empties the collector, keeping its room; false when there is no
        // memory for room samples.
        bool Restart(size_t room);
        // False, with nothing added, when there is no memory for the sample.
        [[gnu::always_inline]] bool Add(POINT point, double independent, int32_t code) {
            if (count_ == room_ && !Grow(count_ + 1)) {
                return false;
            }
            samples_[count_++] = {point, independent, Narrow(code)};
            return true;
        }
        // Room for up to count samples after the last: fewer, maybe none,
        // when no more memory can be had.
        writer MakeRoom(size_t count) {
            if (room_ - count_ < count) {
                Grow(count_ + count);
            }
            taken* const at = samples_.get() + count_;
            return {at, at + std::min(count, room_ - count_)};
        }
        void Commit(const writer& written) { count_ = static_cast<size_t>(written.at_ - samples_.get()); }
        size_t GetCount() const { return count_; }
        // The code of the last sample added.
        void SetLastCode(int32_t code) { samples_[count_ - 1].code = Narrow(code); }

    private:
        friend class mvsamplebuffer;

        // Room for at least least samples; false, leaving the samples as they
        // are, when there is no memory for them.
        bool Grow(size_t least);
        // Room for exactly room samples, the samples kept.
        bool Reserve(size_t room);

        std::unique_ptr<taken[]> samples_;
        size_t count_ = 0;
        size_t room_ = 0;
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
