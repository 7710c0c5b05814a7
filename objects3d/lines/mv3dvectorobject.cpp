/*
 * Implements a 3D vector that hangs on a start point and has three components, each a text that
 * may use constants. Edit takes the components directly or as r, theta and phi; polar entry is
 * turned into component texts, so the geometry works from dx_, dy_ and dz_ in both cases.
 * ComputeLine copies the start point into the tail parameters, and the text, mesh and head
 * calculations call it before they use the tail. BuildMesh makes the device objects that Render
 * and PickDistance use, and the streamer keeps the texts, constants and entry mode.
 */
#include "objects3d/lines/mv3dvectorobject.h"

#include <cmath>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "expressions/mvfactortext.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvectordialog.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winuser.h"
#include "scene3d/mv3dgridsnap.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

constexpr int VectorNameStringId = 15228;
// A vector thinner than this (in points) is drawn as a line.
constexpr double ThinLimit = 0.25;
// The thin sizes are in scene units. The shaft radius still matters for a vector drawn as a line,
// because its tube is built for picking.
constexpr float ThinShaftRadius = 0.015f;
constexpr float ThinHeadRadius = 0.04f;
constexpr float ThinHeadLength = 0.07f;
constexpr UINT Slices = 32;
// Details flags.
enum : int { DETAILS_TEXTS = 0x1 };

} // namespace

// Construction

mv3dvectorobject::mv3dvectorobject() : r_(1.0), theta_(0.0), phi_(0.0) {
    // mv3dvectorcursor tests this flag before it treats its parent as a vector.
    flags_ |= FLAG_VECTOR;
}

mv3dvectorobject::mv3dvectorobject(StreamableInit)
    : mv3dstraightlinebaseobject(streamableInit), constants_(streamableInit), r_(1.0), theta_(0.0),
      phi_(0.0) {}

mv3dvectorobject::~mv3dvectorobject() {
    Refresh();
}

// Overridden operations

mvstring mv3dvectorobject::GetName() const {
    return mvstring::LoadLanguageText(VectorNameStringId);
}

void mv3dvectorobject::Recalculate() {
    mv3dstraightlinebaseobject::Recalculate();
    // The work below is needed just when the page's angle unit has changed since the components
    // were last parsed: sin(90) means something else in degrees than in radians.
    if (grid3d_ == nullptr || PageAngleUnit() == angleModeSeen) {
        return;
    }
    for (int index = 0; index < 3; ++index) {
        mvevaluatedparameter& component = Component(index);
        component.evaluator.SetAngleMode(PageAngleUnit(), true);
        component.Reparse();
        component.EvaluateIfTextual();
    }
    // The points and objects that depend on the vector are recalculated after all three components
    // have their new values.
    RecalculateDependents3d(nullptr, 0);
    // Remembering the unit lets the next Recalculate return early.
    angleModeSeen = PageAngleUnit();
}

