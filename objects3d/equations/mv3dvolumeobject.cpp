// The volume of revolution's model: its parents, the volume and centroid,
// the details text, the edit dialog, the animation steps and the record.
// The mesh and its drawing are in mv3dvolumeobjectmesh.cpp.
#include "objects3d/equations/mv3dvolumeobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvangles.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvwholenumbers.h"
#include "expressions/mvapplicationlink.h"
#include "objects3d/equations/mv3dvolumeanimationdialog.h"
#include "objects3d/equations/mv3dvolumeobjectdialog.h"
#include "objects3d/lines/mv3dareaobject.h"
#include "objects3d/solids/mv3dsolid.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/resource.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "scene3d/mvscene3dresults.h"

namespace {

constexpr int DetailsNoName = 0x2;
// With this bit set, VolumeText loads its pi text from the language resources instead of using the
// character π.
constexpr int DetailsRightToLeft = 0x8;
constexpr int32_t OtherCurveKind = 6;
constexpr uint32_t NoPointStyle = 0x800;
constexpr uint32_t UnreadFlag = 0x2000;
constexpr int InvalidStringId = 16300;
constexpr int UnknownStringId = 16220;
constexpr int MeanStringId = 15034;
constexpr int AreaStringId = 15066;
constexpr int PiStringId = 19058;

// pi, the squared radii's factor of every rule.
constexpr double Pi = mvangles::Pi;

} // namespace

// Construction

mv3dvolumeobject::mv3dvolumeobject() {
    curveKind_ = OtherCurveKind;
    flags_ |= FLAG_ANIMATABLE | FLAG_FILLED | NoPointStyle | FLAG_NO_POINTS | UnreadFlag;
    // Names in the axis formula are looked up in this volume's own list. constants_ is declared
    // before axis_, so it already exists when axis_ is constructed with it.
    axis_.parameter.evaluator.SetConstantList(&constants_);
}

mv3dvolumeobject::mv3dvolumeobject(StreamableInit) : mv3daxisobject(streamableInit) {
    curveKind_ = OtherCurveKind;
    flags_ |= FLAG_ANIMATABLE | FLAG_FILLED | NoPointStyle | FLAG_NO_POINTS | UnreadFlag;
    axis_.parameter.evaluator.SetConstantList(&constants_);
}

mv3dvolumeobject::~mv3dvolumeobject() {
    // The tool window was made with a pointer to this volume, so it has to go while the volume is
    // still whole.
    window_.Reset();
    Refresh();
}

// Overridden operations

