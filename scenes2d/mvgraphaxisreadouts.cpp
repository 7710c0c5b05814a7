// Read-outs of the 2D graph page written to the results box (scalar
// product, angle between lines or vectors, equation solutions at the
// current point), deleting equations after the user confirms, and the
// colour cycles of new transformations and data sets.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "core/mvangles.h"
#include "core/mvaxisobject.h"
#include "core/mvnumericutilities.h"
#include "core/mvobjecthold.h"
#include "core/mvobjectpalette.h"
#include "core/mvtypeids.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationsolver.h"
#include "expressions/mvexpression.h"
#include "platform/owl/TDC.h"
#include "platform/win/windialog.h"
#include "platform/win/xmessagebox.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisinput.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"

namespace {

// Strings of the language module.
enum : int {
    SCALAR_PRODUCT_TITLE = 16381,
    ANGLE_VECTORS_TITLE = 16382,
    ANGLE_VECTOR_LINE_TITLE = 16383,
    ANGLE_LINES_TITLE = 16384,
    EQUATION_SOLUTION_TITLE = 16386,
    WARNING_CAPTION = 6000,
    DELETE_CURRENT_QUESTION = 6002,
    DELETE_OTHERS_QUESTION = 6003,
    DELETE_ALL_QUESTION = 6004,
};

constexpr double SnapTolerance = 1e-8;
constexpr double RightAngle = mvangles::Pi / 2;
// The equation question's font: "Arial for Mirovanta Uni" at 8 points.
constexpr char16_t QuestionFontFace[] = u"Arial for Mirovanta Uni";
// Given in points; QuestionFont turns it into pixels for the screen's resolution.
constexpr int QuestionPointSize = 8;
constexpr LONG NormalWeight = 400;

// GetNextDataSetColour takes the length of the cycle from this array, so a colour added here joins
// the cycle with no other change.
const TColor DataSetColours[] = {TColor(139, 0, 0), TColor(0, 0, 139), TColor(0, 85, 0)};

double Snapped(double value) {
    return mvnumericutilities().SnapToInteger(value, SnapTolerance);
}

mvstring Title(int stringId) {
    return mvstring::LoadLanguageText(stringId) + mvstring(u": ");
}

// The x of one device pixel to the right, in world units.
double OneDevicePixel(const mvgrid& grid, TDC& dc) {
    // Both ends go through the same conversion and are then subtracted, so the origin of the
    // mapping cancels out and only the width of the step is left.
    TPoint ends[2] = {TPoint(0, 0), TPoint(1, 0)};
    dc.DPtoLP(ends, 2);
    return std::fabs(grid.PixelToWorldX(ends[1].x) - grid.PixelToWorldX(ends[0].x));
}

XMSGBOXPARAMS QuestionFont() {
    XMSGBOXPARAMS params{};
    HDC screen = GetDC(nullptr);
    // Without a screen context the height is worked out for 96 dots per inch.
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    ReleaseDC(nullptr, screen);
    // The multiplication comes first because this is integer division: 8 * 96 / 72 gives 10, while
    // 96 / 72 first would give 1 and a height of 8. The minus sign makes Windows match the height
    // of the characters and not that of the whole cell.
    params.font.lfHeight = -(QuestionPointSize * dpi / 72);
    params.font.lfWeight = NormalWeight;
    // The array's range includes its terminating zero, so the copied name is ended as well. A
    // longer name must still fit the face name field together with that zero.
    std::copy(std::begin(QuestionFontFace), std::end(QuestionFontFace), params.font.lfFaceName);
    return params;
}

} // namespace

// Read-outs

int mvgraphaxis::ShowScalarProduct() {
    const std::vector<mvaxisobject*> chosen = Members(selectedObjects);
    double components[2][2] = {};
    // The size is tested first, so chosen[0] and chosen[1] are read only when both exist. Anything
    // but two objects that both yield vector components returns 0 and writes nothing.
    if (chosen.size() != 2 || !GetVectorComponents(*chosen[0], components[0][0], components[0][1]) ||
        !GetVectorComponents(*chosen[1], components[1][0], components[1][1])) {
        return 0;
    }
    // For (1, 2) and (3, 4) this is 1 * 3 + 2 * 4 = 11.
    const double product = components[0][0] * components[1][0] + components[0][1] * components[1][1];
    AddToResultsBox(Title(SCALAR_PRODUCT_TITLE) + mvstring(Snapped(product), precision));
    return 1;
}

