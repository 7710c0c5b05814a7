/*
 * Builds the whole image in memory, a header of magic, version and entry count and then one record
 * per entry, and loads it through its path.
 */
#include "mvtestlanguagemodule.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/win/module.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"

namespace {

// Lowest byte first whatever the host's byte order: 0x0102 is appended as 02 01 00 00.
void AppendWord32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

} // namespace

mvtestlanguagemodule::mvtestlanguagemodule(const std::vector<Entry>& strings) {
    std::string image(ResourceModuleMagic, sizeof ResourceModuleMagic);
    AppendWord32(image, ResourceModuleVersion);
    AppendWord32(image, static_cast<uint32_t>(strings.size()));
    for (const Entry& entry : strings) {
        AppendWord32(image, RT_STRING);
        AppendWord32(image, entry.first);
        // The length counts bytes, not UTF-16 units: a three-unit string stores 6.
        AppendWord32(image, static_cast<uint32_t>(entry.second.size() * 2));
        for (char16_t unit : entry.second) {
            image += static_cast<char>(unit & 0xFF);
            image += static_cast<char>(unit >> 8);
        }
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "mvlanguage-XXXXXX").string();
    // mkstemp fills in the X's in place; on failure path_ stays empty and Handle() returns null.
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        return;
    }
    close(descriptor);
    path_ = pattern;
    // The unnamed stream closes at the end of this statement, so the bytes are flushed before the
    // load.
    std::ofstream(path_, std::ios::binary) << image;
    module_ = LoadLibraryW(Utf8ToUtf16(path_).c_str());
}

mvtestlanguagemodule::~mvtestlanguagemodule() {
    if (module_ != nullptr) {
        FreeLibrary(module_);
    }
    if (!path_.empty()) {
        std::remove(path_.c_str());
    }
}
