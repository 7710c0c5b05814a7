// The host without a user (--screenshot): a page that cannot be shown says
// why on stderr and ends the run with status 1, at once, whatever it was
// given; a page that opens ends with 0.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/TMVantaMDIComplexNumbersChild.h"
#include "app/mvpagefile.h"
#include "mvtestpaths.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "tests/app/mvtestfiles.h"
#include "tests/host/mvsavedpicture.h"

namespace {

struct mvrun {
    int status = -1;
    std::string output;
};

// mvantaview --screenshot on the page (or the program on its pages), with
// what it printed; the picture goes to the given file, else into a folder of
// its own. The program runs in the folder given, else in the test's.
mvrun Screenshot(const std::vector<std::string>& pages, const std::string& options = "",
                 std::string picture = "", const char* program = "mvantaview",
                 const std::string& runIn = "") {
    const mvtestfolder folder;
    if (picture.empty()) {
        picture = (folder / "page.png").string();
    }
    // A run that blocks (a FIFO opened for reading) is ended, and fails.
    std::string command = (runIn.empty() ? std::string() : "cd '" + runIn + "' && ") +
                          "MV_DISPLAY=headless timeout -k 5 120 '" MV_BINARY_DIR "/" + std::string(program) +
                          "' " + options + " --screenshot '" + picture + "'";
    for (const std::string& page : pages) {
        command += " '" + page + "'";
    }
    command += " 2>&1";
    mvrun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) {
        run.output.append(buffer, read);
    }
    const int ended = pclose(pipe);
    run.status = WIFEXITED(ended) ? WEXITSTATUS(ended) : -1;
    return run;
}

// The messages a run printed, each with the lines that follow it, in the
// order they were shown.
std::vector<std::string> MessagesOf(const mvrun& run, const std::string& program) {
    const std::string mark = program + ": message \"";
    std::vector<std::string> messages;
    for (size_t at = run.output.find(mark); at != std::string::npos; at = run.output.find(mark, at + 1)) {
        const size_t end = run.output.find("\n" + program + ": ", at);
        messages.push_back(run.output.substr(at, end == std::string::npos ? end : end - at));
    }
    return messages;
}

// A page that opens ends the run with 0 (the pages that cannot be shown are
// told below, each with status 1).
TEST(Screenshot, APageThatOpensEndsWithStatusZero) {
    const mvrun sample = Screenshot({std::string(MV_FIXTURES_DIR) + "/../../examples/parabola.mvg2d"});
    EXPECT_EQ(sample.status, 0) << sample.output;
}