mvstring mv3dvolumeobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// Each strip's solid by the area's rule, its volume placed at the strip's
// middle for the centroid. The second bound is 0 where there is none, so
// one curve turns into discs. A strip whose values cannot all be found
// adds nothing; rules 2 and 3 carry each end to the next strip, from the
// last end found.
void mv3dvolumeobject::Recalculate() {
    // Without a grid or an area the earlier volume, centroid and calculated_ all stay as they
    // were.
    if (grid3d_ == nullptr || area_ == nullptr) {
        return;
    }
    const int32_t mode = grid3d_->angleMode;
    // angleUnit_ still holds the unit the window's value was typed in, while the grid already has
    // the new one. The window therefore converts before angleUnit_ is overwritten below. A unit of
    // -1 means none was adopted yet, so there is nothing to convert.
    if ((angleUnit_ == mvdirectx3dgrid::DEGREES || angleUnit_ == mvdirectx3dgrid::RADIANS) &&
        angleUnit_ != mode) {
        if (mv3dvolumeanimationdialog* window = window_.Get()) {
            window->ConvertAngleUnit(angleUnit_);
            window->ShowValue();
        }
    }
    angleUnit_ = mode;

    double a = 0.0;
    double b = 0.0;
    area_->GetLimits(&a, &b);
    const int32_t n = area_->GetDivisions();
    const int32_t rule = area_->GetRule();
    // Limits given in descending order make h negative; the strips then run backwards and the sum
    // changes sign, which the end of the method allows for.
    const double h = (b - a) / n;
    const double c = GetAxisValue();
    const auto radii = [&](double t, double& r1, double& r2) {
        double f = 0.0;
        double g = 0.0;
        if (area_->EvaluateFirstBound(&f, t) != 0 || area_->EvaluateSecondBound(&g, t, false) != 0) {
            return false;
        }
        // Radii are signed distances from the axis. The sign vanishes in the squares but matters
        // in the product r0 * r1 of rule 2.
        r1 = f - c;
        r2 = g - c;
        return true;
    };
    double volume = 0.0;
    double moment = 0.0;
    double r0 = 0.0;
    double s0 = 0.0;
    // Only rules 2 and 3 need the value at the first limit. If it cannot be found, the first strip
    // adds nothing, but its far end still becomes the start of the next one.
    bool startFound = rule >= 2 && radii(a, r0, s0);
    for (int32_t i = 0; i < n; ++i) {
        const double x = a + i * h;
        double dv = 0.0;
        double r1 = 0.0;
        double s1 = 0.0;
        switch (rule) {
        case 0:
        case 1:
            // Rule 0 samples the strip's near end and rule 1 its far end. For y = x from 0 to 1
            // about y = 0 in two strips, rule 0 uses radii 0 and 0.5 and gives 0.125π, while rule
            // 1 uses 0.5 and 1 and gives 0.625π.
            if (!radii(rule == 0 ? x : x + h, r1, s1)) {
                continue;
            }
            dv = Pi * h * (r1 * r1 - s1 * s1);
            break;
        default: {
            double rm = 0.0;
            double sm = 0.0;
            if (!radii(x + h, r1, s1) || (rule == 3 && !radii(x + h / 2, rm, sm))) {
                continue;
            }
            if (startFound) {
                // Rule 2 integrates the square of a straight profile exactly, even where it
                // crosses the axis: radii -1 and 1 give 1 - 1 + 1 = 1, so πh/3, the volume of two
                // cones of height h/2. Rule 3 weights the squared radii 1, 4, 1 over h/6; with
                // radii 0, 0.5 and 1 that is also πh/3.
                dv = rule == 2 ? Pi * h / 3 * ((r0 * r0 + r0 * r1 + r1 * r1) - (s0 * s0 + s0 * s1 + s1 * s1))
                               : Pi * h / 6 *
                                     ((r0 * r0 + 4 * rm * rm + r1 * r1) - (s0 * s0 + 4 * sm * sm + s1 * s1));
            }
            r0 = r1;
            s0 = s1;
            startFound = true;
            break;
        }
        }
        volume += dv;
        moment += dv * (x + h / 2);
    }
    // A volume of 0 has no centroid: the old one stays (and is not shown).
    if (volume != 0.0) {
        // Both sums carry the same sign, so descending limits cancel out here. Each strip counts
        // at its middle, which makes the result approximate: y = x from 0 to 1 in two strips under
        // rule 2 gives 0.6875, where the exact solid has 0.75.
        const double along = moment / volume;
        const bool alongX = area_->GetDirection() == mv3dareaobject::ALONG_X;
        // The solid is symmetric about its axis, so the other coordinate is the axis value c
        // itself.
        centroid_.x = alongX ? along : c;
        centroid_.y = alongX ? c : along;
        centroid_.z = 0.0;
    }
    volume_ = std::fabs(volume);
    // This is set for a volume of 0 too. Until then GetDetailsText answers with the invalid text
    // and BuildMesh builds nothing.
    calculated_ = 1;
}

int mv3dvolumeobject::Edit(TWindow* parent, mvstring&) {
    // The dialog works on this copy, so the axis and the centroid setting change only after OK.
    mv3dvolumeobjectdialog::mvtransfer transfer;
    transfer.axis = mvequationstring(GetAxisText());
    transfer.axis.ToInternalForm();
    transfer.showCentroid = showCentroid_ != 0 ? BST_CHECKED : BST_UNCHECKED;
    mv3dvolumeobjectdialog dialog(this, parent, &transfer);
    // SetupWindow reads these two members, so they must be set before Execute.
    dialog.axisFromLine = second_ != nullptr;
    const bool alongY = area_ != nullptr && area_->GetDirection() == mv3dareaobject::ALONG_Y;
    dialog.axisLetter = mvstring::LoadLanguageText(alongY ? mv3dvolumeobjectdialog::XStringId
                                                          : mv3dvolumeobjectdialog::YStringId);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    SetAxisText(transfer.axis);
    showCentroid_ = transfer.showCentroid == BST_CHECKED ? 1 : 0;
    const mvapplicationlink* application = mvapplicationlink::Get();
    // Fast plotting, also assumed without an application, shows all 120 steps at once. Otherwise
    // the count restarts at 0 and Render adds a step a frame from PLOT_START.
    const bool fast = application == nullptr || application->GetFastPlotting() != 0;
    stepsShown_ = fast ? StepsPerTurn : 0;
    SetPlotState(fast ? PLOT_ALL_NOW : PLOT_START);
    return result;
}

