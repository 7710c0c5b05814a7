// mvratio: what the two forms of a ratio point share (the point
// mvratiocursor and the marked place mvratioobject): the points A and B,
// and λ, typed over constants of the ratio's own and stepped by the
// "Adjust Ratio" window; the place is A + λ(B - A).
#pragma once

#include "expressions/mvconstantlist.h"
#include "objects2d/constructions/mvadjustableparameter.h"

class mvaxisobject;
class mvcursor;
class TWindow;

class mvratio {
public:
    static constexpr int NameStringId = 15033;
    static constexpr int EnterRatioStringId = 16058;
    static constexpr int AdjustRatioStringId = 16097;
    static constexpr int RatioStringId = 16209;
    static constexpr double DefaultRatio = 2.0;

    mvratio();
    explicit mvratio(StreamableInit);
    mvratio(const mvratio&) = delete;
    mvratio& operator=(const mvratio&) = delete;

    // Index 0 A, any other B (null for an object that is no point).
    void SetParent(mvaxisobject* parent, int index);
    void RemoveParent(mvaxisobject* parent);
    mvaxisobject* GetParent(int index) const;
    // A + λ(B - A): false while a point is missing.
    bool Place(double& x, double& y) const;

    // "Enter Ratio": 1 after OK with λ taken, 2 after cancel.
    int Edit(TWindow* parent);
    // The "Adjust Ratio" window of object over page.
    int OpenWindow(mvaxisobject& object, TWindow* page);
    // Whether λ names the constant; λ is evaluated again when it does.
    bool FollowConstant(const mvstring& name);

    // The constants and λ as stored (embedded records), λ over the constants.
    void WriteValue(opstream& os) const;
    void ReadValue(ipstream& is);

    mvconstantlist constants;
    mvadjustableparameter lambda;

private:
    mvcursor* a_ = nullptr; // not owned
    mvcursor* b_ = nullptr;
};
