// The complex-numbers scene: a new page, numbers entered and computed from
// the selection (the ± conjugate once), which commands the selection
// offers, deleting, the mouse and keys of selection, the square lock,
// themes, and the record, which reads back to the same bytes with numbers
// that still follow their constants.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIComplexNumbersChild.h"
#include "core/mvdoublelistcontrol.h"
#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "objects2d/constructions/mvcircleobject.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvcomplexnumbercalcsobject.h"
#include "scenes2d/mvcomplexnumberobject.h"
#include "scenes2d/mvcomplexnumberobjectdialog.h"
#include "scenes2d/mvcomplexnumbersaxis.h"
#include "scenes2d/mvcomplextransformationobject.h"
#include "tests/scenes2d/mvgriddrawtesting.h"

namespace {

// The rule the complex-numbers page's row gives the command.
mvcomplexrule RuleOf(int command) {
    // The page's table has no row for a made-up command such as 9999; the rule is then null, and
    // the caption test expects IsCommandAvailable to answer "unavailable" with an empty caption
    // for it.
    const auto* row = TMVantaMDIComplexNumbersChild::FindCommand(static_cast<UINT>(command));
    return row != nullptr ? row->rule.scene : nullptr;
}

// A popup without a parent, so a test can create it with no frame window around it. It owns the
// key list and is the window the mouse events are sent for; only the key test calls Create on it.
class mvtestpage : public TWindow {
public:
    mvtestpage() : TWindow(static_cast<TWindow*>(nullptr), u"Complex 1") {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.W = 640;
        Attr.H = 440;
    }
};

// Holds one scene laid out on the base fixture's device context, so pixels and ranges agree before
// a test begins. Tests make numbers with Number, reach computed ones with Last, and turn positions
// into pixels with Logical for Mouse.
class ComplexPage : public mvgriddrawtest {
protected:
    void SetUp() override {
        mvgriddrawtest::SetUp();
        // Layout takes the base fixture's dc_ and client area, so it has to follow the base SetUp.
        // Logical depends on it too, since it converts through the scene's grid.
        scene.Layout(*dc_, Client());
    }
    mvcomplexnumberobject& Number(double x, double y, bool selected = false) {
        // CreatePoint also puts the number into scene.points, which is where Last and the counts
        // in the tests find it.
        mvcomplexnumberobject* number =
            scene.CreatePoint(*dc_, mvcursor::STATE_FREE | mvcursor::STATE_MARKER, nullptr, x, y, 0);
        number->SetCartesianTexts(mvstring(x), mvstring(y));
        number->SetSelected(selected ? 1 : 0);
        return *number;
    }
    mvcomplexnumberobject& Last() {
        auto* instance = scene.points.GetInstance();
        // The result of the cast is used unchecked: the list must hold at least one point and its
        // last one must be a complex number. An empty list would ask for index -1.
        return *dynamic_cast<mvcomplexnumberobject*>(instance->GetAt(instance->GetCount() - 1));
    }
    std::string Written(const mvcomplexnumbersaxis& page) {
        // The buffer is a local declared before the stream, so it outlives it; the false argument
        // goes with that, as the stream must not delete it.
        std::stringbuf buffer(std::ios::out);
        mvmemoryoutstream os(&buffer, false);
        WriteEmbeddedObject(os, page);
        return buffer.str();
    }
    int ReadInto(mvcomplexnumbersaxis& page, const std::string& image) {
        std::stringbuf buffer(image, std::ios::in);
        mvmemoryinstream is(&buffer, false);
        ReadEmbeddedObject(is, page);
        // The answer is the stream's state after the read, PS_OK or an error, so the truncated
        // record can be told from a whole one.
        return is.result();
    }
    TPoint Logical(double x, double y) const {
        // The pixels hold for the ranges and layout of the moment. After a zoom or a new Layout
        // they have to be worked out again.
        return TPoint(scene.grid.WorldToPixelX(x), scene.grid.WorldToPixelY(y));
    }
    int Mouse(UINT message, UINT keys, const TPoint& at) {
        return scene.MouseEvent(page_, *dc_, message, keys, at);
    }