double mv3dvolumeobject::GetValue(int) {
    if (quantity_ == QUANTITY_DIVISIONS) {
        return area_ != nullptr ? area_->GetDivisions() : 0.0;
    }
    // 30 steps are 90 degrees, returned as π/2.
    return stepsShown_ * StepDegrees * mvangles::DegreesToRadians;
}

void mv3dvolumeobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // A null parent, or one of another type, leaves the slot empty.
        area_ = dynamic_cast<mv3dareaobject*>(parent);
    } else if (index == 1) {
        second_ = dynamic_cast<mv3daxisobject*>(parent);
    }
}

void mv3dvolumeobject::RemoveParent(mvaxisobject* parent, int index) {
    // The slot is cleared only if it still holds this very parent, so a late removal cannot drop a
    // newer one. For an index other than 0 or 1 GetParent gives null and nothing happens.
    if (parent != nullptr && GetParent(index) == parent) {
        SetParent(nullptr, index);
    }
}

mvaxisobject* mv3dvolumeobject::GetParent(int index) const {
    return index == 0 ? static_cast<mvaxisobject*>(area_) : index == 1 ? second_ : nullptr;
}

mvstring mv3dvolumeobject::GetDetailsText(int flags) {
    if (grid3d_ == nullptr) {
        return mvstring();
    }
    mvstring details;
    if ((flags & DetailsNoName) == 0) {
        details = GetName() + mvstring(u": ");
    }
    const mvstring tab(u"\t");
    if (calculated_ == 0) {
        return details + mvstring::LoadLanguageText(InvalidStringId) + tab +
               mv3daxisobject::GetDetailsText(flags);
    }
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    // Recalculate still works with the typed axis value when a line is the axis, so its volume and
    // centroid do not belong to the solid drawn and are withheld here.
    if (second_ != nullptr) {
        details += mvstring::LoadLanguageText(UnknownStringId);
    } else {
        details += VolumeText(flags);
        if (showCentroid_ != 0 && volume_ != 0.0) {
            details += separator + mvstring::LoadLanguageText(MeanStringId) + mvstring(u": ") +
                       mvstring(centroid_.x, grid3d_->precision) + separator +
                       mvstring(centroid_.y, grid3d_->precision);
        }
    }
    if (area_ != nullptr) {
        details += separator + mvstring::LoadLanguageText(AreaStringId) + mvstring(u": ") +
                   mvstring(grid3d_->CleanValue(area_->GetAreaValue(), mvdirectx3dgrid::KIND_X));
    }
    return details + tab + mv3daxisobject::GetDetailsText(flags);
}

void mv3dvolumeobject::Set3dGrid(mvdirectx3dgrid* grid) {
    mv3daxisobject::Set3dGrid(grid);
    // Only the first grid sets the unit. Later changes are left to Recalculate, which needs the
    // old unit to convert the window's value; overwriting it here would hide the change.
    if (grid != nullptr && angleUnit_ == -1) {
        angleUnit_ = grid->angleMode;
        if (mv3dvolumeanimationdialog* window = window_.Get()) {
            window->SetAngleUnit(angleUnit_);
        }
    }
}

void mv3dvolumeobject::OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) {
    if (constants_.Contains(name) == 0) {
        return;
    }
    // The axis gets its new value first, so that FollowChange already works with it.
    axis_.parameter.EvaluateIfTextual();
    FollowChange(*this, device, false);
}

