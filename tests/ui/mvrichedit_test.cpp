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
#include "platform/owl/TPopupMenu.h"
#include "platform/owl/TWindow.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvshell.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/winclipboard.h"
#include "platform/win/winmenu.h"
#include "tests/platform/win/mvwintesting.h"
#include "tests/ui/mvrichedittesting.h"
#include "tests/ui/mvtoolwindowtesting.h"

namespace {

// The tests count on these offsets: "x=1.5" is 0 to 5, the line break takes two characters (5 and
// 6), "see" starts at 7 and the address runs from 11 to 26.
constexpr LPCWSTR StartText = u"x=1.5\r\nsee www.example.com now";

class RichEdit : public mvrichedittest {
protected:
    // Tests type right after calling this, so the new editor has to hold the keyboard focus, also
    // when the same test has already made another one.
    mvrichedit* Make(uint32_t options, LPCWSTR text = StartText) { return MakeEditor(options, text); }
};

// Keys are tried by two routes, then messages and menu commands are sent directly. Each attempt
// starts from a fresh selection and ends by comparing the whole text.
TEST_F(RichEdit, NoEditingPathChangesProtectedText) {
    mvrichedit* edit = Make(mvrichedit::OPTION_PROTECTED);
    // Gives the paste paths something to insert; with an empty clipboard a paste that was let
    // through would change nothing and go unnoticed.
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
        // Selects "x=1", so that typing, cutting or deleting would visibly change the text. It is
        // set again before each attempt because an action may move the selection.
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
    // These are sent rather than posted, so the text can be compared at once without pumping.
    for (UINT message : {WM_PASTE, WM_CUT, WM_CLEAR, WM_UNDO}) {
        edit->SetSelection(0, 3);
        edit->SendMessage(message);
        EXPECT_EQ(WindowTextOf(edit->GetHandle()), StartText) << message;
    }
    // The same edits by way of the menu's command numbers, which pass neither the keyboard nor the
    // key pre-processing.
    for (int command : {mvrichedit::CM_EDITUNDO, mvrichedit::CM_EDITCUT, mvrichedit::CM_EDITPASTE,
                        mvrichedit::CM_EDITDELETE, mvrichedit::CM_EDITCLEAR}) {
        edit->SetSelection(0, 3);
        edit->SendMessage(WM_COMMAND, static_cast<WPARAM>(command));
        EXPECT_EQ(WindowTextOf(edit->GetHandle()), StartText) << command;
    }
    // The program itself still adds results.
    edit->SetSelection(100, 100);
    // EM_REPLACESEL is the one route that has to stay open in a protected editor. The selection at
    // 100 lies past the 30 characters of the text and ends up at its end, which is why the "!" is
    // expected last.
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
    // The end of the selection is an offset into the text with its line breaks counted as two
    // characters, so it can be compared with the window's text length.
    EXPECT_EQ(end, edit->GetWindowTextLength());
}

// Calls PreProcessMsg directly with a hand-made key message, to see which keys a protected editor
// takes for itself (true) and which it leaves to the normal handling (false). Left alone is left,
// but Shift+Left is taken.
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
        // The key message carries no modifier, so Ctrl or Shift has to be really held down while
        // PreProcessMsg runs.
        if (c.modifier != 0) {
            mvuserinput::KeyDown(c.modifier);
        }
        // The thread's key state follows the messages it has taken from its queue, so the
        // modifier's own message must be handled before the call below.
        mvmessagepump::PumpPending();
        MSG msg = KeyDownMessage(edit->GetHandle(), c.key);
        EXPECT_EQ(edit->PreProcessMsg(msg), c.taken) << c.modifier << " " << c.key;
        if (c.modifier != 0) {
            // A modifier left down would spoil the cases after it: the last one, Left alone, would
            // be seen as Shift+Left and be taken.
            mvuserinput::KeyUp(c.modifier);
        }
        mvmessagepump::PumpPending();
    }
    mvrichedit* plain = Make(0);
    MSG msg = KeyDownMessage(plain->GetHandle(), VK_DELETE);
    EXPECT_FALSE(plain->PreProcessMsg(msg)) << "an editor that is not protected leaves keys alone";
}