    // Members are built in this order and destroyed in reverse. The locale is set before the
    // application and the scene exist, and the scene goes first, while its application and window
    // are still there.
    const mvscopedlocale english_{0x0409};
    TMVantaApp application_;
    mvtestpage page_;
    mvcomplexnumbersaxis scene;
};

TEST_F(ComplexPage, ANewPageIsAnArgandDiagramWithItsKeyBelow) {
    EXPECT_EQ(scene.labels[0], mvstring(u"Re"));
    EXPECT_EQ(scene.labels[1], mvstring(u"Im"));
    EXPECT_EQ(scene.ranges[mvaxis::X_MIN], -6);
    EXPECT_EQ(scene.ranges[mvaxis::X_MAX], 6);
    EXPECT_EQ(scene.ranges[mvaxis::Y_MIN], -4);
    EXPECT_EQ(scene.ranges[mvaxis::Y_MAX], 4);
    EXPECT_EQ(scene.keyRows, 3);

    // The window has to exist before the key list is made as its child, and pumping lets the
    // messages of its creation be handled first.
    ASSERT_TRUE(page_.Create());
    mvmessagepump::PumpPending();
    scene.CreateKeyList(&page_);
    ASSERT_NE(scene.key, nullptr);
    // SetUp laid the scene out without a key; only a second Layout can give the key its place and
    // change the plot's rectangle.
    scene.Layout(*dc_, Client());
    mvmessagepump::PumpPending();
    EXPECT_TRUE(scene.key->IsWindowVisible());
    EXPECT_GT(scene.clientRect.bottom, Client().bottom) << "the plot rises to make room for the key";
    // The test removes the key itself and clears the pointer, so the scene is not left pointing to
    // a deleted window when the fixture ends.
    delete scene.key;
    scene.key = nullptr;
}

TEST_F(ComplexPage, CalculationsFromTheSelectionFollowTheirOperands) {
    mvcomplexnumberobject& z = Number(1, 2, true);
    // (1+2i) times i is i + 2i², which is -2+i. The parent window is null, which works because
    // this calculation asks nothing.
    EXPECT_EQ(scene.AddObjectFromSelection(nullptr, *dc_, 291, mvcomplexnumbercalcsobject::MULTIPLY_BY_I), 1)
        << "no dialog for multiplying by i";
    EXPECT_DOUBLE_EQ(Last().GetX(), -2);
    EXPECT_DOUBLE_EQ(Last().GetY(), 1);
    EXPECT_EQ(scene.GetSelectedPoint(), &z) << "the new number does not become current";
    // Calculations take their operands from the selection, so z must leave it before the two
    // numbers of the division are selected.
    z.SetSelected(0);

    mvcomplexnumberobject& one = Number(1, 1, true);
    Number(0, 1, true);
    // The first number is the dividend: (1+i)/i = (1+i)(-i) = 1-i. The other way round would give
    // i/(1+i) = 0.5+0.5i.
    ASSERT_EQ(scene.AddObjectFromSelection(nullptr, *dc_, 291, mvcomplexnumbercalcsobject::DIVIDE), 1);
    mvcomplexnumberobject& quotient = Last();
    EXPECT_DOUBLE_EQ(quotient.GetX(), 1);
    EXPECT_DOUBLE_EQ(quotient.GetY(), -1);
    // Moving an operand with this flag carries the change on to the quotient: (2+2i)/i = 2-2i.
    one.MoveTo(dc_.get(), 2, 2, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    EXPECT_DOUBLE_EQ(quotient.GetX(), 2);
    EXPECT_DOUBLE_EQ(quotient.GetY(), -2);

    // New points take the colour cycle by the number of points.
    EXPECT_EQ(scene.GetNewObjectColour(true), TColor(192, 192, 0)) << "five points so far";
    // The five points are z, its product, the two operands and the quotient. Asked for something
    // other than a point, the scene answers red, so points do not advance that colour.
    EXPECT_EQ(scene.GetNewObjectColour(false), TColor(255, 0, 0));
    EXPECT_EQ(scene.AddObjectFromSelection(nullptr, *dc_, 9999, -1), 0) << "no class for the type";
}

TEST_F(ComplexPage, ANumberTypedWithPlusMinusAddsItsConjugateOnce) {
    mvscripteddialogs script;
    // The steps are used up in order: the lambda fills in the dialog and the first OK closes it
    // for AddComplexNumber, while the second OK waits for EditSelectedObject at the end of the
    // test.
    script
        .Act([](HWND dialog) {
            // BM_SETCHECK changes just the button it is sent to and raises no click, so the old
            // choice has to be unchecked as well as the new one checked.
            SendMessageW(GetDlgItem(dialog, mvcomplexnumberobjectdialog::ID_CARTESIAN), BM_SETCHECK,
                         BST_UNCHECKED, 0);
            SendMessageW(GetDlgItem(dialog, mvcomplexnumberobjectdialog::ID_EXPRESSION), BM_SETCHECK,
                         BST_CHECKED, 0);
            SetWindowTextW(GetDlgItem(dialog, mvcomplexnumberobjectdialog::ID_EXPRESSION_TEXT), u"2±3i");
        })
        .Press(IDOK)
        .Press(IDOK);
    ASSERT_EQ(scene.AddComplexNumber(nullptr), 1);
    ASSERT_EQ(scene.points.GetInstance()->GetCount(), 2);
    auto& number = *dynamic_cast<mvcomplexnumberobject*>(scene.points.GetInstance()->GetAt(0));
    EXPECT_DOUBLE_EQ(number.GetX(), 2);
    EXPECT_DOUBLE_EQ(number.GetY(), 3);
    // The number typed stays first in the list with the plus sign, 2+3i; the one added after it
    // takes the minus sign, 2-3i.
    EXPECT_DOUBLE_EQ(Last().GetX(), 2);
    EXPECT_DOUBLE_EQ(Last().GetY(), -3);
    // Edited again (OK unchanged): no second conjugate.
    EXPECT_EQ(scene.EditSelectedObject(nullptr, *dc_, &number), 1);
    EXPECT_EQ(scene.points.GetInstance()->GetCount(), 2);
}

TEST_F(ComplexPage, TheSelectionDecidesTheCommandsAndTheirCaptions) {
    Number(1, 1, true);
    Number(2, 0, true);
    // Expected answers while exactly the two numbers 1 and 2 of the list are selected. Multiplying
    // by i worked on a single number above and is refused for two, but its caption is still filled
    // in.
    struct {
        int command;
        int answer;
        const char16_t* caption;
    } const twoPoints[] = {
        {2328, mvcomplexnumbersaxis::COMMAND_AVAILABLE, u"Ellipse..."},
        {2357, mvcomplexnumbersaxis::COMMAND_AVAILABLE, u"Perpendicular Bisector"},
        {2607, mvcomplexnumbersaxis::COMMAND_AVAILABLE, u"Add Complex Numbers"},
        {2610, mvcomplexnumbersaxis::COMMAND_AVAILABLE, u"Divide Complex Numbers"},
        {2300, mvcomplexnumbersaxis::COMMAND_AVAILABLE, u"&Delete Points"},
        {2603, mvcomplexnumbersaxis::COMMAND_UNAVAILABLE, u"Multiply by i"},
        {2611, mvcomplexnumbersaxis::COMMAND_UNAVAILABLE, u"Complex Transformation..."},
        {2114, mvcomplexnumbersaxis::COMMAND_AVAILABLE, u"Equal Aspect Mode"},
        {9999, mvcomplexnumbersaxis::COMMAND_UNAVAILABLE, u""},
    };
    for (const auto& c : twoPoints) {
        // A fresh caption for each command, so text left by the one before cannot pass for an
        // answer.
        mvstring caption;
        EXPECT_EQ(scene.IsCommandAvailable(RuleOf(c.command), c.command, caption), c.answer) << c.command;
        EXPECT_EQ(caption, mvstring(c.caption)) << c.command;
    }
    // One object and one point: the delete entry names objects.
    mvcursor centre;
    auto* circle = new mvcircleobject();
    // The centre is a local of this test while the circle stays in the scene's list, which lives
    // longer. The last line of the test therefore detaches the circle before the centre is
    // destroyed.
    circle->SetParent(&centre, 0);
    circle->SetAxis(&scene.grid);
    circle->SetSelected(1);
    scene.objects.GetInstance()->Append(circle);
    // Leaves one point and the circle selected, the mixed selection whose caption is checked next.
    scene.points.GetInstance()->GetAt(1)->SetSelected(0);
    mvstring caption;
    scene.IsCommandAvailable(RuleOf(2300), 2300, caption);
    EXPECT_EQ(caption, mvstring(u"&Delete Objects"));
    scene.SetSquareLock(1);
    EXPECT_EQ(scene.IsCommandAvailable(RuleOf(2114), 2114, caption), mvcomplexnumbersaxis::COMMAND_CHECKED);
    circle->SetParent(nullptr, 0);
}

TEST_F(ComplexPage, DeletingAskedOnceAndNoDeletesNothing) {
    mvcomplexnumberobject& a = Number(1, 1, true);
    Number(0, 1, true);
    // The sum makes three points. It depends on both operands, which is what the second deletion
    // relies on.
    ASSERT_EQ(scene.AddObjectFromSelection(nullptr, *dc_, 291, mvcomplexnumbercalcsobject::ADD), 1);
    mvscripteddialogs no;
    no.Press(IDNO);
    EXPECT_EQ(scene.DeleteSelection(), 0) << "nothing was deleted: no undo step";
    EXPECT_EQ(scene.points.GetInstance()->GetCount(), 3);
    EXPECT_EQ(no.Asked().size(), 1u);

    // Each script keeps its own record of questions: the count of one below leaves out the
    // question already answered with No.
    mvscripteddialogs yes;
    yes.Press(IDYES);
    a.SetSelected(1);
    EXPECT_EQ(scene.DeleteSelection(), 1);
    EXPECT_EQ(scene.points.GetInstance()->GetCount(), 0) << "the sum went with its operands";
    EXPECT_EQ(yes.Asked().size(), 1u) << "asked once for the whole selection";
}

TEST_F(ComplexPage, TabEscapeAndClicksSelect) {
    mvcomplexnumberobject& first = Number(1, 1);
    mvcomplexnumberobject& second = Number(2, 2);
    mvcomplexnumberobject& third = Number(3, 3);
    // The fourth step expects the first number again: after the last one the selection wraps
    // round.
    const mvcomplexnumberobject* order[] = {&first, &second, &third, &first};
    for (const mvcomplexnumberobject* expected : order) {
        EXPECT_EQ(scene.KeyDown(*dc_), mvaxis::RESULT_REDRAW);
        EXPECT_EQ(scene.GetSelectedPoint(), expected);
    }
    // Shift on an empty place keeps the selection; a plain click clears it.
    const TPoint empty = Logical(-3, 2);
    // The place (-3, 2) is inside the default view and far from the three numbers on the diagonal,
    // so the click can hit nothing.
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, empty);
    Mouse(WM_LBUTTONUP, MK_SHIFT, empty);
    EXPECT_EQ(scene.GetSelectedPoint(), &first);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, empty);
    Mouse(WM_LBUTTONUP, 0, empty);
    EXPECT_EQ(scene.GetSelectedPoint(), nullptr);

