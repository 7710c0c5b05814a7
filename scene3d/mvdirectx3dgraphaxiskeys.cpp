// The 3D page's keys, its two measurement results, its tool cursors and
// the state and caption of each of its commands for the selection.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvnumericutilities.h"
#include "expressions/mvapplicationlink.h"
#include "expressions/mvconstantlist.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dequationlistcontrol.h"
#include "objects3d/equations/mv3dexpression.h"
#include "objects3d/lines/mv3dareaobject.h"
#include "objects3d/lines/mv3dcircleobject.h"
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

using mvscene3dwalk::ForEach;
using mvscene3dwalk::IsPlane;
using mvscene3dwalk::IsStraightLine3d;
using mvscene3dwalk::IsVectorObject;
using mvscene3dwalk::ParentOf;
using mvscene3dwalk::Selected;

namespace {

constexpr int DragCursor = 24001;
constexpr int DraggingCursor = 24002;
constexpr int DragTool = 15;
constexpr int SelectTool = 0;

constexpr int ScalarProductStringId = 16381;
constexpr int AngleStringIds[] = {16384, 16383, 16382}; // lines, vector and line, vectors
constexpr double HalfTurn = 3.141592654;
constexpr double DegreeFactor = 0.017453292522222223;

constexpr int32_t PlainPointTypeId = mv3daxisobject::TYPE_3D_POINT;
constexpr int32_t ShapeTypeId = mv3dgroupobject::TYPE_SHAPE;
constexpr int32_t CircleTypeId = mv3dcircleobject::TYPE_CIRCLE;
constexpr int32_t AreaTypeId = mv3dareaobject::TypeId;
constexpr int32_t ParametricCurveTypeId = mv3dequation::TYPE_Y_OF_X_IN_PLANE;
constexpr uint32_t AreaCapableFlag = 0x8000;
constexpr uint32_t PlotControlFlag = 0x2000;

// Captions a command state puts in place of the command's own.
enum : int {
    CaptionDeleteObject = 16500,
    CaptionDeletePoint,
    CaptionDeletePoints,
    CaptionEditCoordinates,
    CaptionPointOnLine,
    CaptionPointOnPlane,
    CaptionPointOnGraph,
    CaptionPointOnObject,
    CaptionMidPoint,
    CaptionCircleCentreRadius,
    CaptionAngleVectors,
    CaptionAngleVectorLine,
    CaptionHideObject,
    CaptionUnhideObject,
    CaptionHidePoints,
    CaptionUnhidePoints,
    CaptionHidePoint,
    CaptionUnhidePoint,
    CaptionPerpendicularPlane,
    CaptionRemoveCoordinateBox,
};

bool IsLine(const mv3daxisobject* object) {
    return object != nullptr && (object->GetFlags() & mvaxisobject::FLAG_STRAIGHT_LINE) != 0;
}

bool IsVector(const mv3daxisobject* object) {
    return object != nullptr && (object->GetFlags() & mv3dvectorobject::FLAG_VECTOR) != 0;
}

int KindOf(const mv3daxisobject* object) {
    return object != nullptr ? object->GetCurveKind() : -1;
}

bool IsAreaCapable(const mv3daxisobject* object) {
    return object != nullptr && (object->GetFlags() & AreaCapableFlag) != 0 &&
           (object->GetCurveKind() == 0 || object->GetCurveKind() == 1);
}

bool IsAdvanced() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return application != nullptr && application->Preferences.ComplexityMode == 1;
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
        if (taken != nullptr) {
            next = (points.GetInstance()->IndexOf(taken, 0) + 1) % count;
        } else {
            taken = dynamic_cast<mv3daxisobject*>(points.GetInstance()->GetAt(0));
        }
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
        const D3DXVECTOR3 moved(eye.x * factor, eye.y * factor, eye.z * factor);
        const float distance = D3DXVec3Length(&moved);
        if (in ? distance >= NearestEye : distance <= FarthestEye) {
            eye = moved;
        }
        return 3;
    }
    default:
        return 0;
    }
}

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
    static const TTurn Turns[] = {
        {VK_PRIOR, D3DXVECTOR3(0, 0, 1), -KeyTurn}, {VK_HOME, D3DXVECTOR3(0, 0, 1), KeyTurn},
        {VK_LEFT, D3DXVECTOR3(0, 1, 0), KeyTurn},   {VK_RIGHT, D3DXVECTOR3(0, 1, 0), -KeyTurn},
        {VK_UP, D3DXVECTOR3(1, 0, 0), KeyTurn},     {VK_DOWN, D3DXVECTOR3(1, 0, 0), -KeyTurn},
    };
    for (const TTurn& turn : Turns) {
        if (turn.key == static_cast<UINT>(key)) {
            D3DXVECTOR3 axis = turn.axis;
            arcball.Rotate(&axis, turn.angle);
            return 3;
        }
    }
    return 0;
}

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
    if (selected.size() != 2 || !IsVectorObject(selected[0]) || !IsVectorObject(selected[1])) {
        return false;
    }
    D3DXVECTOR3 a, b;
    static_cast<mv3dvectorobject*>(selected[0])->GetVector3(&a);
    static_cast<mv3dvectorobject*>(selected[1])->GetVector3(&b);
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
    auto* first = dynamic_cast<mv3dstraightlinebaseobject*>(selected[0]);
    auto* second = dynamic_cast<mv3dstraightlinebaseobject*>(selected[1]);
    if (first == nullptr || second == nullptr) {
        return 0;
    }
    double d1[3], d2[3], x, y, z;
    first->GetPointAndComponents(&x, &y, &z, &d1[0], &d1[1], &d1[2]);
    second->GetPointAndComponents(&x, &y, &z, &d2[0], &d2[1], &d2[2]);
    const double length1 = std::sqrt(d1[0] * d1[0] + d1[1] * d1[1] + d1[2] * d1[2]);
    const double length2 = std::sqrt(d2[0] * d2[0] + d2[1] * d2[1] + d2[2] * d2[2]);
    if (!(length1 > 0) || !(length2 > 0) || !std::isfinite(length1 * length2)) {
        return 0;
    }
    const double cosine = (d1[0] * d2[0] + d1[1] * d2[1] + d1[2] * d2[2]) / (length1 * length2);
    double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, cosine)));
    const int vectors = (IsVector(first) ? 1 : 0) + (IsVector(second) ? 1 : 0);
    if (vectors < 2 && angle > 1.570796327) {
        angle = HalfTurn - angle;
    }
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
    std::vector<mv3daxisobject*> others = Selected(objects);
    for (mv3daxisobject* equation : Selected(equations)) {
        others.push_back(equation);
    }
    mv3daxisobject* theShape = nullptr;
    mv3daxisobject* theObject = nullptr;
    int n = 0;
    for (mv3daxisobject* entry : others) {
        if (dynamic_cast<mv3dgroupobject*>(entry) != nullptr) {
            if (theShape != nullptr && theShape != entry) {
                return 0;
            }
            theShape = entry;
        } else {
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
        for (int index = 0; index < theShape->GetParentCount(); ++index) {
            vertex = vertex || theShape->GetParent(index) == entry;
        }
        if (!vertex) {
            ++m;
            thePoint = dynamic_cast<mv3dcursor*>(entry);
        }
    }
    bool fits = false;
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
    if (selectedPoints.empty()) {
        if (others.empty() || others.size() > 2 || !IsAreaCapable(others[0])) {
            return false;
        }
        return others.size() == 1 || (IsAreaCapable(others[1]) && KindOf(others[1]) == KindOf(others[0]));
    }
    if (selectedPoints.size() != 2 || others.size() > 1) {
        return false;
    }
    mv3daxisobject* a = ParentOf(selectedPoints[0]);
    mv3daxisobject* b = ParentOf(selectedPoints[1]);
    if (!IsAreaCapable(a) || (b != nullptr && KindOf(b) != KindOf(a))) {
        return false;
    }
    if (a == b && others.size() == 1) {
        mv3daxisobject* r = others[0];
        if (auto* equation = dynamic_cast<mv3dequation*>(r)) {
            r = equation->GetExpression(-1);
        }
        return r != nullptr && r != a && KindOf(r) == KindOf(a);
    }
    return b != nullptr && (b->GetFlags() & AreaCapableFlag) != 0 && others.empty();
}

