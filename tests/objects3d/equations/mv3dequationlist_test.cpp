// The 3D page's list of equations: adding through the equation dialog,
// copies, editing, the View Equation List dialog (removals wait for OK,
// duplicates named anew, pasting from the history, hiding texts), the key
// control, and the list record.
#include "scene3d/mv3dequationlist.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/mvhistorydialog.h"
#include "core/mvdoublelistcontrol.h"
#include "core/mvstreams.h"
#include "expressions/mvequation.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dequationdialog.h"
#include "objects3d/equations/mv3dequationlistcontrol.h"
#include "objects3d/equations/mv3dequationlistdialog.h"
#include "platform/display/mvwindowimage.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "tests/objects3d/equations/mv3dequationtesting.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

// A page that counts the refreshes it is asked for.
class mvrefreshcounter : public TWindow {
public:
    mvrefreshcounter() : TWindow(static_cast<TWindow*>(nullptr), u"3D Graph 1") {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.W = 400;
        Attr.H = 300;
    }
    // Goes up by one for each 0x501 message, which the response table routes to EvRefresh. Tests
    // compare it with exact counts, so a second refresh for one edit fails as well.
    int refreshes = 0;

protected:
    LRESULT EvRefresh(WPARAM, LPARAM) {
        ++refreshes;
        return 0;
    }
    DECLARE_RESPONSE_TABLE(mvrefreshcounter);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(mvrefreshcounter, TWindow)
    EV_MESSAGE(0x501, EvRefresh),
END_RESPONSE_TABLE;
// clang-format on

class EquationList3d : public mvdialogtest {
protected:
    // The base goes first, and a page that can't be created ends the test before its body runs.
    // The list has its grid before a test adds anything.
    void SetUp() override {
        mvdialogtest::SetUp();
        ASSERT_TRUE(page.Create());
        list.SetGrid(&grid);
    }
    // Reverse order of SetUp: the page's window goes before the base cleans up.
    void TearDown() override {
        page.Destroy();
        mvdialogtest::TearDown();
    }

    mv3dequation& Append(const char16_t* typed, const char16_t* name) {
        std::unique_ptr<mv3dequation> equation = BuiltEquation(&grid, typed);
        equation->name = mvstring(name);
        // release() ends the unique_ptr's ownership; otherwise the equation would be deleted on
        // return while the list still points at it. The reference returned is to the very object
        // in the list.
        mv3dequation* held = equation.release();
        list.GetInstance()->Append(held);
        return *held;
    }
    int Count() const { return list.GetInstance()->GetCount(); }
    // The cast's result is dereferenced unchecked, so the index must be in range and the entry a
    // 3D equation. Tests whose count may be wrong assert it first.
    mv3dequation& At(int index) const {
        return *dynamic_cast<mv3dequation*>(list.GetInstance()->GetAt(index));
    }

    // The equation dialog's answer: the text typed, then OK.
    static std::function<void(HWND)> TypeAndConfirm(const char16_t* keys) {
        // Only the pointer is captured, and the step runs later, when the dialog is up, so the
        // text must live until then. String literals do.
        return [keys](HWND dialog) {
            mvuserinput::Click(GetDlgItem(dialog, mv3dequationdialog::EquationId), POINT{4, 4});
            mvuserinput::TypeText(keys);
            mvuserinput::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
        };
    }

    // Valid only for the handle of the equation list dialog; another window would give a null cast
    // that is then dereferenced.
    static mv3dequationlistdialog& DialogOf(HWND window) {
        return *dynamic_cast<mv3dequationlistdialog*>(TWindow::GetWindowPtr(window));
    }
    // Leaves exactly the given items selected: index -1 clears the whole box first. A list box
    // sends no LBN_SELCHANGE for a selection made by program, so it is sent by hand; without it
    // the dialog would not learn of the change and could not update its buttons.
    static void Select(HWND window, const std::vector<int>& items) {
        mvdoublelistcontrol& box = *DialogOf(window).GetListBox();
        box.SetSel(-1, false);
        for (int item : items) {
            box.SetSel(item, true);
        }
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(mv3dequationlistdialog::ListId, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box.GetHandle()));
    }
    // Sends the button's command straight to the dialog. SendMessageW returns once it has been
    // handled, so the list can be read on the next line. A disabled button's command gets through
    // as well, so tests of enabling must ask IsWindowEnabled.
    static void Click(HWND window, int id) {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
    }
    // The lines as the box shows them: "name: text", or the name alone while the text is hidden.
    static std::vector<std::u16string> Items(HWND window) {
        mvdoublelistcontrol& box = *DialogOf(window).GetListBox();
        std::vector<std::u16string> items;
        for (int index = 0; index < box.GetCount(); ++index) {
            items.push_back(box.GetString(index));
        }
        return items;
    }
    // Returns the button that closed the dialog, IDOK or IDCANCEL; the caption is not looked at.
    int EditList() {
        mvstring caption;
        return list.Edit(&page, caption);
    }

