// The two outputs of rcgen: the resource module image (the format read by
// platform/win/module.cpp) and a C++ source that compiles that image into a
// library and registers it at load time.
#pragma once

#include <string>
#include <vector>

#include "rcsource.h"

namespace rcgen {

// Throws std::runtime_error when a type and id occur twice.
std::vector<uint8_t> BuildModuleImage(const std::vector<resource>& resources);

// Where the generated source declares its instance function.
struct librarysourcenames {
    std::string libraryName;                        // the module's registered name
    std::string function = "GetLibraryInstance";    // the function that gives its handle
    std::string header = "resources/mvresources.h"; // the header that declares it
};

// The generated source defines the instance function of the library (or
// program) called libraryName and registers its resources as it loads.
std::string BuildLibrarySource(const std::vector<uint8_t>& image, const librarysourcenames& names);

} // namespace rcgen