TEST_F(RichEdit, HyphenTypesTheMinusSignWithItsOption) {
    // The same three keys are typed into two editors that differ in their options, so the change
    // from the hyphen to U+2212 can be put down to the options alone.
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
    // None of these three option values may hold up closing. No dialog answer is scripted here, so
    // a save question would be left without one.
    EXPECT_TRUE(Make(mvrichedit::OPTION_PROTECTED)->CanClose());
    EXPECT_TRUE(Make(mvrichedit::OPTION_NO_SAVE_PROMPT)->CanClose());
    EXPECT_TRUE(Make(14)->CanClose());
}

TEST_F(RichEdit, TransferIsTheWholeText) {
    mvrichedit* edit = Make(0);
    mvstring text;
    // Transfer returns the size of its slot whichever way the data goes by OWL's convention, since
    // a window steps through its transfer buffer by the sizes its controls report. Here the slot
    // is one mvstring.
    EXPECT_EQ(edit->Transfer(&text, tdGetData), sizeof(mvstring));
    EXPECT_EQ(text, StartText);
    mvstring other(u"other");
    // Setting replaces the text as a whole; nothing of StartText may remain around "other".
    edit->Transfer(&other, tdSetData);
    EXPECT_EQ(WindowTextOf(edit->GetHandle()), u"other");
}

