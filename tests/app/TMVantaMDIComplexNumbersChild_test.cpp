// The complex-numbers page window driven as a user would: numbers drawn,
// saved and read back to the same bytes, versions it refuses, commands on
// the selection with their undo steps, the enablers' answers from the
// scene, a constant moving a number, the toolbars' thickness and colours,
// and Copy Page (Bitmap) copying the page itself.
#include "app/TMVantaMDIComplexNumbersChild.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/mvappresults.h"
#include "app/mvgraphsettingsdialog.h"
#include "app/mvinstructionswindowmanager.h"
#include "core/mvdoublelistcontrol.h"
#include "core/mvmemoryinstream.h"
#include "core/mvundooutstream.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "mvtestfiles.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TMetaFileDC.h"
#include "platform/owl/TPropertySheet.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windialog.h"
#include "platform/win/wingdiblend.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvaxislabelspage.h"
#include "scenes2d/mvaxisrangespage.h"
#include "scenes2d/mvcomplexnumbercalcsobject.h"
#include "scenes2d/mvcomplexnumberobject.h"
#include "support/mvclipboarddib.h"
#include "support/mvgraphpagetest.h"
#include "support/mvmetafilefixtures.h"
#include "tests/ui/mvtoolwindowtesting.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mventersingleparameterdialog.h"
#include "ui/mvresultsboxdialog.h"
#include "ui/mvrichedit.h"

namespace {

using TPage = mvgraphpagetest::TTopLevelComplexPage;

// The fixture works on a live page window, mostly through messages. OpenPage makes the page and
// its first undo snapshot, Number puts a point straight into the scene without a command, and
// Command sends a menu id and returns when it has been handled. The application object, the manual
// clock and the pixel probes come from the base class. Since Number goes round the commands, a
// test that counts undo steps reads SnapshotCount first and compares against that.
class ComplexNumbersPage : public mvgraphpagetest {
protected:
    // The creation check is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value. A failed Create is therefore reported, but the test goes on with the page.
    std::unique_ptr<TPage> OpenPage() {
        auto page = std::make_unique<TPage>(20, 20, 420, 320);
        EXPECT_TRUE(page->Create());
        page->SetFocus();
        Pump();
        // Taken after the pump, when the window's opening messages are done, so the undo list
        // starts from the page as it first stands.
        page->SaveUndoState(false);
        return page;
    }

    // A number typed in cartesian form, on the page and drawn.
    static mvcomplexnumberobject& Number(TPage& page, const char16_t* x, const char16_t* y, bool selected) {
        TClientDC dc(page.GetHandle());
        mvcomplexnumberobject* number =
            page.GetScene().CreatePoint(dc, mvcursor::STATE_FREE | mvcursor::STATE_MARKER, nullptr, 0, 0, 0);
        // The coordinates go in as texts, not values, so a test can pass a constant's name such as
        // "a". Recalculate must follow, as it turns the texts into the position.
        number->SetCartesianTexts(mvstring(x), mvstring(y));
        number->Recalculate();
        number->SetSelected(selected ? 1 : 0);
        // A selected number also becomes the current point. Numbers selected earlier are not
        // deselected here, so two calls with true give a command two numbers to work on.
        if (selected) {
            page.GetScene().SetCurrentPoint(number);
        }
        // Draws the page at once, so that a probe of its pixels can find the new number.
        page.Refresh();
        return *number;
    }

    static int32_t Points(TPage& page) { return page.GetScene().points.GetInstance()->GetCount(); }
    // Index follows the order of creation, so a number made by a command comes after those it was
    // made from. The cast is dereferenced unchecked: the index must be below Points(page), which
    // tests assert first when a command should have added one.
    static mvcomplexnumberobject& Point(TPage& page, int32_t index) {
        return *dynamic_cast<mvcomplexnumberobject*>(page.GetScene().points.GetInstance()->GetAt(index));
    }
    static int32_t SnapshotCount(TPage& page) { return page.UndoList.GetInstance()->GetCount(); }
    // The line colour in the form that pixels are compared in. Tests read it from the object, so
    // they do not depend on which default colour a number gets.
    static COLORREF Colour(const mvaxisobject& object) {
        return static_cast<COLORREF>(object.GetDrawOptions().lineColour);
    }
    // SendMessageW returns after the handler has run, including a modal dialog it opens. Answers
    // for such a dialog must therefore be scripted before this call.
    static void Command(TPage& page, UINT id) { SendMessageW(page.GetHandle(), WM_COMMAND, id, 0); }

