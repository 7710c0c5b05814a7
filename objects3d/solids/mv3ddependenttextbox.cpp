/*
 * Shows text in a 3D scene as a flat panel laid out in screen pixels, with a leader to a target
 * and mouse dragging of both. The anchor, which is the panel's centre, and the target are held in
 * axis values, while screenOffset holds the anchor's distance from the reference point in pixels.
 * Recalculate refreshes the text and the reference point, RestoreDeviceObjects measures the text
 * and builds the vertex buffers, and FrameMove derives anchor and leader again from the current
 * camera before Render draws. PickTest uses the same vertex lists and placing transforms as
 * Render, so both depend on the vertex order the Build methods produce.
 */
#include "objects3d/solids/mv3ddependenttextbox.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/TMVantaApp.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "objects2d/calculus/mvdependenttextbox.h"
#include "objects2d/calculus/mvtextbox.h"
#include "objects2d/calculus/mvtextboxdialog.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "objects3d/solids/mv3ddependenttextboxdialog.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/windialog.h"
#include "platform/win/wingdi.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int DefaultFontPoints = 12;
constexpr int FontWeight = 400;
constexpr int FontQuality = 4;
constexpr int FontCharSet = 1;

// Screen pixels per millimetre, across and down.
struct mvpixelspermm {
    double x;
    double y;
};

mvpixelspermm PixelsPerMillimetre() {
    const HDC screen = GetDC(nullptr);
    // An inch is 25.4 mm, so a screen of 96 dots per inch gives about 3.78 pixels per millimetre.
    // The style's margin and frame thickness and the maximum distance are in millimetres and go
    // through this factor.
    const mvpixelspermm ppm{GetDeviceCaps(screen, LOGPIXELSX) / 25.4,
                            GetDeviceCaps(screen, LOGPIXELSY) / 25.4};
    ReleaseDC(nullptr, screen);
    return ppm;
}

int ScreenDpiY() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

bool IsZero(const mv3dpoint& p) {
    // The comparison is exact on purpose: a screen offset of exactly (0, 0, 0) is the mark of a
    // box not placed yet, which RestoreDeviceObjects tests and SetTransferData sets.
    return p.x == 0.0 && p.y == 0.0 && p.z == 0.0;
}

// A colour of the style with its alpha.
D3DCOLOR WithAlpha(TColor colour, int alpha) {
    // The macro keeps the low eight bits of each part, so alpha has to lie in 0..255.
    return D3DCOLOR_ARGB(alpha, colour.Red(), colour.Green(), colour.Blue());
}

// A rectangle facing the viewer and the same reversed, so both sides show:
// (bottom left, top left, top right), (top right, bottom right, bottom
// left), then those reversed with the normal reversed. Corner colours in
// the order top left, bottom left, bottom right, top right.
void AppendQuad(std::vector<mv3dvertex>& out, float left, float top, float right, float bottom,
                const D3DCOLOR (&colours)[4]) {
    const mv3dvertex p1{left, top, 0, 0, 0, 1, colours[0]};
    const mv3dvertex p2{left, bottom, 0, 0, 0, 1, colours[1]};
    const mv3dvertex p3{right, bottom, 0, 0, 0, 1, colours[2]};
    const mv3dvertex p4{right, top, 0, 0, 0, 1, colours[3]};
    // Two triangles make the front and the loop below adds two more for the back, so a quad is 12
    // vertices. Render skips the ground of the box by that count, and BuildBackground must
    // therefore append the ground before the border.
    for (const mv3dvertex& v : {p2, p1, p4, p4, p3, p2}) {
        out.push_back(v);
    }
    // The vertex is taken by value here, because its normal is turned round before it is stored.
    for (mv3dvertex v : {p4, p1, p2, p2, p3, p4}) {
        v.nz = -1;
        out.push_back(v);
    }
}

void AppendQuad(std::vector<mv3dvertex>& out, float left, float top, float right, float bottom,
                D3DCOLOR colour) {
    const D3DCOLOR colours[4] = {colour, colour, colour, colour};
    AppendQuad(out, left, top, right, bottom, colours);
}

// Gradient angles brought to the nearest quarter turn: the corners (top
// left, bottom left, bottom right, top right) that take the second colour.
struct mvgradientcorners {
    bool second[4];
};

mvgradientcorners GradientCorners(double angle) {
    // Rounds to the nearest multiple of 90: 44 gives 0, 45 gives 90 and 350 gives 360, which
    // counts as 0. An angle that rounds outside 0..360, such as 405 (which gives 450), matches no
    // case, and the whole ground takes the first colour.
    const double quarter = std::floor(angle / 90.0 + 0.5) * 90.0;
    if (quarter == 0.0 || quarter == 360.0) {
        return {{false, false, true, true}}; // right
    }
    if (quarter == 90.0) {
        return {{false, true, true, false}}; // bottom
    }
    if (quarter == 180.0) {
        return {{true, true, false, false}}; // left
    }
    if (quarter == 270.0) {
        return {{true, false, false, true}}; // top
    }
    return {{false, false, false, false}};
}

HRESULT CreateBuffer(IDirect3DDevice9* device, const std::vector<mv3dvertex>& vertices,
                     IDirect3DVertexBuffer9** buffer) {
    *buffer = nullptr;
    // No vertices counts as success and leaves the buffer null. Render and PickTest both pass over
    // a null buffer, so an empty shape needs no other mark.
    return vertices.empty()
               ? 0
               : CreateVertexBuffer3d(device, vertices.data(), static_cast<UINT>(vertices.size()), buffer);
}

// The saved transforms and viewport of a device.
struct mvdevicetransforms {
    // Takes a snapshot and does not put it back on destruction; Render, which replaces the
    // transforms, sets them back itself. The other users need the values just for projecting and
    // unprojecting.
    explicit mvdevicetransforms(IDirect3DDevice9* device) {
        device->GetViewport(&viewport);
        device->GetTransform(D3DTS_WORLD, &world);
        device->GetTransform(D3DTS_VIEW, &view);
        device->GetTransform(D3DTS_PROJECTION, &projection);
    }
    D3DVIEWPORT9 viewport{};
    D3DXMATRIX world, view, projection;
};

} // namespace

// Construction

mv3ddependenttextbox::mv3ddependenttextbox() {
    flags_ |= FLAG_FILLED;
    SetDefaultFont();
}

mv3ddependenttextbox::mv3ddependenttextbox(const mv3dpoint& at) : mv3ddependenttextbox() {
    anchor = mv3dpoint(at.x, at.y, at.z);
}

mv3ddependenttextbox::mv3ddependenttextbox(StreamableInit)
    : mv3daxisobject(streamableInit), anchor(streamableInit), attachmentPoint(streamableInit),
      target(streamableInit), attachmentOffset(streamableInit), targetOffset(streamableInit),
      screenOffset(streamableInit), referencePoint(streamableInit), text_(streamableInit),
      prefix_(streamableInit), suffix_(streamableInit) {
    // The points and strings are left for Streamer::Read to fill. The default font set here stands
    // until the style has been read, when Read replaces it by the style's own.
    flags_ |= FLAG_FILLED;
    SetDefaultFont();
}

