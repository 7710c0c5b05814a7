// The equation history dialog driven by mouse clicks as a user would: the
// chosen entries come back in list order on OK, on a double click and on
// Cancel, the history's cursor follows the selection, and the page's
// equation list pastes from the history through it.
#include "app/mvhistorydialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvdoublelistcontrol.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationlist.h"
#include "objects3d/equations/mv3dequation.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

// Drives the equation history dialog with scripted clicks and checks which entries it hands back.
// The fixture fills a history with three equations; a test queues its clicks and answers in a
// script, then Run shows the dialog, which takes them in order, and keeps the chosen list for the
// checks. The script must therefore be filled before Run. The last test goes through an equation
// list instead, which opens the dialog itself.
class HistoryDialog : public mvdialogtest {
protected:
    void SetUp() override {
        mvdialogtest::SetUp();
        for (const char16_t* text : {u"y=x", u"y=2x", u"y=x^2"}) {
            auto* entry = new mvequation();
            entry->SetName(mvstring(u"Equation"));
            entry->SetText(mvstring(text));
            entry->PrepareText(1);
            history.GetInstance()->Append(entry);
        }
    }

    // The chosen list is fetched whatever the result is, and before the dialog goes out of scope,
    // so that tests can read it afterwards.
    int Run() {
        mvhistorydialog dialog(history, nullptr, mvdoublelistcontrol::ExtendedSelection);
        const int result = dialog.Execute();
        chosen = dialog.GetChosenList();
        return result;
    }

    // The texts of the chosen entries, in order.
    std::vector<std::u16string> ChosenTexts() const {
        std::vector<std::u16string> texts;
        // An empty list has no head, so the loop does not run and the result is empty.
        for (const mvdoublelistnode* node = chosen.GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            texts.emplace_back(node->object->GetDescription().View());
        }
        return texts;
    }

    // The item's rectangle is in the list's client coordinates, the ones the click takes; four
    // pixels in from the corner is inside the entry.
    static POINT EntryPoint(HWND list, int index) {
        RECT item{};
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return POINT{item.left + 4, item.top + 4};
    }
    static HWND List(HWND dialog) { return GetDlgItem(dialog, mvhistorydialog::ListId); }
    // VK_SHIFT extends the selection to the entry and VK_CONTROL toggles it; 0 is a plain click,
    // which selects the entry alone.
    static void ClickEntry(HWND dialog, int index, UINT modifier = 0) {
        if (modifier != 0) {
            mvuserinput::KeyDown(modifier);
        }
        mvuserinput::Click(List(dialog), EntryPoint(List(dialog), index));
        // The key must come up again, or later clicks would still count as modified.
        if (modifier != 0) {
            mvuserinput::KeyUp(modifier);
        }
    }

    // Holds the locale at US English while the fixture lives, as the tests compare English texts.
    const mvscopedlocale english_{0x0409};
    mvdoublelist history;
    mvdoublelist chosen;
};

TEST_F(HistoryDialog, OkReturnsTheChosenEntriesInListOrder) {
    // -1 is no entry's index, so a step that never ran cannot pass for a cursor position.
    int cursorAfterFirstClick = -1;
    int cursorAfterSecondClick = -1;
    std::u16string caption;
    mvscripteddialogs script;
    script.Act([&](HWND dialog) { ClickEntry(dialog, 2); })
        .Act([&](HWND dialog) {
            cursorAfterFirstClick = history.GetCurrentIndex();
            // The range runs from entry 2 back to entry 0, so all three are selected, and the
            // result follows the list and not the order of the clicks.
            ClickEntry(dialog, 0, VK_SHIFT);
        })
        .Act([&](HWND dialog) {
            cursorAfterSecondClick = history.GetCurrentIndex();
            caption = TextOf(dialog);
        })
        .Press(IDOK);
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(caption, u"View History");
    EXPECT_EQ(cursorAfterFirstClick, 2);
    EXPECT_EQ(cursorAfterSecondClick, 0) << "the first of the selection";
    EXPECT_EQ(ChosenTexts(), (std::vector<std::u16string>{u"y=x", u"y=2x", u"y=x^2"}));
}

