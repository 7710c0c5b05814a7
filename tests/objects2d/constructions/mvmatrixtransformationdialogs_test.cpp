// The matrix transformation's dialogs on a 2D page: the edit dialog's
// presets, typing, clearing and inverting; the tool window stepping n or a
// constant, its keys and its automatic modes on the test clock, and the
// window stored with its object.
#include <gtest/gtest.h>

#include <string>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "expressions/mvconstant.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "objects2d/constructions/mvmatrixtransformationconstantdialog.h"
#include "objects2d/constructions/mvmatrixtransformationdialog.h"
#include "objects2d/constructions/mvmatrixtransformationobject.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/winkeys.h"
#include "tests/ui/mvanimationwindowtesting.h"

namespace {

using matrix = mvmatrixtransformationobject;
using Edit = mvmatrixtransformationdialog;
using Tool = mvmatrixtransformationconstantdialog;

// Drives the matrix transformation's two dialogs through window messages and checks the object
// behind them. Make builds a square, queues answers for the modal edit dialog and runs the page's
// command, so a test's callback executes while that dialog is open; what it sees must be copied
// out to locals and checked after Make returns. Open then shows the tool window of the finished
// object, whose buttons and keys change the count or the constant. The page and the clock come
// from the base class, and animations advance only as the test moves that clock.
class MatrixDialogs : public mvanimationpagetest {
protected:
    // The image of a unit square, made through the page's transformation
    // command with the edit dialog answered by act and OK.
    // Message boxes shown meanwhile are answered OK (boxes of them) and
    // noted in asked_.
    matrix* Make(std::function<void(HWND)> act, int boxes = 0) {
        mvgraphaxis& scene = page_->GetScene();
        TClientDC dc(page_->GetHandle());
        page_->PrepareDC(dc);
        scene.ClearSelection();
        const double corners[4][2] = {{1, 1}, {1, 2}, {2, 2}, {2, 1}};
        for (const auto& corner : corners) {
            // Grouping works on the scene's selection, which is why it was cleared first and now
            // receives just these four corners.
            scene.selectedPoints.GetInstance()->Append(scene.CreatePoint(
                dc, mvcursor::STATE_FREE | mvcursor::STATE_MARKER, nullptr, corner[0], corner[1], 0));
        }
        EXPECT_EQ(scene.GroupOrUngroupShape(dc, false), 1);
        // A vertex is fetched before the selection is cleared, then selected alone: that one point
        // is enough for the transformation command to find the square.
        mvaxisobject* vertex = dynamic_cast<mvaxisobject*>(scene.selectedPoints.GetInstance()->GetAt(0));
        scene.ClearSelection();
        scene.selectedPoints.GetInstance()->Append(vertex);
        // The script has to be filled before the command runs, because the edit dialog is answered
        // from it while AddTransformation is still executing.
        mvscripteddialogs script;
        script.Act(std::move(act));
        // Boxes are raised by act while the edit dialog is still open, so their answers are queued
        // ahead of the OK that closes it.
        for (int box = 0; box < boxes; ++box) {
            script.Press(IDOK);
        }
        script.Press(IDOK);
        EXPECT_EQ(scene.AddTransformation(page_.get(), dc, matrix::TypeId, -1), 1);
        // A leftover answer means that an expected dialog or box never appeared.
        EXPECT_EQ(script.Unused(), 0u);
        asked_ = script.Asked();
        const mvdoublelistinstance& objects = *scene.objects.GetInstance();
        // The command appends its image at the end of the object list. The cast gives null if the
        // last object is of another type, so callers check the result before using it.
        return dynamic_cast<matrix*>(objects.GetAt(objects.GetCount() - 1));
    }
    static void Choose(HWND dialog, int preset) {
        SendDlgItemMessage(dialog, Edit::PresetsId, CB_SETCURSEL, static_cast<WPARAM>(preset), 0);
        // CB_SETCURSEL does not notify the parent, so the change message is sent by hand; without
        // it the dialog would not learn of the new preset.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(Edit::PresetsId, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, Edit::PresetsId)));
    }
    static std::u16string Entry(HWND dialog, int index) {
        return WindowTextOf(GetDlgItem(dialog, Edit::EntryIds[index]));
    }
    static void SetEntries(HWND dialog, std::array<const char16_t*, 4> texts) {
        for (int index = 0; index < 4; ++index) {
            SetWindowTextW(GetDlgItem(dialog, Edit::EntryIds[index]), texts[static_cast<size_t>(index)]);
        }
    }
    static void ClickIn(HWND dialog, int id) {
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    // The object's tool window, shown.
    Tool* Open(matrix& object) {
        mvstring caption;
        EXPECT_EQ(object.EditAnimation(page_.get(), caption), 1);
        Pump();
        return object.GetToolWindow();
    }

    // Holds the dialogs of the latest Make in the order they appeared: the edit dialog is item 0,
    // so message boxes start at item 1.
    std::vector<mvaskeddialog> asked_;
};

// A preset writes its entries; typing selects "User Defined" again; OK takes
// the entries with their constants.
TEST_F(MatrixDialogs, PresetsTypingAndTheirConstants) {
    // No preset has index -1, so the check for 0 below cannot pass unless the callback stored a
    // value.
    int typedPreset = -1;
    matrix* object = Make([&](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessage(dialog, Edit::PresetsId, CB_GETCOUNT, 0, 0), 16);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, Edit::EntryIds[0]));
        Choose(dialog, 12);
        EXPECT_EQ(Entry(dialog, 0), u"a");
        EXPECT_EQ(Entry(dialog, 3), u"b");
        EXPECT_EQ(SendDlgItemMessage(dialog, Edit::PresetsId, CB_GETCURSEL, 0, 0), 12);
        SetFocus(GetDlgItem(dialog, Edit::EntryIds[1]));
        // Selects the whole text of the entry so that the typed 2 replaces it.
        SendDlgItemMessage(dialog, Edit::EntryIds[1], EM_SETSEL, 0, -1);
        mvuserinput::TypeText(u"2");
        mvmessagepump::PumpPending();
        typedPreset = static_cast<int>(SendDlgItemMessage(dialog, Edit::PresetsId, CB_GETCURSEL, 0, 0));
        // Replaces the a and b entries before OK, so the object ends up with k, which this preset
        // starts at 1.1.
        Choose(dialog, 1);
        CheckDlgButton(dialog, Edit::EigenvectorsId, BST_CHECKED);
    });
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(typedPreset, 0);
    EXPECT_EQ(object->GetPreset(), 1);
    EXPECT_EQ(object->GetEntryText(matrix::ENTRY_A), mvstring(u"k"));
    ASSERT_NE(object->GetSelectedConstant(), nullptr);
    EXPECT_DOUBLE_EQ(object->GetSelectedConstant()->value, 1.1);
    EXPECT_EQ(object->GetEigenState(), matrix::EIGEN_SHOWN);
    EXPECT_EQ(object->GetVertices().GetInstance()->GetCount(), 4);
}