mv3ddependenttextbox::~mv3ddependenttextbox() {
    Refresh();
    // The box owns these three buffers through plain pointers, so they have to be released by hand
    // here, in InvalidateDeviceObjects and before RestoreDeviceObjects makes new ones.
    ReleaseAndClear(backgroundBuffer_);
    ReleaseAndClear(markerBuffer_);
    ReleaseAndClear(leaderBuffer_);
}

// Overridden operations

void mv3ddependenttextbox::Recalculate() {
    // Without a shown object the text, the reference point and the target stay as they were, so a
    // box whose object was removed keeps its last contents.
    if (shown_ == nullptr) {
        return;
    }
    if (live_) {
        text_ = prefix_ + BuildObjectText(TEXT_OWN) + suffix_;
    }
    mv3dpoint position;
    // GetObjectPosition answers only for a point object, and only while the box is anchored or its
    // target attached. Every other case counts as not placed.
    const bool placed = GetObjectPosition(&position) != 0;
    if (anchorToPoint != 0 && placed) {
        referencePoint = mv3dpoint(position.x, position.y, position.z);
        // Finding the anchor needs the device's transforms. Before there is a device the new
        // reference point is just stored, and FrameMove or the first placement works out the
        // anchor later.
        if (device_ != nullptr) {
            PlaceFromReference(device_);
        }
    }
    if (targetAttached) {
        if (placed) {
            target = mv3dpoint(position.x, position.y, position.z);
        } else {
            // An attached target whose object no longer gives a position is let go where it last
            // was, and it then stays fixed in axis values.
            targetAttached = false;
        }
    }
}

int mv3ddependenttextbox::Edit(TWindow* parent, mvstring&) {
    mvtextboxtransfer transfer;
    GetTransferData(transfer);
    mv3ddependenttextboxdialog dialog(this, parent, transfer);
    // The dialog works on a copy, so anything but OK leaves the box untouched.
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    SetTransferData(transfer);
    return IDOK;
}

void mv3ddependenttextbox::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // Parent 0 is the one parent. An object that is not a 3D one fails the cast and leaves the
        // box with nothing to show.
        shown_ = dynamic_cast<mv3daxisobject*>(parent);
    }
}

void mv3ddependenttextbox::RemoveParent(mvaxisobject* parent, int) {
    // The parent is matched by pointer and the index is ignored, so removing some other object
    // does not detach the shown one.
    if (parent != nullptr && parent == shown_) {
        shown_ = nullptr;
    }
}

HRESULT mv3ddependenttextbox::InitDeviceObjects(IDirect3DDevice9* device, int flags) {
    device_ = device;
    sprite_.SetOwnsFont(true);
    if (device != nullptr) {
        sprite_.CreateFont(device); // a font that cannot be made leaves the text undrawn
    }
    return mv3daxisobject::InitDeviceObjects(device, flags);
}

HRESULT mv3ddependenttextbox::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    if (device == nullptr) {
        return mv3daxisobject::RestoreDeviceObjects(device, flags);
    }
    // The order matters from here on: the sprite needs its text and font before the text is
    // measured, the first placement and BuildBackground measure it, and the buffers are filled
    // from the lists the Build methods make.
    device_ = device;
    ApplyAutomaticScale(device);
    int format = DT_NOCLIP | (alignment == ALIGN_CENTRE  ? DT_CENTER
                              : alignment == ALIGN_RIGHT ? DT_RIGHT
                                                         : 0);
    // Both the user's locale and the object itself must read right to left before the text is laid
    // out that way.
    if (IsRightToLeftLocale(GetUserDefaultLCID()) && IsRightToLeft()) {
        format |= DT_RTLREADING | DT_RIGHT;
    }
    sprite_.SetText(text_.GetText(), format, WithAlpha(style_.textColour, 255));
    if (!sprite_.HasFont()) {
        sprite_.CreateFont(device); // without a font the text is left out
    }
    sprite_.RestoreDeviceObjects();
    // A new box, or one just anchored through the dialog, has no offset and gets its starting
    // place here. A box with an offset keeps it.
    if (IsZero(screenOffset)) {
        FirstPlacement(device);
    }
    ReleaseAndClear(backgroundBuffer_);
    ReleaseAndClear(markerBuffer_);
    ReleaseAndClear(leaderBuffer_);
    BuildBackground();
    BuildMarker();
    BuildLeader();
    // A buffer that cannot be made is neither drawn nor picked.
    CreateBuffer(device, background_, &backgroundBuffer_);
    CreateBuffer(device, marker_, &markerBuffer_);
    CreateBuffer(device, leader_, &leaderBuffer_);
    return mv3daxisobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3ddependenttextbox::FrameMove(IDirect3DDevice9* device, int flags) {
    // The base class moves first. The camera may have changed since the last frame, so the scale
    // is found anew, then the anchor from the reference point, then the leader, each step using
    // the one before.
    const HRESULT result = mv3daxisobject::FrameMove(device, flags);
    if (device != nullptr && grid3d_ != nullptr) {
        ApplyAutomaticScale(device);
        PlaceFromReference(device);
        UpdateLayout(device);
    }
    return result;
}

HRESULT mv3ddependenttextbox::Render(IDirect3DDevice9* device, int flags) {
    if (device == nullptr || grid3d_ == nullptr) {
        return mv3daxisobject::Render(device, flags);
    }
    const mvdevicetransforms saved(device);
    // Project reads the transforms from the device, so the anchor has to be projected before the
    // lines below replace them.
    const D3DXVECTOR3 a = Project(anchor);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3DXMATRIX ortho;
    // This projection makes one unit one pixel, with the origin at the top left and y running
    // down, and passes depths 0 to 1 through. The vertices can thus be given in pixels, and the
    // box keeps the depth at which its anchor was projected.
    D3DXMatrixOrthoOffCenterLH(&ortho, 0.0f, static_cast<float>(saved.viewport.Width),
                               static_cast<float>(saved.viewport.Height), 0.0f, 0.0f, 1.0f);
    device->SetTransform(D3DTS_WORLD, &identity);
    device->SetTransform(D3DTS_VIEW, &identity);
    // Clip planes belong to the scene's coordinates, and here world and view are identity and the
    // vertices are pixels. Left on, the planes would cut the box at meaningless places, so they
    // are switched off and their mask is put back at the end.
    DWORD clipping = 0;
    device->GetRenderState(D3DRS_CLIPPLANEENABLE, &clipping);
    device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetFVF(Vertex3dFormat);
    if (style_.transparencyOn) {
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    }
    const auto draw = [&](IDirect3DVertexBuffer9* buffer, const D3DXMATRIX& place, D3DPRIMITIVETYPE type,
                          UINT first, UINT count) {
        if (buffer == nullptr || count == 0) {
            return;
        }
        // Vectors are rows, so the placing transform acts first and the pixel projection second.
        // Both go into the projection slot, which lets every part set its place while world and
        // view stay identity.
        const D3DXMATRIX projection = place * ortho;
        device->SetTransform(D3DTS_PROJECTION, &projection);
        device->SetStreamSource(0, buffer, 0, sizeof(mv3dvertex));
        device->DrawPrimitive(type, first, type == D3DPT_LINELIST ? count / 2 : count / 3);
    };
    // Fully see-through: the border alone.
    const UINT skipped = style_.transparencyOn && style_.transparency == 100.0 ? 12 : 0;
    // The ground is the first 12 vertices and a framed box has 60. With the ground skipped, 48
    // remain for the border; an unframed box has just the 12, so the count becomes 0 and nothing
    // is drawn.
    const auto backgroundCount = static_cast<UINT>(background_.size());
    draw(backgroundBuffer_, BoxTransform(a), D3DPT_TRIANGLELIST, skipped,
         backgroundCount > skipped ? backgroundCount - skipped : 0);
    draw(leaderBuffer_, LeaderTransform(a), D3DPT_TRIANGLELIST, 0, static_cast<UINT>(leader_.size()));
    // The marker list holds 12 triangle vertices followed by 8 line vertices, hence the test for
    // 20 and the two draws from one buffer. It is moved a trifle nearer the viewer so that it does
    // not tie in depth with the leader's end.
    if (selected_ != 0 && marker_.size() >= 20) {
        D3DXVECTOR3 front = a;
        front.z -= 0.000001f;
        draw(markerBuffer_, MarkerTransform(front), D3DPT_TRIANGLELIST, 0, 12);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        draw(markerBuffer_, MarkerTransform(front), D3DPT_LINELIST, 12, 8);
    }
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_CLIPPLANEENABLE, clipping);
    // The scene's transforms go back before the sprite draws and before the base class runs, which
    // may rely on them.
    device->SetTransform(D3DTS_WORLD, &saved.world);
    device->SetTransform(D3DTS_VIEW, &saved.view);
    device->SetTransform(D3DTS_PROJECTION, &saved.projection);
    // The text is drawn at the same projected anchor and by the same factor as BoxTransform uses,
    // so that text and panel grow together.
    sprite_.Render(&a, true, automaticScale ? scale : 1.0);
    return mv3daxisobject::Render(device, flags);
}

