/*
 * Turns a source shape's vertices about a centre point and keeps the angle in step with the page's
 * angle unit. Recalculate first lets FollowPageUnit bring the held angle into that unit, then maps
 * the vertices and notes the two radii that Draw later uses for the circles. SetAxis fixes the
 * unit on the first page, and unit_ records it from then on. The edit dialog and the animation
 * window both work on the same angle_, and the streamer saves it with its unit.
 */
#include "objects2d/constructions/mvrotationtransformationobject.h"

#include <cmath>

#include "core/mvangles.h"
#include "core/mvstreams.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvrotationtransformationdialog.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvanimationrange.h"
#include "ui/mvparameteranimationdialog.h"

namespace {

// Used both when the window is made and when SetAxis learns the unit, so the window gets the same
// kinds of range whichever happens first.
constexpr int AngleRangeFlags =
    mvanimationrange::MANUAL | mvanimationrange::BY_STEP | mvanimationrange::ANGLE;
constexpr int StepsPerAngle = 4; // a new rotation steps by a quarter of its angle

} // namespace

// Construction

mvrotationtransformationobject::mvrotationtransformationobject(mvgroupobject* source, double angle)
    : mvtwoparenttransformationobject(source), angle_(angle, angle / StepsPerAngle) {
    flags_ |= FLAG_ANIMATABLE;
    // The function captures this and reads grid_ at each call, so the text follows the current
    // page. It is valid only while the rotation stays at its address.
    angle_.adjustable.textOfValue = [this](double value) { return AngleText(value); };
}

mvrotationtransformationobject::mvrotationtransformationobject(StreamableInit)
    : mvtwoparenttransformationobject(streamableInit), angle_(streamableInit) {
    angle_.adjustable.textOfValue = [this](double value) { return AngleText(value); };
}

// Overridden operations, in the base's slot order

mvstring mvrotationtransformationobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvrotationtransformationobject::Recalculate() {
    // With a parent missing, the image keeps its last vertices and the radii their last values.
    if (!HasParents()) {
        return;
    }
    // Must run before the angle is read. An angle held as 90 degrees on a page now in radians
    // would otherwise be turned as 90 radians.
    FollowPageUnit();
    // Without a page the factor is 1, so the value counts as radians, as the constructor's default
    // angle does.
    const bool degrees = grid_ != nullptr && grid_->angleUnit == mvgrid::DEGREES;
    const double theta = angle_.GetValue() * (degrees ? mvangles::DegreesToRadians : 1.0);
    const double cosine = std::cos(theta);
    const double sine = std::sin(theta);
    // The cast is unchecked and relies on AcceptsSecondParent admitting nothing but an mvcursor as
    // the centre.
    const auto* centre = static_cast<const mvcursor*>(second_);
    const double cx = centre->GetX();
    const double cy = centre->GetY();
    bool first = true;
    MapSourcePairs([&](double x, double y) {
        // The offset from the centre is turned and the centre added back. With centre (1, 1) and
        // 90°, the point (3, 1) has offset (2, 0), which turns to (0, 2) and gives (1, 3).
        const mvpoint image((x - cx) * cosine - (y - cy) * sine + cx,
                            (x - cx) * sine + (y - cy) * cosine + cy, 0.0);
        if (showLines_ != 0) {
            const double distance = std::hypot(image.x - cx, image.y - cy);
            // The first vertex replaces both radii. Compared with old values instead, nearest_
            // could never rise above its initial 0 and farthest_ could never shrink. While the
            // lines are hidden neither is updated, so showing them needs a Recalculate before the
            // circles fit the image.
            nearest_ = first ? distance : std::fmin(nearest_, distance);
            farthest_ = first ? distance : std::fmax(farthest_, distance);
            first = false;
        }
        return image;
    });
}

int mvrotationtransformationobject::Edit(TWindow* parent, mvstring&) {
    if (grid_ == nullptr) {
        return IDCANCEL;
    }
    mvtransformationsettingstransfer transfer;
    transfer.parameter = mvequationstring(angle_.adjustable.ShownText());
    transfer.showConstructionLines = showLines_ != 0 ? BST_CHECKED : BST_UNCHECKED;
    mvrotationtransformationdialog dialog(parent, &transfer);
    const int result = dialog.Execute();
    // The dialog edits only the transfer copy, so any result but OK leaves the rotation as it was.
    if (result == IDOK) {
        TakeSettings(transfer.parameter, transfer.showConstructionLines == BST_CHECKED);
    }
    return result;
}