    mvtestfolder folder_;
};

TEST_F(ComplexNumbersPage, NumbersAreDrawnSavedAndReadBackToTheSameBytes) {
    auto page = OpenPage();
    // Number's reference is used within this statement only; the colour is a copy, and so can
    // still be compared after the page is gone.
    const COLORREF colour = Colour(Number(*page, u"2", u"3", false));
    Pump();
    EXPECT_TRUE(ColourNear(*page, 2, 3, colour));
    // The mirrored place must lack the colour, or the probe above would also pass on a page filled
    // with it.
    EXPECT_FALSE(ColourNear(*page, -2, -3, colour));
    EXPECT_EQ(page->GetPageKindTag(), u"mvgcn");

    const std::string first = (folder_ / "argand.mvg").string();
    page->PageFilePath = mvstring::FromUtf8(first);
    ASSERT_EQ(page->SavePageFile(), 1);
    // The first page is destroyed before the file is read, so what the second page shows can come
    // from the file alone.
    page.reset();
    Pump();

    // Not OpenPage: here the file is read before Create, so the body has to load with no window
    // there yet, and the window then draws what was loaded.
    auto reopened = std::make_unique<TPage>(20, 20, 420, 320);
    ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8(first)), 1);
    ASSERT_TRUE(reopened->Create());
    Pump();
    ASSERT_EQ(Points(*reopened), 1);
    EXPECT_DOUBLE_EQ(Point(*reopened, 0).GetX(), 2);
    EXPECT_DOUBLE_EQ(Point(*reopened, 0).GetY(), 3);
    EXPECT_TRUE(ColourNear(*reopened, 2, 3, colour)) << "the reopened page draws its number";
    const std::string second = (folder_ / "again.mvg").string();
    reopened->PageFilePath = mvstring::FromUtf8(second);
    ASSERT_EQ(reopened->SavePageFile(), 1);
    // Comparing the bytes also catches a field that is saved but not read back, which the checks
    // of position and colour would miss.
    EXPECT_EQ(ReadWholeFile(second), ReadWholeFile(first));
}

TEST_F(ComplexNumbersPage, VersionsOutsideOneToSixAreRefusedBeforeTheBody) {
    auto page = OpenPage();
    Number(*page, u"1", u"1", false);
    // The nearest values on either side of the accepted range 1 to 6.
    for (const uint32_t version : {0u, 7u}) {
        // The stream holds nothing, so the answer has to come from the version number; a read of
        // the body would find no data.
        std::stringbuf empty(std::ios::in);
        mvmemoryinstream is(&empty, false);
        EXPECT_EQ(page->ReadPage(is, version), MV_PAGE_NOT_LOADABLE) << version;
        EXPECT_EQ(Points(*page), 1) << "nothing read";
    }
}

TEST_F(ComplexNumbersPage, CommandsOnTheSelectionRecordTheirStepsAndUndo) {
    auto page = OpenPage();
    Number(*page, u"1", u"2", true);
    // Number added its point without recording a step, so the state with the number selected is
    // stored here. The count taken next then grows by the command's step alone.
    page->SaveUndoState(true);
    const int32_t snapshots = SnapshotCount(*page);
    // A mode other than 0, so that the return to 0 after the command can be seen.
    application_.MouseMode = 1;
    // The manual clock moves when told to. Commands whose steps are counted or undone are sent
    // five seconds after what came before.
    clock_.Advance(5000);
    Command(*page, 2603); // Multiply by i
    ASSERT_EQ(Points(*page), 2);
    // i(1 + 2i) = i + 2i² = -2 + i, so the product lies at (-2, 1). It is a new point at index 1;
    // the factor stays at index 0.
    EXPECT_DOUBLE_EQ(Point(*page, 1).GetX(), -2);
    EXPECT_DOUBLE_EQ(Point(*page, 1).GetY(), 1);
    EXPECT_EQ(SnapshotCount(*page), snapshots + 1);
    // The list's current entry is the snapshot the command has just added.
    const auto* step = dynamic_cast<const mvundooutstream*>(page->UndoList.GetCurrent());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetDescription(), u"Multiply the selected complex number by i") << "the command's hint";
    EXPECT_EQ(application_.MouseMode, 0) << "back to the select tool";

    // Display Information is greyed with nothing selected: the command does nothing.
    page->GetScene().DeselectAll();
    // The mode serves as the witness: a command that is carried out puts it back to 0, as above,
    // so a mode still at 1 shows that nothing ran.
    application_.MouseMode = 1;
    Command(*page, 2380);
    EXPECT_EQ(application_.MouseMode, 1);

    // A command whose scene operation does nothing ends there.
    application_.MouseMode = 1;
    Command(*page, 2301); // Edit Object without a selection
    EXPECT_EQ(application_.MouseMode, 1);

    // Everything was deselected above, so the product alone is marked and the delete takes the
    // count from 2 to 1.
    Point(*page, 1).SetSelected(1);
    clock_.Advance(5000);
    Command(*page, CmDeleteObjectsId);
    EXPECT_EQ(Points(*page), 1);
    Command(*page, CmUndoId);
    EXPECT_EQ(Points(*page), 2) << "undo brings the product back";
}

