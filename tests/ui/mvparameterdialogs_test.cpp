// The parameter entry dialogs run as a user would: the names and message
// they show, the flags that disable and remove values, the texts returned
// as typed on OK and left alone on Cancel, the selectable dialog's choice,
// and the attachment dialog's captions.
#include <gtest/gtest.h>

#include <string>

#include "core/mvequationstring.h"
#include "platform/win/mvuserinput.h"
#include "tests/platform/win/dialog_testing.h"
#include "ui/mventerdoubleparametersdialog.h"
#include "ui/mventerselectableparameterdialog.h"
#include "ui/mventersingleparameterdialog.h"
#include "ui/mventertripleparametersdialog.h"
#include "ui/mvselectattachmentdialog.h"

namespace {

// The buffer starts as zeros, so a control that is absent or has no text gives an empty string.
// Tests that expect an empty text therefore start their variable at "?" to show that the script
// really ran.
std::u16string ItemText(HWND dialog, int id) {
    WCHAR text[512] = {};
    GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

// IsWindowVisible is also false when a parent is hidden, so this is meaningful only while the
// dialog is on the screen, inside a script's Act.
bool Shown(HWND dialog, int id) {
    return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE;
}

// A control that does not exist reads as disabled, just as it reads as not shown above.
bool Enabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

using ParameterDialogs = mvdialogtest;

TEST_F(ParameterDialogs, SingleValueShowsItsNameAndReturnsTheTypedText) {
    mvequationstring value(u"2");
    // The dialog keeps a pointer to the caller's string and writes the result there, so the string
    // has to outlive Execute.
    mventersingleparameterdialog dialog(nullptr, &value);
    dialog.SetCaption(u"Enter Radius");
    dialog.SetLabels(mvstring(u"Radius"), mvstring(u"r"));
    std::u16string caption;
    std::u16string name;
    std::u16string message;
    // The script must be ready before Execute, which does not return until the dialog ends. Its
    // steps run inside that call, and the lambda copies what it sees into locals to be compared
    // afterwards.
    mvscripteddialogs script;
    script
        .Act([&](HWND window) {
            WCHAR text[64] = {};
            GetWindowTextW(window, text, 64);
            caption = text;
            name = ItemText(window, mventersingleparameterdialog::NameId);
            message = ItemText(window, mventersingleparameterdialog::MessageId);
            // The edit has the focus with its text selected from the start, so the typing below
            // replaces "2" without any click.
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), mventersingleparameterdialog::EditId);
            mvuserinput::TypeText(u"3*a"); // replaces the selected whole text
        })
        .Press(IDOK);
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(caption, u"Enter Radius");
    // The dialog adds the colon to the name; the message is shown as given.
    EXPECT_EQ(name, u"r:");
    EXPECT_EQ(message, u"Radius");
    EXPECT_EQ(value, u"3\u00D7a") << "typed with the maths keys";
    // The typed asterisk is shown as a multiplication sign, while the internal form keeps the
    // asterisk.
    EXPECT_EQ(value.GetInternalForm(), u"3*a");
}

TEST_F(ParameterDialogs, SingleValueWithoutANameKeepsTheTemplateTextAndPlainMode) {
    mvequationstring value;
    mventersingleparameterdialog dialog(nullptr, &value);
    // This flag switches off the translation of typed signs, so the same keys as in the test
    // before give a different text.
    dialog.flags = mventersingleparameterdialog::PLAIN_TEXT;
    std::u16string name = u"?";
    mvscripteddialogs script;
    script
        .Act([&](HWND window) {
            name = ItemText(window, mventersingleparameterdialog::NameId);
            mvuserinput::TypeText(u"3*a");
        })
        .Press(IDOK);
    EXPECT_EQ(dialog.Execute(), IDOK);
    // With no labels set, no colon is added to the empty name either.
    EXPECT_EQ(name, u"");
    EXPECT_EQ(value, u"3*a") << "plain text is not translated";
}