HRESULT mv3ddependenttextbox::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    sprite_.InvalidateDeviceObjects();
    ReleaseAndClear(backgroundBuffer_);
    ReleaseAndClear(markerBuffer_);
    ReleaseAndClear(leaderBuffer_);
    return mv3daxisobject::InvalidateDeviceObjects(device, flags);
}

double mv3ddependenttextbox::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    D3DXVECTOR3 hit;
    int part = 0;
    return PickTest(origin, direction, &hit, &part);
}

HRESULT mv3ddependenttextbox::DeleteDeviceObjects(IDirect3DDevice9* device, int flags) {
    sprite_.DeleteDeviceObjects();
    return mv3daxisobject::DeleteDeviceObjects(device, flags);
}

int mv3ddependenttextbox::MoveBy(IDirect3DDevice9* device, double* dx, double* dy, double* dz) {
    // No movement returns 0, which DragBoxBy reports as nothing moved, so no layout is done for
    // it.
    if (*dx == 0.0 && *dy == 0.0 && *dz == 0.0) {
        return 0;
    }
    anchor = mv3dpoint(anchor.x + *dx, anchor.y + *dy, anchor.z + *dz);
    const D3DXVECTOR3 a = Project(anchor);
    const D3DXVECTOR3 r = Project(referencePoint);
    // The move comes in axis values but is kept as a pixel offset. With the anchor at pixel (300,
    // 200) and the reference point at (250, 180), the offset becomes (50, 20), and
    // PlaceFromReference goes back from it to the anchor. If the offset were not renewed here, the
    // next FrameMove would undo the move.
    screenOffset = mv3dpoint(a.x - r.x, a.y - r.y, a.z - r.z);
    PlaceFromReference(device != nullptr ? device : device_);
    UpdateLayout(device);
    return 1;
}

int mv3ddependenttextbox::HandleMouse3d(IDirect3DDevice9* device, UINT message, UINT,
                                        const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr || origin == nullptr || direction == nullptr) {
        return MOUSE_NOTHING;
    }
    const bool selectTool = application->MouseMode == 0;
    if (message == WM_LBUTTONUP) {
        // Releasing the button ends whichever drag is under way, whatever tool is selected by
        // then, so a change of tool in mid-drag cannot leave a drag running.
        bool& ended = draggingBox ? draggingBox : draggingTarget;
        const bool wasDragging = ended;
        ended = false;
        return wasDragging ? MOUSE_DRAG_ENDED : MOUSE_NOTHING;
    }
    if (message == WM_LBUTTONDOWN && selectTool) {
        D3DXVECTOR3 hit;
        int part = 0;
        // Part 1 is the box or its leader and part 2 the marker at the target. The hit point is
        // remembered as the grip from which DragTo measures. Pressing the button is reported as
        // nothing, since nothing has moved yet.
        if (PickTest(origin, direction, &hit, &part) >= 0.0) {
            lastHit_ = hit;
            draggingBox = part == 1;
            draggingTarget = part == 2;
        }
        return MOUSE_NOTHING;
    }
    if (message == WM_MOUSEMOVE && selectTool && grid3d_ != nullptr && (draggingBox || draggingTarget)) {
        return DragTo(device, origin, direction);
    }
    return MOUSE_NOTHING;
}

// New operations

void mv3ddependenttextbox::UpdateCaptionPrefix() {
    // Text that is already there is kept; just an empty box takes the object's name followed by a
    // colon.
    if (shown_ == nullptr || !text_.IsEmpty()) {
        return;
    }
    const mvstring name = shown_->GetName();
    if (!name.IsEmpty()) {
        text_ = name + mvstring(u": ");
    }
}

mvstring mv3ddependenttextbox::BuildObjectText(int kind) const {
    if (shown_ == nullptr) {
        return mvstring();
    }
    bool overridden = false;
    // A short text is brief and a detailed one full, whatever the box is set to; any other kind
    // follows the box's own detailed setting. The call also decides whether a left-to-right
    // override has to lead the text, and FinishObjectText is told the same so that the end matches
    // the beginning.
    const int flags = mvdependenttextbox::ObjectTextFlags(
        (detailed && kind != TEXT_SHORT) || kind == TEXT_DETAILED, IsRightToLeft(), overridden);
    std::u16string text =
        overridden ? std::u16string(1, mvdependenttextbox::LeftToRightOverride) : std::u16string();
    text += shown_->GetDetailsText(flags).View();
    return mvdependenttextbox::FinishObjectText(std::move(text), overridden);
}

void mv3ddependenttextbox::ApplyDialogText(const mvstring& text) {
    text_ = text;
    live_ = false;
    const std::u16string_view typed = text.View();
    size_t start = 0;
    size_t end = 0;
    // Without a marked span the typed text is fixed and Recalculate no longer touches it. With
    // one, the text before and after the span is kept as prefix and suffix, and the part between
    // is thrown away and built again from the object. A span from 3 to 10 in 12 characters leaves
    // a prefix of 3 and a suffix of 2.
    if (!mvdependenttextbox::FindObjectTextSpan(typed, start, end)) {
        return;
    }
    prefix_ = mvstring(typed.substr(0, start));
    suffix_ = mvstring(typed.substr(end));
    live_ = true;
    text_ = prefix_ + BuildObjectText(TEXT_OWN) + suffix_;
}

int mv3ddependenttextbox::GetObjectPosition(mv3dpoint* out) const {
    auto* point = dynamic_cast<mv3dcursor*>(shown_);
    // The flags are tested here, not just the object's type, so callers must set anchorToPoint or
    // targetAttached before asking. On 0 the output is left unwritten.
    if (point == nullptr || (anchorToPoint == 0 && !targetAttached)) {
        return 0;
    }
    *out = mv3dpoint(point->Coordinate(0).GetValue(), point->Coordinate(1).GetValue(),
                     point->Coordinate(2).GetValue());
    return 1;
}

