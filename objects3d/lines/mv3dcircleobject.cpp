/*
 * Places a circle in space from points, a vector or a typed radius, and serves it as a parametric
 * curve with one function of the angle t for each coordinate. Recalculate drives the work: it
 * finds the plane's normal, then the centre in a frame turned so that this normal is z, and from
 * both makes the placement matrix and, unless it was typed, the radius. Evaluation and the formula
 * text read that matrix and radius, and give nothing while the circle is marked invalid. A circle
 * read from a stream needs a Recalculate before its points are right, because the matrix starts as
 * the identity.
 */
#include "objects3d/lines/mv3dcircleobject.h"

#include <cmath>

#include "core/mvequationstring.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "objects2d/constructions/mvmatrix.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "ui/mv3dparameteranimationdialog.h"

namespace {

constexpr int CircleNameStringId = 15264;
constexpr int InvalidStringId = 16300;
constexpr int EnterRadiusStringId = 16055;
constexpr int RadiusStringId = 16205;
// Returned by the coordinate functions while there is no grid or no valid circle; the output value
// is then left untouched.
constexpr int CircleNotDefined = -99;
constexpr double DefaultRadius = 1.0;
// Draw options: no gradient fill, transparency allowed.
constexpr int32_t CircleCapabilities = 2;
// Slopes closer than this count as one line.
constexpr double SameSlope = 1e-10;
enum : int { DETAILS_FORMULAS = 0x1 };

// The point must not be null. FindNormal and FindTurnedCentre check the slots they need, and
// Recalculate reads a point only after both have succeeded.
D3DXVECTOR3 PositionOf(const mv3dcursor* point) {
    D3DXVECTOR3 position;
    point->GetPosition(&position);
    return position;
}

double Determinant3(const double (&rows)[3][3]) {
    return mvmatrix({rows[0][0], rows[0][1], rows[0][2], rows[1][0], rows[1][1], rows[1][2], rows[2][0],
                     rows[2][1], rows[2][2]},
                    3, 3)
        .Determinant();
}

} // namespace

// Construction

mv3dcircleobject::mv3dcircleobject() : radius_(DefaultRadius, constants_) {
    curveKind_ = mv3dcursor::KIND_CURVE;
    drawOptions_.capabilities = CircleCapabilities;
    // Set in both constructors, since the record does not hold the function that makes the tool
    // window.
    radius_.makeWindow = mv3dparameteranimationdialog::MakeFor;
    D3DXMatrixIdentity(&placement_);
}

mv3dcircleobject::mv3dcircleobject(StreamableInit)
    : mv3dparametriccurveexpression(streamableInit), constants_(streamableInit), centre_(streamableInit),
      radius_(DefaultRadius, constants_), normal_(streamableInit) {
    curveKind_ = mv3dcursor::KIND_CURVE;
    radius_.makeWindow = mv3dparameteranimationdialog::MakeFor;
    D3DXMatrixIdentity(&placement_);
}

// The window goes before the radius and constants it shows.
mv3dcircleobject::~mv3dcircleobject() {
    Refresh();
    radius_.window.Reset();
}

// Overridden operations

mvstring mv3dcircleobject::GetName() const {
    return mvstring::LoadLanguageText(CircleNameStringId);
}