// Display Information puts the selected object's details in the results
// box and brings the box into view.
TEST_F(ComplexNumbersPage, DisplayInformationShowsTheResultsBoxWithTheDetails) {
    auto page = OpenPage();
    Number(*page, u"2", u"3", true);
    Number(*page, u"4", u"3", true);
    // The numbers 2 + 3i and 4 + 3i were both left selected by Number, which is what this
    // construction works on.
    Command(*page, 2357); // the perpendicular bisector of the two
    mvcomplexnumbersaxis& scene = page->GetScene();
    ASSERT_EQ(scene.objects.GetInstance()->GetCount(), 1);
    // The two numbers are deselected so that the details shown are those of the bisector.
    scene.DeselectAll();
    scene.objects.GetInstance()->GetAt(0)->SetSelected(1);
    // The box may not exist yet or may be hidden. Without this check, the visibility tested below
    // could be left from before the command.
    ASSERT_TRUE(application_.ResultsBox.Window == nullptr ||
                !application_.ResultsBox.Window->IsWindowVisible());
    Command(*page, 2380);
    mvresultsboxdialog* box = application_.ResultsBox.Window;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsWindowVisible());
    EXPECT_FALSE(WindowTextOf(box->GetRichEdit()->GetHandle()).empty());
}

// The key names each object the page makes, with what it is, as it is
// made, and again after Undo: a perpendicular bisector by its line, an
// ellipse by its sum of radii, a fractal by its name alone.
TEST_F(ComplexNumbersPage, TheKeyDescribesEachObjectAsItIsMadeAndAfterUndo) {
    auto page = OpenPage();
    mvcomplexnumbersaxis& scene = page->GetScene();
    // Reads scene.key afresh on every call, and gives an empty list while there is no key, so the
    // check after Undo does not rest on a pointer taken earlier.
    const auto rows = [&scene] {
        std::vector<std::u16string> shown;
        for (int index = 0; scene.key != nullptr && index < scene.key->GetCount(); ++index) {
            shown.push_back(scene.key->GetString(index));
        }
        return shown;
    };
    // Sets the selection anew before each command that needs both numbers, whatever the command
    // before it left selected.
    const auto selectBoth = [&] {
        scene.DeselectAll();
        Point(*page, 0).SetSelected(1);
        Point(*page, 1).SetSelected(1);
    };
    Number(*page, u"2", u"3", false);
    Number(*page, u"4", u"3", false);
    selectBoth();
    clock_.Advance(5000);
    Command(*page, 2357); // Perpendicular Bisector
    // The numbers differ only in x, so the bisector is the vertical line through their midpoint:
    // (2 + 4) / 2 = 3.
    const std::u16string bisector = u"Perpendicular Bisector: x=3";
    EXPECT_EQ(rows(), std::vector<std::u16string>{bisector});

    selectBoth();
    // The script must be in place before the Ellipse command, whose dialog opens and closes inside
    // that call.
    mvscripteddialogs script;
    // The foci are 2 apart, and a sum of radii has to exceed that distance for an ellipse to
    // exist; 6 does.
    script.Act([](HWND dialog) { SetDlgItemTextW(dialog, mventersingleparameterdialog::EditId, u"6"); })
        .Press(IDOK);
    clock_.Advance(5000);
    Command(*page, 2328); // Ellipse
    const std::vector<std::u16string> withEllipse{bisector, u"Ellipse: Sum of Radii = 6"};
    EXPECT_EQ(rows(), withEllipse);

    scene.DeselectAll();
    clock_.Advance(5000);
    Command(*page, 2612); // Fractal
    EXPECT_EQ(rows(), (std::vector<std::u16string>{bisector, u"Ellipse: Sum of Radii = 6", u"Fractal"}));
    Command(*page, CmUndoId);
    // Undo takes away the fractal's row and leaves the two earlier descriptions word for word.
    EXPECT_EQ(rows(), withEllipse) << "after Undo";
}

