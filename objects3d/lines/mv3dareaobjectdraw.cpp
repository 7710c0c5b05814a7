// The 3D area's device objects: the translucent strips of its rule, their
// outlines and the centroid cube, drawn in the plane z = 0 of the axes.
#include <utility>

#include "objects2d/calculus/mvstripintegral.h"
#include "objects3d/lines/mv3dareaobject.h"
#include "platform/owl/TColorHLS.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

// Room a division takes: four outline lines; one strip, or Simpson's ten.
constexpr UINT OutlineVerticesPerDivision = 8;
// The outlines' depth comes from a projection with this near plane, which
// puts them a little in front of the strips they border.
constexpr float OutlineNearPlane = 0.010001f;
constexpr float OutlineFarPlane = 10000.0f;
// Render takes just the depth offset _43 from the matrix built with this angle, and _43 depends on
// the two planes alone. Neither the angle nor the aspect can therefore shift an outline sideways.
constexpr float OutlineFieldOfView = D3DX_PI / 4;
// Added to the line colour's lightness for an unselected cube, or taken off where the sum would
// pass 1: 0.3 becomes 0.8, and 0.7 becomes 0.2.
constexpr double MarkerLightnessShift = 0.5;
constexpr float MarkerHalfSize = 0.02f;

// Moves the caller's pointer on by two vertices; FillOutlines gets its count from that pointer.
// The normal can stay zero because Render draws the lines with lighting off.
void AppendLine(mv3dvertex*& out, const D3DXVECTOR3& from, const D3DXVECTOR3& to, D3DCOLOR colour) {
    *out++ = mv3dvertex{from.x, from.y, from.z, 0, 0, 0, colour};
    *out++ = mv3dvertex{to.x, to.y, to.z, 0, 0, 0, colour};
}

// Moves the caller's pointer on by three vertices. The corners go out in the order given, which
// decides the side that counts as the front; the normal needs just a z part since the strips are
// flat in z = 0.
void AppendTriangle(mv3dvertex*& out, const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c,
                    float nz, D3DCOLOR colour) {
    for (const D3DXVECTOR3* p : {&a, &b, &c}) {
        *out++ = mv3dvertex{p->x, p->y, p->z, 0, 0, nz, colour};
    }
}

D3DCOLOR Opaque(TColor colour) {
    return D3DCOLOR_ARGB(255, colour.Red(), colour.Green(), colour.Blue());
}

} // namespace

// Overridden operations

HRESULT mv3dareaobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    const HRESULT created = CreateClipTexture(device);
    if (created < 0) {
        return created;
    }
    // Geometry is built here only while all three buffers are empty, so restoring twice does not
    // build twice. The build's result is not passed on: the base restores its part either way.
    if (device != nullptr && !outlines_.IsBuilt() && !strips_.IsBuilt() && !marker_.IsBuilt()) {
        BuildGeometry(device);
    }
    return mv3daxisobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dareaobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    // The buffers go first, so they are released even when the clip texture reports a failure, and
    // the next RestoreDeviceObjects finds them empty and builds again.
    outlines_.Release();
    strips_.Release();
    marker_.Release();
    const int released = ReleaseClipTexture();
    if (released < 0) {
        return released;
    }
    return mv3daxisobject::InvalidateDeviceObjects(device, flags);
}

