/*
 * Turns a seekable byte buffer back into numbers, strings and objects. The primitive reads go
 * through take, which advances position_ and refuses to pass the limit given by bytesLeft. An
 * object adds a frame of class name, version and body length; readBody makes that length the limit
 * while the class's streamer runs, and the streamer calls back into this same stream, so nested
 * objects stack their limits. A buffer must be attached before anything can be read.
 */
#include "platform/owl/ipstream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>

#include "platform/owl/TStreamableClass.h"

namespace {

// Built from shifts, so the result doesn't depend on the host's byte order: bytes 01 02 00 00 give
// 1 + 2 * 256 = 513.
uint32_t LittleEndian32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// Pops what was pushed for an object's body (its bound, the object) when its
// reading ends, however it ends.
template <class T> class BodyScope {
public:
    BodyScope(std::vector<T>& stack, T value) : stack_(stack) { stack_.push_back(value); }
    ~BodyScope() { stack_.pop_back(); }
    BodyScope(const BodyScope&) = delete;
    BodyScope& operator=(const BodyScope&) = delete;

private:
    std::vector<T>& stack_;
};

} // namespace

ipstream::ipstream(std::streambuf* buffer) {
    attach(buffer);
}

void ipstream::attach(std::streambuf* buffer) {
    clearError();
    buffer_ = buffer;
    position_ = 0;
    end_ = 0;
    bodyEnds_.clear();
    openObjects_.clear();
    openNames_.clear();
    failedRecords_.clear();
    pendingChecks_.clear();
    // Back-reference indices count from the attach, so entries of an earlier buffer must not
    // survive it.
    pointers_.clear();
    if (buffer == nullptr) {
        setError(PS_OPEN_FAILED);
        return;
    }
    // The extent is measured once; reads then count their bytes, so a
    // buffer that cannot seek reads nothing rather than reading blind.
    const auto start = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    const auto last = buffer->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    if (start == std::streampos(-1) || last == std::streampos(-1) ||
        buffer->pubseekpos(start, std::ios_base::in) != start) {
        setError(PS_OPEN_FAILED);
        return;
    }
    // Relative to the starting position: a buffer of 100 bytes attached at offset 8 gives 92, with
    // position_ at 0.
    end_ = static_cast<size_t>(last - start);
}

int ipstream::fail(int code) {
    setError(code);
    return error();
}

size_t ipstream::bytesLeft() const {
    // Only the innermost body counts, because readFrame has already held its length within the
    // body around it. With that body ending at 40 and position_ at 30, 10 bytes are left.
    const size_t end = bodyEnds_.empty() ? end_ : bodyEnds_.back();
    return end > position_ ? end - position_ : 0;
}

bool ipstream::isBeingRead(const TStreamableBase* object) const {
    return std::find(openObjects_.begin(), openObjects_.end(), object) != openObjects_.end();
}

void ipstream::checkWhenRead(const TStreamableBase* enclosing, std::function<bool()> check) {
    pendingChecks_.push_back({enclosing, std::move(check)});
}

void ipstream::runChecksOf(const TStreamableBase* object) {
    const auto due =
        std::stable_partition(pendingChecks_.begin(), pendingChecks_.end(),
                              [object](const PendingCheck& pending) { return pending.enclosing != object; });
    // The due checks are moved out and erased before any of them runs, so a check that touches
    // pendingChecks_ can't disturb the loop. The stable partition keeps them in the order they
    // were added.
    const std::vector<PendingCheck> checks(std::make_move_iterator(due),
                                           std::make_move_iterator(pendingChecks_.end()));
    pendingChecks_.erase(due, pendingChecks_.end());
    // Each check runs even on a failed stream: it may have to undo what the
    // body left behind.
    for (const PendingCheck& pending : checks) {
        if (!pending.check()) {
            setError(PS_BAD_REFERENCE);
        }
    }
}

bool ipstream::checkCount(uint64_t count, size_t bytesEach) {
    if (!good()) {
        return false;
    }
    // Dividing avoids the overflow that count * bytesEach could hit. With 10 bytes left and 4
    // bytes each, 10 / 4 = 2, so a count of 3 is refused; a size of 0 lets any count pass.
    if (bytesEach == 0 || count <= bytesLeft() / bytesEach) {
        return true;
    }
    setError(PS_BAD_LENGTH);
    return false;
}

bool ipstream::take(void* data, size_t count) {
    if (good() && count > bytesLeft()) {
        setError(PS_TRUNCATED);
    }
    if (good() && static_cast<size_t>(buffer_->sgetn(static_cast<char*>(data), count)) != count) {
        setError(PS_TRUNCATED);
    }
    if (!good()) {
        // Clears the whole destination, including what a short sgetn had already stored; position_
        // stays where it was.
        std::memset(data, 0, count);
        return false;
    }
    position_ += count;
    return true;
}

