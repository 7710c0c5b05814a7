/*
 * Builds resource modules on disk for tests that need real ones. The constructor makes a uniquely
 * named temporary folder, compiles the given strings into a module there and loads it; language
 * modules and plain files can be added afterwards. Each module goes through Compile, which runs
 * rcgen on a short-lived script.
 */
#include "mvtestapplicationfolder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "mvtestpaths.h"
#include "platform/win/module.h"
#include "platform/win/unicode.h"
#include "support/mvrunprogram.h"

namespace {

const std::filesystem::path Compiler = std::filesystem::path(MV_BINARY_DIR) / "tools" / "rcgen" / "rcgen";

} // namespace

mvtestapplicationfolder::mvtestapplicationfolder(const std::string& ownStrings) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mvapp-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return;
    }
    folder_ = pattern;
    const std::filesystem::path own = folder_ / "mvantaax.dll";
    if (Compile(own, ownStrings)) {
        module_ = LoadLibraryW(Utf8ToUtf16(own.string()).c_str());
    }
}

// The module is freed before its file is deleted, and removal errors go into an error code so that
// the destructor does not throw. An empty folder_ means none was made.
mvtestapplicationfolder::~mvtestapplicationfolder() {
    if (module_ != nullptr) {
        FreeLibrary(module_);
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

bool mvtestapplicationfolder::AddLanguageModule(const std::string& fileName, const std::string& strings) {
    std::filesystem::create_directories(folder_ / "Languages");
    return Compile(folder_ / "Languages" / fileName, strings);
}

void mvtestapplicationfolder::AddFile(const std::filesystem::path& relativePath, const std::string& text) {
    const std::filesystem::path path = folder_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

bool mvtestapplicationfolder::Compile(const std::filesystem::path& output, const std::string& strings) {
    const std::filesystem::path source = output.string() + ".rc";
    // The temporary stream closes at the end of this statement, so the script is written out
    // before rcgen opens it.
    std::ofstream(source, std::ios::binary) << "STRINGTABLE\n{\n" << strings << "}\n";
    const bool compiled = RunProgram({Compiler.string(), "--module", output.string(), source.string()});
    std::filesystem::remove(source);
    return compiled;
}
