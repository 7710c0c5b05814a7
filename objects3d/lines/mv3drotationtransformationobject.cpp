/*
 * Keeps a rotation angle in the page's unit and turns it into the matrix that maps the source to
 * its image. Typed text, animation steps and changed constants all end in the value of
 * angle_.parameter, which ComputeMap reads. unit_ records the unit the stored angle and step are
 * in, while IsRadians asks the grid for the page's present one. Set3dGrid sets unit_ the first
 * time, and Recalculate converts the stored values when the two differ, before the base class maps
 * the shape.
 */
#include "objects3d/lines/mv3drotationtransformationobject.h"

#include "core/mvangles.h"
#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "objects3d/lines/mv3dstraightlinebaseobject.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "ui/mv3dparameteranimationdialog.h"
#include "ui/mvanimationrange.h"

namespace {

constexpr int RotationTransformationNameStringId = 15257;
constexpr int EnterAngleStringId = 16053;
constexpr int AngleStringId = 16201;
// Bit in the flags of GetDetailsText that leaves out the name and its colon.
constexpr int DetailsWithoutName = 0x2;
// The page's angle decimals: π/2 and π/8 as written, or 90° by 22.5°.
constexpr double RadiansAngle = 1.570796327;
constexpr double RadiansStep = 0.39269908175;
constexpr double DegreesAngle = 90.0;
constexpr double DegreesStep = 22.5;
// Degrees times this factor are radians, 90 giving about 1.5708; dividing by it goes the other
// way.
constexpr double DegreeFactor = 3.141592654 / 180.0;
constexpr int AngleRangeFlags =
    mvanimationrange::MANUAL | mvanimationrange::BY_STEP | mvanimationrange::ANGLE;

} // namespace

// Construction

mv3drotationtransformationobject::mv3drotationtransformationobject() : angle_(RadiansAngle, constants_) {
    flags_ |= FLAG_ANIMATABLE;
    // The radian pair holds until the first grid: on a page in degrees Set3dGrid replaces it by 90
    // and 22.5.
    angle_.step = RadiansStep;
    angle_.makeWindow = mv3dparameteranimationdialog::MakeFor;
    // The callback keeps the address of this object, so it serves this object's angle_ alone.
    angle_.textOfValue = [this](double value) { return AngleText(value); };
}

mv3drotationtransformationobject::mv3drotationtransformationobject(mv3dgroupobject* source)
    : mv3drotationtransformationobject() {
    SetParent(source, 0);
}

// angle_ is built over constants_, so constants_ has to stay declared before it in the class.
mv3drotationtransformationobject::mv3drotationtransformationobject(StreamableInit)
    : mv3dtransformationobject(streamableInit), constants_(streamableInit), angle_(RadiansAngle, constants_) {
    angle_.step = RadiansStep;
    angle_.makeWindow = mv3dparameteranimationdialog::MakeFor;
    angle_.textOfValue = [this](double value) { return AngleText(value); };
}

mv3drotationtransformationobject::~mv3drotationtransformationobject() {
    angle_.window.Reset();
}

// Overridden operations

mvstring mv3drotationtransformationobject::GetName() const {
    return mvstring::LoadLanguageText(RotationTransformationNameStringId);
}

