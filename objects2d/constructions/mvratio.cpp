/*
 * Holds the two borrowed points and the adjustable λ, and works out the place from them for the
 * owning object. Constants, λ and the windows belong to this object, while the owner forwards its
 * parent, edit and storage calls here.
 */
#include "objects2d/constructions/mvratio.h"

#include "core/mvstreams.h"
#include "objects2d/constructions/mvcursor.h"

// Construction

mvratio::mvratio() : lambda(DefaultRatio, constants) {}

// constants is declared before lambda, so it is already constructed when lambda receives it.
mvratio::mvratio(StreamableInit) : constants(streamableInit), lambda(DefaultRatio, constants) {}

// Operations

void mvratio::SetParent(mvaxisobject* parent, int index) {
    (index == 0 ? a_ : b_) = dynamic_cast<mvcursor*>(parent);
}

void mvratio::RemoveParent(mvaxisobject* parent) {
    if (parent != nullptr && parent == a_) {
        a_ = nullptr;
    }
    if (parent != nullptr && parent == b_) {
        b_ = nullptr;
    }
}

mvaxisobject* mvratio::GetParent(int index) const {
    return index == 0 ? a_ : b_;
}

// On false x and y are left untouched, so a caller passing its own coordinates keeps the old
// place.
bool mvratio::Place(double& x, double& y) const {
    if (a_ == nullptr || b_ == nullptr) {
        return false;
    }
    const double ratio = lambda.parameter.GetValue();
    // λ = 0 gives A and λ = 1 gives B; with A(1, 1), B(3, 2) and λ = 2 the place is (5, 3).
    x = ratio * (b_->GetX() - a_->GetX()) + a_->GetX();
    y = ratio * (b_->GetY() - a_->GetY()) + a_->GetY();
    return true;
}

int mvratio::Edit(TWindow* parent) {
    return lambda.Edit(parent, EnterRatioStringId, RatioStringId, mvstring(u"1"));
}

int mvratio::OpenWindow(mvaxisobject& object, TWindow* page) {
    return lambda.OpenWindow(object, page, AdjustRatioStringId, RatioStringId);
}

bool mvratio::FollowConstant(const mvstring& name) {
    if (constants.Contains(name) == 0) {
        return false;
    }
    lambda.parameter.EvaluateIfTextual();
    return true;
}

void mvratio::WriteValue(opstream& os) const {
    WriteEmbeddedObject(os, constants);
    WriteEmbeddedObject(os, lambda.parameter);
}

void mvratio::ReadValue(ipstream& is) {
    // λ is tied to this list before its record is read, and the constants are read ahead of λ, in
    // the order WriteValue stores them.
    lambda.parameter.evaluator.SetConstantList(&constants);
    ReadEmbeddedObject(is, constants);
    ReadEmbeddedObject(is, lambda.parameter);
}