    const mvscopedlocale english_{0x0409};
    mvdirectx3dgrid grid;
    mvrefreshcounter page;
    // Declared after the grid and the page, so it is destroyed before them and its equations never
    // outlast the grid they point to.
    mv3dequationlist list;
};

TEST_F(EquationList3d, AddEquationBuildsANamedColouredEquation) {
    Append(u"z=x", u"Equation 1");
    mvscripteddialogs script;
    script.Act(TypeAndConfirm(u"z=\u00B1(x+y)"));
    EXPECT_EQ(list.AddEquation(&page), 1);
    ASSERT_EQ(Count(), 2);
    mv3dequation& added = At(1);
    EXPECT_EQ(script.Asked()[0].caption, u"Edit Equation");
    EXPECT_EQ(added.name, u"Equation 2");
    EXPECT_EQ(added.GetDrawOptions().lineColour, TColor(0, 0, 255));
    EXPECT_EQ(added.GetDrawOptions().fillColour1, TColor(0, 0, 255));
    EXPECT_EQ(added.Get3dGrid(), &grid);
    EXPECT_EQ(added.GetExpressionCount(), 2);
    EXPECT_EQ(ValueAt(added, 2, 3), -5.0) << "built and prepared";

    mvscripteddialogs cancelled;
    cancelled.Cancel();
    EXPECT_EQ(list.AddEquation(&page), 0);
    EXPECT_EQ(Count(), 2);
}

TEST_F(EquationList3d, AddedEquationsGoToTheHistory) {
    // AddEquation isn't handed the application, so the object has to exist before the call for its
    // history to receive the copy.
    TMVantaApp application;
    mvscripteddialogs script;
    script.Act(TypeAndConfirm(u"z=x*y"));
    EXPECT_EQ(list.AddEquation(&page), 1);
    ASSERT_EQ(application.EquationHistory.GetInstance()->GetCount(), 1);
    auto* copy = dynamic_cast<mv3dequation*>(application.EquationHistory.GetInstance()->GetAt(0));
    ASSERT_NE(copy, nullptr);
    // The history holds an object of its own, so later edits of the page's equation don't reach
    // it.
    EXPECT_NE(copy, &At(0));
    // The star typed into the dialog is stored as a multiplication sign; texts set through Append
    // keep their star.
    EXPECT_EQ(copy->text, u"z=x\u00D7y");
    EXPECT_EQ(copy->GetExpressionCount(), 1);
}

