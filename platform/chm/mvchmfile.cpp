/*
 * Reads entries out of a compiled help file through one chmlib handle, which the object owns from
 * Open until its destructor. Read resolves a path and then fetches the whole entry. DefaultTopic
 * builds on Read for the #SYSTEM entry, and only when that names no topic does it probe the usual
 * page names.
 */
#include "platform/chm/mvchmfile.h"

#include <chm_lib.h>

#include <array>
#include <cstring>

namespace {

// #SYSTEM: a 32-bit version, then records of a 16-bit code, a 16-bit
// length and that many bytes, all little-endian.
constexpr size_t SystemVersionBytes = 4;
constexpr size_t SystemRecordHeaderBytes = 4;
constexpr uint16_t DefaultTopicCode = 2;

// Pages a help file without a default topic is most likely to open at.
constexpr std::array<std::string_view, 4> UsualFirstPages = {"/index.htm", "/index.html", "/default.htm",
                                                             "/default.html"};

// The caller makes sure that at + 1 is inside data. The unsigned casts keep bytes from 0x80 up
// from being sign-extended: 0x34, 0x12 gives 0x1234.
uint16_t Word16(std::string_view data, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(data[at]) |
                                 static_cast<unsigned char>(data[at + 1]) << 8);
}

} // namespace

std::unique_ptr<mvchmfile> mvchmfile::Open(const std::string& path) {
    chmFile* file = chm_open(path.c_str());
    if (file == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<mvchmfile>(new mvchmfile(file));
}

mvchmfile::~mvchmfile() {
    chm_close(file_);
}

bool mvchmfile::Read(std::string_view path, std::string& data) const {
    std::string absolute(path);
    if (absolute.empty() || absolute.front() != '/') {
        absolute.insert(absolute.begin(), '/');
    }
    chmUnitInfo unit;
    // The length comes from the file, so it is checked before the string of that size is
    // allocated.
    if (chm_resolve_object(file_, absolute.c_str(), &unit) != CHM_RESOLVE_SUCCESS ||
        unit.length > MaxChmEntryBytes) {
        return false;
    }
    std::string read(static_cast<size_t>(unit.length), '\0');
    const LONGINT64 got = chm_retrieve_object(file_, &unit, reinterpret_cast<unsigned char*>(read.data()), 0,
                                              static_cast<LONGINT64>(unit.length));
    // A short read counts as failure, and data keeps its old value on every failure path.
    if (got != static_cast<LONGINT64>(unit.length)) {
        return false;
    }
    data = std::move(read);
    return true;
}

std::string mvchmfile::DefaultTopic() const {
    std::string system;
    if (Read("/#SYSTEM", system)) {
        std::string topic = DefaultTopicOfSystem(system);
        if (!topic.empty()) {
            return topic.front() == '/' ? topic : "/" + topic;
        }
    }
    chmUnitInfo unit;
    for (std::string_view page : UsualFirstPages) {
        if (chm_resolve_object(file_, std::string(page).c_str(), &unit) == CHM_RESOLVE_SUCCESS) {
            return std::string(page);
        }
    }
    return {};
}

std::string mvchmfile::DefaultTopicOfSystem(std::string_view system) {
    size_t at = SystemVersionBytes;
    while (at + SystemRecordHeaderBytes <= system.size()) {
        const uint16_t code = Word16(system, at);
        const uint16_t length = Word16(system, at + 2);
        at += SystemRecordHeaderBytes;
        // The loop condition keeps at within the data, so this subtraction cannot wrap. A record
        // that claims more bytes than remain ends the search with no topic.
        if (length > system.size() - at) {
            return {};
        }
        if (code == DefaultTopicCode) {
            // The value may end in a zero byte, which is cut off: code 2, length 10 and
            // "index.htm\0" give "index.htm". Without a zero the whole value is taken.
            const std::string_view value = system.substr(at, length);
            return std::string(value.substr(0, value.find('\0')));
        }
        at += length;
    }
    return {};
}
