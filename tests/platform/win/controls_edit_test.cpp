/*
 * Checks edit controls from typing, selection and clipboard through wrapping and scrolling to the
 * styles set for single characters and paragraphs. The fixture's Chord and Type pump the messages
 * themselves; a test that calls mvuserinput directly pumps before it reads the result. Text,
 * selection and notifications are read through messages, and drawing is checked by counting
 * pixels, mostly against a count taken before the change. Text positions are character indexes in
 * which a line break takes two, for the return and the line feed.
 */
#include "platform/display/mvwindowimage.h"
#include "platform/win/richedit.h"
#include "platform/win/winclipboard.h"
#include "tests/platform/win/controls_testing.h"

namespace {

class EditControl : public mvcontroltest {
protected:
    // A style passed in replaces the default as a whole: with ES_READONLY alone the control has
    // neither border nor horizontal scrolling.
    HWND SingleLine(LPCWSTR text = u"", DWORD style = ES_AUTOHSCROLL | WS_BORDER) {
        return Make(WC_EDIT, text, style, {10, 10, 210, 32});
    }

    // Reads both ends through pointers, which gives full 32-bit values; the packed return value of
    // EM_GETSEL has only 16 bits for each. Equal ends mean a caret without a selection.
    static std::pair<DWORD, DWORD> Selection(HWND edit) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    // The modifier is held around the key and released before the messages are pumped, so the
    // control has to see the modifier's state as it was when the key was pressed.
    static void Chord(UINT modifier, UINT key) {
        mvuserinput::KeyDown(modifier);
        mvuserinput::PressKey(key);
        mvuserinput::KeyUp(modifier);
        Pump();
    }

    static void Type(std::u16string_view text) {
        mvuserinput::TypeText(text);
        Pump();
    }
};

TEST_F(EditControl, TypedKeysReachTheTextAndEveryChangeIsNotified) {
    HWND edit = SingleLine();
    SetFocus(edit);
    Pump();
    EXPECT_EQ(Commands(edit), std::vector<WORD>{EN_SETFOCUS});
    RecordedMessages().clear();
    Type(u"y=2x");
    EXPECT_EQ(TextOf(edit), u"y=2x");
    // Each character is a change of its own, told as EN_UPDATE and then EN_CHANGE, so four
    // characters give eight codes.
    std::vector<WORD> expected;
    for (int i = 0; i < 4; ++i) {
        expected.push_back(EN_UPDATE);
        expected.push_back(EN_CHANGE);
    }
    EXPECT_EQ(Commands(edit), expected);
    EXPECT_EQ(Selection(edit), std::make_pair(4u, 4u));
    EXPECT_EQ(SendMessageW(edit, EM_GETMODIFY, 0, 0), TRUE);
    RecordedMessages().clear();
    SetFocus(nullptr);
    // There is no Pump here: EN_KILLFOCUS has to be sent from within SetFocus.
    EXPECT_EQ(Commands(edit), std::vector<WORD>{EN_KILLFOCUS});
}

TEST_F(EditControl, ShiftWithMovementKeysSelectsAndTypingReplacesTheSelection) {
    HWND edit = SingleLine(u"sin x + cos x");
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 13, 13);
    Chord(VK_SHIFT, VK_HOME);
    EXPECT_EQ(Selection(edit), std::make_pair(0u, 13u));
    // With a selection, Right does not move on by one character but collapses to the right end,
    // here 13.
    mvuserinput::PressKey(VK_RIGHT);
    Pump();
    EXPECT_EQ(Selection(edit), std::make_pair(13u, 13u));
    mvuserinput::KeyDown(VK_SHIFT);
    mvuserinput::KeyDown(VK_CONTROL);
    // Ctrl goes back by a word, and Shift keeps the other end in place: from 13 to 12, the start
    // of the last "x".
    mvuserinput::PressKey(VK_LEFT);
    mvuserinput::KeyUp(VK_CONTROL);
    mvuserinput::KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(Selection(edit), std::make_pair(12u, 13u));
    Type(u"y");
    EXPECT_EQ(TextOf(edit), u"sin x + cos y");
    // Home and Delete take the "s" at the front, End and Back take the "y" at the end.
    mvuserinput::PressKey(VK_HOME);
    mvuserinput::PressKey(VK_DELETE);
    mvuserinput::PressKey(VK_END);
    mvuserinput::PressKey(VK_BACK);
    Pump();
    EXPECT_EQ(TextOf(edit), u"in x + cos ");
}