// In single precision, as the placement is used. R turns the normal onto
// z; the centre is found in the turned frame and turned back.
void mv3dcircleobject::Recalculate() {
    // Marked invalid first and cleared only on the last line, so each early return leaves the
    // circle invalid.
    invalid_ = true;
    D3DXVECTOR3 normal;
    if (grid3d_ == nullptr || !FindNormal(&normal)) {
        return;
    }
    normal_ = mv3dpoint(normal.x, normal.y, normal.z);
    D3DXMATRIX back, turn;
    TurnZOnto(&back, normal);
    // The transpose of a pure rotation is its inverse, so no general inversion is needed.
    D3DXMatrixTranspose(&turn, &back);
    D3DXVECTOR3 turnedCentre;
    if (!FindTurnedCentre(turn, &turnedCentre)) {
        return;
    }
    D3DXMATRIX translation;
    D3DXMatrixTranslation(&translation, turnedCentre.x, turnedCentre.y, turnedCentre.z);
    // D3DX multiplies row vectors from the left, so the translation acts first: the flat circle is
    // moved to the turned centre, then turned into space. In the other order, the centre's turned
    // coordinates would be applied as if they were spatial ones.
    D3DXMatrixMultiply(&placement_, &translation, &back);
    D3DXVECTOR3 centre;
    D3DXVec3TransformCoord(&centre, &turnedCentre, &back);
    centre_ = mv3dpoint(centre.x, centre.y, centre.z);
    const int32_t variant = constructionVariant_;
    // A vector gives its length as the radius, so (0, 3, 4) makes 5. vector_ cannot be null here,
    // because FindNormal has already refused that case. A typed radius is left as it is.
    if (variant == ABOUT_VECTOR) {
        D3DXVECTOR3 components;
        vector_->GetVector3(&components);
        radius_.parameter.SetValue(D3DXVec3Length(&components));
    } else if (variant != TYPED_RADIUS) {
        // Point 0 lies on the circle in each variant that gets here. For three points any of them
        // would do, as all are equally far from the centre.
        const D3DXVECTOR3 through = PositionOf(points_[0]) - centre;
        radius_.parameter.SetValue(D3DXVec3Length(&through));
    }
    invalid_ = false;
}

int mv3dcircleobject::Edit(TWindow* parent, mvstring&) {
    // In the other variants the radius is derived, and the next Recalculate would overwrite an
    // edited value.
    if (constructionVariant_ != TYPED_RADIUS) {
        return IDCANCEL;
    }
    const int result = radius_.Edit(parent, EnterRadiusStringId, RadiusStringId, mvstring());
    if (result == IDOK) {
        flags_ |= FLAG_ANIMATABLE;
    }
    return result;
}

void mv3dcircleobject::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(constants_);
}

int mv3dcircleobject::EvaluateXAt(double* out, double t) {
    return Evaluate(0, t, out);
}

int mv3dcircleobject::EvaluateYAt(double* out, double t) {
    return Evaluate(1, t, out);
}

void mv3dcircleobject::ApplyAnimationTexts() {
    radius_.ApplyTexts();
}

double mv3dcircleobject::GetValue(int) {
    return radius_.parameter.GetValue();
}

double mv3dcircleobject::GetAltValue(int) {
    return radius_.step;
}

void mv3dcircleobject::SetParent(mvaxisobject* parent, int index) {
    // Index 1 means the vector in one variant and the second point in the others, so the variant
    // must be set before the parents are. An object of the wrong type is stored as null.
    if (index == 1 && constructionVariant_ == ABOUT_VECTOR) {
        vector_ = dynamic_cast<mv3dvectorobject*>(parent);
    } else if (index >= 0 && index < 3) {
        points_[index] = dynamic_cast<mv3dcursor*>(parent);
    }
}

void mv3dcircleobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent == nullptr) {
        return;
    }
    // The index is ignored and every slot holding the object is cleared, so a parent used twice
    // leaves no pointer behind.
    for (mv3dcursor*& point : points_) {
        if (point == parent) {
            point = nullptr;
        }
    }
    if (parent == vector_) {
        vector_ = nullptr;
    }
}

mvaxisobject* mv3dcircleobject::GetParent(int index) const {
    if (index == 1 && constructionVariant_ == ABOUT_VECTOR) {
        return vector_;
    }
    return index >= 0 && index < 3 ? points_[index] : nullptr;
}

