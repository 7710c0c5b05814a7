#include "host/mvlibraryloader.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : program.parent_path().string();
}

} // namespace

void* LoadMirovantaLibrary(const char* program) {
    const char* given = std::getenv("MV_LIBRARY");
    const std::string path = given != nullptr && *given != '\0' ? given : ProgramFolder() + "/libmvantaax.so";
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "%s: cannot load %s: %s\n", program, path.c_str(), dlerror());
    }
    return library;
}
