/*
 * Turns values into little-endian bytes and wraps each object in a frame of class name, version
 * and body length. Bytes pass through put: outside an object they go straight to the buffer,
 * inside one to pending_ or, for a std::stringbuf, through the stage. writeFramedBy counts the
 * nesting in depth_, writes a zero length and patches it after the body; endOutermost settles the
 * bytes once depth_ is back at 0. Patching and cutting back rest on written_, the bytes taken
 * since attach.
 */
#include "platform/owl/opstream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "platform/owl/TStreamableClass.h"

namespace {

// Lowest byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void StoreLittleEndian32(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Counts the nesting of object writes, however a write ends.
class DepthScope {
public:
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    // Runs during unwinding too, before a handler of the enclosing try is entered, so
    // writeFramedBy's handlers see the depth without the failed object.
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
    // Null for any other kind of buffer, and for a null one; put and fillLength choose their route
    // by it.
    inPlace_ = dynamic_cast<std::stringbuf*>(buffer);
    written_ = 0;
    stageStart_ = 0;
    staged_ = 0;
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
    if (depth_ > 0 && inPlace_ == nullptr) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        pending_.insert(pending_.end(), bytes, bytes + count);
    } else if (depth_ > 0) {
        stage(data, count);
    } else if (static_cast<size_t>(buffer_->sputn(static_cast<const char*>(data), count)) != count) {
        setError(PS_WRITE_FAILED);
        return;
    }
    // Moves only after the bytes are placed, since stage and flushStage take written_ as the
    // offset at which this write begins.
    written_ += count;
}

void opstream::stage(const void* data, size_t count) {
    // With 16,300 bytes staged, a write of 100 would make 16,400, over the 16,384 of the stage, so
    // the staged bytes go out first. A write of 256 or more also flushes, to keep the stream
    // order, and then bypasses the stage.
    if (staged_ + count > StageBytes || count >= DirectBytes) {
        flushStage();
        if (count >= DirectBytes) {
            if (good() &&
                static_cast<size_t>(buffer_->sputn(static_cast<const char*>(data), count)) != count) {
                setError(PS_WRITE_FAILED);
            }
            stageStart_ = written_ + count;
            return;
        }
    }
    if (stage_ == nullptr) {
        stage_ = std::make_unique_for_overwrite<uint8_t[]>(StageBytes);
    }
    if (staged_ == 0) {
        stageStart_ = written_;
    }
    std::memcpy(stage_.get() + staged_, data, count);
    staged_ += count;
}

void opstream::flushStage() {
    if (staged_ > 0 && good() &&
        static_cast<size_t>(buffer_->sputn(reinterpret_cast<const char*>(stage_.get()),
                                           static_cast<std::streamsize>(staged_))) != staged_) {
        setError(PS_WRITE_FAILED);
    }
    stageStart_ = written_;
    staged_ = 0;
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
    // The length counts bytes, and no terminator follows the text: "abc" becomes 03 00 00 00 61 62
    // 63.
    writeWord32(static_cast<uint32_t>(text.size()));
    put(text.data(), text.size());
}

int opstream::writeFramed(const TStreamableBase& object) {
    const TStreamableClass* registered = TStreamableClass::Find(typeid(object));
    if (registered == nullptr || registered->GetFramedWriter() == nullptr) {
        return fail(PS_NOT_STREAMABLE);
    }
    return registered->GetFramedWriter()(*this, object);
}

int WriteFramedBy(opstream& os, const TStreamer& streamer) {
    return os.writeFramedBy(streamer);
}

int opstream::writeFramedBy(const TStreamer& streamer) {
    if (!good()) {
        return error();
    }
    const size_t outermostStart = written_;
    if (framedLog_ != nullptr) {
        framedLog_->push_back(streamer.GetStreamable());
    }
    try {
        DepthScope scope(depth_);
        writeString(streamer.StreamableName());
        writeWord32(streamer.ClassVersion());
        // Zero holds the place of the length until the body is written. With a 3-byte name at
        // offset 0, the name takes 4 + 3 bytes and the version 4, so lengthAt is 11 and the body
        // starts at 15; a body ending at 35 puts 20 at offset 11.
        const size_t lengthAt = objectOffset();
        writeWord32(0);
        const size_t bodyStart = objectOffset();
        streamer.Write(*this);
        const size_t bodyLength = objectOffset() - bodyStart;
        if (good() && bodyLength > std::numeric_limits<uint32_t>::max()) {
            setError(PS_BAD_LENGTH);
        }
        if (good()) {
            fillLength(lengthAt, static_cast<uint32_t>(bodyLength));
        }
    } catch (const std::bad_alloc&) {
        setError(PS_OUT_OF_MEMORY);
    } catch (...) {
        // A writer's own failure: nothing of the unfinished object is kept.
        setError(PS_WRITE_FAILED);
        if (depth_ == 0) {
            endOutermost(outermostStart);
        }
        throw;
    }
    if (depth_ == 0) {
        endOutermost(outermostStart);
    }
    return result();
}