// Edit Axes gives the complex page the plain sheet: ranges and labels only.
TEST_F(ComplexNumbersPage, EditAxesChangesRangesAndLabelsOnlyOnOk) {
    auto page = OpenPage();
    const int32_t snapshots = SnapshotCount(*page);
    const double xMin = page->GetScene().grid.xMin;
    int sheetPages = 0;
    // Finds a control on one page of the open sheet. The page is selected first, because a
    // property sheet page's controls may not exist until the page has been shown.
    const auto control = [](HWND window, int index, int id) {
        auto& sheet = *dynamic_cast<TPropertySheet*>(TWindow::GetWindowPtr(window));
        sheet.SelectPage(index);
        return sheet.GetPage(index)->GetDlgItem(id);
    };
    mvscripteddialogs script;
    // Scripted answers are used in order: the first Act and Cancel serve the first Edit Axes
    // command, the second Act and OK the next one. The lambdas run later, inside those commands,
    // so the locals they capture must outlive both.
    script
        .Act([&](HWND sheet) {
            sheetPages = dynamic_cast<TPropertySheet*>(TWindow::GetWindowPtr(sheet))->GetPageCount();
            // A value far from the range in force, so that a cancelled sheet which still applied
            // its fields would show in xMin.
            SetWindowTextW(control(sheet, 0, mvaxisrangespage::RangeIds[mvaxis::X_MIN]), u"-20");
        })
        .Cancel()
        .Act([&](HWND sheet) {
            SetWindowTextW(control(sheet, 0, mvaxisrangespage::RangeIds[mvaxis::X_MIN]), u"-3");
            SetWindowTextW(control(sheet, 0, mvaxisrangespage::RangeIds[mvaxis::X_MAX]), u"5");
            SetWindowTextW(control(sheet, 1, mvaxislabelspage::XLabelId), u"real");
        })
        .Press(IDOK);
    clock_.Advance(5000);
    Command(*page, CmEditAxesId);
    Pump();
    EXPECT_EQ(sheetPages, 2);
    EXPECT_EQ(page->GetScene().grid.xMin, xMin) << "cancel keeps the ranges";
    EXPECT_EQ(SnapshotCount(*page), snapshots);

    clock_.Advance(5000);
    Command(*page, CmEditAxesId);
    Pump();
    // Nothing left over means that both commands did open their sheet.
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(page->GetScene().grid.xMin, -3);
    EXPECT_EQ(page->GetScene().grid.xMax, 5);
    EXPECT_EQ(page->GetScene().labels[0], mvstring(u"real"));
    // Three fields on two pages changed, yet one OK is one undo step.
    EXPECT_EQ(SnapshotCount(*page), snapshots + 1);
}

TEST_F(ComplexNumbersPage, ATextBoxAttachesToTheSelectedNumberOnlyAfterOk) {
    auto page = OpenPage();
    mvcomplexnumberobject& number = Number(*page, u"1", u"2", true);
    // Compared as a difference, so the test does not assume that a new number starts without
    // children.
    const int32_t children = number.GetChildren().GetInstance()->GetCount();
    {
        // Each script lives in a block of its own, so the cancelled dialog's script is gone before
        // the next one is set up.
        mvscripteddialogs script;
        script.Cancel();
        Command(*page, CmTextBoxId);
    }
    EXPECT_EQ(page->GetScene().textBoxes.GetInstance()->GetCount(), 0);
    EXPECT_EQ(number.GetChildren().GetInstance()->GetCount(), children)
        << "a cancelled box leaves its number";
    {
        mvscripteddialogs script;
        script.Press(IDOK);
        Command(*page, CmTextBoxId);
    }
    ASSERT_EQ(page->GetScene().textBoxes.GetInstance()->GetCount(), 1);
    auto* box = dynamic_cast<mvaxisobject*>(page->GetScene().textBoxes.GetInstance()->GetAt(0));
    ASSERT_NE(box, nullptr);
    ASSERT_GT(box->GetParentCount(), 0);
    // The link is checked from both ends: the number is the box's first parent, and the number has
    // gained one child.
    EXPECT_EQ(box->GetParent(0), &number);
    EXPECT_EQ(number.GetChildren().GetInstance()->GetCount(), children + 1);
}