TEST_F(ParameterDialogs, DoubleValuesRemovedAndDisabledByFlags) {
    mvequationstringpair values{mvequationstring(u"1"), mvequationstring(u"2")};
    mventerdoubleparametersdialog dialog(nullptr, &values);
    // The first value is taken off the dialog altogether, name and edit, and the second keeps its
    // place and its label.
    dialog.flags = mventerdoubleparametersdialog::REMOVE_FIRST;
    std::u16string message;
    std::u16string names[2];
    bool shown[2] = {};
    mvscripteddialogs script;
    script
        .Act([&](HWND window) {
            message = ItemText(window, mventerdoubleparametersdialog::MessageId);
            names[0] = ItemText(window, mventerdoubleparametersdialog::NameIds[0]);
            names[1] = ItemText(window, mventerdoubleparametersdialog::NameIds[1]);
            shown[0] = Shown(window, mventerdoubleparametersdialog::EditIds[0]);
            shown[1] = Shown(window, mventerdoubleparametersdialog::EditIds[1]);
            // Typed keys go to whatever has the focus, so the edit is focused first. It is emptied
            // before typing so that the result is "7" whatever was selected in the old "2".
            SetFocus(GetDlgItem(window, mventerdoubleparametersdialog::EditIds[1]));
            SetDlgItemTextW(window, mventerdoubleparametersdialog::EditIds[1], u"");
            mvuserinput::TypeText(u"7");
        })
        .Press(IDOK);
    EXPECT_EQ(dialog.Execute(), IDOK);
    // No labels were set, so the message and "y:" are the dialog's own defaults.
    EXPECT_EQ(message, u"Co-ordinates");
    EXPECT_EQ(names[0], u"");
    EXPECT_EQ(names[1], u"y:");
    EXPECT_FALSE(shown[0]);
    EXPECT_TRUE(shown[1]);
    // A removed value is not written back as empty: the caller's "1" survives OK.
    EXPECT_EQ(values.first, u"1");
    EXPECT_EQ(values.second, u"7");
}

TEST_F(ParameterDialogs, CancelLeavesTheBufferAsTheCallerFilledIt) {
    mvequationstringtriple values{mvequationstring(u"a"), mvequationstring(u"b"), mvequationstring(u"c")};
    mventertripleparametersdialog dialog(nullptr, &values);
    dialog.SetLabels(mvstring(u"Point"), mvstring(u"p"), mvstring(u"q"), mvstring(u"r"));
    // The two flags fall on different values, so the test can tell a disabled edit, which stays on
    // the dialog, from a removed one.
    dialog.flags = 0x2 | 0x20; // second disabled, third removed
    bool enabled[3] = {};
    // This starts as the opposite of what is expected, so a script that never ran would fail the
    // test.
    bool thirdShown = true;
    std::u16string thirdName = u"?";
    mvscripteddialogs script;
    script
        .Act([&](HWND window) {
            for (int i = 0; i < 3; ++i) {
                enabled[i] = Enabled(window, mventertripleparametersdialog::EditIds[i]);
            }
            thirdShown = Shown(window, mventertripleparametersdialog::EditIds[2]);
            thirdName = ItemText(window, mventertripleparametersdialog::NameIds[2]);
            // Something is typed before cancelling; without a change in an edit, the untouched
            // buffer would prove nothing.
            mvuserinput::TypeText(u"9");
        })
        .Cancel();
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_TRUE(enabled[0]);
    EXPECT_FALSE(enabled[1]);
    EXPECT_FALSE(thirdShown);
    EXPECT_EQ(thirdName, u"");
    // All three are compared, as the typed 9 must not reach any of them, nor may the disabled or
    // removed value be cleared.
    EXPECT_EQ(values.first, u"a");
    EXPECT_EQ(values.second, u"b");
    EXPECT_EQ(values.third, u"c");
}

TEST_F(ParameterDialogs, TextsStopAt255Characters) {
    mvequationstring value;
    mventersingleparameterdialog dialog(nullptr, &value);
    mvscripteddialogs script;
    // The typing goes well past the limit: of 300 digits the first 254 are kept and the others are
    // dropped, while OK still works.
    script.Act([](HWND) { mvuserinput::TypeText(std::u16string(300, u'7')); }).Press(IDOK);
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(value.GetLength(), 254) << "the limit of 255 counts the terminator";
}

