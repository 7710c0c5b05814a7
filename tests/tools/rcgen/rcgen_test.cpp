// Runs the resource compiler on sources written by the test and loads what
// it made, as the build and the language modules use it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/module.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"

namespace {

const std::filesystem::path Compiler = std::filesystem::path(MV_BINARY_DIR) / "tools" / "rcgen" / "rcgen";

struct mvrun {
    int status = -1;
    std::string errors;
};

class ResourceCompiler : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "mvrcgen-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Source(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // Runs rcgen with the arguments; its error output is collected.
    mvrun Run(const std::vector<std::string>& arguments) {
        const std::filesystem::path errors = folder_ / "errors.txt";
        std::string command = "'" + Compiler.string() + "'";
        for (const std::string& argument : arguments) {
            command += " '" + argument + "'";
        }
        command += " 2>'" + errors.string() + "'";
        mvrun run;
        const int status = std::system(command.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream file(errors);
        std::ostringstream text;
        text << file.rdbuf();
        run.errors = text.str();
        return run;
    }

    HINSTANCE Compile(const std::vector<std::string>& sources) {
        const std::string output = (folder_ / "mvantaTST.dll").string();
        std::vector<std::string> arguments = {"--module", output};
        arguments.insert(arguments.end(), sources.begin(), sources.end());
        const mvrun run = Run(arguments);
        EXPECT_EQ(run.status, 0) << run.errors;
        return LoadLibraryW(Utf8ToUtf16(output).c_str());
    }

    std::filesystem::path folder_;
};

std::u16string Load(HINSTANCE module, UINT id) {
    WCHAR buffer[1000];
    const int length = LoadStringW(module, id, buffer, 1000);
    return std::u16string(buffer, static_cast<size_t>(length));
}

TEST_F(ResourceCompiler, StringTablesCompileIntoALanguageModule) {
    const std::string first = Source("first.rc", R"(// A language module
STRINGTABLE
{
    4000, "Mirovanta Fehler"   // caption
    0x1388 "Joined " "from "
           "three"
    /* a block
       comment */
    6005, "Line one\nLine \"two\"\ttab\\ \u200F"
    65535, "Grö\u00DFe π ≤ 𝑥"
}
)");
    const std::string second = Source("second.rc", "STRINGTABLE { 17000, \"RTL\" }\nSTRINGTABLE{0,\"zero\"}");
    HINSTANCE module = Compile({first, second});
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(Load(module, 4000), u"Mirovanta Fehler");
    EXPECT_EQ(Load(module, 5000), u"Joined from three");
    EXPECT_EQ(Load(module, 6005), u"Line one\nLine \"two\"\ttab\\ \u200F");
    EXPECT_EQ(Load(module, 65535), u"Größe π ≤ 𝑥");
    EXPECT_EQ(Load(module, 17000), u"RTL");
    EXPECT_EQ(Load(module, 0), u"zero");
    EXPECT_EQ(Load(module, 1), u"");
    FreeLibrary(module);
}

TEST_F(ResourceCompiler, TheLibrarySourceIsGeneratedOnlyWhenItChanges) {
    const std::string source = Source("strings.rc", "STRINGTABLE { 1, \"one\" }");
    const std::string output = (folder_ / "generated.cpp").string();
    ASSERT_EQ(Run({"--cpp", output, "--name", "mvantaax", source}).status, 0);
    std::ifstream generated(output);
    std::ostringstream text;
    text << generated.rdbuf();
    EXPECT_NE(text.str().find("RegisterResourceModule(\"mvantaax\""), std::string::npos);
    const auto written = std::filesystem::last_write_time(output);
    std::filesystem::last_write_time(output, written - std::chrono::hours(1));
    ASSERT_EQ(Run({"--cpp", output, "--name", "mvantaax", source}).status, 0);
    EXPECT_EQ(std::filesystem::last_write_time(output), written - std::chrono::hours(1));
}

TEST_F(ResourceCompiler, ErrorsNameTheFileAndLine) {
    struct {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"unknown block", "\nDIALOGUE {}", ":2: unknown block DIALOGUE"},
        {"id too large", "STRINGTABLE {\n 65536, \"x\" }", ":2: id 65536 is not a number"},
        {"id not a number", "STRINGTABLE {\n 12ab, \"x\" }", ":2: id 12ab"},
        {"open string", "STRINGTABLE {\n 1, \"x }", ":2: string without its closing quote"},
        {"unknown escape", "STRINGTABLE { 1, \"\\q\" }", ":1: unknown escape \\q"},
        {"zero unit", "STRINGTABLE { 1, \"\\u0000\" }", ":1: \\u0000 would end the text"},
        {"short unit", "STRINGTABLE { 1, \"\\u12\" }", ":1: \\u needs four hexadecimal digits"},
        {"missing string", "STRINGTABLE { 1, }", ":1: a string was expected"},
        {"empty string", "STRINGTABLE { 1, \"\" }", ":1: string 1 is empty"},
        {"missing brace", "STRINGTABLE 1, \"x\"", ":1: \"{\" was expected"},
        {"unclosed table", "STRINGTABLE {\n 1, \"x\"\n", ":3: an id was expected before the end of the file"},
        {"open comment", "/* never closed", ":1: comment without its end"},
        {"bad UTF-8", "STRINGTABLE { 1, \"\xC3\x28\" }", ":1: malformed UTF-8"},
        {"repeated id", "STRINGTABLE { 7, \"a\"\n 7, \"b\" }", ":2: id 7 is already used at"},
    };
    for (const auto& c : cases) {
        const std::string source = Source("bad.rc", c.text);
        const mvrun run = Run({"--module", (folder_ / "out.dll").string(), source});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.errors.find("bad.rc" + std::string(c.message)), std::string::npos)
            << c.name << ": " << run.errors;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.dll"));
    EXPECT_EQ(Run({"--module"}).status, 1);
    EXPECT_EQ(Run({"--cpp", "x.cpp", "a.rc"}).status, 1);
}

} // namespace