TEST_F(ComplexNumbersPage, AnInsertedPictureIsDrawnAtTheCentreOfTheView) {
    auto page = OpenPage();
    const std::string file = (folder_ / "square.png").string();
    cairo_surface_t* square = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 40);
    cairo_t* cr = cairo_create(square);
    // Cairo takes fractions of 255: 0.2, 0.6 and 0.4 become 51, 153 and 102, the colour probed for
    // at the end.
    cairo_set_source_rgb(cr, 0.2, 0.6, 0.4);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(square, file.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(square);
    {
        mvscripteddialogs script;
        script.Cancel();
        Command(*page, CmInsertImageId);
    }
    EXPECT_EQ(page->GetScene().images.GetInstance()->GetCount(), 0);
    {
        mvscripteddialogs script;
        script.ChooseFile(Utf8ToUtf16(file), 2);
        Command(*page, CmInsertImageId);
    }
    ASSERT_EQ(page->GetScene().images.GetInstance()->GetCount(), 1);
    Pump();
    // The axes value (0, 0) stands for the centre of the view here, and a picture 40 pixels square
    // leaves room around it for the probe.
    EXPECT_TRUE(ColourNear(*page, 0, 0, RGB(51, 153, 102))) << "the picture covers the centre";
}

TEST_F(ComplexNumbersPage, TheInstructionsFollowActivationOnTheFullFrameAndTheSettings) {
    auto page = OpenPage();
    WriteWholeFile(folder_ / "lesson.rtf", "{\\rtf1 Lesson\\par}");
    const mvstring lesson = mvstring::FromUtf8((folder_ / "lesson.rtf").string());
    // The message carries the address of the string. SendMessage returns only when it has been
    // handled, so a local is enough.
    page->SendMessage(TMVantaMDIComplexNumbersChild::LinkedFileMessage, reinterpret_cast<WPARAM>(&lesson), 0);
    mvinstructionswindowmanager& windows = application_.InstructionsWindows;
    // For WM_MDIACTIVATE, lParam names the window being activated; passing the page itself tells
    // it that it has become the active one.
    page->SendMessage(WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(page->GetHandle()));
    EXPECT_FALSE(windows.IsCurrentVisible()) << "in a container";
    // From here activation counts for the instructions. The same message is sent before and after
    // the flag is set, so the flag is the one difference.
    application_.FullFrame = true;
    page->SendMessage(WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(page->GetHandle()));
    EXPECT_FALSE(windows.IsCurrentVisible()) << "activation leaves instructions out of view as they were";
    Command(*page, CmInstructionsWindowId);
    EXPECT_TRUE(windows.IsCurrentVisible()) << "the Instructions Window command shows them";
    page->SendMessage(WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(page->GetHandle()));
    application_.FullFrame = false;
    EXPECT_TRUE(windows.IsCurrentVisible()) << "and activation keeps them in view";

    // Opens the page settings, replaces the linked file's name and presses OK. The check on unused
    // answers proves that the dialog really appeared.
    const auto settings = [&](const char16_t* linked) {
        mvscripteddialogs script;
        script
            .Act([linked](HWND dialog) {
                SetWindowTextW(GetDlgItem(dialog, mvgraphsettingsdialog::InstructionsId), linked);
            })
            .Press(IDOK);
        Command(*page, CmEditSettingsId);
        EXPECT_EQ(script.Unused(), 0u);
    };
    settings(u"");
    EXPECT_FALSE(windows.IsCurrentVisible()) << "no instructions: the window goes";
    // The window was out of view after the empty name, so naming the file again loads it without
    // bringing it back.
    settings(lesson.GetText());
    EXPECT_NE(windows.GetCurrentWindow(), nullptr);
    EXPECT_FALSE(windows.IsCurrentVisible()) << "instructions out of view are loaded, not shown";
}