TEST_F(RichEdit, ReleasingTheButtonOnAnAddressOpensIt) {
    TMVantaApp application;
    std::vector<std::string> opened;
    // Collects the addresses the editor asks to open, and answers true as if each had been opened,
    // so that the test can count them.
    mvscopedwebaddresslauncher launcher([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    mvrichedit* edit = Make(mvrichedit::OPTION_PROTECTED);
    const std::u16string text(StartText);
    // EM_POSFROMCHAR packs x and y into one result, each a signed 16-bit value. The point is moved
    // by 1 and 2 pixels to lie inside the character instead of on its corner.
    const auto at = [&](size_t index) {
        const LRESULT position = edit->SendMessage(EM_POSFROMCHAR, index);
        return POINT{static_cast<short>(LOWORD(position)) + 1, static_cast<short>(HIWORD(position)) + 2};
    };
    // Aims at "example", in the middle of the address, so the editor has to look back to find
    // where the address starts.
    const POINT link = at(text.find(u"example"));
    mvuserinput::MoveMouseTo(edit->GetHandle(), link);
    // Pressing and releasing are pumped separately, so that an address opened too early, on the
    // press, shows up before the release.
    mvuserinput::PressButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    EXPECT_TRUE(opened.empty()) << "pressing alone opens nothing";
    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    ASSERT_EQ(opened.size(), 1u);
    // The address is searched for instead of compared as a whole, which leaves open what may stand
    // before it; the next check makes sure that it stops at the space before "now".
    EXPECT_NE(opened[0].find("www.example.com"), std::string::npos);
    EXPECT_EQ(opened[0].find(" now"), std::string::npos);

    mvuserinput::Click(edit->GetHandle(), at(text.find(u"see")));
    mvmessagepump::PumpPending();
    EXPECT_EQ(opened.size(), 1u) << "plain words are no links";
}

TEST_F(RichEdit, TheTextShowsInItsCharactersBoldAndColours) {
    mvrichedit* edit = Make(0, u"abc def");
    // The cast to SHORT keeps the sign: a character scrolled out to the left has a negative x,
    // which would otherwise read as a number above 32767.
    const auto xOf = [edit](int index) {
        return static_cast<int>(static_cast<SHORT>(LOWORD(edit->SendMessage(EM_POSFROMCHAR, index, 0))));
    };
    // Counts the reddish pixels of the top 20 rows from left up to, but not including, right. The
    // text's RGB(220, 0, 0) passes the thresholds, while black fails on red and white fails on
    // green and blue.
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
    // Character 6 is the "f" of "def". Its x depends on the widths of "d" and "e" before it, so it
    // moves right when these turn bold.
    const int plainF = xOf(6);
    edit->SetSelection(4, 7);
    CHARFORMATW format;
    // The mask names the attributes to change; those outside it, such as face and size, keep their
    // values.
    format.dwMask = CFM_BOLD | CFM_COLOR;
    format.dwEffects = CFE_BOLD;
    format.crTextColor = RGB(220, 0, 0);
    edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    // Removes the selection, whose highlight would change the colours being counted, and puts the
    // caret after the "f", where the "g" is typed later.
    edit->SetSelection(7, 7);
    mvmessagepump::PumpPending();
    EXPECT_GT(xOf(6), plainF) << "the bold letters are wider";
    EXPECT_GT(redIn(xOf(4), xOf(6) + 8), 5);
    // The characters before the selection must show no red at all, so the colour may not spill
    // over the word's start.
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

TEST_F(RichEdit, FacesSizesAndEffectsAreKeptPerCharacterAndReadWhereTheSelectionSharesThem) {
    mvrichedit* edit = Make(0, u"abc def");
    const auto xOf = [edit](int index) {
        return static_cast<int>(static_cast<SHORT>(LOWORD(edit->SendMessage(EM_POSFROMCHAR, index, 0))));
    };
    const int plainWidth = xOf(3) - xOf(0);
    edit->SetSelection(0, 3);
    CHARFORMATW large;
    // Underline is in the mask but not in the effects, which sets it to off, whereas an attribute
    // missing from the mask would be left as it was.
    large.dwMask = CFM_FACE | CFM_SIZE | CFM_ITALIC | CFM_UNDERLINE;
    large.dwEffects = CFE_ITALIC;
    // The height is in twips, 20 to the point, so 480 is 24 points.
    large.yHeight = 480;
    std::u16string_view serif = u"Liberation Serif";
    std::copy(serif.begin(), serif.end(), large.szFaceName);
    edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&large));
    mvmessagepump::PumpPending();
    EXPECT_GT(xOf(3) - xOf(0), 2 * plainWidth) << "24 points are shown larger";
    EXPECT_EQ(edit->GetCharFormat(1).face, serif);
    EXPECT_EQ(edit->GetCharFormat(1).twips, 480);
    EXPECT_TRUE(edit->GetCharFormat(1).italic);
    // A default TCharFormat stands for text without formatting of its own, which is shown in the
    // control's font.
    EXPECT_EQ(edit->GetCharFormat(4), mvrichedit::TCharFormat()) << "the rest stays plain";
    // Returns the mask of EM_GETCHARFORMAT, in which a bit is set when the whole selection agrees
    // on that attribute; format receives the values.
    const auto read = [edit](int start, int end, CHARFORMATW& format) {
        edit->SetSelection(start, end);
        return static_cast<DWORD>(
            edit->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
    };
    CHARFORMATW format;
    constexpr DWORD Differing = CFM_FACE | CFM_SIZE | CFM_ITALIC;
    EXPECT_EQ(read(0, 3, format) & Differing, Differing);
    EXPECT_EQ(format.yHeight, 480);
    EXPECT_EQ(std::u16string(format.szFaceName), serif);
    EXPECT_NE(format.dwEffects & CFE_ITALIC, 0u);
    // Characters 2 to 4 are the formatted "c", then the plain space and "d". Face, size and
    // italics therefore drop out of the mask, while bold, colour and strikeout, the same in all
    // three, stay in it.
    const DWORD mixed = read(2, 5, format);
    EXPECT_EQ(mixed & Differing, 0u) << "face, size and italics differ across the selection";
    EXPECT_EQ(mixed & (CFM_BOLD | CFM_COLOR | CFM_STRIKEOUT), CFM_BOLD | CFM_COLOR | CFM_STRIKEOUT);
    // Plain text reads as the control's own font.
    LOGFONTW own{};
    // Unformatted text stores no face, so the expected name is taken from the font the control
    // really uses.
    GetObjectW(reinterpret_cast<HFONT>(edit->SendMessage(WM_GETFONT)), sizeof own, &own);
    read(5, 6, format);
    EXPECT_EQ(std::u16string(format.szFaceName), std::u16string(own.lfFaceName));
    EXPECT_GT(format.yHeight, 0);
}

TEST_F(RichEdit, TheFontCommandStartsFromTheSelectionAndGivesItTheChoice) {
    mvrichedit* edit = Make(0, u"one two three");
    edit->SetSelection(4, 7);
    CHARFORMATW bold;
    bold.dwMask = CFM_BOLD;
    bold.dwEffects = CFE_BOLD;
    edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&bold));
    // The selection "one two" now holds a plain word and a bold one, so there is no single style
    // for the dialog to start from.
    edit->SetSelection(0, 7);
    mvscripteddialogs script;
    // The dialog counts in tenths of a point: 140 is 14 points, which at 20 twips each makes the
    // 280 twips expected below.
    script.ChooseFont({u"Liberation Serif", 140, FW_BOLD, true, true, false, RGB(0, 0, 200)});
    edit->SendMessage(WM_COMMAND, mvrichedit::CM_FORMATFONT);
    ASSERT_EQ(script.Asked().size(), 1u);
    const DWORD flags = script.Asked()[0].style;
    // This flag opens the dialog with no style chosen, instead of showing the style of one of the
    // two words as if it were that of both.
    EXPECT_NE(flags & CF_NOSTYLESEL, 0u) << "bold differs across the selection";
    EXPECT_NE(flags & CF_EFFECTS, 0u);
    EXPECT_EQ(flags & CF_NOSCRIPTSEL, 0u);
    mvrichedit::TCharFormat chosen;
    chosen.face = u"Liberation Serif";
    chosen.twips = 280;
    chosen.bold = true;
    chosen.italic = true;
    chosen.underline = true;
    chosen.colour = RGB(0, 0, 200);
    // One character from each part of the selection: "one", the space between the words, and
    // "two", which was bold before.
    for (int index : {0, 3, 6}) {
        EXPECT_EQ(edit->GetCharFormat(index), chosen) << index;
    }
    EXPECT_EQ(edit->GetCharFormat(8), mvrichedit::TCharFormat()) << "past the selection nothing changes";
    // Cancelled, the dialog changes nothing.
    script.Cancel();
    edit->SetSelection(8, 13);
    edit->SendMessage(WM_COMMAND, mvrichedit::CM_FORMATFONT);
    // Shows that the second dialog really was opened and used up the cancel, so the unchanged
    // format is not due to a command that never ran.
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(edit->GetCharFormat(10), mvrichedit::TCharFormat());
}

