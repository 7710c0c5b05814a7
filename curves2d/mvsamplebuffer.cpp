#include "curves2d/mvsamplebuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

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

// A smooth curve's sample: the flag and the misses of its point.
constexpr size_t TypicalBytesPerSample = 2;

constexpr int64_t SmallMissLow = -8;
constexpr int64_t SmallMissHigh = 7;

// The independent value as a prediction and a way from it.
double Predicted(double predicted, uint8_t way) {
    const auto bits = std::bit_cast<uint64_t>(predicted);
    return way == 1   ? std::bit_cast<double>(bits + 1)
           : way == 2 ? std::bit_cast<double>(bits - 1)
                      : predicted;
}

bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

template <class T> void Put(std::vector<uint8_t>& out, T value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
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

// Appends one sample after the state's and moves the state past it.
void Encode(std::vector<uint8_t>& out, mvsamplebuffer::decoderstate& state, POINT point, double independent,
            int8_t code) {
    const size_t flagAt = out.size();
    out.push_back(0);
    uint8_t codeField = CodeFollows;
    if (code >= 0 && code < CodeFollows) {
        codeField = static_cast<uint8_t>(code);
    } else {
        out.push_back(static_cast<uint8_t>(code));
    }
    const double prediction = state.independent + state.step;
    uint8_t way = 0;
    while (way < ValueFollows && !SameBits(Predicted(prediction, way), independent)) {
        ++way;
    }
    if (way == ValueFollows) {
        Put(out, independent);
    }
    const int64_t missX = point.x - (state.point.x + state.moveX);
    const int64_t missY = point.y - (state.point.y + state.moveY);
    uint8_t pointField = WholePoint;
    if (std::max(missX, missY) <= SmallMissHigh && std::min(missX, missY) >= SmallMissLow) {
        pointField = SmallMiss;
        out.push_back(static_cast<uint8_t>((missX & 0xF) | ((missY & 0xF) << 4)));
    } else if (std::max(missX, missY) <= INT16_MAX && std::min(missX, missY) >= INT16_MIN) {
        pointField = ShortMiss;
        Put(out, static_cast<int16_t>(missX));
        Put(out, static_cast<int16_t>(missY));
    } else {
        Put(out, point.x);
        Put(out, point.y);
    }
    out[flagAt] =
        static_cast<uint8_t>(codeField << CodeBits | way << IndependentBits | pointField << PointBits);
    Advance(state, point, independent);
}

// A 4-bit two's complement number.
int64_t SignedNibble(uint8_t nibble) {
    return nibble >= 8 ? static_cast<int64_t>(nibble) - 16 : nibble;
}

// The encoded samples of a buffer being kept, reused from one keep to the
// next.
std::vector<uint8_t>& Scratch() {
    static thread_local std::vector<uint8_t> bytes;
    return bytes;
}

} // namespace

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
    std::vector<uint8_t>& bytes = Scratch();
    std::vector<decoderstate> states;
    try {
        bytes.clear();
        bytes.reserve(count * TypicalBytesPerSample);
        states.reserve(checkpoints);
        decoderstate state;
        for (size_t i = 0; i < count; ++i) {
            if (i % CheckpointSpacing == 0) {
                state.offset = static_cast<uint32_t>(bytes.size());
                states.push_back(state);
            }
            const collector::taken& taken = samples.samples_[i];
            Encode(bytes, state, taken.point, taken.independent, taken.code);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    const size_t checkpointBytes = sizeof(decoderstate) * checkpoints;
    std::unique_ptr<std::byte[]> storage(new (std::nothrow) std::byte[checkpointBytes + bytes.size()]);
    if (storage == nullptr) {
        return false;
    }
    std::uninitialized_copy(states.begin(), states.end(), reinterpret_cast<decoderstate*>(storage.get()));
    std::memcpy(storage.get() + checkpointBytes, bytes.data(), bytes.size());
    storage_ = std::move(storage);
    encodedBytes_ = bytes.size();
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