// Returns 1 when new texts were accepted, and 2 without a grid or on cancel. The vector is not
// changed before the dialog has closed with OK.
int mv3dvectorobject::Edit(TWindow* parent, mvstring&) {
    if (grid3d_ == nullptr) {
        return 2;
    }
    mv3dvectordialog::mvtransfer transfer;
    for (int index = 0; index < 3; ++index) {
        transfer.texts[index] = mvequationstring(Component(index).GetText());
    }
    // A vector typed in polar form shows its polar texts again as typed. Otherwise the polar
    // fields are filled with numbers converted from the present components.
    if (polarEntry != 0) {
        for (int index = 0; index < 3; ++index) {
            transfer.texts[3 + index] = mvequationstring(polar_[index]->GetText());
        }
        transfer.cartesian = 0;
        transfer.polar = 1;
    } else {
        double r = dx_.GetValue(), theta = dy_.GetValue(), phi = dz_.GetValue();
        // Converts in place: the three variables go in as x, y, z and come out as r, theta, phi.
        grid3d_->CartesianToSpherical(&r, &theta, &phi);
        mvstring angle;
        transfer.texts[3] = mvequationstring(mvstring(r));
        transfer.texts[4] =
            mvequationstring(*grid3d_->FormatValue(&angle, theta, mvdirectx3dgrid::KIND_ANGLE));
        transfer.texts[5] = mvequationstring(*grid3d_->FormatValue(&angle, phi, mvdirectx3dgrid::KIND_ANGLE));
    }
    mv3dvectordialog dialog(parent, &transfer);
    if (dialog.Execute() != IDOK) {
        return 2;
    }
    // These are the Cartesian texts as typed; polar entry replaces them below.
    mvstring components[3] = {transfer.texts[0], transfer.texts[1], transfer.texts[2]};
    mvstring scanned = components[0] + components[1] + components[2];
    polarEntry = transfer.polar != 0 ? 1 : 0;
    if (polarEntry != 0) {
        PolarComponentTexts(transfer.texts[3], transfer.texts[4], transfer.texts[5], components);
        // Constants are looked for in the texts the user typed, not in the component formulas
        // generated from them.
        scanned = transfer.texts[3] + transfer.texts[4] + transfer.texts[5];
    }
    // The constant list is brought up to date before any SetText, so that the new texts can refer
    // to its entries.
    if (constants_.UpdateFromText(scanned, mvstring(), true) != mvconstantlist::NO_CONSTANTS) {
        constants_.GetInstance()->SortByName();
        constants_.GetInstance()->MoveTo(0);
    }
    if (polarEntry != 0) {
        for (int index = 0; index < 3; ++index) {
            // The constant list and angle unit are set before the text, so that the text is read
            // with both in force. The components below follow the same order.
            polar_[index]->evaluator.SetConstantList(&constants_);
            polar_[index]->evaluator.SetAngleMode(PageAngleUnit(), true);
            polar_[index]->SetText(transfer.texts[3 + index]);
        }
    }
    for (int index = 0; index < 3; ++index) {
        Component(index).evaluator.SetConstantList(&constants_);
        Component(index).evaluator.SetAngleMode(PageAngleUnit(), true);
        Component(index).SetText(components[index]);
    }
    // The texts have just been set in this unit, so Recalculate need not parse them again.
    angleModeSeen = PageAngleUnit();
    return 1;
}

void mv3dvectorobject::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(constants_);
}

void mv3dvectorobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // An object of another class leaves the vector without a start point.
        start_ = dynamic_cast<mv3dcursor*>(parent);
    }
}

// A start point that goes leaves the vector without one.
void mv3dvectorobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == start_) {
        start_ = nullptr;
    }
}

mvaxisobject* mv3dvectorobject::GetParent(int) const {
    return start_;
}

// "Vector: [1, 2, 3]" or, typed in polar form, "Vector: [r, θ, φ] = [...]",
// a tab, then the dependant's details.
mvstring mv3dvectorobject::GetDetailsText(int flags) {
    // ComputeLine also refreshes the tail. Without a start point there is no text at all.
    if (grid3d_ == nullptr || ComputeLine() <= 0) {
        return mvstring();
    }
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    mvstring details;
    if ((flags & DETAILS_NO_NAME) == 0) {
        details = GetName() + mvstring(u": ");
    }
    mvevaluatedparameter* components[3] = {&dx_, &dy_, &dz_};
    // Polar entry lists r, theta and phi instead of the components, in the same bracketed form.
    mvevaluatedparameter* const* shown = polarEntry != 0 ? polar_ : components;
    if (polarEntry != 0) {
        // Right-to-left text takes Arabic letters for r and theta, and a right-to-left mark after
        // phi.
        const bool rightToLeft = (flags & DETAILS_RIGHT_TO_LEFT) != 0;
        details += mvstring(u"[") + mvstring(rightToLeft ? u"\u0631" : u"r") + separator +
                   mvstring(rightToLeft ? u"\u0647\u0640" : u"\u03B8") + separator +
                   mvstring(rightToLeft ? u"\u03C6\u200F" : u"\u03C6") + mvstring(u"] = ");
    }
    details += u'[';
    for (int index = 0; index < 3; ++index) {
        if (index > 0) {
            details += separator;
        }
        // With DETAILS_TEXTS the formulas appear as entered, otherwise their values in the grid's
        // precision.
        details += (flags & DETAILS_TEXTS) != 0 ? shown[index]->GetText()
                                                : mvstring(shown[index]->GetValue(), grid3d_->precision);
    }
    details += mvstring(u"]\t");
    return details + mv3daxisobject::GetDetailsText(flags);
}

// The device objects

