#include "platform/owl/opstream.h"

#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "platform/owl/TStreamableClass.h"

namespace {

void StoreLittleEndian32(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Counts the nesting of object writes, however a write ends.
class DepthScope {
public:
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    int& depth_;
};

} // namespace

opstream::opstream(std::streambuf* buffer) {
    attach(buffer);
}

void opstream::attach(std::streambuf* buffer) {
    clearError();
    buffer_ = buffer;
    written_ = 0;
    pending_.clear();
    depth_ = 0;
    pointers_.clear();
    if (buffer == nullptr) {
        setError(PS_OPEN_FAILED);
    }
}

int opstream::fail(int code) {
    setError(code);
    return error();
}

void opstream::put(const void* data, size_t count) {
    if (!good() || count == 0) {
        return;
    }
    if (depth_ > 0) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        pending_.insert(pending_.end(), bytes, bytes + count);
    } else if (static_cast<size_t>(buffer_->sputn(static_cast<const char*>(data), count)) != count) {
        setError(PS_WRITE_FAILED);
        return;
    }
    written_ += count;
}

void opstream::writeVersion() {
    uint8_t header[8];
    std::memcpy(header, HeaderMagic, sizeof HeaderMagic);
    StoreLittleEndian32(header + 4, CurrentVersion);
    put(header, sizeof header);
}

void opstream::writeByte(uint8_t value) {
    put(&value, 1);
}

void opstream::writeBytes(const void* data, size_t count) {
    put(data, count);
}

void opstream::writeWord16(uint16_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    put(bytes, sizeof bytes);
}

void opstream::writeWord32(uint32_t value) {
    uint8_t bytes[4];
    StoreLittleEndian32(bytes, value);
    put(bytes, sizeof bytes);
}

void opstream::writeDouble(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    uint8_t bytes[8];
    StoreLittleEndian32(bytes, static_cast<uint32_t>(bits));
    StoreLittleEndian32(bytes + 4, static_cast<uint32_t>(bits >> 32));
    put(bytes, sizeof bytes);
}

void opstream::writeString(const char* text) {
    writeString(text != nullptr ? std::string_view(text) : std::string_view());
}

void opstream::writeString(std::string_view text) {
    if (text.size() > std::numeric_limits<uint32_t>::max()) {
        setError(PS_BAD_LENGTH);
        return;
    }
    writeWord32(static_cast<uint32_t>(text.size()));
    put(text.data(), text.size());
}

int opstream::writeFramed(const TStreamableBase& object) {
    const TStreamableClass* registered = TStreamableClass::Find(typeid(object));
    if (registered == nullptr) {
        return fail(PS_NOT_STREAMABLE);
    }
    try {
        std::unique_ptr<TStreamer> streamer(registered->GetBuilder()(const_cast<TStreamableBase*>(&object)));
        if (streamer == nullptr) {
            return fail(PS_NOT_STREAMABLE);
        }
        DepthScope scope(depth_);
        writeString(registered->GetName());
        writeWord32(streamer->ClassVersion());
        const size_t lengthAt = pending_.size();
        writeWord32(0);
        const size_t bodyStart = pending_.size();
        streamer->Write(*this);
        const size_t bodyLength = pending_.size() - bodyStart;
        if (good() && bodyLength > std::numeric_limits<uint32_t>::max()) {
            setError(PS_BAD_LENGTH);
        }
        if (good()) {
            StoreLittleEndian32(pending_.data() + lengthAt, static_cast<uint32_t>(bodyLength));
        }
    } catch (const std::bad_alloc&) {
        setError(PS_OUT_OF_MEMORY);
    } catch (...) {
        // A writer's own failure: nothing of the unfinished object is kept.
        setError(PS_WRITE_FAILED);
        if (depth_ == 0) {
            pending_.clear();
        }
        throw;
    }
    if (depth_ == 0) {
        // The outermost object is complete: hand its bytes to the buffer.
        if (good() && static_cast<size_t>(buffer_->sputn(reinterpret_cast<const char*>(pending_.data()),
                                                         static_cast<std::streamsize>(pending_.size()))) !=
                          pending_.size()) {
            setError(PS_WRITE_FAILED);
        }
        pending_.clear();
    }
    return result();
}

int opstream::writeObject(const TStreamableBase& object) {
    if (!good()) {
        return error();
    }
    return writeFramed(object);
}

int opstream::writeObjectPointer(const TStreamableBase* object) {
    if (!good()) {
        return error();
    }
    if (object == nullptr) {
        writeByte(PointerNull);
        return result();
    }
    const auto known = pointers_.find(object);
    if (known != pointers_.end()) {
        writeByte(PointerIndexed);
        writeWord32(known->second);
        return result();
    }
    // Indexed before its body, so that the body may refer back to it.
    pointers_.emplace(object, static_cast<uint32_t>(pointers_.size() + 1));
    writeByte(PointerObject);
    return writeFramed(*object);
}
