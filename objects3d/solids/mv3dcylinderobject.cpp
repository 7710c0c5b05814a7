/*
 * Derives a cylinder from its parent objects and presents it as a parametric surface, with an
 * angle round the axis and a distance along it as parameters. Recalculate gets a direction and a
 * centre from FindAxis and turns them into one frame; the surface points and the end discs both go
 * through that frame, so they stay together. The axial range lives in ranges_, which the options
 * pointer also reaches. Set3dGrid has to create it before a bounded axis can set its length.
 */
#include "objects3d/solids/mv3dcylinderobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dcircleobject.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dstraightlineobject.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "objects3d/solids/mv3dcylinderdialog.h"
#include "objects3d/solids/mv3dsolid.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int CylinderNameStringId = 15265;
// Evaluate returns this instead of 0 when there is no grid or the cylinder is invalid; the output
// value is then left as it was.
constexpr int CylinderNotDefined = -99;
// A fixed length is sampled in hundredths, the axes' span in fiftieths
// of its double.
constexpr double LengthSteps = 100.0;
// A disc's slices: a hundredth of a turn each.
constexpr double SliceAngle = 0.06283185308;

// Straight distance in the axes' own values, kept in double: (0, 0, 0) and (3, 4, 0) give squares
// of 25 and a distance of 5.
double DistanceBetween(mv3dcursor* first, mv3dcursor* second) {
    double squares = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double along = second->Coordinate(axis).GetValue() - first->Coordinate(axis).GetValue();
        squares += along * along;
    }
    return std::sqrt(squares);
}

} // namespace

// Construction

mv3dcylinderobject::mv3dcylinderobject() : radius_(0.0) {
    flags_ |= FLAG_FILLED | FLAG_NO_POINT_STYLE;
    drawOptions_.capabilities = mv3dsolid::Capabilities;
    D3DXMatrixIdentity(&frame_);
}

// The frame is not part of the record, so it starts as the identity and means nothing until
// Recalculate has run.
mv3dcylinderobject::mv3dcylinderobject(StreamableInit)
    : mv3dparametricexpression(streamableInit), centre_(streamableInit), radius_(0.0), axis_(streamableInit) {
    D3DXMatrixIdentity(&frame_);
}

// The ranges go with the cylinder, so the surface forgets them first.
mv3dcylinderobject::~mv3dcylinderobject() {
    Refresh();
    // options is a plain pointer to the record ranges_ owns. The members are freed after this body
    // but before the base destructor runs, so the pointer is cleared here to leave nothing
    // dangling.
    options = nullptr;
}

// Overridden operations

mvstring mv3dcylinderobject::GetName() const {
    return mvstring::LoadLanguageText(CylinderNameStringId);
}

// The cylinder counts as invalid from the first line and becomes valid only on the last, so each
// early return leaves it invalid. The frame, axis and centre then keep their previous values.
void mv3dcylinderobject::Recalculate() {
    invalid_ = true;
    // Must come before FindAxis, which reads bounded_ to decide whether a line's length sets the
    // axial range.
    UpdateBounded();
    D3DXVECTOR3 direction, centre;
    if (grid3d_ == nullptr || !FindAxis(&direction, &centre)) {
        return;
    }
    const float length = D3DXVec3Length(&direction);
    // Written as a negated comparison so that a NaN length is refused too. Zero comes from
    // coinciding points, which give no direction to normalize.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return;
    }
    D3DXVECTOR3 axis;
    D3DXVec3Normalize(&axis, &direction);
    D3DXMATRIX turn, move;
    TurnZOnto(&turn, axis);
    D3DXMatrixTranslation(&move, centre.x, centre.y, centre.z);
    // D3DX applies the left matrix first: turn about the origin, then move to the centre. In the
    // other order the turn would swing the centre away from its place.
    D3DXMatrixMultiply(&frame_, &turn, &move);
    axis_ = mv3dpoint(axis.x, axis.y, axis.z);
    centre_ = mv3dpoint(centre.x, centre.y, centre.z);
    invalid_ = false;
}