int mv3ddependenttextbox::PlaceFromReference(IDirect3DDevice9* device) {
    if (device == nullptr) {
        return 0;
    }
    // The reverse of what MoveBy stores: project the reference point, add the pixel offset, and
    // carry the result back to axis values. The depth offset in z is included, so the anchor
    // returns to its own depth and not to that of the reference point.
    const D3DXVECTOR3 r = Project(referencePoint);
    const D3DXVECTOR3 s(r.x + static_cast<float>(screenOffset.x), r.y + static_cast<float>(screenOffset.y),
                        r.z + static_cast<float>(screenOffset.z));
    anchor = Unproject(s);
    return 1;
}

// The leader leaves the box at a corner or an edge's middle, by the side
// the target lies on; a target on the box (edges included) has none.
void mv3ddependenttextbox::UpdateLayout(IDirect3DDevice9*) {
    if (grid3d_ == nullptr) {
        return;
    }
    const D3DXVECTOR3 g = Project(anchor);
    const D3DXVECTOR3 e = Project(target);
    const mvpixelspermm ppm = PixelsPerMillimetre();
    double right = textRect.right;
    double bottom = textRect.bottom;
    const double w = textRect.right - textRect.left;
    const double h = textRect.bottom - textRect.top;
    double mx = style_.margin * ppm.x;
    double my = style_.margin * ppm.y;
    double tx = style_.frameThickness * ppm.x;
    double ty = style_.frameThickness * ppm.y;
    if (automaticScale) {
        // The text rectangle is stored unscaled, so its growth is added here, cut to whole pixels:
        // a width of 101 at scale 1.5 grows by 50, not 50.5. The stored rectangle itself must stay
        // unscaled, as BoxTransform applies the scale when drawing.
        right += static_cast<int>(w * scale - w);
        bottom += static_cast<int>(h * scale - h);
        mx *= scale;
        my *= scale;
        tx *= scale;
        ty *= scale;
    }
    const double hw = (right - textRect.left) / 2.0;
    const double hh = (bottom - textRect.top) / 2.0;
    // The anchor is the centre, so each edge lies half the text, the margin and the frame away
    // from it. With half a width of 50, a margin of 4 and a frame of 1, the edges are at 55 either
    // side, while the leader is attached at 54, on the frame.
    const double leftEdge = g.x - hw - mx - tx;
    const double rightEdge = g.x + hw + mx + tx;
    const double topEdge = g.y - hh - my - ty;
    const double bottomEdge = g.y + hh + my + ty;
    const double xPlus = hw + mx;
    const double yPlus = hh + my;
    const bool inside = e.x >= leftEdge && e.x <= rightEdge && e.y >= topEdge && e.y <= bottomEdge;
    // Giving both offsets the same value makes the leader zero long and puts the marker at the
    // bottom right corner. If the target was dragged onto the box, leaderOff keeps it there even
    // when the box moves on, until DragTargetTo clears it. An attached target is exempt and goes
    // through the branch below.
    if ((inside && !targetAttached) || leaderOff != 0) {
        attachmentOffset = mv3dpoint(xPlus, yPlus, 0.0);
        targetOffset = mv3dpoint(xPlus, yPlus, 0.0);
        if (draggingTarget) {
            leaderOff = 1;
        }
    } else {
        // These starting values are the middle of the bottom edge. They stand for a target
        // straight below, and for an attached one lying on the box, which matches none of the
        // cases.
        double ax = 0.0;
        double ay = yPlus;
        const bool left = e.x <= leftEdge;
        const bool right_ = e.x >= rightEdge;
        const bool above = e.y <= topEdge;
        const bool below = e.y >= bottomEdge;
        // Corners are tested before sides, because a target beyond a corner satisfies two side
        // tests at once. A target 200 pixels to the right and 10 down, beside a box of half height
        // 20, is just right of it and attaches at the middle of the right edge.
        if (left && below) {
            ax = -xPlus, ay = yPlus;
        } else if (left && above) {
            ax = -xPlus, ay = -yPlus;
        } else if (right_ && above) {
            ax = xPlus, ay = -yPlus;
        } else if (right_ && below) {
            ax = xPlus, ay = yPlus;
        } else if (left) {
            ax = -xPlus, ay = 0.0;
        } else if (above) {
            ax = 0.0, ay = -yPlus;
        } else if (right_) {
            ax = xPlus, ay = 0.0;
        }
        attachmentOffset = mv3dpoint(ax, ay, 0.0);
        // The offset is in pixels from the anchor, with the difference in depth in z, so the
        // leader can run back into the scene towards its target.
        targetOffset = mv3dpoint(e.x - g.x, e.y - g.y, e.z - g.z);
    }
    attachmentPoint = Unproject(D3DXVECTOR3(g.x + static_cast<float>(attachmentOffset.x),
                                            g.y + static_cast<float>(attachmentOffset.y), g.z));
}

void mv3ddependenttextbox::ProjectToScreen(D3DXVECTOR3* out, const D3DXVECTOR3* in) const {
    // Without a device the coordinates pass through unchanged; Unproject does likewise, so the two
    // still undo each other.
    if (device_ == nullptr) {
        *out = *in;
        return;
    }
    const mvdevicetransforms now(device_);
    D3DXVec3Project(out, in, &now.viewport, &now.projection, &now.view, &now.world);
}

double mv3ddependenttextbox::PickTest(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction,
                                      D3DXVECTOR3* hit, int* part) {
    *part = 0;
    // A negative result means no hit, as PickDistance's callers expect; zero is already a hit.
    if (device_ == nullptr || grid3d_ == nullptr) {
        return -1.0;
    }
    const mvdevicetransforms saved(device_);
    const D3DXVECTOR3 a = Project(anchor);
    // The parts are tried in this order and the first one hit wins, even if a later one is nearer,
    // so the marker can be gripped where it overlaps the leader or the box. Just the marker's 12
    // triangle vertices take part, not its outline. The ground is tested in full, also when Render
    // leaves it out as fully see-through.
    struct {
        const std::vector<mv3dvertex>* vertices;
        IDirect3DVertexBuffer9* buffer;
        size_t count;
        D3DXMATRIX place;
        int part;
    } const parts[] = {
        {&marker_, markerBuffer_, std::min<size_t>(marker_.size(), 12), MarkerTransform(a), 2},
        {&leader_, leaderBuffer_, leader_.size(), LeaderTransform(a), 1},
        {&background_, backgroundBuffer_, background_.size(), BoxTransform(a), 1},
    };
    for (const auto& tested : parts) {
        if (tested.buffer == nullptr) {
            continue;
        }
        double best = -1.0;
        for (size_t k = 0; k + 2 < tested.count; k += 3) {
            D3DXVECTOR3 corners[3];
            for (int c = 0; c < 3; ++c) {
                const mv3dvertex& v = (*tested.vertices)[k + c];
                const D3DXVECTOR3 pixels(v.x, v.y, v.z);
                D3DXVECTOR3 screen;
                // Here drawing is run backwards: the placing transform gives pixels and a depth,
                // and unprojecting them gives scene coordinates, in which the ray is given. The
                // triangles are thus tested where the viewer sees them.
                D3DXVec3TransformCoord(&screen, &pixels, &tested.place);
                D3DXVec3Unproject(&corners[c], &screen, &saved.viewport, &saved.projection, &saved.view,
                                  &saved.world);
            }
            float u = 0.0f, v = 0.0f, distance = 0.0f;
            if (D3DXIntersectTri(&corners[0], &corners[1], &corners[2], origin, direction, &u, &v,
                                 &distance) &&
                (best < 0.0 || distance <= best)) {
                // The nearest triangle of the part decides, and the hit point is worked out from
                // the same triangle, so distance and point belong together.
                best = distance;
                D3DXVec3BaryCentric(hit, &corners[0], &corners[1], &corners[2], u, v);
            }
        }
        if (best >= 0.0) {
            *part = tested.part;
            return best;
        }
    }
    return -1.0;
}