TEST_F(ComplexNumbersPage, EnablersAnswerFromTheSceneAndTheTool) {
    auto page = OpenPage();
    struct TState {
        bool enabled;
        int check;
        std::u16string text;
    };
    // Asks the page directly, as a menu or bar would, and copies the answer out because the
    // enabler lives only for this call.
    const auto state = [&](UINT id) {
        TCommandEnabler enabler(id);
        page->EvCommandEnable(enabler);
        return TState{enabler.IsEnabled(), enabler.GetCheck(), enabler.GetText()};
    };
    EXPECT_EQ(state(2195).check, TCommandEnabler::Checked) << "the key shows on a new page";
    EXPECT_EQ(state(2195).text, u"Show Key");
    // The command toggles: the key was ticked on the new page, so one call clears the tick that
    // 2195 reports.
    Command(*page, CmShowKeyId);
    EXPECT_EQ(state(2195).check, TCommandEnabler::Unchecked);
    EXPECT_EQ(state(2114).check, TCommandEnabler::Unchecked);
    Command(*page, CmEqualAspectId);
    EXPECT_EQ(state(2114).check, TCommandEnabler::Checked);
    Command(*page, CmGridSnapTenthsId);
    // The snap settings exclude each other: choosing tenths ticks 2198 and leaves 2197 clear.
    EXPECT_EQ(state(2198).check, TCommandEnabler::Checked);
    EXPECT_EQ(state(2197).check, TCommandEnabler::Unchecked);
    EXPECT_TRUE(state(2712).text.empty()) << "no caption string: the caption is left alone";
    EXPECT_FALSE(state(2712).enabled) << "nothing selected";

    // The mode is set directly, with no command sent, so the tick must come from the application's
    // current tool and not from the last command.
    application_.MouseMode = 13;
    EXPECT_EQ(state(2128).check, TCommandEnabler::Checked);
    EXPECT_TRUE(state(2128).enabled);
    Command(*page, CmScribbleId);
    EXPECT_EQ(application_.MouseMode, 20);
    EXPECT_EQ(state(2138).check, TCommandEnabler::Checked);
    EXPECT_EQ(state(2128).check, TCommandEnabler::Unchecked);

    EXPECT_FALSE(state(2160).enabled) << "no constants on the page";
    // The text "a" brings a constant onto the page, which is what 2160 was waiting for.
    Number(*page, u"a", u"2", true);
    EXPECT_TRUE(state(2160).enabled);
    EXPECT_FALSE(state(2310).enabled) << "a 2D construction this page does not build";
}

TEST_F(ComplexNumbersPage, AChangedConstantMovesItsNumberAndRecordsTheFinalStep) {
    auto page = OpenPage();
    mvcomplexnumberobject& number = Number(*page, u"a", u"2", false);
    page->RefreshConstantController(true);
    // The list hands out the constants that the page itself uses, not copies: the value set
    // through this pointer below moves the number.
    mvconstantlist constants;
    page->GetScene().CollectConstants(constants);
    mvconstant* a = constants.Find(mvstring(u"a"));
    ASSERT_NE(a, nullptr);
    const int32_t snapshots = SnapshotCount(*page);

    a->value = 3;
    const mvstring name(u"a");
    // wParam is the address of the constant's name. A low word of 1 in lParam says that the value
    // is still changing, so the page follows it but records nothing; the 0 sent later marks the
    // final value and gives one step.
    SendMessageW(page->GetHandle(), TMVantaMDIComplexNumbersChild::ConstantChangedMessage,
                 reinterpret_cast<WPARAM>(&name), MAKELPARAM(1, 0));
    // The number was entered as (a, 2), so its x is now the constant's value, 3.
    EXPECT_DOUBLE_EQ(number.GetX(), 3);
    EXPECT_EQ(SnapshotCount(*page), snapshots) << "still moving: no step";
    clock_.Advance(5000);
    SendMessageW(page->GetHandle(), TMVantaMDIComplexNumbersChild::ConstantChangedMessage,
                 reinterpret_cast<WPARAM>(&name), 0);
    EXPECT_EQ(SnapshotCount(*page), snapshots + 1);
}

TEST_F(ComplexNumbersPage, ToolbarThicknessAndColoursGoToTheSelection) {
    auto page = OpenPage();
    mvcomplexnumberobject& chosen = Number(*page, u"1", u"1", true);
    mvcomplexnumberobject& other = Number(*page, u"2", u"2", false);
    // A copy, not a reference, so that it still holds the old colours at the end of the test.
    const mvaxisobjectdrawoptions before = other.GetDrawOptions();

    double thickness = 0.5;
    // wParam names the sending control and lParam points to the thickness. The message goes out
    // twice with different senders, and 5164 is the one that is obeyed.
    SendMessageW(page->GetHandle(), TMVantaMDIComplexNumbersChild::LineThicknessMessage, 5164,
                 reinterpret_cast<LPARAM>(&thickness));
    EXPECT_DOUBLE_EQ(chosen.GetDrawOptions().lineThickness, 0.5);
    thickness = 0.9;
    SendMessageW(page->GetHandle(), TMVantaMDIComplexNumbersChild::LineThicknessMessage, 5000,
                 reinterpret_cast<LPARAM>(&thickness));
    EXPECT_DOUBLE_EQ(chosen.GetDrawOptions().lineThickness, 0.5) << "only the thickness control counts";

    // The message number is obtained by a call at run time, not from a constant.
    const UINT picked = TMVantaMDIComplexNumbersChild::ColourPickerMessage();
    // Sender 5162 sets the line colour and 5163 the fill. A COLORREF made by RGB uses the low 24
    // bits, which leaves the top byte free to mean no colour.
    SendMessageW(page->GetHandle(), picked, 5162, RGB(10, 20, 30));
    EXPECT_EQ(Colour(chosen), RGB(10, 20, 30));
    SendMessageW(page->GetHandle(), picked, 5163, 0x01000000);
    EXPECT_TRUE(chosen.GetDrawOptions().fillColour1.IsNone()) << "a set top byte is no colour";
    EXPECT_EQ(Colour(other), static_cast<COLORREF>(before.lineColour)) << "unselected numbers keep theirs";
}