// Lit translucent strips and the cube, then the unlit outlines with the
// near plane of their own projection.
HRESULT mv3dareaobject::Render(IDirect3DDevice9* device, int flags) {
    // When clipping cannot begin, the area is left out but the base still draws. EndBoxClipping
    // belongs to the success path alone, so keep both inside this block.
    if (grid3d_ != nullptr && BeginBoxClipping(device) == 0) {
        device->SetFVF(Vertex3dFormat);
        SetAmbientColour(device, IsSelected() != 0 ? drawOptions_.fifthColour : drawOptions_.fillColour1);
        BeginTranslucentDrawing(device);
        strips_.Draw(device, D3DPT_TRIANGLELIST);
        if (showCentroid_ != 0) {
            marker_.Draw(device, D3DPT_TRIANGLELIST);
        }
        // The outline vertices have zero normals and carry their own opaque colour, so lighting
        // and blending are both switched off before they are drawn.
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        if (outlines_.IsBuilt()) {
            D3DXMATRIX projection;
            device->GetTransform(D3DTS_PROJECTION, &projection);
            D3DVIEWPORT9 viewport{};
            device->GetViewport(&viewport);
            D3DXMATRIX nearer;
            // A viewport of height 0, which is also what the zeroed structure holds if the query
            // fails, would divide by zero; 1 stands in for the aspect.
            const float aspect = viewport.Height != 0 ? static_cast<float>(viewport.Width) /
                                                            static_cast<float>(viewport.Height)
                                                      : 1.0f;
            D3DXMatrixPerspectiveFovLH(&nearer, OutlineFieldOfView, aspect, OutlineNearPlane,
                                       OutlineFarPlane);
            D3DXMATRIX outlineProjection = projection;
            // Only the depth offset is exchanged. The x and y scales stay those of the page's
            // projection, so the lines fall exactly on the strips' edges and differ in depth
            // alone. The saved projection must be set again afterwards, or whatever is drawn next
            // would be shifted too.
            outlineProjection._43 = nearer._43;
            device->SetTransform(D3DTS_PROJECTION, &outlineProjection);
            outlines_.Draw(device, D3DPT_LINELIST);
            device->SetTransform(D3DTS_PROJECTION, &projection);
        }
        EndBoxClipping(device);
    }
    return mv3daxisobject::Render(device, flags);
}

double mv3dareaobject::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    // Only the strips can be hit; the outlines and the centroid cube take no part in picking.
    return strips_.Pick(origin, direction);
}

// New operations

// Buffers sized for the most a rule can build; only what was built is
// drawn and picked.
HRESULT mv3dareaobject::BuildGeometry(IDirect3DDevice9* device) {
    if (grid3d_ == nullptr || parents_.first == nullptr || valid_ == 0) {
        return 0;
    }
    const bool selected = IsSelected() != 0;
    const D3DCOLOR outlineColour = Opaque(selected ? drawOptions_.selectedColour : drawOptions_.lineColour);
    const D3DCOLOR stripColour =
        WithTransparency(selected ? drawOptions_.selectedColour : drawOptions_.fillColour1);
    const UINT divisions = static_cast<UINT>(divisions_);
    const UINT subStrips = rule_ == mvstripintegral::SIMPSON ? SimpsonSubStrips : 1;
    // Eight vertices a division cover every rule: a rectangle or trapezium has at most four lines,
    // and Simpson's 2n + 1 ordinates need 4n + 2 vertices, 22 of the 40 reserved for 5 divisions.
    HRESULT result = outlines_.Build(device, OutlineVerticesPerDivision * divisions,
                                     [&](mv3dvertex* out) { return FillOutlines(out, outlineColour); });
    if (result < 0) {
        return result;
    }
    // With 5 divisions this is 60 vertices, or 600 under Simpson's rule. A fill function may
    // return fewer, as divisions whose bounds cannot be evaluated are skipped.
    result = strips_.Build(device, StripVertices * subStrips * divisions,
                           [&](mv3dvertex* out) { return FillStrips(out, stripColour); });
    if (result < 0) {
        return result;
    }
    if (showCentroid_ != 0) {
        result = BuildCentroidMarker(device);
    }
    return result;
}

