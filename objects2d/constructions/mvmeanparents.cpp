/*
 * Keeps the inputs of a mean in one list and reduces them to sums. Set either swaps in a shape's
 * vertex list or appends a single object; Places then walks the list and picks out the points,
 * Sums adds up their coordinates and products, and Mean divides by the entry count. Nothing is
 * cached, so a point that has moved counts at its new place on the next call.
 */
#include "objects2d/constructions/mvmeanparents.h"

#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgroupobject.h"

mvmeanparents::mvmeanparents() {
    points_.GetInstance()->SetOwnsObjects(false);
}

void mvmeanparents::Set(mvaxisobject* parent) {
    if (auto* shape = dynamic_cast<mvgroupobject*>(parent)) {
        points_ = shape->GetVertices();
        shape_ = shape;
        return;
    }
    if (parent != nullptr && points_.GetInstance() != nullptr) {
        points_.GetInstance()->Append(parent);
    }
    shape_ = nullptr;
}

// The shape itself going takes its corners with it.
void mvmeanparents::Remove(mvaxisobject* parent) {
    if (shape_ != nullptr && parent == shape_) {
        // A new list is put in place instead of emptying the old one, whose store is the shape's
        // own vertex list. The new list needs the non-owning setting again, as in the constructor.
        points_ = mvdoublelist();
        points_.GetInstance()->SetOwnsObjects(false);
        shape_ = nullptr;
    } else if (shape_ == nullptr && points_.GetInstance() != nullptr) {
        points_.GetInstance()->RemoveObject(parent, mvdoublelistinstance::KeepObject);
    }
}

int mvmeanparents::GetCount() const {
    return shape_ != nullptr ? 1 : points_.GetInstance()->GetCount();
}

mvaxisobject* mvmeanparents::Get(int index) const {
    if (shape_ != nullptr) {
        return shape_;
    }
    const mvdoublelistinstance* points = points_.GetInstance();
    return index >= 0 && index < points->GetCount() ? dynamic_cast<mvaxisobject*>(points->GetAt(index))
                                                    : nullptr;
}

bool mvmeanparents::Mean(double& x, double& y) const {
    mvbivariatesums sums;
    if (!Sums(sums)) {
        return false;
    }
    // n is at least 1 here, because Sums returns false for an empty list. Points (0, 0) and (4, 2)
    // give 4 / 2 = 2 and 2 / 2 = 1.
    x = sums.x / sums.n;
    y = sums.y / sums.n;
    return true;
}

bool mvmeanparents::Sums(mvbivariatesums& sums) const {
    const mvdoublelistinstance* points = points_.GetInstance();
    if (points == nullptr || points->GetCount() == 0) {
        return false;
    }
    // Old contents of the caller's record are dropped before adding; on a false return the record
    // stays untouched.
    sums = mvbivariatesums{};
    sums.n = points->GetCount();
    for (const mvpoint& place : Places()) {
        sums.x += place.x;
        sums.y += place.y;
        sums.xx += place.x * place.x;
        sums.yy += place.y * place.y;
        sums.xy += place.x * place.y;
    }
    return true;
}

std::vector<mvpoint> mvmeanparents::Places() const {
    std::vector<mvpoint> places;
    const mvdoublelistinstance* points = points_.GetInstance();
    for (const mvdoublelistnode* node = points != nullptr ? points->GetHead() : nullptr; node != nullptr;
         node = node->next) {
        if (const auto* point = dynamic_cast<const mvcursor*>(node->object)) {
            places.emplace_back(point->GetX(), point->GetY(), 0.0);
        }
    }
    return places;
}
