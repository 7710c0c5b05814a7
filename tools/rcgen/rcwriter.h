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

// The generated source defines GetLibraryInstance() (resources/mvresources.h)
// for the library called libraryName.
std::string BuildLibrarySource(const std::vector<uint8_t>& image, const std::string& libraryName);

} // namespace rcgen