    // Escape leaves a tool first, then clears the selection.
    first.SetSelected(1);
    // The active tool is kept in the application object, not in the scene. Leaving it answers 0,
    // as the selection and the drawing stay the same; clearing the selection asks for a redraw and
    // a new status.
    application_.MouseMode = mvaxis::TOOL_ZOOM_IN;
    EXPECT_EQ(scene.CancelToolOrClearSelection(*dc_), 0);
    EXPECT_EQ(application_.MouseMode, mvaxis::TOOL_SELECT);
    EXPECT_EQ(first.IsSelected(), 1);
    EXPECT_EQ(scene.CancelToolOrClearSelection(*dc_), mvaxis::RESULT_STATUS | mvaxis::RESULT_REDRAW);
    EXPECT_EQ(first.IsSelected(), 0);
}

TEST_F(ComplexPage, DraggingMovesFreeNumbersOnlyPastThreePixels) {
    mvcomplexnumberobject& free = Number(1, 1);
    // Without snapping the number follows the pointer itself, and the 0.05 allowed below has only
    // the rounding to whole pixels to cover.
    free.SetSnapping(0);
    const TPoint at = Logical(1, 1);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, at);
    ASSERT_EQ(scene.GetSelectedPoint(), &free);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, TPoint(at.x + scene.grid.GetXPixel(), at.y));
    EXPECT_DOUBLE_EQ(free.GetX(), 1) << "a drag shorter than 3 pixels moves nothing";
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, Logical(2, 1.5));
    Mouse(WM_LBUTTONUP, 0, Logical(2, 1.5));
    EXPECT_NEAR(free.GetX(), 2, 0.05);
    EXPECT_TRUE(free.IsMovedSinceEdit());

    // A number given by a formula is locked.
    mvcomplexnumberobject& locked = Number(-2, 1);
    locked.SetCartesianTexts(mvstring(u"-2"), mvstring(u"1"));
    // Deselected first, so that the press is what selects it: a locked number can still be picked,
    // and only the drag has no effect.
    locked.SetSelected(0);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, Logical(-2, 1));
    ASSERT_EQ(scene.GetSelectedPoint(), &locked);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, Logical(-4, 2));
    Mouse(WM_LBUTTONUP, 0, Logical(-4, 2));
    EXPECT_DOUBLE_EQ(locked.GetX(), -2);
}