int mv3dcylinderobject::Edit(TWindow* parent, mvstring&) {
    UpdateBounded();
    const int32_t mode = constructionVariant_;
    // Without fixed ends, only ON_LINE still has something to edit here, its radius. TWO_POINTS is
    // bounded by definition, and the remaining variants report a cancel without opening a dialog.
    if (mode != ON_LINE && mode != TWO_POINTS && bounded_ == 0) {
        return IDCANCEL;
    }
    mv3dcylindertransfer transfer;
    transfer.radius = mvequationstring(radius_.value.parameter.GetText());
    transfer.closeTop = (options_ & OPTION_CLOSE_TOP) != 0 ? 1 : 0;
    transfer.closeBottom = (options_ & OPTION_CLOSE_BOTTOM) != 0 ? 1 : 0;
    uint8_t dialogMode = mv3dcylinderdialog::MODE_RADIUS | mv3dcylinderdialog::MODE_ENDS;
    // An unbounded line leaves only the radius. A point with a segment leaves only the discs,
    // since the point's distance sets the radius. Two points, or a segment alone, allow both.
    if (bounded_ == 0) {
        dialogMode = mv3dcylinderdialog::MODE_RADIUS;
    } else if (mode == POINT_AND_LINE) {
        dialogMode = mv3dcylinderdialog::MODE_ENDS;
    }
    mv3dcylinderdialog dialog(parent, transfer, dialogMode);
    const int result = dialog.Execute();
    if (result == IDOK) {
        flags_ |= FLAG_ANIMATABLE;
        radius_.value.SetText(transfer.radius);
        // The options are rebuilt from the two boxes alone, so a further option bit would be lost
        // on OK unless it is added to this expression.
        options_ = (transfer.closeTop == 1 ? OPTION_CLOSE_TOP : 0) |
                   (transfer.closeBottom == 1 ? OPTION_CLOSE_BOTTOM : 0);
    }
    return result;
}

void mv3dcylinderobject::GetConstants(mvconstantlist& constants) {
    radius_.AppendConstants(constants);
}

void mv3dcylinderobject::ApplyAnimationTexts() {
    radius_.value.ApplyTexts();
}

double mv3dcylinderobject::GetValue(int) {
    return radius_.Get();
}

double mv3dcylinderobject::GetAltValue(int) {
    return radius_.value.step;
}

// The variant decides which member a parent goes into, so it has to be set before the parents are.
// A parent of the wrong class is stored as null by the cast, and FindAxis then fails for want of
// it.
void mv3dcylinderobject::SetParent(mvaxisobject* parent, int index) {
    const int32_t mode = constructionVariant_;
    if (index == 0) {
        if (mode == ON_LINE) {
            line_ = dynamic_cast<mv3daxisobject*>(parent);
        } else if (mode == ON_CIRCLE || mode == CIRCLE_AND_LINE) {
            circle_ = dynamic_cast<mv3dcircleobject*>(parent);
        } else {
            first_ = dynamic_cast<mv3dcursor*>(parent);
        }
    } else if (index == 1) {
        if (mode == POINT_AND_LINE || mode == CIRCLE_AND_LINE) {
            line_ = dynamic_cast<mv3daxisobject*>(parent);
        } else if (mode == TWO_POINTS) {
            second_ = dynamic_cast<mv3dcursor*>(parent);
        }
    }
}

// Goes by identity and ignores the index. The tests are not exclusive, because one object may fill
// two places, such as the same point given as both ends.
void mv3dcylinderobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent == nullptr) {
        return;
    }
    if (parent == first_) {
        first_ = nullptr;
    }
    if (parent == second_) {
        second_ = nullptr;
    }
    if (parent == line_) {
        line_ = nullptr;
    }
    if (parent == circle_) {
        circle_ = nullptr;
    }
}

