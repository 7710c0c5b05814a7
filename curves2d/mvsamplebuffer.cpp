#include "curves2d/mvsamplebuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

namespace {

// The flag byte of a sample: its code, how its independent value and how
// its position are read.
constexpr int CodeBits = 0;        // 0, 1, 2 as they are; 3: a byte follows
constexpr int IndependentBits = 2; // the prediction, one above, one below; 3: 8 bytes follow
constexpr int PointBits = 4;       // 4-bit misses in a byte; 16-bit misses; 3: the point itself
constexpr uint8_t FieldMask = 0x3;
constexpr uint8_t CodeFollows = 3;
constexpr uint8_t ValueFollows = 3;
constexpr uint8_t SmallMiss = 0;
constexpr uint8_t ShortMiss = 1;
constexpr uint8_t WholePoint = 3;

// The most a sample takes: the flag, a code byte, the independent value
// and the point itself.
constexpr size_t MostBytesPerSample = 2 + sizeof(double) + 2 * sizeof(LONG);

constexpr int64_t SmallMissLow = -8;
constexpr int64_t SmallMissHigh = 7;

// The independent value as a prediction and a way from it.
double Predicted(double predicted, uint8_t way) {
    const auto bits = std::bit_cast<uint64_t>(predicted);
    return way == 1   ? std::bit_cast<double>(bits + 1)
           : way == 2 ? std::bit_cast<double>(bits - 1)
                      : predicted;
}

// The way from the prediction to the value (ValueFollows when there is
// none): a difference of the bit patterns, as Predicted steps.
uint8_t WayFrom(double predicted, double value) {
    const uint64_t difference = std::bit_cast<uint64_t>(value) - std::bit_cast<uint64_t>(predicted);
    // By a lookup, not a chain of tests: a step that rounds now up, now
    // down, would make every test a guess the processor misses.
    constexpr uint8_t Ways[] = {2, 0, 1}; // one below, the prediction, one above
    const uint64_t index = difference + 1;
    return index < std::size(Ways) ? Ways[index] : ValueFollows;
}

template <class T> void Put(uint8_t*& out, T value) {
    std::memcpy(out, &value, sizeof(T));
    out += sizeof(T);
}

template <class T> T Take(const uint8_t*& at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    at += sizeof(T);
    return value;
}

// The state after a sample, the same for the writer and the reader.
void Advance(mvsamplebuffer::decoderstate& state, POINT point, double independent) {
    state.step = independent - state.independent;
    state.independent = independent;
    state.moveX = static_cast<int64_t>(point.x) - state.point.x;
    state.moveY = static_cast<int64_t>(point.y) - state.point.y;
    state.point = point;
}

// Writes one sample after the state's, at most MostBytesPerSample bytes,
// and moves the state past it.
void Encode(uint8_t*& out, mvsamplebuffer::decoderstate& state, POINT point, double independent,
            int8_t code) {
    uint8_t* const flag = out++;
    uint8_t codeField = CodeFollows;
    if (code >= 0 && code < CodeFollows) {
        codeField = static_cast<uint8_t>(code);
    } else {
        *out++ = static_cast<uint8_t>(code);
    }
    const uint8_t way = WayFrom(state.independent + state.step, independent);
    if (way == ValueFollows) {
        Put(out, independent);
    }
    const int64_t missX = point.x - (state.point.x + state.moveX);
    const int64_t missY = point.y - (state.point.y + state.moveY);
    uint8_t pointField = WholePoint;
    if (std::max(missX, missY) <= SmallMissHigh && std::min(missX, missY) >= SmallMissLow) {
        pointField = SmallMiss;
        *out++ = static_cast<uint8_t>((missX & 0xF) | ((missY & 0xF) << 4));
    } else if (std::max(missX, missY) <= INT16_MAX && std::min(missX, missY) >= INT16_MIN) {
        pointField = ShortMiss;
        Put(out, static_cast<int16_t>(missX));
        Put(out, static_cast<int16_t>(missY));
    } else {
        Put(out, point.x);
        Put(out, point.y);
    }
    *flag = static_cast<uint8_t>(codeField << CodeBits | way << IndependentBits | pointField << PointBits);
    Advance(state, point, independent);
}

// A 4-bit two's complement number.
int64_t SignedNibble(uint8_t nibble) {
    return nibble >= 8 ? static_cast<int64_t>(nibble) - 16 : nibble;
}

// The encoded samples and decoder states of a buffer being kept, reused
// from one keep to the next (grown, never shrunk): a keep takes memory
// only for what it keeps.
struct keepscratch {
    std::vector<uint8_t> bytes;
    std::vector<mvsamplebuffer::decoderstate> states;
};
keepscratch& Scratch() {
    static thread_local keepscratch scratch;
    return scratch;
}

} // namespace

