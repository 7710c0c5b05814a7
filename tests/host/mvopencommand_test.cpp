// The command text a second start sends to the running application reads
// back, through the application's own parser, as one "open" per page with
// the page's absolute path, whatever the path holds.
#include "host/mvopencommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/TDDECommandParser.h"
#include "platform/win/unicode.h"

namespace {

TEST(OpenCommand, EachPageReadsBackAsAnOpenOfItsAbsolutePath) {
    const std::string here = std::filesystem::current_path().string();
    const std::vector<std::string> pages = {
        "examples/cubic.mvg2d",
        "/pages/with space, comma (and) [brackets].mvg2d",
        "/pages/a \"quoted\" name.mvg1d",
        "../up/./page.mvg3d",
    };
    const std::vector<std::string> expected = {
        here + "/examples/cubic.mvg2d",
        pages[1],
        pages[2],
        (std::filesystem::path(here).parent_path() / "up/page.mvg3d").string(),
    };
    const std::u16string text = Utf8ToUtf16(OpenCommandText(pages));
    const TDDECommandParser parser(text.c_str());
    ASSERT_TRUE(parser.IsValid()) << Utf16ToUtf8(text);
    ASSERT_EQ(parser.GetCommandCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::u16string(parser.GetCommandName(i)), u"open");
        ASSERT_EQ(parser.GetArgumentCount(i), 1);
        EXPECT_EQ(Utf16ToUtf8(parser.GetArgument(i, 0)), expected[i]);
    }
}

} // namespace