// "Inverse Matrix" writes the inverse's entries; a singular matrix shows
// -309's message and keeps its entries; "Clear Elements" empties them.
TEST_F(MatrixDialogs, InverseAndClear) {
    std::u16string inverse[4];
    std::u16string kept[4];
    std::u16string cleared;
    matrix* object = Make(
        [&](HWND dialog) {
            SetEntries(dialog, {u"2", u"0", u"0", u"4"});
            ClickIn(dialog, Edit::InverseId);
            for (int index = 0; index < 4; ++index) {
                inverse[index] = Entry(dialog, index);
            }
            // The determinant is 1 * 4 - 2 * 2 = 0, so this click raises the one message box that
            // Make was told to expect.
            SetEntries(dialog, {u"1", u"2", u"2", u"4"});
            ClickIn(dialog, Edit::InverseId);
            for (int index = 0; index < 4; ++index) {
                kept[index] = Entry(dialog, index);
            }
            ClickIn(dialog, Edit::ClearId);
            cleared = Entry(dialog, 0) + Entry(dialog, 1) + Entry(dialog, 2) + Entry(dialog, 3);
            // The entries are empty after clearing, so the identity is filled in for the closing
            // OK.
            SetEntries(dialog, {u"1", u"0", u"0", u"1"});
        },
        1);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(inverse[0], u"0.5");
    EXPECT_EQ(inverse[3], u"0.25");
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[1].kind, mvdialogkind::MessageBox);
    EXPECT_EQ(asked_[1].text, u"There is no inverse to this matrix");
    EXPECT_EQ(asked_[1].caption, u"Mirovanta Error");
    EXPECT_EQ(kept[1], u"2");
    EXPECT_EQ(kept[3], u"4");
    EXPECT_EQ(cleared, u"");
}

// Without constants the window adjusts n: the buttons step it by 1.
TEST_F(MatrixDialogs, WithoutConstantsTheWindowStepsN) {
    // The entries hold numbers but no letters, so there is no constant and the window falls back
    // to the count, which starts at 1.
    matrix* object = Make([](HWND dialog) { SetEntries(dialog, {u"0", u"1", u"-1", u"0"}); });
    Tool* window = Open(*object);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowTextOf(window->GetHandle()), u"Adjust Number of Transformations");
    EXPECT_FALSE(Enabled(*window, Tool::ConstantsId));
    EXPECT_FALSE(Enabled(*window, Tool::StepId));
    EXPECT_EQ(Text(*window, Tool::ValueId), u"1");
    EXPECT_EQ(Text(*window, Tool::EntryIds[1]), u"1");
    Click(*window, Tool::UpId);
    Click(*window, Tool::UpId);
    EXPECT_EQ(object->GetCount(), 3);
    EXPECT_EQ(Text(*window, Tool::ValueId), u"3");
    Click(*window, Tool::DownId);
    EXPECT_EQ(object->GetCount(), 2);
}