HRESULT mv3dvectorobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    const HRESULT clipping = CreateClipTexture(device);
    if (clipping != 0) {
        return clipping;
    }
    // Builds when none of the three objects exists. A remaining one means that the vector is
    // already built, and building again would overwrite its pointer.
    if (vertexBuffer_ == nullptr && mesh_ == nullptr && headMesh_ == nullptr && device != nullptr) {
        BuildMesh(device);
    }
    return mv3daxisobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dvectorobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    // The head belongs to this class and is released here, while the shaft's buffer and mesh are
    // left to the base call.
    ReleaseHead();
    const int released = ReleaseClipTexture();
    if (released != 0) {
        return released;
    }
    return mv3dstraightlinebaseobject::InvalidateDeviceObjects(device, flags);
}

HRESULT mv3dvectorobject::Render(IDirect3DDevice9* device, int flags) {
    const int clipping = BeginBoxClipping(device);
    if (clipping != 0) {
        return clipping;
    }
    D3DMATERIAL9 material;
    // Starts from the device's current material so that its specular, emissive and power values
    // stay as they are; just diffuse and ambient are replaced.
    device->GetMaterial(&material);
    const TColor colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const D3DCOLORVALUE value{colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f, 1.0f};
    material.Diffuse = value;
    material.Ambient = value;
    device->SetMaterial(&material);
    if (IsThin() && vertexBuffer_ != nullptr) {
        device->SetFVF(Vertex3dFormat);
        // The line's vertices have no useful normals and carry their own colour, so lighting is
        // off. That colour is fixed in BuildMesh, and a new one shows after a rebuild.
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetStreamSource(0, vertexBuffer_, 0, sizeof(mv3dvertex));
        device->DrawPrimitive(D3DPT_LINELIST, 0, 1);
    } else if (!IsThin() && mesh_ != nullptr) {
        // A thick shaft is a lit mesh and takes its colour from the material set above.
        device->SetRenderState(D3DRS_LIGHTING, TRUE);
        mesh_->DrawSubset(0);
    }
    if (headMesh_ != nullptr) {
        // The head is a lit mesh in both cases, so lighting must come back on after a thin shaft.
        device->SetRenderState(D3DRS_LIGHTING, TRUE);
        headMesh_->DrawSubset(0);
    }
    // Closes what BeginBoxClipping opened, before the base draws anything.
    EndBoxClipping(device);
    return mv3daxisobject::Render(device, flags);
}

double mv3dvectorobject::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    const double shaft = mv3dstraightlinebaseobject::PickDistance(origin, direction);
    // A negative distance is a miss. The head is tested just when the shaft is missed, so a hit on
    // the shaft wins even where the head lies nearer.
    if (shaft >= 0 || headMesh_ == nullptr) {
        return shaft;
    }
    BOOL hit = FALSE;
    float distance = 0;
    if (D3DXIntersect(headMesh_, origin, direction, &hit, nullptr, nullptr, nullptr, &distance, nullptr,
                      nullptr) == D3D_OK &&
        hit) {
        return static_cast<double>(distance);
    }
    return shaft;
}

// t along the driving axis gives the other two co-ordinates; the point is
// then kept between tail and head. With no component along the driving
// axis there is no t: the point sits at the tail.
int mv3dvectorobject::ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double*, double*,
                                     int flags) {
    if (snap == nullptr) {
        return -99;
    }
    const double point[3] = {x0_.GetValue(), y0_.GetValue(), z0_.GetValue()};
    const double direction[3] = {dx_.GetValue(), dy_.GetValue(), dz_.GetValue()};
    double* const values[3] = {x, y, z};
    if (!PlaceOnLine(snap, x, y, z, flags)) {
        for (int axis = 0; axis < 3; ++axis) {
            *values[axis] = point[axis];
        }
    }
    for (int other = 0; other < 3; ++other) {
        // The head is summed in single precision, as mv3dvectorcursor does it, so both agree on
        // where the vector ends.
        const auto tail = static_cast<float>(point[other]);
        const float head = tail + static_cast<float>(direction[other]);
        // A negative component puts the head below the tail. Tail 1 and component -3 give the
        // range -2 to 1, and a value of 4 becomes 1. A zero component leaves the tail's value
        // alone.
        const double low = std::fmin(tail, head);
        const double high = std::fmax(tail, head);
        *values[other] = std::fmin(std::fmax(*values[other], low), high);
    }
    return 0;
}