void mv3ddependenttextbox::SetPrintScale(IDirect3DDevice9* device, int factor) {
    // The factor is remembered because ScaleForPrint overwrites the style's sizes; ResetPrintScale
    // needs it to divide them back. A margin of 2 mm at factor 4 becomes 8 and returns to 2. Calls
    // must therefore come in pairs, one reset for each scaling.
    printFactor = factor;
    SetFontFromStyle(factor);
    ScaleForPrint(factor, 1.0);
    RebuildDeviceObjects(device);
}

void mv3ddependenttextbox::ResetPrintScale(IDirect3DDevice9* device) {
    SetFontFromStyle(1);
    // Zero means no print scale was set, so there is nothing to divide by and just the font is
    // made again.
    if (printFactor != 0) {
        ScaleForPrint(1.0, printFactor);
    }
    RebuildDeviceObjects(device);
}

// What the dialog shows: a live text (or an empty one of a box that shows
// an object) with the object text between its markers.
void mv3ddependenttextbox::GetTransferData(mvtextboxtransfer& transfer) const {
    const mvstring objectText = BuildObjectText(TEXT_OWN);
    // The markers let ApplyDialogText find the object's part again after editing, so what it looks
    // for has to match what is put in here.
    transfer.text = live_ || (text_.IsEmpty() && !objectText.IsEmpty())
                        ? prefix_ + mvstring(mvdependenttextbox::OpenMarker) + objectText +
                              mvstring(mvdependenttextbox::CloseMarker) + suffix_
                        : text_;
    transfer.detailed = detailed ? BST_CHECKED : BST_UNCHECKED;
    transfer.SetAlignment(alignment);
    transfer.anchored = anchorToPoint == 1 ? BST_CHECKED : BST_UNCHECKED;
    transfer.SetDistance(maximumDistance);
    transfer.FillPresets(presetIndex);
}

// A box anchored just now is placed afresh beside its point at the next
// restore.
void mv3ddependenttextbox::SetTransferData(const mvtextboxtransfer& transfer) {
    ApplyDialogText(mvtextbox::WithoutTabs(mvpicturetext::WithoutPictures(transfer.text)));
    detailed = transfer.detailed == BST_CHECKED;
    // If none of the three buttons is checked, the present alignment is kept.
    if (transfer.left == BST_CHECKED || transfer.centre == BST_CHECKED || transfer.right == BST_CHECKED) {
        alignment = transfer.GetAlignment();
    }
    const bool anchored = transfer.anchored == BST_CHECKED;
    // Only the change from free to anchored clears the offset. A box that was anchored already
    // keeps the place it was dragged to. The old value of anchorToPoint is needed for this test,
    // so it is overwritten afterwards.
    if (anchorToPoint == 0 && anchored) {
        screenOffset = mv3dpoint();
    }
    anchorToPoint = anchored ? 1 : 0;
    maximumDistance = transfer.GetDistance();
    presetIndex = transfer.presets.GetSelIndex();
    SetFontFromStyle(1);
    // Comes last because it reads the new settings: the text depends on detailed, and the
    // reference point moves to the shown point only once anchorToPoint is set.
    Recalculate();
}

// The page's presets; "Normal" shows light text and frame on no ground, so
// that it reads over the dark scene.
void mv3ddependenttextbox::ApplyPresetStyle(int index) {
    const int presetAlignment = style_.ApplyPreset(index);
    // A negative alignment means the preset gave none, and the box's own alignment stays.
    if (presetAlignment < 0) {
        return;
    }
    alignment = presetAlignment;
    if (index == PRESET_NORMAL) {
        style_.textColour = TColor::White;
        style_.frameColour = TColor::White;
        style_.fillColour = TColor::Black;
        style_.transparencyOn = true;
        // Full transparency makes Render leave out the ground and draw just the border, so the
        // black fill is not seen.
        style_.transparency = 100.0;
    }
}

// Off the axes box the point lies where the ray reaches the depth the
// scene's origin is drawn at: in clip space the ray is c0 + t c1, and the
// depth z / w equals the origin's for one t.
int mv3ddependenttextbox::DragPoint(IDirect3DDevice9* device, const D3DXVECTOR3* origin,
                                    const D3DXVECTOR3* direction, double fraction, D3DXVECTOR3* out) const {
    D3DXVECTOR3 nearPoint;
    D3DXVECTOR3 farPoint;
    // Inside the axes box the fraction along the ray's chord gives the point. The fraction comes
    // from FractionAlongChord, whose -1 belongs to a ray that misses the box and is not used by
    // the code below.
    if (ClipRayToAxesBox(device, origin, direction, &nearPoint, &farPoint) != 0) {
        return PointAtRayFractionInAxesBox(device, origin, direction, fraction, out);
    }
    IDirect3DDevice9* on = device != nullptr ? device : device_;
    if (on == nullptr) {
        return 0;
    }
    const mvdevicetransforms now(on);
    const D3DXMATRIX m = now.world * now.view * now.projection;
    const auto clip = [&m](const D3DXVECTOR3& v, double w, int column) {
        return v.x * m(0, column) + v.y * m(1, column) + v.z * m(2, column) + w * m(3, column);
    };
    // The scene's origin is the row vector (0, 0, 0, 1), so its clip coordinates are simply the
    // last row of the matrix.
    const double depth = m(3, 2) / m(3, 3);
    const double startZ = clip(*origin, 1.0, 2);
    const double startW = clip(*origin, 1.0, 3);
    const double stepZ = clip(*direction, 0.0, 2);
    const double stepW = clip(*direction, 0.0, 3);
    // Setting z0 + t z1 equal to depth (w0 + t w1) and solving for t gives this denominator. With
    // depth 0.5, start (z 1, w 4) and step (z 1, w 1), t is (2 - 1) / (1 - 0.5) = 2, and indeed z
    // / w is 3 / 6. A zero denominator means the ray does not cross that depth at a single place,
    // and there is no point.
    const double denominator = stepZ - depth * stepW;
    if (m(3, 3) == 0.0 || denominator == 0.0) {
        return 0;
    }
    const auto t = static_cast<float>((depth * startW - startZ) / denominator);
    *out =
        D3DXVECTOR3(origin->x + t * direction->x, origin->y + t * direction->y, origin->z + t * direction->z);
    return 1;
}

// Helpers