void ipstream::skip(size_t count) {
    if (good() && count > bytesLeft()) {
        setError(PS_TRUNCATED);
    }
    if (!good()) {
        return;
    }
    // The distance really moved is compared with count, so position_ can't drift from the buffer's
    // own get position.
    const auto before = buffer_->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    const auto after =
        buffer_->pubseekoff(static_cast<std::streamoff>(count), std::ios_base::cur, std::ios_base::in);
    if (before == std::streampos(-1) || after - before != static_cast<std::streamoff>(count)) {
        setError(PS_TRUNCATED);
        return;
    }
    position_ += count;
}

int ipstream::readVersion() {
    uint8_t header[8];
    // Tested ahead of take so that a stream too short for a header reports PS_BAD_HEADER rather
    // than PS_TRUNCATED.
    if (good() && bytesLeft() < sizeof header) {
        return fail(PS_BAD_HEADER);
    }
    if (!take(header, sizeof header)) {
        return error();
    }
    if (std::memcmp(header, HeaderMagic, sizeof HeaderMagic) != 0) {
        return fail(PS_BAD_HEADER);
    }
    const uint32_t version = LittleEndian32(header + 4);
    if (version == 0 || version > CurrentVersion) {
        // Kept, so that the reader can tell a newer stream from damage.
        version_ = version;
        return fail(PS_UNKNOWN_VERSION);
    }
    version_ = version;
    return PS_OK;
}

uint8_t ipstream::readByte() {
    uint8_t value = 0;
    take(&value, 1);
    return value;
}

void ipstream::readBytes(void* data, size_t count) {
    take(data, count);
}