// Collecting.

bool mvsamplebuffer::collector::Restart(size_t room) {
    count_ = 0;
    return room <= room_ || Reserve(room);
}

bool mvsamplebuffer::collector::Grow(size_t least) {
    return Reserve(std::max({least, room_ * 2, GrowthBlock}));
}

bool mvsamplebuffer::collector::Reserve(size_t room) {
    std::unique_ptr<taken[]> grown(new (std::nothrow) taken[room]);
    if (grown == nullptr) {
        return false;
    }
    std::copy_n(samples_.get(), count_, grown.get());
    samples_ = std::move(grown);
    room_ = room;
    return true;
}

// Reading.

mvsamplebuffer::reader::reader(const mvsamplebuffer& buffer, int32_t from)
    : bytes_(buffer.Bytes()), state_(buffer.Checkpoints()[from / CheckpointSpacing]) {
    for (int32_t skip = from % CheckpointSpacing; skip > 0; --skip) {
        Next();
    }
}

const mvsamplebuffer::sample& mvsamplebuffer::reader::Next() {
    const uint8_t* at = bytes_ + state_.offset;
    const uint8_t flag = *at++;
    const uint8_t codeField = flag >> CodeBits & FieldMask;
    current_.code = codeField == CodeFollows ? static_cast<int8_t>(*at++) : codeField;
    const uint8_t way = flag >> IndependentBits & FieldMask;
    current_.independent =
        way == ValueFollows ? Take<double>(at) : Predicted(state_.independent + state_.step, way);
    switch (flag >> PointBits & FieldMask) {
    case SmallMiss: {
        const uint8_t misses = *at++;
        current_.point.x = static_cast<LONG>(state_.point.x + state_.moveX + SignedNibble(misses & 0xF));
        current_.point.y = static_cast<LONG>(state_.point.y + state_.moveY + SignedNibble(misses >> 4));
        break;
    }
    case ShortMiss: {
        const int64_t missX = Take<int16_t>(at);
        const int64_t missY = Take<int16_t>(at);
        current_.point.x = static_cast<LONG>(state_.point.x + state_.moveX + missX);
        current_.point.y = static_cast<LONG>(state_.point.y + state_.moveY + missY);
        break;
    }
    default:
        current_.point.x = Take<LONG>(at);
        current_.point.y = Take<LONG>(at);
        break;
    }
    Advance(state_, current_.point, current_.independent);
    state_.offset = static_cast<uint32_t>(at - bytes_);
    return current_;
}

// Keeping.

bool mvsamplebuffer::Keep(const collector& samples) {
    Clear();
    const size_t count = samples.GetCount();
    if (count == 0) {
        return true;
    }
    const auto checkpoints = static_cast<size_t>(CheckpointCount(static_cast<int32_t>(count)));
    keepscratch& scratch = Scratch();
    try {
        if (scratch.bytes.size() < count * MostBytesPerSample) {
            scratch.bytes.resize(count * MostBytesPerSample);
        }
        scratch.states.resize(checkpoints);
    } catch (const std::bad_alloc&) {
        return false;
    }
    uint8_t* const first = scratch.bytes.data();
    uint8_t* out = first;
    // Read through locals: a byte written may alias anything, so members
    // would be read again after every one.
    const collector::taken* const taken = samples.samples_.get();
    decoderstate* const states = scratch.states.data();
    decoderstate state;
    for (size_t i = 0; i < count; ++i) {
        if (i % CheckpointSpacing == 0) {
            state.offset = static_cast<uint32_t>(out - first);
            states[i / CheckpointSpacing] = state;
        }
        Encode(out, state, taken[i].point, taken[i].independent, taken[i].code);
    }
    const auto byteCount = static_cast<size_t>(out - first);
    const size_t checkpointBytes = sizeof(decoderstate) * checkpoints;
    std::unique_ptr<std::byte[]> storage(new (std::nothrow) std::byte[checkpointBytes + byteCount]);
    if (storage == nullptr) {
        return false;
    }
    std::uninitialized_copy_n(scratch.states.begin(), checkpoints,
                              reinterpret_cast<decoderstate*>(storage.get()));
    std::memcpy(storage.get() + checkpointBytes, first, byteCount);
    storage_ = std::move(storage);
    encodedBytes_ = byteCount;
    count_ = static_cast<int32_t>(count);
    return true;
}

void mvsamplebuffer::Clear() {
    storage_.reset();
    encodedBytes_ = 0;
    count_ = 0;
}

size_t mvsamplebuffer::GetByteCount() const {
    return encodedBytes_ + sizeof(decoderstate) * static_cast<size_t>(CheckpointCount(count_));
}