TEST_F(EquationList3d, EditFirstEquationRebuildsIt) {
    Append(u"z=x", u"Equation 1");
    list.GetInstance()->MoveTo(0);
    mvscripteddialogs script;
    script.Act([](HWND dialog) {
        // Replaces the whole text, where typed keys would go in beside the old one. IDOK alone as
        // the WM_COMMAND parameter equals a click, since BN_CLICKED is 0 in the high word.
        SetDlgItemTextW(dialog, mv3dequationdialog::EquationId, u"z=\u00B1x");
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(list.EditFirstEquation(&page), 1);
    // One branch before the edit, two after it: the branches were built again from the new text.
    EXPECT_EQ(At(0).GetExpressionCount(), 2);
    // No step is scripted for this call: with nothing to edit it returns 0.
    mv3dequationlist empty;
    EXPECT_EQ(empty.EditFirstEquation(&page), 0);
}

TEST_F(EquationList3d, CopiesAreNamedAnewWithTheNextLineColour) {
    mv3dequation& source = Append(u"z=a*x", u"Surface");
    mvdoublelist sources;
    sources.GetInstance()->Append(&source);
    sources.GetInstance()->Append(new mvequation()); // a 2D equation is passed over
    EXPECT_EQ(list.AddCopies(sources), 1);
    ASSERT_EQ(Count(), 2);
    // The source's name "Surface" is not kept, and as no numbered name is in the list yet,
    // numbering starts at 1.
    EXPECT_EQ(At(1).name, u"Equation 1");
    EXPECT_EQ(At(1).text, u"z=a*x");
    EXPECT_EQ(At(1).GetDrawOptions().lineColour, TColor(0, 0, 255));
    EXPECT_EQ(At(1).GetExpressionCount(), 1);
    // The copy has its own constant a, so a value changed in one equation leaves the other alone.
    EXPECT_NE(At(1).constants.Find(mvstring(u"a")), source.constants.Find(mvstring(u"a")));
}

TEST_F(EquationList3d, DeselectAllReachesTheBranches) {
    mv3dequation& equation = Append(u"z=\u00B1x", u"Equation 1");
    // Only the second branch is selected directly, so clearing the equation's own state would not
    // be enough.
    equation.GetExpression(1)->SetSelected(1);
    list.DeselectAll();
    EXPECT_EQ(equation.IsSelected(), 0);
    EXPECT_EQ(equation.GetExpression(1)->IsSelected(), 0);
}

TEST_F(EquationList3d, RemoveThenCancelChangesNothing) {
    Append(u"z=x", u"Equation 1");
    Append(u"z=y", u"Equation 2");
    mvscripteddialogs script;
    script
        .Act([](HWND window) {
            Select(window, {0, 1});
            Click(window, mv3dequationlistdialog::RemoveId);
            // The box is empty at once, yet after Cancel the list still counts two: removals touch
            // only the dialog's view until OK.
            EXPECT_TRUE(Items(window).empty());
        })
        .Cancel();
    EXPECT_EQ(EditList(), IDCANCEL);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(page.refreshes, 0);

    mvscripteddialogs confirmed;
    confirmed
        .Act([](HWND window) {
            Select(window, {0});
            Click(window, mv3dequationlistdialog::RemoveId);
        })
        .Press(IDOK);
    EXPECT_EQ(EditList(), IDOK);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(At(0).text, u"z=y");
    // One refresh in all: the cancelled run asked for none, the confirmed run for one.
    EXPECT_EQ(page.refreshes, 1);
}

// While the option is set, removed equations wait in the deleted list for
// the page to take them out with their dependants.
TEST_F(EquationList3d, WithTheOptionRemovedEquationsGoToTheDeletedList) {
    Append(u"z=x", u"Equation 1");
    list.SetOption(1);
    mvscripteddialogs script;
    script
        .Act([](HWND window) {
            Select(window, {0});
            Click(window, mv3dequationlistdialog::RemoveId);
        })
        .Press(IDOK);
    EXPECT_EQ(EditList(), IDOK);
    ASSERT_EQ(list.GetDeletedEquations().GetInstance()->GetCount(), 1);
    // The same object, not a copy, and it is still in the main list too.
    EXPECT_EQ(list.GetDeletedEquations().GetInstance()->GetAt(0), &At(0));
}

TEST_F(EquationList3d, DuplicateNamesTheCopyAfterTheHighestNumber) {
    Append(u"z=x", u"Equation 2");
    Append(u"z=y", u"Equation 5");
    // Colour and thickness are set to distinct values, so the checks below can tell what the copy
    // takes from its source (0.5) from what it gets new (the colour).
    At(0).SetDrawOptions(mvaxisobjectdrawoptions(TColor(1, 2, 3), TColor::White, 0.5, 0, 0, 2),
                         mvaxisobjectdrawoptions::CHANGE_ALL);
    mvscripteddialogs script;
    script
        .Act([](HWND window) {
            const HWND edit = GetDlgItem(window, mv3dequationlistdialog::EditId);
            Select(window, {0, 1});
            EXPECT_FALSE(IsWindowEnabled(edit)) << "two selected";
            Select(window, {0});
            EXPECT_TRUE(IsWindowEnabled(edit));
            Click(window, mv3dequationlistdialog::DuplicateId);
            // The highest number is 5, so the copy is 6; counting entries would give 3, and
            // filling the first gap would give 1.
            EXPECT_EQ(Items(window).back(), u"Equation 6: z=x");
        })
        .Press(IDOK);
    EXPECT_EQ(EditList(), IDOK);
    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(At(2).name, u"Equation 6");
    EXPECT_EQ(At(2).GetDrawOptions().lineColour, TColor(192, 0, 192)) << "the next colour";
    EXPECT_DOUBLE_EQ(At(2).GetDrawOptions().lineThickness, 0.5) << "the rest of the source's options";
    EXPECT_EQ(At(2).GetExpressionCount(), 1);
}

TEST_F(EquationList3d, HideAndUnhideTheTexts) {
    Append(u"z=x", u"Equation 1");
    mvscripteddialogs script;
    script
        .Act([](HWND window) {
            Select(window, {0});
            Click(window, mv3dequationlistdialog::HideId);
            EXPECT_EQ(Items(window), std::vector<std::u16string>{u"Equation 1"});
            Click(window, mv3dequationlistdialog::UnhideId);
            EXPECT_EQ(Items(window), std::vector<std::u16string>{u"Equation 1: z=x"});
            // Hidden once more before OK, so that the hidden state is what the dialog hands back
            // to the equation.
            Click(window, mv3dequationlistdialog::HideId);
        })
        .Press(IDOK);
    EXPECT_EQ(EditList(), IDOK);
    EXPECT_TRUE(At(0).GetDescription().IsEmpty());
}

TEST_F(EquationList3d, PastingFromTheHistoryTellsOfEntriesThatAreNo3dEquations) {
    TMVantaApp application;
    for (const char16_t* typed : {u"z=x^2", u"y=x+z"}) {
        std::unique_ptr<mv3dequation> entry = BuiltEquation(&grid, typed);
        entry->name = mvstring(u"Old");
        application.EquationHistory.GetInstance()->Append(entry.release());
    }
    auto* flat = new mvequation();
    flat->SetText(mvstring(u"y=x"));
    application.EquationHistory.GetInstance()->Append(flat);
    mvscripteddialogs script;
    // The click opens the history from within the list dialog, so the later steps answer from the
    // inside out: select all (index -1) and OK in the history, OK on the message, OK in the list
    // dialog.
    script.Act([](HWND window) { Click(window, mv3dequationlistdialog::PasteFromHistoryId); })
        .Act([](HWND history) { SendDlgItemMessageW(history, mvhistorydialog::ListId, LB_SETSEL, TRUE, -1); })
        .Press(IDOK)
        .Press(IDOK) // the message
        .Press(IDOK);
    EXPECT_EQ(EditList(), IDOK);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(At(0).name, u"Old");
    EXPECT_EQ(At(1).text, u"y=x+z");
    EXPECT_EQ(At(1).GetDrawOptions().fillColour1, TColor(0, 0, 255));
    // Five steps but three windows: the list dialog, the history and the message, which is
    // therefore entry 2.
    ASSERT_EQ(script.Asked().size(), 3u);
    EXPECT_EQ(script.Asked()[2].text,
              u"One or more of the selected equations are not valid 3D equations and have not been added");
}

// Paste Equation from History on the page (its key, the Page menu): a copy
// keeps its name unless the page has it ("Equation 1" pasted twice onto a
// page that has one gives "Equation 2" and "Equation 3"), and a 2D entry of
// the shared history is left out with a message, not silently.
TEST_F(EquationList3d, PastingOnThePageNamesCopiesApartAndTellsOf2dEntries) {
    TMVantaApp application;
    Append(u"z=x", u"Equation 1");
    for (const char16_t* typed : {u"z=x^2", u"z=y^2"}) {
        std::unique_ptr<mv3dequation> entry = BuiltEquation(&grid, typed);
        // Both entries bear the name the page already uses, so each copy needs a new one, and the
        // second must also avoid the name just given to the first.
        entry->name = mvstring(u"Equation 1");
        application.EquationHistory.GetInstance()->Append(entry.release());
    }
    auto* flat = new mvequation();
    flat->SetText(mvstring(u"y=x"));
    application.EquationHistory.GetInstance()->Append(flat);
    mvscripteddialogs script;
    script
        .Act([](HWND history) { SendDlgItemMessageW(history, mvhistorydialog::ListId, LB_SETSEL, TRUE, -1); })
        .Press(IDOK)
        .Press(IDOK); // the message
    EXPECT_EQ(list.AddFromHistory(&page), 1);
    // The equation already there plus the two 3D entries; the 2D one is left out.
    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(At(1).name, u"Equation 2");
    EXPECT_EQ(At(2).name, u"Equation 3");
    EXPECT_EQ(At(2).text, u"z=y^2");
    // No list dialog here: the history is entry 0 and the message entry 1.
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].text,
              u"One or more of the selected equations are not valid 3D equations and have not been added");
}

