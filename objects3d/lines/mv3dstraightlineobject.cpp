/*
 * Turns parent points or typed expressions into a point and a direction, clips that line to the
 * axes box and builds the Direct3D objects that show it. The construction variant steers most of
 * the work. In BuildMesh, ComputeLine settles the six parameters, UpdateDrawnEnds derives
 * firstEnd_ and secondEnd_ from them, and the line list and tube are made from those ends, so this
 * order must hold. Render draws the finished buffers, so moved points or a new thickness show only
 * after a rebuild. The details text reads the same parameters, and the streamer stores them with
 * the constants their texts use.
 */
#include "objects3d/lines/mv3dstraightlineobject.h"

#include <cmath>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dstraightlinedialog.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winuser.h"
#include "scene3d/mv3dgridsnap.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// Names by variant (0: none).
constexpr int StraightLineNameStringIds[8] = {15222, 0, 0, 0, 15223, 15224, 15221, 0};
// A line thinner than this (in points) is drawn as a line list.
constexpr double ThinLimit = 0.25;
// The line list: the segment and, for a gradient, room for its three legs.
constexpr UINT SegmentVertices = 2;
// Two vertices for the segment plus three legs of two make 8. WriteGradientLegs does not check the
// room it is given, so this must not shrink.
constexpr UINT GradientVertices = 8;
// Details flags.
enum : int { DETAILS_TEXTS = 0x1 };

// Stands for the gradient when the line has no horizontal run.
constexpr char16_t Infinity[] = u"\u221E";
constexpr char16_t Increment[] = u"\u2206";
constexpr char16_t Lambda[] = u"\u03BB";
// An invisible character that gives neutral neighbours, such as the bracket after λ, right-to-left
// order.
constexpr char16_t RightToLeftMark[] = u"\u200F";
// Row 0 holds the Latin axis letters, row 1 the Arabic ones; DETAILS_RIGHT_TO_LEFT selects the
// row.
constexpr const char16_t* AxisNames[2][3] = {{u"x", u"y", u"z"}, {u"\u0633", u"\u0635", u"\u0639"}};

// The bounds may come in either order, because a segment can run towards smaller values: Clamp(6,
// 4, 0) gives 4. A NaN value comes out as the smaller bound, since fmax and fmin pass over NaN.
double Clamp(double value, double a, double b) {
    return std::fmin(std::fmax(value, std::fmin(a, b)), std::fmax(a, b));
}

} // namespace

// Construction

mv3dstraightlineobject::mv3dstraightlineobject() = default;

// Hands the streaming tag to the constant list as well as to the base; Streamer::Read fills both
// afterwards, except that a version 1 record brings no list.
mv3dstraightlineobject::mv3dstraightlineobject(StreamableInit)
    : mv3dstraightlinebaseobject(streamableInit), constants_(streamableInit) {}

mv3dstraightlineobject::~mv3dstraightlineobject() {
    Refresh();
}

// Overridden operations

mvstring mv3dstraightlineobject::GetName() const {
    const int32_t variant = constructionVariant_;
    // The range test must come before the lookup, as the variant indexes the table directly. A new
    // variant needs its own table entry and a wider upper bound here.
    if (variant < VECTOR_LINE || variant > OWNED_SEGMENT || StraightLineNameStringIds[variant] == 0) {
        return mvstring();
    }
    return mvstring::LoadLanguageText(StraightLineNameStringIds[variant]);
}

