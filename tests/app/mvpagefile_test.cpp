// The page-file frame (header text, version, page kind), the checks made on
// it, and writing a page file without risking the old one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>

#include "app/mvappresults.h"
#include "app/mvpagefile.h"
#include "core/mvstring.h"
#include "mvtestfiles.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "platform/win/unicode.h"

namespace {

// The bytes of a frame written by hand.
std::string Frame(const std::string& header, uint32_t version, uint32_t kind) {
    // The words go through opstream, the writer that mvpagefile::WriteFrame is given too, so
    // frames built here can be compared with its output byte for byte.
    std::stringbuf buffer;
    opstream os(&buffer);
    os.writeString(header);
    os.writeWord32(version);
    os.writeWord32(kind);
    return buffer.str();
}

int ReadFrameOf(const std::string& bytes, mvpagefile::TFrame& frame) {
    std::stringbuf buffer(bytes);
    ipstream is(&buffer);
    return mvpagefile::ReadFrame(is, frame);
}

// A page writer that writes the given text and answers with the given result.
auto Writer(const std::string& text, int result = 1) {
    // The text is captured by value because callers pass temporaries. The result comes back only
    // after the text is written, so even a failing writer has already put bytes into the stream.
    return [text, result](opstream& os) {
        os.writeString(text);
        return result;
    };
}

TEST(PageFileFrame, EachKindWritesItsHeaderTheCurrentVersionAndItsKind) {
    const struct {
        int kind;
        const char* header;
        const char16_t* tag;
    } kinds[] = {
        {mvpagefile::GraphPage, "Mirovanta Graph Page File", u"mvg2d"},
        {mvpagefile::StatisticsPage, "Mirovanta Statistics Page File", u"mvg1d"},
        {mvpagefile::DirectX3dPage, "Mirovanta 3d Graph Page File", u"mvg3d"},
        {mvpagefile::ComplexNumbersPage, "Mirovanta Complex Numbers Page File", u"mvgcn"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.header);
        EXPECT_EQ(mvpagefile::GetHeaderText(kind.kind), kind.header);
        EXPECT_EQ(mvpagefile::GetKindTag(kind.kind), kind.tag);
        std::stringbuf buffer;
        opstream os(&buffer);
        mvpagefile::WriteFrame(os, kind.kind);
        // Comparing whole buffers also catches a stray byte after the kind word. The literal 6
        // pins the current version, so raising it in the program needs a change here.
        EXPECT_EQ(buffer.str(), Frame(kind.header, 6, static_cast<uint32_t>(kind.kind)));
    }
    // -1 and 4 belong to none of the kinds in the table, and both lookups answer with empty text.
    EXPECT_TRUE(mvpagefile::GetHeaderText(-1).empty());
    EXPECT_TRUE(mvpagefile::GetKindTag(4).empty());
}

TEST(PageFileFrame, TheKindWordAloneChoosesThePageAmongTheFourHeaders) {
    // Headers are matched by their beginning: text after a full header is accepted, while one
    // lacking only its last letter is refused. The first row pairs the 2D header with kind 1 and
    // expects kind 1. Version 7, above the current 6, still reads as 1, so judging the version is
    // left to the caller.
    const struct {
        const char* name;
        std::string bytes;
        int result;
        int kind;
        uint32_t version;
    } cases[] = {
        {"2D header, statistics kind", Frame("Mirovanta Graph Page File", 6, 1), 1, 1, 6},
        {"header with more text after it", Frame("Mirovanta Complex Numbers Page File, copy", 3, 3), 1, 3, 3},
        {"any version is handed on", Frame("Mirovanta 3d Graph Page File", 7, 2), 1, 2, 7},
        {"a header cut short", Frame("Mirovanta Graph Page Fil", 6, 0), MV_PAGE_NOT_LOADABLE, -1, 0},
        {"another program's header", Frame("Some Other Program File", 6, 0), MV_PAGE_NOT_LOADABLE, -1, 0},
        {"unknown kind", Frame("Mirovanta Graph Page File", 6, 4), MV_PAGE_NOT_LOADABLE, -1, 6},
        {"ends after the version", Frame("Mirovanta Graph Page File", 6, 0).substr(0, 33),
         MV_PAGE_NOT_LOADABLE, -1, 6},
        {"empty", "", MV_PAGE_NOT_LOADABLE, -1, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new frame for each row keeps an earlier row's kind or version from passing for this
        // one's.
        mvpagefile::TFrame frame;
        EXPECT_EQ(ReadFrameOf(test.bytes, frame), test.result);
        // The kind and version of refused rows are not compared, so those columns promise nothing
        // about what a failed read leaves in the frame.
        if (test.result == 1) {
            EXPECT_EQ(frame.Kind, test.kind);
            EXPECT_EQ(frame.Version, test.version);
        }
    }
}

TEST(PageFileSave, ReplacesTheOldFileAndKeepsItsPermissions) {
    mvtestfolder folder;
    const std::filesystem::path target = folder / "page.mvg";
    WriteWholeFile(target, "old page");
    // chmod ignores the umask, so the old file has exactly 0640. Under a common umask such as 022
    // a newly created file would get 0644, and the check below would show the loss.
    chmod(target.c_str(), 0640);

    ASSERT_EQ(mvpagefile::Save(PathText(target), Writer("new page")), 1);
    const std::string saved = ReadWholeFile(target);
    EXPECT_EQ(saved.substr(0, 4), "MVOS") << "the stream header comes first";
    // The text is searched for, not compared with the whole file, because the stream's own bytes
    // surround it.
    EXPECT_NE(saved.find("new page"), std::string::npos);
    struct stat status = {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"page.mvg"}) << "no temporary file is left";
}

// A failed save keeps the old file and tells the system's reason of the
// step that failed; a page whose own writer failed has none.
TEST(PageFileSave, AFailedSaveLeavesTheOldFileAndNothingElseAndSaysWhy) {
    mvtestfolder folder;
    const std::filesystem::path target = folder / "page.mvg";
    // The old page is longer than the 1000 characters of the new one, and of another letter, so a
    // partial overwrite or a truncation would both show.
    const std::string old(4000, 'o');
    const struct {
        const char* name;
        std::filesystem::path path;
        int writerResult;
        rlim_t sizeLimit; // 0: none
        int reason;
    } cases[] = {
        {"the page's writer fails", target, -100, 0, 0},
        {"the disk is full", target, 1, 20, EFBIG},
        {"nothing can be written", target, 1, 1, EFBIG},
        {"the folder does not exist", folder / "missing" / "page.mvg", 1, 0, ENOENT},
        {"the target is a folder", folder.Path(), 1, 0, EISDIR},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The old page is written before the size limit is set; under a limit of 20 bytes its 4000
        // could not be written.
        WriteWholeFile(target, old);
        int result = 0;
        // Starting from -1 proves that Save sets the reason itself, even to 0 when the page's
        // writer fails.
        int reason = -1;
        {
            // The optional sets a limit only for rows that ask for one, and the block ends it
            // before the checks read files and report.
            std::optional<mvscopedfilesizelimit> limit;
            if (test.sizeLimit != 0) {
                limit.emplace(test.sizeLimit);
            }
            result = mvpagefile::Save(PathText(test.path), Writer(std::string(1000, 'n'), test.writerResult),
                                      &reason);
        }
        // The writer's own -100 is not passed on; each failure in the table gives the same result.
        EXPECT_EQ(result, MV_PAGE_NOT_SAVED);
        EXPECT_EQ(reason, test.reason) << std::strerror(reason);
        // The target is checked in every row, including those that save to another path.
        EXPECT_EQ(ReadWholeFile(target), old);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"page.mvg"});
    }
}

