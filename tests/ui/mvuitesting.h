// Shared by the dialog-base tests: language modules compiled by rcgen from
// the fixtures in tests/fixtures/ui (English, or right to left with string
// 17000 "RTL"), made the current language module for the object's life.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "mvtestpaths.h"
#include "platform/win/module.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "support/mvrunprogram.h"

class mvtestuilanguage {
public:
    // The fixture sources (file names in tests/fixtures/ui) compiled into one module.
    explicit mvtestuilanguage(const std::vector<std::string>& sources) {
        std::string pattern = (std::filesystem::temp_directory_path() / "mvuilanguage-XXXXXX").string();
        const int descriptor = mkstemp(pattern.data());
        if (descriptor < 0) {
            return;
        }
        close(descriptor);
        path_ = pattern;
        std::vector<std::string> arguments = {
            (std::filesystem::path(MV_BINARY_DIR) / "tools" / "rcgen" / "rcgen").string(), "--module", path_};
        for (const std::string& source : sources) {
            arguments.push_back((std::filesystem::path(MV_FIXTURES_DIR) / "ui" / source).string());
        }
        if (RunProgram(arguments)) {
            module_ = LoadLibraryW(Utf8ToUtf16(path_).c_str());
            previous_ = SetLanguageModule(module_);
        }
    }
    ~mvtestuilanguage() {
        if (module_ != nullptr) {
            SetLanguageModule(previous_);
            FreeLibrary(module_);
        }
        if (!path_.empty()) {
            std::filesystem::remove(path_);
        }
    }
    mvtestuilanguage(const mvtestuilanguage&) = delete;
    mvtestuilanguage& operator=(const mvtestuilanguage&) = delete;

    HINSTANCE Handle() const { return module_; }

    static std::vector<std::string> English() { return {"pages.rc", "english.rc"}; }
    static std::vector<std::string> Arabic() { return {"pages.rc", "arabic.rc"}; }

private:
    std::string path_;
    HINSTANCE module_ = nullptr;
    HINSTANCE previous_ = nullptr;
};
