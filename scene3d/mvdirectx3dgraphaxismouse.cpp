// The mouse of the 3D page under the application's current tool: picking by
// ray distance, selecting and multi-selecting, dragging points (over their
// object, or at a fixed distance from the eye), placing points, erasing, the
// zoom tools about the point under the pointer, double-click editing, and
// drags of empty space turning the view through the arcball. Every message
// then goes on to the objects that drag themselves. The result bits ask the
// page to update details and status (1), redraw (2) or recompute (4).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/TMVantaApp.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dequationlistcontrol.h"
#include "objects3d/equations/mv3dexpression.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/solids/mv3ddependenttextbox.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "platform/owl/TWindow.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "resources/mvresources.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

enum : int {
    TOOL_SELECT = 0,
    TOOL_POINT = 1,
    TOOL_DRAG = 15,
    TOOL_ERASE = 21,
};

enum : int {
    RESULT_DETAILS = mvdirectx3dgraphaxis::MOUSE_DETAILS,
    RESULT_REDRAW = mvdirectx3dgraphaxis::MOUSE_REDRAW,
    RESULT_RECOMPUTE = mvdirectx3dgraphaxis::MOUSE_RECOMPUTE,
};

enum : int {
    CURSOR_OVER_OBJECT = 24016,
    CURSOR_OVER_POINT = 24017,
    CURSOR_NO_POINT_HERE = 24018,
    CURSOR_OVER_CONSTRUCTION = 24022,
};

// A press and release closer than this in both directions is a click.
constexpr int ClickSlack = 3;
// The button must move further than this before a point drags.
constexpr int DragThreshold = 5;
constexpr int32_t ConstructionKind = 10;
constexpr double FarthestTextBox = 1000.0;
// A dragged point rebuilds its dependants' device objects; 0x4 marks the
// move as the mouse's.
constexpr int DragPositionFlags = mv3dcursor::POSITION_REBUILD | 0x4;

// The zoom tools: the tool, zoom in (else out), the axis bits.
struct mvzoomtool {
    int tool;
    bool in;
    int axes;
};
constexpr mvzoomtool ZoomTools[] = {
    {5, true, 7}, {6, false, 7},  {7, true, 1},  {8, false, 1},
    {9, true, 2}, {10, false, 2}, {11, true, 4}, {12, false, 4},
};

void ShowCursorResource(int id) {
    if (HCURSOR cursor = LoadCursorW(GetLibraryInstance(), MAKEINTRESOURCEW(static_cast<WORD>(id)))) {
        SetCursor(cursor);
    }
}

bool IsShape(const mv3daxisobject* object) {
    return object != nullptr && object->GetTypeId() == mv3dgroupobject::TYPE_SHAPE;
}

D3DXVECTOR3 Along(const D3DXVECTOR3& origin, const D3DXVECTOR3& direction, double distance) {
    const auto r = static_cast<float>(distance);
    return D3DXVECTOR3(origin.x + r * direction.x, origin.y + r * direction.y, origin.z + r * direction.z);
}

HWND HandleOf(TWindow* page) {
    return page != nullptr ? page->GetHandle() : nullptr;
}

} // namespace

// Picking

int mvdirectx3dgraphaxis::GetPickRay(IDirect3DDevice9* device, const TPoint* point, D3DXVECTOR3* origin,
                                     D3DXVECTOR3* direction) const {
    if (origin == nullptr || direction == nullptr ||
        !mv3daxisobjectlist::MakePickRay(device, point, origin, direction)) {
        return 0;
    }
    D3DXVec3Normalize(direction, direction);
    return 1;
}

