// The installation on a desktop: its copyright and changelog are there, its
// menu entry is valid, and with its page
// types in a data folder of the test's own (update-mime-database) the
// desktop (GIO, through xdg-mime) tells each installed example's type by
// its name and, renamed without its extension, by its header. The types
// carry the document registration tables' descriptions and extensions.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "app/mvfullframe.h"
#include "platform/owl/TOcRegistrar.h"
#include "support/mvrunprogram.h"
#include "tests/app/mvtestfiles.h"
#include "tests/host/mvinstallation.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The type xdg-mime gives the file, on a GNOME desktop whose own data folder is dataHome.
std::string QueryFileType(const std::filesystem::path& dataHome, const std::filesystem::path& file) {
    const std::string command = "XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME='" + dataHome.string() +
                                "' xdg-mime query filetype '" + file.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return "(not run)";
    }
    std::string output;
    char buffer[256];
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, read);
    }
    pclose(pipe);
    return std::regex_replace(output, std::regex("\\s+$"), "");
}

TEST(Installation, TheMenuEntryAndThePageTypesAreWhatADesktopReads) {
    const mvinstallation& installation = mvinstallation::Get();
    ASSERT_FALSE(installation.Prefix().empty()) << "cmake --install into a temporary prefix";
    EXPECT_FALSE(std::filesystem::exists(installation.Program("Brenholt")))
        << "the disc's launcher stays on the disc";
    const std::filesystem::path share = installation.Prefix() / "share";
    // The copyright in Debian's machine-readable form, and the changelog.
    const std::filesystem::path doc = share / "doc" / "mirovanta";
    EXPECT_EQ(ReadText(doc / "copyright")
                  .rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
              0u);
    EXPECT_TRUE(std::filesystem::exists(doc / "changelog.gz"));
    const std::filesystem::path entry = share / "applications" / "org.mirovanta.Mirovanta.desktop";
    EXPECT_TRUE(RunProgram({"/usr/bin/desktop-file-validate", entry.string()}));
    const std::string entryText = ReadText(entry);
    EXPECT_NE(entryText.find("\nExec=mirovanta %F\n"), std::string::npos) << entryText;

    const mvtestfolder dataHome;
    std::filesystem::create_directories(dataHome / "mime" / "packages");
    std::filesystem::copy_file(share / "mime" / "packages" / "mirovanta.xml",
                               dataHome / "mime" / "packages" / "mirovanta.xml");
    ASSERT_TRUE(RunProgram({"/usr/bin/update-mime-database", (dataHome / "mime").string()}));

    const std::filesystem::path examples = installation.Data() / "examples";
    const struct {
        const char* example;
        const char* type;
        const char* description; // the registration table's, where it has one
    } cases[] = {
        {"cubic.mvg2d", "application/x-mirovanta-2dgraphpage", "Mirovanta 2D Graph Page"},
        {"statistics.mvg1d", "application/x-mirovanta-1dstatisticspage", "Mirovanta 1D Statistics Page"},
        {"saddle.mvg3d", "application/x-mirovanta-3dgraphpage", "Mirovanta 3D Graph Page"},
        {"complexnumbers.mvgcn", "application/x-mirovanta-complexnumberspage",
         "Mirovanta Complex Numbers Page"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.example);
        EXPECT_EQ(QueryFileType(dataHome.Path(), examples / entry.example), entry.type) << "by its name";
        const std::filesystem::path unnamed = dataHome / "page";
        std::filesystem::copy_file(examples / entry.example, unnamed,
                                   std::filesystem::copy_options::overwrite_existing);
        EXPECT_EQ(QueryFileType(dataHome.Path(), unnamed), entry.type) << "by its header";
        const std::string type = ReadText(dataHome / "mime" / (std::string(entry.type) + ".xml"));
        EXPECT_NE(type.find(std::string("<comment>") + entry.description + "</comment>"), std::string::npos)
            << type;
        EXPECT_NE(entryText.find(std::string(entry.type) + ";"), std::string::npos)
            << "the menu entry opens it";
    }

    // Every registered document type is one of them, described as registered.
    int registered = 0;
    for (TRegLink* link = DocumentRegistrations(); link != nullptr; link = link->GetNext(), ++registered) {
        const TRegList& list = link->GetRegList();
        const std::string extension(TRegLink::Lookup(list, "extension"));
        const std::string description(TRegLink::Lookup(list, "description"));
        SCOPED_TRACE(extension);
        bool found = false;
        for (const auto& entry : cases) {
            found = found || (std::filesystem::path(entry.example).extension() == "." + extension &&
                              description == entry.description);
        }
        EXPECT_TRUE(found) << description;
    }
    EXPECT_EQ(registered, 3);
}

} // namespace