TEST_F(EditControl, SelectionAndReplacementByMessages) {
    HWND edit = SingleLine(u"a = 1");
    SendMessageW(edit, EM_SETSEL, 0, -1);
    EXPECT_EQ(Selection(edit), std::make_pair(0u, 5u));
    EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELONG(0, 5));
    // The ends may come in either order; 4 and 2 are stored as 2 and 4.
    SendMessageW(edit, EM_SETSEL, 4, 2);
    EXPECT_EQ(Selection(edit), std::make_pair(2u, 4u));
    RecordedMessages().clear();
    // Characters 2 to 4 are "= ", so the text becomes "a := 1" and the caret lands at 2 + 3 = 5.
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u":= "));
    EXPECT_EQ(TextOf(edit), u"a := 1");
    EXPECT_EQ(Commands(edit), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    // A start of -1 only removes the selection and leaves the caret where it was.
    SendMessageW(edit, EM_SETSEL, -1, 0);
    EXPECT_EQ(Selection(edit), std::make_pair(5u, 5u));
    // Positions beyond the text are brought back to its end.
    SendMessageW(edit, EM_SETSEL, 50, 60);
    EXPECT_EQ(Selection(edit), std::make_pair(6u, 6u));
}

TEST_F(EditControl, ReadOnlyRefusesTheUserButNotTheProgram) {
    HWND edit = SingleLine(u"fixed", ES_READONLY);
    SetFocus(edit);
    Type(u"x");
    mvuserinput::PressKey(VK_BACK);
    Pump();
    EXPECT_EQ(TextOf(edit), u"fixed");
    SendMessageW(edit, EM_SETSEL, 5, 5);
    SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u" text"));
    EXPECT_EQ(TextOf(edit), u"fixed text");
    SendMessageW(edit, EM_SETREADONLY, FALSE, 0);
    // EM_REPLACESEL left the caret after the inserted text, so the typed character goes to the
    // end.
    Type(u"!");
    EXPECT_EQ(TextOf(edit), u"fixed text!");
}

