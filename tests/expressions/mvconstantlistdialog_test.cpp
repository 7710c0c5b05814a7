// The View Constant List dialog run modally from its template and driven
// with keys and clicks as a user would: what it shows on opening and on a
// new selection, values typed as mathematics, a failed evaluation that
// keeps the value, and OK and Cancel. Also the constant list box's lines.
#include "expressions/mvconstantlistdialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/mvdoublelistinstance.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvconstantlistcontrol.h"
#include "platform/win/clock.h"
#include "tests/curves2d/mvrecordtesting.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

using Id = mvconstantlistdialog;

// Fixture with one constant list that each test fills with Scan, changes through Constant or
// Named, and then hands to the dialog in Run. The static helpers read and drive the open dialog
// from within scripted steps.
class ConstantListDialog : public mvdialogtest {
protected:
    // The constants of a text, in the order the text uses them.
    void Scan(std::u16string_view text) {
        list_.UpdateFromText(mvstring(text), mvstring(u"xy"), true);
        for (int32_t index = 0; index < list_.GetInstance()->GetCount(); ++index) {
            // The scan is given the text just to find letters; the owner text is set here by hand
            // so that the dialog has an equation to show for the selected constant.
            Constant(index).ownerText = mvstring(text);
        }
    }

    // The index must be inside the list. It means text order after Scan but name order once the
    // dialog has run: for "y=b*x+a" index 0 is b before and a after. Named does not depend on the
    // order.
    mvconstant& Constant(int index) { return *static_cast<mvconstant*>(list_.GetInstance()->GetAt(index)); }
    // Dereferences the result of Find at once, so the letter must be one that Scan has put in the
    // list.
    mvconstant& Named(char16_t letter) { return *list_.Find(mvstring(std::u16string(1, letter))); }

    int Run() {
        mvconstantlistdialog dialog(&list_, nullptr);
        // Execute is modal and returns after the dialog has closed, so a test sets up its whole
        // script before calling Run and checks the captured values afterwards.
        return dialog.Execute();
    }

    static std::u16string Text(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }

    static std::vector<std::u16string> Lines(HWND dialog) {
        HWND list = GetDlgItem(dialog, Id::ListId);
        std::vector<std::u16string> lines;
        const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            // LB_GETTEXTLEN leaves out the terminating null, while LB_GETTEXT writes one. That
            // extra character lands on the string's own terminator, so the string needs no spare
            // room.
            std::u16string line(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, index, 0)), u'\0');
            SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line.data()));
            lines.push_back(line);
        }
        return lines;
    }

    static int Selected(HWND dialog) {
        return static_cast<int>(SendMessageW(GetDlgItem(dialog, Id::ListId), LB_GETCURSEL, 0, 0));
    }

    // Types into the value edit (replacing its selection), then leaves it with Tab.
    static void TypeValue(HWND dialog, std::u16string_view text) {
        mvuserinput::TypeText(text);
        // The typed characters are handled before Tab is pressed. Tab then moves the focus away,
        // which is what makes the dialog evaluate the text.
        Pump(dialog);
        Press(dialog, VK_TAB);
    }

    mvconstantlist list_;
};

TEST_F(ConstantListDialog, OpensOnTheFirstConstantByName) {
    Scan(u"y=b*x+a");
    std::vector<std::u16string> lines;
    std::u16string value, label, equation, caption;
    DWORD selection = 0;
    int focused = 0;
    // LB_GETCURSEL gives -1 when nothing is selected, so -2 shows that the step never ran.
    int selected = -2;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            lines = Lines(dialog);
            selected = Selected(dialog);
            value = Text(dialog, Id::ValueId);
            label = Text(dialog, Id::LetterId);
            equation = Text(dialog, Id::OwnerTextId);
            caption = TextOf(dialog);
            focused = GetDlgCtrlID(GetFocus());
            // EM_GETSEL packs the start of the selection in the low word and its end in the high
            // word. For the one-character text "1" a full selection is 0 to 1.
            selection = static_cast<DWORD>(SendMessageW(GetFocus(), EM_GETSEL, 0, 0));
        })
        .Press(IDOK);
    EXPECT_EQ(Run(), IDOK);
    // Zero unused steps proves that the script ran to its end, and so that the captured values
    // come from the dialog.
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(caption, u"View Constant List");
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"a: 1", u"b: 1"}));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(value, u"1");
    EXPECT_EQ(label, u"a =");
    EXPECT_EQ(equation, u"y=b*x+a");
    EXPECT_EQ(focused, Id::ValueId);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 1) << "the whole value is selected";
    EXPECT_EQ(Constant(0).GetName().View(), u"a") << "the caller's list is sorted by name";
    EXPECT_EQ(Named(u'a').value, 1.0);
    EXPECT_EQ(Named(u'a').changeTime, 0) << "a value left as shown is not taken again";
}

