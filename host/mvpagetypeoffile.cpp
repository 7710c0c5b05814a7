#include "host/mvpagetypeoffile.h"

#include <array>
#include <string_view>

#include "platform/owl/ifpstream.h"

namespace {

// The PageType of each page kind of the file frame, in kind order.
constexpr std::array<std::string_view, 4> PageTypeOfKind = {"2D", "1D", "3D", "CN"};
// The longest header text of a page file, with its terminator.
constexpr size_t HeaderCapacity = 101;

} // namespace

std::optional<std::string> mvPageTypeOfFile(const std::string& path) {
    ifpstream stream(path.c_str());
    if (!stream.good()) {
        return std::nullopt;
    }
    // The frame: the stream header, the page header text, its version, its kind.
    stream.readVersion();
    char header[HeaderCapacity] = {};
    stream.readString(header, HeaderCapacity);
    stream.readWord32();
    const uint32_t kind = stream.readWord32();
    if (!stream.good() || kind >= PageTypeOfKind.size()) {
        return std::nullopt;
    }
    return std::string(PageTypeOfKind[kind]);
}
