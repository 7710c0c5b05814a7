// Test doubles shared by the solver and iteration tests: a curve y = f(x)
// given by a function (NaN means "cannot be evaluated"), a straight line, a
// circle, and a grid over a range with a chosen precision.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"
#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "scenes2d/mvgrid.h"

class mvfunctioncurve : public mvaxisobject {
public:
    explicit mvfunctioncurve(std::function<double(double)> function, int kind = CURVE_Y_OF_X)
        : function_(std::move(function)) {
        curveKind_ = kind;
    }
    int EvaluateY(double* out, double x) override {
        ++evaluations;
        *out = function_(x);
        return std::isnan(*out) ? MV_UNDEFINED : 0;
    }
    // Central difference fine enough for Newton's method in the tests.
    int EvaluateGradient(double* out, double x) override {
        const double h = 1e-6;
        *out = (function_(x + h) - function_(x - h)) / (2 * h);
        return std::isnan(*out) ? MV_UNDEFINED : 0;
    }
    int evaluations = 0;

private:
    std::function<double(double)> function_;
};

// y = mx + c (kind 1), or x = my + c (kind 0).
class mvtestline : public mvaxisobject {
public:
    mvtestline(double m, double c, int kind = CURVE_Y_OF_X) : m_(m), c_(c) {
        curveKind_ = kind;
        flags_ |= FLAG_STRAIGHT_LINE;
    }
    int GetStraightLine(double* m, double* c) override {
        *m = m_;
        *c = c_;
        return 1;
    }
    // x = c as a "function" at any argument (the vertical line of the tests).
    int EvaluateY(double* out, double) override {
        *out = c_;
        return 0;
    }

private:
    double m_;
    double c_;
};

class mvtestcircle : public mvaxisobject {
public:
    mvtestcircle(double x, double y, double r) : centre_(x, y, 0.0), r_(r) { flags_ |= FLAG_CIRCLE; }
    int GetCircle(mvpoint* centre, double* r) override {
        *centre = centre_;
        *r = r_;
        return 1;
    }

private:
    mvpoint centre_;
    double r_;
};

inline void SetRange(mvgrid& grid, double xMin, double xMax, int precision = 4) {
    grid.xMin = xMin;
    grid.xMax = xMax;
    grid.yMin = -10;
    grid.yMax = 10;
    grid.precision = precision;
    grid.angleUnit = mvgrid::RADIANS;
}

// The body that a class's Streamer writes, without the object's frame.
template <class T> std::string RecordBody(const T& object) {
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        typename T::Streamer(const_cast<T*>(&object)).Write(os);
    }
    return buffer.str();
}

template <class T> int ReadRecordBody(const std::string& body, uint32_t version, T& object) {
    mvmemoryinstream is(new std::stringbuf(body), true);
    return typename T::Streamer(&object).Read(is, version);
}

inline void PutWord(std::string& body, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        body[at + i] = static_cast<char>(value >> (8 * i));
    }
}
