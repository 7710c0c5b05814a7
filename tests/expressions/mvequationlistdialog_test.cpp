// The View Equation List dialog over the page's list: deletions wait for
// OK (Cancel keeps every equation, OK releases them or, while the list
// defers removals, records them), Edit Equation follows the number of
// selected items, hiding and showing texts, duplicates, adding, and pasting
// from the history with its message about entries that are no equations.
#include "expressions/mvequationlistdialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/mvhistorydialog.h"
#include "core/mvdoublelistcontrol.h"
#include "mvtestpaths.h"
#include "platform/display/mvwindowimage.h"
#include "platform/win/locale.h"
#include "tests/expressions/mvequationlistuitesting.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

// An equation that notes when it is deleted.
class mvcountedequation : public mvequation {
public:
    // Keeps a reference to the caller's counter, so the counter must outlive the equation.
    explicit mvcountedequation(int& deletions) : deletions_(deletions) {}
    ~mvcountedequation() override { ++deletions_; }

private:
    int& deletions_;
};

// A history entry that is no equation.
class mvnotanequation : public mvobject {
public:
    mvstring GetName() const override { return mvstring(u"Data set"); }
};

// Runs the modal dialog from a script: a test queues its steps first, then calls Edit, which
// returns when the script has closed the dialog. The steps work on the open window, and the list,
// the deletion counter and the page's refresh count are checked afterwards.
class EquationListDialog : public mvdialogtest {
protected:
    void SetUp() override {
        mvdialogtest::SetUp();
        ASSERT_TRUE(page.Create());
        for (const char16_t* text : {u"y=x", u"y=2x", u"y=3x"}) {
            auto* equation = new mvcountedequation(deletions);
            // The name is made unique against the entries already in the list, so naming and
            // appending in turn gives Equation 1, 2 and 3.
            equation->SetName(list.MakeUniqueName(mvstring(u"Equation")));
            equation->SetText(mvstring(text));
            list.GetInstance()->Append(equation);
        }
    }
    void TearDown() override {
        page.Destroy();
        mvdialogtest::TearDown();
    }

    static mvequationlistdialog& DialogOf(HWND window) {
        // The cast gives null for any other window, so a script step may call this only on the
        // equation list dialog.
        return *dynamic_cast<mvequationlistdialog*>(TWindow::GetWindowPtr(window));
    }
    // Selects the items as the user would and lets the dialog hear of it.
    static void Select(HWND window, const std::vector<int>& items) {
        mvdoublelistcontrol& box = *DialogOf(window).GetListBox();
        // Index -1 addresses all items of a multiple-selection list box, so the old selection is
        // cleared before the new items are added.
        box.SetSel(-1, false);
        for (int item : items) {
            box.SetSel(item, true);
        }
        // Windows sends no LBN_SELCHANGE when a program changes the selection, so it is sent by
        // hand; without it the dialog would not update its buttons or the list's cursor.
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(mvequationlistdialog::ListId, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box.GetHandle()));
    }
    static void Click(HWND window, int id) {
        // The notification goes straight to the dialog and would arrive even if the button were
        // disabled, so tests of the enabled state ask IsWindowEnabled instead.
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
    }
    static std::vector<std::u16string> Items(HWND window) {
        mvdoublelistcontrol& box = *DialogOf(window).GetListBox();
        std::vector<std::u16string> items;
        for (int index = 0; index < box.GetCount(); ++index) {
            items.push_back(box.GetString(index));
        }
        return items;
    }
    static std::function<void(HWND)> DeleteItems(std::vector<int> items) {
        // The step runs later, inside Edit, so it holds its own copy of the item numbers.
        return [items](HWND window) {
            Select(window, items);
            Click(window, mvequationlistdialog::DeleteId);
        };
    }
    // Blocks until the dialog closes and returns its result, IDOK or IDCANCEL.
    int Edit() {
        mvstring caption;
        return list.Edit(&page, caption);
    }
    int Count() const { return list.GetInstance()->GetCount(); }
    mvequation& At(int index) const { return *dynamic_cast<mvequation*>(list.GetInstance()->GetAt(index)); }

    const mvscopedlocale english{0x0409};
    // Declared before the list and so destroyed after it: equations still in the list at the end
    // count their deletion here.
    int deletions = 0;
    mvtestpagewindow page;
    mvequationlist list;
};

