// The maths edit typed into through the platform's user input: a real edit
// in a headless window, read back as text after every key stroke has been
// turned into messages by the loop.
#include "expressions/mvequationeditcontrol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/mvwindowimage.h"
#include "platform/win/locale.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/winkeys.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

// A top-level window that notes the keys its children forward to it.
class mvedithost : public TWindow {
public:
    mvedithost() : TWindow(static_cast<TWindow*>(nullptr), u"host") {
        // The host has to be visible for its edit to take the focus and be painted. Its 400 by 200
        // pixels leave room for the larger multi-line edit.
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.X = Attr.Y = 20;
        Attr.W = 400;
        Attr.H = 200;
    }
    std::vector<UINT> keysForwarded;

protected:
    // Notes the key and does not pass the message on. Keys typed into the edit arrive here only if
    // the edit forwards them.
    void EvKeyDown(UINT key, UINT, UINT) { keysForwarded.push_back(key); }
    DECLARE_RESPONSE_TABLE(mvedithost);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(mvedithost, TWindow)
    EV_WM_KEYDOWN,
END_RESPONSE_TABLE;
// clang-format on

class MathsEdit : public mvwindowtest {
protected:
    // Gives the test an edit that is ready for typing. The edit is constructed as a child of the
    // host first, then creating the host's window creates the edit's window with it, and the focus
    // is set once the messages of the creation have been handled.
    mvequationeditcontrol* MakeEdit(int32_t mode = mvequationeditcontrol::ENTRY_EQUATION,
                                    bool multiline = false) {
        edit_ = new mvequationeditcontrol(&host_, 100, u"", 10, 10, 300, multiline ? 80 : 24, 0, multiline);
        edit_->entryMode = mode;
        EXPECT_TRUE(host_.Create());
        mvmessagepump::PumpPending();
        edit_->SetFocus();
        return edit_;
    }

    // Returns the whole text of the edit, not just what these keys added. The keys wait in the
    // queue until the pump runs, so reading before it would give the old text.
    std::u16string TypeAndRead(std::u16string_view keys) {
        mvuserinput::TypeText(keys);
        mvmessagepump::PumpPending();
        return edit_->GetText();
    }

    // Presses a key with modifiers held, for example Alt and Shift around A. The modifiers are let
    // go before the pump returns control to the test, since one left down would change the meaning
    // of every later key.
    static void Chord(std::initializer_list<UINT> modifiers, UINT key) {
        for (UINT modifier : modifiers) {
            mvuserinput::KeyDown(modifier);
        }
        mvuserinput::PressKey(key);
        for (UINT modifier : modifiers) {
            mvuserinput::KeyUp(modifier);
        }
        mvmessagepump::PumpPending();
    }