// Each list accepts distances up to the best so far, so on equal distances
// the later list wins: objects over points over equations over text boxes.
mv3daxisobject* mvdirectx3dgraphaxis::PickObject(IDirect3DDevice9* device, const TPoint* point) {
    double best = FarthestTextBox;
    double distance = -1.0;
    mv3daxisobject* candidate = textBoxes.Pick(device, point, best, mv3daxisobjectlist::PICK_ONLY, &distance);
    if (candidate != nullptr && candidate->GetTypeId() == mv3ddependenttextbox::TYPE_TEXT_BOX) {
        best = distance;
    } else {
        candidate = nullptr;
    }
    if (auto* equation = dynamic_cast<mv3dequation*>(
            equations.Pick(device, point, best, mv3daxisobjectlist::PICK_ONLY, &distance))) {
        candidate = equation->GetExpression(-1);
        best = distance;
    }
    if (mv3daxisobject* hit = points.Pick(device, point, best, mv3daxisobjectlist::PICK_ONLY, &distance)) {
        candidate = hit;
        best = distance;
    }
    if (mv3daxisobject* hit = objects.Pick(device, point, best, mv3daxisobjectlist::PICK_ONLY, &distance)) {
        return hit;
    }
    return candidate;
}

// The ray crosses the six faces of the cube; of the crossings that lie on
// the cube (within a slack of the ranges' precision) the middle of the
// nearest and the farthest is the point, in axes values.
int mvdirectx3dgraphaxis::GetPointInAxesBox(IDirect3DDevice9* device, const TPoint* point,
                                            D3DXVECTOR3* values) {
    D3DXVECTOR3 o;
    D3DXVECTOR3 d;
    if (values == nullptr || GetPickRay(device, point, &o, &d) == 0) {
        return 0;
    }
    double r[6];
    grid.GetRanges(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    const double scale = std::pow(10.0, grid.precision);
    const double range[3] = {r[3] - r[0], r[4] - r[1], r[5] - r[2]};
    const double tolerance = std::min({range[0], range[1], range[2]}) / scale;
    const double slack[3] = {range[0] / scale, range[1] / scale, range[2] / scale};
    const double origin[3] = {o.x, o.y, o.z};
    const double direction[3] = {d.x, d.y, d.z};
    bool found = false;
    double nearest[3] = {};
    double farthest[3] = {};
    double nearestDistance = 0.0;
    double farthestDistance = 0.0;
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        const double c = face % 2 == 0 ? -1.0 : 1.0;
        if (direction[axis] == 0.0) {
            continue;
        }
        const double k = (c - origin[axis]) / direction[axis];
        double p[3];
        for (int a = 0; a < 3; ++a) {
            p[a] = origin[a] + k * direction[a];
        }
        if (std::fabs(p[axis] - c) > tolerance) {
            continue;
        }
        // On its own face the crossing lies on the plane itself.
        p[axis] = c;
        bool onCube = p[1] <= 1.0;
        for (int a = 0; a < 3; ++a) {
            onCube = onCube && p[a] >= -1.0 - slack[a] && p[a] <= 1.0 + slack[a];
        }
        if (!onCube) {
            continue;
        }
        const double distance =
            std::sqrt((p[0] - origin[0]) * (p[0] - origin[0]) + (p[1] - origin[1]) * (p[1] - origin[1]) +
                      (p[2] - origin[2]) * (p[2] - origin[2]));
        if (!found || distance < nearestDistance) {
            std::copy_n(p, 3, nearest);
            nearestDistance = distance;
        }
        if (!found || distance > farthestDistance) {
            std::copy_n(p, 3, farthest);
            farthestDistance = distance;
        }
        found = true;
    }
    if (!found) {
        return 0;
    }
    const D3DXVECTOR3 middle(static_cast<float>((nearest[0] + farthest[0]) / 2),
                             static_cast<float>((nearest[1] + farthest[1]) / 2),
                             static_cast<float>((nearest[2] + farthest[2]) / 2));
    grid.FromScene(values, &middle);
    return 1;
}

// The mouse