// Copies the six texts into a transfer buffer, runs the dialog on it and, after OK, puts the texts
// back into the parameters. Only a typed line can be edited, because ComputeLine overwrites the
// parameters of lines built from parents.
int mv3dstraightlineobject::Edit(TWindow* parent, mvstring&) {
    if (constructionVariant_ != VECTOR_LINE) {
        return IDCANCEL;
    }
    mv3dstraightlinedialog::mvtransfer transfer;
    for (int index = 0; index < 6; ++index) {
        transfer.texts[index] = mvequationstring(Parameters(index)->GetText());
    }
    mv3dstraightlinedialog dialog(parent, &transfer);
    const int result = dialog.Execute();
    // Leaving here on Cancel keeps the parameters and the constant list as they were.
    if (result != IDOK) {
        return result;
    }
    mvstring typed;
    for (const mvequationstring& text : transfer.texts) {
        typed += text;
    }
    // The constant list is brought up to date before any parameter takes its new text, so that
    // names in the texts can be found in it.
    if (constants_.UpdateFromText(typed, mvstring(), true) != mvconstantlist::NO_CONSTANTS) {
        constants_.GetInstance()->SortByName();
        constants_.GetInstance()->MoveTo(0);
    }
    for (int index = 0; index < 6; ++index) {
        // The evaluator is bound to this line's list before SetText, since the text may name
        // constants held there.
        Parameters(index)->evaluator.SetConstantList(&constants_);
        Parameters(index)->SetText(transfer.texts[index]);
    }
    return result;
}

void mv3dstraightlineobject::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(constants_);
}

// A parent that is not an mv3dcursor is stored as null by the cast, and ComputeLine then answers 0
// for a variant that needs it. Indices other than 0 and 1 are ignored.
void mv3dstraightlineobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        parent0_ = dynamic_cast<mv3dcursor*>(parent);
    } else if (index == 1) {
        parent1_ = dynamic_cast<mv3dcursor*>(parent);
    }
}

// Finds the parent by pointer and ignores the index. Both slots are tested because one cursor may
// fill both. The parent itself is not deleted.
void mv3dstraightlineobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent == nullptr) {
        return;
    }
    if (parent == parent0_) {
        parent0_ = nullptr;
    }
    if (parent == parent1_) {
        parent1_ = nullptr;
    }
}

int mv3dstraightlineobject::GetParentCount() const {
    return constructionVariant_ == VECTOR_LINE ? 0 : 2;
}

mvaxisobject* mv3dstraightlineobject::GetParent(int index) const {
    return index == 0 ? parent0_ : parent1_;
}

// "Name: " (unless asked without), the distance of a segment or the
// gradient and increments of a gradient, then the vector equation, each
// ending in a tab; then the dependant's details.
mvstring mv3dstraightlineobject::GetDetailsText(int flags) {
    mvstring details;
    // ComputeLine runs first so that the text shows the parents' present coordinates. Without a
    // grid, which supplies the precision, or without a needed parent, only the base class's
    // details remain.
    if (grid3d_ != nullptr && ComputeLine() >= 1) {
        if ((flags & DETAILS_NO_NAME) == 0) {
            details = GetName() + mvstring(u": ");
        }
        if (constructionVariant_ == SEGMENT) {
            // ComputeLine does not normalise the direction, so its length is the true distance
            // between the points, even where the drawing is cut at the box: (3, 4, 0) gives 5.
            const double length =
                std::sqrt(dx_.GetValue() * dx_.GetValue() + dy_.GetValue() * dy_.GetValue() +
                          dz_.GetValue() * dz_.GetValue());
            details += mvstring(length, grid3d_->precision) + mvstring(u"\t");
        } else if (constructionVariant_ == GRADIENT) {
            details += GradientDetails(flags);
        }
        details += EquationDetails(flags);
    }
    return details + mv3daxisobject::GetDetailsText(flags);
}

// The device objects

HRESULT mv3dstraightlineobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    if (device != nullptr) {
        if (constructionVariant_ == VECTOR_LINE && markerBuffer_ == nullptr) {
            BuildMarker(device);
        }
        // Both are tested because a thick line that is not a gradient has a mesh but no vertex
        // buffer; testing the buffer alone would build its tube again on each restore.
        if (vertexBuffer_ == nullptr && mesh_ == nullptr) {
            BuildMesh(device);
        }
    }
    // Calls mv3daxisobject directly, passing over the line base, whose own restore builds whenever
    // the vertex buffer is missing.
    return mv3daxisobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dstraightlineobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    // The marker buffer belongs to this class, so it is released here; the vertex buffer and the
    // mesh are left to the base.
    ReleaseAndClear(markerBuffer_);
    return mv3dstraightlinebaseobject::InvalidateDeviceObjects(device, flags);
}

