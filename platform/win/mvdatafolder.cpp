#include "platform/win/mvdatafolder.h"

#include "mvinstallplaces.h"

namespace {

// A file the build copies beside the library and an installation puts in
// the data folder: where it lies, the rest lies too.
constexpr const char* DataMarker = "toolbar.xml";

} // namespace

std::filesystem::path DataFolderOfLibrary(const std::filesystem::path& libraryFolder) {
    std::error_code error;
    if (std::filesystem::is_regular_file(libraryFolder / DataMarker, error)) {
        return libraryFolder;
    }
    const std::filesystem::path installed = (libraryFolder / MV_DATA_FROM_LIBRARY).lexically_normal();
    if (std::filesystem::is_directory(installed, error)) {
        return installed;
    }
    return libraryFolder;
}
