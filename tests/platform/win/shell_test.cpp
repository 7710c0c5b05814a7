// Opening documents with the desktop's handler: only an existing file named
// by its absolute path reaches the launcher, and a launcher that fails is
// reported.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/mvshell.h"
#include "platform/win/unicode.h"

namespace {

// A recording launcher takes the desktop's place, so the test sees both what OpenDocument returns
// and which paths got through to be opened.
TEST(OpenDocument, OnlyAnExistingFileByItsAbsolutePathReachesTheDesktop) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mvshell-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path manual = folder / "Mirovanta Manual.pdf";
    std::ofstream(manual) << "%PDF-1.4\n";

    // The launcher's lambda holds this list and the flag by reference, so both are declared before
    // it and outlive it.
    std::vector<std::string> opened;
    bool starts = true;
    const mvscopedfolderlauncher launcher([&](const std::string& path) {
        opened.push_back(path);
        return starts;
    });
    EXPECT_TRUE(OpenDocument(Utf8ToUtf16(manual.string())));
    const struct {
        const char* what;
        std::u16string path;
    } refused[] = {
        {"relative", u"Mirovanta Manual.pdf"},
        {"empty", u""},
        {"missing", Utf8ToUtf16((folder / "missing.pdf").string())},
        {"a folder", Utf8ToUtf16(folder.string())},
    };
    for (const auto& entry : refused) {
        EXPECT_FALSE(OpenDocument(entry.path)) << entry.what;
    }
    // One entry, from the first call, shows that the four refused paths never reached the
    // launcher.
    EXPECT_EQ(opened, std::vector<std::string>{manual.string()});

    // The file still exists, so the refusal below can come only from the launcher's answer.
    starts = false;
    EXPECT_FALSE(OpenDocument(Utf8ToUtf16(manual.string()))) << "no program for the file";
    std::filesystem::remove_all(folder);
}

} // namespace