// A change of the page's unit: an angle typed over constants is evaluated
// again in the new unit (the constants keep their values); any other angle,
// and the step, are converted, so that the image stays where it was. The
// window's range is converted too.
void mv3drotationtransformationobject::Recalculate() {
    // Nothing can be converted before a unit is known. Once unit_ has caught up with the grid the
    // block is skipped, so each change of unit is applied once.
    if (grid3d_ != nullptr && unit_ != UNIT_UNKNOWN && unit_ != grid3d_->angleMode) {
        const double factor =
            grid3d_->angleMode == mvdirectx3dgrid::RADIANS ? DegreeFactor : 1.0 / DegreeFactor;
        mvevaluatedparameter& angle = angle_.parameter;
        // The evaluator has to know the new unit before the formula is evaluated below, or the
        // text would be read in the old one.
        angle.evaluator.SetAngleMode(grid3d_->angleMode, true);
        if (constants_.GetInstance()->GetCount() > 0) {
            angle.EvaluateIfTextual();
        } else {
            angle.SetValue(angle.GetValue() * factor);
            // AngleText asks the grid and not unit_, so it already writes the new unit here; the
            // value must therefore be converted first. 180 degrees become about 3.1416 and are
            // then written as a multiple of π.
            angle.text = AngleText(angle.GetValue());
        }
        angle_.step *= factor;
        if (mvparameteranimationdialog* window = angle_.window.Get()) {
            // unit_ still names the old unit at this point and gives the direction of the
            // conversion, which is why it is updated only after this call.
            window->ConvertAngleUnits(unit_ == UNIT_DEGREES ? mvparameteranimationdialog::DegreesToRadians
                                                            : mvparameteranimationdialog::RadiansToDegrees);
        }
        ShowWindowTexts();
        unit_ = grid3d_->angleMode == mvdirectx3dgrid::RADIANS ? UNIT_RADIANS : UNIT_DEGREES;
    }
    // Mapping comes last because ComputeMap reads the angle in the grid's unit: an unconverted 90
    // would be taken as 90 radians.
    mv3dtransformationobject::Recalculate();
}

int mv3drotationtransformationobject::Edit(TWindow* parent, mvstring&) {
    // Without a grid there is no unit to read the typed angle in, so the dialog is not opened.
    if (grid3d_ == nullptr) {
        return IDCANCEL;
    }
    angle_.parameter.evaluator.SetAngleMode(grid3d_->angleMode, true);
    return angle_.Edit(parent, EnterAngleStringId, AngleStringId, mvstring());
}

void mv3drotationtransformationobject::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(constants_);
}

void mv3drotationtransformationobject::ApplyAnimationTexts() {
    if (grid3d_ != nullptr) {
        angle_.ApplyTexts();
    }
}

mvstring mv3drotationtransformationobject::GetDetailsText(int flags) {
    if (grid3d_ == nullptr) {
        return mvstring();
    }
    mvstring details = (flags & DetailsWithoutName) != 0 ? mvstring() : GetName() + mvstring(u": ");
    const double angle = angle_.parameter.GetValue();
    details += mvstring((flags & DETAILS_RIGHT_TO_LEFT) != 0 ? u"\u0647\u0640" : u"\u03B8") + mvstring(u"=");
    // Radians are written as a multiple of π, degrees as a plain number with the sign, both to the
    // page's precision.
    details += IsRadians() ? mvnumericutilities().FormatPiMultiple(angle, grid3d_->precision, 0)
                           : mvstring(angle, grid3d_->precision) + mvstring(u"\u00B0");
    return details + mvstring(u"\t") + mv3daxisobject::GetDetailsText(flags);
}

// A new rotation takes the unit's own angle and step; one read from a page
// keeps what it stored and learns only the unit.
void mv3drotationtransformationobject::Set3dGrid(mvdirectx3dgrid* grid) {
    mv3dtransformationobject::Set3dGrid(grid);
    // A later grid with another unit changes nothing here; Recalculate finds the difference and
    // converts.
    if (grid == nullptr || unit_ != UNIT_UNKNOWN) {
        return;
    }
    unit_ = grid->angleMode == mvdirectx3dgrid::RADIANS ? UNIT_RADIANS : UNIT_DEGREES;
    if (!valuesRead_) {
        angle_.parameter.SetValue(unit_ == UNIT_RADIANS ? RadiansAngle : DegreesAngle);
        angle_.step = unit_ == UNIT_RADIANS ? RadiansStep : DegreesStep;
    }
    if (mvparameteranimationdialog* window = angle_.window.Get()) {
        // The default range depends on the unit, so this has to follow the assignment of unit_.
        window->SetDefaultRange(AngleRangeFlags, unit_);
    }
}