bool opstream::copyWritten(size_t from, std::string& bytes) const {
    bytes.clear();
    if (inPlace_ == nullptr || from > written_) {
        return false;
    }
    // The buffer holds the stream up to where the staged bytes begin.
    const size_t inBufferEnd = staged_ > 0 ? stageStart_ : written_;
    // For example, with 1000 bytes written, the last 200 of them staged, and from at 700, the
    // buffer supplies 100 bytes and the stage 200, which makes the 300 asked for.
    const std::string_view buffered = inPlace_->view();
    if (from < inBufferEnd) {
        const size_t count = inBufferEnd - from;
        if (buffered.size() < count) {
            return false;
        }
        // Taken from the tail, since the buffer may have held other content before this stream was
        // attached.
        bytes.append(buffered.substr(buffered.size() - count));
    }
    if (staged_ > 0) {
        const size_t skip = from > stageStart_ ? from - stageStart_ : 0;
        bytes.append(reinterpret_cast<const char*>(stage_.get()) + skip, staged_ - skip);
    }
    return bytes.size() == written_ - from;
}

size_t opstream::objectOffset() const {
    return inPlace_ != nullptr ? written_ : pending_.size();
}

void opstream::fillLength(size_t lengthAt, uint32_t length) {
    uint8_t bytes[4];
    StoreLittleEndian32(bytes, length);
    if (inPlace_ == nullptr) {
        std::memcpy(pending_.data() + lengthAt, bytes, sizeof bytes);
        return;
    }
    // put staged the four length bytes as one piece, flushing first if they did not fit, so they
    // lie either wholly in the stage or wholly in the buffer.
    if (staged_ > 0 && lengthAt >= stageStart_) {
        std::memcpy(stage_.get() + (lengthAt - stageStart_), bytes, sizeof bytes);
        return;
    }
    // In the buffer already: filled in there, the staged bytes first.
    flushStage();
    // written_ counts from where the buffer stood when the stream began.
    const auto end = inPlace_->pubseekoff(0, std::ios_base::cur, std::ios_base::out);
    // If the buffer stood at 100 when the stream began and 400 bytes were written, end is 500 and
    // lengthAt 11 maps to 500 - 389 = 111.
    const auto at = end - static_cast<std::streamoff>(written_ - lengthAt);
    // The last seek returns to the end; without it the next write would overwrite what follows the
    // length.
    if (end == std::streampos(-1) || inPlace_->pubseekpos(at, std::ios_base::out) != at ||
        inPlace_->sputn(reinterpret_cast<const char*>(bytes), sizeof bytes) != sizeof bytes ||
        inPlace_->pubseekpos(end, std::ios_base::out) != end) {
        setError(PS_WRITE_FAILED);
    }
}

void opstream::endOutermost(size_t start) {
    if (inPlace_ == nullptr) {
        if (good() && static_cast<size_t>(buffer_->sputn(reinterpret_cast<const char*>(pending_.data()),
                                                         static_cast<std::streamsize>(pending_.size()))) !=
                          pending_.size()) {
            setError(PS_WRITE_FAILED);
        }
        if (pending_.capacity() > KeptPendingBytes) {
            pending_ = std::vector<uint8_t>();
        }
        pending_.clear();
        if (!good()) {
            written_ = start;
        }
        return;
    }
    // A failed stream hands nothing more to the buffer.
    const size_t unflushed = staged_;
    // unflushed is read first because this sets staged_ to 0. On a stream that has already failed
    // those bytes never reach the buffer, so they must not be cut from it.
    flushStage();
    stage_.reset();
    if (good()) {
        return;
    }
    // Failed: the buffer is cut back to where the object began.
    const size_t inBuffer = written_ - start - unflushed;
    // With start 40, written_ 340 and 60 bytes unflushed, 240 bytes are in the buffer; if end is
    // 500, 260 bytes of content stay.
    const auto end = inPlace_->pubseekoff(0, std::ios_base::cur, std::ios_base::out);
    if (end != std::streampos(-1)) {
        std::string content = std::move(*inPlace_).str();
        content.resize(std::min(content.size(), static_cast<size_t>(end) - inBuffer));
        inPlace_->str(std::move(content));
        // Setting new content can leave the write position at the front, so it is moved to the end
        // for the next write.
        inPlace_->pubseekoff(0, std::ios_base::end, std::ios_base::out);
    }
    written_ = start;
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
    // Objects are known by address, so one must stay alive and in place while the stream is in
    // use; another object at that address would be written as a reference to the first.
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