    mvscopedlocale locale_{1033};
    mvedithost host_;
    // Points to the edit made last. A test that makes a second one must destroy the host's window
    // and delete the first itself, because MakeEdit overwrites the pointer.
    mvequationeditcontrol* edit_ = nullptr;
};

// One edit's entry mode and variable names, the keys typed into it, and the text expected from
// them.
struct typedcase {
    int32_t mode;
    const char16_t* xName;
    const char16_t* yName;
    const char16_t* keys;
    const char16_t* text;
};

TEST_F(MathsEdit, TypedKeysBecomeMathematicalCharacters) {
    // Repeated letters are worked out key by key: the second x turns into ², the third makes it ³,
    // the fourth ⁴, and with the seventh the cycle is back at ². A doubled y is held back because
    // y' may follow: yy' stays as it is, while yy+ becomes y²+.
    const typedcase cases[] = {
        // Squares by repeating a letter, and the superscript cycle.
        {0, u"x", u"y", u"xx", u"x\u00B2"},
        {0, u"x", u"y", u"xxx", u"x\u00B3"},
        {0, u"x", u"y", u"xxxx", u"x\u2074"},
        {0, u"x", u"y", u"xxxxxxx", u"x\u00B2"},
        {0, u"x", u"y", u"3X", u"3x"},
        {0, u"x", u"y", u"E", u"E"},
        // Doubled y waits for the next character.
        {0, u"x", u"y", u"yy", u"yy"},
        {0, u"x", u"y", u"yy+", u"y\u00B2+"},
        {0, u"x", u"y", u"yyy", u"y\u00B3"},
        {0, u"x", u"y", u"yy'", u"yy'"},
        {0, u"x", u"y", u"yy\u00B2", u"y\u00B3"},
        {0, u"x", u"y", u"zz", u"zz"},
        // Signs and constants.
        {0, u"x", u"y", u"pi", u"\u03C0"},
        {0, u"x", u"y", u"+-", u"\u00B1"},
        {0, u"x", u"y", u"-", u"\u2212"},
        {0, u"x", u"y", u"2*x", u"2\u00D7x"},
        {0, u"x", u"y", u"f(1:2)", u"f(1,2)"},
        {0, u"x", u"y", u"\\x\\", u"|x|"},
        {0, u"x", u"y", u"a~@&_{}$[]#;b", u"ab"},
        {0, u"x", u"y", u"H", u"\u00BD"},
        // Superscripts only after something that can carry them.
        {0, u"x", u"y", u"x\u00B2\u00B2", u"x\u00B2"},
        {0, u"x", u"y", u"(\u00B2", u"("},
        {0, u"x", u"y", u"2\u00B3", u"2\u00B3"},
        // Dotted letters only in time-dependent equations, marks only after the dependent variable.
        {0, u"t", u"x", u"x'", u"\u1E8B"},
        {0, u"t", u"x", u"x\"", u"\u1E8D"},
        {0, u"t", u"v", u"v'", u"\uF108"},
        {0, u"t", u"y", u"y\"", u"\u00CE"},
        {0, u"x", u"y", u"y'", u"y'"},
        {0, u"x", u"y", u"f'", u"f"},
        // Relation signs.
        {0, u"x", u"y", u"y=x=", u"y=x"},
        {0, u"x", u"y", u"y<=", u"y\u2264"},
        {0, u"x", u"y", u"y>>", u"y\u2265"},
        {0, u"x", u"y", u"y<x=", u"y<x"},
        {0, u"x", u"y", u"y=x,x<2", u"y=x,x<2"},
        {0, u"x", u"y", u"x<1,y<2", u"x<1,y2"},
        {0, u"x", u"y", u"x=1,y=2,z=", u"x=1,y=2,z"},
        {3, u"x", u"y", u"x=1,y=2,z=", u"x=1,y=2,z="},
        {3, u"x", u"y", u"x<1", u"x1"},
        // 3D equations.
        {3, u"x", u"y", u"yy", u"y\u00B2"},
        {3, u"x", u"y", u"zzz", u"z\u00B3"},
        {3, u"x", u"y", u"y'!?", u"y"},
        {3, u"x", u"y", u"z=x;y", u"z=xy"},
        // Names of variables.
        {1, u"x", u"y", u"2eXa\u03B8", u"a\u03B8"},
        {1, u"x", u"y", u"ab\b", u"a"},
        // Plain text.
        {2, u"x", u"y", u"x*x-1", u"x*x-1"},
    };
    for (const typedcase& entry : cases) {
        MakeEdit(entry.mode);
        // Set before the first key, since the names decide whether a mark is taken: x' gives a
        // dotted x when x depends on t, but f' in an equation of x and y loses its mark.
        edit_->xName = entry.xName;
        edit_->yName = entry.yName;
        EXPECT_EQ(TypeAndRead(entry.keys), entry.text)
            << "mode " << entry.mode << ", keys " << mvstring(entry.keys).ToUtf8();
        // The same host object serves the next case. Its window goes first, then the old edit, so
        // that the next MakeEdit starts with a host that has just the new edit.
        host_.Destroy();
        delete edit_;
        edit_ = nullptr;
    }
}

TEST_F(MathsEdit, RelationSignsTypedBeforeAnotherAreRefusedUnlessSeparated) {
    MakeEdit();
    TypeAndRead(u"y2x");
    // Equal start and end place the caret without selecting, here between y and 2, so the sign
    // typed next has text on both sides.
    edit_->SetSelection(1, 1);
    EXPECT_EQ(TypeAndRead(u"="), u"y=2x");
    edit_->SetSelection(0, 0);
    EXPECT_EQ(TypeAndRead(u"<"), u"y=2x") << "a sign after the caret refuses another";
}

TEST_F(MathsEdit, AltCombinationsGiveSuperscriptsRootsAndGreekLetters) {
    MakeEdit();
    TypeAndRead(u"x");
    // The text grows by one character per chord: ² after x, then the root, α, θ and π. The y typed
    // after them gives the relation sign something to follow.
    Chord({VK_MENU}, '2');
    EXPECT_EQ(edit_->GetText(), u"x\u00B2");
    Chord({VK_MENU}, 'R');
    Chord({VK_MENU, VK_SHIFT}, 'A');
    Chord({VK_MENU}, 'T');
    Chord({VK_MENU}, 'P');
    EXPECT_EQ(edit_->GetText(), u"x\u00B2\u221A\u03B1\u03B8\u03C0");
    TypeAndRead(u"y");
    Chord({VK_MENU}, VK_OEM_COMMA);
    EXPECT_EQ(edit_->GetText(), u"x\u00B2\u221A\u03B1\u03B8\u03C0y\u2264");
    Chord({VK_MENU}, VK_OEM_PERIOD);
    EXPECT_EQ(edit_->GetText(), u"x\u00B2\u221A\u03B1\u03B8\u03C0y\u2264")
        << "one relation sign to an equation";
}

TEST_F(MathsEdit, AltGivesOnlyGreekLettersToVariableNamesAndNoRelationsIn3D) {
    MakeEdit(mvequationeditcontrol::ENTRY_VARIABLE);
    Chord({VK_MENU}, '2');
    // Shows that Alt keys do reach this edit, so the missing ² of the chord before is a refusal
    // and not a lost key.
    Chord({VK_MENU}, 'B');
    EXPECT_EQ(edit_->GetText(), u"\u03B2");
    host_.Destroy();
    delete edit_;
    MakeEdit(mvequationeditcontrol::ENTRY_EQUATION_3D);
    TypeAndRead(u"z");
    Chord({VK_MENU}, VK_OEM_COMMA);
    Chord({VK_MENU, VK_SHIFT}, VK_OEM_COMMA);
    // The infinity sign plays the same part in 3D: it is taken, while the two comma chords before
    // it left nothing behind.
    Chord({VK_MENU}, '0');
    EXPECT_EQ(edit_->GetText(), u"z\u221E");
}

TEST_F(MathsEdit, ControlKeysTypeRootsAndSelectEverything) {
    MakeEdit();
    Chord({VK_CONTROL}, '3');
    Chord({VK_CONTROL}, '2');
    EXPECT_EQ(edit_->GetText(), u"\u221B\uF110");
    Chord({VK_CONTROL}, 'A');
    // Start and end begin at -1, so a GetSelection that does not fill them in fails the checks.
    // The expected end is 2 because either root is a single character.
    int start = -1;
    int end = -1;
    edit_->GetSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
    EXPECT_EQ(TypeAndRead(u"1"), u"1") << "typing replaces the selection";
}

TEST_F(MathsEdit, ReturnInAMultiLineEditReachesTheParentToo) {
    MakeEdit(mvequationeditcontrol::ENTRY_EQUATION, true);
    // The A key goes down in the edit too, yet the host's list must hold Return and nothing else.
    TypeAndRead(u"a");
    mvuserinput::PressKey(VK_RETURN);
    mvmessagepump::PumpPending();
    EXPECT_EQ(host_.keysForwarded, std::vector<UINT>{VK_RETURN});
}

TEST_F(MathsEdit, AltCombinationsAreWantedByTheEditNotByTheDialog) {
    MakeEdit();
    // A dialog asks a control with WM_GETDLGCODE about the message that lParam points to.
    // DLGC_WANTMESSAGE claims it for the control; without it Alt with a letter would be looked up
    // among the dialog's mnemonics. The other bits of the answer are masked out.
    MSG alt{edit_->GetHandle(), WM_SYSCHAR, 'a', 0, 0, {}};
    MSG plain{edit_->GetHandle(), WM_CHAR, 'a', 0, 0, {}};
    EXPECT_NE(edit_->SendMessage(WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&alt)) & DLGC_WANTMESSAGE, 0);
    EXPECT_EQ(edit_->SendMessage(WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&plain)) & DLGC_WANTMESSAGE, 0);
}