mvstring mv3dcircleobject::GetDetailsText(int flags) {
    mvstring details;
    if (grid3d_ != nullptr) {
        if ((flags & DETAILS_NO_NAME) == 0) {
            details = GetName() + mvstring(u": ");
        }
        if (invalid_) {
            details += mvstring::LoadLanguageText(InvalidStringId);
        } else {
            // The separator follows the user's locale, so coordinates written with a decimal comma
            // can still be told apart.
            const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
            const int precision = grid3d_->precision;
            details += mvstring(u"C(") + mvstring(centre_.x, precision) + separator +
                       mvstring(centre_.y, precision) + separator + mvstring(centre_.z, precision) +
                       mvstring(u")  r = ") + mvstring(radius_.parameter.GetValue(), precision);
            if ((flags & DETAILS_FORMULAS) != 0) {
                details += mvstring(u"\r\n") + ParametricForm();
            }
        }
        details += mvstring(u"\t");
    }
    // Without a grid this is the whole text. The call names mvaxisobject directly, so a version in
    // a class between is passed over.
    return details + mvaxisobject::GetDetailsText(flags);
}

int mv3dcircleobject::EvaluateAtParameter(double* out, double t) {
    return Evaluate(2, t, out);
}

void mv3dcircleobject::OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) {
    // A constant the radius does not use changes nothing here. Otherwise the radius is evaluated
    // again before the change is passed on, so that what follows sees the new value.
    if (constants_.Contains(name) == 0) {
        return;
    }
    radius_.parameter.EvaluateIfTextual();
    FollowChange(*this, device, false);
}

int mv3dcircleobject::EditAnimation3d(IDirect3DDevice9*, TWindow* parent, mvstring&) {
    return radius_.OpenWindow(*this, parent, 0, RadiusStringId);
}

void mv3dcircleobject::Animate(IDirect3DDevice9* device, int mode, double value) {
    radius_.Step(mode, value);
    FollowChange(*this, device, true);
}

// New operations

// 2 xi cx + 2 yi cy - k = xi² + yi² for the three points, by Cramer's rule.
bool mv3dcircleobject::ComputeCircumcentre(double x1, double y1, double x2, double y2, double x3, double y3,
                                           double* cx, double* cy) {
    // Two equal points, or three on one vertical line, fix no circle. The vertical case is tested
    // apart because the slopes below cannot be formed for it.
    const bool coincide = (x1 == x2 && y1 == y2) || (x1 == x3 && y1 == y3) || (x2 == x3 && y2 == y3);
    if (coincide || (x1 == x2 && x1 == x3)) {
        return false;
    }
    // Both slopes are taken from the first point: (0, 0), (1, 1), (2, 2) give 1 and 1 and are
    // refused. If just one other point shares x1, the test is skipped, since distinct points
    // cannot then be in line.
    if (x2 != x1 && x3 != x1 && std::fabs((y2 - y1) / (x2 - x1) - (y3 - y1) / (x3 - x1)) < SameSlope) {
        return false;
    }
    const double x[3] = {x1, x2, x3};
    const double y[3] = {y1, y2, y3};
    double a[3][3], bx[3][3], by[3][3];
    for (int row = 0; row < 3; ++row) {
        // Each row is the circle's equation multiplied out, with k = cx² + cy² - r² as the third
        // unknown. That makes it linear in cx, cy and k.
        const double square = x[row] * x[row] + y[row] * y[row];
        const double entries[3] = {2 * x[row], 2 * y[row], -1};
        for (int column = 0; column < 3; ++column) {
            a[row][column] = bx[row][column] = by[row][column] = entries[column];
        }
        // Cramer's rule puts the right-hand side in the column of the unknown sought: 0 for cx, 1
        // for cy. k is not needed.
        bx[row][0] = square;
        by[row][1] = square;
    }
    // For (0, 0), (2, 0) and (0, 2) all three determinants are -16, so the centre is (1, 1). An
    // exact zero would divide by zero and is refused, with cx and cy left unset.
    const double determinant = Determinant3(a);
    if (determinant == 0) {
        return false;
    }
    *cx = Determinant3(bx) / determinant;
    *cy = Determinant3(by) / determinant;
    return true;
}

// Helpers

