/*
 * Holds up to three parent planes and solves for the point common to three of them. Set, Remove
 * and KeepHeldPlanes maintain the slots, where null means no plane; GetCoefficients turns them
 * into numbers, and FindMeetingPoint builds on that.
 */
#include "objects3d/solids/mv3dplanesmeeting.h"

#include "objects2d/constructions/mvmatrix.h"
#include "objects3d/lines/mv3dvertexbuffer.h"

void mv3dplanesmeeting::Set(mvaxisobject* parent, int index) {
    if (index >= 0 && index < count_) {
        planes_[index] = dynamic_cast<mv3daxisobject*>(parent);
    }
}

void mv3dplanesmeeting::Remove(const mvaxisobject* parent) {
    for (mv3daxisobject*& plane : planes_) {
        // The search is by address and does not stop at a match, so a plane held in two slots
        // leaves both.
        if (parent != nullptr && plane == parent) {
            plane = nullptr;
        }
    }
}

mv3daxisobject* mv3dplanesmeeting::Get(int index) const {
    return index >= 0 && index < count_ ? planes_[index] : nullptr;
}

void mv3dplanesmeeting::KeepHeldPlanes(ipstream& is, mv3daxisobject& owner) {
    for (mv3daxisobject*& plane : planes_) {
        if (!KeepsReadParent(is, owner, plane)) {
            plane = nullptr;
        }
    }
}

bool mv3dplanesmeeting::GetCoefficients(double (*planes)[4]) const {
    for (int index = 0; index < count_; ++index) {
        double* p = planes[index];
        // The caller's array needs one row for each plane. On failure the rows of earlier planes
        // have already been written.
        if (planes_[index] == nullptr || !planes_[index]->GetPlane(&p[0], &p[1], &p[2], &p[3])) {
            return false;
        }
    }
    return true;
}

// The columns are the planes: a row of a's, of b's and of c's; each
// co-ordinate is the determinant with its row replaced by the d's, over D.
bool mv3dplanesmeeting::FindMeetingPoint(double point[3]) const {
    double planes[3][4];
    if (count_ != 3 || !GetCoefficients(planes)) {
        return false;
    }
    // Passing -1 matches no row and gives the plain determinant D. For the planes x = 3, y = 4 and
    // z = 2, D is 1; replacing row 0 by (3, 4, 2) gives 3, which is x.
    const auto determinant = [&planes](int replaced) {
        double values[9];
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                values[3 * row + column] = planes[column][row == replaced ? 3 : row];
            }
        }
        return mvmatrix(values, 3, 3).Determinant();
    };
    const double whole = determinant(-1);
    if (whole == 0) {
        return false;
    }
    for (int axis = 0; axis < 3; ++axis) {
        point[axis] = determinant(axis) / whole;
    }
    return true;
}
