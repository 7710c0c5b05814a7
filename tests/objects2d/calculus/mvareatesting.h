// Shared by the area tests: curves given by functions (NaN: undefined), a
// polar curve r = f(θ) that answers as a polar branch, and a page grid from
// -5 to 5 laid out over a white window with points for limits.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "core/mvangles.h"
#include "core/mvresults.h"
#include "curves2d/mvpolarexpression.h"
#include "objects2d/calculus/mvareaobject.h"
#include "tests/expressions/mvsolvertesting.h"
#include "tests/objects2d/constructions/mvpointtesting.h"

// r = f(θ), θ in the page's angle unit; x and y as r cos θ and r sin θ.
class mvtestpolarcurve : public mvaxisobject {
public:
    explicit mvtestpolarcurve(std::function<double(double)> radius) : radius_(std::move(radius)) {
        curveKind_ = CURVE_POLAR;
    }
    int GetTypeId() const override { return mvpolarexpression::TypeId; }
    int EvaluateRadiusAt(double* out, double theta) override {
        *out = radius_(theta);
        return std::isnan(*out) ? MV_UNDEFINED : 0;
    }
    int EvaluateXAt(double* out, double theta) override {
        double r = 0.0;
        const int code = EvaluateRadiusAt(&r, theta);
        *out = r * std::cos(Radians(theta));
        return code;
    }
    int EvaluateYAt(double* out, double theta) override {
        double r = 0.0;
        const int code = EvaluateRadiusAt(&r, theta);
        *out = r * std::sin(Radians(theta));
        return code;
    }

private:
    double Radians(double theta) const {
        return grid_ != nullptr && grid_->angleUnit == mvgrid::DEGREES ? theta * mvangles::DegreesToRadians
                                                                       : theta;
    }
    std::function<double(double)> radius_;
};

class mvareatest : public mvpointtest {
protected:
    void SetUp() override {
        mvpointtest::SetUp();
        grid.angleUnit = mvgrid::RADIANS;
        area.SetAxis(&grid);
    }
    // The area of the kind between the curves, with typed limits.
    void Bound(mvaxisobject* first, mvaxisobject* second, int32_t kind, double start, double end,
               int32_t divisions) {
        if (first != nullptr) {
            first->SetAxis(&grid);
        }
        area.SetParent(first, 0);
        area.SetParent(second, 1);
        area.SetConstructionVariant(kind);
        area.SetLimits(start, end);
        area.SetDivisions(divisions);
    }
    double Compute(int32_t method) {
        area.SetMethod(method);
        area.Recalculate();
        return area.GetArea();
    }

    mvareaobject area;
};
