/*
 * Looks ahead in a stream for a stored class name and builds an empty object of that class.
 * MakeObjectOfStoredClass peeks the name, finds the registered builder and keeps the result only
 * if it is an mvobject the caller accepts. The peek puts the read position back, so the record can
 * still be read in full.
 */
#include "scenes2d/mvstoredclass.h"

#include <memory>

#include "core/mvobject.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/TStreamer.h"
#include "platform/owl/ipstream.h"

std::string PeekStoredClassName(ipstream& is) {
    std::streambuf* buffer = is.rdbuf();
    if (buffer == nullptr || !is.good() || is.bytesLeft() < sizeof(uint32_t)) {
        return {};
    }
    const auto start = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    unsigned char size[4] = {};
    std::string name;
    if (buffer->sgetn(reinterpret_cast<char*>(size), 4) == 4) {
        // Low byte first: the bytes 10, 0, 0, 0 give a length of 10.
        const uint32_t length = static_cast<uint32_t>(size[0]) | (static_cast<uint32_t>(size[1]) << 8) |
                                (static_cast<uint32_t>(size[2]) << 16) |
                                (static_cast<uint32_t>(size[3]) << 24);
        if (length > 0 && length <= pstream::MaxClassNameLength && length <= is.bytesLeft() - 4) {
            name.resize(length);
            if (buffer->sgetn(name.data(), length) != static_cast<std::streamsize>(length)) {
                name.clear();
            }
        }
    }
    // Reached after a short read or a rejected length too, so the record's reader starts at the
    // length again.
    buffer->pubseekpos(start, std::ios_base::in);
    return name;
}

mvobject* MakeObjectOfStoredClass(ipstream& is, const std::function<bool(const mvobject&)>& accepts) {
    const std::string name = PeekStoredClassName(is);
    const TStreamableClass* registered = name.empty() ? nullptr : TStreamableClass::Find(name);
    if (registered == nullptr) {
        return nullptr;
    }
    std::unique_ptr<TStreamer> builder(registered->GetBuilder()(nullptr));
    std::unique_ptr<TStreamableBase> made(builder != nullptr ? builder->GetStreamable() : nullptr);
    auto* object = dynamic_cast<mvobject*>(made.get());
    if (object == nullptr || !accepts(*object)) {
        return nullptr;
    }
    // Ownership passes to the caller; a refused object is deleted by the return above.
    made.release();
    return object;
}
