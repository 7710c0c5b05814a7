// The PageType a page file needs: the page kind in the file's frame read
// from the file itself, so that mvantaview shows a statistics, 3D or
// complex-numbers page without being told its type.
#pragma once

#include <optional>
#include <string>

// "2D", "1D", "3D" or "CN" for a local page file of that kind; nullopt for
// anything else (a URL, a missing, short or foreign file, an unknown kind).
std::optional<std::string> mvPageTypeOfFile(const std::string& path);