TEST_F(RichEdit, AlignmentGoesToTheSelectedParagraphsAndFollowsNewLines) {
    mvrichedit* edit = Make(0, u"first\r\nsecond\r\nthird");
    const auto xOf = [edit](int index) {
        return static_cast<int>(static_cast<SHORT>(LOWORD(edit->SendMessage(EM_POSFROMCHAR, index, 0))));
    };
    // The x of a left-aligned line, kept for comparison with the aligned lines below.
    const int leftX = xOf(0);
    // From inside "first" to inside "second": both paragraphs go right.
    edit->SetSelection(2, 10);
    // A paragraph counts as selected when the selection touches part of it. "first" is 0 to 5,
    // "second" 7 to 13 and "third" 15 to 20, so 2 to 10 reaches the first two.
    edit->SendMessage(WM_COMMAND, mvrichedit::CM_ALIGNRIGHT);
    mvmessagepump::PumpPending();
    EXPECT_EQ(edit->GetAlignment(0), PFA_RIGHT);
    EXPECT_EQ(edit->GetAlignment(8), PFA_RIGHT);
    EXPECT_EQ(edit->GetAlignment(16), PFA_LEFT);
    EXPECT_GT(xOf(0), leftX + 100) << "the right-aligned line is drawn at the right";
    EXPECT_EQ(xOf(15), leftX);
    PARAFORMAT2 read;
    // The result is the mask of what the selected paragraphs share. Both are right-aligned, so the
    // alignment bit is set; once the selection reaches into "third" the result is 0.
    EXPECT_EQ(edit->SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&read)), PFM_ALIGNMENT);
    EXPECT_EQ(read.wAlignment, PFA_RIGHT);
    edit->SetSelection(2, 17);
    EXPECT_EQ(edit->SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&read)), 0)
        << "the selection's paragraphs differ";
    // Centred, then broken by Enter: both halves stay centred, the last paragraph left.
    edit->SetSelection(16, 16);
    // With nothing selected, the command goes to the paragraph the caret is in.
    edit->SendMessage(WM_COMMAND, mvrichedit::CM_ALIGNCENTRE);
    edit->SetSelection(17, 17);
    mvuserinput::PressKey(VK_RETURN);
    PumpLikeTheApplication();
    // The caret stood after "th", so the break takes 17 and 18 and "ird" starts at 19; offsets 16
    // and 20 below lie in the two halves.
    ASSERT_EQ(edit->GetText().substr(15), u"th\r\nird");
    EXPECT_EQ(edit->GetAlignment(16), PFA_CENTER);
    EXPECT_EQ(edit->GetAlignment(20), PFA_CENTER);
    // Joining the first two paragraphs keeps the first one's alignment.
    edit->SetSelection(0, 0);
    // Makes the two paragraphs differ, left and right, so that the join shows whose alignment
    // wins.
    edit->SendMessage(WM_COMMAND, mvrichedit::CM_ALIGNLEFT);
    edit->SetSelection(5, 7);
    // Deletes just the line break at 5 and 6. Offset 6 is then in the former "second", which was
    // right-aligned and now reads left, and "th" has moved from 15 to 13 with its centring.
    edit->SendMessage(WM_CLEAR);
    ASSERT_EQ(edit->GetText(), u"firstsecond\r\nth\r\nird");
    EXPECT_EQ(edit->GetAlignment(6), PFA_LEFT);
    EXPECT_EQ(edit->GetAlignment(13), PFA_CENTER);
    // Text set anew is all left.
    edit->SetWindowText(u"a\r\nb");
    // Offset 3 is the "b" of the second paragraph. That paragraph was centred in the old text, so
    // an alignment kept by paragraph number would show here.
    EXPECT_EQ(edit->GetAlignment(3), PFA_LEFT);
}