int mv3dvolumeobject::EditAnimation3d(IDirect3DDevice9*, TWindow* parent, mvstring&) {
    transfer_.quantities.Clear();
    transfer_.quantities.AddString(mvstring::LoadLanguageText(NameStringId).GetText(),
                                   quantity_ == QUANTITY_ANGLE);
    transfer_.quantities.AddString(
        mvstring::LoadLanguageText(mv3dvolumeanimationdialog::DivisionsStringId).GetText(),
        quantity_ == QUANTITY_DIVISIONS);
    transfer_.value = mvequationstring(mvstring(static_cast<int>(stepsShown_)));
    // This must be asked before Ensure, which makes the window when there is none.
    const bool first = window_.Get() == nullptr;
    mv3dvolumeanimationdialog* window = window_.Ensure(
        [&] { return new (std::nothrow) mv3dvolumeanimationdialog(this, parent, &transfer_); });
    if (window == nullptr) {
        return 0;
    }
    if (first) {
        // A unit not yet known (-1) counts as radians.
        window->SetAngleUnit(angleUnit_ == mvdirectx3dgrid::DEGREES ? mvdirectx3dgrid::DEGREES
                                                                    : mvdirectx3dgrid::RADIANS);
    }
    return window_.Show(parent);
}

void mv3dvolumeobject::Animate(IDirect3DDevice9* device, int mode, double value) {
    if (grid3d_ == nullptr) {
        return;
    }
    if (quantity_ == QUANTITY_DIVISIONS) {
        if (area_ != nullptr) {
            // The divisions belong to the area, so the area makes the change; the steps shown are
            // not touched.
            area_->AdjustDivisions(device, mode, mvTruncateToInt(value));
        }
    } else {
        switch (mode) {
        case ANIMATE_STEP_UP:
            SetStepsShown(stepsShown_ + 1);
            break;
        case ANIMATE_STEP_DOWN:
            SetStepsShown(stepsShown_ - 1);
            break;
        case ANIMATE_SET_VALUE:
            // Radians become steps, and the added 0.5 rounds to the nearest one: π/2 is 90
            // degrees, so 30.5 truncates to 30, while 0.05 is about 2.86 degrees, so 1.45
            // truncates to 1.
            SetStepsShown(mvTruncateToInt(value / StepDegrees / mvangles::DegreesToRadians + 0.5));
            break;
        default:
            break;
        }
    }
    if (mvapplicationlink* application = mvapplicationlink::Get()) {
        application->ShowStatusText(GetDetailsText(0), false);
    }
}

// New operations

int mv3dvolumeobject::SetAxisText(const mvstring& text) {
    return axis_.SetText(text);
}

void mv3dvolumeobject::SetStepsShown(int32_t steps) {
    // The mesh holds exactly StepsPerTurn blocks, and drawing and picking take this many of them
    // from the start, so a larger count would reach past the buffer. Stepping up at 120 or down at
    // 0 therefore stays put.
    stepsShown_ = std::clamp(steps, 0, static_cast<int32_t>(StepsPerTurn));
}

// Helpers

// π/k when the volume is π over a whole number below π; else the number
// of π, cleaned of noise, at the page's precision.
mvstring mv3dvolumeobject::VolumeText(int flags) const {
    const mvstring pi =
        (flags & DetailsRightToLeft) != 0 ? mvstring::LoadLanguageText(PiStringId) : mvstring(u"\u03C0");
    const double v = volume_ / Pi;
    // v is the volume in units of π, and it must be above 0 before it is inverted.
    if (v > 0.0 && v < Pi) {
        const double inverse = 1.0 / v;
        const double whole = std::round(inverse);
        // The tolerance grows with the divisor, because the rounding error does too. A volume of
        // π/3 gives an inverse of 3 and prints as π/3; 2π/3 gives 1.5, which is 0.5 away from 2,
        // and falls through to the decimal form.
        if (std::fabs(inverse - whole) <= 1e-9 * whole) {
            return pi + mvstring(u"/") + mvstring(whole, grid3d_->precision);
        }
    }
    return mvstring(grid3d_->CleanValue(v, mvdirectx3dgrid::KIND_X), grid3d_->precision) + pi;
}

