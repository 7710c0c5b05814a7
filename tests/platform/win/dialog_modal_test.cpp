// Modal dialogs: the run over a disabled owner, input that was waiting
// before the dialog came, EndDialog from WM_INITDIALOG, a quit request, a
// message box from inside a dialog, the loud end of a dialog that waits
// with nobody to answer it, and a width that shows the caption whole.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/win/unicode.h"
#include "platform/win/winaccel.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

constexpr UINT AskDialog = 100;

mvdialogtemplate AskTemplate() {
    return DialogTemplate(u"Ask", {10, 10, 160, 60},
                          {
                              Item(u"Edit", u"", 5, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, {8, 8, 140, 12}),
                              Item(u"Button", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, {8, 40, 50, 14}),
                              Item(u"Button", u"Cancel", IDCANCEL, WS_TABSTOP, {64, 40, 50, 14}),
                          });
}

HINSTANCE AskModule() {
    static HINSTANCE module = DialogModule("mvdialogmodal", {{AskDialog, AskTemplate()}});
    return module;
}

class ModalDialogs : public mvdialogtest {
protected:
    INT_PTR Ask(HWND owner, LPARAM param = 0) {
        return DialogBoxParamW(AskModule(), MAKEINTRESOURCEW(AskDialog), owner, RecordingDialogProcedure,
                               param);
    }
};

TEST_F(ModalDialogs, TheOwnerWaitsWhileTheDialogRunsOnInputAlreadyQueued) {
    HWND owner = TopLevel(100, 100, 500, 400);
    HWND child = Child(owner, 3, {10, 10, 50, 30});
    SetFocus(owner);
    bool ownerWasDisabled = false;
    HWND dialog = nullptr;
    HWND dialogOwner = nullptr;
    DialogHandler() = [&](HWND shown, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            dialog = shown;
            dialogOwner = GetWindow(shown, GW_OWNER);
            ownerWasDisabled = !IsWindowEnabled(owner);
        }
        return std::nullopt;
    };
    // A user quick enough to type before the dialog shows: the keys reach its first field.
    mvuserinput::TypeText(u"typed");
    mvuserinput::PressKey(VK_RETURN);
    EXPECT_EQ(Ask(child, 77), IDOK);
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    const auto init = DialogMessagesOf(WM_INITDIALOG);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].lParam, 77);
    // The dialog was owned by the child's top-level window.
    EXPECT_EQ(dialogOwner, owner);
}

TEST_F(ModalDialogs, WhatTheUserTypedIsThereWhenOkIsHandled) {
    std::u16string seen;
    DialogHandler() = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            seen = TextOf(GetDlgItem(dialog, 5));
        }
        return std::nullopt;
    };
    mvscripteddialogs script;
    script.Act([](HWND) { mvuserinput::TypeText(u"x+1"); }).Press(IDOK);
    EXPECT_EQ(Ask(nullptr), IDOK);
    EXPECT_EQ(seen, u"x+1");
}

TEST_F(ModalDialogs, EndDialogDuringInitEndsTheRunAtOnce) {
    DialogHandler() = [](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_INITDIALOG) {
            EndDialog(dialog, 42);
            return TRUE;
        }
        return std::nullopt;
    };
    mvscripteddialogs script;
    EXPECT_EQ(Ask(nullptr), 42);
    EXPECT_EQ(script.Unused(), 0u);
}

// A desktop shortens a caption too long for its title bar in the middle.
// The template of the entry dialogs, 140 units wide with "Enter
// Co-ordinates" or a caption set as it starts, shows wider about the same
// middle; the wider "Ask", with a short caption, as its template made it.
TEST_F(ModalDialogs, ADialogIsWideEnoughToShowItsCaptionWhole) {
    constexpr UINT Narrow = 101;
    const auto entry = [](std::u16string caption) {
        return DialogTemplate(std::move(caption), {10, 10, 140, 86},
                              {Item(u"Button", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, {84, 7, 50, 14})});
    };
    struct mvcaptioncase {
        UINT dialog;
        std::u16string template_;
        std::u16string setAtStart;
        bool widened;
    };
    static const HINSTANCE module = DialogModule(
        "mvdialogcaptions",
        {{AskDialog, AskTemplate()}, {Narrow, entry(u"Enter Co-ordinates")}, {Narrow + 1, entry(u"Edit")}});
    for (const mvcaptioncase& c : {mvcaptioncase{AskDialog, u"Ask", u"", false},
                                   mvcaptioncase{Narrow, u"Enter Co-ordinates", u"", true},
                                   mvcaptioncase{Narrow + 1, u"Edit", u"", false},
                                   mvcaptioncase{Narrow + 1, u"Edit", u"Enter Co-ordinates", true}}) {
        RECT made{};
        RECT shown{};
        DialogHandler() = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_INITDIALOG) {
                GetWindowRect(dialog, &made);
                if (!c.setAtStart.empty()) {
                    SetWindowTextW(dialog, c.setAtStart.c_str());
                }
            } else if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
                GetWindowRect(dialog, &shown);
            }
            return std::nullopt;
        };
        mvscripteddialogs script;
        script.Press(IDOK);
        ASSERT_EQ(DialogBoxParamW(module, MAKEINTRESOURCEW(c.dialog), nullptr, RecordingDialogProcedure, 0),
                  IDOK);
        const std::string name = Utf16ToUtf8(c.template_ + u" / " + c.setAtStart);
        EXPECT_EQ(shown.right - shown.left > made.right - made.left, c.widened) << name;
        EXPECT_LE(std::abs((shown.left + shown.right) - (made.left + made.right)), 1)
            << name << ": the same middle";
        EXPECT_EQ(shown.bottom - shown.top, made.bottom - made.top) << name;
    }
}