TEST_F(EditControl, TheLimitCutsInputAndSaysSo) {
    HWND edit = SingleLine();
    SendMessageW(edit, EM_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 5);
    SetFocus(edit);
    RecordedMessages().clear();
    Type(u"1234567");
    EXPECT_EQ(TextOf(edit), u"12345");
    std::vector<WORD> codes = Commands(edit);
    // Seven characters are typed against a limit of 5: five are accepted with EN_CHANGE, and the
    // other two each give EN_MAXTEXT.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 5);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 2);
    // The program is not limited.
    SetWindowTextW(edit, u"123456789");
    EXPECT_EQ(TextOf(edit), u"123456789");
    // A limit of 0 does not forbid input but stands for the largest limit the control has.
    SendMessageW(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_GT(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 1000000);
}

TEST_F(EditControl, ClipboardCutCopyAndPaste) {
    HWND first = SingleLine(u"x^2+1");
    HWND second = Make(WC_EDIT, u"f(x)=", ES_AUTOHSCROLL, {10, 50, 210, 72}, 101);
    SetFocus(first);
    Chord(VK_CONTROL, 'A');
    Chord(VK_CONTROL, 'C');
    EXPECT_EQ(mvGetClipboardText(nullptr), u"x^2+1");
    SetFocus(second);
    SendMessageW(second, EM_SETSEL, 5, 5);
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(TextOf(second), u"f(x)=x^2+1");
    SendMessageW(second, EM_SETSEL, 0, 5);
    SendMessageW(second, WM_CUT, 0, 0);
    EXPECT_EQ(TextOf(second), u"x^2+1");
    EXPECT_EQ(mvGetClipboardText(nullptr), u"f(x)=");
    // A single line takes only the clipboard's first line.
    mvSetClipboardText(nullptr, u"one\r\ntwo");
    SendMessageW(second, EM_SETSEL, 0, -1);
    SendMessageW(second, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(second), u"one");
    SendMessageW(second, EM_SETSEL, 0, 1);
    SendMessageW(second, WM_CLEAR, 0, 0);
    EXPECT_EQ(TextOf(second), u"ne");
}

TEST_F(EditControl, APasswordShowsOneStarACharacterAndNeverReachesTheClipboard) {
    HWND password = Make(WC_EDIT, u"", ES_AUTOHSCROLL | ES_PASSWORD, {10, 10, 210, 32});
    // The reference for the drawing: five real stars in a control of the same size must give as
    // many dark pixels as the password, while five plain "W" must not.
    HWND stars = Make(WC_EDIT, u"*****", ES_AUTOHSCROLL, {10, 40, 210, 62}, 101);
    HWND plain = Make(WC_EDIT, u"WWWWW", ES_AUTOHSCROLL, {10, 70, 210, 92}, 102);
    SetFocus(password);
    Type(u"WWWWW");
    EXPECT_EQ(TextOf(password), u"WWWWW") << "the program reads the password";
    // Takes the focus away from the password first, because its caret would add dark pixels to the
    // count.
    SetFocus(parent_);
    Pump();
    const RECT text{0, 0, 120, 20};
    EXPECT_EQ(CountDark(password, text), CountDark(stars, text));
    EXPECT_NE(CountDark(password, text), CountDark(plain, text));

    mvSetClipboardText(nullptr, u"before");
    SendMessageW(password, EM_SETSEL, 0, -1);
    SendMessageW(password, WM_COPY, 0, 0);
    SendMessageW(password, WM_CUT, 0, 0);
    EXPECT_EQ(mvGetClipboardText(nullptr), u"before");
    EXPECT_EQ(TextOf(password), u"WWWWW") << "a cut that copies nothing removes nothing";
    // Everything is still selected from the refused cut, so the paste replaces the password
    // instead of adding to it.
    SendMessageW(password, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(password), u"before") << "pasting into it works";
}

TEST_F(EditControl, TypingUndoesAsOneStepAndUndoingAgainRedoes) {
    HWND edit = SingleLine(u"a");
    EXPECT_EQ(SendMessageW(edit, EM_CANUNDO, 0, 0), FALSE);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 1, 1);
    Type(u"bcd");
    EXPECT_EQ(SendMessageW(edit, EM_CANUNDO, 0, 0), TRUE);
    // One undo takes back all three typed characters, not just the last.
    Chord(VK_CONTROL, 'Z');
    EXPECT_EQ(TextOf(edit), u"a");
    SendMessageW(edit, WM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), u"abcd");
    // Moving the caret ends the typing step.
    mvuserinput::PressKey(VK_LEFT);
    // The caret is between "c" and "d" now, so the text becomes "abcxd" and the undo below may
    // remove only the "x".
    Type(u"x");
    EXPECT_EQ(TextOf(edit), u"abcxd");
    SendMessageW(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), u"abcd");
    // Setting the whole text also drops what could be undone.
    SetWindowTextW(edit, u"new");
    EXPECT_EQ(SendMessageW(edit, EM_CANUNDO, 0, 0), FALSE);
}