// Persistence
//
// Record, version 1:
//   word32 1, the mv3daxisobject part (parents: the area, then the line)
//   the axis formula's constants (an embedded mvconstantlist)
//   word32 steps per turn (120; any other is a damaged record and fails)
//   word32 steps shown (0 to 120; held to that range when read)
//   double volume
//   the axis (an embedded mvevaluatedparameter)
//   word32 show centroid, word32 angle unit (-1, 0 or 1)
//   word32 1 and the "Adjust Volume" window's record, or word32 0
// The device objects, the centroid and the quantity animated are not
// stored: the page recalculates the volume after reading it.

void mv3dvolumeobject::Streamer::Write(opstream& os) const {
    const mv3dvolumeobject& volume = *GetObject();
    WriteBaseObject<mv3daxisobject>(&volume, os);
    // The constants go before the axis because Read needs them in place when it parses the formula
    // again. Any change of order here has to be made in Read as well.
    WriteEmbeddedObject(os, volume.constants_);
    os.writeWord32(static_cast<uint32_t>(StepsPerTurn));
    os.writeWord32(static_cast<uint32_t>(volume.stepsShown_));
    os.writeDouble(volume.volume_);
    WriteEmbeddedObject(os, volume.axis_.parameter);
    os.writeWord32(static_cast<uint32_t>(volume.showCentroid_));
    os.writeWord32(static_cast<uint32_t>(volume.angleUnit_));
    volume.window_.Write(os);
}

int mv3dvolumeobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dvolumeobject& volume = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&volume, is) != PS_OK) {
        return is.result();
    }
    mv3dsolid::KeepHeldReadParents(is, volume);
    if (ReadEmbeddedObject(is, volume.constants_) != PS_OK) {
        return is.result();
    }
    const uint32_t stepsPerTurn = is.readWord32();
    const auto stepsShown = static_cast<int32_t>(is.readWord32());
    const double value = is.readDouble();
    // One check covers the three reads above, before any of their values is used.
    if (!is.good()) {
        return is.result();
    }
    if (stepsPerTurn != static_cast<uint32_t>(StepsPerTurn)) {
        is.setError(MV_BAD_VOLUME_RECORD);
        return is.result();
    }
    // The evaluator must point at the constants just read before the axis text is parsed again by
    // Reparse, or its names would have nothing to refer to.
    volume.axis_.parameter.evaluator.SetConstantList(&volume.constants_);
    if (ReadEmbeddedObject(is, volume.axis_.parameter) != PS_OK) {
        return is.result();
    }
    volume.axis_.parameter.Reparse();
    const uint32_t showCentroid = is.readWord32();
    const auto angleUnit = static_cast<int32_t>(is.readWord32());
    if (!is.good()) {
        return is.result();
    }
    // The plain values are stored only once all of them have been read without error. calculated_
    // is not in the record, so a newly read volume counts as uncalculated until Recalculate runs.
    volume.SetStepsShown(stepsShown);
    volume.volume_ = value;
    volume.showCentroid_ = showCentroid != 0 ? 1 : 0;
    // An unexpected unit becomes -1, so the next Set3dGrid with a grid adopts the page's unit.
    volume.angleUnit_ =
        angleUnit == mvdirectx3dgrid::DEGREES || angleUnit == mvdirectx3dgrid::RADIANS ? angleUnit : -1;
    // The window comes last, when angleUnit_ is already settled, since the function passed here
    // sets a new window's unit from it. That window has no parent yet; EditAnimation3d passes one
    // when it shows it.
    return volume.window_.Read(is, [&volume] {
        auto* window = new (std::nothrow) mv3dvolumeanimationdialog(&volume, nullptr, &volume.transfer_);
        if (window != nullptr) {
            window->SetAngleUnit(volume.angleUnit_ == mvdirectx3dgrid::DEGREES ? mvdirectx3dgrid::DEGREES
                                                                               : mvdirectx3dgrid::RADIANS);
        }
        return window;
    });
}

REGISTER_STREAMABLE(mv3dvolumeobject);
REGISTER_3D_OBJECT_TYPE(mv3dvolumeobject, mv3dvolumeobject::TypeId);
