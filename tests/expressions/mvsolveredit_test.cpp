// The parent-order dialog of the solver objects ("Select Attachment"): the
// two parents' short details as the choices, the parents exchanged in the
// object and its dependants when the second is chosen, nothing changed on
// Cancel or with the first kept.
#include <gtest/gtest.h>

#include <string>

#include "expressions/mvequationsolverobject.h"
#include "expressions/mvintersectionsolverobject.h"
#include "tests/expressions/mvsolvertesting.h"
#include "tests/platform/win/dialog_testing.h"
#include "ui/mvselectattachmentdialog.h"

namespace {

// The curve y = x with a details text chosen by the test. It keeps only the pointer, so the text
// must outlive the curve, as a string literal does.
class mvnamedcurve : public mvfunctioncurve {
public:
    explicit mvnamedcurve(const char16_t* details)
        : mvfunctioncurve([](double x) { return x; }), details_(details) {}
    mvstring GetDetailsText(int) override { return mvstring(details_); }

private:
    const char16_t* details_;
};

// A dependant with two parent slots that records how they were changed.
class mvdependant : public mvaxisobject {
public:
    void SetParent(mvaxisobject* parent, int index) override { parents[index] = parent; }
    void RemoveParent(mvaxisobject* parent, int index) override {
        // The slot is cleared and counted only while it still holds the named parent. A removal
        // that comes after SetParent has put another object there changes nothing.
        if (parents[index] == parent) {
            parents[index] = nullptr;
            ++removals;
        }
    }
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override { return index < 2 ? parents[index] : nullptr; }
    mvaxisobject* parents[2] = {};
    int removals = 0;
};

std::u16string ItemText(HWND dialog, int id) {
    // The buffer takes 127 characters and a terminator, and longer texts are cut.
    WCHAR text[128] = {};
    GetDlgItemTextW(dialog, id, text, 128);
    return text;
}

using SolverEdit = mvdialogtest;

TEST_F(SolverEdit, ChoosingTheSecondExchangesTheParentsEverywhere) {
    mvnamedcurve first(u"Equation 1: y=x\u00B2\tdetails");
    mvnamedcurve second(u"Line");
    mvequationsolverobject solver;
    solver.SetParent(&first, 0);
    solver.SetParent(&second, 1);
    auto* dependant = new mvdependant; // the solver's child list owns it
    // Slot 0 holds a parent that is to be exchanged and slot 1 the solver itself, which must stay.
    dependant->parents[0] = &second;
    dependant->parents[1] = &solver;
    solver.AddChild(dependant);

    std::u16string shown[2];
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            shown[0] = ItemText(dialog, mvselectattachmentdialog::FirstChoiceId);
            shown[1] = ItemText(dialog, mvselectattachmentdialog::SecondChoiceId);
            // CheckRadioButton sets the button states without sending a click, so the choice is
            // carried by the states alone when OK is pressed.
            CheckRadioButton(dialog, mvselectattachmentdialog::FirstChoiceId,
                             mvselectattachmentdialog::SecondChoiceId,
                             mvselectattachmentdialog::SecondChoiceId);
        })
        .Press(IDOK);
    mvstring caption;
    EXPECT_EQ(solver.Edit(nullptr, caption), IDOK);
    // The choice shows only the part of the details before the tab.
    EXPECT_EQ(shown[0], u"Equation 1: y=x\u00B2");
    EXPECT_EQ(shown[1], u"Line");
    EXPECT_EQ(solver.GetParent(0), &second);
    EXPECT_EQ(solver.GetParent(1), &first);
    EXPECT_EQ(dependant->parents[0], &first);
    EXPECT_EQ(dependant->parents[1], &solver);
    // One removal shows that the old parent was taken out before the new one was set; in the other
    // order slot 0 would already hold first and the count would stay 0.
    EXPECT_EQ(dependant->removals, 1);
}

TEST_F(SolverEdit, KeepingTheFirstOrCancellingChangesNothing) {
    mvtestcircle first(0, 0, 1);
    mvtestcircle second(1, 0, 1);
    mvintersectionsolverobject intersection;
    intersection.SetParent(&first, 0);
    intersection.SetParent(&second, 1);
    mvstring caption;
    {
        mvscripteddialogs script;
        // No button is touched, so OK confirms the choice the dialog opens with, the first parent.
        script.Press(IDOK);
        EXPECT_EQ(intersection.Edit(nullptr, caption), IDOK);
    }
    {
        mvscripteddialogs script;
        script
            .Act([](HWND dialog) {
                // The second parent is chosen before Cancel, so unchanged parents show that the
                // choice is dropped.
                CheckRadioButton(dialog, mvselectattachmentdialog::FirstChoiceId,
                                 mvselectattachmentdialog::SecondChoiceId,
                                 mvselectattachmentdialog::SecondChoiceId);
            })
            .Cancel();
        EXPECT_EQ(intersection.Edit(nullptr, caption), IDCANCEL);
    }
    EXPECT_EQ(intersection.GetParent(0), &first);
    EXPECT_EQ(intersection.GetParent(1), &second);
}

TEST_F(SolverEdit, NoDialogWithoutBothParents) {
    mvtestcircle only(0, 0, 1);
    mvequationsolverobject solver;
    // Slot 1 stays empty, so there is no order to choose and Edit returns IDCANCEL.
    solver.SetParent(&only, 0);
    mvstring caption;
    EXPECT_EQ(solver.Edit(nullptr, caption), IDCANCEL); // no script: a dialog would fail the test
}

} // namespace
