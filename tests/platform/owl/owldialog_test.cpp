// Dialogs of the class library over the platform's dialog manager: modal
// and modeless runs driven by keys as a user would, transfer buffers laid
// out as the program's records, validators, and the dialog procedure's
// share of the messages.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/owl/TApplication.h"
#include "platform/owl/TButton.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TDialog.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TListBox.h"
#include "platform/owl/TListBoxData.h"
#include "platform/owl/TModule.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TRangeValidator.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

constexpr int EntryDialogId = 700;
constexpr int RangeDialogId = 701;
// Both templates use this id for their edit, so ItemText and FocusedId work the same way for
// either dialog.
constexpr int NameId = 101;
constexpr int ShowId = 102;
constexpr int FirstId = 103;
constexpr int SecondId = 104;
constexpr int ListId = 105;
constexpr int ExtraId = 106;

// Edit, check box, two radio buttons and a list box, then the buttons; in
// template order, which is the tab order.
mvdialogtemplate EntryTemplate() {
    // WS_GROUP on First and again on the list box encloses the two radio buttons, so the arrow
    // keys move only between them. Second has no WS_TABSTOP of its own: Tab enters the group at
    // its checked button and leaves for the list box.
    return DialogTemplate(
        u"Entry", {0, 0, 200, 150},
        {
            Item(u"Edit", u"", NameId, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, {10, 10, 120, 12}),
            Item(u"Button", u"Show", ShowId, BS_AUTOCHECKBOX | WS_TABSTOP, {10, 28, 120, 10}),
            Item(u"Button", u"First", FirstId, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, {10, 42, 60, 10}),
            Item(u"Button", u"Second", SecondId, BS_AUTORADIOBUTTON, {80, 42, 60, 10}),
            Item(u"ListBox", u"", ListId, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP,
                 {10, 56, 120, 50}),
            Item(u"Button", u"Extra", ExtraId, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, {140, 56, 50, 14}),
            Item(u"Button", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, {10, 120, 50, 14}),
            Item(u"Button", u"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, {70, 120, 50, 14}),
            Item(u"Button", u"Help", IDHELP, BS_PUSHBUTTON | WS_TABSTOP, {130, 120, 50, 14}),
        });
}

mvdialogtemplate RangeTemplate() {
    // Tab goes from the edit to OK, and Shift+Tab from the edit wraps round to Cancel, the last
    // item. The focus test relies on both.
    return DialogTemplate(
        u"Divisions", {0, 0, 120, 60},
        {
            Item(u"Edit", u"", NameId, WS_BORDER | WS_TABSTOP, {10, 10, 60, 12}),
            Item(u"Button", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, {10, 36, 40, 14}),
            Item(u"Button", u"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, {60, 36, 40, 14}),
        });
}

TModule& DialogResources() {
    // Made on the first call and kept until the program ends, as the dialogs hold its address.
    static TModule module(u"owldialogs", DialogModule("owldialogs", {{EntryDialogId, EntryTemplate()},
                                                                     {RangeDialogId, RangeTemplate()}}));
    return module;
}

// The record whose members follow the order in which the dialog makes its controls.
struct TEntryTransfer {
    // The length has to equal the 20 that TEntryDialog gives its TEdit, because the fields behind
    // it are found by its size.
    WCHAR name[20] = u"old";
    // Each check box and radio button takes one 16-bit field holding its BST_ state.
    uint16_t show = BST_UNCHECKED;
    uint16_t first = BST_CHECKED;
    uint16_t second = BST_UNCHECKED;
    TListBoxData list;

    TEntryTransfer() {
        list.AddString(u"alpha");
        // The selected item is in the middle, so an arrow key can move it and a cancelled run can
        // be told from an accepted one.
        list.AddString(u"beta", true);
        list.AddString(u"gamma");
    }
};

class TEntryDialog : public TDialog {
public:
    explicit TEntryDialog(TEntryTransfer& transfer, TWindow* parent = nullptr)
        : TDialog(parent, EntryDialogId, &DialogResources()) {
        // The order of these lines is the layout of TEntryTransfer: edit, check box, two radio
        // buttons, list box. Moving one without its field would make the controls read each
        // other's data. The objects attach to the template's controls by id.
        new TEdit(this, NameId, 20);
        new TCheckBox(this, ShowId);
        new TRadioButton(this, FirstId);
        new TRadioButton(this, SecondId);
        new TListBox(this, ListId);
        // Has no field in the record, as a push button holds nothing to transfer.
        new TButton(this, ExtraId);
        // Only the address is handed over, and an accepted run writes back through it, so the
        // record has to outlive the dialog. The tests declare it first.
        SetTransferBuffer(&transfer);
    }

    std::vector<int> procedureCommands;
    int helps = 0;

    // Notes the command ids that get this far and passes everything on to the base. A command
    // taken by a response table does not arrive here.
    INT_PTR DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) {
            procedureCommands.push_back(LOWORD(wParam));
        }
        return TDialog::DialogFunction(message, wParam, lParam);
    }

protected:
    void CmHelp() { ++helps; }

    DECLARE_RESPONSE_TABLE(TEntryDialog);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TEntryDialog, TDialog)
    EV_COMMAND(IDHELP, CmHelp),
