// The 3D page's device life cycle, frame and view: lights, material,
// camera and projection, the world transform with the box's clip planes,
// the draw order, the layout of view and key, zooms and scales, and slow
// plotting.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "core/mvnumericutilities.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dequationlistcontrol.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/solids/mv3ddependenttextbox.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "scene3d/mvdirectx3dgraphaxiswalk.h"
#include "scene3d/mvlight.h"

using mvscene3dwalk::ForEach;
using mvscene3dwalk::Pass3d;

namespace {

constexpr float FieldOfView = 0.7853982f; // pi / 4
// The depth range for the projection set in RestoreDeviceObjects. The near plane has to stay above
// 0, because a perspective projection divides by depth.
constexpr float NearPlane = 0.01f;
constexpr float FarPlane = 10000.0f;
constexpr float BallRadius = 0.85f;
// One bit for each row of BoxPlanes: six rows give 2^6 - 1 = 0x3F. The mask, the count and the
// table have to change together.
constexpr DWORD AllBoxPlanes = 0x3F;
constexpr DWORD BoxPlaneCount = 6;
// The box's planes in object space, keeping |x|, |y|, |z| <= 1 / 0.999.
constexpr float BoxPlanes[BoxPlaneCount][4] = {{0, 0, -0.999f, 1}, {0, 0, 0.999f, 1},  {-0.999f, 0, 0, 1},
                                               {0.999f, 0, 0, 1},  {0, -0.999f, 0, 1}, {0, 0.999f, 0, 1}};

// Every device pass: the grid's result starts, then the four lists in order.
template <class Pass> HRESULT PassLists(const mvdirectx3dgraphaxis& scene, HRESULT result, Pass pass) {
    // The lists are cast to their common base so that one loop can take them. Pass3d hands a
    // negative result straight back, so the first failure, the starting result included, skips
    // what remains and becomes the return value.
    for (const mvdoublelist* list :
         std::initializer_list<const mvdoublelist*>{static_cast<const mvdoublelist*>(&scene.equations),
                                                    static_cast<const mvdoublelist*>(&scene.points),
                                                    static_cast<const mvdoublelist*>(&scene.objects),
                                                    static_cast<const mvdoublelist*>(&scene.textBoxes)}) {
        result = Pass3d<mv3daxisobject>(*list, result, pass);
    }
    return result;
}

// The camera looks at the scene's origin with y upwards. The eye must not lie on the y axis, where
// the view direction would be parallel to up and leave no sideways direction to build the matrix
// from.
D3DXMATRIX ViewMatrix(const D3DXVECTOR3& eye) {
    const D3DXVECTOR3 at(0, 0, 0);
    const D3DXVECTOR3 up(0, 1, 0);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    return view;
}

// min/2 + (p - (min/2 + (max/2 - min/2)/2)): the half-width range about p,
// without forming max - min (which can overflow).
void ZoomAxis(double& minimum, double& maximum, double p, bool in) {
    // This is the middle of the halved range, not of the range itself. For 0 to 10 it is 2.5, so
    // zooming in about p = 4 shifts 0 to 5 by 1.5 and gives 1.5 to 6.5, whose middle is 4.
    const double centre = minimum / 2 + (maximum / 2 - minimum / 2) / 2;
    if (in) {
        const double shift = p - centre;
        minimum = minimum / 2 + shift;
        maximum = maximum / 2 + shift;
    } else {
        // Zooming out doubles the width and puts p in the middle: 0 to 10 about 4 has a half width
        // of 5 and becomes -6 to 14.
        const double halfWidth = maximum / 2 - minimum / 2;
        minimum = p - 2 * halfWidth;
        maximum = p + 2 * halfWidth;
    }
}

// The bounds are about pi and 20 pi. EqualRanges asks this before it carries labels in multiples
// of pi over to y and z: a width of 2 pi qualifies, a width of 100 does not.
bool IsPiRange(double width) {
    return width >= 3.141592654 && width <= 62.83185308;
}

} // namespace

// The device life cycle