// A value of 1.0 doubles as the mark for "unchanged", because a scanned constant starts at 1. A
// case whose typed text really evaluates to 1 would therefore break the change time check.
struct typedcase {
    const char* name;
    std::u16string typed;
    double value;        // the constant's value afterwards
    std::u16string line; // the list's line for it
};

TEST_F(ConstantListDialog, TypedValuesAreEvaluatedAndFailuresKeepTheValue) {
    const typedcase cases[] = {
        {"two pi", u"2\u03C0", 2 * 3.141592654, u"a: 6.28319"},
        {"half", u"\u00BD", 0.5, u"a: 0.5"},
        {"an expression", u"3+4\u00D72", 11.0, u"a: 11"},
        {"division by zero", u"1/0", 1.0, u"a: 1"},
        {"an operator without operand", u"2+", 1.0, u"a: 1"},
        {"outside the domain", u"\u221A(0-4)", 1.0, u"a: 1"},
    };
    for (const typedcase& c : cases) {
        SCOPED_TRACE(c.name);
        mvscopedmanualclock clock(5000);
        // Each case needs a new list: a value or change time left by the case before would hide
        // whether a failed evaluation kept the starting 1 and 0.
        list_ = mvconstantlist();
        Scan(u"y=a*x");
        std::vector<std::u16string> lines;
        mvscripteddialogs script;
        script.Act([&](HWND dialog) { TypeValue(dialog, c.typed); })
            .Act([&](HWND dialog) { lines = Lines(dialog); })
            .Press(IDOK);
        EXPECT_EQ(Run(), IDOK);
        // For two pi the expected number is 6.283185308, built from pi with nine decimals; full
        // precision would differ too much for this comparison. The expression 3+4×2 gives 11 and
        // not 14, since multiplication binds first.
        EXPECT_DOUBLE_EQ(Constant(0).value, c.value);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.line) << "the list shows the value once the edit is left";
        EXPECT_EQ(Constant(0).changeTime, c.value != 1.0 ? 5000 : 0) << "a change is stamped with the time";
    }
}

TEST_F(ConstantListDialog, OkTakesAValueStillBeingTyped) {
    Scan(u"y=a*x");
    mvscripteddialogs script;
    // No Tab follows the 7, so the edit still has the focus when OK is pressed, and OK itself has
    // to take the text.
    script.Act([](HWND) { mvuserinput::TypeText(u"7"); }).Press(IDOK);
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(Constant(0).value, 7.0);
}

TEST_F(ConstantListDialog, CancelGivesEveryConstantItsValueBack) {
    Scan(u"y=a*x+b");
    // Value and time of b differ from the defaults, so the checks can tell a restored constant
    // from one that was merely reset to 1 and 0.
    Named(u'b').value = 3.0;
    Named(u'b').changeTime = 40;
    std::vector<std::u16string> lines;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            TypeValue(dialog, u"9");        // a, then the focus is on the list
            Press(dialog, VK_DOWN);         // b
            Press(dialog, VK_TAB);          // the buttons
            PressWithShift(dialog, VK_TAB); // the list
            PressWithShift(dialog, VK_TAB); // the value edit, all selected
            // The text in the edit is selected at this point, so the 4 replaces the 3 instead of
            // being added to it.
            TypeValue(dialog, u"4");
            lines = Lines(dialog);
        })
        .Cancel();
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"a: 9", u"b: 4"})) << "shown while the dialog is open";
    EXPECT_EQ(Named(u'a').value, 1.0);
    EXPECT_EQ(Named(u'a').changeTime, 0);
    EXPECT_EQ(Named(u'b').value, 3.0);
    EXPECT_EQ(Named(u'b').changeTime, 40);
}

// The edit shows six significant digits. If leaving it took the text again, the constant would
// shrink to 3.14159, so an untouched text must not be evaluated; the exact comparison and the
// change time of 0 check this.
TEST_F(ConstantListDialog, AShownValueLeftAloneKeepsItsFullPrecision) {
    Scan(u"y=a*x");
    Constant(0).value = 3.14159265358979;
    std::u16string shown;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            shown = Text(dialog, Id::ValueId);
            Press(dialog, VK_TAB);
        })
        .Press(IDOK);
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(shown, u"3.14159");
    EXPECT_EQ(Constant(0).value, 3.14159265358979);
    EXPECT_EQ(Constant(0).changeTime, 0);
}

