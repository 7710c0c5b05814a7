// Test doubles for the equation Parts: a branch class that evaluates the
// right-hand side of its text with its own evaluator (what the curve
// families do), draws by setting a plot state chosen by the test, and a
// point object that depends on one parent; an application link with
// settings the test chooses. The branch is registered for the branch types
// the tests build (mvtestbranchregistrations).
#pragma once

#include <memory>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "expressions/mvapplicationlink.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "scenes2d/mvgrid.h"

class mvtestbranch : public mvexpression {
public:
    mvtestbranch(mvequation* owner, const mvstring& branchText) : mvexpression(owner, branchText) { ++live; }
    ~mvtestbranch() override { --live; }

    // The right-hand side of the text, parsed with the equation's constants.
    int PrepareEvaluator() override;
    int EvaluateY(double* out, double x) override;
    int Plot() override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint*) override { return hit; }

    int32_t stateAfterDraw = 0;
    int draws = 0;
    int hit = 0;
    int plots = 0;
    static int live;
};

// A free point whose one parent is the object it lies on.
class mvtestpoint : public mvaxisobject {
public:
    mvtestpoint(double px, double py) : x(px), y(py) {}
    int GetTypeId() const override { return TYPE_FREE_POINT; }
    int GetPosition(double* outX, double* outY) override;
    void SetParent(mvaxisobject* object, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override { return index == 0 ? parent : nullptr; }

    double x;
    double y;
    mvaxisobject* parent = nullptr;
};

class mvtestapplication : public mvapplicationlink {
public:
    mvtestapplication() : previous_(Install(this)) {}
    ~mvtestapplication() override { Install(previous_); }

    int GetDrawChunk() const override { return drawChunk; }
    int GetSelectionDrawing() const override { return selectionDrawing; }
    int GetFastPlotting() const override { return 1; }
    int GetPlacementMode() const override { return placementMode; }
    void SetPlacementMode(int mode) override { placementMode = mode; }
    void ShowStatusText(const mvstring& text, bool) override { status = text; }

    int drawChunk = 25;
    int selectionDrawing = 0;
    int placementMode = -1;
    mvstring status;

private:
    mvapplicationlink* previous_;
};

// mvtestbranch stands for the branch classes of these type ids while it lives.
class mvtestbranchregistrations {
public:
    mvtestbranchregistrations();

private:
    std::vector<std::unique_ptr<mvbranchregistration>> registrations_;
};

// A page grid over the given ranges.
std::unique_ptr<mvgrid> MakeGrid(double xMin, double xMax, double yMin, double yMax);
