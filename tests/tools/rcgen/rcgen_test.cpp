// Runs the resource compiler on sources written by the test and loads what
// it made, as the build and the language modules use it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "mvtestpaths.h"
#include "platform/win/commctrl.h"
#include "platform/win/module.h"
#include "platform/win/mvacceleratorrecord.h"
#include "platform/win/mvdialogtemplate.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "platform/win/winkeys.h"
#include "platform/win/winversion.h"

namespace {

// The tests start the program from the build tree, so it has to be built before they run.
const std::filesystem::path Compiler = std::filesystem::path(MV_BINARY_DIR) / "tools" / "rcgen" / "rcgen";

// What one run of the compiler left behind. The status stays -1 unless the process ended by
// exiting.
struct mvrun {
    int status = -1;
    std::string errors;
};

// One faulty source: the name labels a failure, the text becomes the file, and the message is what
// must follow the file's name in the error output.
struct mverrorcase {
    const char* name;
    const char* text;
    const char* message;
};

// Gives each test a folder of its own for sources, modules and error output, and removes it with
// all it holds afterwards.
class ResourceCompiler : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so pattern holds the real folder name after the
        // call.
        std::string pattern = (std::filesystem::temp_directory_path() / "mvrcgen-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Writes a source into the test's folder and returns its full path. Binary mode keeps the
    // bytes as given, which the malformed UTF-8 case relies on, and an existing file of that name
    // is overwritten.
    std::string Source(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // Runs rcgen with the arguments; its error output is collected.
    mvrun Run(const std::vector<std::string>& arguments) {
        const std::filesystem::path errors = folder_ / "errors.txt";
        // Each word is put in single quotes, so paths with spaces stay whole; an argument must not
        // hold a single quote itself.
        std::string command = "'" + Compiler.string() + "'";
        for (const std::string& argument : arguments) {
            command += " '" + argument + "'";
        }
        command += " 2>'" + errors.string() + "'";
        mvrun run;
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so the code is taken out of it; a
        // process that did not exit normally gives -1.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The shell truncates errors.txt on each run, so the text read here belongs to this run
        // alone.
        std::ifstream file(errors);
        std::ostringstream text;
        text << file.rdbuf();
        run.errors = text.str();
        return run;
    }

    // Compiles the sources into one module and loads it. The caller frees the module, and does so
    // before compiling again, because each call writes the same mvantaTST.dll.
    HINSTANCE Compile(const std::vector<std::string>& sources) {
        const std::string output = (folder_ / "mvantaTST.dll").string();
        std::vector<std::string> arguments = {"--module", output};
        arguments.insert(arguments.end(), sources.begin(), sources.end());
        const mvrun run = Run(arguments);
        // EXPECT is used because the ASSERT macros need a function returning void; the tests check
        // the handle themselves.
        EXPECT_EQ(run.status, 0) << run.errors;
        return LoadLibraryW(Utf8ToUtf16(output).c_str());
    }

    // Each source must fail with its message, named by file and line.
    void ExpectErrors(const std::vector<mverrorcase>& cases) {
        for (const mverrorcase& c : cases) {
            // The same bad.rc is rewritten for each case, which is why the messages need not name
            // different files.
            const std::string source = Source("bad.rc", c.text);
            const mvrun run = Run({"--module", (folder_ / "out.dll").string(), source});
            // Status 1 is the compiler's own refusal; a process that ended abnormally would give
            // another value and fail here.
            EXPECT_EQ(run.status, 1) << c.name;
            // The message is joined straight to the file name, so it starts with the line: ":2: id
            // 12ab" is looked for as "bad.rc:2: id 12ab".
            EXPECT_NE(run.errors.find("bad.rc" + std::string(c.message)), std::string::npos)
                << c.name << ": " << run.errors;
        }
    }

    // Full path of the test's temporary folder, set in SetUp and removed in TearDown.
    std::filesystem::path folder_;
};

// Reads a string of the module by id. A missing string has length 0 and comes back empty, and a
// text beyond 999 units would be cut to fit the buffer with its closing zero.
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
    // A second source with two tables of its own, one of them without spaces and using the lowest
    // id, 0; the strings of both files must end up in one module.
    const std::string second = Source("second.rc", "STRINGTABLE { 17000, \"RTL\" }\nSTRINGTABLE{0,\"zero\"}");
    HINSTANCE module = Compile({first, second});
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(Load(module, 4000), u"Mirovanta Fehler");
    EXPECT_EQ(Load(module, 5000), u"Joined from three");
    EXPECT_EQ(Load(module, 6005), u"Line one\nLine \"two\"\ttab\\ \u200F");
    // The letter ß came from an escape and the others from UTF-8; the last character lies beyond
    // 16 bits and takes two units.
    EXPECT_EQ(Load(module, 65535), u"Größe π ≤ 𝑥");
    EXPECT_EQ(Load(module, 17000), u"RTL");
    EXPECT_EQ(Load(module, 0), u"zero");
    // An id that no table defines loads as an empty text, which is also why the compiler can
    // refuse empty strings as entries.
    EXPECT_EQ(Load(module, 1), u"");
    FreeLibrary(module);
}

// An untouched output file keeps its time, so a build does not compile it again when the strings
// are the same.
TEST_F(ResourceCompiler, TheLibrarySourceIsGeneratedOnlyWhenItChanges) {
    const std::string source = Source("strings.rc", "STRINGTABLE { 1, \"one\" }");
    const std::string output = (folder_ / "generated.cpp").string();
    // This mode writes C++ source that registers the resources under the given name, where
    // --module writes a loadable file.
    ASSERT_EQ(Run({"--cpp", output, "--name", "mvantaax", source}).status, 0);
    std::ifstream generated(output);
    std::ostringstream text;
    text << generated.rdbuf();
    EXPECT_NE(text.str().find("RegisterResourceModule(\"mvantaax\""), std::string::npos);
    const auto written = std::filesystem::last_write_time(output);
    // The time is set back an hour so that a rewrite would show even if both runs fell within one
    // tick of the file clock.
    std::filesystem::last_write_time(output, written - std::chrono::hours(1));
    ASSERT_EQ(Run({"--cpp", output, "--name", "mvantaax", source}).status, 0);
    EXPECT_EQ(std::filesystem::last_write_time(output), written - std::chrono::hours(1));
}

TEST_F(ResourceCompiler, ErrorsNameTheFileAndLine) {
    ExpectErrors({
        {"unknown block", "\nDIALOGUE {}", ":2: unknown block DIALOGUE"},
        {"no block keyword", "\n{}",
         ":2: a block keyword (STRINGTABLE, DIALOG, ACCELERATORS, BITMAP, ICON, CURSOR, VERSIONINFO) was "
         "expected"},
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
    });
    // None of the refused sources may leave a module behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.dll"));
    // Wrong command lines fail with the same status: here --module lacks its file, and below --cpp
    // comes without --name.
    EXPECT_EQ(Run({"--module"}).status, 1);
    EXPECT_EQ(Run({"--cpp", "x.cpp", "a.rc"}).status, 1);
}

TEST_F(ResourceCompiler, BitmapsAndIconsKeepTheirPngBytesAndRefuseOtherFiles) {
    const std::filesystem::path image =
        std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." / "resources" / "images" / "previewnext.png";
    std::filesystem::create_directory(folder_ / "images");
    // The picture is copied below the source's folder. Run does not change the working directory,
    // so the relative names in the source have to be resolved from where the source lies.
    std::filesystem::copy_file(image, folder_ / "images" / "next.png");
    // Id 7 is used for a bitmap, an icon and a cursor at once, which is allowed because ids are
    // counted per resource type. The second line leaves out the comma after the id, and the hot
    // spot mixes decimal and hexadecimal.
    const std::string source =
        Source("bitmaps.rc", "BITMAP 24501, \"images/next.png\"\nBITMAP 7 \"images/next.png\"\n"
                             "ICON 7, \"images/next.png\"\nCURSOR 7, \"images/next.png\", 3, 0x02\n");
    HINSTANCE module = Compile({source});
    ASSERT_NE(module, nullptr);
    std::ifstream file(image, std::ios::binary);
    // The whole file is read as bytes to compare with what the module stores; nothing may be
    // converted or re-encoded.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::span<const BYTE> stored = FindResourceData(module, RT_BITMAP, 24501);
    EXPECT_EQ(std::string(stored.begin(), stored.end()), bytes);
    EXPECT_EQ(FindResourceData(module, RT_BITMAP, 7).size(), bytes.size());
    const std::span<const BYTE> icon = FindResourceData(module, RT_ICON, 7);
    EXPECT_EQ(std::string(icon.begin(), icon.end()), bytes)
        << "an icon of the same id is a resource of its own";
    // A cursor starts with its hot spot as two 16-bit words, low byte first: 3 and 2 become 03 00
    // 02 00. The length 4 is given in the check because the zero bytes would otherwise end the
    // string.
    const std::span<const BYTE> cursor = FindResourceData(module, RT_CURSOR, 7);
    EXPECT_EQ(std::string(cursor.begin(), cursor.end()), std::string("\x03\x00\x02\x00", 4) + bytes)
        << "the hot spot's x and y, then the picture";
    FreeLibrary(module);
    // This file exists but holds no picture, so the cases below tell a wrong content from a
    // missing file.
    Source("text.png", "not an image");
    // The cursor cases name the good picture, so their errors can come only from the hot spot. It
    // has to lie within 0 to 63, and 64 is the first value refused.
    ExpectErrors({
        {"not a PNG", "\nBITMAP 1, \"text.png\"", ":2: the bitmap "},
        {"missing file", "BITMAP 1, \"none.png\"", ":1: the bitmap "},
        {"no file name", "BITMAP 1, 2", ":1: the bitmap's file name was expected"},
        {"icon not a PNG", "ICON 1001, \"text.png\"", ":1: the icon "},
        {"cursor not a PNG", "CURSOR 1, \"text.png\", 0, 0", ":1: the cursor "},
        {"cursor without its hot spot", "CURSOR 1, \"images/next.png\"", ":1: a hot spot x was expected"},
        {"hot spot off the largest cursor", "CURSOR 1, \"images/next.png\", 0, 64",
         ":1: hot spot y 64 is not a number from 0 to 63"},
    });
}

// Finds and parses a dialog of the module. A dialog that cannot be read marks the test as failed,
// and the template is still returned so that the checks after it show what is wrong.
mvdialogtemplate LoadDialog(HINSTANCE module, UINT id) {
    mvdialogtemplate dialog;
    EXPECT_TRUE(dialog.Read(FindResourceData(module, RT_DIALOG, id))) << "dialog " << id;
    return dialog;
}

TEST_F(ResourceCompiler, DialogTemplatesKeepTheirControlsInTemplateOrder) {
    // The first dialog sets each heading statement and has one control for each kind of default
    // style; the second leaves the headings out to show the defaults. Both geometries and ids are
    // chosen to differ, so a swapped field would be noticed.
    const std::string source = Source("dialogs.rc", R"(
DIALOG 5010, 0, 0, 240, 168
STYLE DS_MODALFRAME | WS_POPUP | WS_SYSMENU
EXSTYLE WS_EX_CONTEXTHELP
CAPTION "View Constant List"
FONT 8, "MS Shell Dlg", 700, 1, 0
{
    GROUPBOX "Equation", IDC_STATIC, 8, 4, 224, 22
    RTEXT "a =", 5552, 16, 50, 12, 8
    EDITTEXT 5551, 32, 48, 192, 12, ES_AUTOHSCROLL | NOT WS_BORDER
    LISTBOX 5550, 16, 66, 208, 74, WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE
    AUTORADIOBUTTON "Manual", 6001, 16, 17, 88, 12, WS_GROUP | WS_TABSTOP
    DEFPUSHBUTTON "OK", IDOK, -6, 150, 50, 14
    CONTROL "", 6004, "msctls_trackbar32", TBS_AUTOTICKS | WS_TABSTOP, 121, 36, 96, 20
    ICON 2106, -1, 5, 6
}
DIALOGEX 5029, 10, 20, 140, 70
{
    COMBOBOX 7, 1, 2, 3, 4, CBS_DROPDOWNLIST | NOT WS_VISIBLE
}
STRINGTABLE { 5010, "also a string" }
)");
    HINSTANCE module = Compile({source});
    ASSERT_NE(module, nullptr);
    const mvdialogtemplate dialog = LoadDialog(module, 5010);
    // The last two flags are not in the source: CAPTION adds WS_CAPTION and FONT adds DS_SETFONT.
    EXPECT_EQ(dialog.style, DS_MODALFRAME | WS_POPUP | WS_SYSMENU | WS_CAPTION | DS_SETFONT);
    EXPECT_EQ(dialog.exStyle, WS_EX_CONTEXTHELP);
    EXPECT_EQ(dialog.caption, u"View Constant List");
    EXPECT_EQ(dialog.fontFace, u"MS Shell Dlg");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.weight, 700);
    EXPECT_EQ(dialog.italic, 1);
    EXPECT_EQ(dialog.charSet, 0);
    EXPECT_EQ(dialog.width, 240);
    EXPECT_EQ(dialog.height, 168);

