/*
 * Computes a vector's components from a list of operand vectors whenever ComputeLine runs, while
 * the base class handles the tail point. SetParent fills the list in call order, and that order
 * decides the sign of a difference or cross product. Operands are stored as plain axis objects and
 * cast to vectors only when read through Operand, so one of another type yields null there.
 * Loading goes through the base record first and then drops the operands that cannot be kept.
 */
#include "objects3d/lines/mv3ddependentcalculatevectorobject.h"

#include <algorithm>

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// Names by operation.
constexpr int DependentCalculateVectorNameStringIds[3] = {15229, 15234, 15235};

} // namespace

// Construction

mv3ddependentcalculatevectorobject::mv3ddependentcalculatevectorobject(StreamableInit)
    : mv3dvectorobject(streamableInit) {}

// Overridden operations

mvstring mv3ddependentcalculatevectorobject::GetName() const {
    // ADD is 0, so the variant indexes the name table directly; a value outside the three
    // operations must not reach it.
    if (constructionVariant_ < ADD || constructionVariant_ > CROSS_PRODUCT) {
        return mvstring();
    }
    return mvstring::LoadLanguageText(DependentCalculateVectorNameStringIds[constructionVariant_]);
}

int mv3ddependentcalculatevectorobject::Edit(TWindow*, mvstring&) {
    return 1;
}

void mv3ddependentcalculatevectorobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        mv3dvectorobject::SetParent(parent, index);
    } else if (parent != nullptr) {
        // The index is not a position: setting parent 1 twice leaves two operands and replaces
        // none.
        operands_.push_back(parent);
    }
}

void mv3ddependentcalculatevectorobject::RemoveParent(mvaxisobject* parent, int index) {
    mv3dvectorobject::RemoveParent(parent, index);
    // Matches by pointer whatever the index, so a vector picked twice loses both entries, and the
    // operands after it move down one parent index.
    operands_.erase(std::remove(operands_.begin(), operands_.end(), parent), operands_.end());
}

mvaxisobject* mv3ddependentcalculatevectorobject::GetParent(int index) const {
    if (index == 0) {
        return start_;
    }
    // Parent 1 is operands_[0], so with two operands the valid indices run from 0 to 2.
    return index > 0 && static_cast<size_t>(index) <= operands_.size()
               ? operands_[static_cast<size_t>(index - 1)]
               : nullptr;
}

int mv3ddependentcalculatevectorobject::ComputeLine() {
    const int result = mv3dvectorobject::ComputeLine();
    if (result < 1) {
        return result;
    }
    // Holds for ADD too, although its loop could sum a single operand.
    if (operands_.size() < 2) {
        return 0;
    }
    // Reached again while its own operands are being read: the components are left as they are and
    // the recursion ends.
    if (computing_) {
        return result;
    }
    computing_ = true;
    D3DXVECTOR3 u, v;
    mv3dvectorobject* first = Operand(0);
    mv3dvectorobject* second = Operand(1);
    switch (constructionVariant_) {
    case ADD: {
        // Single-precision operands are added up in doubles; an operand that is not a vector is
        // skipped and the others still count.
        double sum[3] = {0, 0, 0};
        for (size_t index = 0; index < operands_.size(); ++index) {
            if (mv3dvectorobject* operand = Operand(index)) {
                operand->GetVector3(&u);
                sum[0] += u.x;
                sum[1] += u.y;
                sum[2] += u.z;
            }
        }
        dx_.SetValue(sum[0]);
        dy_.SetValue(sum[1]);
        dz_.SetValue(sum[2]);
        break;
    }
    case SUBTRACT:
        if (first != nullptr && second != nullptr) {
            first->GetVector3(&u);
            second->GetVector3(&v);
            // The cast makes the subtraction run in double: (5, 2, 0) less (1, 3, 0) gives (4, -1,
            // 0).
            dx_.SetValue(static_cast<double>(u.x) - v.x);
            dy_.SetValue(static_cast<double>(u.y) - v.y);
            dz_.SetValue(static_cast<double>(u.z) - v.z);
        }
        break;
    case CROSS_PRODUCT:
        if (first != nullptr && second != nullptr) {
            first->GetVector3(&u);
            second->GetVector3(&v);
            D3DXVECTOR3 product;
            // The order matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), the other way round (0,
            // 0, -1).
            D3DXVec3Cross(&product, &u, &v);
            dx_.SetValue(product.x);
            dy_.SetValue(product.y);
            dz_.SetValue(product.z);
        }
        break;
    default:
        break;
    }
    computing_ = false;
    return result;
}

// Helpers

mv3dvectorobject* mv3ddependentcalculatevectorobject::Operand(size_t index) const {
    return index < operands_.size() ? dynamic_cast<mv3dvectorobject*>(operands_[index]) : nullptr;
}

// Persistence
//
// Record, version 1: word32 4 and the vector record, whose parents are the
// tail point and the operands in their order. Other versions are not read.

void mv3ddependentcalculatevectorobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dvectorobject>(GetObject(), os);
}

int mv3ddependentcalculatevectorobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3ddependentcalculatevectorobject& vector = *GetObject();
    if (ReadBaseObject<mv3dvectorobject>(&vector, is) != PS_OK) {
        return is.result();
    }
    // Iterates over a copy, because RemoveParent erases from operands_ and would invalidate the
    // iterators of the loop.
    const std::vector<mvaxisobject*> read = vector.operands_;
    for (mvaxisobject* operand : read) {
        auto* object = dynamic_cast<mv3daxisobject*>(operand);
        if (object == nullptr || !KeepsReadParent(is, vector, object)) {
            vector.RemoveParent(operand, 1);
        }
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3ddependentcalculatevectorobject);
REGISTER_3D_OBJECT_TYPE(mv3ddependentcalculatevectorobject,
                        mv3ddependentcalculatevectorobject::TYPE_CALCULATED_VECTOR);
