// The modeless find and replace dialogs as a user drives them: what they
// show from the caller's structure, the texts and choices they write back
// with each button and the message their owner receives, the buttons that
// wait for a text, and the end of the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/commdlgfind.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

class FindReplaceDialogs : public mvdialogtest {
protected:
    void SetUp() override {
        mvdialogtest::SetUp();
        owner_ = TopLevel();
        const UINT findMessage = RegisterWindowMessageW(FINDMSGSTRINGW);
        TestHandler() = [this, findMessage](HWND, UINT message, WPARAM,
                                            LPARAM lParam) -> std::optional<LRESULT> {
            if (message == findMessage) {
                auto* request = reinterpret_cast<FINDREPLACEW*>(lParam);
                heard_.push_back({request, request->Flags, request->lpstrFindWhat,
                                  request->lpstrReplaceWith != nullptr ? request->lpstrReplaceWith : u""});
                return 0;
            }
            return std::nullopt;
        };
        request_.hwndOwner = owner_;
        request_.lpstrFindWhat = findWhat_;
        request_.wFindWhatLen = sizeof findWhat_ / sizeof findWhat_[0];
        request_.lpstrReplaceWith = replaceWith_;
        request_.wReplaceWithLen = sizeof replaceWith_ / sizeof replaceWith_[0];
    }

    struct THeard {
        FINDREPLACEW* request;
        DWORD flags;
        std::u16string findWhat;
        std::u16string replaceWith;
    };

    // Clicks one of the dialog's buttons, as the user does.
    void ClickItem(HWND dialog, int id) {
        mvuserinput::Click(GetDlgItem(dialog, id), {4, 4});
        Pump(dialog);
    }

    void TypeInto(HWND dialog, int id, std::u16string_view text) {
        SetFocus(GetDlgItem(dialog, id));
        mvuserinput::TypeText(text);
        Pump(dialog);
    }

    bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

    HWND owner_ = nullptr;
    WCHAR findWhat_[8] = u"old";
    WCHAR replaceWith_[8] = {};
    FINDREPLACEW request_;
    std::vector<THeard> heard_;
};

TEST_F(FindReplaceDialogs, FindNextTellsTheOwnerTheTextAndChoices) {
    request_.Flags = FR_DOWN | FR_MATCHCASE;
    findWhat_[0] = 0;
    HWND dialog = FindTextW(&request_);
    ASSERT_NE(dialog, nullptr);
    dialogs_.push_back(dialog);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(IsDlgButtonChecked(dialog, MatchCaseCheckId), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, DownRadioId), BST_CHECKED);
    EXPECT_EQ(GetDlgItem(dialog, ReplaceWithEditId), nullptr);
    // Nothing to find yet: Find Next waits for a text.
    EXPECT_FALSE(Enabled(dialog, IDOK));
    TypeInto(dialog, FindWhatEditId, u"pi");
    EXPECT_TRUE(Enabled(dialog, IDOK));
    ClickItem(dialog, MatchCaseCheckId);
    ClickItem(dialog, WholeWordCheckId);
    ClickItem(dialog, UpRadioId);
    ClickItem(dialog, IDOK);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].request, &request_);
    EXPECT_EQ(heard_[0].flags, FR_FINDNEXT | FR_WHOLEWORD);
    EXPECT_EQ(heard_[0].findWhat, u"pi");

    // Cancel ends the dialog and says so.
    ClickItem(dialog, IDCANCEL);
    ASSERT_EQ(heard_.size(), 2u);
    EXPECT_EQ(heard_[1].flags & (FR_DIALOGTERM | FR_FINDNEXT), FR_DIALOGTERM);
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(FindReplaceDialogs, ReplaceButtonsCarryBothTextsCutToTheCallersBuffers) {
    request_.Flags = FR_HIDEWHOLEWORD;
    HWND dialog = ReplaceTextW(&request_);
    ASSERT_NE(dialog, nullptr);
    dialogs_.push_back(dialog);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, FindWhatEditId)), u"old");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, WholeWordCheckId)));
    // The edit takes no more than the buffer holds (seven and the zero).
    TypeInto(dialog, ReplaceWithEditId, u"newer text");
    ClickItem(dialog, ReplaceButtonId);
    ClickItem(dialog, ReplaceAllButtonId);
    ASSERT_EQ(heard_.size(), 2u);
    EXPECT_EQ(heard_[0].flags, FR_REPLACE | FR_DOWN | FR_HIDEWHOLEWORD);
    EXPECT_EQ(heard_[0].findWhat, u"old");
    EXPECT_EQ(heard_[0].replaceWith, u"newer t");
    EXPECT_EQ(heard_[1].flags, FR_REPLACEALL | FR_DOWN | FR_HIDEWHOLEWORD);
    // The close box ends it as Cancel does.
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    ASSERT_EQ(heard_.size(), 3u);
    EXPECT_NE(heard_[2].flags & FR_DIALOGTERM, 0u);
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(FindReplaceDialogs, UnusableRequestsMakeNoDialog) {
    FINDREPLACEW noOwner = request_;
    noOwner.hwndOwner = nullptr;
    EXPECT_EQ(FindTextW(&noOwner), nullptr);
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    FINDREPLACEW noReplaceBuffer = request_;
    noReplaceBuffer.wReplaceWithLen = 0;
    EXPECT_EQ(ReplaceTextW(&noReplaceBuffer), nullptr);
    FINDREPLACEW wrongSize = request_;
    wrongSize.lStructSize = 4;
    EXPECT_EQ(FindTextW(&wrongSize), nullptr);
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    EXPECT_EQ(FindTextW(nullptr), nullptr);
}

} // namespace
