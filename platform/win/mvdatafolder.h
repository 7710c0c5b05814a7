// The folder of the program's read-only data (designer files, help, web
// templates, the private font, examples), found from the library's own
// place. Run from the build folder the data lies beside the library, where
// the build copies it; installed, the library lies in
// <prefix>/lib/<arch>/mirovanta and the data in <prefix>/share/mirovanta.
// An installed library never looks in the source or build folders.
#pragma once

#include <filesystem>

// The data folder of a library that lies in libraryFolder: libraryFolder
// itself when it holds the build's copy of the data, else the installed data
// folder when it exists, else libraryFolder.
std::filesystem::path DataFolderOfLibrary(const std::filesystem::path& libraryFolder);
