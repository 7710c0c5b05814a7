// mvtransformationparameter: the typed parameter of a transformation of a
// shape (a rotation's angle, an enlargement's or a shear's factor): a
// formula over the transformation's own constants, stepped by its
// "Adjust ..." tool window, which it owns and stores.
//
// The three kinds' records grew alike, so the parts are read by the kind's
// class version: the constants from version 3 on, the parameter embedded
// from version 2 on (a bare double before), then the step; the window from
// version 4 on, after the kind's own fields.
#pragma once

#include <cstdint>

#include "expressions/mvconstantlist.h"
#include "objects2d/constructions/mvadjustableparameter.h"

class mvaxisobject;
class ipstream;
class opstream;

class mvtransformationparameter {
public:
    static constexpr uint32_t FirstWithParameterRecord = 2;
    static constexpr uint32_t FirstWithConstants = 3;
    static constexpr uint32_t FirstWithWindow = 4;

    mvtransformationparameter(double initial, double step);
    explicit mvtransformationparameter(StreamableInit);
    mvtransformationparameter(const mvtransformationparameter&) = delete;
    mvtransformationparameter& operator=(const mvtransformationparameter&) = delete;

    double GetValue() const { return adjustable.parameter.GetValue(); }
    double GetStep() const { return adjustable.step; }
    // Whether the text names the constant; it is evaluated again when it does.
    bool FollowConstant(const mvstring& name);

    // The constants, the parameter and the step as the current version
    // stores them; read back as version stored them.
    void WriteValue(opstream& os) const;
    void ReadValue(ipstream& is, uint32_t version);
    // The window (word32 present, then its record); nothing to read before
    // version 4.
    void WriteWindow(opstream& os) const { adjustable.WriteWindow(os); }
    void ReadWindow(ipstream& is, uint32_t version, mvaxisobject& object);

    mvconstantlist constants;
    mvadjustableparameter adjustable;
};