TEST_F(EditControl, SettingTheTextNotifiesOnlyForSingleLines) {
    HWND single = SingleLine();
    HWND multi = Make(WC_EDIT, u"", ES_MULTILINE | ES_AUTOHSCROLL, {10, 50, 210, 72}, 101);
    RecordedMessages().clear();
    SetWindowTextW(single, u"1");
    SetWindowTextW(multi, u"2");
    EXPECT_EQ(Commands(single), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    EXPECT_TRUE(Commands(multi).empty());
    // Text set by the program does not count as a change by the user, even though the single line
    // notified.
    EXPECT_EQ(SendMessageW(single, EM_GETMODIFY, 0, 0), FALSE);
    EXPECT_EQ(Selection(single), std::make_pair(0u, 0u));
}

TEST_F(EditControl, NumbersOnlyTakeDigits) {
    HWND edit = SingleLine(u"", ES_NUMBER);
    SetFocus(edit);
    Type(u"1a2.3");
    EXPECT_EQ(TextOf(edit), u"123");
}

TEST_F(EditControl, MousePlacesTheCaretDragsASelectionAndDoubleClickTakesAWord) {
    HWND edit = SingleLine(u"alpha beta gamma");
    mvuserinput::Click(edit, {1, 8});
    Pump();
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Selection(edit), std::make_pair(0u, 0u));
    // The click is right of the last character, so the caret goes to the end of the text, 16.
    mvuserinput::Click(edit, {195, 8});
    Pump();
    EXPECT_EQ(Selection(edit), std::make_pair(16u, 16u));
    clock_.Advance(1000);
    // EM_POSFROMCHAR packs x in the low word. Asking the control where 6 and 10 are drawn, the two
    // ends of "beta", keeps the test free of the font's widths.
    LRESULT betaEnd = SendMessageW(edit, EM_POSFROMCHAR, 10, 0);
    LRESULT betaStart = SendMessageW(edit, EM_POSFROMCHAR, 6, 0);
    mvuserinput::MoveMouseTo(edit, {LOWORD(betaStart), 8});
    mvuserinput::PressButton(VK_LBUTTON);
    mvuserinput::MoveMouseTo(edit, {LOWORD(betaEnd), 8});
    mvuserinput::ReleaseButton(VK_LBUTTON);
    Pump();
    EXPECT_EQ(Selection(edit), std::make_pair(6u, 10u));
    clock_.Advance(1000);
    // Character 13 is inside "gamma", so the double click has to spread both ways, to 11 and 16.
    LRESULT gamma = SendMessageW(edit, EM_POSFROMCHAR, 13, 0);
    mvuserinput::DoubleClick(edit, {LOWORD(gamma), 8});
    Pump();
    EXPECT_EQ(Selection(edit), std::make_pair(11u, 16u));
    EXPECT_EQ(SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(LOWORD(gamma), 8)), MAKELONG(13, 0));
}