// The bounds crossing inside the strip would make the quad cross itself:
// its far side's ends are exchanged. Both windings are written with
// opposite normals, so either side passes back-face culling.
UINT mv3dareaobject::BuildStripQuad(mv3dvertex* out, D3DXVECTOR3 p1, D3DXVECTOR3 p2, D3DXVECTOR3 p3,
                                    D3DXVECTOR3 p4, D3DCOLOR colour) const {
    if (out == nullptr) {
        return 0;
    }
    float sign = 1.0f;
    if (constructionVariant_ == ALONG_Y) {
        // Only the value coordinate is exchanged, since p3 and p4 share the same t. Along x, ends
        // at y = 2 and 1 on the near side and 0 and 3 on the far side become 2, 1 and 3, 0. The
        // comparisons are strict, so bounds that merely touch at one end are left alone. The
        // points are passed by value, so the caller's stay as they were.
        if ((p1.x < p2.x && p3.x > p4.x) || (p1.x > p2.x && p3.x < p4.x)) {
            std::swap(p3.x, p4.x);
        }
        // The sign matches the normals to the winding. Along x with p1 = (0, 1), p2 = (0, 0), p3 =
        // (1, 1), p4 = (1, 0), the cross product for p2, p3, p4 points to -z, and the sign 1 gives
        // that triangle the normal -1. Along y the roles of x and y are exchanged, which mirrors
        // the winding, so the test is reversed.
        sign = p1.x > p2.x ? -1.0f : 1.0f;
    } else {
        if ((p1.y < p2.y && p3.y > p4.y) || (p1.y > p2.y && p3.y < p4.y)) {
            std::swap(p3.y, p4.y);
        }
        sign = p2.y > p1.y ? -1.0f : 1.0f;
    }
    // Both faces share the diagonal from p2 to p3. The second pair repeats the first with two
    // corners exchanged, which turns the winding round. Here out is a local copy, so callers must
    // add the returned count themselves.
    AppendTriangle(out, p2, p3, p4, -sign, colour);
    AppendTriangle(out, p2, p1, p3, -sign, colour);
    AppendTriangle(out, p2, p4, p3, sign, colour);
    AppendTriangle(out, p2, p3, p1, sign, colour);
    return StripVertices;
}

HRESULT mv3dareaobject::BuildCentroidMarker(IDirect3DDevice9* device) {
    if (grid3d_ == nullptr || valid_ == 0) {
        return 0;
    }
    TColor colour = drawOptions_.selectedColour;
    if (IsSelected() == 0) {
        TColorHLS shade(drawOptions_.lineColour);
        const double lightness = shade.GetLightness() + MarkerLightnessShift;
        shade.SetLightness(lightness <= 1.0 ? lightness : shade.GetLightness() - MarkerLightnessShift);
        colour = shade.HLSToRGB();
    }
    const D3DXVECTOR3 centre(static_cast<float>(grid3d_->ToSceneX(centroid_.x)),
                             static_cast<float>(grid3d_->ToSceneY(centroid_.y)),
                             static_cast<float>(grid3d_->ToSceneZ(0.0)));
    return marker_.Build(device, MarkerCubeVertices, [&](mv3dvertex* out) {
        FillMarkerCube(out, centre, MarkerHalfSize, Opaque(colour));
        return MarkerCubeVertices;
    });
}

// Helpers

D3DXVECTOR3 mv3dareaobject::ScenePoint(double t, double value) const {
    // t runs along the direction's axis and the value along the other. The grid is not checked
    // here: BuildGeometry has done so before either fill function runs.
    const bool alongX = constructionVariant_ == ALONG_X;
    const D3DXVECTOR3 axes(static_cast<float>(alongX ? t : value), static_cast<float>(alongX ? value : t),
                           0.0f);
    D3DXVECTOR3 scene;
    grid3d_->ToScene(&scene, &axes);
    return scene;
}

bool mv3dareaobject::DrawnBoundsAt(double t, double& f, double& g) const {
    // The second bound is evaluated only after the first succeeds, so on false f may already be
    // new while g is old; callers must not use the pair then.
    return EvaluateFirstBound(&f, t) == 0 && EvaluateSecondBound(&g, t, true) == 0;
}