void mv3drotationtransformationobject::OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) {
    // A constant that the object does not hold cannot change the angle, so the image is left
    // alone.
    if (constants_.Contains(name) == 0) {
        return;
    }
    // The angle is evaluated before FollowChange, so that whatever follows sees the new value, and
    // the window's texts are refreshed last.
    angle_.parameter.EvaluateIfTextual();
    FollowChange(*this, device, false);
    ShowWindowTexts();
}

int mv3drotationtransformationobject::EditAnimation3d(IDirect3DDevice9*, TWindow* parent, mvstring&) {
    if (grid3d_ == nullptr) {
        return 0;
    }
    return angle_.OpenWindow(*this, parent, 0, AngleStringId, [this](mvparameteranimationdialog& made) {
        made.SetDefaultRange(AngleRangeFlags, unit_);
    });
}

void mv3drotationtransformationobject::Animate(IDirect3DDevice9* device, int mode, double value) {
    if (grid3d_ == nullptr) {
        return;
    }
    // The step changes the stored angle first; FollowChange then works from the new value.
    angle_.Step(mode, value);
    FollowChange(*this, device, true);
}

// New operations

int mv3drotationtransformationobject::SetAngleText(const mvstring& text) {
    // Without a grid the evaluator keeps the angle mode it has, and the text is still taken.
    if (grid3d_ != nullptr) {
        angle_.parameter.evaluator.SetAngleMode(grid3d_->angleMode, true);
    }
    return angle_.SetText(text);
}

mvstring mv3drotationtransformationobject::AngleText(double angle) const {
    // IsRadians is true only with a grid, so grid3d_ can be read inside this branch. Without a
    // grid the angle is written in degrees.
    if (IsRadians()) {
        return mvnumericutilities().FormatPiMultiple(angle, grid3d_->precision, 0);
    }
    return mvstring(angle) + mvstring(u"\u00B0");
}

// Helpers

// v' = c + R (v - c): the turn about the axis through its point nearest
// the origin.
int mv3drotationtransformationobject::ComputeMap(D3DXMATRIX* map) {
    // The D3DX rotations take radians. Without a grid the value counts as degrees, as in
    // AngleText.
    const double angle = angle_.parameter.GetValue() * (IsRadians() ? 1.0 : DegreeFactor);
    const auto theta = static_cast<float>(angle);
    switch (constructionVariant_) {
    case ABOUT_X:
        D3DXMatrixRotationX(map, theta);
        return MAP_READY;
    case ABOUT_Y:
        D3DXMatrixRotationY(map, theta);
        return MAP_READY;
    case ABOUT_Z:
        D3DXMatrixRotationZ(map, theta);
        return MAP_READY;
    default:
        break;
    }
    // The cast holds because AcceptSecondParent lets in only straight lines.
    auto* line = static_cast<mv3dstraightlinebaseobject*>(GetSecondParent());
    if (line == nullptr) {
        return MAP_IDENTITY;
    }
    double x = 0.0, y = 0.0, z = 0.0, dx = 0.0, dy = 0.0, dz = 0.0;
    line->GetPointAndComponents(&x, &y, &z, &dx, &dy, &dz);
    const D3DXVECTOR3 p(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    const D3DXVECTOR3 u(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz));
    const float uu = D3DXVec3Dot(&u, &u);
    // A line without direction has no axis to turn about, and uu is a divisor below. The negated
    // test also stops NaN.
    if (!(uu > 0.0f)) {
        return MAP_IDENTITY;
    }
    // Removes from p its part along u, which leaves the line's point nearest the origin: p = (3,
    // 0, 4) and u = (0, 0, 2) give a dot product of 8, uu = 4 and c = p - 2u = (3, 0, 0).
    const D3DXVECTOR3 c = p + u * (-D3DXVec3Dot(&p, &u) / uu);
    D3DXMATRIX toCentre;
    D3DXMATRIX turn;
    D3DXMATRIX back;
    // D3DX multiplies row vectors, so the product below applies its factors from left to right.
    // With c = (3, 0, 0) and 90 degrees about z, the point (4, 0, 0) goes to (1, 0, 0), then (0,
    // 1, 0), then (3, 1, 0).
    D3DXMatrixTranslation(&toCentre, -c.x, -c.y, -c.z);
    D3DXMatrixRotationAxis(&turn, &u, theta);
    D3DXMatrixTranslation(&back, c.x, c.y, c.z);
    *map = toCentre * turn * back;
    return MAP_READY;
}

