// The rich-text editor: a protected editor whose text no key, command or
// message changes (while copying and selecting still work), the key
// pre-processing of a protected editor, the minus-sign option, the save
// question, transfer, and web addresses that open when the left button is
// released on them.
#include "ui/mvrichedit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TWindow.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvshell.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/winclipboard.h"
#include "tests/platform/win/mvwintesting.h"
#include "tests/ui/mvtoolwindowtesting.h"

namespace {

constexpr LPCWSTR StartText = u"x=1.5\r\nsee www.example.com now";

class RichEdit : public mvwindowtest {
protected:
    mvrichedit* Make(uint32_t options, LPCWSTR text = StartText) {
        parent_ = std::make_unique<TWindow>(static_cast<TWindow*>(nullptr), u"parent");
        parent_->Attr.Style = WS_POPUP | WS_VISIBLE;
        parent_->Attr.W = 400;
        parent_->Attr.H = 200;
        auto* edit = new mvrichedit(parent_.get(), 7055, text, 0, 0, 380, 180, options);
        EXPECT_TRUE(parent_->Create());
        edit->SetFocus();
        mvmessagepump::PumpPending();
        return edit;
    }
    // Delivers the queued input as the application's loop does: the
    // windows' pre-processing first, then translation and dispatch.
    static void PumpLikeTheApplication() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            bool taken = false;
            for (HWND handle = msg.hwnd; handle != nullptr && !taken; handle = GetParent(handle)) {
                TWindow* window = TWindow::GetWindowPtr(handle);
                taken = window != nullptr && window->PreProcessMsg(msg);
            }
            if (!taken) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    static void Chord(UINT modifier, UINT key) {
        mvuserinput::KeyDown(modifier);
        mvuserinput::PressKey(key);
        mvuserinput::KeyUp(modifier);
    }

    std::unique_ptr<TWindow> parent_;
};

TEST_F(RichEdit, NoEditingPathChangesProtectedText) {
    mvrichedit* edit = Make(mvrichedit::OPTION_PROTECTED);
    mvSetClipboardText(nullptr, u"pasted");
    const struct {
        const char* name;
        std::function<void()> action;
    } paths[] = {
        {"typing", [] { mvuserinput::TypeText(u"abc"); }},
        {"Delete", [] { mvuserinput::PressKey(VK_DELETE); }},
        {"Backspace", [] { mvuserinput::PressKey(VK_BACK); }},
        {"Ctrl+V", [] { Chord(VK_CONTROL, 'V'); }},
        {"Ctrl+X", [] { Chord(VK_CONTROL, 'X'); }},
        {"Ctrl+Z", [] { Chord(VK_CONTROL, 'Z'); }},
        {"Shift+Insert", [] { Chord(VK_SHIFT, VK_INSERT); }},
        {"Shift+Delete", [] { Chord(VK_SHIFT, VK_DELETE); }},
        {"Return", [] { mvuserinput::PressKey(VK_RETURN); }},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        edit->SetSelection(0, 3);
        path.action();
        PumpLikeTheApplication();
        EXPECT_EQ(WindowTextOf(edit->GetHandle()), StartText);
        // Straight to the control, past any pre-processing: still refused.
        edit->SetSelection(0, 3);
        path.action();
        mvmessagepump::PumpPending();
        EXPECT_EQ(WindowTextOf(edit->GetHandle()), StartText);
    }
    for (UINT message : {WM_PASTE, WM_CUT, WM_CLEAR, WM_UNDO}) {
        edit->SetSelection(0, 3);
        edit->SendMessage(message);
        EXPECT_EQ(WindowTextOf(edit->GetHandle()), StartText) << message;
    }
    for (int command : {mvrichedit::CM_EDITUNDO, mvrichedit::CM_EDITCUT, mvrichedit::CM_EDITPASTE,
                        mvrichedit::CM_EDITDELETE, mvrichedit::CM_EDITCLEAR}) {
        edit->SetSelection(0, 3);
        edit->SendMessage(WM_COMMAND, static_cast<WPARAM>(command));
        EXPECT_EQ(WindowTextOf(edit->GetHandle()), StartText) << command;
    }
    // The program itself still adds results.
    edit->SetSelection(100, 100);
    edit->SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u"!"));
    EXPECT_EQ(WindowTextOf(edit->GetHandle()), std::u16string(StartText) + u"!");
}