int mvdirectx3dgraphaxis::HandleMouse(TWindow* page, IDirect3DDevice9* device, UINT message, UINT keys,
                                      const TPoint* point) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr || point == nullptr) {
        return 0;
    }
    const int tool = application->MouseMode;
    int result = 0;
    if ((tool == TOOL_DRAG || arcball.dragging != 0) &&
        arcball.HandleMouseMessage(HandleOf(page), message, keys, point->x, point->y) != 0) {
        result = message == WM_LBUTTONUP ? RESULT_DETAILS | RESULT_REDRAW : RESULT_REDRAW;
    } else {
        switch (message) {
        case WM_MOUSEMOVE:
            result = MouseMove(device, tool, keys, *point);
            break;
        case WM_LBUTTONDOWN:
            result = LeftButtonDown(page, device, tool, keys, *point);
            break;
        case WM_LBUTTONUP:
            result = LeftButtonUp(device, tool, *point);
            break;
        case WM_LBUTTONDBLCLK:
            result = DoubleClick(page, device, tool, *point);
            break;
        default:
            break;
        }
    }
    return result | ForwardMouse(device, message, keys, *point);
}

int mvdirectx3dgraphaxis::MouseMove(IDirect3DDevice9* device, int tool, UINT keys, const TPoint& point) {
    const bool buttonHeld = (keys & MK_LBUTTON) != 0;
    if (tool == TOOL_SELECT && buttonHeld) {
        if (!buttonDown || (std::abs(point.x - buttonDownPoint.x) <= DragThreshold &&
                            std::abs(point.y - buttonDownPoint.y) <= DragThreshold)) {
            return 0;
        }
        DragSelectedPoint(device, point);
        ShowSelectedDetails();
        return RESULT_REDRAW;
    }
    if (tool == TOOL_SELECT) {
        mv3daxisobject* over = PickObject(device, &point);
        if (over == nullptr) {
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        } else {
            ShowCursorResource(dynamic_cast<mv3dcursor*>(over) != nullptr ? CURSOR_OVER_POINT
                                                                          : CURSOR_OVER_OBJECT);
        }
        return 0;
    }
    if (tool == TOOL_POINT) {
        mv3daxisobject* over = PickObject(device, &point);
        if (over == nullptr || (over->GetFlags() & mvaxisobject::FLAG_NO_POINTS) != 0) {
            ShowCursorResource(CURSOR_NO_POINT_HERE);
        } else {
            ShowCursorResource(over->GetCurveKind() == ConstructionKind ? CURSOR_OVER_CONSTRUCTION
                                                                        : CURSOR_OVER_OBJECT);
        }
        return 0;
    }
    if (tool == TOOL_ERASE && buttonHeld) {
        return EraseAt(device, point);
    }
    return 0;
}

// A fixed point stays; a point on an object follows where the ray meets
// the object; a free point moves on the sphere about the eye through its
// place. The axes ranges stop it (SetPosition refuses places outside).
void mvdirectx3dgraphaxis::DragSelectedPoint(IDirect3DDevice9* device, const TPoint& point) {
    mv3dcursor* dragged = GetSelectedPoint();
    D3DXVECTOR3 o;
    D3DXVECTOR3 d;
    if (dragged == nullptr || (dragged->state & mv3dcursor::STATE_FIXED) != 0 ||
        GetPickRay(device, &point, &o, &d) == 0) {
        return;
    }
    D3DXVECTOR3 position;
    dragged->GetPosition(&position);
    D3DXVECTOR3 scene;
    if (auto* parent = dynamic_cast<mv3daxisobject*>(dragged->GetParent(0))) {
        const double r = parent->PickDistance(&o, &d);
        if (r < 0) {
            return;
        }
        scene = Along(o, d, r);
    } else {
        D3DXVECTOR3 now;
        grid.ToScene(&now, &position);
        const D3DXVECTOR3 fromEye(now.x - o.x, now.y - o.y, now.z - o.z);
        scene = Along(o, d, D3DXVec3Length(&fromEye));
    }
    D3DXVECTOR3 values;
    grid.FromScene(&values, &scene);
    const int32_t formerSnap = dragged->snap;
    if (dragged->IsSelected() == 1) {
        dragged->snap = 1;
    }
    dragged->SetPosition(device, values.x, values.y, values.z, 0, 0, DragPositionFlags,
                         dragged->GetPositionMode());
    dragged->snap = formerSnap;
    pointMoved = true;
    ShowCursorResource(CURSOR_OVER_POINT);
}