    // The expected styles include what each statement adds by itself, such as WS_CHILD and
    // WS_VISIBLE for all, WS_GROUP for RTEXT, or LBS_NOTIFY and WS_BORDER for LISTBOX. The edit
    // field has no WS_BORDER because its source line takes that default away with NOT.
    struct expected {
        const char16_t* className;
        const char16_t* text;
        int32_t id;
        DWORD style;
        DWORD exStyle;
        RECT place; // x, y, width, height
    } controls[] = {
        {u"Button", u"Equation", -1, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, {8, 4, 224, 22}},
        {u"Static", u"a =", 5552, WS_CHILD | WS_VISIBLE | SS_RIGHT | WS_GROUP, 0, {16, 50, 12, 8}},
        {u"Edit",
         u"",
         5551,
         WS_CHILD | WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP,
         0,
         {32, 48, 192, 12}},
        {u"ListBox",
         u"",
         5550,
         WS_CHILD | WS_VISIBLE | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP,
         WS_EX_CLIENTEDGE,
         {16, 66, 208, 74}},
        {u"Button",
         u"Manual",
         6001,
         WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
         0,
         {16, 17, 88, 12}},
        {u"Button", u"OK", IDOK, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, {-6, 150, 50, 14}},
        {u"msctls_trackbar32",
         u"",
         6004,
         WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS | WS_TABSTOP,
         0,
         {121, 36, 96, 20}},
        {u"Static", u"", -1, WS_CHILD | WS_VISIBLE | SS_ICON, 0, {5, 6, 0, 0}},
    };
    // The sizes must agree before the loop, which would otherwise index past the end of the
    // shorter list.
    ASSERT_EQ(dialog.items.size(), std::size(controls));
    for (size_t i = 0; i < std::size(controls); ++i) {
        const mvdialogitem& item = dialog.items[i];
        // Adds the control's index to the failure messages, since the checks below look the same
        // for each control.
        SCOPED_TRACE(i);
        EXPECT_EQ(item.className, controls[i].className);
        EXPECT_EQ(item.text, controls[i].text);
        EXPECT_EQ(item.id, controls[i].id);
        EXPECT_EQ(item.style, controls[i].style);
        EXPECT_EQ(item.exStyle, controls[i].exStyle);
        EXPECT_EQ(item.x, controls[i].place.left);
        EXPECT_EQ(item.y, controls[i].place.top);
        // The RECT is used as x, y, width and height here, so right and bottom are sizes and not
        // edges.
        EXPECT_EQ(item.width, controls[i].place.right);
        EXPECT_EQ(item.height, controls[i].place.bottom);
    }
    // An ICON control names its picture by number, which is kept in ordinal with an empty text; a
    // control with a plain text has -1 there.
    EXPECT_EQ(dialog.items.back().ordinal, 2106);
    EXPECT_EQ(dialog.items.front().ordinal, -1);