void mvrotationtransformationobject::SetAxis(mvgrid* grid) {
    mvtwoparenttransformationobject::SetAxis(grid);
    // Only an unknown unit is settled here. A rotation that already has one keeps it on a page
    // with another unit, and the next Recalculate converts the angle.
    if (grid == nullptr || unit_ != UNIT_UNKNOWN) {
        return;
    }
    unit_ = grid->angleUnit == mvgrid::RADIANS ? UNIT_RADIANS : UNIT_DEGREES;
    // Values read from a record are kept and merely take this page's unit. Others get the default
    // for it, 90 with step 22.5 or π/2 with step π/8.
    if (!valuesRead_) {
        angle_.adjustable.parameter.SetValue(unit_ == UNIT_RADIANS ? DefaultAngle : DegreesAngle);
        angle_.adjustable.step = unit_ == UNIT_RADIANS ? DefaultStep : DegreesStep;
    }
    // A window may already exist while the unit is unknown, as when Read restored one from a
    // record older than version 5. Its range can only be set now.
    if (mvparameteranimationdialog* window = GetAnimationWindow()) {
        window->SetDefaultRange(AngleRangeFlags, unit_);
    }
}

void mvrotationtransformationobject::Draw(TDC* dc, int mode, int drawMode) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    mvtwoparenttransformationobject::Draw(dc, mode, drawMode);
    // The centre is tested again because the shape may be drawn while this parent is missing.
    if (showLines_ == 0 || second_ == nullptr) {
        return;
    }
    const auto* centre = static_cast<const mvcursor*>(second_);
    // The radii come from the last Recalculate. Vertices at distances 2, 3 and 5 give circles of
    // radius 2 and 5; if all are equally far, the two circles coincide.
    for (const double radius : {nearest_, farthest_}) {
        DrawDashedEllipse(*dc, centre->GetX(), centre->GetY(), radius);
    }
}

int mvrotationtransformationobject::EditAnimation(TWindow* window, mvstring&) {
    if (grid_ == nullptr) {
        return 0;
    }
    // A window that is already open is kept with its range and counts as success.
    if (GetAnimationWindow() != nullptr && GetAnimationWindow()->GetHandle() != nullptr) {
        return 1;
    }
    return angle_.adjustable.OpenWindow(
        *this, window, AdjustAngleStringId, AngleStringId,
        [this](mvparameteranimationdialog& made) { made.SetDefaultRange(AngleRangeFlags, unit_); });
}

mvstring mvrotationtransformationobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    // Right-to-left text uses the Arabic letter heh with a lengthening stroke in place of θ.
    const mvstring symbol((flags & DETAILS_RIGHT_TO_LEFT) != 0 ? u"\u0647\u0640" : u"\u03B8");
    mvstring angle;
    if (grid_->angleUnit == mvgrid::RADIANS) {
        grid_->FormatPiMultiple(angle, angle_.GetValue());
    } else {
        // Degrees are rounded to the page's precision here, while AngleText writes the value
        // without it.
        angle = mvstring(angle_.GetValue(), grid_->precision) + mvstring(u"\u00B0");
    }
    return ValueDetails(flags, symbol + mvstring(u"=") + angle);
}

// New operations

void mvrotationtransformationobject::TakeSettings(const mvstring& angle, bool showConstructionLines) {
    // The mode is set before the text is handed over, so that an expression such as sin(30) is
    // worked out in the page's unit.
    if (grid_ != nullptr) {
        angle_.adjustable.parameter.evaluator.SetAngleMode(grid_->angleUnit, true);
    }
    angle_.adjustable.SetText(angle);
    showLines_ = showConstructionLines ? 1 : 0;
}

mvstring mvrotationtransformationobject::AngleText(double angle) const {
    // The page's unit decides the form, not unit_, so a caller must pass a value already converted
    // to the page's unit.
    if (grid_ != nullptr && grid_->angleUnit == mvgrid::RADIANS) {
        mvstring text;
        return grid_->FormatPiMultiple(text, angle);
    }
    return mvstring(angle) + mvstring(u"\u00B0");
}

// Helpers

bool mvrotationtransformationobject::AcceptsSecondParent(const mvaxisobject& parent) const {
    return dynamic_cast<const mvcursor*>(&parent) != nullptr;
}

void mvrotationtransformationobject::ParameterFollowedConstant() {
    ShowWindowTexts();
}