TEST_F(EditControl, LongTextScrollsToKeepTheCaretInView) {
    HWND edit = Make(WC_EDIT, u"", ES_AUTOHSCROLL, {10, 10, 70, 30});
    SetFocus(edit);
    Type(u"0123456789012345678901234567890123456789");
    RECT client;
    GetClientRect(edit, &client);
    LRESULT last = SendMessageW(edit, EM_POSFROMCHAR, 39, 0);
    // The cast to SHORT matters because a character scrolled out to the left has a negative x,
    // which LOWORD alone would turn into a large positive number.
    EXPECT_LT(static_cast<SHORT>(LOWORD(last)), client.right);
    EXPECT_GT(static_cast<SHORT>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0))), -1000);
    EXPECT_LT(static_cast<SHORT>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0))), 0);
    // For a single line this message gives the index of the first visible character, so anything
    // above 0 means the text has scrolled.
    EXPECT_GT(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    mvuserinput::PressKey(VK_HOME);
    Pump();
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditControl, MultiLineBreaksAtReturnsWrapsAtWordsAndMovesByLines) {
    HWND edit = Make(WC_EDIT, u"", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, {10, 10, 150, 80});
    SetFocus(edit);
    Type(u"n=1");
    mvuserinput::PressKey(VK_RETURN);
    Type(u"n=2");
    EXPECT_EQ(TextOf(edit), u"n=1\r\nn=2");
    EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 2);
    // The first line takes positions 0 to 2 and its break 3 and 4, so the second starts at 5.
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 1, 0), 5);
    EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, 6, 0), 1);
    EXPECT_EQ(SendMessageW(edit, EM_LINELENGTH, 6, 0), 3);
    WCHAR line[8] = {};
    // EM_GETLINE reads the size of the buffer from its first unit and adds no terminator, so the
    // string below is built with the returned length.
    line[0] = 8;
    EXPECT_EQ(SendMessageW(edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 3);
    EXPECT_EQ(std::u16string(line, 3), u"n=2");
    mvuserinput::PressKey(VK_UP);
    Pump();
    EXPECT_EQ(Selection(edit), std::make_pair(3u, 3u));
    // Without ES_AUTOHSCROLL the lines wrap after a blank.
    SetWindowTextW(edit, u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo pppp");
    EXPECT_GT(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 2);
    LRESULT second = SendMessageW(edit, EM_LINEINDEX, 1, 0);
    // Every word takes four letters and a blank, so a line that breaks between words starts at a
    // multiple of 5.
    EXPECT_EQ(second % 5, 0);
}

TEST_F(EditControl, VerticalScrollBarFollowsTheLines) {
    HWND edit = Make(WC_EDIT, u"", ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL, {10, 10, 150, 60});
    EXPECT_NE(GetWindowLongPtrW(edit, GWL_STYLE) & WS_VSCROLL, 0);
    std::u16string many;
    for (int i = 0; i < 20; ++i) {
        many += u"line\r\n";
    }
    SetWindowTextW(edit, many.c_str());
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(many.size()), static_cast<LPARAM>(many.size()));
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    int first = static_cast<int>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    EXPECT_GT(first, 10);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(edit, SB_VERT, &info);
    EXPECT_EQ(info.nPos, first);
    EXPECT_EQ(info.nMax, 20);
    // A click on the bar's upper arrow scrolls one line up.
    RECT window;
    GetWindowRect(edit, &window);
    // A point on the upper arrow, in screen coordinates. The bar is outside the client area, so
    // after conversion x is beyond the client's right edge.
    POINT arrow{window.right - 5, window.top + 5};
    ScreenToClient(edit, &arrow);
    mvuserinput::Click(edit, arrow);
    Pump();
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), first - 1);
    // Scrolling up by far more lines than there are stops at the first line.
    EXPECT_EQ(SendMessageW(edit, EM_LINESCROLL, 0, -100), TRUE);
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditControl, DialogCodesLeaveTabEscapeAndEnterToTheDialog) {
    HWND single = SingleLine();
    HWND multi = Make(WC_EDIT, u"", ES_MULTILINE, {10, 50, 210, 90}, 101);
    HWND returns = Make(WC_EDIT, u"", ES_MULTILINE | ES_WANTRETURN, {10, 100, 210, 140}, 102);
    constexpr LRESULT Basic = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    EXPECT_EQ(SendMessageW(single, WM_GETDLGCODE, 0, 0), Basic);
    EXPECT_EQ(SendMessageW(multi, WM_GETDLGCODE, 0, 0), Basic | DLGC_WANTALLKEYS);
    MSG enter{multi, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    MSG tab{multi, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    // With Enter as the pending message, a control without ES_WANTRETURN gives up its claim to all
    // keys, so the dialog can use Enter. Tab is given up even with ES_WANTRETURN.
    EXPECT_EQ(SendMessageW(multi, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)), Basic);
    EXPECT_EQ(SendMessageW(returns, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)),
              Basic | DLGC_WANTALLKEYS);
    EXPECT_EQ(SendMessageW(returns, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)), Basic);
}

// The procedure that was in place before the subclass. It is a global because a window procedure
// has no parameter to carry it, and it has to be set before the subclass gets a message.
WNDPROC originalEdit = nullptr;