    const mvdialogtemplate plain = LoadDialog(module, 5029);
    // Without a STYLE statement the dialog gets this default, and without FONT the point size
    // stays 0 and DS_SETFONT is not set.
    EXPECT_EQ(plain.style, WS_POPUP | WS_BORDER | WS_SYSMENU);
    EXPECT_EQ(plain.pointSize, 0);
    EXPECT_EQ(plain.x, 10);
    EXPECT_EQ(plain.y, 20);
    ASSERT_EQ(plain.items.size(), 1u);
    // NOT WS_VISIBLE removes a flag the control would have had, while the default WS_TABSTOP
    // stays.
    EXPECT_EQ(plain.items[0].style, WS_CHILD | CBS_DROPDOWNLIST | WS_TABSTOP);
    // The string has the same id as the first dialog and neither replaces the other.
    EXPECT_EQ(Load(module, 5010), u"also a string");
    FreeLibrary(module);
}

TEST_F(ResourceCompiler, DialogErrorsNameTheFileAndLine) {
    // The cases go through the heading, the control list and the control fields in turn. Two
    // limits are worth noting: -1 is the one negative id accepted, and DIALOG and DIALOGEX share
    // their ids, so the same number under both is a repeat.
    ExpectErrors({
        {"missing size", "DIALOG 1, 0, 0, 10\n{}", ":2: \",\" was expected"},
        {"id too large", "DIALOG 65536, 0, 0, 1, 1 {}", ":1: id 65536 is not a number"},
        {"coordinate too large", "DIALOG 1, 0, 0, 40000, 1 {}", ":1: width 40000 is not a number from 0"},
        {"unknown statement", "DIALOG 1, 0, 0, 1, 1\nMENU 3 {}", ":2: unknown dialog statement MENU"},
        {"unknown style", "DIALOG 1, 0, 0, 1, 1 STYLE WS_POPUP | WS_FANCY {}", ":1: unknown style WS_FANCY"},
        {"zero point size", "DIALOG 1, 0, 0, 1, 1 FONT 0, \"x\" {}", ":1: the point size must not be 0"},
        {"font without face", "DIALOG 1, 0, 0, 1, 1 FONT 8 {}", ":1: \",\" was expected"},
        {"unknown control", "DIALOG 1, 0, 0, 1, 1 {\n BUTTON \"x\", 1, 0, 0, 1, 1 }",
         ":2: unknown control statement BUTTON"},
        {"text where an id goes", "DIALOG 1, 0, 0, 1, 1 { EDITTEXT \"x\", 1, 0, 0, 1, 1 }",
         ":1: an id was expected"},
        {"unknown id name", "DIALOG 1, 0, 0, 1, 1 { LTEXT \"x\", IDMAYBE, 0, 0, 1, 1 }",
         ":1: unknown id IDMAYBE"},
        {"negative id", "DIALOG 1, 0, 0, 1, 1 { LTEXT \"x\", -2, 0, 0, 1, 1 }",
         ":1: the only negative id is -1"},
        {"control without class", "DIALOG 1, 0, 0, 1, 1 { CONTROL \"x\", 1, \"\", 0, 0, 0, 1, 1 }",
         ":1: a control needs a class name"},
        {"short geometry", "DIALOG 1, 0, 0, 1, 1 { PUSHBUTTON \"x\", 1, 0, 0, 1 }", ":1: \",\" was expected"},
        {"unclosed dialog", "DIALOG 1, 0, 0, 1, 1 {\n LTEXT \"x\", 1, 0, 0, 1, 1\n",
         ":3: a control statement was expected before the end of the file"},
        {"repeated id", "DIALOG 3, 0, 0, 1, 1 {}\nDIALOGEX 3, 0, 0, 1, 1 {}", ":2: id 3 is already used at"},
    });
}

