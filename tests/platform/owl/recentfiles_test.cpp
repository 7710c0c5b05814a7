// The recent-files list: newest first in the settings store, each file
// once, as many as asked for, and its entries listed before Exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TRecentFiles.h"

namespace {

using Files = std::vector<std::u16string>;

// Keeps the list a source would show before Exit.
class TListEnabler : public TCommandEnabler {
public:
    // 24310 is the command the enabler stands for when it is passed to CeExit. It lies outside the
    // list's own ids, so GetMenuText answers it with an empty text.
    TListEnabler() : TCommandEnabler(24310) {}
    void SetListBefore(UINT first, UINT last, const std::vector<TListEntry>& entries) override {
        range = {first, last};
        listed = entries;
    }
    std::pair<UINT, UINT> range;
    std::vector<TListEntry> listed;
};

TEST(RecentFiles, KeepTheNewestFilesOnceEachAndLastBetweenRuns) {
    const std::u16string key = u"Software\\Tests\\RecentFiles\\Newest";
    {
        // At most three files are kept, so saving /d.mvg as the fourth pushes out /a.mvg.
        TRecentFiles recent(key, 3, 30);
        for (const char16_t* file : {u"/a.mvg", u"/b.mvg", u"/c.mvg", u"/d.mvg"}) {
            recent.SaveMenuChoice(file);
        }
        EXPECT_EQ(recent.GetFiles(), (Files{u"/d.mvg", u"/c.mvg", u"/b.mvg"})) << "the oldest went";
        recent.SaveMenuChoice(u"/b.mvg");
        EXPECT_EQ(recent.GetFiles(), (Files{u"/b.mvg", u"/d.mvg", u"/c.mvg"})) << "moved up, not repeated";
    }
    // The first list is already destroyed, so this one can know the files only from the store
    // under the same key.
    TRecentFiles again(key, 3, 30);
    EXPECT_EQ(again.GetFiles(), (Files{u"/b.mvg", u"/d.mvg", u"/c.mvg"}));
    // Ids count from MruFirstId, newest first: +1 is the second file, and +3 is one past the last
    // of three.
    EXPECT_EQ(again.GetMenuText(TRecentFiles::MruFirstId + 1), u"/d.mvg");
    EXPECT_EQ(again.GetMenuText(TRecentFiles::MruFirstId + 3), u"") << "beyond the files kept";
    EXPECT_EQ(again.GetMenuText(24310), u"");
    again.RemoveMenuChoice(u"/d.mvg");
    EXPECT_EQ(again.GetFiles(), (Files{u"/b.mvg", u"/c.mvg"}));
}

TEST(RecentFiles, ExitListsThemNumberedWithLongNamesCutFromTheFront) {
    // Names are cut to 12 characters with the dots counted: "..." and the 9 of "abola.mvg".
    // "/t&c.mvg" has 8 and stays whole, its ampersand doubled because a single one marks a menu's
    // access key.
    TRecentFiles recent(u"Software\\Tests\\RecentFiles\\Menu", 5, 12);
    recent.SaveMenuChoice(u"/home/user/pages/parabola.mvg");
    recent.SaveMenuChoice(u"/t&c.mvg");
    TListEnabler enabler;
    recent.CeExit(enabler);
    EXPECT_TRUE(enabler.GetHandled());
    EXPECT_TRUE(enabler.IsEnabled());
    EXPECT_EQ(enabler.range.first, TRecentFiles::MruFirstId);
    // Ids are claimed for all five possible files, although two are listed.
    EXPECT_GE(enabler.range.second, TRecentFiles::MruFirstId + 4);
    const std::vector<TCommandEnabler::TListEntry> expected = {
        {TRecentFiles::MruFirstId, u"&1 /t&&c.mvg"},
        {TRecentFiles::MruFirstId + 1, u"&2 ...abola.mvg"},
    };
    EXPECT_EQ(enabler.listed, expected);
}

} // namespace