// Mirrors the choices in SetParent; a variant added to one needs the same branch in the other.
mvaxisobject* mv3dcylinderobject::GetParent(int index) const {
    const int32_t mode = constructionVariant_;
    if (index == 0) {
        if (mode == ON_LINE) {
            return line_;
        }
        return mode == ON_CIRCLE || mode == CIRCLE_AND_LINE ? static_cast<mvaxisobject*>(circle_) : first_;
    }
    if (index == 1) {
        if (mode == POINT_AND_LINE || mode == CIRCLE_AND_LINE) {
            return line_;
        }
        return mode == TWO_POINTS ? second_ : nullptr;
    }
    return nullptr;
}

mvstring mv3dcylinderobject::GetDetailsText(int flags) {
    return mv3dsolid::DetailsText(
        *this, radius_.DetailsText(invalid_, grid3d_ != nullptr ? grid3d_->precision : 0), flags);
}

// The angle runs over a turn in radians on every page; the axis over the
// largest span of the axes each way.
void mv3dcylinderobject::Set3dGrid(mvdirectx3dgrid* grid) {
    mv3daxisobject::Set3dGrid(grid);
    // Done once only: a later call keeps the existing ranges, including a length that SetLength
    // has put there.
    if (ranges_ == nullptr) {
        ranges_ = std::make_unique<mv3dparametricequationstartupoptions>();
        options = ranges_.get();
        if (grid != nullptr) {
            const double span =
                std::max({grid->xMax - grid->xMin, grid->yMax - grid->yMin, grid->zMax - grid->zMin});
            // Axes spanning 10, 10 and 4 give a span of 10, so the range runs from -10 to 10 in
            // steps of 0.2.
            ranges_->phiStart = -span;
            ranges_->phiFinish = span;
            ranges_->phiStep = 2.0 * span / LengthSteps;
        }
    }
    UpdateBounded();
}

HRESULT mv3dcylinderobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    // Discs already built are kept. A failure here is returned before the surface restores
    // anything of its own.
    if (!caps_.IsBuilt() && device != nullptr) {
        const HRESULT built = BuildCaps(device);
        if (built < 0) {
            return built;
        }
    }
    return mv3dparametricexpression::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dcylinderobject::Render(IDirect3DDevice9* device, int flags) {
    if ((options_ & (OPTION_CLOSE_TOP | OPTION_CLOSE_BOTTOM)) != 0 && grid3d_ != nullptr) {
        // The discs are drawn before the side, and any nonzero result from them ends the drawing
        // there.
        const HRESULT result =
            caps_.Render(*this, device, selected_ != 0 ? drawOptions_.fifthColour : drawOptions_.fillColour1);
        if (result != 0) {
            return result;
        }
    }
    return mv3dparametricexpression::Render(device, flags);
}

HRESULT mv3dcylinderobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    caps_.Release();
    return mv3dparametricexpression::InvalidateDeviceObjects(device, flags);
}

double mv3dcylinderobject::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    const double side = mv3dparametricexpression::PickDistance(origin, direction);
    // A negative distance means the side was missed, and only then are the discs tried; a ray that
    // meets both gets the side's distance.
    return side >= 0 ? side : caps_.Pick(origin, direction);
}

void mv3dcylinderobject::OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) {
    radius_.OnConstantChanged(*this, device, name);
}

int mv3dcylinderobject::EditAnimation3d(IDirect3DDevice9*, TWindow* parent, mvstring&) {
    return radius_.OpenWindow(*this, parent);
}

void mv3dcylinderobject::Animate(IDirect3DDevice9* device, int mode, double value) {
    radius_.Animate(*this, device, mode, value);
}

// s is the angle round the axis in radians and t the signed distance from the centre along it.
// Each of the three calls works out the whole point and keeps one coordinate.
int mv3dcylinderobject::EvaluateX(double* out, double s, double t) {
    return Evaluate(0, s, t, out);
}

int mv3dcylinderobject::EvaluateY(double* out, double s, double t) {
    return Evaluate(1, s, t, out);
}

