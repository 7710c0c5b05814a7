/*
 * Derives a vector's components from one source vector by a rule that the construction variant
 * selects. The tail comes from the base class, while the source and the factor are held here.
 * Dialog, adjust window and constant changes all act on the same factor, which takes effect in the
 * components when Recalculate runs. The factor's formula is evaluated over this object's own
 * constants, so the two must stay connected, also while a record is being read.
 */
#include "objects2d/constructions/mvdependentvectorobject.h"

#include <cmath>

#include "core/mvstreams.h"
#include "objects2d/constructions/mvconstructionsupport.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"

namespace {

// The factor a new object starts with, until the dialog, SetFactorText or a stream replaces it.
constexpr double DefaultFactor = 2.0;

} // namespace

// Construction

mvdependentvectorobject::mvdependentvectorobject() : factor_(DefaultFactor, Constants()) {}

mvdependentvectorobject::mvdependentvectorobject(StreamableInit)
    : mvvectorobject(streamableInit), factor_(DefaultFactor, Constants()) {}

mvdependentvectorobject::~mvdependentvectorobject() = default;

// Overridden operations

mvstring mvdependentvectorobject::GetName() const {
    // The kinds must stay consecutive and in the order of the name strings, because the kind is
    // added to the first id: KIND_MULTIPLE gives 15036 + 2 = 15038.
    if (constructionVariant_ < KIND_PERPENDICULAR || constructionVariant_ > KIND_UNIT) {
        return mvstring();
    }
    return mvstring::LoadLanguageText(FirstNameStringId + constructionVariant_);
}

void mvdependentvectorobject::Recalculate() {
    // Without a source the last components are kept, and the base class still recalculates below.
    if (source_ != nullptr) {
        const double vx = source_->GetX();
        const double vy = source_->GetY();
        const double k = factor_.parameter.GetValue();
        const double length = std::sqrt(vx * vx + vy * vy);
        switch (constructionVariant_) {
        case KIND_PERPENDICULAR:
            // A quarter turn anticlockwise with y pointing up, the length unchanged: (3, 1)
            // becomes (-1, 3).
            SetComponents(-vy, vx);
            break;
        case KIND_NEGATIVE:
            SetComponents(-vx, -vy);
            break;
        case KIND_MULTIPLE:
            SetComponents(k * vx, k * vy);
            break;
        case KIND_COPY:
            SetComponents(vx, vy);
            break;
        case KIND_UNIT:
            // A zero vector has no direction, and dividing by its length would give NaN, so its
            // unit vector is set to (0, 0). Otherwise (3, 4) with length 5 gives (0.6, 0.8).
            SetComponents(length == 0.0 ? 0.0 : vx / length, length == 0.0 ? 0.0 : vy / length);
            break;
        default:
            break;
        }
    }
    mvvectorobject::Recalculate();
}

int mvdependentvectorobject::Edit(TWindow* parent, mvstring&) {
    // Other kinds have no factor to enter, so they report a cancel without opening a dialog.
    if (constructionVariant_ != KIND_MULTIPLE) {
        return IDCANCEL;
    }
    const int result = factor_.Edit(parent, EnterFactorStringId, FactorStringId, mvstring());
    // A cancelled dialog leaves the flag as it was.
    if (result == IDOK) {
        flags_ |= FLAG_ANIMATABLE;
    }
    return result;
}

void mvdependentvectorobject::OnConstantChanged(TDC* dc, const mvstring& name, int) {
    // A constant that is not in this vector's list cannot affect the factor, so nothing is
    // recomputed or redrawn.
    if (Constants().Contains(name) == 0) {
        return;
    }
    // The order matters: Recalculate reads the factor's value, so a typed formula must be
    // evaluated first, and the change is shown once the components are new.
    factor_.parameter.EvaluateIfTextual();
    Recalculate();
    ShowConstantChange(*this, dc);
}

int mvdependentvectorobject::EditAnimation(TWindow* window, mvstring&) {
    return factor_.OpenWindow(*this, window, AdjustFactorStringId, FactorStringId);
}

void mvdependentvectorobject::ApplyAnimationTexts() {
    factor_.ApplyTexts();
}

// Drawn around the change on the page, clipped to the plot area.
void mvdependentvectorobject::AdjustStep(TWindow* window, int action, double value, int) {
    // Stepping redraws on the page, so it is left out while the vector has no grid.
    if (grid_ != nullptr) {
        factor_.StepOnPage(*this, window, action, value, true);
    }
}

void mvdependentvectorobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        SetTail(parent);
    } else if (index == 1) {
        // A parent of another type leaves the source null, which Recalculate takes as missing.
        source_ = dynamic_cast<mvvectorobject*>(parent);
    }
}

void mvdependentvectorobject::RemoveParent(mvaxisobject* parent, int index) {
    mvvectorobject::RemoveParent(parent, index);
    if (parent != nullptr && parent == source_) {
        source_ = nullptr;
    }
}

mvaxisobject* mvdependentvectorobject::GetParent(int index) const {
    switch (index) {
    case 0:
        return GetTail();
    case 1:
        return source_;
    default:
        return nullptr;
    }
}

// New operations

void mvdependentvectorobject::SetFactorText(const mvstring& text) {
    factor_.SetText(text);
    // Set as after OK in Edit. Recalculate is not called here, so the components follow with the
    // next one.
    flags_ |= FLAG_ANIMATABLE;
}

// Persistence
//
// Record, version 4: word32 4 and the vector record; k (embedded
// mvevaluatedparameter, over the vector's constants); the step (double);
// the "Adjust Factor" window (word32 present, then its record). Older
// versions carry no vector part (the components come from the next
// recalculation):
//   1: word32 4 and the mvaxisobject part; k's value and the step (doubles)
//   2: the mvaxisobject part; k (embedded); the step
//   3: as 2, then the window

void mvdependentvectorobject::Streamer::Write(opstream& os) const {
    const mvdependentvectorobject& vector = *GetObject();
    // Read takes these parts back in the same order, so a change here needs a new version and a
    // branch there.
    WriteBaseObject<mvvectorobject>(&vector, os);
    WriteEmbeddedObject(os, vector.factor_.parameter);
    os.writeDouble(vector.factor_.step);
    vector.factor_.WriteWindow(os);
}

int mvdependentvectorobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvdependentvectorobject& vector = *GetObject();
    // Older records hold only the smaller base part; reading them as a vector record would take
    // the factor's bytes for vector data.
    const int base = classVersion >= 4 ? ReadBaseObject<mvvectorobject>(&vector, is)
                                       : ReadBaseObject<mvaxisobject>(&vector, is);
    if (base != PS_OK) {
        return is.result();
    }
    // Connected before the factor is read, so that its formula finds its names among this vector's
    // constants.
    vector.factor_.parameter.evaluator.SetConstantList(&vector.Constants());
    if (classVersion == 1) {
        vector.factor_.parameter.SetValue(is.readDouble());
    } else {
        ReadEmbeddedObject(is, vector.factor_.parameter);
    }
    vector.factor_.step = is.readDouble();
    // Records before version 3 end with the step. The good() test keeps a window from being read
    // out of a stream that has already failed.
    if (classVersion >= 3 && is.good()) {
        vector.factor_.ReadWindow(is, vector);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvdependentvectorobject);
REGISTER_OBJECT_TYPE(mvdependentvectorobject, mvdependentvectorobject::TypeId);
