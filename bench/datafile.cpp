// Reading a data file into the grid: a CSV of two numbers a row, decoded
// and split into the grid model's cells, beside libcsv splitting the same
// bytes with std::from_chars reading each field (the least any reader of
// such a file does), at 1,000, 10,000 and 100,000 rows. The two run
// alternately in the same loop, so that both meet the same machine state;
// the counter ratio_to_libcsv is the grid's time over the peer's, which
// should stay within 2, and cpu_ratio_to_libcsv the same in the thread's
// CPU time (steadier on a loaded machine; page faults count in both).
#include <benchmark/benchmark.h>
#include <csv.h>

#include <charconv>
#include <chrono>
#include <map>
#include <string>

#include "bench/mvbenchcputime.h"
#include "platform/win/mvspreaddatafile.h"

namespace {

const std::string& CsvBytes(int rows) {
    static std::map<int, std::string> made;
    std::string& text = made[rows];
    if (text.empty()) {
        for (int row = 0; row < rows; ++row) {
            text += std::to_string(row) + ";" + std::to_string(row * 0.25 - 1000.125) + "\r\n";
        }
    }
    return text;
}

void ReadIntoGrid(const std::string& bytes) {
    mvspreadmodel model;
    ReadDataFileBytes(bytes, u";", false, model);
    benchmark::DoNotOptimize(model.Rows());
}

struct mvsums {
    double total = 0.0;
    long fields = 0;
};

void Field(void* data, size_t length, void* context) {
    auto* sums = static_cast<mvsums*>(context);
    const char* text = static_cast<const char*>(data);
    double value = 0.0;
    std::from_chars(text, text + length, value);
    sums->total += value;
    ++sums->fields;
}

void ReadWithLibcsv(const std::string& bytes) {
    csv_parser parser;
    csv_init(&parser, 0);
    csv_set_delim(&parser, ';');
    mvsums sums;
    csv_parse(&parser, bytes.data(), bytes.size(), Field, nullptr, &sums);
    csv_fini(&parser, Field, nullptr, &sums);
    csv_free(&parser);
    benchmark::DoNotOptimize(sums.total);
}

// The grid's read is the iteration's time.
void BM_GridBesideLibcsv(benchmark::State& state) {
    using stopwatch = std::chrono::steady_clock;
    const std::string& bytes = CsvBytes(static_cast<int>(state.range(0)));
    stopwatch::duration grid{};
    stopwatch::duration peer{};
    double gridCpu = 0.0;
    double peerCpu = 0.0;
    for (auto _ : state) {
        const double cpuStart = ThreadCpuSeconds();
        const auto start = stopwatch::now();
        ReadIntoGrid(bytes);
        const auto middle = stopwatch::now();
        const double cpuMiddle = ThreadCpuSeconds();
        ReadWithLibcsv(bytes);
        grid += middle - start;
        peer += stopwatch::now() - middle;
        gridCpu += cpuMiddle - cpuStart;
        peerCpu += ThreadCpuSeconds() - cpuMiddle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["libcsv_ms"] =
        std::chrono::duration<double, std::milli>(peer).count() / static_cast<double>(state.iterations());
    state.counters["ratio_to_libcsv"] = std::chrono::duration<double>(grid) / peer;
    state.counters["cpu_ratio_to_libcsv"] = peerCpu > 0.0 ? gridCpu / peerCpu : 0.0;
}
BENCHMARK(BM_GridBesideLibcsv)
    ->ArgName("rows")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