// A normal of no length (points in a line, a vector of no length, an
// upright circle whose radius runs along the plane's normal) gives no
// circle.
bool mv3dcircleobject::FindNormal(D3DXVECTOR3* normal) const {
    D3DXVECTOR3 n;
    switch (constructionVariant_) {
    case THROUGH_THREE_POINTS: {
        if (points_[0] == nullptr || points_[1] == nullptr || points_[2] == nullptr) {
            return false;
        }
        // Two sides of the triangle span the plane, and their cross product is its normal. The
        // order of the points decides which way it faces.
        const D3DXVECTOR3 first = PositionOf(points_[1]) - PositionOf(points_[0]);
        const D3DXVECTOR3 second = PositionOf(points_[2]) - PositionOf(points_[1]);
        D3DXVec3Cross(&n, &first, &second);
        break;
    }
    case ABOUT_VECTOR:
        if (vector_ == nullptr) {
            return false;
        }
        vector_->GetVector3(&n);
        break;
    default: {
        // A typed radius comes here too. The plane is that of the object point 0 belongs to, so a
        // point without such an object, or whose object has no plane, gives no circle.
        mv3daxisobject* plane = points_[0] != nullptr ? points_[0]->GetParentObject() : nullptr;
        double a = 0, b = 0, c = 0, d = 0;
        if (plane == nullptr || !plane->GetPlane(&a, &b, &c, &d)) {
            return false;
        }
        n = D3DXVECTOR3(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c));
        // The upright circle's plane holds both the radius and the plane's normal, so its own
        // normal is their cross product: (0, 0, 1) and a radius along (1, 0, 0) give (0, 1, 0).
        // Without point 1 the normal stays the plane's, but FindTurnedCentre then refuses the
        // circle.
        if (constructionVariant_ == PERPENDICULAR_TO_PLANE && points_[1] != nullptr) {
            const D3DXVECTOR3 along = PositionOf(points_[0]) - PositionOf(points_[1]);
            const D3DXVECTOR3 planeNormal = n;
            D3DXVec3Cross(&n, &planeNormal, &along);
        }
        break;
    }
    }
    const float length = D3DXVec3Length(&n);
    // Written as a negated comparison so that a length that is not a number is refused as well as
    // zero.
    if (!(length > 0) || !std::isfinite(length)) {
        return false;
    }
    D3DXVec3Normalize(normal, &n);
    return true;
}

bool mv3dcircleobject::FindTurnedCentre(const D3DXMATRIX& turn, D3DXVECTOR3* centre) const {
    switch (constructionVariant_) {
    case THROUGH_THREE_POINTS: {
        D3DXVECTOR3 turned[3];
        for (int index = 0; index < 3; ++index) {
            // After the turn the three points share one z, apart from rounding, so the problem
            // becomes flat: x and y go to ComputeCircumcentre, and the first point's z is kept.
            const D3DXVECTOR3 position = PositionOf(points_[index]);
            D3DXVec3TransformCoord(&turned[index], &position, &turn);
        }
        double cx = 0, cy = 0;
        if (!ComputeCircumcentre(turned[0].x, turned[0].y, turned[1].x, turned[1].y, turned[2].x, turned[2].y,
                                 &cx, &cy)) {
            return false;
        }
        *centre = D3DXVECTOR3(static_cast<float>(cx), static_cast<float>(cy), turned[0].z);
        return true;
    }
    case TYPED_RADIUS:
    case ABOUT_VECTOR: {
        if (points_[0] == nullptr) {
            return false;
        }
        const D3DXVECTOR3 position = PositionOf(points_[0]);
        D3DXVec3TransformCoord(centre, &position, &turn);
        return true;
    }
    default: {
        if (points_[1] == nullptr) {
            return false;
        }
        // In these variants point 1 is the centre and point 0 lies on the circle, the reverse of
        // the typed radius, where point 0 is the centre.
        const D3DXVECTOR3 position = PositionOf(points_[1]);
        D3DXVec3TransformCoord(centre, &position, &turn);
        return true;
    }
    }
}