// Both programs open a file the same way and say one true thing for each
// cause, before reading a byte of a file that is no regular file (a FIFO
// would block the open for good) or is too large. A damaged page is never
// said to come from a newer version unless its version says so.
TEST(Screenshot, BothProgramsTellEachReasonAPageFileCannotBeOpened) {
    const mvtestfolder folder;
    const std::string parabola =
        ReadWholeFile(std::string(MV_FIXTURES_DIR) + "/../../examples/parabola.mvg2d");
    // The frame's version word follows the stream header and the header text.
    constexpr size_t VersionOffset = 8 + 4 + sizeof "Mirovanta Graph Page File" - 1;
    std::string newer = parabola;
    newer[VersionOffset] = 7;
    std::string noVersion = parabola;
    noVersion[VersionOffset] = 0;
    WriteWholeFile(folder / "newer.mvg2d", newer);
    WriteWholeFile(folder / "no-version.mvg2d", noVersion);
    WriteWholeFile(folder / "cut.mvg2d", parabola.substr(0, parabola.size() / 2));
    WriteWholeFile(folder / "header-only.mvg2d", parabola.substr(0, 20));
    WriteWholeFile(folder / "text.mvg2d", "y=x^2\n");
    WriteWholeFile(folder / "empty.mvg2d", "");
    ASSERT_EQ(mkfifo((folder / "fifo.mvg2d").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.mvg2d");
    WriteWholeFile(folder / "large.mvg2d", parabola);
    std::filesystem::resize_file(folder / "large.mvg2d", std::uintmax_t{1} << 30);
    std::filesystem::create_symlink("loop-b.mvg2d", folder / "loop-a.mvg2d");
    std::filesystem::create_symlink("loop-a.mvg2d", folder / "loop-b.mvg2d");

    const char* const damaged = "The page file is damaged or incomplete and cannot be shown.";
    const struct {
        std::string page;
        const char* message;
    } cases[] = {
        {(folder / "missing.mvg2d").string(), "The page file could not be found."},
        {(folder / "fifo.mvg2d").string(), "This is a folder or a device, not a page file."},
        {(folder / "folder.mvg2d").string(), "This is a folder or a device, not a page file."},
        {"/dev/zero", "This is a folder or a device, not a page file."},
        {(folder / "large.mvg2d").string(), "The file is too large to be a Mirovanta page."},
        {(folder / "text.mvg2d").string(), "This is not a Mirovanta page file."},
        {(folder / "empty.mvg2d").string(), "This is not a Mirovanta page file."},
        {(folder / "header-only.mvg2d").string(), damaged},
        {(folder / "cut.mvg2d").string(), damaged},
        {(folder / "no-version.mvg2d").string(), damaged},
        {(folder / "newer.mvg2d").string(), "It may have been created in a more recent"},
        {(folder / "loop-a.mvg2d").string(), "The page file's path is a loop of symbolic links."},
        {(folder / (std::string(300, 'n') + ".mvg2d")).string(),
         "The page file could not be read: File name too long."},
    };
    // What a message for the case must say, and must not.
    const auto expectTells = [&](const std::string& shown, const auto& c) {
        EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
        if (c.message == damaged) {
            EXPECT_NE(shown.find("The damage is in "), std::string::npos) << shown;
        }
        if (c.page.find("newer") == std::string::npos) {
            EXPECT_EQ(shown.find("more recent"), std::string::npos) << shown;
        }
    };
    // The viewer shows one page a run.
    for (const auto& c : cases) {
        SCOPED_TRACE("mvantaview " + c.page);
        const mvrun run = Screenshot({c.page});
        EXPECT_EQ(run.status, 1) << run.output;
        expectTells(run.output, c);
    }
    // The full application opens every page it is given, one after the
    // other, telling each one's reason in turn.
    std::vector<std::string> pages;
    for (const auto& c : cases) {
        pages.push_back(c.page);
    }
    const mvrun run = Screenshot(pages, "", "", "mirovanta");
    EXPECT_EQ(run.status, 1) << run.output;
    const std::vector<std::string> messages = MessagesOf(run, "mirovanta");
    ASSERT_EQ(messages.size(), std::size(cases)) << run.output;
    for (size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE("mirovanta " + cases[i].page);
        expectTells(messages[i], cases[i]);
    }
}

// A page whose pictures do not decode opens without them, and both
// programs say once what was left out (and end with status 1, a message
// having been shown).
TEST(Screenshot, BothProgramsSayWhichPicturesAPageLeftOut) {
    const mvtestfolder folder;
    const std::string pictures =
        ReadWholeFile(std::string(MV_FIXTURES_DIR) + "/../../examples/pictures.mvg2d");
    // Each picture is stored as PNG: a broken signature makes it undecodable.
    std::vector<size_t> signatures;
    for (size_t at = pictures.find("\x89PNG"); at != std::string::npos;
         at = pictures.find("\x89PNG", at + 1)) {
        signatures.push_back(at);
    }
    ASSERT_EQ(signatures.size(), 2u);
    std::string one = pictures;
    one[signatures[1] + 1] = 'X';
    std::string both = one;
    both[signatures[0] + 1] = 'X';
    WriteWholeFile(folder / "one.mvg2d", one);
    WriteWholeFile(folder / "both.mvg2d", both);
    const struct {
        std::string page;
        const char* message;
    } cases[] = {
        {(folder / "one.mvg2d").string(), "1 picture could not be read and was left out."},
        {(folder / "both.mvg2d").string(), "2 pictures could not be read and were left out."},
    };
    std::vector<std::string> pages;
    for (const auto& c : cases) {
        SCOPED_TRACE("mvantaview " + c.page);
        const mvrun run = Screenshot({c.page});
        EXPECT_EQ(run.status, 1) << run.output;
        const std::vector<std::string> messages = MessagesOf(run, "mvantaview");
        ASSERT_EQ(messages.size(), 1u) << run.output;
        EXPECT_NE(messages[0].find(c.message), std::string::npos) << run.output;
        pages.push_back(c.page);
    }
    // The full application opens both; each page counts as changed, so
    // closing it at the end asks whether to save it.
    const mvrun run = Screenshot(pages, "", "", "mirovanta");
    EXPECT_EQ(run.status, 1) << run.output;
    std::vector<std::string> leftOut;
    for (const std::string& message : MessagesOf(run, "mirovanta")) {
        if (message.find("could not be read") != std::string::npos) {
            leftOut.push_back(message);
        }
    }
    ASSERT_EQ(leftOut.size(), std::size(cases)) << run.output;
    for (size_t i = 0; i < leftOut.size(); ++i) {
        EXPECT_NE(leftOut[i].find(cases[i].message), std::string::npos) << run.output;
    }
    EXPECT_NE(run.output.find("Do you want to save the changes made to"), std::string::npos) << run.output;
}

// "--" ends the options: a page whose name starts with a dash follows it.
// The full application shows that page as it shows it named by its whole
// path, not its own first page instead.
TEST(Screenshot, BothProgramsOpenAPageWhoseNameStartsWithADashAfterTheOptionsEnd) {
    const mvtestfolder folder;
    std::filesystem::copy_file(std::string(MV_FIXTURES_DIR) + "/../../examples/parabola.mvg2d",
                               folder / "-name.mvg2d");
    const mvrun viewed = Screenshot({"--", "-name.mvg2d"}, "", (folder / "viewed.png").string(), "mvantaview",
                                    folder.Path().string());
    EXPECT_EQ(viewed.status, 0) << viewed.output;
    const struct {
        std::vector<std::string> pages;
        const char* picture;
    } runs[] = {
        {{"--", "-name.mvg2d"}, "dashed.png"},
        {{(folder / "-name.mvg2d").string()}, "whole-path.png"},
        {{}, "own-page.png"},
    };
    for (const auto& run : runs) {
        const mvrun shown =
            Screenshot(run.pages, "", (folder / run.picture).string(), "mirovanta", folder.Path().string());
        EXPECT_EQ(shown.status, 0) << run.picture << ": " << shown.output;
    }
    const std::string dashed = ReadWholeFile(folder / "dashed.png");
    EXPECT_FALSE(dashed.empty());
    EXPECT_EQ(dashed, ReadWholeFile(folder / "whole-path.png")) << "the page named after \"--\" shows";
    EXPECT_NE(dashed, ReadWholeFile(folder / "own-page.png"));
}

// A web page whose object element names no page file it can read (its
// File param empty, without a value, cut short by the element's end, or
// holding control characters) says that the param is at fault, not that a
// page file is missing: the page it meant is right beside it.
TEST(Screenshot, AWebPageWhoseFileParamIsDamagedSaysWhy) {
    const mvtestfolder folder;
    std::filesystem::copy_file(std::string(MV_FIXTURES_DIR) + "/../../examples/parabola.mvg2d",
                               folder / "parabola.mvg2d");
    const struct {
        const char* name;
        const char* param;
    } cases[] = {
        {"empty.html", "<param name=\"File\" value=\"\">"},
        {"no-value.html", "<param name=\"File\">"},
        {"cut.html", "<param name=\"File\" value=\"parabola.mvg2d\""},
        {"control.html", "<param name=\"File\" value=\"para&#1;bola.mvg2d\">"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWholeFile(folder / c.name,
                       std::string("<html><body><object class=\"mvantaaxcontrol\" width=\"400\" "
                                   "height=\"300\">") +
                           c.param + "</object></body></html>");
        const mvrun run = Screenshot({(folder / c.name).string()});
        EXPECT_EQ(run.status, 1) << run.output;
        const std::vector<std::string> messages = MessagesOf(run, "mvantaview");
        ASSERT_EQ(messages.size(), 1u) << run.output;
        EXPECT_NE(messages[0].find("The File parameter names no page file: it is empty or damaged."),
                  std::string::npos)
            << run.output;
    }
}

// The saddle z=x^2-y^2 on the 3D page: the surface (its first colour, red)
// shows where the origin lies, at the middle of the view, and the black
// background beside the axes box.
TEST(Screenshot, TheSaddleShowsOnThe3dPage) {
    const mvtestfolder folder;
    const std::string picture = (folder / "saddle.png").string();
    const mvrun run = Screenshot({std::string(MV_FIXTURES_DIR) + "/../../examples/saddle.mvg3d"},
                                 "--page-type 3D", picture);
    ASSERT_EQ(run.status, 0) << run.output;
    mvsavedpicture shot;
    ASSERT_TRUE(shot.Read(picture));
    const SIZE size = shot.size;
    int reddish = 0;
    for (int dy = -10; dy <= 10; ++dy) {
        for (int dx = -10; dx <= 10; ++dx) {
            // The page lies below the command bars' two rows (48 pixels);
            // the origin's image a little above its middle.
            const COLORREF colour = shot.At(POINT{size.cx / 2 + dx, (size.cy + 48) / 2 + dy - 32});
            if (colour != CLR_INVALID && GetRValue(colour) > 40 &&
                GetRValue(colour) > 2 * GetGValue(colour) && GetRValue(colour) > 2 * GetBValue(colour)) {
                ++reddish;
            }
        }
    }
    EXPECT_GT(reddish, 200) << "the surface at the origin's image";
    // Nine tenths across: inside the page, clear of the host's frame.
    EXPECT_EQ(shot.At(POINT{size.cx * 9 / 10, size.cy / 2}), RGB(0, 0, 0)) << "the background beside the box";
}

// A complex-numbers page file shows in the viewer without being told its
// type: the viewer reads the kind from the file.
TEST(Screenshot, AComplexNumbersPageShowsWithoutBeingToldItsType) {
    const mvtestfolder folder;
    const std::string page = (folder / "argand.mvgcn").string();
    {
        TMVantaMDIComplexNumbersChild window(nullptr);
        ASSERT_EQ(
            mvpagefile::Save(mvstring::FromUtf8(page), [&](opstream& os) { return window.WritePage(os); }),
            1);
    }
    const mvrun run = Screenshot({page});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("PageType"), std::string::npos) << run.output;
}

// The full application without a display: its opening-mode question is
// cancelled, and the picture shows the menu bar and toolbars (the bars'
// face along the top) over a white page.
TEST(Screenshot, TheFullApplicationShowsItsBarsAndAPage) {
    const mvtestfolder folder;
    const std::string picture = (folder / "mirovanta.png").string();
    const mvrun run = Screenshot({}, "", picture, "mirovanta");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("dialog \"Mirovanta\" cancelled"), std::string::npos) << run.output;
    mvsavedpicture shot;
    ASSERT_TRUE(shot.Read(picture));
    const SIZE size = shot.size;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int faceRows = 0;
    for (int y = 0; y < size.cy / 3; ++y) {
        faceRows += shot.At(POINT{size.cx - 3, y}) == face;
    }
    EXPECT_GE(faceRows, 3 * 20) << "the menu bar and two toolbars";
    int white = 0;
    for (int x = size.cx / 4; x < size.cx * 3 / 4; x += 4) {
        white += shot.At(POINT{x, size.cy * 2 / 3}) == RGB(255, 255, 255);
    }
    EXPECT_GT(white, size.cx / 16) << "the page";
}

} // namespace
