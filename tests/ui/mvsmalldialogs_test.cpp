// The small one-question dialogs run as a user would: the table of values
// refuses too many values and steps that never reach the end and stays
// open; the best-fit order keeps to its range; the distribution is chosen
// by its radio button.
#include <gtest/gtest.h>

#include <string>

#include "core/mvequationstring.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvuserinput.h"
#include "tests/platform/win/dialog_testing.h"
#include "ui/mvbestfitpolynomialdialog.h"
#include "ui/mvselectdistributiondialog.h"
#include "ui/mvtableofvaluesdialog.h"

namespace {

std::u16string ItemText(HWND dialog, int id) {
    WCHAR text[512] = {};
    GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

using SmallDialogs = mvdialogtest;

// OK with the step typed: the table closes, or the message of too many
// values shows (its OK pressed) and the dialog stays open to be cancelled.
TEST_F(SmallDialogs, TheTableOfValuesRefusesTooManyValuesAndEndlessSteps) {
    const struct {
        const char16_t* step;
        bool closes;
    } cases[] = {{u"1", true}, {u"0.5", false}, {u"-1", false}, {u"0", false}, {u"2/0", true}, {u"q+", true}};
    for (const auto& c : cases) {
        mvtableofvaluesdialog::mvtransfer transfer;
        std::u16string(u"x-min:").copy(transfer.labels[0], 6);
        transfer.minimum = mvequationstring(u"0");
        transfer.maximum = mvequationstring(u"10000");
        transfer.step = mvequationstring(u"1");
        mvtableofvaluesdialog dialog(nullptr, &transfer);
        std::u16string label;
        mvscripteddialogs script;
        script.Act([&](HWND window) {
            label = ItemText(window, mvtableofvaluesdialog::LabelIds[0]);
            SetDlgItemTextW(window, mvtableofvaluesdialog::EditIds[2], c.step);
        });
        script.Press(IDOK);
        if (!c.closes) {
            script.Press(IDOK).Cancel();
        }
        EXPECT_EQ(dialog.Execute(), c.closes ? IDOK : IDCANCEL) << std::string(c.step, c.step + 3);
        EXPECT_EQ(label, u"x-min:");
        const size_t messages = c.closes ? 0U : 1U;
        ASSERT_EQ(script.Asked().size(), messages + 1);
        if (!c.closes) {
            EXPECT_EQ(script.Asked()[1].text,
                      u"It is not possible to have more than 10000 values in the table");
            EXPECT_EQ(script.Asked()[1].caption, u"Mirovanta Error");
        }
        EXPECT_EQ(script.Unused(), 0U);
    }
}

// Highest order 3: the arrows stop at 3 and a typed 4 is refused on OK
// with the validator's message, the dialog staying open.
TEST_F(SmallDialogs, TheBestFitOrderKeepsToItsRange) {
    mvbestfitpolynomialdialog::mvtransfer transfer;
    std::u16string(u"2").copy(transfer.order, 1);
    mvbestfitpolynomialdialog dialog(nullptr, &transfer);
    dialog.highestOrder = 3;
    int low = 0;
    int high = 0;
    mvscripteddialogs script;
    script.Act([&](HWND window) {
        SendMessageW(GetDlgItem(window, mvbestfitpolynomialdialog::OrderUpDownId), UDM_GETRANGE32,
                     reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
        SetDlgItemTextW(window, mvbestfitpolynomialdialog::OrderEditId, u"4");
    });
    script.Press(IDOK).Press(IDOK);
    script.Act([](HWND window) { SetDlgItemTextW(window, mvbestfitpolynomialdialog::OrderEditId, u"3"); });
    script.Press(IDOK);
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 3);
    EXPECT_EQ(std::u16string(transfer.order), u"3");
    ASSERT_EQ(script.Asked().size(), 2U);
    EXPECT_EQ(script.Asked()[1].text, u"Value is not in the range 1 to 3.");
}

TEST_F(SmallDialogs, TheDistributionIsTheCheckedRadioButton) {
    mvselectdistributiondialog::mvtransfer transfer;
    mvselectdistributiondialog dialog(nullptr, &transfer);
    mvscripteddialogs script;
    script.Act([](HWND window) {
        mvuserinput::Click(GetDlgItem(window, mvselectdistributiondialog::FirstChoiceId + 5), {4, 4});
    });
    script.Press(IDOK);
    EXPECT_EQ(dialog.Execute(), IDOK);
    for (int index = 0; index < mvselectdistributiondialog::ChoiceCount; ++index) {
        EXPECT_EQ(transfer.states[index], index == 5 ? 1 : 0) << index;
    }
}

} // namespace
