// The expression evaluator against muparser: each formula is parsed once and
// evaluated over a table of x values, ours and muparser's alternately in the
// same loop, so both meet the same machine state. Counters give evaluations
// per second for each and their ratio (above 1: ours is faster); the last
// benchmark runs the whole table.
#include <benchmark/benchmark.h>

#include <muParser.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/mvdoublelist.h"
#include "core/mvstring.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvevaluatorconstant.h"
#include "expressions/mvexpressionresults.h"

namespace {

struct formula {
    const char* label;
    const char16_t* ours; // internal form
    const char* muparser; // the same in muparser's syntax
};

// Formulas avoid the points where the two grammars differ (muparser groups
// ^ to the right and binds unary minus differently).
const formula Formulas[] = {
    {"cubic", u"3*x^3-2*x^2+x-7", "3*x^3-2*x^2+x-7"},
    {"quartic", u"x^4+2*x^3-x^2+5*x-1", "x^4+2*x^3-x^2+5*x-1"},
    {"trig mix", u"SIN(x)*COS(x)+x^2", "sin(x)*cos(x)+x^2"},
    {"gaussian", u"EXP(0-x^2/2)/SQR(2*π)", "exp(0-x^2/2)/sqrt(2*_pi)"},
    {"nested", u"SIN(COS(TAN(x)))", "sin(cos(tan(x)))"},
    {"log root", u"LN(ABS(x)+1)*SQR(x^2+1)", "ln(abs(x)+1)*sqrt(x^2+1)"},
    {"constants", u"a*x^2+b*x+c", "a*x^2+b*x+c"},
    {"e power", u"(EXP(1))^x", "_e^x"},
    {"pi line", u"2*π*x+SIN(π/6)", "2*_pi*x+sin(_pi/6)"},
    {"rational", u"(x^2+1)/(x^2+2*x+3)", "(x^2+1)/(x^2+2*x+3)"},
    {"hyperbolic", u"TANH(x)+COSH(x/3)", "tanh(x)+cosh(x/3)"},
    {"long sum", u"x+2*x+3*x+4*x+5*x+6*x+7*x+8*x", "x+2*x+3*x+4*x+5*x+6*x+7*x+8*x"},
};

constexpr double ConstantA = 1.5;
constexpr double ConstantB = -0.5;
constexpr double ConstantC = 2.0;

// A named constant as the evaluator's owners bind them.
class benchconstant : public mvobject, public mvevaluatorconstant {
public:
    benchconstant(const char16_t* name, double value) : name_(name), value_(value) {}
    mvstring GetName() const override { return mvstring(name_); }
    const double* GetValueSource() const override { return &value_; }

private:
    const char16_t* name_;
    double value_;
};

mvdoublelist MakeConstants() {
    mvdoublelist constants;
    constants.GetInstance()->Append(new benchconstant(u"a", ConstantA));
    constants.GetInstance()->Append(new benchconstant(u"b", ConstantB));
    constants.GetInstance()->Append(new benchconstant(u"c", ConstantC));
    return constants;
}

// x values over [0.1, 3.1): inside the domain of every formula.
std::vector<double> SampleXs() {
    std::vector<double> xs(1024);
    for (size_t i = 0; i < xs.size(); ++i) {
        xs[i] = 0.1 + 3.0 * static_cast<double>(i) / static_cast<double>(xs.size());
    }
    return xs;
}

using stopwatch = std::chrono::steady_clock;

// One formula, parsed once by each evaluator.
class contest {
public:
    explicit contest(const formula& f) {
        ours_.SetConstantList(&constants_);
        ours_.SetAngleMode(1, false);
        parsed_ = ours_.Parse(mvstring(f.ours)) == mvexpressionresults::ParseOk;
        theirs_.DefineVar("x", &x_);
        theirs_.DefineVar("a", &a_);
        theirs_.DefineVar("b", &b_);
        theirs_.DefineVar("c", &c_);
        theirs_.SetExpr(f.muparser);
    }
    contest(const contest&) = delete;
    contest& operator=(const contest&) = delete;

    bool IsParsed() const { return parsed_; }

    // Evaluates every sample with each evaluator; adds the time each took.
    void Race(const std::vector<double>& xs, double* ourSeconds, double* theirSeconds) {
        const auto start = stopwatch::now();
        for (double sample : xs) {
            double value = 0;
            ours_.Evaluate(&value, sample);
            ourSum_ += value;
        }
        const auto middle = stopwatch::now();
        for (double sample : xs) {
            x_ = sample;
            theirSum_ += theirs_.Eval();
        }
        const auto end = stopwatch::now();
        *ourSeconds += std::chrono::duration<double>(middle - start).count();
        *theirSeconds += std::chrono::duration<double>(end - middle).count();
    }

    // The sums of all values agree (our π is 3.141592654, muparser's the double nearest π).
    bool Agrees() const {
        benchmark::DoNotOptimize(ourSum_);
        return std::abs(ourSum_ - theirSum_) <= 1e-9 * (std::abs(theirSum_) + 1);
    }

private:
    mvdoublelist constants_ = MakeConstants();
    mvevaluator ours_;
    bool parsed_ = false;
    mu::Parser theirs_;
    double x_ = 0;
    double a_ = ConstantA;
    double b_ = ConstantB;
    double c_ = ConstantC;
    double ourSum_ = 0;
    double theirSum_ = 0;
};

// Runs the contests; the counters give evaluations per second of each and
// their ratio.
void Race(benchmark::State& state, std::vector<std::unique_ptr<contest>>& contests) {
    for (const auto& c : contests) {
        if (!c->IsParsed()) {
            state.SkipWithError("our parse failed");
            return;
        }
    }
    const std::vector<double> xs = SampleXs();
    double ourSeconds = 0;
    double theirSeconds = 0;
    double evaluations = 0;
    for (auto _ : state) {
        for (const auto& c : contests) {
            c->Race(xs, &ourSeconds, &theirSeconds);
            evaluations += static_cast<double>(xs.size());
        }
    }
    for (const auto& c : contests) {
        if (!c->Agrees()) {
            state.SkipWithError("the two evaluators disagree");
            return;
        }
    }
    state.counters["ours_evals_per_s"] = evaluations / ourSeconds;
    state.counters["muparser_evals_per_s"] = evaluations / theirSeconds;
    state.counters["ratio"] = theirSeconds / ourSeconds;
}

void BM_Formula(benchmark::State& state) {
    const formula& f = Formulas[state.range(0)];
    std::vector<std::unique_ptr<contest>> contests;
    contests.push_back(std::make_unique<contest>(f));
    state.SetLabel(f.label);
    Race(state, contests);
}
BENCHMARK(BM_Formula)->DenseRange(0, static_cast<int>(std::size(Formulas)) - 1);

// Every formula in turn: the ratio over the whole table.
void BM_AllFormulas(benchmark::State& state) {
    std::vector<std::unique_ptr<contest>> contests;
    for (const formula& f : Formulas) {
        contests.push_back(std::make_unique<contest>(f));
    }
    state.SetLabel("all formulas");
    Race(state, contests);
}
BENCHMARK(BM_AllFormulas);

} // namespace

BENCHMARK_MAIN();