// Command states

int mvdirectx3dgraphaxis::GetCommandState(int commandId, mvstring* caption) {
    *caption = Caption(commandId + 10000);
    if (TMVantaApp::GetApplicationObject() == nullptr) {
        return STATE_DISABLED;
    }
    const std::vector<mv3daxisobject*> selectedPoints = Selected(points);
    std::vector<mv3daxisobject*> o = Selected(objects);
    for (mv3daxisobject* equation : Selected(equations)) {
        o.push_back(equation);
    }
    const size_t P = selectedPoints.size();
    const size_t O = o.size();
    mv3dcursor* point = GetSelectedPoint();
    mv3daxisobject* object = GetSelectedObject();
    const bool advanced = IsAdvanced();
    const int equationCount = equations.GetInstance()->GetCount();
    const auto state = [](bool enabled) { return enabled ? STATE_ENABLED : STATE_DISABLED; };
    const auto checked = [](bool on) { return on ? STATE_CHECKED : STATE_ENABLED; };
    const auto entry = [&](size_t index) { return index < O ? o[index] : nullptr; };
    const auto allVectors = [&](size_t count) {
        bool all = O >= count;
        for (size_t index = 0; all && index < count; ++index) {
            all = IsVector(o[index]);
        }
        return all;
    };
    const auto setCaption = [&](int id) { *caption = Caption(id); };
    switch (commandId) {
    case 2101:
    case 2382:
    case 2538:
        return state(advanced);
    case 2107:
    case 2362:
        return STATE_ENABLED;
    case 2140:
    case 2141:
    case 2142:
        return state(equationCount > 0 || (object != nullptr && (object->GetFlags() & PlotControlFlag) != 0));
    case 2150:
    case 2151:
    case 2152:
    case 2153:
        return state(equationCount > 0);
    case 2160: {
        mvconstantlist constants;
        CollectConstants(&constants);
        return state(constants.GetInstance()->GetCount() > 0);
    }
    case 2161:
    case 2163:
    case 2704: {
        int withPointOptions = 0;
        int filled = 0;
        CountSelectedStyles(&withPointOptions, &filled);
        return state(commandId == 2704 ? filled > 0 : withPointOptions > 0);
    }
    case 2176:
        return checked((viewFlags & KEY_BELOW) != 0);
    case 2177:
        return checked((viewFlags & KEY_RIGHT) != 0);
    case 2195:
        return checked((viewFlags & KEY_SHOWN) != 0);
    case 2197:
    case 2198: {
        const double step = commandId == 2197 ? 1.0 : 0.1;
        return checked(gridSnap.xFactor == step && gridSnap.yFactor == step && gridSnap.zFactor == step);
    }
    case 2805:
        return checked((grid.options & mvdirectx3dgrid::OPTION_BOUNDING_BOX) != 0);
    case 2806:
        return checked((grid.options & mvdirectx3dgrid::OPTION_GRID) != 0);
    case 2300:
        if (P == 0 && O == 0) {
            return STATE_DISABLED;
        }
        if (O == 1 && P == 0) {
            setCaption(CaptionDeleteObject);
        } else if (O == 0) {
            setCaption(P == 1 ? CaptionDeletePoint : CaptionDeletePoints);
        }
        return STATE_ENABLED;
    case 2301:
        if (P == 0 && O == 0) {
            return STATE_DISABLED;
        }
        if (P >= 1) {
            setCaption(CaptionEditCoordinates);
        } else if (dynamic_cast<mv3dequation*>(object) != nullptr) {
            *caption = Caption(12153);
        }
        return STATE_ENABLED;
    case 2302:
        if (point != nullptr && (point->GetFlags() & mvaxisobject::FLAG_ANIMATABLE) != 0) {
            return STATE_ENABLED;
        }
        if (object != nullptr) {
            mv3daxisobject* target = object;
            if (auto* expression = dynamic_cast<mv3dexpression*>(object); expression && expression->owner) {
                target = expression->owner;
            }
            return state((target->GetFlags() & mvaxisobject::FLAG_ANIMATABLE) != 0);
        }
        return STATE_DISABLED;
    case 2304:
        if (O == 1 && object != nullptr) {
            if (IsLine(object)) {
                setCaption(CaptionPointOnLine);
            } else if ((object->GetFlags() & mv3daxisobject::FLAG_PLANE) != 0) {
                setCaption(CaptionPointOnPlane);
            } else if (dynamic_cast<mv3dequation*>(o[0]) != nullptr) {
                setCaption(CaptionPointOnGraph);
            } else {
                setCaption(CaptionPointOnObject);
            }
        }
        return STATE_ENABLED;
    case 2305:
        return state(P == 1 && O == 1 && object != nullptr && KindOf(object) != mv3dcursor::KIND_SHAPE);
    case 2307: {
        bool shown = false;
        ForEach<mv3dcursor>(points, [&](mv3dcursor& each) {
            shown = shown || (each.GetFlags() & mvaxisobject::FLAG_HIDDEN) == 0;
        });
        return state(shown);
    }
    case 2311:
        return state(P == 1 && O == 0 && KindOf(ParentOf(point)) == mv3dcursor::KIND_CURVE);
    case 2315:
    case 2316:
    case 2331:
    case 2338:
        return state(P == 2 && O == 0);
    case 2323:
        if (P == 2) {
            setCaption(CaptionMidPoint);
        }
        return state(P >= 2 && O == 0);
    case 2324: {
        if (P != 1 || O > 1 || dynamic_cast<mv3dcursor*>(selectedPoints[0]) == nullptr) {
            return STATE_DISABLED;
        }
        if (O == 1 && IsVectorObject(object)) {
            setCaption(CaptionCircleCentreRadius);
            return STATE_ENABLED;
        }
        return state(IsPlane(ParentOf(selectedPoints[0])));
    }
    case 2325:
    case 2516:
        return state(P == 3 && O == 0);
    case 2332:
    case 2504:
    case 2505:
    case 2506:
    case 2512:
    case 2513:
    case 2514:
    case 2515:
        return state(P == 1 && O == 0);
    case 2333:
    case 2334:
    case 2335:
    case 2336:
    case 2337:
    case 2383:
    case 2519:
        return state(P == 1 && O == 1 && IsVector(object));
    case 2339:
        return state(P == 1 && O >= 2 && allVectors(2));
    case 2340:
    case 2509:
        return state(P == 1 && O == 2 && allVectors(2));
    case 2511:
        return state(advanced && P == 0 && O == 2 && allVectors(2));
    case 2508: {
        if (P != 0 || O != 2 || !(IsLine(o[0]) || IsVector(o[0])) || !(IsLine(o[1]) || IsVector(o[1]))) {
            return STATE_DISABLED;
        }
        const int vectors = (IsVector(o[0]) ? 1 : 0) + (IsVector(o[1]) ? 1 : 0);
        if (vectors == 2) {
            setCaption(CaptionAngleVectors);
        } else if (vectors == 1) {
            setCaption(CaptionAngleVectorLine);
        }
        return STATE_ENABLED;
    }
    case 2361:
        return state(advanced && CanFindArea());
    case 2539: {
        if (!advanced) {
            return STATE_DISABLED;
        }
        const auto isArea = [](mv3daxisobject* each) {
            return each != nullptr && each->GetTypeId() == AreaTypeId;
        };
        if (O == 1) {
            return state(isArea(o.back()));
        }
        if (O == 2) {
            mv3daxisobject* atCursor = o.back();
            mv3daxisobject* other = o[0];
            return state((isArea(atCursor) && IsStraightLine3d(other)) ||
                         (isArea(other) && IsStraightLine3d(atCursor)));
        }
        return STATE_DISABLED;
    }
    case 2363: {
        if (P < 2 || O != 0) {
            return STATE_DISABLED;
        }
        mv3daxisobject* shape = GetGroupOfSelectedPoints();
        auto* group = dynamic_cast<mv3dgroupobject*>(shape);
        return state(!(group != nullptr && group->GetRenderMode() == mv3dgroupobject::MODE_FILLED && P != 3));
    }
    case 2364:
        return state(O == 1 && object != nullptr && object->GetTypeId() == ShapeTypeId);
    case 2368:
        return state(GetTransformationSelection(533, -1, nullptr, nullptr, nullptr) == 1);
    case 2377:
        return state(GetTransformationSelection(534, -1, nullptr, nullptr, nullptr) == 1);
    case 2529:
    case 2530:
    case 2531:
    case 2532:
        return state(GetTransformationSelection(531, commandId - 2529, nullptr, nullptr, nullptr) == 1);
    case 2533:
    case 2534:
    case 2535:
    case 2536:
        return state(GetTransformationSelection(532, commandId - 2533, nullptr, nullptr, nullptr) == 1);
    case 2389:
    case 2390:
        return state(P == 1 && O == 0 && ParentOf(point) != nullptr &&
                     ParentOf(point)->GetTypeId() == ParametricCurveTypeId);
    case 2391:
    case 2712:
    case 2713:
    case 2714:
    case 2715:
        return state(P >= 1 || O >= 1);
    case 2394:
    case 2395: {
        const bool hide = commandId == 2394;
        bool fits = false;
        for (const std::vector<mv3daxisobject*>* list :
             std::initializer_list<const std::vector<mv3daxisobject*>*>{
                 &selectedPoints, static_cast<const std::vector<mv3daxisobject*>*>(&o)}) {
            for (mv3daxisobject* each : *list) {
                const bool hidden = (each->GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0;
                fits = fits || hidden != hide;
            }
        }
        if (O == 1 && P == 0) {
            setCaption(hide ? CaptionHideObject : CaptionUnhideObject);
        } else if (O == 0 && P >= 2) {
            setCaption(hide ? CaptionHidePoints : CaptionUnhidePoints);
        } else if (O == 0 && P == 1) {
            setCaption(hide ? CaptionHidePoint : CaptionUnhidePoint);
        }
        return state(fits);
    }
    case 2396:
        return state(points.AnyShown(false) || objects.AnyShown(false) || equations.AnyShown(false));
    case 2399:
    case 2400: {
        if (P != 2 || O != 0) {
            return STATE_DISABLED;
        }
        mv3daxisobject* parent = ParentOf(selectedPoints[0]);
        return state(parent != nullptr && parent == ParentOf(selectedPoints[1]) && IsPlane(parent));
    }
    case 2507:
    case 2510:
    case 2517:
    case 2518: {
        if (P != 1 || O > 1) {
            return STATE_DISABLED;
        }
        mv3daxisobject* target = O == 1 ? o.back() : ParentOf(selectedPoints.back());
        if (target == nullptr || target->GetTypeId() == PlainPointTypeId || IsLine(target)) {
            return STATE_DISABLED;
        }
        const int kind = KindOf(target);
        return state(commandId == 2518 ? kind == mv3dcursor::KIND_CURVE
                                       : kind == 0 || kind == 1 || kind == 7);
    }
    case 2520:
        if (P != 1 || O > 1 || point == nullptr) {
            return STATE_DISABLED;
        }
        if (O == 1) {
            return state(object != ParentOf(point) && IsLine(object));
        }
        setCaption(CaptionPerpendicularPlane);
        return state(IsLine(ParentOf(point)));
    case 2521:
    case 2522:
    case 2525:
        return state(P == 0 && O == 2 && IsLine(o[0]) && IsLine(o[1]) && !IsVector(o[0]) && !IsVector(o[1]));
    case 2523:
        return state(P == 0 && O == 3 && IsPlane(o[0]) && IsPlane(o[1]) && IsPlane(o[2]));
    case 2524:
        return state(P == 1 && O == 1 && IsLine(object));
    case 2526:
        return state(P == 1 && O == 1 && IsPlane(object));
    case 2527:
        return state(P == 0 && O == 2 &&
                     ((IsLine(o[0]) && IsPlane(o[1])) || (IsPlane(o[0]) && IsLine(o[1]))));
    case 2528:
        return state(P == 0 && O == 2 && IsPlane(o[0]) && IsPlane(o[1]));
    case 2540:
        return state(P == 1 && O == 2 && point != nullptr && IsVectorObject(o[0]) && IsVectorObject(o[1]));
    case 2541:
        return state((P == 2 && O == 0) || (P <= 1 && O == 1 && IsStraightLine3d(object)) ||
                     (P == 0 && O == 1 && object != nullptr && object->GetTypeId() == CircleTypeId));
    case 2542:
        return state(P == 1 && O == 1 && object != nullptr && object->GetTypeId() == CircleTypeId);
    case 2543:
        return state(O == 0 && (P == 1 || P == 2 || P == 4));
    case 2544:
        return state(P == 1 && O == 3 && IsVectorObject(entry(0)) && IsVectorObject(entry(1)) &&
                     IsVectorObject(entry(2)));
    case 2545:
        if (point == nullptr) {
            return STATE_DISABLED;
        }
        if ((point->state & mv3dcursor::STATE_COORDINATE_BOX) != 0) {
            setCaption(CaptionRemoveCoordinateBox);
        }
        return STATE_ENABLED;
    default:
        return STATE_DISABLED;
    }
}