uint16_t ipstream::readWord16() {
    uint8_t bytes[2];
    take(bytes, sizeof bytes);
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t ipstream::readWord32() {
    uint8_t bytes[4];
    take(bytes, sizeof bytes);
    return LittleEndian32(bytes);
}

double ipstream::readDouble() {
    uint8_t bytes[8];
    take(bytes, sizeof bytes);
    const uint64_t bits = static_cast<uint64_t>(LittleEndian32(bytes)) |
                          (static_cast<uint64_t>(LittleEndian32(bytes + 4)) << 32);
    // The low word is stored first: six zero bytes followed by F0 3F give 0x3FF0000000000000,
    // which is 1.0.
    return std::bit_cast<double>(bits);
}

std::string ipstream::readString() {
    const uint32_t length = readWord32();
    if (!checkCount(length, 1)) {
        return {};
    }
    std::string text(length, '\0');
    take(text.data(), length);
    return good() ? text : std::string();
}

bool ipstream::readString(char* buffer, size_t capacity) {
    if (capacity > 0) {
        buffer[0] = '\0';
    }
    const uint32_t length = readWord32();
    if (!good()) {
        return false;
    }
    // Equality is refused too, to keep room for the terminator: a capacity of 8 takes at most 7
    // characters. A capacity of 0 always stops here, so the writes to the buffer below are never
    // reached with it.
    if (length >= capacity) {
        setError(PS_BAD_LENGTH);
        return false;
    }
    if (!take(buffer, length)) {
        buffer[0] = '\0';
        return false;
    }
    buffer[length] = '\0';
    return true;
}

bool ipstream::readFrame(Frame& frame) {
    const uint32_t nameLength = readWord32();
    // An impossible name length is refused before the name is allocated.
    if (good() && (nameLength == 0 || nameLength > MaxClassNameLength)) {
        setError(PS_UNKNOWN_CLASS);
    }
    if (!checkCount(nameLength, 1)) {
        return false;
    }
    frame.name.assign(nameLength, '\0');
    take(frame.name.data(), nameLength);
    frame.version = readWord32();
    frame.length = readWord32();
    // Keeps an inner body inside the outer one, and keeps position_ + length in readBody from
    // running past the end.
    if (good() && frame.length > bytesLeft()) {
        setError(PS_BAD_LENGTH);
    }
    return good();
}

int ipstream::readBody(const TStreamableClass& registered, TStreamableBase& object, const Frame& frame) {
    BodyScope<const std::string*> named(openNames_, &frame.name);
    std::unique_ptr<TStreamer> streamer;
    try {
        // Given an existing object, the builder returns a streamer for it; readPointer passes null
        // to have a new object made.
        streamer.reset(registered.GetBuilder()(&object));
        if (streamer == nullptr) {
            return fail(PS_CLASS_MISMATCH);
        }
        if (frame.version == 0 || frame.version > streamer->ClassVersion()) {
            return fail(PS_UNKNOWN_VERSION);
        }
        // A streamer may read further objects, which recurses into this method; the limit bounds
        // the stack that nested records can use.
        if (openObjects_.size() >= MaxNesting) {
            return fail(PS_TOO_DEEP);
        }
        const size_t bodyEnd = position_ + frame.length;
        BodyScope<size_t> bound(bodyEnds_, bodyEnd);
        BodyScope<const TStreamableBase*> open(openObjects_, &object);
        // Readers of older records may throw their result code; it ends the
        // read here like a returned one.
        const int result = streamer->Read(*this, frame.version);
        setError(result);
        // A body must be used up exactly: one of 12 bytes starting at 30 has to end at 42. Reading
        // too far already fails in take, so this catches a reader that stops early.
        if (good() && position_ != bodyEnd) {
            setError(PS_BAD_LENGTH);
        }
    } catch (int code) {
        // A thrown code that isn't negative is no error code, so PS_BAD_LENGTH takes its place.
        setError(code < 0 ? code : PS_BAD_LENGTH);
    } catch (const std::bad_alloc&) {
        setError(PS_OUT_OF_MEMORY);
    }
    // By now the body's limit and its open object are popped, on the exception paths too. The
    // early returns above happen before Read, when the body has not yet had a chance to add
    // checks.
    runChecksOf(&object);
    // The innermost record that fails tells where; the records around it
    // fail after it.
    if (!good() && failedRecords_.empty()) {
        for (const std::string* name : openNames_) {
            failedRecords_.push_back(*name);
        }
    }
    return result();
}

const TStreamableClass* ipstream::readRegisteredFrame(Frame& frame) {
    if (!readFrame(frame)) {
        return nullptr;
    }
    const TStreamableClass* registered = TStreamableClass::Find(frame.name);
    if (registered == nullptr) {
        setError(PS_UNKNOWN_CLASS);
    }
    return registered;
}

int ipstream::readObject(TStreamableBase& object) {
    Frame frame;
    const TStreamableClass* registered = readRegisteredFrame(frame);
    if (registered == nullptr) {
        return error();
    }
    // The exact dynamic type must match; an object of a derived class is refused as well.
    if (registered->GetType() != typeid(object)) {
        return fail(PS_CLASS_MISMATCH);
    }
    return readBody(*registered, object, frame);
}

int ipstream::readObjectPointer(TStreamableBase*& object) {
    bool created = false;
    return readPointer(object, created);
}

int ipstream::readPointer(TStreamableBase*& object, bool& created) {
    object = nullptr;
    created = false;
    const uint8_t tag = readByte();
    if (!good()) {
        return error();
    }
    if (tag == PointerNull) {
        return PS_OK;
    }
    if (tag == PointerIndexed) {
        const uint32_t index = readWord32();
        // Indices start at 1: after three objects, 1 to 3 are valid. Zero must go before the
        // subtraction below.
        if (good() && (index == 0 || index > pointers_.size())) {
            setError(PS_BAD_REFERENCE);
        }
        if (!good()) {
            return error();
        }
        // This may be an object whose body is still being read. created stays false, which tells
        // the caller that it isn't the one to delete it.
        object = pointers_[index - 1];
        return PS_OK;
    }
    if (tag != PointerObject) {
        return fail(PS_BAD_REFERENCE);
    }
    Frame frame;
    const TStreamableClass* registered = readRegisteredFrame(frame);
    if (registered == nullptr) {
        return error();
    }
    std::unique_ptr<TStreamableBase> made;
    try {
        std::unique_ptr<TStreamer> builder(registered->GetBuilder()(nullptr));
        if (builder != nullptr) {
            made.reset(builder->GetStreamable());
        }
    } catch (const std::bad_alloc&) {
        return fail(PS_OUT_OF_MEMORY);
    }
    if (made == nullptr) {
        return fail(PS_OUT_OF_MEMORY);
    }
    // Registered before its body, so that the body may refer back to it.
    pointers_.push_back(made.get());
    // The index is kept rather than a reference, since objects read inside the body can make the
    // vector grow and move.
    const size_t index = pointers_.size() - 1;
    if (readBody(*registered, *made, frame) < 0) {
        // The slot is cleared, not erased, so later entries keep their indices; made deletes the
        // object on return.
        pointers_[index] = nullptr;
        return error();
    }
    object = made.release();
    created = true;
    return PS_OK;
}

int ipstream::skipObject() {
    Frame frame;
    if (readFrame(frame)) {
        // The class isn't looked up, so a record of an unregistered class can be passed over too.
        skip(frame.length);
    }
    return result();
}
