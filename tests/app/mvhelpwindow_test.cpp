// The help window's placement, the addresses of its topics (the window
// with its browser is tested in test_browser), and the sections of the
// shipped help that dialogs open.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/mvhelpwindow.h"
#include "app/mvhtmlexporterpage.h"
#include "app/mvpreferencespage.h"
#include "expressions/mvconstantlistdialog.h"
#include "platform/win/module.h"
#include "platform/win/mvdialogtemplate.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "scene3d/mvdirectx3dgraphaxiscolorspage.h"
#include "scene3d/mvdirectx3dgraphaxislabelspage.h"
#include "scene3d/mvdirectx3dgraphaxisoptionspage.h"
#include "scene3d/mvdirectx3dgraphaxisrangespage.h"
#include "scene3d/mvlightingoptionspage.h"
#include "scenes2d/mvaxiscolorspage.h"
#include "scenes2d/mvaxislabelspage.h"
#include "scenes2d/mvaxisoptionspage.h"
#include "scenes2d/mvaxisrangespage.h"
#include "scenes2d/mvcomplexnumberobjectdialog.h"
#include "scenes2d/mvcomplextransformationobjectdialog.h"
#include "ui/mvdialog.h"

namespace {

// Checks where the help window is placed, which address a topic gets, and that the help page on
// disk has a fitting section for the dialogs that offer help. The first two are tables of cases
// run through static methods of the help window, with no window made. The last reads the help page
// and the dialog templates, pairs topics with captions, and looks for the caption in the heading
// of the topic's section.
struct mvplacementcase {
    int width;
    int height;
    TRect expected;
};

// The right edge lies at 99 % of the width and the left at 40 %, top and bottom at 10 % and 90 %
// of the height. If that leaves less than 755 pixels, the left edge gives way: for 1024 the right
// edge is 1013, 40 % would leave 604, so the left becomes 1013 - 755 = 258.
TEST(HelpWindow, TakesTheRightOfTheDesktopAndAtLeast755Pixels) {
    // Fractions are cut off, not rounded: 99 % of 1920 is 1900.8 and the edge is 1900. The left
    // edge may be negative, as in the last case, where 693 - 755 is -62.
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

// One call of TopicAddress and its result. In the cases level 0 gives Standard and 1 Advanced, and
// mode 15 adds CSH to that word where mode 1 does not.
struct mvaddresscase {
    const char* name;
    std::u16string path;
    int mode;
    int topic;
    int level;
    std::u16string language;
    std::u16string expected;
};

// The address is the path with _CSH put before its first .htm, then # and the topic, then | and a
// word made from level, mode and language. Of the languages tried, only ENU and ENG go without the
// Online ending, so an empty language counts as a foreign one.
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

// The help page the program ships beside its library.
std::string ShippedHelpPage() {
    WCHAR library[1024] = {};
    const DWORD length = GetModuleFileNameW(GetLanguageModule(), library, 1024);
    const std::filesystem::path folder =
        std::filesystem::path(Utf16ToUtf8(std::u16string(library, length))).parent_path();
    std::ifstream page(folder / "EN" / "WebHelp" / "Mirovanta_Help.htm", std::ios::binary);
    // A page that cannot be opened gives an empty string and no error; the caller finds that out
    // by looking for the title.
    return std::string(std::istreambuf_iterator<char>(page), std::istreambuf_iterator<char>());
}

// The heading of the topic's section; empty when the help has none.
std::string SectionHeading(const std::string& help, int topic) {
    // The closing quote belongs to the search: without it topic 300 would also match the section
    // of topic 3003.
    const std::string opening = "<h3 id=\"topic-" + std::to_string(topic) + "\">";
    const size_t at = help.find(opening);
    // The search for the end starts at this section's opening, as earlier headings have the same
    // closing tag.
    const size_t end = at != std::string::npos ? help.find("</h3>", at) : std::string::npos;
    return end != std::string::npos ? help.substr(at + opening.size(), end - at - opening.size())
                                    : std::string();
}

// A template that cannot be read gives an empty caption, which the test below treats as a failure.
std::u16string CaptionOf(UINT id) {
    mvdialogtemplate dialog;
    return dialog.Read(FindResourceData(GetLanguageModule(), RT_DIALOG, id)) ? dialog.caption
                                                                             : std::u16string();
}

bool HasHelpButton(UINT id) {
    mvdialogtemplate dialog;
    return dialog.Read(FindResourceData(GetLanguageModule(), RT_DIALOG, id)) &&
           std::any_of(dialog.items.begin(), dialog.items.end(), [](const mvdialogitem& item) {
               // Both are compared, so another kind of control that happens to have the id IDHELP
               // does not count.
               return item.id == IDHELP && item.className == u"Button";
           });
}

// Every dialog with a Help button, and every tab of the sheets that show
// one, opens a section of the shipped help that is about it: its heading
// names the dialog's caption. The topic is the template's id less 2000,
// unless the dialog names its own.
TEST(HelpWindow, EveryHelpButtonOpensTheSectionAboutItsDialog) {
    const std::string help = ShippedHelpPage();
    ASSERT_NE(help.find("<h1>Mirovanta Help</h1>"), std::string::npos)
        << "the help page is shipped beside the library";
    // These dialogs name a topic themselves, so the rule that derives it from the id must not be
    // used for them.
    const std::map<UINT, int> ownTopics{
        {mvconstantlistdialog::ResourceId, mvconstantlistdialog::HelpTopic},
        {mvcomplexnumberobjectdialog::ResourceId, mvcomplexnumberobjectdialog::HelpTopic},
        {mvcomplextransformationobjectdialog::ResourceId, mvcomplextransformationobjectdialog::HelpTopic},
    };
    struct mvsection {
        int topic;
        std::string caption;
    };
    // The two sheets have no caption read from a template here, so their headings are given by
    // hand.
    std::vector<mvsection> sections{{mvpreferencespage::HelpTopic, "Preferences"},
                                    {mvhtmlexporterpage::HelpTopic, "Export to Web Page"}};
    for (const UINT id : ResourceIdsOf(GetLanguageModule(), RT_DIALOG)) {
        if (HasHelpButton(id)) {
            const auto own = ownTopics.find(id);
            sections.push_back({own != ownTopics.end() ? own->second : mvdialog::HelpTopicOf(TResId(id)),
                                Utf16ToUtf8(CaptionOf(id))});
        }
    }
    // Without this check a module that lists no dialogs would leave almost nothing to compare, and
    // the loop below would pass.
    ASSERT_GT(sections.size(), 50u) << "the dialogs with Help buttons are among the built-in resources";
    // The tabs are added by name, since the loop above takes only templates that have a Help
    // button themselves.
    for (const UINT page :
         {mvaxisrangespage::ResourceId, mvaxislabelspage::ResourceId, mvaxisoptionspage::ResourceId,
          mvaxiscolorspage::ResourceId, mvdirectx3dgraphaxisrangespage::ResourceId,
          mvdirectx3dgraphaxislabelspage::ResourceId, mvdirectx3dgraphaxisoptionspage::ResourceId,
          mvdirectx3dgraphaxiscolorspage::ResourceId, mvlightingoptionspage::ResourceId}) {
        sections.push_back({mvdialog::HelpTopicOf(TResId(page)), Utf16ToUtf8(CaptionOf(page))});
    }
    for (const mvsection& section : sections) {
        SCOPED_TRACE(section.caption);
        // An empty caption is found in any heading, so the comparison below would pass without
        // proving anything.
        ASSERT_FALSE(section.caption.empty()) << "topic " << section.topic;
        // A topic without a section gives an empty heading, in which no caption is found, so
        // missing sections fail here too.
        EXPECT_NE(SectionHeading(help, section.topic).find(section.caption), std::string::npos)
            << "topic " << section.topic << " opens \"" << SectionHeading(help, section.topic) << "\"";
    }
}

} // namespace