// Each object becomes a direction, and the arc cosine of their normalised dot product is the
// angle. For y=x and y=0 the directions are (1, 1) and (1, 0), the quotient is 1 / 1.414 and the
// angle is 45 degrees. Returns 0 with nothing written unless two objects are selected and both
// give a straight line.
int mvgraphaxis::ShowAngleBetween() {
    const std::vector<mvaxisobject*> chosen = Members(selectedObjects);
    if (chosen.size() != 2) {
        return 0;
    }
    double directions[2][2] = {};
    for (size_t index = 0; index < 2; ++index) {
        double gradient = 0.0;
        double intercept = 0.0;
        if (chosen[index]->GetStraightLine(&gradient, &intercept) == 0) {
            return 0;
        }
        const bool curveOfX = chosen[index]->GetCurveKind() == mvaxisobject::CURVE_Y_OF_X;
        // A gradient m of y over x gives the direction (1, m); otherwise the gradient is that of x
        // over y and gives (m, 1), so a vertical line is (0, 1) and needs no infinite gradient.
        // One component is 1 in either case, so the length is never zero in the division below.
        directions[index][0] = curveOfX ? 1.0 : gradient;
        directions[index][1] = curveOfX ? gradient : 1.0;
    }
    const double dot = directions[0][0] * directions[1][0] + directions[0][1] * directions[1][1];
    const double lengths =
        std::hypot(directions[0][0], directions[0][1]) * std::hypot(directions[1][0], directions[1][1]);
    // For parallel lines rounding can carry the quotient slightly beyond 1 or -1, where acos
    // returns NaN; the clamp prevents that.
    double angle = std::acos(std::clamp(dot / lengths, -1.0, 1.0));
    const int vectors = (IsFlaggedVector(chosen[0]) ? 1 : 0) + (IsFlaggedVector(chosen[1]) ? 1 : 0);
    // Unless both objects are flagged vectors, an obtuse angle is replaced by its supplement: 120
    // degrees is reported as 60.
    if (vectors < 2 && angle > RightAngle) {
        angle = mvangles::Pi - angle;
    }
    angle = Snapped(angle);
    const int title = vectors == 2   ? ANGLE_VECTORS_TITLE
                      : vectors == 1 ? ANGLE_VECTOR_LINE_TITLE
                                     : ANGLE_LINES_TITLE;
    mvstring value;
    if (angleUnit == mvgrid::RADIANS) {
        grid.FormatPiMultiple(value, angle);
    } else {
        value = mvstring(angle / mvangles::DegreesToRadians, precision) + mvstring(u"\u00B0");
    }
    AddToResultsBox(Title(title) + value);
    return 1;
}

void mvgraphaxis::SolvePointOnCurve(TDC& dc, int mode) {
    mvaxisobject* point = GetSelectedPoint();
    mvaxisobject* parent = point != nullptr && point->GetParentCount() > 0 ? point->GetParent(0) : nullptr;
    // The point needs a parent, the curve to solve on, and the lowest bit of its state must be
    // clear; otherwise the command does nothing.
    if (parent == nullptr || (GetPointState(*point) & 0x1) != 0) {
        return;
    }
    mvequationsolver solver(mode);
    // Only mode 2 hands the solver a second curve, the selected object.
    solver.SetCurves(&grid, parent, mode == 2 ? GetSelectedObject() : nullptr);
    double x = 0.0;
    double y = 0.0;
    point->GetPosition(&x, &y);
    // The search starts one device pixel right of the point. If a pixel spans 0.05 world units, a
    // point at x=2 starts it from 2.05, and zooming in makes the step smaller.
    if (solver.FindSolution(x + OneDevicePixel(grid, dc)) != 1) {
        return;
    }
    // The hold is cleared before the move and stays cleared, whereas SolvePointAtIntersection sets
    // it again afterwards.
    SetPointHold(*point, 0);
    MovePointTo(*point, dc, solver.GetXResult(), solver.GetYResult(), 5);
    UpdateStatusText();
    AddToResultsBox(Title(EQUATION_SOLUTION_TITLE) + mvstring(u"x=") +
                    mvstring(solver.GetXResult(), precision) + mvstring(u", y=") +
                    mvstring(solver.GetYResult(), precision));
}

void mvgraphaxis::SolveEquation(TDC& dc, int mode) {
    // A selected point is itself moved to the solution; with none selected, a solver object is
    // added to the page instead.
    if (selectedPoints.GetInstance()->GetCount() > 0) {
        SolvePointOnCurve(dc, mode);
        return;
    }
    AddObjectFromSelection(nullptr, dc, TYPE_EQUATION_SOLVER, mode);
}

void mvgraphaxis::SolveIntersection(TDC& dc) {
    if (selectedPoints.GetInstance()->GetCount() > 0) {
        SolvePointAtIntersection(dc);
        return;
    }
    AddObjectFromSelection(nullptr, dc, TYPE_INTERSECTION_SOLVER, -1);
}