TEST_F(EquationListDialog, CancelKeepsTheEquationsDeletedInTheDialog) {
    mvscripteddialogs script;
    // Two of three items go, so one is left in the box; the checks after Edit show that the list
    // itself still has three.
    script.Act(DeleteItems({0, 2})).Act([](HWND window) { EXPECT_EQ(Items(window).size(), 1u); }).Cancel();
    EXPECT_EQ(Edit(), IDCANCEL);
    EXPECT_EQ(script.Asked().front().caption, u"View Equation List");
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(page.refreshes, 0);
}

TEST_F(EquationListDialog, OkReleasesTheDeletedEquationsAndRefreshesThePage) {
    mvscripteddialogs script;
    script.Act(DeleteItems({0, 2})).Press(IDOK);
    EXPECT_EQ(Edit(), IDOK);
    // At(0) below needs an entry, so a wrong count has to stop the test here.
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(At(0).GetText(), u"y=2x");
    // The count comes from the destructors, so it shows that the objects were really deleted and
    // not just unlinked.
    EXPECT_EQ(deletions, 2);
    // Two deletions are applied together, so the page is told once.
    EXPECT_EQ(page.refreshes, 1);
}

TEST_F(EquationListDialog, DeferredRemovalsAreKeptAndRecorded) {
    list.deferRemovals = 1;
    mvscripteddialogs script;
    script.Act(DeleteItems({1})).Press(IDOK);
    EXPECT_EQ(Edit(), IDOK);
    EXPECT_EQ(Count(), 3);
    ASSERT_EQ(list.removedEquations.GetInstance()->GetCount(), 1);
    // The record holds the very object that is still in the list, at index 1, and not a copy of
    // it.
    EXPECT_EQ(list.removedEquations.GetInstance()->GetAt(0), &At(1));
    EXPECT_EQ(deletions, 0);
}

TEST_F(EquationListDialog, EditEquationNeedsExactlyOneSelectedItem) {
    mvscriptedequationdialog equationDialog;
    equationDialog.text = u"y=5x";
    mvscripteddialogs script;
    script
        .Act([](HWND window) {
            const HWND edit = GetDlgItem(window, mvequationlistdialog::EditId);
            // Nothing has been selected by the script yet, so this is the state in which the
            // dialog opens.
            EXPECT_TRUE(IsWindowEnabled(edit));
            Select(window, {0, 1});
            EXPECT_FALSE(IsWindowEnabled(edit));
            Select(window, {1});
            EXPECT_TRUE(IsWindowEnabled(edit));
            Click(window, mvequationlistdialog::EditId);
            // The item must show the new text while the dialog is still open.
            EXPECT_EQ(Items(window)[1], u"Equation 2: y=5x");
        })
        .Press(IDOK);
    EXPECT_EQ(Edit(), IDOK);
    EXPECT_EQ(equationDialog.runs, 1);
    EXPECT_EQ(At(1).GetText(), u"y=5x");
    EXPECT_EQ(list.GetInstance()->GetCurrentIndex(), 1) << "the cursor follows the selection";
}

TEST_F(EquationListDialog, HiddenTextsLeaveOnlyTheNameAndDeletedItemsStayAway) {
    mvscripteddialogs script;
    script
        .Act([](HWND window) {
            // Deleted first, while the equation is still in the list behind the dialog: updating
            // the box after hiding or showing must not bring the item back.
            DeleteItems({2})(window);
            Select(window, {0});
            Click(window, mvequationlistdialog::HideId);
            // The dialog drops the colon together with the hidden text, unlike the key, which
            // keeps it after the name.
            EXPECT_EQ(Items(window), (std::vector<std::u16string>{u"Equation 1", u"Equation 2: y=2x"}));
            Click(window, mvequationlistdialog::UnhideId);
            EXPECT_EQ(Items(window), (std::vector<std::u16string>{u"Equation 1: y=x", u"Equation 2: y=2x"}));
            // Hidden again before OK, so the flag checked after Edit is the one that was left set.
            Click(window, mvequationlistdialog::HideId);
        })
        .Press(IDOK);
    EXPECT_EQ(Edit(), IDOK);
    ASSERT_EQ(Count(), 2);
    EXPECT_NE(At(0).GetFlags() & mvequation::FLAG_HIDE_DESCRIPTION, 0u);
    // The description follows the flag and comes back empty, while the stored text is untouched,
    // which is why showing it again can restore it.
    EXPECT_TRUE(At(0).GetDescription().IsEmpty());
    EXPECT_EQ(At(0).GetText(), u"y=x") << "only the text is hidden";
}

