// The 3D page's keys, its two measurement results and its tool cursors
// (the commands' states are mvdirectx3dgraphaxisavailability.cpp's).
#include <cmath>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvcommandids.h"
#include "core/mvnumericutilities.h"
#include "expressions/mvapplicationlink.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dequationlistcontrol.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3denlargementtransformationobject.h"
#include "objects3d/lines/mv3dmatrixtransformationobject.h"
#include "objects3d/lines/mv3dreflectiontransformationobject.h"
#include "objects3d/lines/mv3drotationtransformationobject.h"
#include "objects3d/lines/mv3dstraightlinebaseobject.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "platform/owl/TWindow.h"
#include "platform/win/winkeys.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "scene3d/mvdirectx3dgraphaxiswalk.h"

using mvscene3dwalk::IsPlane;
using mvscene3dwalk::IsVectorObject;
using mvscene3dwalk::ParentOf;
using mvscene3dwalk::Selected;

namespace {

constexpr int DragCursor = 24001;
constexpr int DraggingCursor = 24002;
// These numbers repeat TOOL_DRAG and TOOL_SELECT of the page's mouse code and are compared with
// the same MouseMode, so both places must change together.
constexpr int DragTool = 15;
constexpr int SelectTool = 0;

constexpr int ScalarProductStringId = 16381;
// Indexed by how many of the two measured objects are vectors (0, 1 or 2), so the order of the
// entries matters.
constexpr int AngleStringIds[] = {16384, 16383, 16382}; // lines, vector and line, vectors
constexpr double HalfTurn = 3.141592654;
// This is HalfTurn / 180, so dividing radians by it gives degrees.
constexpr double DegreeFactor = 0.017453292522222223;

constexpr uint32_t AreaCapableFlag = 0x8000;

bool IsLine(const mv3daxisobject* object) {
    return object != nullptr && (object->GetFlags() & mvaxisobject::FLAG_STRAIGHT_LINE) != 0;
}

bool IsVector(const mv3daxisobject* object) {
    return object != nullptr && (object->GetFlags() & mv3dvectorobject::FLAG_VECTOR) != 0;
}

// Null gives -1, so two kinds can be compared without a null test first.
int KindOf(const mv3daxisobject* object) {
    return object != nullptr ? object->GetCurveKind() : -1;
}

// The flag alone is not enough: the curve kind must also be 0 or 1.
bool IsAreaCapable(const mv3daxisobject* object) {
    return object != nullptr && (object->GetFlags() & AreaCapableFlag) != 0 &&
           (object->GetCurveKind() == 0 || object->GetCurveKind() == 1);
}

void ShowStatus(const mvstring& text) {
    if (mvapplicationlink* application = mvapplicationlink::Get()) {
        application->ShowStatusText(text, false);
    }
}

mvstring Caption(int id) {
    return mvstring::LoadLanguageText(id);
}

} // namespace

// Keys

