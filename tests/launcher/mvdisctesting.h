// A temporary installation disc for the launcher's tests: a program folder
// holding a stub "setup.exe" (a script that appends its arguments to
// setup.log and runs while the file "hold" exists) and whatever transform
// files and folders a test adds.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/unicode.h"

class mvtestdisc {
public:
    // A disc in a folder of that name under the test's settings folder.
    explicit mvtestdisc(const std::string& folderName = "disc") {
        folder_ = std::filesystem::path(std::getenv("MV_SETTINGS_DIR")) /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() / folderName;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        const std::string setup = Path("setup.exe");
        std::ofstream(setup) << "#!/bin/sh\n"
                                "here=$(dirname \"$0\")\n"
                                "echo \"$@\" >> \"$here/setup.log\"\n"
                                "while [ -e \"$here/hold\" ]; do sleep 0.05; done\n";
        chmod(setup.c_str(), 0755);
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    // The program folder as the launcher takes it, ending in "/".
    std::u16string ProgramFolder() const { return Utf8ToUtf16(folder_.string() + "/"); }
    // A link address inside the disc.
    std::u16string Link(const std::string& name) const { return u"file://" + Utf8ToUtf16(Path(name)); }

    void AddFile(const std::string& name, const std::string& content = "") const {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        std::ofstream(Path(name)) << content;
    }
    void AddFolder(const std::string& name) const { std::filesystem::create_directories(Path(name)); }
    void Remove(const std::string& name) const { std::filesystem::remove(Path(name)); }

    // The installer's runs so far, one line of arguments each.
    std::vector<std::string> SetupRuns() const {
        std::vector<std::string> runs;
        std::ifstream log(Path("setup.log"));
        for (std::string line; std::getline(log, line);) {
            runs.push_back(line);
        }
        return runs;
    }

private:
    std::filesystem::path folder_;
};