TEST_F(ComplexNumbersPage, CopyPageBitmapCopiesThePageEvenUnderAnotherWindow) {
    auto page = OpenPage();
    const COLORREF colour = Colour(Number(*page, u"2", u"3", false));
    // The number's pixel in the client area, used both to place the cover and to probe the copy.
    const POINT at = PixelOf(*page, 2, 3);
    TWindow cover(static_cast<TWindow*>(nullptr), u"cover");
    cover.Attr.Style = WS_POPUP | WS_VISIBLE;
    // The page's window stands at (20, 20), so adding the pixel gives a screen position; going
    // back 30, half of the cover's 60, centres the cover on the number.
    cover.Attr.X = 20 + at.x - 30;
    cover.Attr.Y = 20 + at.y - 30;
    cover.Attr.W = 60;
    cover.Attr.H = 60;
    ASSERT_TRUE(cover.Create());
    Pump();

    Command(*page, CmCopyPageBitmapId);
    const std::string copied = mvClipboardDib();
    ASSERT_FALSE(copied.empty());
    const BITMAPINFOHEADER header = mvDibHeader(copied);
    const TRect client = page->GetClientRect();
    EXPECT_EQ(header.biWidth, client.Width());
    // A positive height in a DIB header means that the bottom row comes first. It must match
    // before pixels are looked up.
    ASSERT_EQ(header.biHeight, client.Height()) << "rows bottom-up";
    EXPECT_EQ(header.biBitCount, 32);
    bool found = false;
    // Nine pixels are tried, as the marker need not cover the exact pixel that its position rounds
    // to.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            found = found || mvDibPixel(copied, {at.x + dx, at.y + dy}) == colour;
        }
    }
    EXPECT_TRUE(found) << "the number under the covering window is in the copy";

    // Save Page (Bitmap) writes the same picture after the BMP file header.
    const std::string file = (folder_ / "page.bmp").string();
    {
        mvscripteddialogs script;
        script.ChooseFile(Utf8ToUtf16(file), 1);
        Command(*page, CmSavePageBitmapId);
    }
    const std::string saved = ReadWholeFile(file);
    // A BMP file is a 14-byte file header, which begins with "BM", followed by the same header and
    // pixels that the clipboard holds.
    ASSERT_GT(saved.size(), 14u);
    EXPECT_EQ(saved.substr(0, 2), "BM");
    EXPECT_EQ(saved.substr(14), copied);
}

