// Compiled help files read with chmlib: entries of the test's file compiled
// by chmcmd, its default topic, and the #SYSTEM records that name one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mvtestpaths.h"
#include "platform/chm/mvchmfile.h"
#include "platform/chm/mvchmpages.h"

namespace {

// Covers reading a compiled help file from its container up to the addresses and types of its
// pages. Open gives null for a file it cannot use, and an opened file hands out entries by path
// and knows its default topic. That topic comes from the #SYSTEM record, whose parser is also
// tested alone on short byte strings, including damaged ones. The page helpers need no open file.
const std::string Fixture = std::string(MV_FIXTURES_DIR) + "/browser/chm/instructions.chm";

TEST(ChmFile, ReadsEntriesAndTheDefaultTopic) {
    std::unique_ptr<mvchmfile> file = mvchmfile::Open(Fixture);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->DefaultTopic(), "/topics/start.htm");
    std::string data;
    ASSERT_TRUE(file->Read("/topics/second.htm", data));
    EXPECT_NE(data.find("<title>Second topic</title>"), std::string::npos);
    // Both spellings of a path must lead to the same entry.
    ASSERT_TRUE(file->Read("topics/start.htm", data)) << "a path without its leading slash";
    EXPECT_NE(data.find("Start of the instructions"), std::string::npos);
    EXPECT_FALSE(file->Read("/topics/missing.htm", data));
}

TEST(ChmFile, FilesThatAreNoCompiledHelpDoNotOpen) {
    const std::filesystem::path text = std::filesystem::path(std::getenv("MV_SETTINGS_DIR")) / "plain.chm";
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // looks at it. It starts with the format's signature, which must not be enough by itself.
    std::ofstream(text) << "ITSF, but nothing more";
    EXPECT_EQ(mvchmfile::Open(text.string()), nullptr);
    EXPECT_EQ(mvchmfile::Open("/no/such/file.chm"), nullptr);
}

struct mvsystemcase {
    const char* name;
    std::string record;
    std::string topic;
};

// A #SYSTEM record: version 3, then the entries given.
std::string System(const std::string& entries) {
    // The explicit length keeps the zero bytes, which would otherwise end the string.
    return std::string("\x03\x00\x00\x00", 4) + entries;
}

TEST(ChmFile, TheDefaultTopicComesFromItsSystemEntryWithinTheRecord) {
    // An entry is a two-byte code, a two-byte length, both low byte first, and then that many
    // bytes; code 2 holds the topic. In the first case the reader has to step over the 4 bytes of
    // "Help" to reach it. The length 0x40 promises 64 bytes where 5 are left, so no topic may be
    // taken from it. Some literals are split because the "a" of "a.htm" would otherwise be read as
    // part of the hex escape.
    const mvsystemcase cases[] = {
        {"topic after another entry",
         System(std::string("\x03\x00\x04\x00Help\x02\x00\x09\x00start.htm", 21)), "start.htm"},
        {"terminated topic",
         System(std::string("\x02\x00\x06\x00"
                            "a.htm\0",
                            10)),
         "a.htm"},
        {"no topic entry", System(std::string("\x03\x00\x02\x00xy", 6)), ""},
        {"length past the end",
         System(std::string("\x02\x00\x40\x00"
                            "a.htm",
                            9)),
         ""},
        {"header cut short", System(std::string("\x02\x00\x05", 3)), ""},
        {"no entries", System(""), ""},
        {"shorter than its version", std::string("\x03\x00", 2), ""},
        {"empty", "", ""},
    };
    for (const mvsystemcase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(mvchmfile::DefaultTopicOfSystem(test.record), test.topic);
    }
}

TEST(ChmPages, EntriesAreTypedByExtension) {
    // The extension is matched whatever its case, and an unknown one gives an empty type.
    EXPECT_EQ(mvchmpages::TypeOf("/a/page.HTM"), "text/html");
    EXPECT_EQ(mvchmpages::TypeOf("/style.css"), "text/css");
    EXPECT_EQ(mvchmpages::TypeOf("/picture.jpeg"), "image/jpeg");
    EXPECT_EQ(mvchmpages::TypeOf("/unknown.xyz"), "");
    // The number takes the host's place in the address, and the space is escaped while the slashes
    // stay.
    EXPECT_EQ(mvchmpages::AddressOf(3, "/topics/my page.htm"), u"mvchm://3/topics/my%20page.htm");
}

} // namespace