TEST_F(RichEdit, ProtectedTextCanBeCopiedAndSelected) {
    mvrichedit* edit = Make(mvrichedit::OPTION_PROTECTED);
    edit->SetSelection(0, 5);
    Chord(VK_CONTROL, 'C');
    PumpLikeTheApplication();
    EXPECT_EQ(mvGetClipboardText(nullptr), u"x=1.5");
    edit->SendMessage(WM_COMMAND, mvrichedit::CM_EDITSELECTALL);
    int start = 0;
    int end = 0;
    edit->GetSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, edit->GetWindowTextLength());
}

TEST_F(RichEdit, ProtectedKeyPreProcessing) {
    mvrichedit* edit = Make(mvrichedit::OPTION_PROTECTED);
    const struct {
        UINT modifier; // 0: none
        UINT key;
        bool taken;
    } cases[] = {
        {VK_CONTROL, VK_DELETE, true}, {VK_CONTROL, 'V', true},   {VK_CONTROL, 'X', true},
        {VK_CONTROL, 'Z', true},       {VK_CONTROL, 'C', true}, // straight to the control
        {VK_SHIFT, VK_INSERT, true},   {VK_SHIFT, VK_LEFT, true}, {0, VK_DELETE, true},
        {0, VK_LEFT, false},
    };
    for (const auto& c : cases) {
        if (c.modifier != 0) {
            mvuserinput::KeyDown(c.modifier);
        }
        mvmessagepump::PumpPending();
        MSG msg = KeyDownMessage(edit->GetHandle(), c.key);
        EXPECT_EQ(edit->PreProcessMsg(msg), c.taken) << c.modifier << " " << c.key;
        if (c.modifier != 0) {
            mvuserinput::KeyUp(c.modifier);
        }
        mvmessagepump::PumpPending();
    }
    mvrichedit* plain = Make(0);
    MSG msg = KeyDownMessage(plain->GetHandle(), VK_DELETE);
    EXPECT_FALSE(plain->PreProcessMsg(msg)) << "an editor that is not protected leaves keys alone";
}

TEST_F(RichEdit, HyphenTypesTheMinusSignWithItsOption) {
    mvrichedit* edit = Make(14, u"");
    mvuserinput::TypeText(u"a-b");
    mvmessagepump::PumpPending();
    EXPECT_EQ(WindowTextOf(edit->GetHandle()), u"a\u2212b");
    mvrichedit* plain = Make(0, u"");
    mvuserinput::TypeText(u"a-b");
    mvmessagepump::PumpPending();
    EXPECT_EQ(WindowTextOf(plain->GetHandle()), u"a-b");
}

TEST_F(RichEdit, OptionsDecideTheSaveQuestion) {
    EXPECT_TRUE(Make(mvrichedit::OPTION_PROTECTED)->CanClose());
    EXPECT_TRUE(Make(mvrichedit::OPTION_NO_SAVE_PROMPT)->CanClose());
    EXPECT_TRUE(Make(14)->CanClose());
}

TEST_F(RichEdit, TransferIsTheWholeText) {
    mvrichedit* edit = Make(0);
    mvstring text;
    EXPECT_EQ(edit->Transfer(&text, tdGetData), sizeof(mvstring));
    EXPECT_EQ(text, StartText);
    mvstring other(u"other");
    edit->Transfer(&other, tdSetData);
    EXPECT_EQ(WindowTextOf(edit->GetHandle()), u"other");
}

