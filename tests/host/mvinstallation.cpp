/*
 * Installs the build into a fresh temporary folder and finds out which files of the source or
 * build tree a program run from there still names. The first Get does the installing, and later
 * calls share that one instance until the process exits. A test puts TracedRun in front of its
 * command, lets it finish, and then collects the offending trace lines with TakeForbiddenPaths.
 */
#include "tests/host/mvinstallation.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "mvtestpaths.h"
#include "support/mvrunprogram.h"

namespace {

// Within single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    return "'" + std::regex_replace(text, std::regex("'"), "'\\''") + "'";
}

} // namespace

const mvinstallation& mvinstallation::Get() {
    static const mvinstallation installation;
    return installation;
}

mvinstallation::mvinstallation() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mvinstall-XXXXXX").string();
    // mkdtemp overwrites the X's in place, hence the writable string. On failure folder_ stays
    // empty, and the destructor then removes nothing.
    if (mkdtemp(pattern.data()) == nullptr) {
        return;
    }
    folder_ = pattern;
    std::filesystem::create_directories(folder_ / "run");
    std::filesystem::create_directories(folder_ / "traces");
    const std::filesystem::path prefix = folder_ / "prefix";
    // prefix_ is set only after a successful install, so an empty one means there is none.
    if (RunProgram({MV_CMAKE_COMMAND, "--install", MV_BINARY_DIR, "--prefix", prefix.string()})) {
        prefix_ = prefix;
    }
    // A suppression file named in a sanitizer's options is read from a copy.
    const std::regex suppressions("(^|:)suppressions=([^:]+)");
    for (const char* name : {"LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        const char* value = std::getenv(name);
        std::smatch found;
        const std::string options = value != nullptr ? value : "";
        if (!std::regex_search(options, found, suppressions)) {
            continue;
        }
        const std::filesystem::path copy = folder_ / (std::string(name) + ".supp");
        std::error_code ignored;
        std::filesystem::copy_file(found[2].str(), copy, ignored);
        // Only the file name changes: "a=1:suppressions=/s/x" keeps "a=1:" through $1. The closing
        // space separates this assignment from whatever follows.
        environment_ += std::string(name) + "=" +
                        Quoted(std::regex_replace(options, suppressions, "$1suppressions=" + copy.string())) +
                        " ";
    }
}

mvinstallation::~mvinstallation() {
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

std::string mvinstallation::TracedRun() const {
    // With -ff each process writes its own trace file. The string ends after env's assignments,
    // ready for the command to be appended.
    return "cd " + Quoted((folder_ / "run").string()) + " && strace -f -ff -qq -e trace=%file -o " +
           Quoted((folder_ / "traces" / "trace").string()) + " env " + environment_;
}

std::vector<std::string> mvinstallation::TakeForbiddenPaths() const {
    // The closing slash keeps a sibling such as /src/app-old from matching /src/app.
    const std::string source = std::filesystem::weakly_canonical(MV_FIXTURES_DIR "/../..").string() + "/";
    const std::string build = std::filesystem::weakly_canonical(MV_BINARY_DIR).string() + "/";
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "traces", error)) {
        std::ifstream trace(entry.path());
        for (std::string line; std::getline(trace, line);) {
            // strace prints paths in double quotes, so the leading quote matches only those that
            // begin with the tree.
            if (line.find('"' + source) != std::string::npos || line.find('"' + build) != std::string::npos) {
                found.push_back(line);
            }
        }
        // Deleting each trace once read keeps its lines out of the next call's result.
        std::filesystem::remove(entry.path(), error);
    }
    return found;
}