// Page files are known by each kind's extension and the older ones, in any
// case; the dialogs' patterns name them all.
TEST(PageFileNames, EveryKindsExtensionAndTheOlderOnesNameAPageFile) {
    for (const char16_t* name : {u"/p/a.mvg2d", u"b.mvg1d", u"c.MVG3D", u"d.mvgcn", u"e.mvg", u"f.Mvs"}) {
        EXPECT_TRUE(mvpagefile::IsPageFileName(name)) << Utf16ToUtf8(name);
    }
    // Near misses: an extension cut short, an unknown one, a name without a dot, a page extension
    // that is not the last, and a name merely ending in the letters.
    for (const char16_t* name : {u"a.mvg2", u"b.mvc", u"mvg2d", u"c.mvg2d.txt", u"dmvg"}) {
        EXPECT_FALSE(mvpagefile::IsPageFileName(name)) << Utf16ToUtf8(name);
    }
    EXPECT_EQ(mvpagefile::PageFilePatterns(), u"*.mvg2d;*.mvg1d;*.mvg3d;*.mvgcn;*.mvg;*.mvs");
}

TEST(PageFileSave, ANewFileTakesThePermissionsOfTheUmask) {
    mvtestfolder folder;
    const std::filesystem::path target = folder / "new.mvg";
    // With umask 027 a file created with 0666 gets 0640, as expected below; a temporary file kept
    // at 0600 would fail.
    const mode_t previous = umask(027);
    const int result = mvpagefile::Save(PathText(target), Writer("page"));
    // The umask belongs to the whole process, so it is put back before the first assertion, which
    // could leave the test early.
    umask(previous);
    ASSERT_EQ(result, 1);
    struct stat status = {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

} // namespace