// With a constant: Right and Left scale the step, and the automatic modes
// run on the test clock: repeat wraps to the start, up and down turns.
TEST_F(MatrixDialogs, AConstantStepsAndAnimates) {
    matrix* object = Make([](HWND dialog) { SetEntries(dialog, {u"a", u"0", u"0", u"1"}); });
    Tool* window = Open(*object);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowTextOf(window->GetHandle()), u"Adjust Constant Value");
    EXPECT_EQ(Text(*window, Tool::StepId), u"0.1");
    // Key presses go to the focused control, so the focus must be inside the tool window before
    // the first PressKey.
    SetFocus(window->GetDlgItem(Tool::UpId));
    PressKey(VK_RIGHT);
    EXPECT_EQ(object->GetStep(), 1.0);
    EXPECT_EQ(Text(*window, Tool::StepId), u"1");
    PressKey(VK_LEFT);
    // Each Right multiplies the step by ten and each Left divides it: 0.1 becomes 1, then 0.1,
    // then 0.01. Right restores 0.1, and Up then moves the constant from 1 to 1.1.
    PressKey(VK_LEFT);
    EXPECT_DOUBLE_EQ(object->GetStep(), 0.01);
    EXPECT_EQ(Text(*window, Tool::StepId), u"0.01");
    PressKey(VK_RIGHT);
    EXPECT_DOUBLE_EQ(object->GetStep(), 0.1);
    PressKey(VK_UP);
    EXPECT_DOUBLE_EQ(object->GetCurrentValue(), 1.1);

    ChooseAnimation(*window, Tool::AnimateId, place::RADIO_REPEAT, {u"0", u"10", u"1"});
    EXPECT_FALSE(Enabled(*window, Tool::StepId));
    // In an automatic mode the Down button starts play and puts the constant at the start of the
    // range, here 0; the Up button further down stops it.
    Click(*window, Tool::DownId);
    EXPECT_EQ(object->GetCurrentValue(), 0.0);
    EXPECT_EQ(window->playing, 1);
    std::vector<double> values;
    for (int tick = 0; tick < 12; ++tick) {
        // One timer period followed by a pump delivers one tick, so each pass records one new
        // value.
        clock_.Advance(window->range.TimerPeriod());
        Pump();
        values.push_back(object->GetCurrentValue());
    }
    // The finish is itself shown: ten ticks lead from 0 to 10, the eleventh wraps to 0 and the
    // twelfth gives 1.
    EXPECT_EQ(values, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));
    EXPECT_DOUBLE_EQ(object->GetEntry(matrix::ENTRY_A), 1);
    Click(*window, Tool::UpId);
    EXPECT_EQ(window->playing, 0);

    ChooseAnimation(*window, Tool::AnimateId, place::RADIO_UP_AND_DOWN, {u"0", u"2", u"1"});
    Click(*window, Tool::DownId);
    values.clear();
    for (int tick = 0; tick < 5; ++tick) {
        clock_.Advance(window->range.TimerPeriod());
        Pump();
        values.push_back(object->GetCurrentValue());
    }
    // From 0 the value climbs to 2, turns, falls to 0 and turns again; neither end is shown twice
    // in a row.
    EXPECT_EQ(values, (std::vector<double>{1, 2, 1, 0, 1}));
}

// The window goes with its object into a stream and plays on when read.
TEST_F(MatrixDialogs, TheToolWindowIsStoredWithItsObject) {
    matrix* object = Make([](HWND dialog) { SetEntries(dialog, {u"a", u"0", u"0", u"1"}); });
    Tool* window = Open(*object);
    ASSERT_NE(window, nullptr);
    // These fields are changed on the live window before writing, so the reader can only show them
    // if they travelled through the stream.
    window->range.finish = 4;
    window->range.speed = 7;
    window->direction = 0;
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        WriteEmbeddedObject(os, *window);
    }
    Tool read(streamableInit);
    mvmemoryinstream is(&buffer, false);
    ASSERT_EQ(ReadEmbeddedObject(is, read), PS_OK);
    EXPECT_EQ(read.range.finish, 4);
    EXPECT_EQ(read.range.speed, 7);
    EXPECT_EQ(read.direction, 0);
    // The test sets no flags, so these are the ones the window had when it opened, carried over
    // unchanged.
    EXPECT_EQ(read.range.flags, mvanimationrange::MANUAL | mvanimationrange::BY_STEP);
}

} // namespace
