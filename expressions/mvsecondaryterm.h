// mvsecondaryterm: a further named variable of an mvevaluator besides its
// main variable (for example the y of a differential equation's y' = f(x, y)).
// Nodes bound to it read its value at every evaluation.
#pragma once

#include "core/mvobject.h"
#include "core/mvstring.h"

class mvsecondaryterm : public mvobject {
public:
    mvsecondaryterm(const mvstring& name, double value) : name_(name), value_(value) {}
    ~mvsecondaryterm() override = default;

    const mvstring& GetTermName() const { return name_; }
    double GetValue() const { return value_; }
    void SetValue(double value) { value_ = value; }
    // Where the value lies, for compiled programs that read it at every run.
    const double* GetValueSource() const { return &value_; }

private:
    mvstring name_;
    double value_;
};
