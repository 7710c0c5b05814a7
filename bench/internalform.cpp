// Typed text to the internal form, on texts that are mostly implicit
// products, moduli, factorials or function calls, from a line's length to a
// page of text: the time per character should stay flat as the text grows.
#include <benchmark/benchmark.h>

#include <string>

#include "core/mvequationstring.h"

namespace {

std::u16string Repeated(std::u16string_view unit, size_t length) {
    std::u16string text = u"y=";
    while (text.size() < length) {
        text += unit;
    }
    return text;
}

void ToInternalForm(benchmark::State& state, std::u16string_view unit) {
    const std::u16string text = Repeated(unit, static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        mvequationstring equation{mvstring(text.c_str())};
        equation.ToInternalForm();
        benchmark::DoNotOptimize(equation);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK_CAPTURE(ToInternalForm, products, u"x")->Range(256, 65536);
BENCHMARK_CAPTURE(ToInternalForm, moduli, u"|x")->Range(256, 65536);
BENCHMARK_CAPTURE(ToInternalForm, factorials, u"x!")->Range(256, 65536);
BENCHMARK_CAPTURE(ToInternalForm, functions, u"sinx+")->Range(256, 65536);

BENCHMARK_MAIN();