// A subclass in the manner of a maths edit: '*' becomes a times sign sent back to itself as WM_CHAR.
LRESULT TimesSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR && wParam == u'*') {
        // The replacement is not a '*', so the second time round it goes on to the original
        // procedure and the nesting ends after one level.
        return SendMessageW(window, WM_CHAR, u'\u00D7', 0);
    }
    return CallWindowProcW(originalEdit, window, message, wParam, lParam);
}

TEST_F(EditControl, SubclassedEditKeepsItsBehaviour) {
    HWND edit = SingleLine();
    originalEdit = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TimesSubclass)));
    ASSERT_NE(originalEdit, nullptr);
    SetFocus(edit);
    Type(u"2*x");
    EXPECT_EQ(TextOf(edit), u"2\u00D7x");
    Chord(VK_SHIFT, VK_LEFT);
    EXPECT_EQ(Selection(edit), std::make_pair(2u, 3u));
}

TEST_F(EditControl, CaretAndSelectionAreDrawn) {
    HWND edit = SingleLine(u"abc");
    RECT client;
    GetClientRect(edit, &client);
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(CountPixels(edit, client, highlight), 0);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, 3);
    Pump();
    EXPECT_GT(CountPixels(edit, client, highlight), 20);
    // Without the focus the selection is hidden.
    SetFocus(nullptr);
    Pump();
    EXPECT_EQ(CountPixels(edit, client, highlight), 0);
    // The caret is a line in the text colour just after the text.
    SendMessageW(edit, EM_SETSEL, 3, 3);
    // The left edge of the "c", so the area counted holds the last letter and the caret after it.
    int x = static_cast<SHORT>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 2, 0)));
    RECT last{x, 0, client.right, client.bottom};
    // Counted without the focus, when no caret is drawn, so the increase below is the caret alone.
    int letterOnly = CountDark(edit, last);
    SetFocus(edit);
    Pump();
    EXPECT_GT(CountDark(edit, last), letterOnly + 5);
}

} // namespace

namespace {

// Pixels in the area that are clearly red.
int CountRed(HWND window, RECT area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF pixel = mvReadWindowPixel(window, {x, y});
            // A strong red with little green and blue leaves out both a white background, where
            // all three are 255, and black text, where all three are 0.
            count += GetRValue(pixel) > 150 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(EditControl, CharacterStylesShowBoldWiderAndColouredInTheirColour) {
    HWND edit = SingleLine(u"plain bold red");
    // Asks the control afresh on each call, so the same index can be compared before and after the
    // styles change.
    const auto xOf = [edit](int index) {
        return static_cast<int>(static_cast<SHORT>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, index, 0))));
    };
    const int boldStart = xOf(6);
    const int plainEnd = xOf(10);
    // One entry for each of the 14 characters: "bold" is 6 to 9 and "red" is 11 to 13, while the
    // default entries stay plain.
    std::vector<mveditcharstyle> styles(14);
    for (size_t i = 6; i < 10; ++i) {
        styles[i].bold = true;
    }
    for (size_t i = 11; i < 14; ++i) {
        styles[i].colour = RGB(220, 0, 0);
    }
    SendMessageW(edit, MV_EM_SETCHARSTYLES, styles.size(), reinterpret_cast<LPARAM>(styles.data()));
    Pump();
    // Only plain characters come before index 6, so the bold word still starts in the same place;
    // it is its end that moves.
    EXPECT_EQ(xOf(6), boldStart);
    EXPECT_GT(xOf(10), plainEnd) << "bold letters are wider";
    RECT client;
    GetClientRect(edit, &client);
    EXPECT_GT(CountRed(edit, {xOf(11), client.top, client.right, client.bottom}), 5);
    EXPECT_EQ(CountRed(edit, {client.left, client.top, xOf(11), client.bottom}), 0);
    // The mouse finds characters where they are drawn.
    const LRESULT hit = SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM((xOf(9) + xOf(10)) / 2 + 1, 5));
    // The point is one pixel right of the middle of character 9, so the nearest position is after
    // it, at 10.
    EXPECT_EQ(LOWORD(hit), 10);
    // Without styles everything is plain again.
    SendMessageW(edit, MV_EM_SETCHARSTYLES, 0, 0);
    Pump();
    EXPECT_EQ(xOf(10), plainEnd);
    EXPECT_EQ(CountRed(edit, client), 0);
}

