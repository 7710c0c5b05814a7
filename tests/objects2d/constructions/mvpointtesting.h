// Shared by the point and shape tests: a page grid from -5 to 5 in x and y
// laid out over a white window, its grid snap, a point list, and stand-ins
// for the objects points lie on and depend on.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "app/TMVantaApp.h"
#include "core/mvaxisobjectlist.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/win/locale.h"
#include "platform/win/winuser.h"
#include "tests/scenes2d/mvgriddrawtesting.h"

// A curve of a kind, for points to lie on: y = x² for a curve of x (or x =
// y² for a curve of y); a parametric or polar curve takes the parameter as
// it is given. It can answer as a circle.
class mvtestcurve : public mvaxisobject {
public:
    explicit mvtestcurve(int kind, bool circle = false) : circle_(circle) { curveKind_ = kind; }

    int GetTypeId() const override { return 290; }
    int GetCircle(mvpoint* centre, double* radius) override {
        *centre = mvpoint(0, 0, 0);
        *radius = 1;
        return circle_ ? 1 : 0;
    }
    int ConstrainPoint(mvgridsnap*, double* x, double* y, int) override {
        if (curveKind_ == CURVE_Y_OF_X) {
            *y = *x * *x;
        } else if (curveKind_ == CURVE_X_OF_Y) {
            *x = *y * *y;
        }
        return refuse ? -1 : 0;
    }
    // With the parameter given the place is the unit circle's at it; else
    // the parameter is the place's angle.
    int GetPointParameter(mvgridsnap*, double* x, double* y, double* t, int flags) override {
        if ((flags & 2) != 0) {
            *x = std::cos(*t);
            *y = std::sin(*t);
        } else {
            *t = std::atan2(*y, *x);
        }
        return refuse ? -1 : 0;
    }
    int EvaluateY(double* out, double v) override {
        *out = v * v;
        return 0;
    }
    int EvaluateRadiusAt(double* out, double) override {
        *out = 2;
        return 0;
    }

    bool refuse = false;

private:
    bool circle_;
};

// A dependant that counts its recalculations.
class mvtestdependant : public mvaxisobject {
public:
    int GetTypeId() const override { return 291; }
    void Recalculate() override { ++recalculations; }
    int recalculations = 0;
};

// Holds keys down for GetKeyState while it lives.
class mvheldkeys {
public:
    mvheldkeys(std::initializer_list<int> keys) {
        BYTE state[256] = {};
        for (int key : keys) {
            state[key] = 0x80;
        }
        SetKeyboardState(state);
    }
    ~mvheldkeys() {
        BYTE none[256] = {};
        SetKeyboardState(none);
    }
    mvheldkeys(const mvheldkeys&) = delete;
    mvheldkeys& operator=(const mvheldkeys&) = delete;
};

class mvpointtest : public mvgriddrawtest {
protected:
    void SetUp() override {
        mvgriddrawtest::SetUp();
        LayOut(grid, -5, 5, -5, 5);
        snap.SetAxis(&grid);
    }

    // A point of the page's list with the page's grid and snap, placed
    // without snapping and shown.
    mvcursor& AddPoint(double x, double y, int32_t state = mvcursor::STATE_FREE | mvcursor::STATE_MARKER) {
        auto* point = new mvcursor(&points);
        point->SetAxis(&grid);
        point->SetGridSnap(&snap);
        point->SetState(state);
        point->SetSnapping(0);
        point->MoveTo(dc_.get(), x, y, 0);
        point->SetSnapping(1);
        point->Show(*dc_, false);
        points.GetInstance()->Append(point);
        return *point;
    }
    // A point on the object, placed at (x, y).
    mvcursor& AddPointOn(mvaxisobject& parent, double x, double y) {
        mvcursor& point = AddPoint(0, 0, mvcursor::STATE_ON_OBJECT | mvcursor::STATE_MARKER);
        point.SetParent(&parent, 0);
        parent.AddChild(&point);
        point.SetSnapping(0);
        point.MoveTo(dc_.get(), x, y, 0);
        point.SetSnapping(1);
        return point;
    }
    POINT DeviceAt(double x, double y) const { return DeviceOf(grid, x, y); }

    const mvscopedlocale english_{0x0409};
    TMVantaApp application_;
    mvgrid grid;
    mvgridsnap snap;
    mvaxisobjectlist points;
};