int mv3dcylinderobject::EvaluateZ(double* out, double s, double t) {
    return Evaluate(2, s, t, out);
}

// New operations

HRESULT mv3dcylinderobject::BuildCaps(IDirect3DDevice9* device) {
    // Released before the options are looked at, so that switching both discs off also removes the
    // old mesh.
    caps_.Release();
    if ((options_ & (OPTION_CLOSE_TOP | OPTION_CLOSE_BOTTOM)) == 0) {
        return 0;
    }
    // FillCaps checks no limit while it writes, so CapsCapacity must have room for both discs in
    // full.
    return caps_.Build(device, CapsCapacity, [this](mv3dvertex* vertices) { return FillCaps(vertices); });
}

// Helpers

void mv3dcylinderobject::UpdateBounded() {
    // bounded_ is 1 when the parents fix both ends: two points, or a line that is a straight line
    // object built as a segment. A missing line or another kind of object fails the cast and
    // counts as unbounded.
    const int32_t mode = constructionVariant_;
    const auto* line = dynamic_cast<const mv3dstraightlineobject*>(line_);
    const bool segment = line != nullptr && line->GetConstructionVariant() == mv3dstraightlineobject::SEGMENT;
    bounded_ = mode == TWO_POINTS || ((mode == ON_LINE || mode == POINT_AND_LINE) && segment) ? 1 : 0;
}

// A segment's ends are its point and its point plus its components, as the
// segment itself computes them from its two points.
bool mv3dcylinderobject::FindAxis(D3DXVECTOR3* direction, D3DXVECTOR3* centre) {
    switch (constructionVariant_) {
    case TWO_POINTS: {
        // options is tested as well because SetLength writes through ranges_, which exists only
        // after Set3dGrid.
        if (first_ == nullptr || second_ == nullptr || options == nullptr) {
            return false;
        }
        // Points 4 apart give a range of -2 to 2 about their midpoint, so the ends fall on the
        // points themselves.
        SetLength(DistanceBetween(first_, second_));
        const D3DXVECTOR3 start = mv3dsolid::PositionOf(first_);
        const D3DXVECTOR3 end = mv3dsolid::PositionOf(second_);
        *direction = end - start;
        *centre = 0.5f * (start + end);
        return true;
    }
    case ON_CIRCLE:
        // The circle supplies the axis through its normal, and the centre and radius too. It fixes
        // no ends, so the axial range is left alone.
        if (circle_ == nullptr || !circle_->IsValid()) {
            return false;
        }
        *direction = mv3dsolid::Float3(circle_->GetNormal());
        *centre = mv3dsolid::Float3(circle_->GetCentre());
        radius_.Set(circle_->GetValue(0));
        return true;
    case ON_LINE:
    case POINT_AND_LINE: {
        double x0 = 0, y0 = 0, z0 = 0, dx = 0, dy = 0, dz = 0;
        if (line_ == nullptr || !line_->GetStraightLine3d(&x0, &y0, &z0, &dx, &dy, &dz)) {
            return false;
        }
        const D3DXVECTOR3 p0(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(z0));
        const D3DXVECTOR3 d(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz));
        *direction = d;
        *centre = p0;
        // A segment from (1, 0, 0) with components (4, 0, 0) gets length 4 and centre (3, 0, 0),
        // so its range of -2 to 2 reaches x = 1 and x = 5. An unbounded line stays centred on its
        // own point.
        if (bounded_ != 0 && options != nullptr) {
            SetLength(D3DXVec3Length(&d));
            *centre = p0 + 0.5f * d;
        }
        if (constructionVariant_ != POINT_AND_LINE) {
            return true;
        }
        const float squared = D3DXVec3Dot(&d, &d);
        // The squared length is the divisor below, so a line without direction has to stop here.
        if (first_ == nullptr || !(squared > 0.0f)) {
            return false;
        }
        const D3DXVECTOR3 point(static_cast<float>(first_->Coordinate(0).GetValue()),
                                static_cast<float>(first_->Coordinate(1).GetValue()),
                                static_cast<float>(first_->Coordinate(2).GetValue()));
        const D3DXVECTOR3 fromLine = point - p0;
        // Projects the point onto the line; dividing by the squared length means d need not be a
        // unit vector. For p0 at the origin, d = (0, 0, 2) and the point (3, 4, 1), the factor is
        // 2 / 4, the foot (0, 0, 1) and the radius 5.
        const D3DXVECTOR3 foot = p0 + (D3DXVec3Dot(&fromLine, &d) / squared) * d;
        const D3DXVECTOR3 across = point - foot;
        radius_.Set(D3DXVec3Length(&across));
        return true;
    }
    default:
        return false;
    }
}