HRESULT mv3dstraightlineobject::Render(IDirect3DDevice9* device, int flags) {
    device->SetFVF(Vertex3dFormat);
    // Line-list vertices carry their own colour and zero normals, so they are drawn unlit. The
    // tube and the marker turn lighting on again below.
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    // A thin line draws its list alone; its tube exists for picking and is not rendered.
    if (IsThin()) {
        if (vertexBuffer_ != nullptr && lineCount_ > 0) {
            D3DCAPS9 caps;
            const bool smooth =
                device->GetDeviceCaps(&caps) == D3D_OK && (caps.LineCaps & D3DLINECAPS_ANTIALIAS) != 0;
            // Antialiased lines need alpha blending to soften their edges. Both states are
            // switched off again after the draw so that later objects are not blended.
            if (smooth) {
                device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
                device->SetRenderState(D3DRS_ANTIALIASEDLINEENABLE, TRUE);
            }
            device->SetStreamSource(0, vertexBuffer_, 0, sizeof(mv3dvertex));
            device->DrawPrimitive(D3DPT_LINELIST, 0, static_cast<UINT>(lineCount_));
            if (smooth) {
                device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
                device->SetRenderState(D3DRS_ANTIALIASEDLINEENABLE, FALSE);
            }
        }
    } else {
        if (constructionVariant_ == GRADIENT && vertexBuffer_ != nullptr && lineCount_ > 1) {
            device->SetStreamSource(0, vertexBuffer_, 0, sizeof(mv3dvertex));
            // Starts after the segment's two vertices, as the tube already shows the segment. With
            // lineCount_ 4 this draws three legs from vertices 2 to 7.
            device->DrawPrimitive(D3DPT_LINELIST, SegmentVertices, static_cast<UINT>(lineCount_ - 1));
        }
        if (mesh_ != nullptr) {
            D3DMATERIAL9 material;
            // The current material is read first so that only the diffuse and ambient colours
            // change and its other fields stay as set. The colour is chosen at draw time, so a
            // selected tube needs no rebuild.
            device->GetMaterial(&material);
            const TColor colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
            const D3DCOLORVALUE value{colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f,
                                      1.0f};
            material.Diffuse = value;
            material.Ambient = value;
            device->SetMaterial(&material);
            device->SetRenderState(D3DRS_LIGHTING, TRUE);
            mesh_->DrawSubset(0);
        }
    }
    if (constructionVariant_ == VECTOR_LINE && markerBuffer_ != nullptr) {
        const D3DXVECTOR3 point(static_cast<float>(x0_.GetValue()), static_cast<float>(y0_.GetValue()),
                                static_cast<float>(z0_.GetValue()));
        // The range is tested at each draw, because BuildMarker makes the cube even for a point
        // outside the box.
        if (grid3d_ != nullptr && grid3d_->IsInsideRanges(&point) != 0) {
            device->SetRenderState(D3DRS_LIGHTING, TRUE);
            device->SetStreamSource(0, markerBuffer_, 0, sizeof(mv3dvertex));
            device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, MarkerCubeVertices / 3);
        }
    }
    return mv3daxisobject::Render(device, flags);
}

// t along the driving axis gives the other two coordinates; a segment keeps
// the point between its drawn ends. A line without a direction has no t:
// the point stays where it is.
int mv3dstraightlineobject::ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double*,
                                           double*, int flags) {
    if (snap == nullptr) {
        return -99;
    }
    // The point is put on the line first and clamped afterwards. On a segment from (0, 0, 0) to
    // (2, 4, 0) driven by x, a point at x = 3 goes to (3, 6, 0) and is then clamped to (2, 4, 0).
    // Clamping each coordinate alone works because both ends lie on the line.
    PlaceOnLine(snap, x, y, z, flags);
    if (IsSegment()) {
        UpdateDrawnEnds();
        double* const values[3] = {x, y, z};
        const float first[3] = {firstEnd_.x, firstEnd_.y, firstEnd_.z};
        const float second[3] = {secondEnd_.x, secondEnd_.y, secondEnd_.z};
        for (int other = 0; other < 3; ++other) {
            *values[other] = Clamp(*values[other], first[other], second[other]);
        }
    }
    return 0;
}

