/*
 * Averages a list of 3D points it does not own. Append lets in nothing but mv3dcursor objects, and
 * Mean and KeepHeldPoints rely on that when they cast the entries back without a check. A point
 * appended twice is listed twice and weighs double in the mean, until Remove takes out both
 * entries.
 */
#include "objects3d/lines/mv3dpointmean.h"

#include <algorithm>

#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"

namespace {

constexpr int MidPointStringId = 15247;
constexpr int MeanStringId = 15248;

} // namespace

void mv3dpointmean::Append(mvaxisobject* point) {
    if (dynamic_cast<mv3dcursor*>(point) != nullptr) {
        points_.push_back(point);
    }
}

void mv3dpointmean::Remove(const mvaxisobject* point) {
    points_.erase(std::remove(points_.begin(), points_.end(), point), points_.end());
}

mvaxisobject* mv3dpointmean::At(int index) const {
    return index >= 0 && index < Count() ? points_[static_cast<size_t>(index)] : nullptr;
}

bool mv3dpointmean::Mean(double out[3]) const {
    if (points_.empty()) {
        return false;
    }
    double sum[3] = {0, 0, 0};
    for (mvaxisobject* entry : points_) {
        auto* point = static_cast<mv3dcursor*>(entry);
        for (int axis = 0; axis < 3; ++axis) {
            sum[axis] += point->Coordinate(axis).GetValue();
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        out[axis] = sum[axis] / static_cast<double>(points_.size());
    }
    return true;
}

mvstring mv3dpointmean::Name() const {
    return mvstring::LoadLanguageText(points_.size() == 2 ? MidPointStringId : MeanStringId);
}

void mv3dpointmean::KeepHeldPoints(ipstream& is, mv3daxisobject& owner) {
    // Remove erases from points_, so the loop walks a copy; walking the list itself would leave
    // the loop with invalid iterators.
    const std::vector<mvaxisobject*> read = points_;
    for (mvaxisobject* point : read) {
        if (!KeepsReadParent(is, owner, static_cast<mv3dcursor*>(point))) {
            Remove(point);
        }
    }
}
