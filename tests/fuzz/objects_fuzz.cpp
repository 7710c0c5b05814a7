// Fuzz harness: object records read from bytes, through the program's memory
// input stream (downloaded pages, undo snapshots, copies) or a plain platform
// stream. Every registered class is reachable: by the class name of a frame,
// or by its place in the registry, so a class registered later is fuzzed
// without touching this file. The input layout is in fuzzformats.h.
//
// Besides "no crash, hang or leak", an object that read without error must
// survive round trips: written, it reads back without error, and from the
// second round trip on it writes the same bytes each time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvstreams.h"
#include "fuzz/support/fuzzcheck.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/mvpicturelimit.h"
#include "scenes2d/mvgrid.h"

namespace {

// Bounds that keep one input fast; a longer image simply stops being read.
constexpr int MaximumTopLevelObjects = 64;
constexpr int MaximumReferences = 256;

using ownedobject = std::unique_ptr<TStreamableBase>;

// The classes in the order of their names, read once: registrations are
// static and complete before the first input.
const std::vector<const TStreamableClass*>& RegisteredClasses() {
    static const std::vector<const TStreamableClass*> classes = TStreamableClass::GetAll();
    return classes;
}

// A new empty object of the class, made as a stream reader makes one.
ownedobject MakeObject(const TStreamableClass& registered) {
    const std::unique_ptr<TStreamer> streamer(registered.GetBuilder()(nullptr));
    return ownedobject(streamer != nullptr ? streamer->GetStreamable() : nullptr);
}

uint32_t LittleEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    }
    return value;
}

// The class named by the frame that starts at offset: null when the name is
// cut off or names no registered class.
const TStreamableClass* ClassOfFrame(std::string_view image, size_t offset) {
    if (image.size() < offset + 4) {
        return nullptr;
    }
    const uint32_t length = LittleEndian32(image, offset);
    if (length > image.size() - offset - 4) {
        return nullptr;
    }
    return TStreamableClass::Find(image.substr(offset + 4, length));
}

void AppendWord32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// A frame around a body, as opstream::writeObject lays it out.
std::string Frame(const TStreamableClass& registered, uint32_t version, std::string_view body) {
    const std::string_view name = registered.GetName();
    std::string image;
    AppendWord32(image, static_cast<uint32_t>(name.size()));
    image += name;
    AppendWord32(image, version);
    AppendWord32(image, static_cast<uint32_t>(body.size()));
    image += body;
    return image;
}

// A stream over a copy of the bytes: the program's memory stream, or a plain
// platform stream. The copy goes with the stream.
class imagestream {
public:
    imagestream(std::string_view image, bool plain)
        : buffer_(std::string(image), std::ios::in), size_(image.size()) {
        if (plain) {
            stream_ = std::make_unique<ipstream>(&buffer_);
        } else {
            stream_ = std::make_unique<mvmemoryinstream>(&buffer_, false);
        }
    }

    ipstream& Get() { return *stream_; }
    // Offset of the next byte (between top-level objects).
    size_t Position() const { return size_ - stream_->bytesLeft(); }

private:
    std::stringbuf buffer_;
    size_t size_;
    std::unique_ptr<ipstream> stream_;
};

std::string WriteImage(const TStreamableBase& object, bool plain, bool& written) {
    std::stringbuf buffer(std::ios::out);
    if (plain) {
        opstream os(&buffer);
        written = WriteEmbeddedObject(os, object) == PS_OK;
    } else {
        mvmemoryoutstream os(&buffer, false);
        written = WriteEmbeddedObject(os, object) == PS_OK;
    }
    return buffer.str();
}

// Writes the object and reads the image back into a new object of its class,
// which must take the whole image without error; null when the object holds
// something that cannot be written (an unregistered class).
ownedobject WriteAndReadBack(const TStreamableClass& registered, const TStreamableBase& object, bool plain,
                             std::string& image) {
    bool written = false;
    image = WriteImage(object, plain, written);
    if (!written) {
        return nullptr;
    }
    ownedobject copy = MakeObject(registered);
    FuzzCheck(copy != nullptr, "a registered class makes an object");
    imagestream stream(image, plain);
    FuzzCheck(ReadEmbeddedObject(stream.Get(), *copy) == PS_OK, "a written object reads back");
    FuzzCheck(stream.Get().bytesLeft() == 0, "a written object reads back whole");
    return copy;
}