TEST_F(MathsEdit, TheTextIsShownInTheProgramsEightPointFont) {
    MakeEdit();
    ASSERT_NE(edit_->controlFont, nullptr);
    // The window must use the very handle that controlFont holds, not merely a font that looks the
    // same.
    EXPECT_EQ(reinterpret_cast<HFONT>(edit_->SendMessage(WM_GETFONT)), edit_->controlFont->GetHandle());
    LOGFONTW font{};
    ASSERT_TRUE(edit_->controlFont->GetObject(font));
    EXPECT_EQ(std::u16string(font.lfFaceName), u"Arial for Mirovanta Uni");
    // Comes to -11, from 8 * 96 / 72 = 10.67 rounded; negative heights measure the characters
    // themselves.
    EXPECT_EQ(font.lfHeight, -MulDiv(8, 96, 72));
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
}

TEST_F(MathsEdit, TheRecessedBorderIsDrawnOnlyWhenAsked) {
    MakeEdit();
    const RECT client = edit_->GetClientRect();
    const POINT corner{client.left, client.top};
    // The corner pixel without the border, taken first for comparison. If it already had the
    // shadow colour, the last check alone would prove nothing.
    const COLORREF plain = mvReadWindowPixel(edit_->GetHandle(), corner);
    edit_->styleFlags = mvequationeditcontrol::StyleRecessedBorder;
    // Changing the flags does not repaint by itself in this test: the edit is invalidated and the
    // pump lets it handle the paint message before the pixel is read again.
    edit_->Invalidate();
    mvmessagepump::PumpPending();
    EXPECT_NE(mvReadWindowPixel(edit_->GetHandle(), corner), plain);
    EXPECT_EQ(mvReadWindowPixel(edit_->GetHandle(), corner), GetSysColor(COLOR_3DSHADOW));
}

