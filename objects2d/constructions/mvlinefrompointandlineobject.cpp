/*
 * Works out a straight line through one point, parallel or perpendicular to another line, then
 * draws, hit-tests, describes and stores it. SetParent fills the two inputs, Recalculate turns
 * them into line_, and the drawing, hit, constraint and text methods read line_ without looking at
 * the inputs again. A moved input therefore shows after the next Recalculate. Without grid_,
 * Recalculate keeps the old line and drawing, hits and text give nothing.
 */
#include "objects2d/constructions/mvlinefrompointandlineobject.h"

#include <cmath>

#include "core/mvstreams.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvlinefrompointandlineobject::mvlinefrompointandlineobject() {
    flags_ |= FLAG_STRAIGHT_LINE;
}

mvlinefrompointandlineobject::mvlinefrompointandlineobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Overridden operations

mvstring mvlinefrompointandlineobject::GetName() const {
    if (constructionVariant_ != KIND_PARALLEL && constructionVariant_ != KIND_PERPENDICULAR) {
        return mvstring();
    }
    // The two texts have neighbouring ids, so variant 1 loads 15030 + 1 = 15031; the test above
    // keeps other variants from picking an unrelated text.
    return mvstring::LoadLanguageText(ParallelStringId + constructionVariant_);
}

// A perpendicular to a line of gradient 0 turns the form: horizontal gives
// vertical and vertical horizontal. A given line that no longer answers as
// a straight line leaves the last line in place.
void mvlinefrompointandlineobject::Recalculate() {
    double m0 = 0.0;
    double c0 = 0.0;
    if (grid_ == nullptr || given_ == nullptr || point_ == nullptr ||
        given_->GetStraightLine(&m0, &c0) == 0) {
        return;
    }
    int32_t kind = given_->GetCurveKind();
    if (constructionVariant_ == KIND_PARALLEL) {
        line_.gradient = m0;
    } else if (constructionVariant_ == KIND_PERPENDICULAR) {
        if (m0 == 0.0) {
            line_.gradient = 0.0;
            kind = (kind + 1) % 2;
        } else {
            // The negative reciprocal holds for both forms, y of x and x of y, so kind stays.
            // Given y = 2x + 1 and the point (4, 3), the gradient becomes -0.5 and the intercept 3
            // + 0.5 * 4 = 5.
            line_.gradient = -1.0 / m0;
        }
    }
    line_.curveKind = kind;
    // The reader takes line_.curveKind back from curveKind_, so the two must change together.
    curveKind_ = kind;
    const double x0 = point_->GetX();
    const double y0 = point_->GetY();
    // A nearly flat given line can lead here: m0 = 1e-101 gives a perpendicular gradient of
    // -1e101.
    if (std::fabs(line_.gradient) > UndefinedGradient) {
        line_.intercept = UndefinedGradient;
    } else if (kind == CURVE_Y_OF_X) {
        line_.intercept = y0 - line_.gradient * x0;
    } else if (kind == CURVE_X_OF_Y) {
        line_.intercept = x0 - line_.gradient * y0;
    }
}

int mvlinefrompointandlineobject::GetStraightLine(double* gradient, double* intercept) {
    *gradient = line_.gradient;
    *intercept = line_.intercept;
    // Both outputs are written even when the result is 0, so neither pointer may be null.
    return static_cast<int>(flags_ & FLAG_STRAIGHT_LINE);
}

void mvlinefrompointandlineobject::Draw(TDC* dc, int, int) {
    if (dc == nullptr || dc->GetHDC() == nullptr || grid_ == nullptr) {
        return;
    }
    if (const auto ends = line_.VisibleEnds(*grid_)) {
        DrawObjectSegments(*dc, *this, *grid_, {*ends});
    }
}

int mvlinefrompointandlineobject::HitTest(TPoint* point) {
    return grid_ != nullptr && point != nullptr ? line_.HitTest(*grid_, *point) : 0;
}

int mvlinefrompointandlineobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    return line_.Constrain(snap, x, y, flags);
}

void mvlinefrompointandlineobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        given_ = parent;
    } else if (index == 1) {
        // A parent that is no mvcursor becomes null, and Recalculate then keeps the last line.
        point_ = dynamic_cast<mvcursor*>(parent);
    }
}

// Goes by address and ignores the index, so an object serving as both parents is cleared from both
// places.
void mvlinefrompointandlineobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == given_) {
        given_ = nullptr;
    }
    if (parent != nullptr && parent == point_) {
        point_ = nullptr;
    }
}

mvaxisobject* mvlinefrompointandlineobject::GetParent(int index) const {
    return index == 0 ? given_ : index == 1 ? point_ : nullptr;
}

mvstring mvlinefrompointandlineobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    return DetailsPrefix(GetName(), flags) + line_.Equation(*grid_, flags) +
           mvaxisobject::GetDetailsText(flags);
}

// Persistence
//
// Record, version 1: word32 4 and the mvaxisobject part (the kind and both
// parents); gradient and intercept (doubles). The reader takes version 1 only.

void mvlinefrompointandlineobject::Streamer::Write(opstream& os) const {
    const mvlinefrompointandlineobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    os.writeDouble(object.line_.gradient);
    os.writeDouble(object.line_.intercept);
}

int mvlinefrompointandlineobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvlinefrompointandlineobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    // Must keep the order of Write, gradient before intercept.
    object.line_.gradient = is.readDouble();
    object.line_.intercept = is.readDouble();
    object.line_.curveKind = object.curveKind_;
    return is.result();
}

REGISTER_STREAMABLE(mvlinefrompointandlineobject);
REGISTER_OBJECT_TYPE(mvlinefrompointandlineobject, mvlinefrompointandlineobject::TypeId);