TEST_F(EquationListDialog, UnhideIsDisabledWhenTheApplicationLocksHiddenEquations) {
    TMVantaApp application;
    // Set before Edit, so that the preference is already in force when the dialog sets up its
    // buttons.
    application.Preferences.DisableUnhide = 1;
    mvscripteddialogs script;
    script
        .Act([](HWND window) {
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, mvequationlistdialog::UnhideId)));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, mvequationlistdialog::HideId)));
            // BM_GETIMAGE returns the icon's handle, or zero if the button has none.
            EXPECT_NE(SendDlgItemMessageW(window, mvequationlistdialog::AddId, BM_GETIMAGE, IMAGE_ICON, 0),
                      0);
            EXPECT_TRUE(
                mvSaveWindowPng(window, (std::string(MV_BINARY_DIR) + "/view-equation-list.png").c_str()));
        })
        .Cancel();
    EXPECT_EQ(Edit(), IDCANCEL);
}

TEST_F(EquationListDialog, DuplicatesAndNewEquationsJoinThePageAtOnce) {
    mvaxisobjectdrawoptions thick;
    thick.lineThickness = 0.5;
    // Gives the third equation a thickness of its own, so that a copied drawing option can be told
    // from a default one.
    At(2).SetDrawOptions(thick, mvaxisobjectdrawoptions::CHANGE_LINE_THICKNESS);
    mvscriptedequationdialog equationDialog;
    equationDialog.text = u"y=7";
    mvscripteddialogs script;
    script
        .Act([](HWND window) {
            // Items 0 and 2 are copied in list order, so their copies become entries 3 and 4.
            Select(window, {0, 2});
            Click(window, mvequationlistdialog::DuplicateId);
            Click(window, mvequationlistdialog::AddId);
            // Three equations, two copies and one added make six.
            EXPECT_EQ(Items(window).size(), 6u);
        })
        .Cancel();
    EXPECT_EQ(Edit(), IDCANCEL);
    ASSERT_EQ(Count(), 6) << "additions do not wait for OK";
    EXPECT_EQ(At(3).GetName(), u"Equation 4");
    EXPECT_EQ(At(3).GetText(), u"y=x");
    EXPECT_EQ(At(3).GetDrawOptions().lineColour, TColor(0, 192, 0));
    EXPECT_EQ(At(4).GetName(), u"Equation 5");
    EXPECT_EQ(At(4).GetText(), u"y=3x");
    // The copies get new colours, and this one keeps the thickness of 0.5 from its source.
    EXPECT_EQ(At(4).GetDrawOptions().lineColour, TColor(0, 0, 192));
    EXPECT_DOUBLE_EQ(At(4).GetDrawOptions().lineThickness, 0.5);
    EXPECT_EQ(At(5).GetText(), u"y=7");
    EXPECT_EQ(At(5).GetName(), u"Equation 6");
}

TEST_F(EquationListDialog, PastingFromTheHistoryLeavesOutWhatIsNoEquation) {
    TMVantaApp application;
    auto* entry = new mvequation();
    entry->SetName(mvstring(u"Parabola"));
    entry->SetText(mvstring(u"y=x^2"));
    application.EquationHistory.GetInstance()->Append(entry);
    application.EquationHistory.GetInstance()->Append(new mvnotanequation());
    mvscripteddialogs script;
    // Paste opens the history dialog from inside this step, so the steps that follow answer the
    // history, then the message, and last the equation list itself.
    script.Act([](HWND window) { Click(window, mvequationlistdialog::PasteFromHistoryId); })
        .Act([](HWND history) {
            // Both entries chosen in the history dialog.
            SendDlgItemMessageW(history, mvhistorydialog::ListId, LB_SETSEL, TRUE, -1);
        })
        .Press(IDOK)
        .Press(IDOK) // the message
        .Press(IDOK);
    EXPECT_EQ(Edit(), IDOK);
    // The equation is added although the other entry is refused: one bad entry does not cancel the
    // paste.
    ASSERT_EQ(Count(), 4);
    // A pasted equation keeps its name from the history, while a duplicate is given a new one.
    EXPECT_EQ(At(3).GetName(), u"Parabola");
    EXPECT_EQ(At(3).GetText(), u"y=x^2");
    EXPECT_EQ(At(3).GetDrawOptions().lineColour, TColor(0, 192, 0));
    // The dialogs are recorded in the order they opened: the list, the history and then the
    // message, which is why the message is at index 2.
    ASSERT_EQ(script.Asked().size(), 3u);
    EXPECT_EQ(script.Asked()[2].text,
              u"One or more of the selected equations are not valid 2D equations and have not been added");
    EXPECT_EQ(script.Asked()[2].caption, u"Mirovanta Information");
    EXPECT_EQ(script.Asked()[2].style, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
}

} // namespace