void mvgraphaxis::SolvePointAtIntersection(TDC& dc) {
    mvaxisobject* point = GetSelectedPoint();
    mvaxisobject* first = point != nullptr && point->GetParentCount() > 0 ? point->GetParent(0) : nullptr;
    const std::vector<mvaxisobject*> chosen = Members(selectedObjects);
    mvaxisobject* second = chosen.empty() ? nullptr : chosen[0];
    // The curve the point lies on and the first selected object must both exist and differ.
    if (first == nullptr || second == nullptr || first == second) {
        return;
    }
    // The first is the object that is not y=f(x): its x comes first.
    if (first->GetCurveKind() == mvaxisobject::CURVE_Y_OF_X) {
        std::swap(first, second);
    }
    double x = 0.0;
    double y = 0.0;
    // The order matters: the x obtained from the first object is the argument for the second. A
    // nonzero result from either leaves the point where it was.
    if (first->EvaluateY(&x, 0.0) != 0 || second->EvaluateY(&y, x) != 0) {
        return;
    }
    SetPointHold(*point, 0);
    MovePointTo(*point, dc, x, y, 5);
    SetPointHold(*point, 1);
    UpdateStatusText();
    AddToResultsBox(Title(EQUATION_SOLUTION_TITLE) + mvstring(u"x=") + mvstring(x, precision) +
                    mvstring(u", y=") + mvstring(y, precision));
}

// Equations

bool mvgraphaxis::DeleteEquations(int kind) {
    // Kind 0 deletes the current equation, 1 all the others and 2 every one. The result is true
    // only when the user agreed and the deletion was carried out.
    const mvstring caption = mvstring::LoadLanguageText(WARNING_CAPTION);
    const UINT style = MB_YESNO | MB_ICONQUESTION;
    int answer = IDNO;
    if (kind == 0) {
        const mvstring text = mvstring::LoadLanguageText(DELETE_CURRENT_QUESTION);
        const XMSGBOXPARAMS font = QuestionFont();
        answer = XMessageBox(nullptr, text.GetText(), caption.GetText(), style, &font);
    } else {
        const mvstring text =
            mvstring::LoadLanguageText(kind == 1 ? DELETE_OTHERS_QUESTION : DELETE_ALL_QUESTION);
        answer = MessageBox(nullptr, text.GetText(), caption.GetText(), style);
    }
    if (answer != IDYES) {
        return false;
    }
    mvequation* current = GetCurrentEquation();
    // Kinds 0 and 1 are defined relative to the current equation, so without one nothing is
    // deleted even after a yes.
    if (kind != 2 && current == nullptr) {
        return false;
    }
    // The equations are collected first because the loop below changes the list that is being
    // walked here.
    std::vector<mvequation*> going;
    ForEachMember<mvequation>(equations, [&](mvequation& equation) {
        // For kind 0 the comparison picks the current equation; for kind 1 its left side is false,
        // so it picks those that are not current.
        if (kind == 2 || (kind == 0) == (&equation == current)) {
            going.push_back(&equation);
        }
    });
    // From the last to the first; every equation deselects its branches,
    // takes its dependants off the page and leaves its parents.
    for (auto each = going.rbegin(); each != going.rend(); ++each) {
        mvequation& equation = **each;
        // The hold lasts to the end of the pass, beyond the last use of the equation.
        mvobjecthold hold(&equation);
        DeselectBranches(equation);
        equation.RemoveDependents(&equations, &objects, &points, &textBoxes, &selectedObjects,
                                  &selectedPoints, &selectedTextBoxes);
        equation.DetachFromParents(0, -1);
        RemoveFromList(selectedObjects, &equation);
        if (kind != 2) {
            // Not through RemoveEquation, which the page's list defers.
            RemoveFromList(equations, &equation);
        }
    }
    if (kind == 2) {
        // For kind 2 the loop left the equations in their list, which is emptied here in one go.
        equations.GetInstance()->RemoveAll(mvdoublelistinstance::RemoveByFlag);
    }
    if (kind != 0) {
        slowPlotIndex = 0;
    }
    RefreshKey();
    return true;
}

// Covers the branches only; DeleteEquations takes the equation itself out of the selection
// separately.
void mvgraphaxis::DeselectBranches(const mvequation& equation) {
    for (int index = 0; index < equation.GetBranchCount(); ++index) {
        RemoveFromList(selectedObjects, equation.GetBranch(index));
    }
}

// Colours of new objects

TColor mvgraphaxis::GetNextTransformationColour() const {
    // The position in the cycle is the count of all objects on the page, not just of
    // transformations.
    return mvobjectpalette::Next(mvobjectpalette::Transformations, MemberCount(objects));
}

TColor mvgraphaxis::GetNextDataSetColour() const {
    int count = 0;
    ForEachMember<mvaxisobject>(
        objects, [&](mvaxisobject& object) { count += object.GetTypeId() == TYPE_DATA_SET_GROUP ? 1 : 0; });
    // The remainder wraps the count round the table: with three colours, the first data set gets
    // index 0 and the fifth, with four present, index 1. Deleting a group lowers the count, so a
    // colour still on the page can come up again.
    return DataSetColours[static_cast<size_t>(count) % std::size(DataSetColours)];
}
