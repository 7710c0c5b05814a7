// Programs' popup menus (platform/win/winmenu.h): items, states and nested
// popups behind handles, and TrackPopupMenu shown as the command bars'
// popup: what the owner is told, and the command it gets for a choice made
// with the keys queued before the menu runs.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/winmenu.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

// Ids are non-zero because 0 already has two meanings here: GetMenuItemID gives it for a
// separator, and TrackPopupMenu with TPM_RETURNCMD gives it when nothing was chosen.
constexpr UINT Open = 101;
constexpr UINT Save = 102;
constexpr UINT Left = 201;
constexpr UINT Right = 202;

// A fresh menu for each test: Open at position 0, a separator at 1, Save at 2 and the nested popup
// Align, holding Left and Right, at 3. The expected positions, counts and numbers of Down keys
// below all follow from this layout, so an entry added here shifts them.
class PopupMenus : public mvwindowtest {
protected:
    void SetUp() override {
        mvwindowtest::SetUp();
        owner_ = TopLevel();
        menu_ = CreatePopupMenu();
        ASSERT_TRUE(AppendMenuW(menu_, MF_STRING, Open, u"&Open"));
        ASSERT_TRUE(AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr));
        ASSERT_TRUE(AppendMenuW(menu_, MF_STRING, Save, u"&Save\tCtrl+S"));
        align_ = CreatePopupMenu();
        ASSERT_TRUE(AppendMenuW(align_, MF_STRING, Left, u"&Left"));
        ASSERT_TRUE(AppendMenuW(align_, MF_STRING, Right, u"&Right"));
        // With MF_POPUP the id argument carries the nested menu's handle instead of a command.
        // From here on menu_ owns align_, which is why TearDown destroys menu_ alone.
        ASSERT_TRUE(AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(align_), u"&Align"));
    }
    void TearDown() override {
        // This takes align_ along. A test that destroys menu_ itself sets the member to null, so
        // that no stale handle comes through here.
        DestroyMenu(menu_);
        mvwindowtest::TearDown();
    }

    // Runs the menu with the keys already queued; the commands the owner got.
    std::vector<WPARAM> Track(std::initializer_list<UINT> keys, UINT flags = 0, BOOL* result = nullptr) {
        // The popup opens at 300, 300, so the pointer rests away from its entries and the keys
        // alone make the choice.
        mvuserinput::MoveMouse({5, 5});
        // TrackPopupMenu runs its own loop and returns once the menu has closed, so the keys have
        // to be in the queue before the call.
        for (UINT key : keys) {
            mvuserinput::PressKey(key);
        }
        const BOOL answer = TrackPopupMenu(menu_, flags, 300, 300, 0, owner_, nullptr);
        if (result != nullptr) {
            *result = answer;
        }
        EXPECT_EQ(GetCapture(), nullptr) << "the menu let the mouse go";
        // WM_COMMAND is posted rather than sent. Without pumping it would still be in the queue
        // and the list below would come out empty.
        mvmessagepump::PumpPending();
        std::vector<WPARAM> commands;
        // The record runs on from earlier calls, so a test that tracks twice has to clear it in
        // between or it gets the first choice again.
        for (const mvrecordedmessage& entry : RecordedMessages()) {
            if (entry.window == owner_ && entry.message == WM_COMMAND) {
                commands.push_back(entry.wParam);
            }
        }
        return commands;
    }

    HWND owner_ = nullptr;
    HMENU menu_ = nullptr;
    HMENU align_ = nullptr;
};