int mv3ddependenttextbox::DragTo(IDirect3DDevice9* device, const D3DXVECTOR3* origin,
                                 const D3DXVECTOR3* direction) {
    // The grip from the last move is first placed on the new ray, and the fraction found is used
    // at once to get the new point at the same depth.
    dragFraction_ = FractionAlongChord(device, origin, direction, lastHit_);
    D3DXVECTOR3 pointer;
    if (DragPoint(device, origin, direction, dragFraction_, &pointer) < 1) {
        return MOUSE_NOTHING;
    }
    const mvdirectx3dgrid& g = *grid3d_;
    // The differences are taken in axis values and not in scene units, because MoveBy adds them to
    // the anchor, which is an axis value.
    const double from[3] = {g.FromSceneX(lastHit_.x), g.FromSceneY(lastHit_.y), g.FromSceneZ(lastHit_.z)};
    const double dx = g.FromSceneX(pointer.x) - from[0];
    const double dy = g.FromSceneY(pointer.y) - from[1];
    const double dz = g.FromSceneZ(pointer.z) - from[2];
    int result = MOUSE_NOTHING;
    if (draggingBox) {
        result = DragBoxBy(device, dx, dy, dz);
    } else if (dx != 0.0 || dy != 0.0 || dz != 0.0) {
        result = DragTargetTo(device, pointer, origin, direction);
    }
    // The grip moves with the pointer even when the box may not.
    lastHit_ = D3DXVECTOR3(static_cast<float>(g.ToSceneX(from[0] + dx)),
                           static_cast<float>(g.ToSceneY(from[1] + dy)),
                           static_cast<float>(g.ToSceneZ(from[2] + dz)));
    return result;
}

// The grip is off the new ray: its foot on the ray's chord through the axes
// box keeps it at its depth however far the pointer jumped (its distance
// from the chord's start would carry it deeper the farther it jumped).
double mv3ddependenttextbox::FractionAlongChord(IDirect3DDevice9* device, const D3DXVECTOR3* origin,
                                                const D3DXVECTOR3* direction,
                                                const D3DXVECTOR3& point) const {
    D3DXVECTOR3 nearPoint;
    D3DXVECTOR3 farPoint;
    if (ClipRayToAxesBox(device, origin, direction, &nearPoint, &farPoint) == 0) {
        return -1.0;
    }
    const D3DXVECTOR3 chord = farPoint - nearPoint;
    const D3DXVECTOR3 toPoint = point - nearPoint;
    const double length = D3DXVec3Dot(&chord, &chord);
    // This is the foot of the perpendicular as a share of the chord. A chord (0, 0, 4) and a grip
    // at (1, 0, 1) from its start give 4 / 16 = 0.25, and the sideways 1 does not count. A chord
    // without length gives 0 instead of dividing by zero.
    return length > 0.0 ? D3DXVec3Dot(&toPoint, &chord) / length : 0.0;
}

int mv3ddependenttextbox::DragBoxBy(IDirect3DDevice9* device, double dx, double dy, double dz) {
    if (anchorToPoint != 0) {
        const D3DXVECTOR3 moved = Project(mv3dpoint(anchor.x + dx, anchor.y + dy, anchor.z + dz));
        const D3DXVECTOR3 point = Project(referencePoint);
        const mvpixelspermm ppm = PixelsPerMillimetre();
        // The limit is measured on the screen in millimetres, from the reference point to where
        // the anchor would be. At 96 dots per inch and a limit of 100 mm, a distance of 370 pixels
        // is allowed and 380 is not. A move too far is refused whole, not shortened.
        if (std::hypot((moved.x - point.x) / ppm.x, (moved.y - point.y) / ppm.y) > maximumDistance) {
            return MOUSE_NOTHING;
        }
    }
    return MoveBy(device, &dx, &dy, &dz) != 0 ? MOUSE_MOVED : MOUSE_NOTHING;
}

// The end snaps to the shown point when the ray meets it and the box
// follows the point; outside the axes ranges nothing changes.
int mv3ddependenttextbox::DragTargetTo(IDirect3DDevice9* device, const D3DXVECTOR3& scenePoint,
                                       const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    const mvdirectx3dgrid& g = *grid3d_;
    const mv3dpoint value(g.FromSceneX(scenePoint.x), g.FromSceneY(scenePoint.y), g.FromSceneZ(scenePoint.z));
    const D3DXVECTOR3 rounded(static_cast<float>(value.x), static_cast<float>(value.y),
                              static_cast<float>(value.z));
    if (g.IsInsideRanges(&rounded) == 0) {
        return MOUSE_NOTHING;
    }
    // Cleared before the position is asked for, so that GetObjectPosition answers here just for an
    // anchored box. If the ray meets the object but no position comes back, the target stays where
    // it was.
    targetAttached = false;
    const double reach = shown_ != nullptr ? shown_->PickDistance(origin, direction) : -1.0;
    mv3dpoint at;
    if (reach >= 0.0 && reach <= AttachReach) {
        if (GetObjectPosition(&at) != 0) {
            target = mv3dpoint(at.x, at.y, at.z);
            targetAttached = true;
        }
    } else {
        target = mv3dpoint(value.x, value.y, value.z);
    }
    // Switches the leader on again before the layout; UpdateLayout turns it off once more if the
    // target was dropped onto the box.
    leaderOff = 0;
    UpdateLayout(device);
    return MOUSE_MOVED;
}

void mv3ddependenttextbox::SetDefaultFont() {
    // A negative height asks for the height of the characters without internal leading: 12 points
    // at 96 dots per inch are -16 pixels.
    sprite_.SetFont(mvtextboxdrawoptions::FontFace, -MulDiv(DefaultFontPoints, ScreenDpiY(), 72), 0,
                    FontWeight, 1, false, FontCharSet, 0, FontQuality, 0);
    sprite_.SetOwnsFont(true);
}

void mv3ddependenttextbox::SetFontFromStyle(int factor) {
    const LOGFONTW font = style_.GetLogFont();
    // The first step turns a style height of -423 into -120, and the second turns that into -16
    // pixels at 96 dots per inch. That fits a height in hundredths of a millimetre, and makes this
    // value tenths of a point, which is why 720 and not 72 divides below. The print factor
    // multiplies the whole pixels, so -16 becomes -64 at factor 4.
    const int points = MulDiv(font.lfHeight, 72, 254);
    sprite_.SetFont(font.lfFaceName, -MulDiv(-points, ScreenDpiY(), 720) * factor, font.lfWidth,
                    font.lfWeight, 1, font.lfItalic != 0, font.lfCharSet, font.lfOutPrecision, FontQuality,
                    0);
}

D3DXVECTOR3 mv3ddependenttextbox::Project(const mv3dpoint& value) const {
    const D3DXVECTOR3 v(static_cast<float>(value.x), static_cast<float>(value.y),
                        static_cast<float>(value.z));
    // Two steps lead from axis values to pixels: the grid maps them into the scene, then the
    // device's transforms onto the screen. Without a grid the values are taken as scene
    // coordinates. Unproject takes the steps in reverse order.
    D3DXVECTOR3 scene = v;
    if (grid3d_ != nullptr) {
        grid3d_->ToScene(&scene, &v);
    }
    D3DXVECTOR3 screen;
    ProjectToScreen(&screen, &scene);
    return screen;
}