void mv3dvectorobject::OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) {
    if (constants_.Contains(name) == 0) {
        return;
    }
    // Components and polar parameters are both evaluated again, so the geometry and the polar
    // details text stay in step.
    for (int index = 0; index < 3; ++index) {
        Component(index).EvaluateIfTextual();
        polar_[index]->EvaluateIfTextual();
    }
    FollowChange(*this, device, false);
}

// The shaft (a line when thin, a cylinder always, for picking) and the
// arrowhead at the middle, both turned from z onto the vector.
HRESULT mv3dvectorobject::BuildMesh(IDirect3DDevice9* device) {
    // Having nothing to build counts as success: the result is 0 and no device object is made.
    if (grid3d_ == nullptr || ComputeLine() < 1) {
        return 0;
    }
    D3DXVECTOR3 tail, components;
    start_->GetPosition(&tail);
    GetVector3(&components);
    firstEnd_ = tail;
    secondEnd_ = D3DXVECTOR3(tail.x + components.x, tail.y + components.y, tail.z + components.z);
    D3DXVECTOR3 sceneTail, sceneHead;
    // The ends are kept in page co-ordinates, while the meshes are made in scene co-ordinates.
    grid3d_->ToScene(&sceneTail, &firstEnd_);
    grid3d_->ToScene(&sceneHead, &secondEnd_);
    if (IsThin()) {
        const TColor colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
        const D3DCOLOR argb = D3DCOLOR_ARGB(0xFF, colour.Red(), colour.Green(), colour.Blue());
        const mv3dvertex line[2] = {{sceneTail.x, sceneTail.y, sceneTail.z, 0, 0, 0, argb},
                                    {sceneHead.x, sceneHead.y, sceneHead.z, 0, 0, 0, argb}};
        const HRESULT result = CreateVertexBuffer3d(device, line, 2, &vertexBuffer_);
        if (result < 0) {
            return result;
        }
    }
    D3DXMATRIX placement;
    float length = 0;
    if (!PlaceAlongSegment(&placement, sceneTail, sceneHead, &length)) {
        return 0; // a zero vector has no direction to draw along
    }
    // A thickness of 1 gives a radius of 0.015, and below it a head of radius 4 * 0.015 = 0.06 and
    // length 6 * 0.015 = 0.09.
    const float radius =
        IsThin() ? ThinShaftRadius : static_cast<float>(drawOptions_.lineThickness / 100 * 1.5);
    HRESULT result = CreateTube3d(device, radius, sceneTail, sceneHead, 0, Slices, &mesh_);
    if (result < 0) {
        return result;
    }
    const float headRadius = IsThin() ? ThinHeadRadius : 4 * radius;
    const float headLength = IsThin() ? ThinHeadLength : 6 * radius;
    // An end radius of 0 makes the cylinder a cone. D3DX builds it about the origin with the tip
    // towards +z, and the placement then turns and moves it.
    result = D3DXCreateCylinder(device, headRadius, 0.0f, headLength, Slices, 1, &headMesh_, nullptr);
    if (result < 0) {
        return result;
    }
    return PlaceMesh(headMesh_, placement);
}

// Returns 1 after refreshing the tail, or 0 without a start point, in which case the tail
// parameters keep their last values.
int mv3dvectorobject::ComputeLine() {
    if (start_ == nullptr) {
        return 0;
    }
    x0_.SetValue(start_->Coordinate(0).GetValue());
    y0_.SetValue(start_->Coordinate(1).GetValue());
    z0_.SetValue(start_->Coordinate(2).GetValue());
    return 1;
}

// New operations

void mv3dvectorobject::GetVector3(D3DXVECTOR3* out) {
    // The components do not depend on the start point, so they are returned whatever ComputeLine
    // finds.
    ComputeLine();
    *out = D3DXVECTOR3(static_cast<float>(dx_.GetValue()), static_cast<float>(dy_.GetValue()),
                       static_cast<float>(dz_.GetValue()));
}

void mv3dvectorobject::GetTail(D3DXVECTOR3* out) {
    ComputeLine();
    *out = D3DXVECTOR3(static_cast<float>(x0_.GetValue()), static_cast<float>(y0_.GetValue()),
                       static_cast<float>(z0_.GetValue()));
}

bool mv3dvectorobject::IsThin() const {
    // Converts the thickness from millimetres to points. The limit itself still counts as thin.
    return drawOptions_.lineThickness / mvaxisobjectdrawoptions::MillimetresPerPoint <= ThinLimit;
}