void mv3dstraightlineobject::OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) {
    // A constant this line does not use must not cause a rebuild. Otherwise the parameters are
    // evaluated again before FollowChange, so that whatever follows sees the new values.
    if (constants_.Contains(name) == 0) {
        return;
    }
    for (int index = 0; index < 6; ++index) {
        Parameters(index)->EvaluateIfTextual();
    }
    FollowChange(*this, device, false);
}

// A line that misses the box, or only touches it (one crossing, so no
// second end), builds nothing.
HRESULT mv3dstraightlineobject::BuildMesh(IDirect3DDevice9* device) {
    // Returns 0, a success code, when there is nothing to build, so callers cannot take 0 as proof
    // that a mesh exists.
    if (grid3d_ == nullptr || device == nullptr || ComputeLine() < 1) {
        return 0;
    }
    if (!UpdateDrawnEnds()) {
        return 0;
    }
    // A thick gradient needs the list too, for its legs, while its segment is shown by the tube.
    if (IsThin() || constructionVariant_ == GRADIENT) {
        const HRESULT result = BuildLineList(device);
        // Stops before the tube is made, so a line whose list failed gets no picking mesh either.
        if (result < 0) {
            return result;
        }
    }
    // A thin line gets a fixed radius that does not shrink with its thickness, so it can still be
    // picked.
    const float radius =
        IsThin() ? ThinTubeRadius : static_cast<float>(drawOptions_.lineThickness / 100 * 1.5);
    // The ends are kept in axes values, while the tube is built in scene units, so they are
    // converted first.
    D3DXVECTOR3 start, end;
    grid3d_->ToScene(&start, &firstEnd_);
    grid3d_->ToScene(&end, &secondEnd_);
    // A whole line reaches a little past the box, so its ends do not show.
    const float extra = IsSegment() ? 0.0f : 4 * radius;
    return CreateTube3d(device, radius, start, end, extra, TubeSlices, &mesh_);
}

int mv3dstraightlineobject::ComputeLine() {
    switch (constructionVariant_) {
    // Nothing to derive: the typed parameters, or those the owner set, stand as they are, so the
    // answer is 1 without any parent.
    case VECTOR_LINE:
    case OWNED_SEGMENT:
        return 1;
    case SEGMENT:
    case GRADIENT:
    case THROUGH_TWO_POINTS: {
        if (parent0_ == nullptr || parent1_ == nullptr) {
            return 0;
        }
        // The point is parent 0 and the direction is parent 1 minus parent 0: (1, 2, 3) and (4, 6,
        // 3) give direction (3, 4, 0). Coinciding parents still return 1, with a zero direction
        // that ClipToAxesBox then refuses.
        double values[6];
        for (int axis = 0; axis < 3; ++axis) {
            values[axis] = parent0_->Coordinate(axis).GetValue();
            values[3 + axis] = parent1_->Coordinate(axis).GetValue() - values[axis];
        }
        SetPointAndComponents(values[0], values[1], values[2], values[3], values[4], values[5]);
        return 1;
    }
    default: {
        if (parent0_ == nullptr) {
            return 0;
        }
        // The lines parallel to an axis take a unit direction through parent 0, such as (0, 1, 0)
        // for PARALLEL_TO_Y. Parent 1 is not used.
        const int along = constructionVariant_ == PARALLEL_TO_X   ? 0
                          : constructionVariant_ == PARALLEL_TO_Y ? 1
                                                                  : 2;
        SetPointAndComponents(parent0_->Coordinate(0).GetValue(), parent0_->Coordinate(1).GetValue(),
                              parent0_->Coordinate(2).GetValue(), along == 0 ? 1 : 0, along == 1 ? 1 : 0,
                              along == 2 ? 1 : 0);
        return 1;
    }
    }
}

// New operations

