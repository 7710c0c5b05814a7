// mv3dplanesmeeting: the planes of a construction that shows where planes
// meet (parents 0 to count - 1, any 3D object that answers GetPlane), and
// the meeting point of three of them by Cramer's rule.
#pragma once

class ipstream;
class mv3daxisobject;
class mvaxisobject;

class mv3dplanesmeeting {
public:
    explicit mv3dplanesmeeting(int count) : count_(count) {}

    // Index 0 to count - 1; anything that is not a 3D object is null.
    void Set(mvaxisobject* parent, int index);
    void Remove(const mvaxisobject* parent);
    mv3daxisobject* Get(int index) const;
    int Count() const { return count_; }
    // After the owner's record was read: planes that do not hold it go.
    void KeepHeldPlanes(ipstream& is, mv3daxisobject& owner);
    // The coefficients a, b, c, d of each plane: false when one is missing
    // or is no plane.
    bool GetCoefficients(double (*planes)[4]) const;
    // The one point where the three planes meet: false when a plane is
    // missing or they do not meet in one point (the determinant is 0).
    bool FindMeetingPoint(double point[3]) const;

private:
    int count_;
    mv3daxisobject* planes_[3] = {nullptr, nullptr, nullptr};
};
