// The shipped viewer for the benchmarks that run it: mvantaview beside the
// benchmarks' folder, or $MV_VIEWER.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string ViewerPath() {
    if (const char* given = std::getenv("MV_VIEWER"); given != nullptr && *given != '\0') {
        return given;
    }
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "mvantaview")
        .string();
}

// The empty 2D page the viewer starts on: an HTML page whose object element,
// 800 x 600 pixels, names an empty page file saved beside it as
// EmptyPageFile (an element that names no file is told so in a message).
constexpr const char* EmptyPageFile = "empty.mvg2d";
constexpr const char* EmptyPageHtml = "<!DOCTYPE html><html><body>\n"
                                      "<object class='mvantaaxcontrol' width='800' height='600'>\n"
                                      "<param name='PageType' value='2D'>\n"
                                      "<param name='File' value='empty.mvg2d'>\n</object></body></html>\n";