// Accelerator tables

TEST_F(ResourceCompiler, AcceleratorTablesKeepTheirEntriesInOrder) {
    // The four entries cover a named key, a key given as a character, several options together and
    // a plain number with the highest command id, 65535.
    const std::string source = Source("keys.rc", R"(ACCELERATORS 110
{
    VK_RETURN, 2101, VIRTKEY
    "I", 2126, VIRTKEY, CONTROL
    "+", 7, SHIFT, ALT, NOINVERT
    0x70, 65535
}
)");
    HINSTANCE module = Compile({source});
    ASSERT_NE(module, nullptr);
    const std::span<const BYTE> bytes = FindResourceData(module, RT_ACCELERATOR, 110);
    // The table is just its entries, with no header or count in front, so its size alone tells how
    // many there are.
    ASSERT_EQ(bytes.size(), 4 * mvacceleratorrecord::EntrySize);
    // Reads one 16-bit word of an entry, low byte first. For entry 1 and index 2 it starts 4 bytes
    // into that entry, where 2126 is stored as 4E 08.
    const auto word = [&](size_t entry, size_t index) {
        const size_t at = entry * mvacceleratorrecord::EntrySize + index * 2;
        return static_cast<WORD>(bytes[at] | (bytes[at + 1] << 8));
    };
    using record = mvacceleratorrecord;
    // The words are flags, key, command and a filling 0. The last entry has the LastEntry flag
    // although the source does not ask for it, because a reader of the table finds the end by it.
    const WORD expected[4][4] = {
        {record::VirtualKey, VK_RETURN, 2101, 0},
        {record::VirtualKey | record::Control, 'I', 2126, 0},
        {record::Shift | record::Alt | record::NoInvert, '+', 7, 0},
        {record::LastEntry, 0x70, 65535, 0},
    };
    for (size_t entry = 0; entry < 4; ++entry) {
        for (size_t index = 0; index < 4; ++index) {
            EXPECT_EQ(word(entry, index), expected[entry][index]) << entry << ", " << index;
        }
    }
}