HRESULT mvdirectx3dgraphaxis::OneTimeSceneInit(IDirect3DDevice9* device) {
    D3DCAPS9 caps;
    device->GetDeviceCaps(&caps);
    // The device's active light limit belongs to hardware vertex processing, so with software
    // processing -1 is passed instead of a count.
    lighting.SetMaxLights(device->GetSoftwareVertexProcessing() ? -1
                                                                : static_cast<int>(caps.MaxActiveLights));
    // The grid has no step of its own in this pass, so the lists start from S_OK.
    return PassLists(*this, S_OK,
                     [device](mv3daxisobject& object) { return object.OneTimeSceneInit(device, 0); });
}

// The grid's call is evaluated as an argument, before any list is walked. If it fails, no object
// is visited and its code is returned; the restore, invalidate, delete and frame passes work the
// same way.
HRESULT mvdirectx3dgraphaxis::InitDeviceObjects(IDirect3DDevice9* device) {
    return PassLists(*this, grid.InitDeviceObjects(device),
                     [device](mv3daxisobject& object) { return object.InitDeviceObjects(device, 0); });
}

HRESULT mvdirectx3dgraphaxis::RestoreDeviceObjects(IDirect3DDevice9* device) {
    // The loop covers every slot up to maxLights, not just the lights in the list, so that slots
    // left over from a longer list go dark. With maxLights 8 and three lights, slots 0 to 2 are
    // set and 3 to 7 are switched off.
    const int lightCount = lighting.GetLightCount();
    for (int i = 0; i < lighting.maxLights; ++i) {
        if (i < lightCount) {
            if (const mvlight* light = lighting.GetLight(i)) {
                // The light is set before its slot is enabled, because enabling a slot that was
                // never set makes Direct3D use its default directional light.
                device->SetLight(static_cast<DWORD>(i), light);
                device->LightEnable(static_cast<DWORD>(i), TRUE);
            }
        } else {
            device->LightEnable(static_cast<DWORD>(i), FALSE);
        }
    }
    device->SetRenderState(D3DRS_AMBIENT, lighting.AmbientColour());
    const D3DMATERIAL9 material = lighting.material;
    device->SetMaterial(&material);
    device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    // Specular and ambient colours are taken from the material set above, so colours stored in the
    // vertices do not affect these two terms.
    device->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL);
    device->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    // The sizes come from viewRect, which ResizeView may have narrowed to make room for the key.
    // The arcball and the projection therefore match the area left for the scene, and both follow
    // a new layout only when this pass runs again.
    const int width = viewRect.right - viewRect.left;
    const int height = viewRect.bottom - viewRect.top;
    arcball.SetWindow(width, height, BallRadius);
    arcball.SetTranslationRadius(1.0f);
    const D3DXMATRIX view = ViewMatrix(eye);
    device->SetTransform(D3DTS_VIEW, &view);
    // A window not laid out yet has no height: its projection waits.
    if (height > 0) {
        D3DXMATRIX projection;
        // The casts come before the division: 800 by 600 must give 1.333, where an integer
        // division would give 1 and distort the picture.
        D3DXMatrixPerspectiveFovLH(&projection, FieldOfView,
                                   static_cast<float>(width) / static_cast<float>(height), NearPlane,
                                   FarPlane);
        device->SetTransform(D3DTS_PROJECTION, &projection);
    }
    return PassLists(*this, grid.RestoreDeviceObjects(device),
                     [device](mv3daxisobject& object) { return object.RestoreDeviceObjects(device, 0); });
}

HRESULT mvdirectx3dgraphaxis::InvalidateDeviceObjects(IDirect3DDevice9* device) {
    return PassLists(*this, grid.InvalidateDeviceObjects(device),
                     [device](mv3daxisobject& object) { return object.InvalidateDeviceObjects(device, 0); });
}

HRESULT mvdirectx3dgraphaxis::DeleteDeviceObjects(IDirect3DDevice9* device) {
    return PassLists(*this, grid.DeleteDeviceObjects(device),
                     [device](mv3daxisobject& object) { return object.DeleteDeviceObjects(device, 0); });
}

HRESULT mvdirectx3dgraphaxis::FinalCleanup(IDirect3DDevice9* device) {
    return PassLists(*this, S_OK,
                     [device](mv3daxisobject& object) { return object.FinalCleanup(device, 0); });
}

// Only the grid is told here; the lists have no part in this call or in OnResetDevice. The 0
// returned equals S_OK.
HRESULT mvdirectx3dgraphaxis::OnLostDevice() {
    grid.OnLostDevice();
    return 0;
}