HRESULT mv3dstraightlineobject::BuildMarker(IDirect3DDevice9* device) {
    // The old cube is released first, so this may be called again after the typed point has moved.
    ReleaseAndClear(markerBuffer_);
    if (grid3d_ == nullptr) {
        return 0;
    }
    const D3DXVECTOR3 point(static_cast<float>(x0_.GetValue()), static_cast<float>(y0_.GetValue()),
                            static_cast<float>(z0_.GetValue()));
    D3DXVECTOR3 centre;
    grid3d_->ToScene(&centre, &point);
    // For a thick line the half side is twice the tube's radius (factor 3 against 1.5), so the
    // cube stands out from the tube.
    const float half = IsThin() ? MarkerHalfSize : static_cast<float>(drawOptions_.lineThickness / 100 * 3);
    mv3dvertex cube[MarkerCubeVertices];
    FillMarkerCube(cube, centre, half, DrawnColour());
    return CreateVertexBuffer3d(device, cube, MarkerCubeVertices, &markerBuffer_);
}

// Sets the ends alone. The owner must also set the point and direction, because the crossings with
// the box are computed from those, not from the ends.
void mv3dstraightlineobject::SetSegmentEnds(const D3DXVECTOR3& first, const D3DXVECTOR3& second) {
    firstEnd_ = first;
    secondEnd_ = second;
}

// The limit itself counts as thin. BuildMesh and Render both ask this, so the device objects must
// be rebuilt when the thickness crosses the limit: a thick line may have no line list to draw as a
// thin one.
bool mv3dstraightlineobject::IsThin() const {
    return drawOptions_.lineThickness / mvaxisobjectdrawoptions::MillimetresPerPoint <= ThinLimit;
}

// Helpers

bool mv3dstraightlineobject::IsSegment() const {
    return constructionVariant_ == SEGMENT || constructionVariant_ == GRADIENT;
}

// A segment's own ends (its points, or the ends its owner set), each pulled
// onto the box where it lies outside; a line's crossings with the box.
// Whether the line crosses the box at two points.
bool mv3dstraightlineobject::UpdateDrawnEnds() {
    D3DXVECTOR3 clips[2];
    // The crossings come from the six parameters, so ComputeLine must have run before.
    const bool crosses = ClipToAxesBox(&clips[0], &clips[1]) == 2;
    // Fresh positions are taken from the parents each time, so earlier clipping does not build up.
    // A segment that lacks a parent falls to the next branch and is treated as a whole line.
    if (IsSegment() && parent0_ != nullptr && parent1_ != nullptr) {
        parent0_->GetPosition(&firstEnd_);
        parent1_->GetPosition(&secondEnd_);
    } else if (constructionVariant_ != OWNED_SEGMENT) {
        if (crosses) {
            firstEnd_ = clips[0];
            secondEnd_ = clips[1];
        }
        return crosses;
    }
    // With a box from -5 to 5 along x, ends at 3 and 8 become 3 and 5. For an owned segment this
    // overwrites the ends its owner set, so they must be set again if the box grows.
    if (crosses) {
        firstEnd_ = EndInsideBox(firstEnd_, clips);
        secondEnd_ = EndInsideBox(secondEnd_, clips);
    }
    return crosses;
}

// The segment, then a gradient's legs at the following free pairs.
HRESULT mv3dstraightlineobject::BuildLineList(IDirect3DDevice9* device) {
    const D3DCOLOR colour = DrawnColour();
    // Zero-filled, because a gradient's buffer has 8 vertices even when legs are dropped;
    // lineCount_ keeps Render from the unused tail. With one leg dropped, 3 lines use vertices 0
    // to 5.
    mv3dvertex vertices[GradientVertices] = {};
    D3DXVECTOR3 ends[2];
    grid3d_->ToScene(&ends[0], &firstEnd_);
    grid3d_->ToScene(&ends[1], &secondEnd_);
    for (int index = 0; index < 2; ++index) {
        vertices[index] = {ends[index].x, ends[index].y, ends[index].z, 0, 0, 0, colour};
    }
    int32_t lines = 1;
    if (constructionVariant_ == GRADIENT) {
        lines += WriteGradientLegs(vertices + SegmentVertices, colour);
    }
    const UINT count = constructionVariant_ == GRADIENT ? GradientVertices : SegmentVertices;
    const HRESULT result = CreateVertexBuffer3d(device, vertices, count, &vertexBuffer_);
    // A failed buffer leaves no lines to draw, so Render skips the list.
    lineCount_ = result < 0 ? 0 : lines;
    return result;
}