TEST_F(RichEdit, ReleasingTheButtonOnAnAddressOpensIt) {
    TMVantaApp application;
    std::vector<std::string> opened;
    mvscopedwebaddresslauncher launcher([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    mvrichedit* edit = Make(mvrichedit::OPTION_PROTECTED);
    const std::u16string text(StartText);
    const auto at = [&](size_t index) {
        const LRESULT position = edit->SendMessage(EM_POSFROMCHAR, index);
        return POINT{static_cast<short>(LOWORD(position)) + 1, static_cast<short>(HIWORD(position)) + 2};
    };
    const POINT link = at(text.find(u"example"));
    mvuserinput::MoveMouseTo(edit->GetHandle(), link);
    mvuserinput::PressButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    EXPECT_TRUE(opened.empty()) << "pressing alone opens nothing";
    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("www.example.com"), std::string::npos);
    EXPECT_EQ(opened[0].find(" now"), std::string::npos);

    mvuserinput::Click(edit->GetHandle(), at(text.find(u"see")));
    mvmessagepump::PumpPending();
    EXPECT_EQ(opened.size(), 1u) << "plain words are no links";
}

TEST_F(RichEdit, TheTextShowsInItsCharactersBoldAndColours) {
    mvrichedit* edit = Make(0, u"abc def");
    const auto xOf = [edit](int index) {
        return static_cast<int>(static_cast<SHORT>(LOWORD(edit->SendMessage(EM_POSFROMCHAR, index, 0))));
    };
    const auto redIn = [edit](int left, int right) {
        int count = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = left; x < right; ++x) {
                const COLORREF pixel = mvReadWindowPixel(edit->GetHandle(), {x, y});
                count += GetRValue(pixel) > 150 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100 ? 1 : 0;
            }
        }
        return count;
    };
    const int plainF = xOf(6);
    edit->SetSelection(4, 7);
    CHARFORMATW format;
    format.dwMask = CFM_BOLD | CFM_COLOR;
    format.dwEffects = CFE_BOLD;
    format.crTextColor = RGB(220, 0, 0);
    edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    edit->SetSelection(7, 7);
    mvmessagepump::PumpPending();
    EXPECT_GT(xOf(6), plainF) << "the bold letters are wider";
    EXPECT_GT(redIn(xOf(4), xOf(6) + 8), 5);
    EXPECT_EQ(redIn(0, xOf(4)), 0);
    // Typed at its end, text takes the word's format and shows it.
    mvuserinput::TypeText(u"g");
    PumpLikeTheApplication();
    EXPECT_EQ(edit->GetCharFormat(7).colour, RGB(220, 0, 0));
    EXPECT_GT(redIn(xOf(7), xOf(7) + 6), 0);
    // Set anew, the text is plain.
    edit->SetWindowText(u"abc def");
    mvmessagepump::PumpPending();
    EXPECT_EQ(xOf(6), plainF);
    EXPECT_EQ(redIn(0, 300), 0);
}

TEST(RichEditLinks, WebAddressesAreFoundAroundACharacter) {
    const std::u16string text = u"Go to https://a.org/x?y=1, or www.b.com. mailto:me@c.net\r\nwww.";
    const struct {
        const char16_t* at;
        const char16_t* link; // null: none
    } cases[] = {
        {u"https", u"https://a.org/x?y=1"},
        {u"a.org", u"https://a.org/x?y=1"},
        {u"www.b", u"www.b.com"},
        {u"me@", u"mailto:me@c.net"},
        {u"Go", nullptr},
        {u" or", nullptr},
    };
    for (const auto& c : cases) {
        const size_t index = text.find(c.at);
        int start = -1;
        int end = -1;
        const bool found = mvrichedit::FindLink(text, static_cast<int>(index), start, end);
        ASSERT_EQ(found, c.link != nullptr) << std::string(c.at, c.at + 3);
        if (found) {
            EXPECT_EQ(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)), c.link);
        }
    }
    int start = 0;
    int end = 0;
    EXPECT_FALSE(mvrichedit::FindLink(text, static_cast<int>(text.rfind(u"www.")), start, end))
        << "a prefix alone is no address";
    EXPECT_FALSE(mvrichedit::FindLink(text, -1, start, end));
    EXPECT_FALSE(mvrichedit::FindLink(text, static_cast<int>(text.size()), start, end));
}

} // namespace
