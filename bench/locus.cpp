// One sweep of a point locus over its default range (-6 to 6 by 0.1: 121
// records), whose traced point is the mid-point of the origin and the
// driving point on y = x², beside the least a sweep can cost: 121 moves of
// the driving point with the same dependants recalculated (limit_ratio is
// the sweep's time over the moves', measured in the same loop). Nothing is
// drawn: the page repaints once afterwards.
#include <benchmark/benchmark.h>

#include "bench/mvbenchpage.h"

#include <chrono>

#include "core/mvaxisobjectlist.h"
#include "curves2d/mvyfxexpression.h"
#include "objects2d/calculus/mvdynamicpointlocusobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "objects2d/constructions/mvratiocursor.h"
#include "platform/owl/TScreenDC.h"

namespace {

constexpr int Width = 800;
constexpr int Height = 600;
constexpr int Records = 121;
constexpr int MoveFlags = mvcursor::MOVE_RECALCULATE_DEPENDANTS | mvcursor::MOVE_OUTSIDE_AXES;

// The page: the parabola, the driving point on it at x = 1, the origin and
// their mid-point; with the locus of the mid-point when asked.
class locuspage {
public:
    explicit locuspage(bool withLocus) : bitmap_(Width, Height, -6, 6, -4, 4) {
        snap_.SetAxis(&grid_);
        parabola_ = new mvyfxexpression(nullptr, mvstring(u"y=x^2"));
        parabola_->SetAxis(&grid_);
        parabola_->PrepareEvaluator();
        page_.GetInstance()->Append(parabola_);
        driving_ = Point(1, 1, parabola_);
        origin_ = Point(0, 0, nullptr);
        mid_ = new mvratiocursor();
        mid_->SetGridSnap(&snap_);
        Link(mid_, {origin_, driving_});
        mid_->GetRatio().lambda.SetText(mvstring(u"0.5"));
        mid_->Recalculate();
        if (withLocus) {
            locus_ = new mvdynamicpointlocusobject();
            locus_->SetAxis(&grid_);
            locus_->SetRangeTexts(mvstring(u"-6"), mvstring(u"6"), mvstring(u"0.1"));
            Link(locus_, {driving_, mid_});
            locus_->Recalculate();
        }
    }
    locuspage(const locuspage&) = delete;
    locuspage& operator=(const locuspage&) = delete;

    void Sweep() { locus_->Recalculate(); }
    // The moves of a sweep without the locus, the point taken home after.
    void Moves() {
        const double homeX = driving_->GetX();
        const double homeY = driving_->GetY();
        double v = -6.0;
        for (int i = 0; i < Records; ++i, v += 0.1) {
            driving_->MoveTo(&dc_, v, 0.0, MoveFlags);
        }
        driving_->MoveTo(&dc_, homeX, homeY, MoveFlags);
    }
    int32_t RecordCount() const { return locus_ != nullptr ? locus_->GetRecordCount() : Records; }

private:
    mvcursor* Point(double x, double y, mvaxisobject* on) {
        auto* point = new mvcursor();
        point->SetGridSnap(&snap_);
        point->SetSnapping(0);
        if (on != nullptr) {
            point->SetState(mvcursor::STATE_ON_OBJECT | mvcursor::STATE_MARKER);
            Link(point, {on});
        } else {
            point->SetAxis(&grid_);
            page_.GetInstance()->Append(point);
        }
        point->MoveTo(nullptr, x, y, mvcursor::MOVE_OUTSIDE_AXES);
        return point;
    }
    void Link(mvaxisobject* made, std::initializer_list<mvaxisobject*> parents) {
        int index = 0;
        for (mvaxisobject* parent : parents) {
            made->SetParent(parent, index++);
            parent->AddChild(made);
        }
        made->SetAxis(&grid_);
        page_.GetInstance()->Append(made);
    }

    mvbenchpage bitmap_;
    mvgrid& grid_ = bitmap_.grid;
    TScreenDC dc_;
    mvgridsnap snap_;
    mvaxisobjectlist page_;
    mvyfxexpression* parabola_ = nullptr;
    mvcursor* driving_ = nullptr;
    mvcursor* origin_ = nullptr;
    mvratiocursor* mid_ = nullptr;
    mvdynamicpointlocusobject* locus_ = nullptr;
};

void BM_PointLocusSweep(benchmark::State& state) {
    using stopwatch = std::chrono::steady_clock;
    locuspage withLocus(true);
    locuspage movesOnly(false);
    stopwatch::duration sweep{};
    stopwatch::duration limit{};
    for (auto _ : state) {
        const auto start = stopwatch::now();
        withLocus.Sweep();
        const auto middle = stopwatch::now();
        movesOnly.Moves();
        sweep += middle - start;
        limit += stopwatch::now() - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    state.counters["records"] = withLocus.RecordCount();
    state.counters["limit_ratio"] = std::chrono::duration<double>(sweep) / limit;
}
BENCHMARK(BM_PointLocusSweep)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