int mvdirectx3dgraphaxis::EraseAt(IDirect3DDevice9* device, const TPoint& point) {
    mv3daxisobject* over = PickObject(device, &point);
    if (over == nullptr) {
        return 0;
    }
    DeleteObject(over, true);
    return RESULT_DETAILS | RESULT_REDRAW;
}

void mvdirectx3dgraphaxis::DeselectEverything() {
    equations.DeselectAll();
    points.DeselectAll();
    objects.DeselectAll();
    textBoxes.DeselectAll();
}

int mvdirectx3dgraphaxis::LeftButtonDown(TWindow* page, IDirect3DDevice9* device, int tool, UINT keys,
                                         const TPoint& point) {
    const bool shift = (keys & MK_SHIFT) != 0;
    if (tool == TOOL_SELECT) {
        mv3daxisobject* picked = PickObject(device, &point);
        if (picked != nullptr) {
            pressedOnSelected = picked->IsSelected() != 0 && noShiftMultiSelect;
            buttonDown = true;
            buttonDownPoint = point;
            if (!shift && !noShiftMultiSelect) {
                DeselectEverything();
            }
            if (picked->IsSelected() == 0 || !shift) {
                Select(picked);
            } else {
                picked->SetSelected(0);
            }
        } else {
            if (!shift) {
                DeselectEverything();
            }
            arcball.HandleMouseMessage(HandleOf(page), WM_LBUTTONDOWN, keys, point.x, point.y);
        }
        ShowSelectedDetails();
        return RESULT_RECOMPUTE;
    }
    if (tool == TOOL_POINT) {
        if (!shift) {
            DeselectEverything();
        }
        PlacePoint(device, point);
        ShowSelectedDetails();
        return RESULT_DETAILS | RESULT_RECOMPUTE;
    }
    if (tool == TOOL_ERASE) {
        return EraseAt(device, point);
    }
    return 0;
}

// The branch of an equation stands for its equation in the lists; a
// shape's first vertex becomes the current point with it.
void mvdirectx3dgraphaxis::Select(mv3daxisobject* picked) {
    picked->SetSelected(1);
    mv3daxisobject* listed = picked;
    if (auto* expression = dynamic_cast<mv3dexpression*>(picked);
        expression != nullptr && expression->owner) {
        listed = expression->owner;
    }
    if (objects.GetInstance()->MoveToObject(listed) != 0) {
        if (IsShape(listed) && listed->GetParentCount() > 0) {
            points.GetInstance()->MoveToObject(listed->GetParent(0));
        }
        return;
    }
    if (points.GetInstance()->MoveToObject(listed) == 0 &&
        equations.GetInstance()->MoveToObject(listed) == 0) {
        textBoxes.GetInstance()->MoveToObject(listed);
    }
}

int mvdirectx3dgraphaxis::SelectCurrentEquation() {
    auto* equation = dynamic_cast<mv3daxisobject*>(equations.GetCurrent());
    if (equation == nullptr) {
        return 0;
    }
    DeselectEverything();
    Select(equation);
    ShowSelectedDetails();
    return 1;
}

// A click on empty space (or a shape) places the point in the middle of
// the ray's stretch inside the axes cube; a click on an object places it
// where the ray meets the object, as a point of that object.
void mvdirectx3dgraphaxis::PlacePoint(IDirect3DDevice9* device, const TPoint& point) {
    mv3daxisobject* picked = PickObject(device, &point);
    if (IsShape(picked)) {
        picked = nullptr;
    }
    D3DXVECTOR3 values;
    if (picked == nullptr) {
        if (GetPointInAxesBox(device, &point, &values) == 0) {
            return;
        }
    } else {
        D3DXVECTOR3 o;
        D3DXVECTOR3 d;
        if (GetPickRay(device, &point, &o, &d) == 0) {
            return;
        }
        const double r = picked->PickDistance(&o, &d);
        if (r < 0) {
            return;
        }
        const D3DXVECTOR3 scene = Along(o, d, r);
        grid.FromScene(&values, &scene);
    }
    if (grid.IsInsideRanges(&values) == 0) {
        return;
    }
    auto* placed = new (std::nothrow) mv3dcursor();
    if (placed == nullptr) {
        return;
    }
    placed->Set3dGrid(&grid);
    placed->SetGridSnap(&gridSnap);
    // Its object parameters come in the page's angle unit.
    placed->angleModeSeen = grid.angleMode;
    if (picked != nullptr) {
        placed->state = mv3dcursor::STATE_ON_OBJECT;
        placed->SetParent(picked, 0);
        picked->AddChild(placed);
    } else {
        placed->state = mv3dcursor::STATE_FREE;
    }
    placed->SetPosition(device, values.x, values.y, values.z, 0, 0, 0, placed->GetPositionMode());
    placed->SetSelected(1);
    mvaxisobjectdrawoptions options;
    GetContrastColour(&options.lineColour);
    placed->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    points.GetInstance()->Append(placed);
    points.GetInstance()->MoveToObject(placed);
}

