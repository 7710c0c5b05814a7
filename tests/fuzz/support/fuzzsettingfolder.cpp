/*
 * Creates the folder and sets the environment variables while the member is being initialised, so
 * both are ready once the constructor returns.
 */
#include "fuzz/support/fuzzsettingfolder.h"

#include <cstdlib>
#include <string>

namespace {

std::filesystem::path MakeFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    // mkdtemp replaces the X characters in place, so this string holds the real path afterwards.
    std::string pattern = (base / "mvfuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    // The final 1 overwrites a value inherited from the user's environment.
    setenv("MV_SETTINGS_DIR", pattern.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (std::filesystem::path(pattern) / "xdg").c_str(), 1);
    setenv("MV_DISPLAY", "headless", 1);
    return pattern;
}

} // namespace

fuzzsettingfolder::fuzzsettingfolder() : folder_(MakeFolder()) {}

fuzzsettingfolder::~fuzzsettingfolder() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::filesystem::remove_all(folder_, ignored);
}

void fuzzsettingfolder::RemoveFiles() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}