// The path P0, (P1.x, P0.y, P0.z), (P1.x, P1.y, P0.z), P1 in legs along x,
// y and z, each kept only when the coordinates it runs at lie in the box
// and clamped to the box along its own axis. The number of legs written.
int32_t mv3dstraightlineobject::WriteGradientLegs(mv3dvertex* vertices, D3DCOLOR colour) const {
    double minimum[3], maximum[3];
    grid3d_->GetRanges(&minimum[0], &minimum[1], &minimum[2], &maximum[0], &maximum[1], &maximum[2]);
    double p0[3], p1[3];
    for (int axis = 0; axis < 3; ++axis) {
        p0[axis] = parent0_->Coordinate(axis).GetValue();
        p1[axis] = parent1_->Coordinate(axis).GetValue();
    }
    const auto inside = [&](int axis, double value) {
        return value >= minimum[axis] && value <= maximum[axis];
    };
    const auto scene = [&](int axis, double value) {
        // Clamped in axes values before mapping: where x ends at 5, a leg from 3 to 8 is drawn
        // from 3 to 5. A leg wholly beyond one face shrinks to a single point on it.
        const double clamped = std::fmin(std::fmax(value, minimum[axis]), maximum[axis]);
        const double mapped = axis == 0   ? grid3d_->ToSceneX(clamped)
                              : axis == 1 ? grid3d_->ToSceneY(clamped)
                                          : grid3d_->ToSceneZ(clamped);
        return static_cast<float>(mapped);
    };
    // Leg along `axis` at the corner whose other coordinates come from P1
    // (axes before it) and P0 (axes after it).
    int32_t legs = 0;
    for (int axis = 0; axis < 3; ++axis) {
        double corner[3];
        bool kept = true;
        for (int other = 0; other < 3; ++other) {
            // From (0, 0, 0) to (2, 3, 4), the y leg has x from P1 and z from P0, so it runs from
            // (2, 0, 0) to (2, 3, 0).
            corner[other] = other < axis ? p1[other] : p0[other];
            if (other != axis && !inside(other, corner[other])) {
                kept = false;
            }
        }
        if (!kept) {
            continue;
        }
        for (int end = 0; end < 2; ++end) {
            float position[3];
            for (int other = 0; other < 3; ++other) {
                position[other] =
                    scene(other, other == axis ? (end == 0 ? p0[axis] : p1[axis]) : corner[other]);
            }
            // Indexed by the legs kept, not by the axis, so the pairs stay packed and Render can
            // draw them as one run.
            vertices[2 * legs + end] = {position[0], position[1], position[2], 0, 0, 0, colour};
        }
        ++legs;
    }
    return legs;
}

// This colour is written into the vertices of the line list and the marker, so a change of
// selection shows there only after they are rebuilt; the tube takes its colour in Render.
D3DCOLOR mv3dstraightlineobject::DrawnColour() const {
    const TColor colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    return D3DCOLOR_ARGB(0xFF, colour.Red(), colour.Green(), colour.Blue());
}

// The gradient |dz| / sqrt(dx² + dy²) (∞ upright), a tab, then ∆x=|dx|,
// ∆y=|dy|, ∆z=|dz| and a tab.
mvstring mv3dstraightlineobject::GradientDetails(int flags) const {
    const double dx = std::fabs(dx_.GetValue());
    const double dy = std::fabs(dy_.GetValue());
    const double dz = std::fabs(dz_.GetValue());
    const int precision = grid3d_->precision;
    // The test for zero run avoids a division by zero. For increments 3, 4 and 10 the gradient is
    // 10 / 5 = 2.
    mvstring details =
        dx == 0 && dy == 0 ? mvstring(Infinity) : mvstring(dz / std::sqrt(dx * dx + dy * dy), precision);
    details += mvstring(u"\t");
    // The separator follows the user's locale, so that it suits numbers written with a decimal
    // comma.
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    const auto& names = AxisNames[(flags & DETAILS_RIGHT_TO_LEFT) != 0 ? 1 : 0];
    const double increments[3] = {dx, dy, dz};
    for (int axis = 0; axis < 3; ++axis) {
        if (axis > 0) {
            details += separator;
        }
        details += mvstring(Increment) + mvstring(names[axis]) + mvstring(u"=") +
                   mvstring(increments[axis], precision);
    }
    return details + mvstring(u"\t");
}

