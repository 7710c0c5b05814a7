// The help window's placement and the addresses of its topics (the window
// with its browser is tested in test_browser).
#include <gtest/gtest.h>

#include "app/mvhelpwindow.h"

namespace {

struct mvplacementcase {
    int width;
    int height;
    TRect expected;
};

TEST(HelpWindow, TakesTheRightOfTheDesktopAndAtLeast755Pixels) {
    const mvplacementcase cases[] = {
        {1024, 768, TRect(258, 76, 258 + 755, 691)}, // too narrow: 755 wide, ending at 99 %
        {2000, 1000, TRect(800, 100, 1980, 900)},    // 40 % to 99 %
        {1920, 1080, TRect(768, 108, 1900, 972)},    // wide enough: 1132
        {700, 500, TRect(-62, 50, -62 + 755, 450)},  // narrower than the window itself
    };
    for (const mvplacementcase& test : cases) {
        SCOPED_TRACE(test.width);
        EXPECT_EQ(mvhelpwindow::Placement(test.width, test.height), test.expected);
    }
}

struct mvaddresscase {
    const char* name;
    std::u16string path;
    int mode;
    int topic;
    int level;
    std::u16string language;
    std::u16string expected;
};

TEST(HelpWindow, TopicAddressesFollowModeLevelAndLanguage) {
    const std::u16string page = u"/help/ENU/WebHelp/Mirovanta_Help.htm";
    const mvaddresscase cases[] = {
        {"advanced topic in English", page, 15, 3053, 1, u"ENU",
         u"/help/ENU/WebHelp/Mirovanta_Help_CSH.htm#3053|AdvancedCSH"},
        {"standard topic in English", page, 15, 3138, 0, u"ENG",
         u"/help/ENU/WebHelp/Mirovanta_Help_CSH.htm#3138|StandardCSH"},
        {"another language goes online", page, 15, 3053, 1, u"DEU",
         u"/help/ENU/WebHelp/Mirovanta_Help_CSH.htm#3053|AdvancedCSHOnline"},
        {"contents", page, 1, 0, 0, u"ENU", u"/help/ENU/WebHelp/Mirovanta_Help_CSH.htm#0|Standard"},
        {"contents online", page, 1, 0, 1, u"FRA",
         u"/help/ENU/WebHelp/Mirovanta_Help_CSH.htm#0|AdvancedOnline"},
        {"no .htm: the path as it is", u"/help/page", 15, 7, 0, u"ENU", u"/help/page#7|StandardCSH"},
        {"only the first .htm", u"/a.htm/b.htm", 15, 1, 0, u"ENU", u"/a_CSH.htm/b.htm#1|StandardCSH"},
        {"no language: online", page, 15, 2, 0, u"",
         u"/help/ENU/WebHelp/Mirovanta_Help_CSH.htm#2|StandardCSHOnline"},
    };
    for (const mvaddresscase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(mvhelpwindow::TopicAddress(test.path, test.mode, test.topic, test.level, test.language),
                  test.expected);
    }
}

} // namespace
