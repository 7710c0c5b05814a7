/*
 * Answers the two information options by exact comparison; AnswerLine tries the arguments from
 * left to right and stops at the first one answered or at EndOfOptions.
 */
#include "host/mvprograminfo.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* LegalNotice = "Copyright \u00A9 Tarnwick Rareruzedi Ltd. All rights reserved.";

} // namespace

const char* mvprograminfo::Version() {
    return MV_VERSION;
}

bool mvprograminfo::Answer(std::string_view argument, const char* program, const char* help) {
    if (argument == "--help") {
        std::fputs(help, stdout);
        return true;
    }
    if (argument == "--version") {
        std::printf("%s %s\n%s\n", program, Version(), LegalNotice);
        return true;
    }
    return false;
}

bool mvprograminfo::AnswerLine(int argc, char** argv, const char* program, const char* help) {
    // Index 0 is the program name. With "-- --help" the loop ends at once and nothing is printed.
    for (int i = 1; i < argc && std::strcmp(argv[i], EndOfOptions) != 0; ++i) {
        if (Answer(argv[i], program, help)) {
            return true;
        }
    }
    return false;
}
