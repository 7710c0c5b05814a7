// What the programs answer to --help and --version before they load the
// library or open a display: their usage and options, and their version
// with the legal notice. The installation's manual pages are made from
// these texts.
#pragma once

#include <string_view>

namespace mvprograminfo {

// When the argument is --help or --version: prints the help text or the
// program's version and the legal notice to stdout, and returns true.
bool Answer(std::string_view argument, const char* program, const char* help);
// The argument after which every argument is a page, whatever it starts with.
inline constexpr const char* EndOfOptions = "--";
// Answer for the first --help or --version of the command line before "--".
bool AnswerLine(int argc, char** argv, const char* program, const char* help);
// The version, as the package and the About dialog give it.
const char* Version();

} // namespace mvprograminfo
