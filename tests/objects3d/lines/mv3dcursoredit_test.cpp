// What the user sees of a 3D point, headless: the co-ordinates dialog of
// each role, typed constants, and the details text.
#include <gtest/gtest.h>

#include "expressions/mvconstant.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dstraightlinebaseobject.h"
#include "platform/win/locale.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/platform/win/dialog_testing.h"
#include "ui/mventerdoubleparametersdialog.h"
#include "ui/mventerselectableparameterdialog.h"
#include "ui/mventertripleparametersdialog.h"

namespace {

// The buffer starts zeroed, so a control that is missing or empty gives an empty string. Text past
// 255 characters is cut.
std::u16string ItemText(HWND dialog, int id) {
    WCHAR text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

// Typed keys reach the focused edit only when the dialog's loop runs, so
// several values are put straight into their edits.
void Type(HWND dialog, int id, const char16_t* text) {
    SetDlgItemTextW(dialog, id, text);
}

} // namespace

// Each test starts from a fresh free point at (1, 2, 3). The locale member comes before the page
// and the point, so it is set up before them and outlasts them.
class Point3dEdit : public mvdialogtest {
protected:
    // The point needs the page's grid before its details can be read: without a grid
    // GetDetailsText gives an empty text.
    void SetUp() override {
        mvdialogtest::SetUp();
        point.Set3dGrid(&page.grid);
        point.SetGridSnap(&page.snap);
    }