int mvdirectx3dgraphaxis::OnKeyDown(IDirect3DDevice9* device, int key, int repeat, int flags) {
    HWND window = keyControl != nullptr && keyControl->GetParentO() != nullptr
                      ? keyControl->GetParentO()->GetHandle()
                      : nullptr;
    // The arcball sees each key before the page acts on it, also when there is no key control; the
    // window is then null.
    arcball.HandleKeyMessage(window, WM_KEYDOWN, static_cast<UINT>(key), static_cast<UINT>(repeat),
                             static_cast<UINT>(flags));
    switch (static_cast<UINT>(key)) {
    case VK_TAB: {
        const int count = points.GetInstance()->GetCount();
        if (count == 0) {
            return 0;
        }
        int next = 0;
        mv3daxisobject* taken = GetSelectedPoint();
        // The step wraps round: with three points and the last one selected, (2 + 1) % 3 gives 0.
        // With none selected, the walk starts at the first point.
        if (taken != nullptr) {
            next = (points.GetInstance()->IndexOf(taken, 0) + 1) % count;
        } else {
            taken = dynamic_cast<mv3daxisobject*>(points.GetInstance()->GetAt(0));
        }
        // The old point is deselected before the new one is selected, because they can be the
        // same: with a single point, (0 + 1) % 1 is 0 again. The other order would leave it
        // unselected.
        if (taken != nullptr) {
            taken->SetSelected(0);
        }
        if (auto* point = dynamic_cast<mv3daxisobject*>(points.GetInstance()->GetAt(next))) {
            point->SetSelected(1);
        }
        points.MoveTo(next);
        ShowSelectedDetails();
        return RESULT_VIEW;
    }
    // Escape works in two stages. Under another tool it only returns to the select tool and keeps
    // the selection; once the select tool is active, it clears all four lists.
    case VK_ESCAPE:
        if (TMVantaApp* application = TMVantaApp::GetApplicationObject();
            application != nullptr && application->MouseMode != SelectTool) {
            application->MouseMode = SelectTool;
            return 0;
        }
        equations.DeselectAll();
        points.DeselectAll();
        objects.DeselectAll();
        textBoxes.DeselectAll();
        return 5;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (mv3dcursor* point = GetSelectedPoint()) {
            point->MoveStep(device, static_cast<UINT>(key));
            ShowSelectedDetails();
            return RESULT_VIEW;
        }
        return 0;
    case VK_ADD:
    case VK_SUBTRACT: {
        const bool in = key == VK_ADD;
        const float factor = in ? EyeInFactor : EyeOutFactor;
        // Scaling all three coordinates by one factor moves the eye along its line through the
        // origin, so the viewing direction stays the same.
        const D3DXVECTOR3 moved(eye.x * factor, eye.y * factor, eye.z * factor);
        const float distance = D3DXVec3Length(&moved);
        // Only the limit in the direction of travel is tested. A step that would cross it is
        // dropped whole, not shortened, so the eye can stop a little before the limit; an eye
        // already beyond one limit can still move back.
        if (in ? distance >= NearestEye : distance <= FarthestEye) {
            eye = moved;
        }
        return 3;
    }
    default:
        return 0;
    }
}

// The page does nothing of its own on release; the message is passed on so that the arcball gets
// the key up matching the key down from OnKeyDown.
int mvdirectx3dgraphaxis::OnKeyUp(IDirect3DDevice9*, int key, int repeat, int flags) {
    HWND window = keyControl != nullptr && keyControl->GetParentO() != nullptr
                      ? keyControl->GetParentO()->GetHandle()
                      : nullptr;
    arcball.HandleKeyMessage(window, WM_KEYUP, static_cast<UINT>(key), static_cast<UINT>(repeat),
                             static_cast<UINT>(flags));
    return 0;
}

// Alt with Page Up, Home and the arrows turns the view by 5 degrees.
int mvdirectx3dgraphaxis::HandleRotationKey(IDirect3DDevice9*, int key, int, int) {
    struct TTurn {
        UINT key;
        D3DXVECTOR3 axis;
        float angle;
    };
    // Keys that undo each other share an axis and differ only in the sign of the angle. Only the
    // key code is matched below, so the caller must have established that Alt is held.
    static const TTurn Turns[] = {
        {VK_PRIOR, D3DXVECTOR3(0, 0, 1), -KeyTurn}, {VK_HOME, D3DXVECTOR3(0, 0, 1), KeyTurn},
        {VK_LEFT, D3DXVECTOR3(0, 1, 0), KeyTurn},   {VK_RIGHT, D3DXVECTOR3(0, 1, 0), -KeyTurn},
        {VK_UP, D3DXVECTOR3(1, 0, 0), KeyTurn},     {VK_DOWN, D3DXVECTOR3(1, 0, 0), -KeyTurn},
    };
    for (const TTurn& turn : Turns) {
        if (turn.key == static_cast<UINT>(key)) {
            // Rotate takes a pointer to a non-const vector, so it gets a copy and the shared table
            // stays as it is.
            D3DXVECTOR3 axis = turn.axis;
            arcball.Rotate(&axis, turn.angle);
            return 3;
        }
    }
    return 0;
}

// The select tool can show the dragging cursor too, because LeftButtonDown starts the arcball when
// empty space is pressed. The answer 0 means the select tool at rest, while -1 means a tool that
// has no cursor here.
int mvdirectx3dgraphaxis::GetToolCursor(int tool) const {
    if (tool == DragTool) {
        return arcball.dragging != 0 ? DraggingCursor : DragCursor;
    }
    if (tool == SelectTool) {
        return arcball.dragging != 0 ? DraggingCursor : 0;
    }
    return -1;
}

// Results

