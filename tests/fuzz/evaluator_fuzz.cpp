// Fuzz harness: formulas in the internal form parsed by mvevaluator and
// evaluated at a few values of the main variable, in degrees and in radians,
// with and without bound constants and secondary terms. The input layout is
// in fuzzformats.h.
//
// Besides "no crash, hang or leak", the compiled program must agree with the
// tree it was compiled from, code and value to the last bit, at every value:
// it is an internal speed-up that callers must never notice.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "core/mvdoublelist.h"
#include "core/mvstring.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvevaluatorconstant.h"
#include "expressions/mvevaluatortreenode.h"
#include "fuzz/support/fuzzcheck.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "platform/win/locale.h"
#include "support/mvtestlocales.h"

namespace {

const char16_t* const MainVariableNames[] = {u"x", u"t", u"θ", u"y"};
static_assert(std::size(MainVariableNames) == FuzzEvaluatorVariableMask + 1);

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
// Values of the main variable: zeros of both signs, ordinary values, the
// angles where tangents and cosecants fail, extremes and non-numbers.
constexpr double Values[] = {0.0, -0.0, 1.0, -2.5, 90.0, 180.0, 1e-300, 1e300, -1e300, Infinity, NotANumber};

// A named constant as the evaluator sees one.
class fuzzconstant : public mvobject, public mvevaluatorconstant {
public:
    fuzzconstant(const char16_t* name, double value) : name_(name), value_(value) {}
    mvstring GetName() const override { return name_; }
    const double* GetValueSource() const override { return &value_; }
    void SetValue(double value) { value_ = value; }

private:
    mvstring name_;
    double value_;
};

// An owning list as a page's constant list: two constants and an object that
// is no constant but has a name.
class constantlist {
public:
    constantlist() {
        list_.GetInstance()->Append(a_);
        list_.GetInstance()->Append(new mvstring(u"b"));
        list_.GetInstance()->Append(k_);
    }
    mvdoublelist* Get() { return &list_; }
    fuzzconstant& A() { return *a_; }

private:
    mvdoublelist list_;
    fuzzconstant* a_ = new fuzzconstant(u"a", 2.0);
    fuzzconstant* k_ = new fuzzconstant(u"k", -0.5);
};

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// Evaluates at every value, the program against the tree.
void EvaluateEverywhere(mvevaluator& evaluator) {
    const mvevaluatortreenode* root = evaluator.GetRoot();
    for (const double x : Values) {
        double value = 0.0;
        const int code = evaluator.Evaluate(&value, x);
        if (root == nullptr) {
            continue;
        }
        double treeValue = 0.0;
        const int treeCode = root->Evaluate(&treeValue, x);
        FuzzCheck(code == treeCode, "the compiled program fails as the tree does");
        FuzzCheck(SameBits(value, treeValue), "the compiled program computes the tree's value");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput input(data, size);
    const uint8_t selector = input.TakeByte();
    const mvstring text((selector & FuzzEvaluatorUtf16) != 0 ? input.TakeRestAsUtf16()
                                                             : input.TakeRestAsUtf8());
    mvscopedlocale locale((selector & FuzzEvaluatorDecimalComma) != 0 ? German : English);

    std::optional<constantlist> constants;
    mvevaluator evaluator;
    evaluator.SetMainVariableName(mvstring(MainVariableNames[selector & FuzzEvaluatorVariableMask]));
    if ((selector & FuzzEvaluatorSecondaryTerms) != 0) {
        evaluator.AddSecondaryTerm(mvstring(u"y"), -0.25);
        evaluator.AddSecondaryTerm(mvstring(u"t"), 3.0);
    }
    if ((selector & FuzzEvaluatorConstants) != 0) {
        constants.emplace();
        evaluator.SetConstantList(constants->Get());
    }
    const int mode = (selector & FuzzEvaluatorRadians) != 0 ? 1 : 0;
    evaluator.SetAngleMode(mode, false);

    // A failed parse keeps its partial tree, which may still be evaluated.
    evaluator.Parse(text);
    EvaluateEverywhere(evaluator);
    evaluator.SetAngleMode(1 - mode, true);
    EvaluateEverywhere(evaluator);

    // Values read live: constants, secondary terms and π.
    if (constants) {
        constants->A().SetValue(-7.0);
    }
    evaluator.SetSecondaryTermValue(mvstring(u"y"), 1e10);
    evaluator.SetConstantValue(mvstring(u"pi"), 3.0);
    EvaluateEverywhere(evaluator);

    // A second parse replaces the first tree.
    evaluator.Parse(text);
    EvaluateEverywhere(evaluator);
    return 0;
}