// Centres the range on 0, because the frame's origin is the middle of the axis. A length of 4
// gives -2 to 2 in steps of 0.04. Callers must know that ranges_ exists.
void mv3dcylinderobject::SetLength(double length) {
    ranges_->phiStart = -length / 2;
    ranges_->phiFinish = length / 2;
    ranges_->phiStep = length / LengthSteps;
}

int mv3dcylinderobject::Evaluate(int axis, double s, double t, double* out) const {
    if (grid3d_ == nullptr || invalid_) {
        return CylinderNotDefined;
    }
    const double r = radius_.Get();
    // The point is first placed on an upright cylinder about the local z axis, then the frame
    // carries it to its real position. Axis must be 0, 1 or 2, as it indexes the components
    // unchecked.
    const D3DXVECTOR3 local(static_cast<float>(r * std::cos(s)), static_cast<float>(r * std::sin(s)),
                            static_cast<float>(t));
    D3DXVECTOR3 placed;
    D3DXVec3TransformCoord(&placed, &local, &frame_);
    const float components[3] = {placed.x, placed.y, placed.z};
    *out = components[axis];
    return 0;
}

// Each disc is the frame moved half the axial range along the axis: the
// top towards the axis's direction, the bottom away from it.
UINT mv3dcylinderobject::FillCaps(mv3dvertex* vertices) const {
    if (grid3d_ == nullptr || options == nullptr || invalid_) {
        return 0;
    }
    const D3DCOLOR colour =
        mv3dsolidbuffer::Opaque(selected_ != 0 ? drawOptions_.fifthColour : drawOptions_.fillColour1);
    const auto r = static_cast<float>(radius_.Get());
    // axis_ has unit length, so a range of -2 to 2 moves each disc by 2. This relies on a range
    // that is symmetric about 0; with an uneven one the discs would miss the ends of the side.
    const D3DXVECTOR3 half =
        mv3dsolid::Float3(axis_) * static_cast<float>((options->phiFinish - options->phiStart) * 0.5);
    mv3dvertex* out = vertices;
    const struct {
        int32_t option;
        float sign;
    } discs[2] = {{OPTION_CLOSE_TOP, 1.0f}, {OPTION_CLOSE_BOTTOM, -1.0f}};
    for (const auto& disc : discs) {
        if ((options_ & disc.option) == 0) {
            continue;
        }
        D3DXMATRIX move, placement;
        D3DXMatrixTranslation(&move, disc.sign * half.x, disc.sign * half.y, disc.sign * half.z);
        // The shift is already in axes values, so it follows the frame; put before it, the shift
        // would be turned a second time.
        D3DXMatrixMultiply(&placement, &frame_, &move);
        const auto toScene = [&](const D3DXVECTOR3& local) {
            D3DXVECTOR3 placed, scene;
            D3DXVec3TransformCoord(&placed, &local, &placement);
            grid3d_->ToScene(&scene, &placed);
            return scene;
        };
        const D3DXVECTOR3 up(0, 0, 1);
        D3DXVECTOR3 turned, normal;
        // Transformed as a direction, so the frame's translation has no part in it. It is
        // normalized again after the scene conversion, which may change its length.
        D3DXVec3TransformNormal(&turned, &up, &placement);
        grid3d_->NormalToScene(&normal, &turned);
        D3DXVec3Normalize(&normal, &normal);
        const D3DXVECTOR3 centre = toScene(D3DXVECTOR3(0, 0, 0));
        for (int32_t k = 0; k < DiscSlices; ++k) {
            // Both edges come from the same formula, so neighbouring slices share their corner
            // exactly: slice 0 ends at 0.0628 and slice 1 starts there.
            const auto a = static_cast<float>(k * SliceAngle);
            const auto b = static_cast<float>((k + 1) * SliceAngle);
            const D3DXVECTOR3 pa = toScene(D3DXVECTOR3(r * std::cos(a), r * std::sin(a), 0));
            const D3DXVECTOR3 pb = toScene(D3DXVECTOR3(r * std::cos(b), r * std::sin(b), 0));
            mv3dsolidbuffer::AppendBothSides(out, centre, pa, pb, normal, colour);
        }
    }
    // AppendBothSides moves out forward as it writes, so the difference is the vertex count; it is
    // 0 when neither disc is wanted.
    return static_cast<UINT>(out - vertices);
}

