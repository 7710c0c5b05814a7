// Counting raw values into classes: a million values grouped into 1000
// classes by the grouped data set, beside one sort of the same values (the
// least any exact counting does). Grouping should stay within 1.5 times
// the sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "scenes2d/mvgrid.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"

namespace {

constexpr int Values = 1000000;
constexpr int Classes = 1000;

// The values of a fixed generator, spread over 0 .. 1000.
std::vector<double> Spread() {
    std::vector<double> values(Values);
    unsigned int state = 12345;
    for (double& value : values) {
        state = state * 1103515245u + 12345u;
        value = (state >> 8) % 100000000 / 100000.0;
    }
    return values;
}

void Grouping(benchmark::State& state) {
    mvgrid grid;
    mvgroupeddatasetobject data(mvgroupeddatasetobject::SOURCE_RAW_DATA);
    data.SetAxis(&grid);
    mvrawdatasetobject& raw = *data.GetRawDataSet();
    const std::vector<double> values = Spread();
    raw.SetCount(Values);
    for (int i = 0; i < Values; ++i) {
        raw.SetEntry(i, values[static_cast<size_t>(i)], 0);
    }
    data.classStart = 0;
    data.classEnd = Classes;
    data.classWidth = 1;
    for (auto _ : state) {
        data.BuildClassesFromSource();
        benchmark::DoNotOptimize(data.GetTotalFrequency());
    }
    state.counters["classes"] = data.GetClassCount();
}
BENCHMARK(Grouping)->Unit(benchmark::kMillisecond);

void SortOnce(benchmark::State& state) {
    const std::vector<double> values = Spread();
    for (auto _ : state) {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(SortOnce)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