bool mvdirectx3dgraphaxis::ShowScalarProduct() {
    const std::vector<mv3daxisobject*> selected = Selected(objects);
    // The static_casts below rely on this test having established that both objects are vectors.
    if (selected.size() != 2 || !IsVectorObject(selected[0]) || !IsVectorObject(selected[1])) {
        return false;
    }
    D3DXVECTOR3 a, b;
    static_cast<mv3dvectorobject*>(selected[0])->GetVector3(&a);
    static_cast<mv3dvectorobject*>(selected[1])->GetVector3(&b);
    // The float components are widened before they are multiplied, so the products are not rounded
    // to float. For (1, 2, 3) and (4, -5, 2) the sum is 4 - 10 + 6 = 0.
    const long double product = static_cast<long double>(a.x) * b.x + static_cast<long double>(a.y) * b.y +
                                static_cast<long double>(a.z) * b.z;
    const double s = mvnumericutilities().SnapToInteger(static_cast<double>(product), 1e-8);
    ShowStatus(Caption(ScalarProductStringId) + mvstring(u": ") + mvstring(s, grid.precision));
    return true;
}

// A direction of no length has no angle: nothing is shown. The cosine is
// kept within [-1, 1], as rounding can carry it just past for parallel
// directions.
int mvdirectx3dgraphaxis::ShowAngleBetween() {
    const std::vector<mv3daxisobject*> selected = Selected(objects);
    if (selected.size() != 2) {
        return 0;
    }
    // Two selected objects are not enough: both must be straight line objects, otherwise there is
    // no direction to read and nothing is shown.
    auto* first = dynamic_cast<mv3dstraightlinebaseobject*>(selected[0]);
    auto* second = dynamic_cast<mv3dstraightlinebaseobject*>(selected[1]);
    if (first == nullptr || second == nullptr) {
        return 0;
    }
    double d1[3], d2[3], x, y, z;
    // The points on the lines are read into x, y and z and ignored. Only directions count, so
    // lines that never meet have an angle too.
    first->GetPointAndComponents(&x, &y, &z, &d1[0], &d1[1], &d1[2]);
    second->GetPointAndComponents(&x, &y, &z, &d2[0], &d2[1], &d2[2]);
    const double length1 = std::sqrt(d1[0] * d1[0] + d1[1] * d1[1] + d1[2] * d1[2]);
    const double length2 = std::sqrt(d2[0] * d2[0] + d2[1] * d2[1] + d2[2] * d2[2]);
    // Written as !(length > 0) so that a NaN length is turned away along with zero, which keeps
    // the division below defined.
    if (!(length1 > 0) || !(length2 > 0) || !std::isfinite(length1 * length2)) {
        return 0;
    }
    const double cosine = (d1[0] * d2[0] + d1[1] * d2[1] + d1[2] * d2[2]) / (length1 * length2);
    double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, cosine)));
    const int vectors = (IsVector(first) ? 1 : 0) + (IsVector(second) ? 1 : 0);
    // A line has no sense of direction, so unless both objects are vectors the angle is folded to
    // at most a right angle. Directions (1, 0, 0) and (-1, 1, 0) give a cosine of about -0.707 and
    // so 135 degrees: two vectors show 135, two lines show 45.
    if (vectors < 2 && angle > 1.570796327) {
        angle = HalfTurn - angle;
    }
    // The snap is applied in radians, before any conversion to degrees. Opposite lines fold to
    // HalfTurn minus acos(-1), about 4e-10 and not quite 0, which lies within this tolerance.
    angle = mvnumericutilities().SnapToInteger(angle, 1e-8);
    mvstring text = Caption(AngleStringIds[vectors]) + mvstring(u": ");
    if (grid.angleMode == mvdirectx3dgrid::RADIANS) {
        text += mvstring(angle, grid.precision);
    } else {
        text += mvstring(angle / DegreeFactor, grid.precision) + mvstring(u"\u00B0");
    }
    ShowStatus(text);
    return 1;
}

// The selection's fit for a transformation of a shape.