TEST(RichEditLinks, WebAddressesAreFoundAroundACharacter) {
    // Punctuation that ends a sentence is not part of an address: the comma after "y=1" and the
    // full stop after "b.com" are left out, while the "?" and "=" inside the first address belong
    // to it.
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
    // Offsets outside the text, before its start or just past its last character, must give false
    // and not be read.
    EXPECT_FALSE(mvrichedit::FindLink(text, -1, start, end));
    EXPECT_FALSE(mvrichedit::FindLink(text, static_cast<int>(text.size()), start, end));
}

// The right-button menu's entries: captions, "-" for a separator, a
// popup's caption followed by its entries in brackets.
std::u16string MenuText(HMENU menu) {
    std::u16string text;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        char16_t caption[64];
        GetMenuStringW(menu, static_cast<UINT>(position), caption, 64, MF_BYPOSITION);
        text += text.empty() ? u"" : u" ";
        // A separator's ID is 0, while an entry that opens a popup reports -1, so popups get past
        // this test and are recognised by their submenu.
        if (GetMenuItemID(menu, position) == 0) {
            text += u"-";
        } else if (HMENU popup = GetSubMenu(menu, position)) {
            // Calls itself for the popup, so the alignment entries come out as "&Alignment[&Left
            // &Centre &Right]".
            text += std::u16string(caption) + u"[" + MenuText(popup) + u"]";
        } else {
            text += caption;
        }
    }
    return text;
}