END_RESPONSE_TABLE;
// clang-format on

int FocusedId() {
    return GetDlgCtrlID(GetFocus());
}

std::u16string ItemText(HWND dialog, int id) {
    // Cleared first, so an item without text gives an empty string; longer text is cut to 63
    // characters.
    WCHAR text[64] = {};
    GetDlgItemTextW(dialog, id, text, 64);
    return text;
}

using OwlDialog = mvdialogtest;

TEST_F(OwlDialog, TypedKeysTabAndEnterFillTheTransferBuffer) {
    TEntryTransfer transfer;
    TEntryDialog dialog(transfer);
    std::vector<int> focus;
    std::u16string shownName;
    mvscripteddialogs script;
    // The steps are laid down before Execute, which does not return until the dialog has closed.
    // Keys pressed in one step take effect after it, so each step reads the focus that the Tab of
    // the step before has moved.
    script
        .Act([&](HWND window) {
            shownName = ItemText(window, NameId);
            focus.push_back(FocusedId());
            mvuserinput::TypeText(u"Curve");
            mvuserinput::PressKey(VK_TAB);
        })
        .Act([&](HWND) {
            focus.push_back(FocusedId());
            // Space ticks the check box that has the focus.
            mvuserinput::PressKey(VK_SPACE);
            mvuserinput::PressKey(VK_TAB);
        })
        .Act([&](HWND) {
            focus.push_back(FocusedId());
            // The right arrow goes from First to Second, and being automatic radio buttons they
            // move the check mark along with the focus.
            mvuserinput::PressKey(VK_RIGHT);
            mvuserinput::PressKey(VK_TAB);
        })
        .Act([&](HWND) {
            focus.push_back(FocusedId());
            // Moves the list's selection from "beta" to "gamma"; Return then presses OK, the
            // default button.
            mvuserinput::PressKey(VK_DOWN);
            mvuserinput::PressKey(VK_RETURN);
        });

    EXPECT_EQ(dialog.Execute(), IDOK);
    // Zero means that all four steps ran, so the dialog did not close early.
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(shownName, u"old") << "the buffer filled the edit";
    EXPECT_EQ(focus, (std::vector<int>{NameId, ShowId, FirstId, ListId}))
        << "Tab walks the template order, landing on the checked radio button of the group";
    EXPECT_EQ(std::u16string(transfer.name), u"Curve") << "typing replaced the selected text";
    EXPECT_EQ(transfer.show, BST_CHECKED);
    EXPECT_EQ(transfer.first, BST_UNCHECKED);
    EXPECT_EQ(transfer.second, BST_CHECKED);
    ASSERT_EQ(transfer.list.GetSelIndices(), std::vector<int>{2});
    WCHAR selected[16];
    transfer.list.GetSelString(selected, 16);
    EXPECT_EQ(std::u16string(selected), u"gamma");
    EXPECT_EQ(transfer.list.GetStrings().size(), 3u);
    EXPECT_EQ(dialog.GetHandle(), nullptr) << "the window is gone, the object stays";
}