mv3daxisobject* mv3drotationtransformationobject::AcceptSecondParent(mvaxisobject* parent) {
    // Gives null for a parent that is no straight line.
    return dynamic_cast<mv3dstraightlinebaseobject*>(parent);
}

bool mv3drotationtransformationobject::IsRadians() const {
    return grid3d_ != nullptr && grid3d_->angleMode == mvdirectx3dgrid::RADIANS;
}

void mv3drotationtransformationobject::ShowWindowTexts() {
    mvparameteranimationdialog* window = angle_.window.Get();
    // A window that is closed or hidden is passed over.
    if (window != nullptr && window->GetHandle() != nullptr && window->IsWindowVisible()) {
        window->ShowObjectTexts();
    }
}

// Persistence
//
// Record, version 4:
//   word32 1 and the mv3dgroupobject record (parents: the source, the axis
//     line in variant 3, then any points)
//   the angle's constants (embedded mvconstantlist)
//   the angle (embedded mvevaluatedparameter), double step
//   word32 angle unit (-1 not yet known, 0 degrees, 1 radians)
//   the "Adjust Parameter" window: word32 present, then its record
// Version 1 has no constants, unit or window; 2 adds the constants; 3 the
// window. A record without the unit learns it at the next page grid and
// keeps its angle and step.

void mv3drotationtransformationobject::Streamer::Write(opstream& os) const {
    const mv3drotationtransformationobject& rotation = *GetObject();
    WriteBaseObject<mv3dgroupobject>(&rotation, os);
    // Read takes the parts in this same order, so a change here needs a new version and a matching
    // branch there.
    WriteEmbeddedObject(os, rotation.constants_);
    WriteEmbeddedObject(os, rotation.angle_.parameter);
    os.writeDouble(rotation.angle_.step);
    os.writeWord32(static_cast<uint32_t>(rotation.unit_));
    rotation.angle_.WriteWindow(os);
}

int mv3drotationtransformationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3drotationtransformationobject& rotation = *GetObject();
    if (ReadBaseObject<mv3dgroupobject>(&rotation, is) != PS_OK) {
        return is.result();
    }
    mvevaluatedparameter& angle = rotation.angle_.parameter;
    // The angle's formula refers to this object's own constants, so the evaluator is given the
    // list before the angle is read.
    angle.evaluator.SetConstantList(&rotation.constants_);
    if (classVersion >= 2 && ReadEmbeddedObject(is, rotation.constants_) != PS_OK) {
        return is.result();
    }
    if (ReadEmbeddedObject(is, angle) != PS_OK) {
        return is.result();
    }
    rotation.angle_.step = is.readDouble();
    rotation.unit_ = UNIT_UNKNOWN;
    if (classVersion >= 4) {
        const auto unit = static_cast<int32_t>(is.readWord32());
        // The -1 of an unknown unit comes back through the signed cast, and a value outside the
        // three known ones also becomes UNIT_UNKNOWN, which leaves the unit to the first grid.
        rotation.unit_ = unit == UNIT_DEGREES || unit == UNIT_RADIANS ? unit : UNIT_UNKNOWN;
    }
    // Keeps Set3dGrid from overwriting the stored angle and step with the defaults when the record
    // brought no unit.
    rotation.valuesRead_ = true;
    rotation.flags_ &= ~FLAG_DRAGGABLE;
    if (classVersion >= 3 && is.good()) {
        rotation.angle_.ReadWindow(is, rotation);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3drotationtransformationobject);
REGISTER_3D_OBJECT_TYPE(mv3drotationtransformationobject, mv3drotationtransformationobject::TYPE_ROTATION);