HRESULT mvdirectx3dgraphaxis::OnResetDevice() {
    grid.OnResetDevice();
    return 0;
}

// Text boxes grow with the grid's labels for an image larger than the
// window, and come back after it.
HRESULT mvdirectx3dgraphaxis::RestoreTextFonts(IDirect3DDevice9* device, int scale) {
    // Labels and boxes get the same scale so that they stay in proportion to each other.
    // InvalidateTextFonts undoes both, so the two calls belong in pairs around the enlarged
    // drawing.
    grid.SetLabelFontScale(device, scale);
    ForEach<mv3ddependenttextbox>(textBoxes,
                                  [&](mv3ddependenttextbox& box) { box.SetPrintScale(device, scale); });
    return S_OK;
}

HRESULT mvdirectx3dgraphaxis::InvalidateTextFonts(IDirect3DDevice9* device) {
    grid.ResetLabelFonts(device);
    ForEach<mv3ddependenttextbox>(textBoxes, [&](mv3ddependenttextbox& box) { box.ResetPrintScale(device); });
    return S_OK;
}

// The frame

D3DXMATRIX mvdirectx3dgraphaxis::WorldMatrix() const {
    // Reflecting in the plane z = 0 turns z into -z, so right-handed axes come out correctly in
    // Direct3D's left-handed view. Vectors are rows here, so the factors apply from left to right:
    // a point (0, 0, 1) becomes (0, 0, -1), is then rotated and is moved last.
    const D3DXPLANE mirror(0, 0, 1, 0);
    D3DXMATRIX reflect;
    D3DXMatrixReflect(&reflect, &mirror);
    return reflect * arcball.rotationMatrix * arcball.translationMatrix;
}

HRESULT mvdirectx3dgraphaxis::FrameMove(IDirect3DDevice9* device) {
    const D3DXMATRIX world = WorldMatrix();
    // The reflection in WorldMatrix reverses the winding of each triangle, so the culled side is
    // the opposite of Direct3D's default, D3DCULL_CCW.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    device->SetTransform(D3DTS_WORLD, &world);
    D3DCAPS9 caps;
    device->GetDeviceCaps(&caps);
    // Clipping to the box needs all six planes at once. A device with fewer gets none set here and
    // draws without this clipping.
    if (caps.MaxUserClipPlanes >= BoxPlaneCount) {
        D3DXMATRIX inverse;
        // The device expects these planes in world space, and a plane is carried there by the
        // inverse transpose of the matrix that moves points. With a plain shift of 2 along x, the
        // plane (-0.999, 0, 0, 1) becomes (-0.999, 0, 0, 2.998), which keeps x up to about 3.001
        // instead of 1.001.
        D3DXMatrixInverse(&inverse, nullptr, &world);
        D3DXMATRIX inverseTranspose;
        D3DXMatrixTranspose(&inverseTranspose, &inverse);
        for (DWORD index = 0; index < BoxPlaneCount; ++index) {
            const D3DXPLANE plane(BoxPlanes[index][0], BoxPlanes[index][1], BoxPlanes[index][2],
                                  BoxPlanes[index][3]);
            D3DXPLANE transformed;
            D3DXPlaneTransform(&transformed, &plane, &inverseTranspose);
            device->SetClipPlane(index, &transformed.a);
        }
        // The planes are enabled only after all six hold this frame's values.
        device->SetRenderState(D3DRS_CLIPPLANEENABLE, AllBoxPlanes);
    }
    // The view is set again for each frame, so a moved eye shows without a device restore.
    const D3DXMATRIX view = ViewMatrix(eye);
    device->SetTransform(D3DTS_VIEW, &view);
    return PassLists(*this, grid.FrameMove(device),
                     [device](mv3daxisobject& object) { return object.FrameMove(device, 0); });
}