TEST_F(OwlDialog, EscapeCancelsAndLeavesTheBufferAsItWas) {
    TEntryTransfer transfer;
    TEntryDialog dialog(transfer);
    mvscripteddialogs script;
    script.Act([](HWND) {
        // The edit and the check box are both changed before Escape, so the buffer stays as it was
        // only if cancelling skips the transfer back.
        mvuserinput::TypeText(u"zzz");
        mvuserinput::PressKey(VK_TAB);
        mvuserinput::PressKey(VK_SPACE);
        mvuserinput::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_EQ(std::u16string(transfer.name), u"old");
    EXPECT_EQ(transfer.show, BST_UNCHECKED);
    EXPECT_EQ(transfer.first, BST_CHECKED);
    EXPECT_EQ(transfer.list.GetSelIndices(), std::vector<int>{1});

    // The same object runs again, with what the buffer holds.
    script.Act([](HWND window) {
        EXPECT_EQ(ItemText(window, NameId), u"old");
        mvuserinput::PressKey(VK_RETURN);
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
}

TEST_F(OwlDialog, TablesComeFirstThenTheDialogProcedure) {
    TEntryTransfer transfer;
    TEntryDialog dialog(transfer);
    // Set before the window exists, and used in place of the template's "Entry".
    dialog.SetCaption(u"Edit Entry");
    mvscripteddialogs script;
    std::u16string caption;
    script
        .Act([&](HWND window) {
            WCHAR text[32] = {};
            GetWindowTextW(window, text, 32);
            caption = text;
        })
        .Press(IDHELP)
        .Press(ExtraId)
        .Cancel();
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_EQ(caption, u"Edit Entry");
    EXPECT_EQ(dialog.helps, 1) << "the derived table took Help";
    // Searched for and not compared as a whole list, because the controls and Cancel may send
    // commands of their own.
    EXPECT_NE(std::find(dialog.procedureCommands.begin(), dialog.procedureCommands.end(), ExtraId),
              dialog.procedureCommands.end())
        << "a command no table takes reaches the dialog procedure";
    // Help was taken by the EV_COMMAND entry, so the dialog procedure must not see it a second
    // time.
    EXPECT_EQ(std::find(dialog.procedureCommands.begin(), dialog.procedureCommands.end(), IDHELP),
              dialog.procedureCommands.end());
}

class TRangeDialog : public TDialog {
public:
    // Taking the array by reference fixes its length at compile time: only an array of exactly the
    // 10 characters that the edit transfers is accepted.
    explicit TRangeDialog(WCHAR (&divisions)[10]) : TDialog(nullptr, RangeDialogId, &DialogResources()) {
        edit = new TEdit(this, NameId, 10);
        SetTransferBuffer(&divisions);
    }
    void SetupWindow() override {
        TDialog::SetupWindow();
        // Set after the base set-up, each time the window is made, so every run gets a new
        // validator.
        edit->SetValidator(new TRangeValidator(1, 1000));
    }
    TEdit* edit;
};

TEST_F(OwlDialog, ARangeValidatorRefusesOkWithItsMessage) {
    WCHAR divisions[10] = u"10";
    TRangeDialog dialog(divisions);
    mvscripteddialogs script;
    script
        .Act([](HWND) {
            // The x is refused as it is typed, leaving "2000". Every character of that is allowed,
            // but the number is above 1000, so Return brings up the message box and the dialog
            // stays open.
            mvuserinput::TypeText(u"20x00");
            mvuserinput::PressKey(VK_RETURN);
        })
        .Press(IDOK) // the message box
        .Act([](HWND window) {
            EXPECT_EQ(ItemText(window, NameId), u"2000") << "the letter was refused as it was typed";
            EXPECT_EQ(FocusedId(), NameId);
            // Replaces "2000" instead of adding to it, so the text was selected when the focus
            // came back. 999 is in the range and OK goes through.
            mvuserinput::TypeText(u"999");
            mvuserinput::PressKey(VK_RETURN);
        });
    EXPECT_EQ(dialog.Execute(), IDOK);
    // Two windows were opened, the dialog and one message box; accepting 999 added no other. The
    // count has to hold before the entries are read by index.
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[0].kind, mvdialogkind::Dialog);
    EXPECT_EQ(script.Asked()[1].kind, mvdialogkind::MessageBox);
    EXPECT_EQ(script.Asked()[1].text, u"Value is not in the range 1 to 1000.");
    EXPECT_EQ(std::u16string(divisions), u"999");
}

TEST_F(OwlDialog, LeavingAnInvalidEditReportsItAndTakesTheFocusBack) {
    WCHAR divisions[10] = u"10";
    TRangeDialog dialog(divisions);
    mvscripteddialogs script;
    script
        .Act([](HWND) {
            // A zero may be typed but is below the minimum of 1. Here moving the focus brings up
            // the message, without OK being pressed.
            mvuserinput::TypeText(u"0");
            mvuserinput::PressKey(VK_TAB); // to OK
        })
        .Press(IDOK) // the message box
        .Act([](HWND) {
            EXPECT_EQ(FocusedId(), NameId) << "the focus came back to the edit";
            // Leaving for Cancel is no reason to complain.
            mvuserinput::KeyDown(VK_SHIFT);
            mvuserinput::PressKey(VK_TAB);
            mvuserinput::KeyUp(VK_SHIFT);
        })
        .Act([](HWND) {
            // Reaching Cancel with the zero still in the edit shows that the value was not checked
            // on this way out; the two entries in Asked() below confirm that no second message
            // came.
            EXPECT_EQ(FocusedId(), IDCANCEL);
            mvuserinput::PressKey(VK_ESCAPE);
        });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_EQ(script.Unused(), 0u);
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].text, u"Value is not in the range 1 to 1000.");
    EXPECT_EQ(std::u16string(divisions), u"10");
}

TEST(OwlRangeValidator, AcceptsANumberInTheRangeAtTheStart) {
    TRangeValidator validator(-5, 30);
    // Both ends of the range are valid and the values next to them are not. A sign without digits
    // is no number, and 99999999999, too large for a 32-bit int, has to be refused and not wrap
    // round into the range.
    const struct {
        const char16_t* text;
        bool valid;
    } cases[] = {{u"30", true},  {u"-5", true}, {u"+7", true}, {u"31", false},
                 {u"-6", false}, {u"", false},  {u"-", false}, {u"99999999999", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(validator.IsValid(c.text), c.valid)
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    }
    // While typing, only the characters are judged and not the value: "-12" passes although it is
    // below -5, and a blank is refused.
    EXPECT_TRUE(validator.IsValidInput(u"-12"));
    EXPECT_FALSE(validator.IsValidInput(u"1 2"));
    TRangeValidator positive(1, 10);
    EXPECT_FALSE(positive.IsValidInput(u"-1")) << "no minus when the minimum is not negative";
}

TEST_F(OwlDialog, ABufferTooSmallForTheControlsIsLeftAlone) {
    // Holds the name field alone, which is less than the dialog's controls take together.
    struct TShort {
        WCHAR name[20] = u"kept";
    } shortBuffer;
    TEntryTransfer transfer;
    TEntryDialog dialog(transfer);
    // Replaces the full record that the constructor had set.
    dialog.SetTransferBuffer(&shortBuffer);
    mvscripteddialogs script;
    script.Act([](HWND window) {
        // The name alone would have fitted, but a buffer that is too small is not used in part.
        EXPECT_EQ(ItemText(window, NameId), u"") << "nothing was transferred into the controls";
        mvuserinput::PressKey(VK_RETURN);
    });
    // The message is written while the dialog runs, so the capture has to begin before Execute.
    testing::internal::CaptureStderr();
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("transfer buffer"), std::string::npos);
    EXPECT_EQ(std::u16string(shortBuffer.name), u"kept");
}

TEST_F(OwlDialog, AModelessDialogTakesItsKeysThroughTheApplicationLoop) {
    TApplication application(u"modeless");
    TEntryTransfer transfer;
    auto* dialog = new TEntryDialog(transfer);
    // Create returns at once, unlike Execute, so the test has to pump the messages itself.
    ASSERT_TRUE(dialog->Create());
    ShowWindow(*dialog, SW_SHOW);
    // Works through the queue and returns when it is empty, so it does not block. A message for
    // which ProcessAppMsg gives true has been dealt with, for instance as a dialog key, and must
    // not be dispatched again.
    auto pump = [&] {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!application.ProcessAppMsg(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    };
    // Lets the dialog settle its focus before anything is typed.
    pump();
    EXPECT_EQ(FocusedId(), NameId);
    mvuserinput::TypeText(u"Loop");
    mvuserinput::PressKey(VK_TAB);
    pump();
    EXPECT_EQ(FocusedId(), ShowId);
    // The focus is on the check box, yet Return presses OK, the default button. That works only
    // because the application offers its messages to the modeless dialog.
    mvuserinput::PressKey(VK_RETURN);
    pump();
    EXPECT_FALSE(dialog->IsWindow()) << "OK ended the modeless dialog";
    EXPECT_EQ(std::u16string(transfer.name), u"Loop");
    // Closing ended only the window; the object was made with new and is deleted here, after its
    // last use.
    delete dialog;
}

} // namespace