TEST_F(MathsEdit, TransferCarriesTheTypedTextAndItsInternalForm) {
    MakeEdit();
    mvequationstring slot(u"y=2x");
    EXPECT_EQ(edit_->Transfer(&slot, tdSetData), sizeof(mvequationstring));
    EXPECT_EQ(edit_->GetText(), u"y=2x");
    // The caret goes behind the four characters of y=2x, so the typed star and x are added at the
    // end and the star becomes a multiplication sign.
    edit_->SetSelection(4, 4);
    TypeAndRead(u"*x");
    mvequationstring back;
    EXPECT_EQ(edit_->Transfer(&back, tdGetData), sizeof(mvequationstring));
    EXPECT_EQ(back.View(), u"y=2x\u00D7x");
    mvequationstring expected(u"y=2x\u00D7x");
    expected.ToInternalForm();
    // Guards the comparison below, which two empty internal forms would also pass.
    EXPECT_FALSE(back.GetInternalForm().IsEmpty());
    EXPECT_EQ(back.GetInternalForm(), expected.GetInternalForm());

    // The text in the edit stays as it was; the change of mode alone makes the internal form come
    // back empty.
    edit_->entryMode = mvequationeditcontrol::ENTRY_VARIABLE;
    EXPECT_TRUE(edit_->GetEquationString().GetInternalForm().IsEmpty()) << "names have no internal form";
}

TEST_F(MathsEdit, CharactersBeforeTheCaretAreReadAndDeleted) {
    MakeEdit(mvequationeditcontrol::ENTRY_PLAIN_TEXT);
    TypeAndRead(u"abc");
    // The caret stands between b and c, so the first character before it is b and a third one
    // would lie in front of the text.
    edit_->SetSelection(2, 2);
    EXPECT_EQ(edit_->GetCharBeforeCaret(1), u'b');
    EXPECT_EQ(edit_->GetCharBeforeCaret(3), 0) << "nothing before the text";
    EXPECT_EQ(edit_->IsCharBeforeCaretInRange(u'a', u'c', 0), 1);
    // No match, so nothing is deleted although deletion is asked for with 1. The next call matches
    // b and removes it, which leaves ac with the caret at 1.
    EXPECT_EQ(edit_->IsCharBeforeCaret(u'a', 1), 0);
    EXPECT_EQ(edit_->IsCharBeforeCaret(u'b', 1), 1);
    EXPECT_EQ(edit_->GetText(), u"ac");
    EXPECT_EQ(edit_->GetCurrentPosition(), 1);
}

// A typed character replaces the selection, so the rules look at what lies
// before the selection: x typed over "y>2x" selected whole is a plain x, and
// + then - over a selection after "a" gives ± in its place.
TEST_F(MathsEdit, TypingOverASelectionFollowsTheTextBeforeIt) {
    MakeEdit(mvequationeditcontrol::ENTRY_EQUATION);
    TypeAndRead(u"y>2x");
    edit_->SetSelection(0, 4);
    // The x at the end of the selected text does not count. Were the caret simply behind it,
    // another x would give a square.
    EXPECT_EQ(TypeAndRead(u"x"), u"x");

    edit_->SetSelection(1, 1);
    TypeAndRead(u"+");
    edit_->SetSelection(2, 2);
    TypeAndRead(u"1");
    // The text is x+1 with the 1 selected. The minus meets the plus before the selection, and the
    // two become ± while the 1 disappears.
    edit_->SetSelection(2, 3);
    EXPECT_EQ(TypeAndRead(u"-"), u"x\u00B1");
}

} // namespace