int mv3dcircleobject::Evaluate(int axis, double t, double* out) const {
    if (grid3d_ == nullptr || invalid_) {
        return CircleNotDefined;
    }
    const auto r = static_cast<float>(radius_.parameter.GetValue());
    // t is an angle in radians in the circle's own flat frame, where t = 0 is (r, 0, 0) before
    // placing. axis must be 0, 1 or 2, as it indexes the placed point.
    const D3DXVECTOR3 flat(r * static_cast<float>(std::cos(t)), r * static_cast<float>(std::sin(t)), 0);
    D3DXVECTOR3 placed;
    D3DXVec3TransformCoord(&placed, &flat, &placement_);
    const float components[3] = {placed.x, placed.y, placed.z};
    *out = components[axis];
    return 0;
}

// x=a cos(t)+b sin(t)+c for each axis, from the placement's rows.
mvstring mv3dcircleobject::ParametricForm() const {
    static constexpr const char16_t* Names[3] = {u"x=", u"y=", u"z="};
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    // Rows 0 and 1 hold the directions of cos and sin, and row 3 the centre; row 2 drops out
    // because the flat circle has z = 0. With r = 2, centre (1, 2, 3) and no turn, x is 2cos(t) +
    // 0sin(t) + 1. The grid is read unchecked, so call this only after testing it, as
    // GetDetailsText does.
    const double r = radius_.parameter.GetValue();
    const int precision = grid3d_->precision;
    mvstring form;
    for (int axis = 0; axis < 3; ++axis) {
        mvequationstring component(mvstring(Names[axis]) + mvstring(r * placement_(0, axis), precision) +
                                   mvstring(u"cos(t)+") + mvstring(r * placement_(1, axis), precision) +
                                   mvstring(u"sin(t)+") + mvstring(placement_(3, axis), precision));
        component.TidyMathText(mvequationstring::TidyAll);
        if (axis > 0) {
            form += separator;
        }
        form += component;
    }
    return form;
}

// Persistence
//
// Record, version 1: word32 1 and the parametric curve's record (its
// mv3daxisobject part with the variant and parents); the centre and the
// normal (embedded mv3dpoint) around the radius (embedded
// mvevaluatedparameter); word32 1 while invalid, else 0. The placement,
// the radius's constants and step and the tool window are not stored: the
// next recalculation makes the placement, the step is 0.1 again and the
// constants come with the next edit. Other versions are not read.

void mv3dcircleobject::Streamer::Write(opstream& os) const {
    const mv3dcircleobject& circle = *GetObject();
    // The order of these writes is the record's format, and Read must take the parts in the same
    // order.
    WriteBaseObject<mv3dparametriccurveexpression>(&circle, os);
    WriteEmbeddedObject(os, circle.centre_);
    WriteEmbeddedObject(os, circle.radius_.parameter);
    WriteEmbeddedObject(os, circle.normal_);
    os.writeWord32(circle.invalid_ ? 1 : 0);
}

int mv3dcircleobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dcircleobject& circle = *GetObject();
    if (ReadBaseObject<mv3dparametriccurveexpression>(&circle, is) != PS_OK) {
        return is.result();
    }
    // This must follow the base part, which brings the variant that decides what slot 1 means. A
    // parent that is not to be kept is cleared from all its slots, and a null one makes
    // RemoveParent return at once.
    for (int index = 0; index < 3; ++index) {
        auto* parent = static_cast<mv3daxisobject*>(circle.GetParent(index));
        if (!KeepsReadParent(is, circle, parent)) {
            circle.RemoveParent(parent, index);
        }
    }
    if (ReadEmbeddedObject(is, circle.centre_) != PS_OK ||
        ReadEmbeddedObject(is, circle.radius_.parameter) != PS_OK ||
        ReadEmbeddedObject(is, circle.normal_) != PS_OK) {
        return is.result();
    }
    const uint32_t invalid = is.readWord32();
    // The flag is taken over only if its word was really read, so a stream that ends early does
    // not change it.
    if (is.good()) {
        circle.invalid_ = invalid != 0;
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dcircleobject);
REGISTER_3D_OBJECT_TYPE(mv3dcircleobject, mv3dcircleobject::TYPE_CIRCLE);