// [x, y, z] = [x0, y0, z0] + λ[dx, dy, dz] and a tab; values, or the typed
// texts with flag 1.
mvstring mv3dstraightlineobject::EquationDetails(int flags) const {
    const mvstring listSeparator = GetListSeparator(LOCALE_USER_DEFAULT);
    const mvstring separator = listSeparator + mvstring(u" ");
    const bool rightToLeft = (flags & DETAILS_RIGHT_TO_LEFT) != 0;
    const auto& names = AxisNames[rightToLeft ? 1 : 0];
    mvstring details = mvstring(u"[") + mvstring(names[0]) + separator + mvstring(names[1]) + separator +
                       mvstring(names[2]) + mvstring(u"] = [");
    // A list of its own is needed because Parameters is not const and this method is. The order
    // must match the output: point first, then direction.
    const mvevaluatedparameter* parameters[6] = {&x0_, &y0_, &z0_, &dx_, &dy_, &dz_};
    const auto part = [&](int index) {
        return (flags & DETAILS_TEXTS) != 0 ? parameters[index]->GetText()
                                            : mvstring(parameters[index]->GetValue(), grid3d_->precision);
    };
    for (int index = 0; index < 6; ++index) {
        // Index 3 is the first direction component, so the point's bracket is closed and λ written
        // here in place of a separator.
        if (index == 3) {
            details += mvstring(u"] + ") + mvstring(Lambda) +
                       (rightToLeft ? mvstring(RightToLeftMark) : mvstring()) + mvstring(u"[");
        } else if (index > 0) {
            details += separator;
        }
        details += part(index);
    }
    return details + mvstring(u"]\t");
}

// Persistence
//
// Record, version 2: word32 1 and the line-base part (its mv3daxisobject
// part with the variant and parents, then x0, y0, z0, dx, dy, dz); the
// constant list of the typed texts. Version 1 has no constant list. The
// parameters are bound to the list before it is read.

void mv3dstraightlineobject::Streamer::Write(opstream& os) const {
    const mv3dstraightlineobject& line = *GetObject();
    WriteBaseObject<mv3dstraightlinebaseobject>(&line, os);
    WriteEmbeddedObject(os, line.constants_);
}

int mv3dstraightlineobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dstraightlineobject& line = *GetObject();
    if (ReadBaseObject<mv3dstraightlinebaseobject>(&line, is) != PS_OK) {
        return is.result();
    }
    // A parent that KeepsReadParent refuses is cleared from the line. An empty slot passes through
    // without harm, as RemoveParent ignores null.
    for (mv3dcursor* parent : {line.parent0_, line.parent1_}) {
        if (!KeepsReadParent(is, line, parent)) {
            line.RemoveParent(parent, 0);
        }
    }
    // A version 1 record ends here, and its parameters are not bound to the constant list.
    if (classVersion < 2) {
        return is.result();
    }
    for (int index = 0; index < 6; ++index) {
        line.Parameters(index)->evaluator.SetConstantList(&line.constants_);
    }
    if (ReadEmbeddedObject(is, line.constants_) != PS_OK) {
        return is.result();
    }
    for (int index = 0; index < 6; ++index) {
        // The texts came with the base part, before the constants were read, so they are parsed
        // again now that the list is filled.
        line.Parameters(index)->Reparse();
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dstraightlineobject);
// The variants share this one type number, so the stored variant, not the type, tells a segment
// from a whole line.
REGISTER_3D_OBJECT_TYPE(mv3dstraightlineobject, mv3dstraightlineobject::TYPE_STRAIGHT_LINE);
