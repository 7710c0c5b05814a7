/*
 * Opens shared libraries at run time through dlopen, giving null on failure.
 */
#include "platform/win/mvsystemlibrary.h"

#include <filesystem>
#include <string>

void* mvOpenSystemLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // With RTLD_NOW a library with unresolved symbols fails here, so the next name is tried.
        if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
            return handle;
        }
    }
    return nullptr;
}

void* mvOpenPlatformModule(const char* fileName) {
    Dl_info info = {};
    // This function's own address makes dladdr report the binary that contains it.
    if (dladdr(reinterpret_cast<void*>(&mvOpenPlatformModule), &info) == 0 || info.dli_fname == nullptr) {
        return nullptr;
    }
    const std::string path = (std::filesystem::path(info.dli_fname).parent_path() / fileName).string();
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}