mv3dpoint mv3ddependenttextbox::Unproject(const D3DXVECTOR3& screen) const {
    D3DXVECTOR3 scene = screen;
    if (device_ != nullptr) {
        const mvdevicetransforms now(device_);
        D3DXVec3Unproject(&scene, &screen, &now.viewport, &now.projection, &now.view, &now.world);
    }
    D3DXVECTOR3 value = scene;
    if (grid3d_ != nullptr) {
        grid3d_->FromScene(&value, &scene);
    }
    return mv3dpoint(value.x, value.y, value.z);
}

// The box grows as the camera comes nearer.
void mv3ddependenttextbox::ApplyAutomaticScale(IDirect3DDevice9* device) {
    if (!automaticScale) {
        return;
    }
    D3DXMATRIX view, world;
    device->GetTransform(D3DTS_VIEW, &view);
    device->GetTransform(D3DTS_WORLD, &world);
    // The length of the view's translation is the camera's distance from the origin, since the
    // rotation does not change lengths. The world's shift in z is added to it. At a distance of 2
    // the scale is 2, at 4 it is 1 and at 8 it is 0.5; a distance of zero or less keeps the former
    // scale.
    const D3DXVECTOR3 eye(view._41, view._42, view._43);
    const double distance = D3DXVec3Length(&eye) + world._43;
    if (distance > 0.0) {
        scale = 4.0 / distance;
    }
}

// Below the reference point by one and a half text heights, at most one
// and a half times the maximum distance.
void mv3ddependenttextbox::FirstPlacement(IDirect3DDevice9* device) {
    sprite_.MeasureText(&textRect);
    const double height = (textRect.bottom - textRect.top) * scale;
    // Screen y runs down, so a positive offset is below. A text 20 pixels high goes 30 pixels
    // down. With a maximum distance of 3 mm at 96 dots per inch, about 11.3 pixels, the limit
    // takes over and gives about 17.
    screenOffset = mv3dpoint(0.0, 1.5 * std::min(maximumDistance * PixelsPerMillimetre().y, height), 0.0);
    PlaceFromReference(device);
    UpdateLayout(device);
}

void mv3ddependenttextbox::BuildBackground() {
    background_.clear();
    if (grid3d_ == nullptr) {
        return;
    }
    // Measuring comes before the layout, which takes the box's size from this rectangle.
    sprite_.MeasureText(&textRect);
    UpdateLayout(device_);
    const mvpixelspermm ppm = PixelsPerMillimetre();
    const auto mx = static_cast<float>(style_.margin * ppm.x);
    const auto my = static_cast<float>(style_.margin * ppm.y);
    const auto tx = static_cast<float>(style_.frameThickness * ppm.x);
    const auto ty = static_cast<float>(style_.frameThickness * ppm.y);
    const auto w = static_cast<float>(textRect.right - textRect.left);
    const auto h = static_cast<float>(textRect.bottom - textRect.top);
    // The panel is built round (0, 0) and unscaled, so BoxTransform can scale it about its centre
    // and then move it to the anchor.
    const float left = -w / 2 - mx;
    const float top = -h / 2 - my;
    const float right = w / 2 + mx;
    const float bottom = h / 2 + my;
    // A transparency of 0 gives alpha 255, 25 gives 191 (191.25 cut off) and 100 gives 0. The
    // border below stays opaque whatever the transparency.
    const int alpha = static_cast<int>(255 - style_.transparency / 100 * 255);
    const mvgradientcorners gradient = style_.gradientFill ? GradientCorners(style_.gradientAngle)
                                                           : mvgradientcorners{{false, false, false, false}};
    D3DCOLOR colours[4];
    for (int corner = 0; corner < 4; ++corner) {
        colours[corner] =
            WithAlpha(gradient.second[corner] ? style_.secondFillColour : style_.fillColour, alpha);
    }
    AppendQuad(background_, left, top, right, bottom, colours);
    if (style_.frameShown == 0) {
        return;
    }
    const D3DCOLOR border = WithAlpha(style_.frameColour, 255);
    // Each strip is centred on an edge of the panel, half inside and half outside. The strips also
    // run half a thickness past the ends, so that the corners are filled.
    AppendQuad(background_, left - tx / 2, top - ty / 2, left + tx / 2, bottom + ty / 2, border);
    AppendQuad(background_, right - tx / 2, top - ty / 2, right + tx / 2, bottom + ty / 2, border);
    AppendQuad(background_, left - tx / 2, top - ty / 2, right + tx / 2, top + ty / 2, border);
    AppendQuad(background_, left - tx / 2, bottom - ty / 2, right + tx / 2, bottom + ty / 2, border);
}

// A light yellow diamond with a black outline.
void mv3ddependenttextbox::BuildMarker() {
    marker_.clear();
    const D3DCOLOR fill = WithAlpha(TColor::LtYellow, 255);
    const D3DCOLOR edge = WithAlpha(TColor::Black, 255);
    const float front[6][2] = {{-4, 0}, {0, -4}, {4, 0}, {-4, 0}, {4, 0}, {0, 4}};
    const float back[6][2] = {{-4, 0}, {4, 0}, {0, -4}, {-4, 0}, {0, 4}, {4, 0}};
    // The fill must come first and the outline last: Render draws vertices 0 to 11 as triangles
    // and 12 to 19 as lines, and PickTest tests the first 12. The diamond reaches 4 pixels from
    // its centre each way.
    for (const auto& p : front) {
        marker_.push_back(mv3dvertex{p[0], p[1], 0, 0, 0, 1, fill});
    }
    for (const auto& p : back) {
        marker_.push_back(mv3dvertex{p[0], p[1], 0, 0, 0, -1, fill});
    }
    const float outline[8][2] = {{-4, 0}, {0, -4}, {0, -4}, {4, 0}, {4, 0}, {0, 4}, {0, 4}, {-4, 0}};
    for (const auto& p : outline) {
        marker_.push_back(mv3dvertex{p[0], p[1], 0, 0, 0, 1, edge});
    }
}

// A bar 20 pixels long, as wide as the border; drawn stretched and turned
// from the box to the target.
void mv3ddependenttextbox::BuildLeader() {
    leader_.clear();
    const auto half = static_cast<float>(style_.frameThickness * PixelsPerMillimetre().x / 2);
    // The height of 20 is tied to the division by 20 in LeaderTransform; the two must change
    // together.
    AppendQuad(leader_, -half, -10.0f, half, 10.0f, WithAlpha(style_.frameColour, 255));
}

D3DXMATRIX mv3ddependenttextbox::BoxTransform(const D3DXVECTOR3& a) const {
    D3DXMATRIX size, at;
    D3DXMatrixScaling(&size, automaticScale ? static_cast<float>(scale) : 1.0f,
                      automaticScale ? static_cast<float>(scale) : 1.0f, 1.0f);
    D3DXMatrixTranslation(&at, a.x, a.y, a.z);
    return size * at;
}

