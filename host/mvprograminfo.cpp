#include "host/mvprograminfo.h"

#include <cstdio>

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