// A page that changed its unit: an angle typed over constants is evaluated
// again in the new mode (the constants keep their values); any other angle,
// and the step, are converted, so that the image stays where it was.
void mvrotationtransformationobject::FollowPageUnit() {
    // Nothing to convert without a page, before SetAxis has settled the unit, or when the units
    // agree, which is the usual case on each Recalculate.
    if (grid_ == nullptr || unit_ == UNIT_UNKNOWN || unit_ == grid_->angleUnit) {
        return;
    }
    const bool toRadians = grid_->angleUnit == mvgrid::RADIANS;
    // To radians, 90 becomes about 1.5708 and a step of 22.5 about 0.3927.
    const double factor = toRadians ? mvangles::DegreesToRadians : mvangles::RadiansToDegrees;
    mvevaluatedparameter& angle = angle_.adjustable.parameter;
    // Set before either branch, because the evaluation over constants below must already use the
    // new unit.
    angle.evaluator.SetAngleMode(grid_->angleUnit, true);
    if (angle_.constants.GetInstance()->GetCount() > 0) {
        angle.EvaluateIfTextual();
    } else {
        angle.SetValue(angle.GetValue() * factor);
        // The text is rewritten along with the value, or a later evaluation of "90" would give 90
        // radians.
        angle.text = AngleText(angle.GetValue());
    }
    angle_.adjustable.step *= factor;
    if (mvparameteranimationdialog* window = GetAnimationWindow()) {
        window->ConvertAngleUnits(toRadians ? mvparameteranimationdialog::DegreesToRadians
                                            : mvparameteranimationdialog::RadiansToDegrees);
    }
    // Marks the conversion as done. Left unchanged, the next Recalculate would convert again and
    // turn 1.5708 into about 0.0274.
    unit_ = grid_->angleUnit;
    ShowWindowTexts();
}

void mvrotationtransformationobject::ShowWindowTexts() {
    mvparameteranimationdialog* window = GetAnimationWindow();
    // A window that is closed or hidden is left alone.
    if (window != nullptr && window->GetHandle() != nullptr && window->IsWindowVisible()) {
        window->ShowObjectTexts();
    }
}

// Persistence
//
// Record, version 5:
//   the image's base part (word32 2, the shape record with the source, the
//     centre and the vertices as parents)
//   the constants (embedded mvconstantlist), the angle (embedded
//     mvevaluatedparameter, in the unit below), double step
//   double nearest and farthest distance, word32 show construction lines
//   word32 angle unit (0 degrees, 1 radians)
//   the "Adjust Angle" window: word32 present, then its record
// Older versions: 1 has the angle as a bare double and no constants; 2 the
// angle embedded; 3 adds the constants; 4 the window. Before 5 the angle is
// in the unit of the page the rotation was read on.

void mvrotationtransformationobject::Streamer::Write(opstream& os) const {
    // The order of writes is the record's layout and must match Read step by step.
    const mvrotationtransformationobject& rotation = *GetObject();
    WriteImageBase(rotation, os);
    rotation.angle_.WriteValue(os);
    os.writeDouble(rotation.nearest_);
    os.writeDouble(rotation.farthest_);
    os.writeWord32(static_cast<uint32_t>(rotation.showLines_));
    // An unknown unit of -1 is written as a word with all bits set, which Read turns back into
    // UNIT_UNKNOWN.
    os.writeWord32(static_cast<uint32_t>(rotation.unit_));
    rotation.angle_.WriteWindow(os);
}

int mvrotationtransformationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvrotationtransformationobject& rotation = *GetObject();
    if (ReadImageBase(rotation, is) != PS_OK) {
        return is.result();
    }
    // The version is passed on because the layout of the angle and its constants depends on it.
    rotation.angle_.ReadValue(is, classVersion);
    rotation.nearest_ = is.readDouble();
    rotation.farthest_ = is.readDouble();
    rotation.showLines_ = static_cast<int32_t>(is.readWord32());
    // For older records unit_ stays unknown, so the first SetAxis takes the page's unit without
    // changing the angle.
    if (classVersion >= 5) {
        const auto unit = static_cast<int32_t>(is.readWord32());
        rotation.unit_ = unit == UNIT_DEGREES || unit == UNIT_RADIANS ? unit : UNIT_UNKNOWN;
    }
    // Without this, SetAxis would replace the angle and step of an older record with the defaults.
    rotation.valuesRead_ = true;
    rotation.angle_.ReadWindow(is, classVersion, rotation);
    return is.result();
}

REGISTER_STREAMABLE(mvrotationtransformationobject);
REGISTER_OBJECT_TYPE(mvrotationtransformationobject, mvrotationtransformationobject::TypeId);