D3DXMATRIX mv3ddependenttextbox::LeaderTransform(const D3DXVECTOR3& a) const {
    const double dx = targetOffset.x - attachmentOffset.x;
    const double dy = targetOffset.y - attachmentOffset.y;
    const double dz = targetOffset.z - attachmentOffset.z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The bar stands along y, and turning it by an angle points it to (-sin, cos), hence the minus
    // sign and the order of the arguments. For a target 30 pixels to the right, atan2(-30, 0) is
    // minus a quarter turn, brought to three quarters, which points it along +x.
    double angle = std::atan2(-dx, dy);
    if (angle < 0.0) {
        angle += 2.0 * 3.141592654;
    }
    D3DXMATRIX stretch, turn, at, middle;
    // The length does not take the automatic scale, since the offsets are already screen pixels;
    // just the width does. An offset of 60 pixels stretches the 20-pixel bar by 3.
    D3DXMatrixScaling(&stretch, automaticScale ? static_cast<float>(scale) : 1.0f,
                      static_cast<float>(length / 20), 1.0f);
    D3DXMatrixRotationZ(&turn, static_cast<float>(angle));
    D3DXMatrixTranslation(&at, a.x, a.y, a.z);
    D3DXMatrixTranslation(&middle, static_cast<float>((attachmentOffset.x + targetOffset.x) / 2),
                          static_cast<float>((attachmentOffset.y + targetOffset.y) / 2),
                          static_cast<float>((attachmentOffset.z + targetOffset.z) / 2));
    // The bar is stretched and turned about its own centre, so it must then be moved to the
    // midpoint between its two ends and not to either of them.
    return stretch * turn * at * middle;
}

D3DXMATRIX mv3ddependenttextbox::MarkerTransform(const D3DXVECTOR3& a) const {
    D3DXMATRIX toTarget;
    D3DXMatrixTranslation(&toTarget, static_cast<float>(targetOffset.x), static_cast<float>(targetOffset.y),
                          static_cast<float>(targetOffset.z));
    // The shift to the target comes after the scaling, so the marker's size follows the scale
    // while its place stays at the exact pixel offset.
    return BoxTransform(a) * toTarget;
}

void mv3ddependenttextbox::RebuildDeviceObjects(IDirect3DDevice9* device) {
    // The whole cycle is run so that the sprite's font is made again at its new size in
    // InitDeviceObjects, before RestoreDeviceObjects measures the text and fills the buffers from
    // it.
    DeleteDeviceObjects(device, 0);
    InitDeviceObjects(device, 0);
    InvalidateDeviceObjects(device, 0);
    RestoreDeviceObjects(device, 0);
}

void mv3ddependenttextbox::ScaleForPrint(double times, double over) {
    // The x and y offsets are pixels and grow with the print, but z is a depth and must not be
    // scaled.
    screenOffset = mv3dpoint(screenOffset.x * times / over, screenOffset.y * times / over, screenOffset.z);
    style_.frameThickness = style_.frameThickness * times / over;
    style_.margin = style_.margin * times / over;
}

// Persistence
//
// Record, version 1:
//   word32 1 and the mv3daxisobject part (the shown object is parent 0)
//   the style (embedded mvtextboxdrawoptions)
//   anchor, attachment point, target, attachment offset, target offset
//     (embedded mv3dpoint each)
//   word32 leader off; text rectangle: word32 left, top, right, bottom
//   the text (embedded mvstring); word32 alignment, word32 preset index
//   prefix and suffix (embedded mvstring); screen offset (embedded mv3dpoint)
//   word32 live text, word32 detailed, word32 anchor to point
//   reference point (embedded mv3dpoint); double maximum distance, double
//     scale; word32 automatic scale, word32 target attached, word32 print
//     factor
// Drags, the device and its buffers are not stored. Other versions are not
// read. The text's font follows the style after reading.

void mv3ddependenttextbox::Streamer::Write(opstream& os) const {
    // The order of the writes is the record itself, so Read must follow it step for step, and a
    // change here needs a new version number.
    const mv3ddependenttextbox& box = *GetObject();
    WriteBaseObject<mv3daxisobject>(&box, os);
    WriteEmbeddedObject(os, box.style_);
    for (const mv3dpoint* p :
         {&box.anchor, &box.attachmentPoint, &box.target, &box.attachmentOffset, &box.targetOffset}) {
        WriteEmbeddedObject(os, *p);
    }
    os.writeWord32(static_cast<uint32_t>(box.leaderOff));
    for (LONG side : {box.textRect.left, box.textRect.top, box.textRect.right, box.textRect.bottom}) {
        os.writeWord32(static_cast<uint32_t>(side));
    }
    WriteEmbeddedObject(os, box.text_);
    os.writeWord32(static_cast<uint32_t>(box.alignment));
    os.writeWord32(static_cast<uint32_t>(box.presetIndex));
    WriteEmbeddedObject(os, box.prefix_);
    WriteEmbeddedObject(os, box.suffix_);
    WriteEmbeddedObject(os, box.screenOffset);
    os.writeWord32(box.live_ ? 1 : 0);
    os.writeWord32(box.detailed ? 1 : 0);
    os.writeWord32(static_cast<uint32_t>(box.anchorToPoint));
    WriteEmbeddedObject(os, box.referencePoint);
    os.writeDouble(box.maximumDistance);
    os.writeDouble(box.scale);
    os.writeWord32(box.automaticScale ? 1 : 0);
    os.writeWord32(box.targetAttached ? 1 : 0);
    os.writeWord32(static_cast<uint32_t>(box.printFactor));
}

int mv3ddependenttextbox::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        // Returned before anything is read, so the box keeps the state its constructor gave it.
        return PS_UNKNOWN_VERSION;
    }
    mv3ddependenttextbox& box = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&box, is) != PS_OK) {
        return is.result();
    }
    // A parent that is not to be kept is detached at once, but reading goes on: the rest of the
    // record has to be consumed for the stream to stay in step.
    if (!KeepsReadParent(is, box, box.shown_)) {
        box.RemoveParent(box.shown_, 0);
    }
    ReadEmbeddedObject(is, box.style_);
    for (mv3dpoint* p :
         {&box.anchor, &box.attachmentPoint, &box.target, &box.attachmentOffset, &box.targetOffset}) {
        ReadEmbeddedObject(is, *p);
    }
    box.leaderOff = static_cast<int32_t>(is.readWord32());
    for (LONG* side : {&box.textRect.left, &box.textRect.top, &box.textRect.right, &box.textRect.bottom}) {
        *side = static_cast<LONG>(static_cast<int32_t>(is.readWord32()));
    }
    ReadEmbeddedObject(is, box.text_);
    box.alignment = static_cast<int32_t>(is.readWord32());
    box.presetIndex = static_cast<int32_t>(is.readWord32());
    ReadEmbeddedObject(is, box.prefix_);
    ReadEmbeddedObject(is, box.suffix_);
    ReadEmbeddedObject(is, box.screenOffset);
    box.live_ = is.readWord32() != 0;
    box.detailed = is.readWord32() != 0;
    box.anchorToPoint = static_cast<int32_t>(is.readWord32());
    ReadEmbeddedObject(is, box.referencePoint);
    box.maximumDistance = is.readDouble();
    box.scale = is.readDouble();
    box.automaticScale = is.readWord32() != 0;
    box.targetAttached = is.readWord32() != 0;
    box.printFactor = static_cast<int32_t>(is.readWord32());
    // The font is derived from the style, so it is set after the style was read, and just when the
    // whole record came through without a stream error.
    if (is.good()) {
        box.SetFontFromStyle(1);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3ddependenttextbox);
REGISTER_3D_OBJECT_TYPE(mv3ddependenttextbox, mv3ddependenttextbox::TYPE_TEXT_BOX);