TEST_F(ModalDialogs, ATemplateThatCannotBeFoundGivesMinusOne) {
    EXPECT_EQ(DialogBoxParamW(AskModule(), MAKEINTRESOURCEW(999), nullptr, RecordingDialogProcedure, 0), -1);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, nullptr, nullptr, RecordingDialogProcedure, 0), -1);
    EXPECT_TRUE(DialogMessages().empty());
}

TEST_F(ModalDialogs, AQuitRequestEndsTheRunAndStaysForTheOuterLoop) {
    PostQuitMessage(3);
    EXPECT_EQ(Ask(nullptr), -1);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
}

TEST_F(ModalDialogs, AMessageBoxFromInsideTakesTheNextAnswer) {
    DialogHandler() = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            // A refused entry: the dialog says so and stays open.
            if (TextOf(GetDlgItem(dialog, 5)).empty()) {
                MessageBoxW(dialog, u"Please enter an equation", u"Mirovanta Error",
                            MB_OK | MB_ICONEXCLAMATION);
                return TRUE;
            }
        }
        return std::nullopt;
    };
    HWND owner = TopLevel();
    mvscripteddialogs script;
    // OK with nothing typed, OK on the box that says so, then a click into the field, the text and OK.
    script.Press(IDOK).Press(IDOK).Act([](HWND dialog) {
        mvuserinput::Click(GetDlgItem(dialog, 5), {4, 4});
        mvuserinput::TypeText(u"y=x");
    });
    script.Press(IDOK);
    EXPECT_EQ(Ask(owner), IDOK);
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[0].kind, mvdialogkind::Dialog);
    EXPECT_EQ(script.Asked()[1].kind, mvdialogkind::MessageBox);
    EXPECT_EQ(script.Asked()[1].text, u"Please enter an equation");
    EXPECT_NE(script.Asked()[1].owner, nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

void RunUnanswered() {
    EXPECT_EQ(DialogBoxParamW(AskModule(), MAKEINTRESOURCEW(AskDialog), nullptr, RecordingDialogProcedure, 0),
              -1);
}

// The keys the message filter hook saw in a dialog's loop.
std::vector<WPARAM>& FilteredKeys() {
    static std::vector<WPARAM> keys;
    return keys;
}

// Takes F1 from a dialog's loop, as the application takes it for help.
LRESULT TakeF1(int code, WPARAM, LPARAM message) {
    const MSG* taken = reinterpret_cast<const MSG*>(message);
    if (code == MSGF_DIALOGBOX && taken->message == WM_KEYDOWN) {
        FilteredKeys().push_back(taken->wParam);
        return taken->wParam == VK_F1 ? 1 : 0;
    }
    return 0;
}

// A keyboard hook that discards nothing, installed after the filter: it is
// no message filter, and the filter is asked all the same.
LRESULT PassKeys(int, WPARAM, LPARAM) {
    return 0;
}

// The dialog's own loop offers each message to the message filter hook
// first: a key it takes goes no further, the others reach the dialog; once
// unhooked, nothing is asked.
TEST_F(ModalDialogs, TheMessageFilterHookSeesTheDialogsMessagesFirst) {
    FilteredKeys().clear();
    HHOOK filter = SetWindowsHookExW(WH_MSGFILTER, &TakeF1, nullptr, 0);
    HHOOK keyboard = SetWindowsHookExW(WH_KEYBOARD, &PassKeys, nullptr, 0);
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(keyboard, nullptr);
    std::u16string reachedField;
    DialogHandler() = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            reachedField = TextOf(GetDlgItem(dialog, 5));
        }
        return std::nullopt;
    };
    {
        mvscripteddialogs script;
        script.Act([](HWND) {
            mvuserinput::PressKey(VK_F1);
            mvuserinput::TypeText(u"a");
        });
        script.Press(IDOK);
        EXPECT_EQ(Ask(nullptr), IDOK);
    }
    EXPECT_NE(std::find(FilteredKeys().begin(), FilteredKeys().end(), VK_F1), FilteredKeys().end());
    EXPECT_NE(std::find(FilteredKeys().begin(), FilteredKeys().end(), WPARAM{'A'}), FilteredKeys().end());
    EXPECT_EQ(reachedField, u"a") << "the keys the filter leaves reach the dialog";
    EXPECT_TRUE(UnhookWindowsHookEx(filter));
    EXPECT_TRUE(UnhookWindowsHookEx(keyboard));
    FilteredKeys().clear();
    mvscripteddialogs script;
    script.Act([](HWND) { mvuserinput::PressKey(VK_F1); }).Press(IDOK);
    EXPECT_EQ(Ask(nullptr), IDOK);
    EXPECT_TRUE(FilteredKeys().empty());
}

TEST_F(ModalDialogs, ADialogNobodyAnswersFailsInsteadOfHanging) {
    HWND owner = TopLevel();
    EXPECT_NONFATAL_FAILURE(RunUnanswered(),
                            "the dialog \"Ask\" waits for an answer and no script is installed");
    // A timer that keeps firing does not keep the dialog waiting either.
    SetTimer(owner, 1, 100, nullptr);
    EXPECT_NONFATAL_FAILURE(RunUnanswered(), "the dialog \"Ask\" waits for an answer");
    KillTimer(owner, 1);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

} // namespace
