// The command line of mvantaview:
//   mvantaview [--page-type 2D|1D|3D|CN] [--no-toolbar] [--screenshot out.png] FILE-OR-URL
// FILE-OR-URL is a page file, a URL, or an HTML page holding the control's
// object element (whose params then set the properties; the options given
// here win over them).
#pragma once

#include <optional>
#include <span>
#include <string>

struct mvviewoptions {
    std::optional<std::string> pageType;
    bool noToolbar = false;
    std::optional<std::string> screenshot; // the PNG to write, then exit
    std::string target;

    // The options of argv (without the program name); nullopt with error set
    // when the line is not of the form above.
    static std::optional<mvviewoptions> Parse(std::span<const char* const> arguments, std::string& error);
    static const char* Usage();
    // The usage with what each option does (--help).
    static const char* Help();
};
