/*
 * Checks the object that lists the solutions for its parent curves, describes them as text and
 * moves points onto them. Axis, parents and mode are set first; Recalculate then fills the list
 * from which the text and ConstrainPoint work. The last test writes the list to a record and reads
 * it back, once with a false count in it.
 */
#include "expressions/mvequationsolverobject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/mvstringlocale.h"
#include "tests/expressions/mvsolvertesting.h"

namespace {

// Refinement ends once Newton's step falls below 10^-precision (precision 4).
constexpr double Precise = 1e-4;

// Non-null, but with no object behind it: ConstrainPoint gets it as an argument and must not read
// through it here.
mvgridsnap* const Snap = reinterpret_cast<mvgridsnap*>(0x10);

class EquationSolverObject : public ::testing::Test {
protected:
    EquationSolverObject() {
        SetRange(grid, -6, 6);
        object.SetAxis(&grid);
        object.GetSolver().SetPixelStep(0.01);
    }
    // Copies the characters, so the result does not depend on the returned string object, which is
    // gone after this statement.
    std::u16string Details(int flags) { return std::u16string(object.GetDetailsText(flags).View()); }
    // The separator depends on the user's locale, so the expected texts are built with it instead
    // of a fixed comma.
    std::u16string Separator() const { return std::u16string(GetListSeparator(LOCALE_USER_DEFAULT).View()); }

    // Declared before the object that points to it, so it is destroyed after that object.
    mvgrid grid;
    mvequationsolverobject object;
};

TEST_F(EquationSolverObject, ListsTheRootsInOrder) {
    mvfunctioncurve curve([](double x) { return x * x - 1; });
    object.SetParent(&curve, 0);
    object.Recalculate();
    ASSERT_EQ(object.GetSolutions().size(), 2u);
    EXPECT_NEAR(object.GetSolutions()[0].x, -1, Precise);
    EXPECT_NEAR(object.GetSolutions()[1].x, 1, Precise);
    EXPECT_EQ(object.GetSolutions()[0].y, 0);
    const std::u16string sep = Separator();
    // With a comma as separator, the part before the first tab reads (-1, 0), (1, 0). What follows
    // the tab is not compared. The roots are only near -1 and 1, so the text must round them.
    EXPECT_EQ(Details(0x2).substr(0, Details(0x2).find(u'\t')),
              u"(-1" + sep + u" 0)" + sep + u" (1" + sep + u" 0)");
    // Adding bit 0x1 changes the form to one labelled line for each solution, with a line break
    // between them but none at the end.
    EXPECT_EQ(Details(0x3), u"Solution: x=-1" + sep + u" y=0\r\nSolution: x=1" + sep + u" y=0");
    // The point (0.8, 0.3) is about 0.36 away from (1, 0) and 1.8 from (-1, 0), so the nearer
    // solution is written back into x and y.
    double x = 0.8;
    double y = 0.3;
    ASSERT_EQ(object.ConstrainPoint(Snap, &x, &y, 0), 0);
    EXPECT_NEAR(x, 1, Precise);
    EXPECT_EQ(y, 0);
}

TEST_F(EquationSolverObject, StationaryPointsAndCrossings) {
    mvfunctioncurve cubic([](double x) { return x * x * x - 3 * x; });
    object.SetParent(&cubic, 0);
    object.SetSolverMode(mvequationsolver::MODE_STATIONARY);
    object.Recalculate();
    ASSERT_EQ(object.GetSolutions().size(), 2u);
    EXPECT_NEAR(object.GetSolutions()[0].x, -1, Precise);
    EXPECT_NEAR(object.GetSolutions()[0].y, 2, Precise);
    EXPECT_NEAR(object.GetSolutions()[1].x, 1, Precise);
    EXPECT_NEAR(object.GetSolutions()[1].y, -2, Precise);

    mvfunctioncurve rising([](double x) { return x; });
    mvfunctioncurve falling([](double x) { return 2 - x; });
    object.SetParent(&rising, 0);
    object.SetParent(&falling, 1);
    object.SetSolverMode(mvequationsolver::MODE_CROSSING);
    object.Recalculate();
    // x = 2 - x holds only at 1. The count also shows that the two stationary points found before
    // have been replaced, not added to.
    ASSERT_EQ(object.GetSolutions().size(), 1u);
    EXPECT_NEAR(object.GetSolutions()[0].x, 1, Precise);
    EXPECT_NEAR(object.GetSolutions()[0].y, 1, Precise);
}

TEST_F(EquationSolverObject, NoSolutionsAndLongLists) {
    mvfunctioncurve none([](double x) { return x * x + 1; });
    object.SetParent(&none, 0);
    object.Recalculate();
    EXPECT_TRUE(object.GetSolutions().empty());
    EXPECT_EQ(Details(0x3), u"No Solutions");
    double x = 0;
    double y = 0;
    EXPECT_EQ(object.ConstrainPoint(Snap, &x, &y, 0), MV_UNDEFINED);

    mvfunctioncurve sine([](double x) { return std::sin(3 * x); });
    object.SetParent(&sine, 0);
    object.Recalculate();
    const double pi = std::numbers::pi;
    // sin 3x = 0 at multiples of pi/3 within [-6, 6]: k = -5 ... 5.
    ASSERT_EQ(object.GetSolutions().size(), 11u);
    for (int k = -5; k <= 5; ++k) {
        // Adding 5 turns k = -5 ... 5 into the indices 0 ... 10, which also checks the increasing
        // order.
        EXPECT_NEAR(object.GetSolutions()[k + 5].x, k * pi / 3, Precise);
    }
    const std::u16string details = Details(0x2);
    // Takes the four characters in front of the first tab: eleven points are too many for the
    // short form, which ends in an ellipsis instead.
    EXPECT_EQ(details.substr(0, details.find(u'\t')).substr(details.find(u'\t') - 4), u" ...");
}

TEST_F(EquationSolverObject, RecordRestoresTheSolutions) {
    mvfunctioncurve curve([](double x) { return x * x - 1; });
    object.SetParent(&curve, 0);
    object.SetSolverMode(mvequationsolver::MODE_ROOTS);
    object.Recalculate();
    // Clearing the parent does not empty the list; without a Recalculate it still holds both roots
    // for the record.
    object.SetParent(nullptr, 0); // the test curve is not streamable
    mvequationsolverobject read{streamableInit};
    ASSERT_EQ(ReadRecordBody(RecordBody(object), 1, read), PS_OK);
    ASSERT_EQ(read.GetSolutions().size(), 2u);
    EXPECT_EQ(read.GetSolutions()[0], object.GetSolutions()[0]);
    EXPECT_EQ(read.GetSolutions()[1], object.GetSolutions()[1]);
    EXPECT_EQ(read.GetSolver().GetXResult(), object.GetSolver().GetXResult());
    EXPECT_EQ(ReadRecordBody(RecordBody(object), 2, read), PS_UNKNOWN_VERSION);

    // A count of solutions that are not there fails instead of inventing them.
    mvequationsolverobject empty;
    std::string body = RecordBody(empty);
    // In the record of an empty list the count starts eight bytes before the end. Claiming a
    // million entries makes the reader run out of bytes, and it must then leave the list empty.
    PutWord(body, body.size() - 8, 1000000);
    mvequationsolverobject corrupt{streamableInit};
    EXPECT_LT(ReadRecordBody(body, 1, corrupt), 0);
    EXPECT_TRUE(corrupt.GetSolutions().empty());
}

} // namespace
