/*
 * Finds the control's shared library and opens it with dlopen. A non-empty MV_LIBRARY is used as
 * it stands; otherwise the path is worked out from where the running program lies.
 */
#include "host/mvlibraryloader.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "mvinstallplaces.h"

namespace {

constexpr const char* LibraryFileName = "libmvantaax.so";

std::string ProgramFolder() {
    // With an error code nothing is thrown; when the link cannot be read, the current folder
    // serves instead.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : program.parent_path().string();
}

// Beside the program in the build folder; installed, in the folder of the
// installed libraries, found from the program's own place.
std::string LibraryPath() {
    const std::filesystem::path folder = ProgramFolder();
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / LibraryFileName, error)) {
        return (folder / LibraryFileName).string();
    }
    // Not checked for existence, so that dlopen reports a missing library.
    return (folder / MV_LIBRARY_FROM_PROGRAM / LibraryFileName).lexically_normal().string();
}

} // namespace

void* LoadMirovantaLibrary(const char* program) {
    const char* given = std::getenv("MV_LIBRARY");
    const std::string path = given != nullptr && *given != '\0' ? given : LibraryPath();
    // RTLD_NOW makes an unresolved function fail here, not at a later call.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "%s: cannot load %s: %s\n", program, path.c_str(), dlerror());
    }
    return library;
}
