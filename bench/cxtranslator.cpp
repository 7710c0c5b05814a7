// The complex-expression evaluator against muparserx: the transformation
// texts of the complex-numbers page built once by each and calculated over
// a table of z values, ours and muparserx's alternately in the same loop, so
// both meet the same machine state. Counters give calculations per second
// for each and their ratio (above 1: ours is faster).
#include <benchmark/benchmark.h>

#include <mpParser.h>

#include <chrono>
#include <complex>
#include <string>
#include <vector>

#include "platform/mvlib/CxTranslator.h"

namespace {

using cx = std::complex<double>;

struct formula {
    const char* label;
    const char16_t* ours;
    const char* muparserx;
};

// The Möbius form and a typed function, the same texts for both.
const formula Formulas[] = {
    {"moebius", u"(a*z+b)/(c*z+d)", "(a*z+b)/(c*z+d)"},
    {"sine plus square", u"sin(z)+z^2", "sin(z)+z^2"},
};

const cx A(1.5, 0), B(-0.5, 0), C(0.25, 0), D(2, 0);

// z on a circle of radius 2 about 0.5+0.5i: away from every pole.
std::vector<cx> SampleZs() {
    std::vector<cx> zs(1024);
    for (size_t k = 0; k < zs.size(); ++k) {
        const double t = 6.283185307179586 * static_cast<double>(k) / static_cast<double>(zs.size());
        zs[k] = cx(0.5 + 2 * std::cos(t), 0.5 + 2 * std::sin(t));
    }
    return zs;
}

using stopwatch = std::chrono::steady_clock;

class contest {
public:
    explicit contest(const formula& f) {
        ours_.AddConst(u"a", A);
        ours_.AddConst(u"b", B);
        ours_.AddConst(u"c", C);
        ours_.AddConst(u"d", D);
        ours_.Build(u"z", f.ours);
        theirs_.DefineVar("z", mup::Variable(&z_));
        theirs_.DefineVar("a", mup::Variable(&a_));
        theirs_.DefineVar("b", mup::Variable(&b_));
        theirs_.DefineVar("c", mup::Variable(&c_));
        theirs_.DefineVar("d", mup::Variable(&d_));
        theirs_.SetExpr(f.muparserx);
    }

    void Race(const std::vector<cx>& zs, double* ourSeconds, double* theirSeconds) {
        const auto start = stopwatch::now();
        for (const cx& z : zs) {
            ourSum_ += ours_.CalcFor(&z);
        }
        const auto middle = stopwatch::now();
        for (const cx& z : zs) {
            z_ = z;
            theirSum_ += theirs_.Eval().GetComplex();
        }
        const auto end = stopwatch::now();
        *ourSeconds += std::chrono::duration<double>(middle - start).count();
        *theirSeconds += std::chrono::duration<double>(end - middle).count();
    }

    bool Agrees() const {
        benchmark::DoNotOptimize(ourSum_);
        return std::abs(ourSum_ - theirSum_) <= 1e-9 * (std::abs(theirSum_) + 1);
    }

private:
    CxTranslator ours_;
    mup::ParserX theirs_;
    mup::Value z_{cx(0, 0)};
    mup::Value a_{A}, b_{B}, c_{C}, d_{D};
    cx ourSum_ = 0;
    cx theirSum_ = 0;
};

void BM_Formula(benchmark::State& state) {
    const formula& f = Formulas[state.range(0)];
    contest race(f);
    state.SetLabel(f.label);
    const std::vector<cx> zs = SampleZs();
    double ourSeconds = 0;
    double theirSeconds = 0;
    double calculations = 0;
    for (auto _ : state) {
        race.Race(zs, &ourSeconds, &theirSeconds);
        calculations += static_cast<double>(zs.size());
    }
    if (!race.Agrees()) {
        state.SkipWithError("the two evaluators disagree");
        return;
    }
    state.counters["ours_calcs_per_s"] = calculations / ourSeconds;
    state.counters["muparserx_calcs_per_s"] = calculations / theirSeconds;
    state.counters["ratio"] = theirSeconds / ourSeconds;
}
BENCHMARK(BM_Formula)->DenseRange(0, static_cast<int>(std::size(Formulas)) - 1);

} // namespace

BENCHMARK_MAIN();