// Equations, other objects, text boxes, points; the grid's labels last.
HRESULT mvdirectx3dgraphaxis::Render(IDirect3DDevice9* device) {
    HRESULT result = S_OK;
    const auto render = [device](mv3daxisobject& object) {
        // A hidden object answers S_OK, so the walk goes on to the next one. Hiding affects
        // drawing only: the other device passes still reach the object.
        return (object.GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0 ? S_OK : object.Render(device, 0);
    };
    for (const mvdoublelist* list : std::initializer_list<const mvdoublelist*>{
             static_cast<const mvdoublelist*>(&equations), static_cast<const mvdoublelist*>(&objects),
             static_cast<const mvdoublelist*>(&textBoxes), static_cast<const mvdoublelist*>(&points)}) {
        result = Pass3d<mv3daxisobject>(*list, result, render);
    }
    // The grid is drawn whatever the lists returned, and its result is the one handed back.
    return grid.Render(device);
}

// The layout of view and key

void mvdirectx3dgraphaxis::ResizeView(const TRect* clientRect) {
    // viewRect starts as the whole client area and is cut down by PlaceKey when a key is shown.
    // The margins are 2 percent of the full size, so a width of 1000 gives 20.
    viewRect = *clientRect;
    const int marginX = static_cast<int>(viewRect.Width() / 100.0 * 2);
    const int marginY = static_cast<int>(viewRect.Height() / 100.0 * 2);
    // PlaceKey needs a key control that has a window, so both are checked here. When the key is
    // not wanted, the inner test keeps ShowWindow away from a control that has none.
    if ((viewFlags & KEY_SHOWN) == 0 || keyControl == nullptr || keyControl->GetHandle() == nullptr) {
        if (keyControl != nullptr && keyControl->GetHandle() != nullptr) {
            keyControl->ShowWindow(SW_HIDE);
        }
    } else {
        PlaceKey(marginX, marginY);
    }
    // This has to follow PlaceKey, which may have shrunk viewRect. The equations and the snapping
    // are given the grid afterwards, when its ticks and mapping fit the new layout.
    grid.SetViewRect(&viewRect);
    equations.SetGrid(&grid);
    gridSnap.SetGrid(&grid);
    gridSnap.SetSnapMode(mv3dgridsnap::SNAP_ALL);
}

// Callers must have checked that keyControl exists and has a window. The method takes the key's
// space out of viewRect, so it must start from the full client area each time or the view would
// shrink again with each call.
void mvdirectx3dgraphaxis::PlaceKey(int marginX, int marginY) {
    const int itemHeight = keyControl->GetItemHeight();
    const int widest = keyControl->MeasureItems();
    const int width = viewRect.Width();
    // A stored row count may be any number: the key is held to a height no
    // screen reaches, so that placing it stays within the int range.
    const auto heightOfRows = [itemHeight](int64_t rows) {
        constexpr int64_t TallestKey = 1 << 20;
        return static_cast<int>(std::clamp<int64_t>(rows * itemHeight + 2, 0, TallestKey));
    };
    int height = heightOfRows(keyRows);
    int keyWidth = 0;
    // A key below the view takes the full width less both margins, 960 of 1000, and keeps the
    // stored number of rows. A key elsewhere takes 20 percent of the width and grows to one row
    // for each equation when there are more than keyRows.
    if ((viewFlags & KEY_BELOW) != 0) {
        keyWidth = static_cast<int>(width - 2 * marginX);
    } else {
        const int count = equations.GetInstance() != nullptr ? equations.GetInstance()->GetCount() : 0;
        if (count > keyRows) {
            height = heightOfRows(count);
        }
        keyWidth = static_cast<int>(width / 100.0 * 20);
    }
    // Text wider than the key needs horizontal scrolling, so the height grows by the scroll bar to
    // keep the rows visible. The extent of 0 in the other branch clears one set by an earlier
    // layout.
    if (widest > keyWidth) {
        keyControl->SetHorizontalExtent(widest);
        height += GetSystemMetrics(SM_CYHSCROLL) + 2;
    } else {
        keyControl->SetHorizontalExtent(0);
    }
    TRect key(0, 0, 0, 0);
    if ((viewFlags & KEY_BELOW) != 0) {
        // The view gives up the key's height and one margin, and the key starts at the new bottom
        // edge. With a bottom of 700, a height of 82 and a margin of 14, the view ends at 604 and
        // the key reaches from 604 to 686.
        viewRect.bottom -= height + marginY;
        key = TRect(viewRect.left + marginX, viewRect.bottom, viewRect.left + marginX + keyWidth,
                    viewRect.bottom + height);
    } else if ((viewFlags & KEY_RIGHT) != 0) {
        viewRect.right -= marginX + keyWidth;
        // The key lines up with the grid's drawing rectangle, so the grid must be laid out for the
        // narrowed view before drawRect is read. The key's height is then cut off at the bottom of
        // that rectangle.
        grid.SetViewRect(&viewRect);
        const TRect& drawn = grid.drawRect;
        key = TRect(viewRect.right, drawn.top, viewRect.right + keyWidth,
                    std::min<LONG>(drawn.bottom, drawn.top + height));
    }
    keyControl->MoveWindow(key, true);
    keyControl->Refill();
    keyControl->ShowWindow(SW_SHOW);
    // The selection is set after Refill so that it applies to the new items. A negative stored
    // index selects the first item.
    keyControl->SetSelIndex(equations.GetStoredIndex() < 0 ? 0 : equations.GetCurrentIndex());
}

// Recalculating with the page's units

void mvdirectx3dgraphaxis::RecalculateAll(int angleUnit, int precision) {
    // The angle unit and precision are stored before the walks, so anything recalculated below
    // that reads them from the grid finds the new values.
    grid.angleMode = angleUnit;
    grid.precision = precision;
    ForEach<mv3dequation>(equations, [](mv3dequation& equation) {
        equation.PrepareExpressions();
        equation.RefreshStartupOptions();
    });
    ForEach<mv3dcursor>(points, [](mv3dcursor& point) {
        // Snapping is switched off while the point is recalculated, so that it is not pulled to a
        // snap position, and the point's own setting is put back afterwards.
        const int32_t snap = point.snap;
        point.snap = 0;
        point.Recalculate();
        point.snap = snap;
    });
    ForEach<mvaxisobject>(objects, [](mvaxisobject& object) { object.Recalculate(); });
}

// View settings

void mvdirectx3dgraphaxis::SetXYZOrientation() {
    // The two view options exclude each other, so setting one clears the other in the same step.
    // SetXYOrientation does the reverse.
    grid.options = (grid.options | mvdirectx3dgrid::OPTION_XYZ_AXES) & ~mvdirectx3dgrid::OPTION_XY_VIEW;
    arcball.SetStandardView();
}

void mvdirectx3dgraphaxis::SetXYOrientation() {
    grid.options = (grid.options | mvdirectx3dgrid::OPTION_XY_VIEW) & ~mvdirectx3dgrid::OPTION_XYZ_AXES;
    arcball.Reset();
}

void mvdirectx3dgraphaxis::ToggleBoundingBox() {
    grid.options ^= mvdirectx3dgrid::OPTION_BOUNDING_BOX;
}

void mvdirectx3dgraphaxis::ToggleGrid() {
    grid.options ^= mvdirectx3dgrid::OPTION_GRID;
}

void mvdirectx3dgraphaxis::ZoomInAt(const D3DXVECTOR3* valuePoint, int axes) {
    // The ranges are saved before they change, because UndoZoom goes back to them.
    SaveRanges();
    double r[6];
    grid.GetRanges(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    const float p[3] = {valuePoint->x, valuePoint->y, valuePoint->z};
    for (int axis = 0; axis < 3; ++axis) {
        // Bits 1, 2 and 4 of axes select x, y and z, so 5 zooms x and z and leaves y alone. The
        // minimum of an axis is at r[axis] and its maximum at r[axis + 3].
        if ((axes & (1 << axis)) != 0) {
            ZoomAxis(r[axis], r[axis + 3], p[axis], true);
        }
    }
    // SetRanges takes all three axes or none: if one has shrunk to nothing, the grid keeps its
    // former ranges.
    grid.SetRanges(r[0], r[1], r[2], r[3], r[4], r[5]);
    grid.options |= mvdirectx3dgrid::OPTION_REBUILD;
}

void mvdirectx3dgraphaxis::ZoomOutAt(const D3DXVECTOR3* valuePoint, int axes) {
    SaveRanges();
    double r[6];
    grid.GetRanges(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    const float p[3] = {valuePoint->x, valuePoint->y, valuePoint->z};
    for (int axis = 0; axis < 3; ++axis) {
        if ((axes & (1 << axis)) != 0) {
            ZoomAxis(r[axis], r[axis + 3], p[axis], false);
        }
    }
    // Repeated zooming out can make a width overflow; SetRanges then refuses the whole set and the
    // ranges stay as they were.
    grid.SetRanges(r[0], r[1], r[2], r[3], r[4], r[5]);
    grid.options |= mvdirectx3dgrid::OPTION_REBUILD;
}

// The current ranges are not saved here, so there is a single step back and no redo. CanUndoZoom
// tells whether that step would change anything.
int mvdirectx3dgraphaxis::UndoZoom() {
    grid.SetRanges(savedRanges[0], savedRanges[1], savedRanges[2], savedRanges[3], savedRanges[4],
                   savedRanges[5]);
    return 1;
}

bool mvdirectx3dgraphaxis::CanUndoZoom() const {
    double now[6] = {};
    grid.GetRanges(&now[0], &now[1], &now[2], &now[3], &now[4], &now[5]);
    // Exact comparison works because SetRanges stores the numbers unrounded. After an undo both
    // sets are equal, and the answer becomes false.
    return zoomSaved && !std::equal(std::begin(now), std::end(now), std::begin(savedRanges));
}

void mvdirectx3dgraphaxis::ZoomWheel(IDirect3DDevice9* device, const TPoint& point, bool in) {
    constexpr int AllAxes = 7;
    D3DXVECTOR3 values;
    TPoint at = point;
    // Without a device, or when no point in the box is found under the mouse, the zoom is centred
    // on the middle of the ranges. The point is copied first because the call takes a pointer it
    // may write through.
    if (device == nullptr || GetPointInAxesBox(device, &at, &values) == 0) {
        double r[6];
        grid.GetRanges(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
        values = D3DXVECTOR3(static_cast<float>((r[0] + r[3]) / 2), static_cast<float>((r[1] + r[4]) / 2),
                             static_cast<float>((r[2] + r[5]) / 2));
    }
    if (in) {
        ZoomInAt(&values, AllAxes);
    } else {
        ZoomOutAt(&values, AllAxes);
    }
    // SetRanges only stores numbers; this call brings the ticks and the mapping into line with
    // them before the snapping gets the grid.
    grid.SetViewRect(&viewRect);
    gridSnap.SetGrid(&grid);
}

void mvdirectx3dgraphaxis::EqualRanges() {
    double r[6];
    grid.GetRanges(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    constexpr uint32_t OtherPiBits = mvdirectx3dgrid::OPTION_Y_IN_PI | mvdirectx3dgrid::OPTION_Z_IN_PI;
    // The y and z axes take over the range of x, so their pi labels follow it too: on when x uses
    // them and its width suits them, otherwise off. The setting of x itself is left alone.
    if ((grid.options & mvdirectx3dgrid::OPTION_X_IN_PI) != 0 && IsPiRange(r[3] - r[0])) {
        grid.options |= OtherPiBits;
    } else {
        grid.options &= ~OtherPiBits;
    }
    grid.SetRanges(r[0], r[0], r[0], r[3], r[3], r[3]);
}

void mvdirectx3dgraphaxis::EqualAspect() {
    double r[6];
    grid.GetRanges(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    // zScale is 2 divided by the z width, so this is the z width as of the last mapping update.
    // Giving x and y the same width makes one unit equally long on all three axes.
    const double wanted = 2.0 / grid.zScale;
    // When at least one axis holds 0, zero keeps its relative place on x, and y gets the same
    // range. With x from -2 to 8 and a z width of 20, the top is 8 / 10 * 20 = 16 and the range
    // becomes -4 to 16. Otherwise x and y keep their minimums.
    if ((grid.originFlags & 7) != 0) {
        const double top = r[3] / (r[3] - r[0]) * wanted;
        r[3] = r[4] = top;
        r[0] = r[1] = top - wanted;
    } else {
        r[3] = r[0] + wanted;
        r[4] = r[1] + wanted;
    }
    grid.SetRanges(r[0], r[1], r[2], r[3], r[4], r[5]);
}

// The first object answers into the running bounds themselves; each later
// one into a second set still holding the previous answer, merged in.
void mvdirectx3dgraphaxis::AutoScale() {
    double r[6];
    // Here r holds pairs, low then high for x, y and z, unlike the zooms, which hold three
    // minimums and then three maximums. The last call puts them back in the grid's order.
    grid.GetRanges(&r[0], &r[2], &r[4], &r[1], &r[3], &r[5]);
    const double before[6] = {r[0], r[1], r[2], r[3], r[4], r[5]};
    double next[6] = {};
    bool first = true;
    const auto extent = [&](mv3daxisobject& object) {
        // The first object starts from the current ranges, so a bound it leaves untouched keeps
        // its present value. Later objects start from the previous answer, so a bound they leave
        // untouched cannot widen the result.
        if (first) {
            object.GetExtent3d(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
            std::copy(r, r + 6, next);
            first = false;
            return;
        }
        object.GetExtent3d(&next[0], &next[1], &next[2], &next[3], &next[4], &next[5]);
        for (int axis = 0; axis < 3; ++axis) {
            r[2 * axis] = std::min(r[2 * axis], next[2 * axis]);
            r[2 * axis + 1] = std::max(r[2 * axis + 1], next[2 * axis + 1]);
        }
    };
    ForEach<mv3dequation>(equations, extent);
    ForEach<mv3daxisobject>(objects, extent);
    const mvnumericutilities numbers;
    for (int axis = 0; axis < 3; ++axis) {
        double& low = r[2 * axis];
        double& high = r[2 * axis + 1];
        // Only an axis whose bounds changed is rounded, so ranges typed in exactly survive when
        // nothing moves them. An empty or reversed pair is not rounded either, and makes SetRanges
        // refuse the whole set.
        if ((low != before[2 * axis] || high != before[2 * axis + 1]) && low < high) {
            low = numbers.NiceAxisBound(low, 1);
            high = numbers.NiceAxisBound(high, 0);
        }
    }
    grid.SetRanges(r[0], r[2], r[4], r[1], r[3], r[5]);
}

// Slow plotting

bool mvdirectx3dgraphaxis::SlowPlotTimerStep() const {
    // This only asks and changes no state. A paused object does not count, so a page whose plots
    // are all paused or done answers false.
    bool pending = false;
    ForEach<mvaxisobject>(objects, [&](mvaxisobject& object) {
        const int32_t state = object.GetPlotState();
        pending = pending || state == PLOT_START || state == PLOT_ALL_NOW || state == PLOT_PLOTTING ||
                  state == PLOT_FINISH;
    });
    return pending;
}

int mvdirectx3dgraphaxis::FinishSlowPlots() {
    ForEach<mvaxisobject>(objects, [](mvaxisobject& object) {
        const int32_t state = object.GetPlotState();
        // An object that has not begun is told to plot everything at once, while one under way or
        // paused is told to finish. Other states are left alone.
        if (state == PLOT_START) {
            object.SetPlotState(PLOT_ALL_NOW);
        } else if (state == PLOT_PLOTTING || state == PLOT_PAUSED) {
            object.SetPlotState(PLOT_FINISH);
        }
    });
    return 1;
}

int mvdirectx3dgraphaxis::Replot(TWindow* parent) {
    // There must be an equation whose options can be edited; 0 reports that there is none.
    if (equations.GetInstance() == nullptr || equations.GetInstance()->GetCount() == 0) {
        return 0;
    }
    return equations.EditCurrentStartupOptions(parent);
}

int mvdirectx3dgraphaxis::FinishPlotting() {
    mv3daxisobject* selected = GetSelectedObject();
    // Only the selected object is affected, and only when its plot is running or paused. Unlike
    // FinishSlowPlots, this leaves a plot in PLOT_START as it is.
    if (objects.GetInstance()->GetCount() > 0 && selected != nullptr &&
        (selected->GetPlotState() == PLOT_PLOTTING || selected->GetPlotState() == PLOT_PAUSED)) {
        selected->SetPlotState(PLOT_FINISH);
    }
    return 1;
}

int mvdirectx3dgraphaxis::TogglePausePlotting() {
    mv3daxisobject* selected = GetSelectedObject();
    if (objects.GetInstance()->GetCount() > 0 && selected != nullptr) {
        if (selected->GetPlotState() == PLOT_PLOTTING) {
            selected->SetPlotState(PLOT_PAUSED);
        } else if (selected->GetPlotState() == PLOT_PAUSED) {
            selected->SetPlotState(PLOT_PLOTTING);
        }
    }
    return 1;
}