TEST_F(ComplexPage, ZoomsOfOneAxisClearTheSquareLock) {
    scene.SetSquareLock(1);
    scene.ZoomIn(Logical(0, 0), mvaxis::ZOOM_BOTH);
    EXPECT_EQ(scene.squareLock, 1);
    // Zooming both axes keeps their ratio and so the lock; changing x alone breaks the ratio.
    scene.ZoomIn(Logical(0, 0), mvaxis::ZOOM_X);
    EXPECT_EQ(scene.squareLock, 0);
    // Fitting to objects leaves a page of points alone.
    Number(50, 50);
    // Read after the zooms, so it is the present limit and not the default 6. The number at 50+50i
    // lies far outside, and a fit that counted points would have moved the limit.
    const double xMax = scene.ranges[mvaxis::X_MAX];
    scene.ZoomToFit();
    EXPECT_EQ(scene.ranges[mvaxis::X_MAX], xMax);
}

TEST_F(ComplexPage, ThemesRecolourForTheBackground) {
    mvcursor centre;
    auto* circle = new mvcircleobject();
    circle->SetParent(&centre, 0);
    scene.objects.GetInstance()->Append(circle);
    // The colours must contrast with the background: white on the black of theme 1, black again
    // under theme 5.
    EXPECT_EQ(scene.ApplyTheme(1), 1);
    EXPECT_EQ(scene.backgroundColour, TColor::Black);
    EXPECT_EQ(circle->GetDrawOptions().selectedColour, TColor::White);
    EXPECT_EQ(circle->GetDrawOptions().fifthColour, TColor::White);
    EXPECT_EQ(scene.ApplyTheme(5), 1);
    EXPECT_EQ(scene.keyRows, 2);
    EXPECT_EQ(circle->GetDrawOptions().selectedColour, TColor::Black);
    // Six is past the known themes: the answer is 0 and the two key rows of theme 5 remain.
    EXPECT_EQ(scene.ApplyTheme(6), 0);
    EXPECT_EQ(scene.keyRows, 2) << "an unknown theme changes nothing";
    circle->SetParent(nullptr, 0);
}

