#include "mvtestapplicationfolder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/win/module.h"
#include "platform/win/unicode.h"

namespace {

const std::filesystem::path Compiler = std::filesystem::path(MV_BINARY_DIR) / "tools" / "rcgen" / "rcgen";

// Runs a program with its arguments (no shell); true when it exits with 0.
bool Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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
    std::ofstream(source, std::ios::binary) << "STRINGTABLE\n{\n" << strings << "}\n";
    const bool compiled = Run({Compiler.string(), "--module", output.string(), source.string()});
    std::filesystem::remove(source);
    return compiled;
}