// A surface's swatch shows its fill colour, a curve's its line colour.
TEST_F(EquationList3d, TheKeyShowsSwatchesAndMeasuresItsLines) {
    mv3dequation& surface = Append(u"z=x", u"Equation 1");
    mv3dequation& curve = Append(u"x=cos(t),y=sin(t),z=t", u"Equation 2");
    // The surface gets a blue line and a green fill, each through its own change flag, so a swatch
    // drawn from the wrong field shows up as blue.
    surface.SetDrawOptions(mvaxisobjectdrawoptions(TColor(0, 0, 255), TColor::White, 0.1, 0, 0, 2),
                           mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    mvaxisobjectdrawoptions fill;
    fill.fillColour1 = TColor(0, 255, 0);
    surface.SetDrawOptions(fill, mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1);
    mvaxisobjectdrawoptions line;
    line.lineColour = TColor(255, 0, 0);
    curve.SetDrawOptions(line, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    // The bits that mark a surface are cleared, so the key must take this one for a curve and use
    // its line colour.
    curve.SetFlags(curve.GetFlags() & ~0xC00u);
    mvrefreshcounter keyPage;
    auto* key = new mv3dequationlistcontrol(&list, &keyPage, 4100, 10, 10, 300, 200, 0);
    ASSERT_TRUE(keyPage.Create());
    // Lets the waiting paint messages run; the pixels read below would otherwise not be drawn yet.
    mvmessagepump::PumpPending();
    ASSERT_EQ(key->GetCount(), 2);
    EXPECT_GT(key->MeasureItems(), 30);
    const int height = key->GetItemHeight();
    // The swatches' middles hold their colours.
    EXPECT_EQ(mvReadWindowPixel(key->GetHandle(), {10, height / 2}), RGB(0, 255, 0));
    EXPECT_EQ(mvReadWindowPixel(key->GetHandle(), {10, height + height / 2}), RGB(255, 0, 0));
    keyPage.Destroy();
}

TEST_F(EquationList3d, TheRecordMakesEveryEntryAnEquationAndPreparesIt) {
    Append(u"z=\u00B1(x+y)", u"Equation 1");
    Append(u"x=y*z", u"Equation 2");
    list.GetInstance()->Append(new mv3daxisobject()); // not written
    std::stringbuf buffer;
    {
        // The inner block ends the output stream before the buffer's contents are taken.
        mvmemoryoutstream os(&buffer, false);
        ASSERT_EQ(os.writeObject(list), PS_OK);
    }
    mv3dequationlist read(streamableInit);
    // Set before reading, because each equation is given the grid and prepared while the record is
    // read; no call to prepare follows.
    read.SetGrid(&grid);
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    ASSERT_EQ(is.readObject(read), PS_OK);
    // Three entries were in the list, but the plain 3D object is not written, so two come back.
    ASSERT_EQ(read.GetInstance()->GetCount(), 2);
    auto* first = dynamic_cast<mv3dequation*>(read.GetInstance()->GetAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Get3dGrid(), &grid);
    EXPECT_EQ(ValueAt(*first, 2, 3), -5.0) << "prepared as it is read";
    auto* second = dynamic_cast<mv3dequation*>(read.GetInstance()->GetAt(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->typeCode, 71);
    // x=y*z at y = 2, z = 3 gives 6, so the second entry is prepared as well, with its own type.
    EXPECT_EQ(ValueAt(*second, 2, 3), 6.0);
}

} // namespace
