// mvstripintegral: the numerical integration that areas on the 2D and 3D
// pages share. The region between a first curve f and a second g (or the
// axis) is sampled at t = a + i·step, i = 0..count (step h, or h/2 for
// Simpson's rule); each sample that evaluates is added in order, and one
// that does not is left out (it is then not the previous sample either).
//
// The rectangle rules take the left or right end of each strip, the
// trapezium rule each pair of neighbours, Simpson's rule each panel of
// three half-step samples. The centroid's moments are those of the
// rectangles, or of the trapezia on the (half-)steps for the other two
// rules. Squares go through pow, as the stored results were made so.
#pragma once

#include <cstdint>

#include "core/mvstring.h"

class mvpoint;

class mvstripintegral {
public:
    // The rules, as the areas store them.
    enum : int32_t {
        RECTANGLE_LOWER = 0, // height at the left (lower) end of each strip
        RECTANGLE_UPPER = 1, // height at the right (upper) end
        TRAPEZIUM = 2,
        SIMPSON = 3, // each division a panel of two half-strips
    };

    // step is the distance between samples; moments are summed only with
    // centroid set.
    mvstripintegral(int32_t rule, int32_t divisions, double step, bool centroid);

    // The samples after the first: the divisions, or twice them for
    // Simpson's rule.
    static int32_t SampleCount(int32_t rule, int32_t divisions);
    // The distance between samples for limits a and b.
    static double SampleStep(int32_t rule, int32_t divisions, double a, double b);

    // Sample i at t with the curves' values f and g.
    void Add(int32_t i, double t, double f, double g);

    // The signed area: strips where g lies above f count negatively.
    double Area() const;
    // The centroid's coordinate along the variable and across it: false
    // (outputs untouched) without centroid sums or for an area of 0.
    bool Centroid(double& along, double& across) const;

    // An area's details after its name: the value (already cleaned of
    // noise) and, when shown and the value is not 0, the centroid, each
    // ending in a tab; "Invalid" for each while invalid. Numbers at the
    // precision (significant digits).
    static mvstring DetailsText(double value, bool valid, bool showCentroid, const mvpoint& centroid,
                                int precision);

private:
    int32_t rule_;
    int32_t divisions_;
    double step_;
    bool centroid_;
    double sum_ = 0.0;
    double alongVariable_ = 0.0;
    double ofSquares_ = 0.0;
    double fp_ = 0.0;
    double gp_ = 0.0;
    double dp_ = 0.0;
    double dpp_ = 0.0;
};
