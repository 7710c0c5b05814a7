// One step of dragging a shape of 500 corners, whose mean follows it, as a
// whole (mvgroupobject::MoveBy: the snapped step of corner 0, every corner
// moved, what depends on them recalculated once), beside the least such a
// step can cost: the 500 corners moved and the shape and the mean
// recalculated once each. The page draws smoothly, so nothing is drawn
// during the step; the page repaints afterwards.
#include <benchmark/benchmark.h>

#include "bench/mvbenchpage.h"

#include <cmath>
#include <vector>

#include "core/mvaxisobjectlist.h"
#include "objects2d/constructions/mvcentroidcursor.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "platform/owl/TDC.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr int Width = 800;
constexpr int Height = 600;
constexpr int Corners = 500;
constexpr double Radius = 5.0;
// Each step goes right and the next back, so the shape stays in view.
constexpr double Step = 0.5;

// A page of one shape and its mean on a memory bitmap with the page mapping.
class shapepage {
public:
    shapepage() : bitmap_(Width, Height, -10, 10, -10, 10) {
        snap_.SetAxis(&grid_);

        shape_ = new mvgroupobject();
        for (int i = 0; i < Corners; ++i) {
            const double angle = 2 * 3.14159265358979323846 * i / Corners;
            auto* corner = new mvcursor();
            corner->SetAxis(&grid_);
            corner->SetGridSnap(&snap_);
            corner->SetSnapping(0);
            corner->MoveTo(dc_, Radius * std::cos(angle), Radius * std::sin(angle), 0);
            corner->SetOwningShape(shape_);
            corner->AddChild(shape_);
            shape_->SetParent(corner, 0);
            corners_.push_back(corner);
            page_.GetInstance()->Append(corner);
        }
        shape_->SetAxis(&grid_);
        shape_->RebuildVertexValues();
        page_.GetInstance()->Append(shape_);
        mean_ = new mvcentroidcursor();
        mean_->SetParent(shape_, 0);
        shape_->AddChild(mean_);
        mean_->SetAxis(&grid_);
        page_.GetInstance()->Append(mean_);
        shape_->Recalculate();
        mean_->Recalculate();
    }
    shapepage(const shapepage&) = delete;
    shapepage& operator=(const shapepage&) = delete;

    // A whole-shape drag step.
    void Drag(double dx) {
        double x = dx;
        double y = 0.0;
        shape_->MoveBy(dc_, &x, &y);
    }
    // The corners moved and the shape and the mean recalculated once.
    void MoveCorners(double dx) {
        constexpr int Quiet = mvcursor::MOVE_OUTSIDE_AXES | mvcursor::MOVE_SKIP_COINCIDENT_TEST |
                              mvcursor::MOVE_LEAVE_DEPENDANTS;
        for (mvcursor* corner : corners_) {
            corner->MoveTo(dc_, corner->GetX() + dx, corner->GetY(), Quiet);
        }
        shape_->Recalculate();
        mean_->Recalculate();
    }
    double MeanX() const { return mean_->GetX(); }

private:
    mvbenchpage bitmap_;
    TDC* dc_ = &bitmap_.dc();
    mvgrid& grid_ = bitmap_.grid;
    mvgridsnap snap_;
    mvaxisobjectlist page_;
    std::vector<mvcursor*> corners_;
    mvgroupobject* shape_ = nullptr;
    mvcentroidcursor* mean_ = nullptr;
};

void WholeShapeDrag(benchmark::State& state) {
    shapepage page;
    double direction = 1.0;
    for (auto _ : state) {
        page.Drag(direction * Step);
        direction = -direction;
    }
    benchmark::DoNotOptimize(page.MeanX());
}

void CornersMovedAndRecalculatedOnce(benchmark::State& state) {
    shapepage page;
    double direction = 1.0;
    for (auto _ : state) {
        page.MoveCorners(direction * Step);
        direction = -direction;
    }
    benchmark::DoNotOptimize(page.MeanX());
}

} // namespace

BENCHMARK(WholeShapeDrag)->Unit(benchmark::kMicrosecond);
BENCHMARK(CornersMovedAndRecalculatedOnce)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