// Persistence
//
// Record, version 2:
//   word32 1 and the parametric surface's record (its mv3daxisobject part
//     holds the mode and the parents)
//   the centre (embedded mv3dpoint), the radius (embedded
//     mvevaluatedparameter) and the axis (embedded mv3dpoint)
//   word32 options, word32 1 when the parents fix the ends, word32 1
//     while invalid
//   the constants of the radius's formula (embedded mvconstantlist)
// Version 1 ends before the constants: they are taken from the formula's
// letters again. The frame, the ranges, the discs, the step and the tool
// window are not stored: the next recalculation makes the frame, the grid
// gives the ranges and the step is 0.1 again.

void mv3dcylinderobject::Streamer::Write(opstream& os) const {
    // The order of the writes is the format: Read takes the same items in the same sequence, so a
    // change here needs a new version and a matching branch there.
    const mv3dcylinderobject& cylinder = *GetObject();
    WriteBaseObject<mv3dparametricexpression>(&cylinder, os);
    WriteEmbeddedObject(os, cylinder.centre_);
    WriteEmbeddedObject(os, cylinder.radius_.value.parameter);
    WriteEmbeddedObject(os, cylinder.axis_);
    os.writeWord32(static_cast<uint32_t>(cylinder.options_));
    os.writeWord32(static_cast<uint32_t>(cylinder.bounded_));
    os.writeWord32(cylinder.invalid_ ? 1 : 0);
    cylinder.radius_.value.WriteConstants(os);
}

int mv3dcylinderobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dcylinderobject& cylinder = *GetObject();
    if (ReadBaseObject<mv3dparametricexpression>(&cylinder, is) != PS_OK) {
        return is.result();
    }
    // Has to follow the base record, since that is the part which holds the parents.
    mv3dsolid::KeepHeldReadParents(is, cylinder);
    if (ReadEmbeddedObject(is, cylinder.centre_) != PS_OK ||
        ReadEmbeddedObject(is, cylinder.radius_.value.parameter) != PS_OK ||
        ReadEmbeddedObject(is, cylinder.axis_) != PS_OK) {
        return is.result();
    }
    const auto options = static_cast<int32_t>(is.readWord32());
    const uint32_t bounded = is.readWord32();
    const uint32_t invalid = is.readWord32();
    // The three words are stored only once the stream is known to be good, so a record cut short
    // here leaves the options and both states untouched.
    if (!is.good()) {
        return is.result();
    }
    cylinder.options_ = options;
    // Brought back to 0 or 1, the two values UpdateBounded gives.
    cylinder.bounded_ = bounded != 0 ? 1 : 0;
    cylinder.invalid_ = invalid != 0;
    return cylinder.radius_.value.ReadConstants(is, classVersion >= 2);
}

REGISTER_STREAMABLE(mv3dcylinderobject);
REGISTER_3D_OBJECT_TYPE(mv3dcylinderobject, mv3dcylinderobject::TYPE_CYLINDER);