TEST_F(HistoryDialog, ADoubleClickClosesWithOkAndReturnsTheEntry) {
    mvscripteddialogs script;
    // No OK is queued: the double click alone has to close the dialog.
    script.Act([&](HWND dialog) { mvuserinput::DoubleClick(List(dialog), EntryPoint(List(dialog), 1)); });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(ChosenTexts(), std::vector<std::u16string>{u"y=2x"});
    EXPECT_EQ(chosen.GetInstance()->GetAt(0), history.GetInstance()->GetAt(1)) << "the entry itself, shared";
}

// The chosen list is filled although the result is IDCANCEL, so a caller that must ignore a
// cancelled choice has to look at the result.
TEST_F(HistoryDialog, CancelAlsoTakesTheSelection) {
    mvscripteddialogs script;
    script.Act([&](HWND dialog) { ClickEntry(dialog, 1); }).Cancel();
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(ChosenTexts(), std::vector<std::u16string>{u"y=2x"});
}

TEST_F(HistoryDialog, TheFirstEntryIsChosenUntilTheUserChoosesOthers) {
    {
        mvscripteddialogs script;
        script.Press(IDOK);
        EXPECT_EQ(Run(), IDOK);
        EXPECT_EQ(ChosenTexts(), std::vector<std::u16string>{u"y=x"});
    }
    mvscripteddialogs script;
    // The first entry is selected from the start, so a click with Ctrl takes it out and leaves
    // nothing chosen.
    script.Act([&](HWND dialog) { ClickEntry(dialog, 0, VK_CONTROL); }).Press(IDOK);
    EXPECT_EQ(Run(), IDOK);
    EXPECT_TRUE(ChosenTexts().empty());
    EXPECT_EQ(history.GetInstance()->GetCount(), 3) << "the history keeps its entries";
}

// The page's Paste Equation from History: copies keep their names unless
// the page has them (here all are "Equation", which the page has), and a
// 3D page's entry of the shared history is left out with a message.
TEST_F(HistoryDialog, TheEquationListPastesFromTheHistoryThroughIt) {
    TMVantaApp application;
    // AddFromHistory is given no history, so the application's must be in place before the call.
    application.EquationHistory = history;
    // Becomes entry 3, after the three 2D equations, and is the one to be refused.
    auto* solid = new mv3dequation();
    solid->name = mvstring(u"Surface");
    application.EquationHistory.GetInstance()->Append(solid);
    mvgrid grid;
    mvequationlist list;
    list.SetContext(&grid);
    auto* held = new mvequation();
    held->SetName(mvstring(u"Equation"));
    list.GetInstance()->Append(held);
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            ClickEntry(dialog, 0);
            ClickEntry(dialog, 2, VK_CONTROL);
            ClickEntry(dialog, 3, VK_CONTROL);
        })
        .Press(IDOK)
        .Press(IDOK); // the message
    // Two copies are added and the result is 1, so it is not the number of copies.
    EXPECT_EQ(list.AddFromHistory(nullptr), 1);
    EXPECT_EQ(script.Unused(), 0u);
    ASSERT_EQ(list.GetInstance()->GetCount(), 3);
    EXPECT_EQ(list.GetInstance()->GetAt(1)->GetDescription(), u"y=x");
    EXPECT_EQ(list.GetInstance()->GetAt(2)->GetDescription(), u"y=x^2");
    // The first copy takes "Equation 1", so the second has to go on to "Equation 2".
    EXPECT_EQ(list.GetInstance()->GetAt(1)->GetName(), u"Equation 1");
    EXPECT_EQ(list.GetInstance()->GetAt(2)->GetName(), u"Equation 2");
    EXPECT_NE(list.GetInstance()->GetAt(1), history.GetInstance()->GetAt(0)) << "a copy is pasted";
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].text,
              u"One or more of the selected equations are not valid 2D equations and have not been added");
}

} // namespace