TEST_F(ConstantListDialog, ChoosingAConstantShowsItsDescription) {
    Scan(u"y=a*x+b+c");
    Named(u'b').familyMode = mvconstant::FAMILY_RANGE_BY_STEP;
    Named(u'b').SetFamilyRange(0, 10, 1);
    Named(u'c').value = -2.5;
    std::u16string rangeShown, rangeLabel, valueShown, valueLabel;
    int focusedAfterDoubleClick = 0;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            Press(dialog, VK_TAB);
            Press(dialog, VK_DOWN);
            rangeShown = Text(dialog, Id::ValueId);
            rangeLabel = Text(dialog, Id::LetterId);
            Press(dialog, VK_DOWN);
            valueShown = Text(dialog, Id::ValueId);
            valueLabel = Text(dialog, Id::LetterId);
            HWND list = GetDlgItem(dialog, Id::ListId);
            const int itemHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
            // One and a half item heights down is the middle of the second row, which is b in the
            // order a, b, c. With a height of 16, for example, y is 24, inside 16 to 31. This
            // holds while the list is not scrolled.
            mvuserinput::DoubleClick(list, {10, itemHeight + itemHeight / 2});
            Pump(dialog);
            focusedAfterDoubleClick = GetDlgCtrlID(GetFocus());
            TypeValue(dialog, u"4");
        })
        .Press(IDOK);
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(rangeShown, u"Min: 0, Max: 10, Step: 1");
    EXPECT_EQ(rangeLabel, u"b =");
    EXPECT_EQ(valueShown, u"-2.5");
    EXPECT_EQ(valueLabel, u"c =");
    EXPECT_EQ(focusedAfterDoubleClick, Id::ValueId);
    EXPECT_EQ(Named(u'b').value, 4.0) << "a number typed over a range gives the value";
    EXPECT_EQ(Named(u'b').familyMode, mvconstant::FAMILY_RANGE_BY_STEP) << "and the constant stays a family";
    EXPECT_EQ(Named(u'c').value, -2.5);
}

TEST_F(ConstantListDialog, AnEmptyListOpensWithNothingToEdit) {
    // The "?" entries are placeholders: finding them replaced by empty results shows that the step
    // ran and really read the dialog.
    std::vector<std::u16string> lines{u"?"};
    std::u16string value{u"?"};
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            lines = Lines(dialog);
            value = Text(dialog, Id::ValueId);
            mvuserinput::TypeText(u"5");
            Press(dialog, VK_TAB);
        })
        .Press(IDOK);
    EXPECT_EQ(Run(), IDOK);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(value, u"");
}

// The list box alone: the constants' lines, other objects skipped, and the
// selection kept across a refill.
TEST_F(ConstantListDialog, TheListBoxShowsConstantsAndKeepsItsSelection) {
    Scan(u"y=a*x+b");
    Named(u'b').familyMode = mvconstant::FAMILY_LIST;
    Named(u'b').SetValueList(mvstring(u"1, 2, 3"));
    // A third object that is not a constant. The box must still count two lines.
    list_.GetInstance()->Append(new mvobject());
    HWND host = TopLevel(0, 0, 300, 200);
    TWindow parent(host);
    mvconstantlistcontrol box(&list_, &parent, 0, mvdoublelistcontrol::Sorted);
    // Style, position and size are set before Create, which makes the window from them.
    box.Attr.Style |= WS_CHILD | WS_VISIBLE | LBS_NOTIFY;
    box.Attr.X = box.Attr.Y = 0;
    box.Attr.W = 200;
    box.Attr.H = 100;
    ASSERT_TRUE(box.Create());
    ASSERT_EQ(box.GetCount(), 2);
    EXPECT_EQ(box.GetString(0), u"a: 1");
    EXPECT_EQ(box.GetString(1), u"b: 1, 2, 3");
    // The item data is the address of the constant itself, so a line leads back to the object in
    // the list and not to a copy.
    EXPECT_EQ(box.GetItemData(1), reinterpret_cast<LPARAM>(&Named(u'b')));
    box.SetSelIndex(1);
    Named(u'b').familyMode = mvconstant::FAMILY_SINGLE;
    Named(u'b').value = 8;
    // Refill rebuilds the lines from the constants: the text of b goes from "b: 1, 2, 3" to "b:
    // 8", and index 1 stays selected.
    box.Refill();
    EXPECT_EQ(box.GetString(1), u"b: 8");
    EXPECT_EQ(box.GetSelIndex(), 1);
}

TEST(ConstantListControlRecord, IsTheObjectListBoxPartAlone) {
    mvconstantlistcontrol written(streamableInit);
    written.SetBackgroundColor(TColor(10, 20, 30));
    mvdoublelistcontrol base(streamableInit);
    base.SetBackgroundColor(TColor(10, 20, 30));
    const std::string body = Record(written);
    // The length 4 is passed because the literal has null characters, at the first of which a
    // plain conversion would stop. The bytes are the number 2, low byte first.
    EXPECT_EQ(body, std::string("\x02\0\0\0", 4) + Record(base)) << "the base's version, then its record";

    mvconstantlistcontrol read(streamableInit);
    // Reading as version 1 succeeds, and writing the result again yields the same bytes, so
    // nothing of the body was lost on the way.
    ASSERT_GE(ReadRecord(body, 1, read), 0);
    EXPECT_EQ(Record(read), body);
    EXPECT_LT(ReadRecord(body, 2, read), 0) << "another class version reads nothing";
}

} // namespace