TEST_F(ResourceCompiler, AcceleratorErrorsNameTheFileAndLine) {
    ExpectErrors({
        {"unknown key", "ACCELERATORS 1 {\n VK_NOWHERE, 2, VIRTKEY }", ":2: unknown key VK_NOWHERE"},
        {"long key string", "ACCELERATORS 1 { \"ab\", 2 }",
         ":1: an accelerator key string holds one character"},
        {"unknown option", "ACCELERATORS 1 { VK_F1, 2, META }", ":1: an accelerator option"},
        {"command too large", "ACCELERATORS 1 { VK_F1, 65536 }", ":1: command id 65536 is not a number"},
        {"empty table", "ACCELERATORS 1 {\n}", ":1: accelerator table 1 is empty"},
        {"no command", "ACCELERATORS 1 { VK_F1 }", ":1: \",\" was expected"},
    });
}

} // namespace

namespace {

// A value of the module's version block, as the About dialog asks for it;
// nothing when the block or the value is missing.
std::optional<std::u16string> VersionValue(HINSTANCE module, const std::u16string& name) {
    WCHAR path[4096];
    const DWORD length = GetModuleFileNameW(module, path, 4096);
    DWORD handle = 0;
    // A size of 0 means that the module has no version block; a failed path lookup is treated the
    // same way.
    const DWORD size = length == 0 ? 0 : GetFileVersionInfoSizeW(path, &handle);
    if (size == 0) {
        return std::nullopt;
    }
    // The pointers returned by VerQueryValueW lead into this block, so it has to live until the
    // value has been copied into the result.
    std::vector<BYTE> block(size);
    void* translation = nullptr;
    UINT translationLength = 0;
    if (!GetFileVersionInfoW(path, handle, size, block.data()) ||
        !VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &translation, &translationLength)) {
        return std::nullopt;
    }
    // The translation is two words, the language and then the code page, and the strings are filed
    // under both.
    const auto* pair = static_cast<const WORD*>(translation);
    char prefix[32];
    // Both words are written as four hexadecimal digits: 0x0407 and 1200 give
    // \StringFileInfo\040704b0\. That is 25 characters, so the buffer of 32 holds it with its
    // closing zero.
    std::snprintf(prefix, sizeof prefix, "\\StringFileInfo\\%04x%04x\\", pair[0], pair[1]);
    const std::u16string query = Utf8ToUtf16(prefix) + name;
    void* value = nullptr;
    UINT valueLength = 0;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &valueLength)) {
        return std::nullopt;
    }
    // The length reported for a string counts its closing zero, which is left out of the result.
    return std::u16string(static_cast<const char16_t*>(value), valueLength - 1);
}

} // namespace