TEST_F(RichEdit, TheRightButtonMenuFollowsTheOptions) {
    // The part shared by both editable cases; the full menu adds the font and alignment entries
    // after it. In a protected editor the reduced-menu option makes no difference.
    const std::u16string editing = u"&Undo - Cu&t &Copy &Paste &Delete - Select &All";
    const struct {
        uint32_t options;
        std::u16string menu;
    } cases[] = {
        {mvrichedit::OPTION_PROTECTED, u"&Copy - Select &All"},
        {mvrichedit::OPTION_PROTECTED | mvrichedit::OPTION_REDUCED_MENU, u"&Copy - Select &All"},
        {0, editing + u" - &Font... &Alignment[&Left &Centre &Right]"},
        {mvrichedit::OPTION_NO_SAVE_PROMPT | mvrichedit::OPTION_REDUCED_MENU | mvrichedit::OPTION_MINUS_SIGN,
         editing},
    };
    for (const auto& [options, menu] : cases) {
        mvrichedit* edit = Make(options);
        EXPECT_EQ(MenuText(edit->GetContextMenu().GetHandle()), menu) << options;
    }
}

// A right click opens the menu where it was released; Copy is greyed until
// something is selected, so the keys' first entry is Select All.
TEST_F(RichEdit, ARightClickRunsTheChosenEntryOfWhatCanRunNow) {
    mvrichedit* edit = Make(mvrichedit::OPTION_PROTECTED);
    mvSetClipboardText(nullptr, u"before");
    edit->SetSelection(2, 2);
    // The keys are queued before pumping because an open menu runs its own message loop and does
    // not return until an entry is chosen. The editor is captured by value, so this keeps clicking
    // the protected one even after edit is given another editor below.
    const auto chooseFromMenu = [edit](std::initializer_list<UINT> keys) {
        mvuserinput::Click(edit->GetHandle(), {40, 10}, VK_RBUTTON);
        for (UINT key : keys) {
            mvuserinput::PressKey(key);
        }
        PumpLikeTheApplication();
    };
    chooseFromMenu({VK_DOWN, VK_RETURN});
    int start = 0;
    int end = 0;
    edit->GetSelection(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, edit->GetWindowTextLength())) << "Select All";
    // The old clipboard text shows that the key skipped the greyed Copy and did not run it.
    EXPECT_EQ(mvGetClipboardText(nullptr), u"before");
    // The same keys now reach Copy, which needs the selection made by Select All to outlast the
    // right click.
    chooseFromMenu({VK_DOWN, VK_RETURN});
    EXPECT_EQ(mvGetClipboardText(nullptr), StartText) << "then Copy";

    // In an editor the menu key opens it too; Cut takes the selection away.
    edit = Make(0);
    edit->SetSelection(0, 5);
    mvuserinput::PressKey(VK_APPS);
    // Two steps down reach Cut, which follows Undo in the menu.
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        mvuserinput::PressKey(key);
    }
    PumpLikeTheApplication();
    // Both checks are needed to tell Cut from its neighbours: Copy would leave the text alone, and
    // Delete would leave the clipboard alone.
    EXPECT_EQ(mvGetClipboardText(nullptr), u"x=1.5");
    EXPECT_EQ(WindowTextOf(edit->GetHandle()), u"\r\nsee www.example.com now");
}

} // namespace