int mvdirectx3dgraphaxis::GetTransformationSelection(int typeId, int variant, mv3daxisobject** shape,
                                                     mv3daxisobject** object, mv3dcursor** point) {
    // Objects and equations are pooled, because the extra object a transformation needs may come
    // from either list.
    std::vector<mv3daxisobject*> others = Selected(objects);
    for (mv3daxisobject* equation : Selected(equations)) {
        others.push_back(equation);
    }
    mv3daxisobject* theShape = nullptr;
    mv3daxisobject* theObject = nullptr;
    int n = 0;
    for (mv3daxisobject* entry : others) {
        if (dynamic_cast<mv3dgroupobject*>(entry) != nullptr) {
            // Two different shapes make the choice ambiguous, so the selection is refused.
            if (theShape != nullptr && theShape != entry) {
                return 0;
            }
            theShape = entry;
        } else {
            // theObject keeps the last entry seen, so it identifies the extra object only when n
            // is 1; the tests below use it only in that case.
            ++n;
            theObject = entry;
        }
    }
    if (theShape == nullptr) {
        return 0;
    }
    mv3dcursor* thePoint = nullptr;
    int m = 0;
    for (mv3daxisobject* entry : Selected(points)) {
        bool vertex = false;
        // The shape's own vertices are its parents. They may be selected along with it and are not
        // counted, so m holds just the additional points.
        for (int index = 0; index < theShape->GetParentCount(); ++index) {
            vertex = vertex || theShape->GetParent(index) == entry;
        }
        if (!vertex) {
            ++m;
            thePoint = dynamic_cast<mv3dcursor*>(entry);
        }
    }
    bool fits = false;
    // Each type demands an exact selection. A rotation of variant 3 needs one line besides the
    // shape: shape, line and two of the shape's vertices give n = 1 and m = 0 and fit, while one
    // foreign point makes m = 1 and fails.
    switch (typeId) {
    case mv3drotationtransformationobject::TYPE_ROTATION:
        fits = m == 0 && (variant == 3 ? n == 1 && IsLine(theObject) : n == 0);
        break;
    case mv3dreflectiontransformationobject::TYPE_REFLECTION:
        fits = m == 0 && (variant == 3 ? n == 1 && IsPlane(theObject) : n == 0);
        break;
    case mv3denlargementtransformationobject::TYPE_ENLARGEMENT:
        fits = m == 1 && n == 0;
        break;
    case mv3dmatrixtransformationobject::TYPE_MATRIX:
        fits = m == 0 && n == 0;
        break;
    default:
        break;
    }
    if (!fits) {
        return 0;
    }
    // The results are written only once the selection fits, so on 0 the caller's variables are
    // untouched. Each pointer may be null; a result the type does not use is set to null.
    if (shape != nullptr) {
        *shape = theShape;
    }
    if (object != nullptr) {
        *object = theObject;
    }
    if (point != nullptr) {
        *point = thePoint;
    }
    return 1;
}

bool mvdirectx3dgraphaxis::CanFindArea() {
    const std::vector<mv3daxisobject*> selectedPoints = Selected(points);
    std::vector<mv3daxisobject*> others = Selected(objects);
    for (mv3daxisobject* equation : Selected(equations)) {
        others.push_back(equation);
    }
    // Without points, the area belongs to one capable object, or lies between two of the same
    // kind.
    if (selectedPoints.empty()) {
        if (others.empty() || others.size() > 2 || !IsAreaCapable(others[0])) {
            return false;
        }
        return others.size() == 1 || (IsAreaCapable(others[1]) && KindOf(others[1]) == KindOf(others[0]));
    }
    if (selectedPoints.size() != 2 || others.size() > 1) {
        return false;
    }
    // With two points, the objects they lie on decide. The first point must have a capable parent,
    // and a second parent must match its kind.
    mv3daxisobject* a = ParentOf(selectedPoints[0]);
    mv3daxisobject* b = ParentOf(selectedPoints[1]);
    if (!IsAreaCapable(a) || (b != nullptr && KindOf(b) != KindOf(a))) {
        return false;
    }
    // Both points lie on one object and another is selected, which then serves as the second
    // boundary. It must be a different object of the same kind.
    if (a == b && others.size() == 1) {
        mv3daxisobject* r = others[0];
        if (auto* equation = dynamic_cast<mv3dequation*>(r)) {
            // A point placed on an equation has the equation's expression as its parent, so the
            // expression is what must be compared with a.
            r = equation->GetExpression(-1);
        }
        return r != nullptr && r != a && KindOf(r) == KindOf(a);
    }
    // The kind of b was already matched to a above, so only its flag is left to test. Two points
    // on one object with nothing else selected also pass here.
    return b != nullptr && (b->GetFlags() & AreaCapableFlag) != 0 && others.empty();
}