TEST_F(PopupMenus, ItemsKeepTheirIdsTextsAndStates) {
    EXPECT_EQ(GetMenuItemCount(menu_), 4);
    EXPECT_EQ(GetMenuItemID(menu_, 0), Open);
    EXPECT_EQ(GetMenuItemID(menu_, 1), 0u) << "a separator";
    EXPECT_EQ(GetMenuItemID(menu_, 3), MV_NO_MENU_ITEM) << "a popup";
    EXPECT_EQ(GetMenuItemID(menu_, 4), MV_NO_MENU_ITEM) << "past the end";
    EXPECT_EQ(GetSubMenu(menu_, 3), align_);
    EXPECT_EQ(GetSubMenu(menu_, 0), nullptr);

    char16_t text[5];
    // A buffer of 5 takes four characters and the terminator. With no buffer the call answers the
    // full length: "&Save" is 5, the tab 1 and "Ctrl+S" 6, which makes 12.
    EXPECT_EQ(GetMenuStringW(menu_, Save, text, 5, MF_BYCOMMAND), 4);
    EXPECT_EQ(std::u16string(text), u"&Sav") << "cut to the buffer";
    EXPECT_EQ(GetMenuStringW(menu_, Save, nullptr, 0, MF_BYCOMMAND), 12);

    // By command, items of nested popups are found too.
    EXPECT_EQ(CheckMenuItem(menu_, Right, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    // The state calls answer the state from before the change, so clearing the mark on align_ also
    // proves that the call through menu_ had set it.
    EXPECT_EQ(CheckMenuItem(align_, 1, MF_BYPOSITION | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(menu_, Open, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu_, Open, MF_BYCOMMAND), MF_GRAYED);
    // For a popup item the count of its entries sits above the low byte of flags: Left and Right
    // give 2 << 8.
    EXPECT_EQ(GetMenuState(menu_, 3, MF_BYPOSITION), MF_POPUP | (2u << 8)) << "a popup's count";
    EXPECT_EQ(EnableMenuItem(menu_, 999, MF_BYCOMMAND | MF_GRAYED), MV_NO_MENU_ITEM);

    // The item keeps its place when its text changes, so the next line finds it at position 2, cut
    // to "Save".
    EXPECT_TRUE(ModifyMenuW(menu_, Save, MF_BYCOMMAND, Save, u"Save &As"));
    EXPECT_EQ(GetMenuStringW(menu_, 2, text, 5, MF_BYPOSITION), 4);
    EXPECT_FALSE(ModifyMenuW(menu_, 3, MF_BYPOSITION, Open, u"x")) << "a popup item stays";
}

TEST_F(PopupMenus, HandlesDieWithTheirMenuAndRingsAreRefused) {
    // align_ already hangs below menu_, so this would close a circle, and a walk down the nested
    // popups, as a search by command makes, would have no end.
    EXPECT_FALSE(AppendMenuW(align_, MF_POPUP, reinterpret_cast<UINT_PTR>(menu_), u"ring"));
    EXPECT_FALSE(AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(menu_), u"itself"));
    EXPECT_FALSE(AppendMenuW(menu_, MF_POPUP, 0x1234, u"no menu"));

    HMENU other = CreatePopupMenu();
    ASSERT_TRUE(DestroyMenu(other));
    EXPECT_FALSE(IsMenu(other));
    EXPECT_FALSE(DestroyMenu(other)) << "a stale handle";
    EXPECT_EQ(GetMenuItemCount(other), -1);
    EXPECT_FALSE(AppendMenuW(other, MF_STRING, Open, u"late"));

    ASSERT_TRUE(DestroyMenu(menu_));
    EXPECT_FALSE(IsMenu(align_)) << "the nested popup went with its menu";
    // Null serves twice: the next line tracks no menu at all, and TearDown does not get the handle
    // destroyed above.
    menu_ = nullptr;
    EXPECT_FALSE(TrackPopupMenu(menu_, 0, 0, 0, 0, owner_, nullptr));
}

TEST_F(PopupMenus, TheChosenCommandIsPostedToTheOwnerAfterItsNotices) {
    BOOL result = FALSE;
    // The first Down selects Open and the second passes over the separator to Save.
    EXPECT_EQ(Track({VK_DOWN, VK_DOWN, VK_RETURN}, TPM_RIGHTBUTTON, &result), std::vector<WPARAM>{Save});
    EXPECT_TRUE(result);
    // The owner was told, in this order, with the menu and then its nested popup.
    std::vector<mvrecordedmessage> notices;
    for (const mvrecordedmessage& entry : RecordedMessages()) {
        if (entry.window == owner_ &&
            (entry.message == WM_ENTERMENULOOP || entry.message == WM_INITMENUPOPUP ||
             entry.message == WM_EXITMENULOOP || entry.message == WM_COMMAND)) {
            notices.push_back(entry);
        }
    }
    // The five are the loop's start, one WM_INITMENUPOPUP for menu_ and one for align_, the loop's
    // end and the command. align_ is announced although these keys do not open it.
    ASSERT_EQ(notices.size(), 5u);
    EXPECT_EQ(notices[0].message, WM_ENTERMENULOOP);
    EXPECT_EQ(notices[1].message, WM_INITMENUPOPUP);
    EXPECT_EQ(notices[1].wParam, reinterpret_cast<WPARAM>(menu_));
    EXPECT_EQ(notices[2].wParam, reinterpret_cast<WPARAM>(align_));
    EXPECT_EQ(LOWORD(static_cast<DWORD>(notices[2].lParam)), 3) << "the popup's position";
    EXPECT_EQ(notices[3].message, WM_EXITMENULOOP);
    EXPECT_EQ(notices[4].message, WM_COMMAND);
}

TEST_F(PopupMenus, KeysPickNestedEntriesAndPassOverWhatTheOwnerGreys) {
    // The owner greys Open as the menu opens: the first Down lands on Save.
    TestHandler() = [this](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (window == owner_ && message == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wParam) == menu_) {
            EnableMenuItem(menu_, Open, MF_BYCOMMAND | MF_GRAYED);
            return 0;
        }
        return std::nullopt;
    };
    EXPECT_EQ(Track({VK_DOWN, VK_RETURN}), std::vector<WPARAM>{Save});
    RecordedMessages().clear();
    // Down to Align, Right opens it, Down Down to Right.
    EXPECT_EQ(Track({VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN}), std::vector<WPARAM>{Right});
}

TEST_F(PopupMenus, ReturnCmdAnswersTheChoiceAndNothingIsPosted) {
    // TPM_RETURNCMD hands the choice back as the return value, so the owner's list stays empty
    // although Open was picked.
    EXPECT_EQ(Track({VK_DOWN, VK_RETURN}, TPM_RETURNCMD | TPM_NONOTIFY), std::vector<WPARAM>{});
    EXPECT_EQ(CountOf(WM_INITMENUPOPUP, owner_), 0u) << "no notices";
    mvuserinput::PressKey(VK_DOWN);
    mvuserinput::PressKey(VK_RETURN);
    EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 300, 300, 0, owner_, nullptr), static_cast<BOOL>(Open));
    // Escape, or no input at all, closes it without a choice.
    mvuserinput::PressKey(VK_ESCAPE);
    EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 300, 300, 0, owner_, nullptr), 0);
    BOOL result = FALSE;
    // With an empty queue the menu closes instead of waiting. Without TPM_RETURNCMD the TRUE means
    // that the menu ran, not that something was chosen.
    EXPECT_EQ(Track({}, 0, &result), std::vector<WPARAM>{});
    EXPECT_TRUE(result);
    EXPECT_FALSE(TrackPopupMenu(menu_, 0, 300, 300, 0, nullptr, nullptr)) << "no owner";
}

} // namespace
