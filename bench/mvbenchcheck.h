// Included before every benchmark file when the benchmarks are only built
// to check that they compile (MV_BENCH_CHECK): they are linked into one
// program, whose main comes from the benchmark library, so each file's own
// BENCHMARK_MAIN is emptied.
#pragma once
#include <benchmark/benchmark.h>

#undef BENCHMARK_MAIN
#define BENCHMARK_MAIN() static_assert(true, "one main serves every benchmark file")