    const mvscopedlocale english_{0x0409};
    mv3dtestpage page;
    mv3dcursor point{1, 2, 3};
};

// The argument picks the form: 0 names each co-ordinate, 2 writes a bare triple, 8 uses Arabic
// letters as names. The closing tab belongs to the text in all three.
TEST_F(Point3dEdit, DetailsOfAFreePoint) {
    EXPECT_EQ(point.GetDetailsText(0), u"x = 1, y = 2, z = 3\t");
    EXPECT_EQ(point.GetDetailsText(2), u"(1, 2, 3)\t");
    EXPECT_EQ(point.GetDetailsText(8), u"\u0633 = 1, \u0635 = 2, \u0639 = 3\t");
    mv3dcursor loose;
    EXPECT_EQ(loose.GetDetailsText(0), u"") << "no grid";
}

// Typing 1.5+1 gives the value 2.5 and keeps the formula beside it. Argument 0 prints the value
// and 1 the typed text; y and z were given as numbers and read the same both ways.
TEST_F(Point3dEdit, DetailsShowAFormulaOnlyWhenAsked) {
    point.Coordinate(0).SetText(mvstring(u"1.5+1"));
    EXPECT_EQ(point.GetDetailsText(0), u"x = 2.5, y = 2, z = 3\t");
    EXPECT_EQ(point.GetDetailsText(1), u"x = 1.5+1, y = 2, z = 3\t");
}

TEST_F(Point3dEdit, DetailsOfAPointOnASurfaceAddItsParameters) {
    // For a point held on a surface, co-ordinates 3 and 4 are its two parameters, and they follow
    // x, y and z in the text.
    mv3dtestparent surface(mv3dcursor::KIND_SURFACE);
    point.state = mv3dcursor::STATE_ON_OBJECT;
    point.SetParent(&surface, 0);
    point.Coordinate(3).SetValue(0.5);
    point.Coordinate(4).SetValue(0.25);
    EXPECT_EQ(point.GetDetailsText(0), u"x = 1, y = 2, z = 3, \u03B8 = 0.5, t = 0.25\t");
}

TEST_F(Point3dEdit, TypingXAsAConstantAddsItAndTheConstantMovesThePoint) {
    // The script is filled before Edit is called, because Edit returns only after the dialog has
    // closed. What the dialog showed is kept in names and compared afterwards.
    mvscripteddialogs script;
    std::u16string names[3];
    script
        .Act([&](HWND dialog) {
            for (int i = 0; i < 3; ++i) {
                names[i] = ItemText(dialog, mventertripleparametersdialog::NameIds[i]);
            }
            EXPECT_EQ(ItemText(dialog, mventertripleparametersdialog::EditIds[0]), u"1");
            Type(dialog, mventertripleparametersdialog::EditIds[0], u"a");
        })
        .Press(IDOK);
    mvstring caption;
    // Edit answers 1 when the dialog is confirmed and 2 when it is cancelled.
    EXPECT_EQ(point.Edit(nullptr, caption), 1);
    EXPECT_EQ(names[0], u"x:");
    EXPECT_EQ(names[2], u"z:");
    mvconstant* a = point.GetConstantList().Find(mvstring(u"a"));
    ASSERT_NE(a, nullptr);
    // The x of the point was 1 before as well, so the move to 2.5 further down is what shows that
    // the constant drives it.
    EXPECT_EQ(point.Coordinate(0).GetValue(), 1) << "a is 1 at first";
    EXPECT_EQ(point.Coordinate(0).GetText(), u"a");
    // The value is written straight into the constant, so the test sends the change notice itself,
    // with the constant's name.
    a->value = 2.5;
    point.OnConstantChanged(nullptr, mvstring(u"a"));
    EXPECT_EQ(point.Coordinate(0).GetValue(), 2.5);
    EXPECT_EQ(point.GetDetailsText(1), u"x = a, y = 2, z = 3\t");
}

TEST_F(Point3dEdit, CancelChangesNothing) {
    mvscripteddialogs script;
    // The 3 typed for y is dropped with the dialog, so y stays 2.
    script.Act([](HWND dialog) { Type(dialog, mventertripleparametersdialog::EditIds[1], u"3"); }).Cancel();
    mvstring caption;
    EXPECT_EQ(point.Edit(nullptr, caption), 2);
    EXPECT_EQ(point.Coordinate(1).GetValue(), 2);
}

TEST_F(Point3dEdit, APointOnACurveTakesTAndItsStep) {
    // This curve sets x to t and y and z to 0, so a typed t of 1.5 must place the point at x =
    // 1.5.
    mv3dtestparent curve(mv3dcursor::KIND_CURVE,
                         [](double* x, double* y, double* z, double* t, double*, int) {
                             *x = *t;
                             *y = 0;
                             *z = 0;
                             return 0;
                         });
    point.state = mv3dcursor::STATE_ON_OBJECT;
    point.SetParent(&curve, 0);
    mvscripteddialogs script;
    std::u16string names[2];
    script
        .Act([&](HWND dialog) {
            names[0] = ItemText(dialog, mventerdoubleparametersdialog::NameIds[0]);
            names[1] = ItemText(dialog, mventerdoubleparametersdialog::NameIds[1]);
            Type(dialog, mventerdoubleparametersdialog::EditIds[0], u"1.5");
            Type(dialog, mventerdoubleparametersdialog::EditIds[1], u"0.25");
        })
        .Press(IDOK);
    mvstring caption;
    EXPECT_EQ(point.Edit(nullptr, caption), 1);
    EXPECT_EQ(names[0], u"t:");
    EXPECT_EQ(names[1], u"t-step:");
    EXPECT_EQ(point.Coordinate(3).GetValue(), 1.5);
    EXPECT_EQ(point.Coordinate(0).GetValue(), 1.5) << "placed by the curve";
    EXPECT_EQ(point.GetStep(), 0.25);
    // A step typed as 0 keeps the step.
    script.Act([](HWND dialog) { Type(dialog, mventerdoubleparametersdialog::EditIds[1], u"0"); })
        .Press(IDOK);
    // The second dialog takes the new script entry. It leaves t alone and types 0 as the step, and
    // the 0.25 from the first dialog remains.
    EXPECT_EQ(point.Edit(nullptr, caption), 1);
    EXPECT_EQ(point.GetStep(), 0.25);
}

TEST_F(Point3dEdit, APointOnAConstructionResultAsksNothing) {
    mv3dtestparent result(mv3dcursor::KIND_CONSTRUCTION);
    point.state = mv3dcursor::STATE_ON_OBJECT;
    point.SetParent(&result, 0);
    mvstring caption;
    // Nothing is scripted here: Edit reports 1 without a dialog and leaves x as it was.
    EXPECT_EQ(point.Edit(nullptr, caption), 1);
    EXPECT_EQ(point.Coordinate(0).GetValue(), 1);
    // With state 0 and no parent there is nothing to edit, and the answer is the same 2 as for a
    // cancelled dialog.
    point.state = 0;
    point.SetParent(nullptr, 0);
    EXPECT_EQ(point.Edit(nullptr, caption), 2) << "neither free nor held";
}

TEST_F(Point3dEdit, APointOnALineTypesTheChosenCoordinate) {
    // The line x = t, y = 0, z = 2t through the origin.
    struct mvtestline : mv3dstraightlinebaseobject {
        // The driving axis decides which co-ordinate is taken as given. With z = 1 and AXIS_Z, t
        // is 0.5 and the point lands on (0.5, 0, 1); for another axis t is read from x.
        int ConstrainPoint(mv3dgridsnap*, double* x, double* y, double* z, double*, double*, int) override {
            const double t = drivingAxis_ == AXIS_Z ? *z / 2 : *x;
            *x = t;
            *y = 0;
            *z = 2 * t;
            return 0;
        }
    } line;
    // The direction (1, 0, 2) has no y part, which is why the dialog must lock the y button.
    line.SetPointAndComponents(0, 0, 0, 1, 0, 2);
    point.state = mv3dcursor::STATE_ON_OBJECT;
    point.SetParent(&line, 0);
    bool yLocked = false, xChosen = false;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            // Both states are read before the clicks below change them.
            yLocked =
                IsWindowEnabled(GetDlgItem(dialog, mventerselectableparameterdialog::RadioIds[1])) == FALSE;
            xChosen = SendMessageW(GetDlgItem(dialog, mventerselectableparameterdialog::RadioIds[0]),
                                   BM_GETCHECK, 0, 0) == BST_CHECKED;
            // BM_SETCHECK changes the mark but sends the dialog no notice. So x is cleared and z
            // marked by hand, and then the BN_CLICKED message is sent as a real click would send
            // it.
            SendMessageW(GetDlgItem(dialog, mventerselectableparameterdialog::RadioIds[0]), BM_SETCHECK,
                         BST_UNCHECKED, 0);
            SendMessageW(GetDlgItem(dialog, mventerselectableparameterdialog::RadioIds[2]), BM_SETCHECK,
                         BST_CHECKED, 0);
            SendMessageW(
                dialog, WM_COMMAND, MAKEWPARAM(mventerselectableparameterdialog::RadioIds[2], BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, mventerselectableparameterdialog::RadioIds[2])));
            Type(dialog, mventerselectableparameterdialog::EditIds[2], u"1");
        })
        .Press(IDOK);
    mvstring caption;
    EXPECT_EQ(point.Edit(nullptr, caption), 1);
    EXPECT_TRUE(yLocked) << "the line does not change along y";
    EXPECT_TRUE(xChosen) << "the driving axis";
    // Choosing z in the dialog also changes the line itself, whose driving axis is now z.
    EXPECT_EQ(line.GetDrivingAxis(), 4);
    EXPECT_EQ(point.Coordinate(2).GetValue(), 1);
    EXPECT_EQ(point.Coordinate(0).GetValue(), 0.5) << "placed along z by the line";
    EXPECT_EQ(point.Coordinate(1).GetValue(), 0);
}