TEST_F(ParameterDialogs, SelectableValueLockedAndChosen) {
    mventerselectableparameterdialog::mvtransfer values;
    // The flags in the transfer say which value is chosen on entry: here the second.
    values.chosen[0] = 0;
    values.chosen[1] = 1;
    values.values[0] = mvequationstring(u"1");
    values.values[1] = mvequationstring(u"2");
    values.values[2] = mvequationstring(u"3");
    mventerselectableparameterdialog dialog(nullptr, &values);
    // Locking takes away the first value's radio button as well as its edit, so the user cannot
    // choose it.
    dialog.flags = mventerselectableparameterdialog::LOCK_FIRST;
    bool edits[3] = {};
    bool firstRadio = true;
    std::u16string names[3];
    mvscripteddialogs script;
    script
        .Act([&](HWND window) {
            for (int i = 0; i < 3; ++i) {
                edits[i] = Enabled(window, mventerselectableparameterdialog::EditIds[i]);
                names[i] = ItemText(window, mventerselectableparameterdialog::NameIds[i]);
            }
            firstRadio = Enabled(window, mventerselectableparameterdialog::RadioIds[0]);
            SetFocus(GetDlgItem(window, mventerselectableparameterdialog::EditIds[1]));
            SetDlgItemTextW(window, mventerselectableparameterdialog::EditIds[1], u"");
            mvuserinput::TypeText(u"5");
        })
        .Press(IDOK);
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_FALSE(edits[0]);
    EXPECT_TRUE(edits[1]);
    // The third value is neither locked nor removed; its edit is disabled simply because another
    // value is chosen.
    EXPECT_FALSE(edits[2]);
    EXPECT_FALSE(firstRadio);
    EXPECT_EQ(names[0], u"x:");
    EXPECT_EQ(names[2], u"z:");
    // The choice comes back in two ways that must agree: the index in the dialog and the flag in
    // the transfer.
    EXPECT_EQ(dialog.chosenIndex, 1);
    EXPECT_EQ(values.values[1], u"5");
    EXPECT_EQ(values.chosen[1], 1);
}

TEST_F(ParameterDialogs, ClickingARadioMovesTheChoice) {
    mventerselectableparameterdialog::mvtransfer values;
    mventerselectableparameterdialog dialog(nullptr, &values);
    // The bit is one place below the 0x20 that removes the third value in the triple dialog.
    dialog.flags = 0x10; // the second value removed
    bool edits[3] = {};
    bool secondRadioShown = true;
    mvscripteddialogs script;
    script
        .Act([&](HWND window) {
            HWND third = GetDlgItem(window, mventerselectableparameterdialog::RadioIds[2]);
            mvuserinput::Click(third, {3, 3});
            // The click is only input until the messages are handled, so they are pumped before
            // the edits are read. Otherwise the old choice could still be seen.
            mvmessagepump::PumpPending();
            for (int i = 0; i < 3; ++i) {
                edits[i] = Enabled(window, mventerselectableparameterdialog::EditIds[i]);
            }
            secondRadioShown = Shown(window, mventerselectableparameterdialog::RadioIds[1]);
        })
        .Press(IDOK);
    EXPECT_EQ(dialog.Execute(), IDOK);
    // The edits follow the radio: the newly chosen value can be typed into and the former one
    // cannot. On OK the old flag is cleared too, so that one choice remains.
    EXPECT_FALSE(edits[0]);
    EXPECT_TRUE(edits[2]);
    EXPECT_FALSE(secondRadioShown);
    EXPECT_EQ(dialog.chosenIndex, 2);
    EXPECT_EQ(values.chosen[2], 1);
    EXPECT_EQ(values.chosen[0], 0);
}

TEST_F(ParameterDialogs, AttachmentChoicesShowTheCallersTexts) {
    mvselectattachmentdialog::mvtransfer choice;
    mvselectattachmentdialog dialog(nullptr, &choice);
    // Both start at a text the dialog would not show, so the empty captions below are known to
    // have been read.
    std::u16string captions[2] = {u"?", u"?"};
    mvscripteddialogs script;
    script
        .Act([&](HWND window) {
            captions[0] = ItemText(window, mvselectattachmentdialog::FirstChoiceId);
            captions[1] = ItemText(window, mvselectattachmentdialog::SecondChoiceId);
            // The transfer is left as constructed and nothing is clicked, so this checks the
            // initial choice, which OK then returns as first = 1 and second = 0.
            EXPECT_EQ(IsDlgButtonChecked(window, mvselectattachmentdialog::FirstChoiceId), BST_CHECKED);
        })
        .Press(IDOK);
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(captions[0], u"");
    EXPECT_EQ(captions[1], u"");
    EXPECT_EQ(choice.first, 1);
    EXPECT_EQ(choice.second, 0);
}

} // namespace
