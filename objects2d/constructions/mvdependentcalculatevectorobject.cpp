/*
 * Sums several vectors or subtracts one from another and passes the result to the base vector
 * class, which also holds the tail point. Operands arrive one by one through SetParent and are
 * reported by GetParent in that order, from index 1 up. Recalculate reads their present
 * components, so it has to run after the operands themselves are up to date.
 */
#include "objects2d/constructions/mvdependentcalculatevectorobject.h"

#include <algorithm>

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvdependentcalculatevectorobject::mvdependentcalculatevectorobject(StreamableInit)
    : mvvectorobject(streamableInit) {}

// Overridden operations

mvstring mvdependentcalculatevectorobject::GetName() const {
    if (constructionVariant_ != KIND_ADD && constructionVariant_ != KIND_SUBTRACT) {
        return mvstring();
    }
    return mvstring::LoadLanguageText(FirstNameStringId + constructionVariant_);
}

void mvdependentcalculatevectorobject::Recalculate() {
    // The size counts emptied places too, so a sum that lost an operand still adds up the others.
    if (operands_.size() > 1) {
        if (constructionVariant_ == KIND_ADD) {
            double x = 0.0;
            double y = 0.0;
            for (mvaxisobject* operand : operands_) {
                // An emptied place casts to null and is skipped, like a parent that is no vector:
                // (1, 2), empty, (3, 4) give (4, 6).
                if (const auto* vector = dynamic_cast<const mvvectorobject*>(operand)) {
                    x += vector->GetX();
                    y += vector->GetY();
                }
            }
            SetComponents(x, y);
        } else if (constructionVariant_ == KIND_SUBTRACT) {
            const auto* first = dynamic_cast<const mvvectorobject*>(operands_[0]);
            const auto* second = dynamic_cast<const mvvectorobject*>(operands_[1]);
            // If either operand is missing, the former components stay.
            if (first != nullptr && second != nullptr) {
                SetComponents(first->GetX() - second->GetX(), first->GetY() - second->GetY());
            }
        }
    }
    mvvectorobject::Recalculate();
}

void mvdependentcalculatevectorobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        SetTail(parent);
    } else {
        // The index is not used as a position: callers must hand over operands in order, and
        // repeating an index appends another one instead of replacing the first.
        operands_.push_back(parent);
    }
}

// An operand that goes leaves its place empty, so that the others keep
// their order (a difference stays first minus second).
void mvdependentcalculatevectorobject::RemoveParent(mvaxisobject* parent, int index) {
    mvvectorobject::RemoveParent(parent, index);
    if (parent != nullptr) {
        // Replaces each occurrence, since one vector may be an operand twice.
        std::replace(operands_.begin(), operands_.end(), parent, static_cast<mvaxisobject*>(nullptr));
    }
}

mvaxisobject* mvdependentcalculatevectorobject::GetParent(int index) const {
    if (index == 0) {
        return GetTail();
    }
    const size_t operand = static_cast<size_t>(index - 1);
    // Testing index > 0 rules out negative indexes, which the cast above turns into huge values.
    return index > 0 && operand < operands_.size() ? operands_[operand] : nullptr;
}

// Persistence
//
// Record, version 1: word32 4 and the mvaxisobject part (the point, then
// the operands in order); the components are computed again.

void mvdependentcalculatevectorobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvaxisobject>(GetObject(), os);
}

int mvdependentcalculatevectorobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvaxisobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvdependentcalculatevectorobject);
REGISTER_OBJECT_TYPE(mvdependentcalculatevectorobject, mvdependentcalculatevectorobject::TypeId);