// The graph as a metafile: on the clipboard (on white) and in a chosen file,
// each holding the number's marker.
TEST_F(ComplexNumbersPage, TheGraphGoesOutAsAnEnhancedMetafile) {
    auto page = OpenPage();
    const COLORREF colour = Colour(Number(*page, u"2", u"3", false));
    Command(*page, CmCopyGraphMetafileId);
    // Clipboard data can be read only while the clipboard is open, and the handle still belongs to
    // it. The bytes are therefore copied out while locked, and the handle is not freed.
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto data = static_cast<HGLOBAL>(GetClipboardData(CF_ENHMETAFILE));
    ASSERT_NE(data, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(data));
    const std::string copied(reinterpret_cast<const char*>(bytes), GlobalSize(data));
    GlobalUnlock(data);
    CloseClipboard();
    // 108 bytes is the size of the full metafile header, so the signature read below lies within
    // the data.
    ASSERT_GT(copied.size(), 108u);
    uint32_t word = 0;
    // The signature follows the type and size words and two rectangles: 4 + 4 + 16 + 16 = 40.
    std::memcpy(&word, copied.data() + 40, 4);
    EXPECT_EQ(word, TMetaFileDC::ENHMETA_SIGNATURE);

    // Played back by our own reader, the picture holds the marker at the number's place.
    const POINT at = PixelOf(*page, 2, 3);
    EXPECT_TRUE(mvPlayedColourNear(copied, at.x, at.y, colour));

    const std::string file = (folder_ / "graph.emf").string();
    {
        mvscripteddialogs script;
        script.Cancel();
        Command(*page, CmSaveGraphMetafileId);
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "a cancelled dialog writes nothing";
    {
        mvscripteddialogs script;
        script.ChooseFile(Utf8ToUtf16(file), 1);
        Command(*page, CmSaveGraphMetafileId);
    }
    EXPECT_TRUE(mvPlayedColourNear(ReadWholeFile(file), at.x, at.y, colour));
    // Both pictures show the same graph, but the clipboard's also paints a white ground, which
    // takes records that the file does without.
    EXPECT_LT(ReadWholeFile(file).size(), copied.size()) << "the file has no white fill";
}

// Another program reads the saved metafile: inkscape renders it to a PNG
// in which the number's marker stands where the page drew it.
TEST_F(ComplexNumbersPage, InkscapeRendersTheSavedMetafileWithTheMarker) {
    // Where the program is not installed the test fails; it is not skipped.
    ASSERT_EQ(std::system("command -v inkscape >/dev/null"), 0) << "inkscape comes with scripts/setup-deps";
    auto page = OpenPage();
    const COLORREF colour = Colour(Number(*page, u"-3", u"1", false));
    const POINT at = PixelOf(*page, -3, 1);
    const TRect client = page->GetClientRect();
    const std::filesystem::path emf = folder_ / "marker.emf";
    const std::filesystem::path png = folder_ / "marker.png";
    {
        mvscripteddialogs script;
        script.ChooseFile(Utf8ToUtf16(emf.string()), 1);
        Command(*page, CmSaveGraphMetafileId);
    }
    // HOME points into the test folder, so that the program keeps its own settings there and not
    // in the user's. The time limit turns a hang into a failing exit status.
    const std::string command = "HOME='" + emf.parent_path().string() + "' timeout 300 inkscape '" +
                                emf.string() + "' --export-type=png --export-filename='" + png.string() +
                                "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // The exit status means something only after a normal exit, so WIFEXITED is asked first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    cairo_surface_t* image = cairo_image_surface_create_from_png(png.string().c_str());
    // Cairo returns a surface in an error state, not a null pointer, when a PNG cannot be read.
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    EXPECT_NEAR(width, client.Width(), 2) << "the frame is the page's size";
    EXPECT_NEAR(height, client.Height(), 2);
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // Some slack in each channel, since another renderer smooths edges and rounds colours in its
    // own way.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 24; };
    // The marker's colour at the number; none in the fourth quadrant, away
    // from the number and its vector.
    const POINT empty1 = PixelOf(*page, 1, -1);
    // With the point before it, the corners of a region from (1, -1) to (5, -3.5). Pixel rows grow
    // downwards, so the first is the upper left. The number lies at -3 + i, on the other side of
    // both axes.
    const POINT empty2 = PixelOf(*page, 5, -3.5);
    int marker = 0;
    int elsewhere = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t argb = 0;
            // Cairo keeps a pixel as one 32-bit word in the machine's byte order with alpha on
            // top, so reading whole words makes the shifts below hold on either order. Rows are
            // stride bytes apart, which can be more than width * 4.
            std::memcpy(&argb, data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, 4);
            const bool same = (argb >> 24) > 200 && near((argb >> 16) & 0xFF, GetRValue(colour)) &&
                              near((argb >> 8) & 0xFF, GetGValue(colour)) &&
                              near(argb & 0xFF, GetBValue(colour));
            if (!same) {
                continue;
            }
            // The image may differ from the page by up to two pixels a side, so each position is
            // scaled back to page pixels before it is compared.
            const int pageX = x * client.Width() / width;
            const int pageY = y * client.Height() / height;
            // Up to 8 pixels either way counts as the marker's place. A matching pixel that is
            // neither here nor in the empty region is ignored, as the number's vector may have
            // drawn it.
            if (std::abs(pageX - at.x) <= 8 && std::abs(pageY - at.y) <= 8) {
                ++marker;
            } else if (pageX >= empty1.x && pageX <= empty2.x && pageY >= empty1.y && pageY <= empty2.y) {
                ++elsewhere;
            }
        }
    }
    cairo_surface_destroy(image);
    EXPECT_GT(marker, 4) << "the marker's pixels are where the page drew it";
    EXPECT_EQ(elsewhere, 0) << "and not where the page drew nothing of it";
}

} // namespace