int mvdirectx3dgraphaxis::LeftButtonUp(IDirect3DDevice9* device, int tool, const TPoint& point) {
    int result = 0;
    if (tool == TOOL_SELECT) {
        if (noShiftMultiSelect && pressedOnSelected && std::abs(point.x - buttonDownPoint.x) < ClickSlack &&
            std::abs(point.y - buttonDownPoint.y) < ClickSlack) {
            if (mv3daxisobject* picked = PickObject(device, &point);
                picked != nullptr && picked->IsSelected() != 0) {
                picked->SetSelected(0);
            }
            result = RESULT_DETAILS | RESULT_RECOMPUTE;
        }
        if (pointMoved) {
            result |= RESULT_DETAILS;
            pointMoved = false;
        }
        buttonDown = false;
    }
    const mvzoomtool* zoom = std::find_if(std::begin(ZoomTools), std::end(ZoomTools),
                                          [tool](const mvzoomtool& entry) { return entry.tool == tool; });
    D3DXVECTOR3 values;
    if (zoom != std::end(ZoomTools) && GetPointInAxesBox(device, &point, &values) != 0) {
        if (zoom->in) {
            ZoomInAt(&values, zoom->axes);
        } else {
            ZoomOutAt(&values, zoom->axes);
        }
        result |= RESULT_DETAILS | RESULT_RECOMPUTE;
        grid.SetViewRect(&viewRect);
        gridSnap.SetGrid(&grid);
    }
    return result;
}

int mvdirectx3dgraphaxis::DoubleClick(TWindow* page, IDirect3DDevice9* device, int tool,
                                      const TPoint& point) {
    if (tool != TOOL_SELECT) {
        return 0;
    }
    mv3daxisobject* picked = PickObject(device, &point);
    if (picked == nullptr || EditObject(page, picked) < 1) {
        return 0;
    }
    if (keyControl != nullptr && keyControl->GetHandle() != nullptr) {
        keyControl->Refill();
    }
    return RESULT_DETAILS | RESULT_RECOMPUTE;
}

// Shapes, transformations and text boxes drag themselves: the current
// equation, the selected object and (unless a point moved) the selected
// text box each see the message with the pick ray.
int mvdirectx3dgraphaxis::ForwardMouse(IDirect3DDevice9* device, UINT message, UINT keys,
                                       const TPoint& point) {
    mv3daxisobject* equation = dynamic_cast<mv3daxisobject*>(equations.GetCurrent());
    mv3daxisobject* object = GetSelectedObject();
    mv3daxisobject* box = GetSelectedTextBox();
    D3DXVECTOR3 o;
    D3DXVECTOR3 d;
    if ((equation == nullptr && object == nullptr && box == nullptr) ||
        GetPickRay(device, &point, &o, &d) == 0) {
        return 0;
    }
    int result = 0;
    if (equation != nullptr) {
        result |= equation->HandleMouse3d(device, message, keys, &o, &d);
    }
    if (object != nullptr) {
        result |= object->HandleMouse3d(device, message, keys, &o, &d);
    }
    if (box != nullptr && !pointMoved) {
        result |= box->HandleMouse3d(device, message, keys, &o, &d);
    }
    return result;
}
