/*
 * Keeps the line that crosses segment AB at right angles through its mid-point. The parent methods
 * hold two borrowed points, and Recalculate turns their coordinates into the mid-point, gradient,
 * intercept and curve kind that the text methods and the streamer then use. The flag coincident_
 * ties the parts together: while it is set, drawing is off and the texts give the invalid string,
 * although line_ still holds its previous values.
 */
#include "objects2d/constructions/mvperpendicularbisectorobject.h"

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

namespace {

// Marker for a gradient without a usable number; Recalculate copies it to the intercept instead of
// calculating with it.
constexpr double UndefinedGradient = 1e100;

} // namespace

// Construction

mvperpendicularbisectorobject::mvperpendicularbisectorobject() = default;

mvperpendicularbisectorobject::mvperpendicularbisectorobject(StreamableInit)
    : mvinfinitelineobject(streamableInit) {}

// Overridden operations

mvstring mvperpendicularbisectorobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// The gradient of AB, h, is taken along x (kind 1) or, for an upright AB,
// along y (kind 0); the bisector's is -1/h in the same kind, or for a flat
// AB (h = 0) the line at right angles: the kind exchanged with gradient 0.
void mvperpendicularbisectorobject::Recalculate() {
    // With a point missing, the old line and the old coincident_ stay as they were; IsDrawn tests
    // the pointers itself, so that stale line is not drawn.
    if (a_ == nullptr || b_ == nullptr) {
        return;
    }
    const double dx = b_->GetX() - a_->GetX();
    const double dy = b_->GetY() - a_->GetY();
    midX_ = (a_->GetX() + b_->GetX()) / 2.0;
    midY_ = (a_->GetY() + b_->GetY()) / 2.0;
    coincident_ = 0;
    double h = 0.0;
    // Exact comparison: x as a function of y is chosen just where dy / dx would divide by zero.
    if (dx == 0.0) {
        if (dy == 0.0) {
            // Leaves before line_ is touched, so the last equation survives, while the mid-point
            // has already moved to the shared place.
            coincident_ = 1;
            return;
        }
        line_.curveKind = CURVE_X_OF_Y;
        h = dx / dy;
    } else {
        line_.curveKind = CURVE_Y_OF_X;
        h = dy / dx;
    }
    // A(1, 0) and B(1, 4) give h = 0 in kind x of y; the swap makes it y of x with gradient 0 and
    // intercept 2, the level line y = 2.
    if (h == 0.0) {
        line_.gradient = 0.0;
        line_.curveKind = line_.curveKind == CURVE_Y_OF_X ? CURVE_X_OF_Y : CURVE_Y_OF_X;
    } else {
        // A(0, 0) and B(4, 2) give h = 0.5, so the gradient is -2; with mid-point (2, 1) the
        // intercept becomes 1 + 2 * 2 = 5.
        line_.gradient = -1.0 / h;
    }
    if (line_.gradient == UndefinedGradient) {
        line_.intercept = UndefinedGradient;
    } else if (line_.curveKind == CURVE_Y_OF_X) {
        line_.intercept = midY_ - line_.gradient * midX_;
    } else {
        line_.intercept = midX_ - line_.gradient * midY_;
    }
    // The two kinds must agree, because Read sets line_.curveKind from curveKind_.
    curveKind_ = line_.curveKind;
}

// A parent that is not an mvcursor is stored as null, which stops recalculation and drawing.
void mvperpendicularbisectorobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        a_ = dynamic_cast<mvcursor*>(parent);
    } else if (index == 1) {
        b_ = dynamic_cast<mvcursor*>(parent);
    }
}

// The index is ignored and both pointers are compared, so an object serving as A and B at once is
// dropped from both places.
void mvperpendicularbisectorobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == a_) {
        a_ = nullptr;
    }
    if (parent != nullptr && parent == b_) {
        b_ = nullptr;
    }
}

mvaxisobject* mvperpendicularbisectorobject::GetParent(int index) const {
    return index == 0 ? a_ : b_;
}

bool mvperpendicularbisectorobject::IsDrawn() const {
    return a_ != nullptr && b_ != nullptr && coincident_ == 0;
}

mvstring mvperpendicularbisectorobject::GetDescription() const {
    if (coincident_ != 0) {
        return mvstring::LoadLanguageText(InvalidStringId);
    }
    return grid_ != nullptr ? line_.EquationText(*grid_, IsRightToLeftInterface() ? DETAILS_RIGHT_TO_LEFT : 0)
                            : mvstring();
}

mvstring mvperpendicularbisectorobject::GetDetailsText(int flags) {
    mvstring details = DetailsPrefix(GetName(), flags);
    if (coincident_ != 0) {
        return details + mvstring::LoadLanguageText(InvalidStringId) + mvstring(u"\t");
    }
    if (grid_ == nullptr) {
        return details;
    }
    return details + line_.Equation(*grid_, flags) + mvaxisobject::GetDetailsText(flags);
}

// Persistence
//
// Record, version 2: word32 4 and the mvaxisobject part (A and B); the
// mid-point's x and y, gradient and intercept (doubles); word32 coincident.
// Version 1 has no coincident word.

void mvperpendicularbisectorobject::Streamer::Write(opstream& os) const {
    const mvperpendicularbisectorobject& bisector = *GetObject();
    WriteBaseObject<mvaxisobject>(&bisector, os);
    os.writeDouble(bisector.midX_);
    os.writeDouble(bisector.midY_);
    os.writeDouble(bisector.line_.gradient);
    os.writeDouble(bisector.line_.intercept);
    os.writeWord32(static_cast<uint32_t>(bisector.coincident_));
}

int mvperpendicularbisectorobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvperpendicularbisectorobject& bisector = *GetObject();
    // The base part comes first, since the curve kind copied below is taken from the object after
    // it is read.
    if (ReadBaseObject<mvaxisobject>(&bisector, is) != PS_OK) {
        return is.result();
    }
    bisector.midX_ = is.readDouble();
    bisector.midY_ = is.readDouble();
    bisector.line_.gradient = is.readDouble();
    bisector.line_.intercept = is.readDouble();
    bisector.line_.curveKind = bisector.curveKind_;
    // For version 1 the flag keeps its initial 0 until Recalculate compares the points.
    if (classVersion >= 2) {
        bisector.coincident_ = static_cast<int32_t>(is.readWord32());
    }
    return is.result();
}

REGISTER_STREAMABLE(mvperpendicularbisectorobject);
REGISTER_OBJECT_TYPE(mvperpendicularbisectorobject, mvperpendicularbisectorobject::TypeId);