// An object read without error writes a record that reads back; after that
// first round trip (which may drop what a reader deliberately ignores, such
// as measured sizes) writing and reading change nothing more.
void CheckRoundTrip(const TStreamableClass& registered, const TStreamableBase& object, bool plain) {
    std::string first;
    const ownedobject copy = WriteAndReadBack(registered, object, plain, first);
    if (copy == nullptr) {
        return;
    }
    std::string second;
    const ownedobject again = WriteAndReadBack(registered, *copy, plain, second);
    FuzzCheck(again != nullptr, "an object read back writes again");
    bool written = false;
    const std::string third = WriteImage(*again, plain, written);
    if (second != third) {
        const auto differ = std::mismatch(second.begin(), second.end(), third.begin(), third.end());
        std::fprintf(stderr, "%s: written %zu bytes, read back and written %zu; first difference at %zu\n",
                     registered.GetName(), second.size(), third.size(),
                     static_cast<size_t>(differ.first - second.begin()));
    }
    FuzzCheck(written && second == third, "an object read back writes the same bytes again");
}

// Reads the frames of the image one after another; the objects outlive the
// stream, as a page's objects outlive the file they came from.
void ReadFrames(std::string_view image, bool plain) {
    std::vector<ownedobject> objects;
    std::vector<std::pair<const TStreamableClass*, const TStreamableBase*>> good;
    {
        imagestream stream(image, plain);
        ipstream& is = stream.Get();
        for (int count = 0; count < MaximumTopLevelObjects && is.good() && is.bytesLeft() > 0; ++count) {
            const TStreamableClass* registered = ClassOfFrame(image, stream.Position());
            // A name nobody registered is read into a bare object, which
            // fails as a page reader would.
            ownedobject object =
                registered != nullptr ? MakeObject(*registered) : std::make_unique<mvobject>();
            if (object == nullptr) {
                break;
            }
            if (ReadEmbeddedObject(is, *object) == PS_OK && registered != nullptr) {
                good.emplace_back(registered, object.get());
            }
            objects.push_back(std::move(object));
        }
    }
    for (const auto& [registered, object] : good) {
        CheckRoundTrip(*registered, *object, plain);
    }
}

void ReadClassBody(fuzzinput& input, bool plain) {
    const auto& classes = RegisteredClasses();
    if (classes.empty()) {
        return;
    }
    const TStreamableClass& registered = *classes[input.TakeByte() % classes.size()];
    const uint32_t version = input.TakeByte();
    ReadFrames(Frame(registered, version, input.TakeRest()), plain);
}

// As a page reads its drawn objects: each new one attached to the page's grid.
void ReadReferences(std::string_view image, bool plain) {
    mvgrid grid;
    imagestream stream(image, plain);
    ipstream& is = stream.Get();
    for (int count = 0; count < MaximumReferences && is.good() && is.bytesLeft() > 0; ++count) {
        mvaxisobject* object = nullptr;
        ReadObjectReference(is, object, &grid);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Pictures of a few thousand pixels at most: a larger one costs time in
    // its pixels, not in the reading fuzzed here.
    static const bool pictureLimitSet = (mvSetPicturePixelLimit(FuzzPicturePixelLimit), true);
    (void)pictureLimitSet;
    fuzzinput input(data, size);
    const uint8_t selector = input.TakeByte();
    const bool plain = (selector & FuzzObjectPlainStream) != 0;
    switch ((selector & ~FuzzObjectPlainStream) % FuzzObjectModeCount) {
    case FuzzObjectFrames:
        ReadFrames(input.TakeRest(), plain);
        break;
    case FuzzObjectBody:
        ReadClassBody(input, plain);
        break;
    case FuzzObjectReferences:
        ReadReferences(input.TakeRest(), plain);
        break;
    }
    return 0;
}