TEST_F(EditControl, LargerCharactersMakeTheirLineTallerAndParagraphsKeepTheirAlignment) {
    // In this text "c" is at 4, "d" at 5, "e" at 8 and "f" at 9, with each break taking two
    // positions, 12 in all.
    HWND edit = Make(WC_EDIT, u"ab\r\ncd\r\nef\r\n", ES_MULTILINE, {10, 10, 210, 150});
    const auto at = [edit](int index) {
        const LRESULT found = SendMessageW(edit, EM_POSFROMCHAR, index, 0);
        return POINT{static_cast<SHORT>(LOWORD(found)), static_cast<SHORT>(HIWORD(found))};
    };
    // The plain positions are taken before any styles are set; the checks that follow are relative
    // to them.
    const POINT plainC = at(4);
    const POINT plainE = at(8);
    const int plainWidth = at(5).x - at(4).x;
    // "c" three times as large, "d" in another face.
    std::vector<mveditcharstyle> styles(12);
    // There are 20 twips to a point, so this is 480 twips or 24 points.
    styles[4].twips = 3 * 8 * 20;
    const std::u16string_view mono = u"Liberation Mono";
    std::copy(mono.begin(), mono.end(), styles[5].face);
    SendMessageW(edit, MV_EM_SETCHARSTYLES, styles.size(), reinterpret_cast<LPARAM>(styles.data()));
    Pump();
    EXPECT_EQ(at(4).y, plainC.y) << "the line starts where it did";
    EXPECT_GT(at(5).x - at(4).x, 2 * plainWidth) << "the large letter is wider";
    const int growth = at(8).y - plainE.y;
    EXPECT_GT(growth, plainE.y - plainC.y) << "the line below moves down by more than a plain line";
    // The mouse finds the line below at its new place, and the large letter.
    EXPECT_EQ(LOWORD(SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(at(8).x + 1, at(8).y + 2))), 8);
    // Three pixels above the top of the third line is still the second line, index 1, because the
    // large letter made that line taller.
    EXPECT_EQ(HIWORD(SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(at(4).x + 1, at(8).y - 3))), 1);
    // The second paragraph right, the third centred; the first keeps the style's left.
    const std::vector<WORD> alignments{0, PFA_RIGHT, PFA_CENTER};
    // One value for each paragraph, with the count in wParam and the array in lParam, as for the
    // character styles.
    SendMessageW(edit, MV_EM_SETPARAALIGNMENTS, alignments.size(),
                 reinterpret_cast<LPARAM>(alignments.data()));
    Pump();
    RECT client;
    GetClientRect(edit, &client);
    EXPECT_EQ(at(0).x, plainC.x);
    // Position 6 is the return after "d", so its x is where the second line's text ends.
    EXPECT_NEAR(at(6).x, client.right - 2, 2) << "the right-aligned line ends at the right margin";
    // From the left of "e" at 8 to the end of "f" at 10: the middle of the third line's text, to
    // be compared with the middle of the client area.
    const int centre = (at(8).x + at(10).x) / 2;
    EXPECT_NEAR(centre, (client.right + client.left) / 2, 3);
    // Nothing set: everything plain and left again.
    SendMessageW(edit, MV_EM_SETCHARSTYLES, 0, 0);
    SendMessageW(edit, MV_EM_SETPARAALIGNMENTS, 0, 0);
    Pump();
    EXPECT_EQ(at(8).x, plainE.x);
    EXPECT_EQ(at(8).y, plainE.y);
}

} // namespace