TEST_F(ComplexPage, TheRecordReadsBackToTheSameBytesWithLiveNumbers) {
    mvcomplexnumberobject& typed = Number(0, 0, true);
    // The constant k makes this number live: its real part is the value of k and its imaginary
    // part is 1.
    typed.SetExpressionText(mvequationstring(u"k+i"));
    typed.Recalculate();
    Number(1, 2, false);
    typed.SetSelected(0);
    // Last is 1+2i here, so the conjugate is taken of it and not of the typed number. The record
    // then holds three points, with the typed one at index 0.
    Last().SetSelected(1);
    scene.AddObjectFromSelection(nullptr, *dc_, 291, mvcomplexnumbercalcsobject::CONJUGATE);
    scene.keyRows = 4;
    scene.SetSquareLock(1);
    scene.Layout(*dc_, Client());
    const std::string first = Written(scene);

    mvcomplexnumbersaxis read(streamableInit);
    ASSERT_EQ(ReadInto(read, first), PS_OK);
    EXPECT_EQ(read.points.GetInstance()->GetCount(), 3);
    EXPECT_EQ(read.keyRows, 4);
    EXPECT_EQ(read.squareLock, 1);
    EXPECT_EQ(read.key, nullptr) << "no key window to read the key into";
    // The page lays a page out once it has read it.
    read.Layout(*dc_, Client());
    EXPECT_EQ(Written(read), first);

    // After reading (as after an undo) the typed number follows its constant.
    auto& number = *dynamic_cast<mvcomplexnumberobject*>(read.points.GetInstance()->GetAt(0));
    mvconstantlist constants;
    read.CollectConstants(constants);
    mvconstant* k = constants.Find(mvstring(u"k"));
    ASSERT_NE(k, nullptr);
    k->value = 5;
    // The call passes a name and no value, so the new 5 reaches the number through the constant
    // found in the list. The number becomes 5+i.
    read.OnConstantChanged(dc_.get(), mvstring(u"k"), 0);
    EXPECT_DOUBLE_EQ(number.GetX(), 5);

    mvcomplexnumbersaxis truncated(streamableInit);
    EXPECT_NE(ReadInto(truncated, first.substr(0, first.size() / 2)), PS_OK) << "a truncated record fails";
}

} // namespace