TEST_F(ResourceCompiler, AVersionBlockAnswersItsValuesUnderItsTranslation) {
    HINSTANCE module = Compile({Source("version.rc", R"(VERSIONINFO 1
{
    TRANSLATION 0x0407, 1200
    VALUE "ProductName", "Mirovanta"
    VALUE "ProductVersion", "4.0"
    VALUE "LegalCopyright", "\u00A9 Tarnwick"
}
)")});
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(VersionValue(module, u"ProductName"), u"Mirovanta");
    EXPECT_EQ(VersionValue(module, u"ProductVersion"), u"4.0");
    EXPECT_EQ(VersionValue(module, u"LegalCopyright"), u"\u00A9 Tarnwick");
    // A name the block does not hold gives nothing, which is different from an empty text.
    EXPECT_EQ(VersionValue(module, u"Comments"), std::nullopt);
    // The module is freed before the next one is compiled, because both are written to the same
    // file.
    FreeLibrary(module);

    // This module has strings but no version block, so the lookup ends at its size of 0.
    HINSTANCE plain = Compile({Source("plain.rc", "STRINGTABLE { 1, \"one\" }")});
    EXPECT_EQ(VersionValue(plain, u"ProductName"), std::nullopt) << "a module without a version block";
    FreeLibrary(plain);
}

TEST_F(ResourceCompiler, AVersionBlockNeedsItsTranslationFirst) {
    // The values are filed under the translation, so it has to stand before the first VALUE.
    ExpectErrors({
        {"no translation", "VERSIONINFO 1 { VALUE \"A\", \"b\" }", ":1: TRANSLATION"},
        {"no text", "VERSIONINFO 1 { TRANSLATION 0x0409, 1200 VALUE \"A\" }", ":1: \",\" was expected"},
    });
}
