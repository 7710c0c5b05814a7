// Reading a data file into the grid: a CSV of 100,000 rows of two numbers,
// decoded and split into the grid model's cells, beside libcsv splitting
// the same bytes with std::from_chars reading each field (the least any
// reader of such a file does). The grid's reader should stay within twice
// the peer's time.
#include <benchmark/benchmark.h>
#include <csv.h>

#include <charconv>
#include <string>

#include "platform/win/mvspreaddatafile.h"

namespace {

constexpr int Rows = 100000;

const std::string& CsvBytes() {
    static const std::string bytes = [] {
        std::string text;
        for (int row = 0; row < Rows; ++row) {
            text += std::to_string(row) + ";" + std::to_string(row * 0.25 - 1000.125) + "\r\n";
        }
        return text;
    }();
    return bytes;
}

void GridModel(benchmark::State& state) {
    const std::string& bytes = CsvBytes();
    for (auto _ : state) {
        std::u16string text;
        DecodeDataFileText(bytes, text);
        mvspreadmodel model;
        ReadDataFileText(text, u";", false, model);
        benchmark::DoNotOptimize(model.Rows());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(GridModel)->Unit(benchmark::kMillisecond);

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

void LibcsvWithFromChars(benchmark::State& state) {
    const std::string& bytes = CsvBytes();
    for (auto _ : state) {
        csv_parser parser;
        csv_init(&parser, 0);
        csv_set_delim(&parser, ';');
        mvsums sums;
        csv_parse(&parser, bytes.data(), bytes.size(), Field, nullptr, &sums);
        csv_fini(&parser, Field, nullptr, &sums);
        csv_free(&parser);
        benchmark::DoNotOptimize(sums.total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(LibcsvWithFromChars)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