// Builds x = r cos(phi) cos(theta), y = r cos(phi) sin(theta) and z = r sin(phi) as text, so
// constants in the entry stay live. Phi is measured up from the xy plane: r = 2, theta = 0 and phi
// = 90 degrees give (0, 0, 2). The angles sit inside the function brackets, while r is a bare
// factor and goes through FactorText first.
void mv3dvectorobject::PolarComponentTexts(const mvstring& r, const mvstring& theta, const mvstring& phi,
                                           mvstring texts[3]) {
    const mvstring length = FactorText(r);
    const mvstring cosPhi = mvstring(u"cos(") + phi + mvstring(u")");
    texts[0] = length + cosPhi + mvstring(u"cos(") + theta + mvstring(u")");
    texts[1] = length + cosPhi + mvstring(u"sin(") + theta + mvstring(u")");
    texts[2] = length + mvstring(u"sin(") + phi + mvstring(u")");
}

// Helpers

int32_t mv3dvectorobject::PageAngleUnit() const {
    // Without a grid the unit is degrees, and any grid mode other than degrees counts as radians.
    return grid3d_ != nullptr && grid3d_->angleMode != mvdirectx3dgrid::DEGREES ? mvdirectx3dgrid::RADIANS
                                                                                : mvdirectx3dgrid::DEGREES;
}

void mv3dvectorobject::ReleaseHead() {
    // The pointer has to end up null, because RestoreDeviceObjects builds again just when it finds
    // no head.
    ReleaseAndClear(headMesh_);
}

// Persistence
//
// Record, version 4: word32 1 and the line-base part (its mv3daxisobject
// part and the six parameters); the constant list; r, theta, phi (embedded
// mvevaluatedparameter records); word32 polar entry and angle mode seen.
// Version 1 holds the line-base part only; 2 adds the constants; 3 adds r,
// theta, phi and the polar entry. From version 2 on the parameters are
// bound to the constant list.

void mv3dvectorobject::Streamer::Write(opstream& os) const {
    // The order of writing is the record's format, and Read must take the parts in the same order.
    const mv3dvectorobject& vector = *GetObject();
    WriteBaseObject<mv3dstraightlinebaseobject>(&vector, os);
    WriteEmbeddedObject(os, vector.constants_);
    for (const mvevaluatedparameter* parameter : vector.polar_) {
        WriteEmbeddedObject(os, *parameter);
    }
    os.writeWord32(static_cast<uint32_t>(vector.polarEntry));
    os.writeWord32(static_cast<uint32_t>(vector.angleModeSeen));
}

int mv3dvectorobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dvectorobject& vector = *GetObject();
    if (ReadBaseObject<mv3dstraightlinebaseobject>(&vector, is) != PS_OK) {
        return is.result();
    }
    // A start point that cannot be kept after reading is dropped at once, so the vector does not
    // hold on to it.
    if (!KeepsReadParent(is, vector, vector.start_)) {
        vector.RemoveParent(vector.start_, 0);
    }
    if (classVersion < 2) {
        return is.result();
    }
    if (ReadEmbeddedObject(is, vector.constants_) != PS_OK) {
        return is.result();
    }
    // The six parameters were read with the base part, before the constants were there, so they
    // are bound to the list and parsed again now.
    for (int index = 0; index < 6; ++index) {
        vector.Parameters(index)->evaluator.SetConstantList(&vector.constants_);
        vector.Parameters(index)->Reparse();
    }
    if (classVersion < 3) {
        return is.result();
    }
    for (mvevaluatedparameter* parameter : vector.polar_) {
        // The constants are already read at this point, so binding comes before reading and no
        // second parse is needed.
        parameter->evaluator.SetConstantList(&vector.constants_);
        if (ReadEmbeddedObject(is, *parameter) != PS_OK) {
            return is.result();
        }
    }
    vector.polarEntry = static_cast<int32_t>(is.readWord32());
    // With an older record the member keeps the value it had, and Recalculate compares the page's
    // unit with that.
    if (classVersion >= 4) {
        vector.angleModeSeen = static_cast<int32_t>(is.readWord32());
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dvectorobject);
REGISTER_3D_OBJECT_TYPE(mv3dvectorobject, mv3dvectorobject::TYPE_VECTOR);