// Each division's ordinates and tops; the bottom only along a second
// bound (the axis needs no line). Simpson's rule: its 2n + 1 ordinates.
UINT mv3dareaobject::FillOutlines(mv3dvertex* out, D3DCOLOR colour) const {
    mv3dvertex* const first = out;
    double a = 0.0;
    double b = 0.0;
    GetLimits(&a, &b);
    // The width of one division, 0.2 for limits 0 and 1 with 5 divisions. It relies on divisions_
    // being at least 1.
    const double h = (b - a) / divisions_;
    const bool bottom = parents_.second != nullptr;
    const auto P = [this](double t, double v) { return ScenePoint(t, v); };
    double f = 0.0;
    double g = 0.0;
    double fp = 0.0;
    double gp = 0.0;
    const bool lower = rule_ == mvstripintegral::RECTANGLE_LOWER;
    switch (rule_) {
    case mvstripintegral::RECTANGLE_LOWER:
    case mvstripintegral::RECTANGLE_UPPER:
        for (int32_t i = 0; i < divisions_; ++i) {
            const double left = a + i * h;
            const double right = left + h;
            // The lower rule takes the height at the left end and the upper rule at the right. For
            // a first division from 0 to 0.2, t and other are 0 and 0.2 under the lower rule, 0.2
            // and 0 under the upper.
            const double t = lower ? left : right;
            const double other = lower ? right : left;
            if (!DrawnBoundsAt(t, f, g)) {
                continue;
            }
            // All corners use the bounds found at t, so top and bottom are level even where the
            // curves are not.
            AppendLine(out, P(other, g), P(other, f), colour);
            AppendLine(out, P(other, f), P(t, f), colour);
            AppendLine(out, P(t, f), P(t, g), colour);
            if (bottom) {
                AppendLine(out, P(t, g), P(other, g), colour);
            }
        }
        break;
    case mvstripintegral::TRAPEZIUM:
        for (int32_t i = 0; i <= divisions_; ++i) {
            const double t = a + i * h;
            if (!DrawnBoundsAt(t, f, g)) {
                continue;
            }
            // The first ordinate only fills fp and gp. Each later one closes the division to its
            // left, which is why the loop runs to divisions_ inclusive.
            if (i >= 1) {
                AppendLine(out, P(t - h, gp), P(t - h, fp), colour);
                AppendLine(out, P(t - h, fp), P(t, f), colour);
                AppendLine(out, P(t, f), P(t, g), colour);
                if (bottom) {
                    AppendLine(out, P(t, g), P(t - h, gp), colour);
                }
            }
            fp = f;
            gp = g;
        }
        break;
    default:
        for (int32_t i = 0; i <= 2 * divisions_; ++i) {
            // Half steps: 5 divisions of 0.2 give t = 0, 0.1 and so on up to 1, eleven separate
            // ordinates with no tops joining them.
            const double t = a + i * h / 2;
            if (DrawnBoundsAt(t, f, g)) {
                AppendLine(out, P(t, g), P(t, f), colour);
            }
        }
        break;
    }
    return static_cast<UINT>(out - first);
}

// One quad a division (rectangles at the rule's end, trapezia between
// neighbours), or along the true curves in ten sub-strips a division for
// Simpson's rule.
UINT mv3dareaobject::FillStrips(mv3dvertex* out, D3DCOLOR colour) const {
    mv3dvertex* const first = out;
    double a = 0.0;
    double b = 0.0;
    GetLimits(&a, &b);
    const double h = (b - a) / divisions_;
    const auto P = [this](double t, double v) { return ScenePoint(t, v); };
    double f = 0.0;
    double g = 0.0;
    const bool trapezia = rule_ == mvstripintegral::TRAPEZIUM;
    if (rule_ == mvstripintegral::RECTANGLE_LOWER || rule_ == mvstripintegral::RECTANGLE_UPPER) {
        for (int32_t i = 0; i < divisions_; ++i) {
            const double left = a + i * h;
            const double t = rule_ == mvstripintegral::RECTANGLE_LOWER ? left : left + h;
            if (DrawnBoundsAt(t, f, g)) {
                // Passing the same f and g at both ends makes a rectangle, so the exchange for
                // crossing bounds does not arise here.
                out += BuildStripQuad(out, P(left, f), P(left, g), P(left + h, f), P(left + h, g), colour);
            }
        }
        return static_cast<UINT>(out - first);
    }
    // For limits 0 and 1 with 5 divisions, the trapezium rule gives 5 pieces of 0.2 and Simpson's
    // rule 50 of 0.02.
    const int32_t pieces = trapezia ? divisions_ : SimpsonSubStrips * divisions_;
    const double step = trapezia ? h : h / SimpsonSubStrips;
    double fp = 0.0;
    double gp = 0.0;
    for (int32_t i = 0; i <= pieces; ++i) {
        // Worked out from i each time, so rounding errors do not add up over many pieces.
        const double t = a + i * step;
        if (!DrawnBoundsAt(t, f, g)) {
            continue;
        }
        if (i >= 1) {
            out += BuildStripQuad(out, P(t - step, fp), P(t - step, gp), P(t, f), P(t, g), colour);
        }
        fp = f;
        gp = g;
    }
    return static_cast<UINT>(out - first);
}
