// Numerical checks of a solved form against the equation it came from: the
// branches of "v=E" (split at a "±") are sampled over the other variable and
// must satisfy the original equation; an inequality's solved form must hold
// at exactly the sample points where the original holds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/mvstring.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationtext.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpressionresults.h"

namespace solvedformcheck {

// A text for failure messages.
inline std::string Utf8(const mvstring& text) {
    return text.ToUtf8();
}

// Values of the variables x, y, r and t at one sample point.
struct point {
    double x = 0, y = 0, r = 0, t = 0;
    double& operator[](WCHAR name) { return name == u'x' ? x : name == u'y' ? y : name == u'r' ? r : t; }
};

// The value of a formula in the internal form at the point; empty when it
// does not parse or evaluate to a finite number.
inline std::optional<double> Evaluate(const mvstring& formula, const point& at) {
    mvevaluator evaluator;
    evaluator.SetMainVariableName(mvstring(u"x"));
    evaluator.AddSecondaryTerm(mvstring(u"y"), at.y);
    evaluator.AddSecondaryTerm(mvstring(u"r"), at.r);
    evaluator.AddSecondaryTerm(mvstring(u"t"), at.t);
    if (evaluator.Parse(formula) != mvexpressionresults::ParseOk) {
        return std::nullopt;
    }
    double value = 0;
    if (evaluator.Evaluate(&value, at.x) != mvexpressionresults::EvaluateOk || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

struct sides {
    mvstring left;
    mvstring right;
    WCHAR sign = 0;
};

inline sides Split(const mvstring& relation) {
    const mvequationtext::relationsign found = mvequationtext::FindRelationSign(relation);
    return {mvequationtext::TextBefore(relation, found.index),
            mvequationtext::TextFrom(relation, found.index + 1), found.sign};
}

// Whether the relation holds at the point; empty where a side is undefined
// or the point lies too close to the boundary to tell.
inline std::optional<bool> Holds(const mvstring& relation, const point& at) {
    const sides parts = Split(relation);
    const std::optional<double> left = Evaluate(parts.left, at);
    const std::optional<double> right = Evaluate(parts.right, at);
    if (!left || !right || std::fabs(*left - *right) < 1e-6) {
        return std::nullopt;
    }
    switch (parts.sign) {
    case u'<':
    case mvequationtext::LessOrEqual:
        return *left < *right;
    case u'>':
    case mvequationtext::GreaterOrEqual:
        return *left > *right;
    default:
        return std::nullopt;
    }
}

// Sample values that avoid the special points 0 and 1.
inline const std::vector<double>& Samples() {
    static const std::vector<double> samples{-2.7, -1.3, -0.4, 0.3, 0.9, 1.7, 2.9};
    return samples;
}

// The branches of a solved form: the texts that SplitPlusMinus gives, or
// the form itself.
inline std::vector<mvstring> Branches(const mvstring& solved) {
    mvequation splitter;
    splitter.SetInternalForm(solved);
    mvstring positive = solved;
    mvstring negative = solved;
    if (splitter.SplitPlusMinus(positive, negative) == 1) {
        return {positive, negative};
    }
    return {solved};
}

// Every branch "v=E" of solved, where defined, satisfies original (L=R);
// other names the variable sampled. At least minimumPoints points must be
// checked in all, so that the check cannot pass by skipping everything.
inline void ExpectSolvesEquation(const mvstring& original, const mvstring& solved, WCHAR other,
                                 int minimumPoints = 3) {
    const sides equation = Split(original);
    int checked = 0;
    for (const mvstring& branch : Branches(solved)) {
        const sides form = Split(branch);
        ASSERT_EQ(form.sign, u'=') << Utf8(branch);
        ASSERT_EQ(form.left.GetLength(), 1) << Utf8(branch);
        for (double value : Samples()) {
            point at;
            at[other] = value;
            const std::optional<double> solution = Evaluate(form.right, at);
            if (!solution) {
                continue;
            }
            at[form.left[0]] = *solution;
            const std::optional<double> left = Evaluate(equation.left, at);
            const std::optional<double> right = Evaluate(equation.right, at);
            if (!left || !right) {
                continue;
            }
            const double scale = std::max({1.0, std::fabs(*left), std::fabs(*right)});
            EXPECT_NEAR(*left, *right, 1e-9 * scale)
                << Utf8(original) << " against " << Utf8(branch) << " at " << value;
            ++checked;
        }
    }
    EXPECT_GE(checked, minimumPoints) << Utf8(original) << " against " << Utf8(solved);
}

// The solved inequality holds at the same points of an x-y grid as the
// original.
inline void ExpectSameRegion(const mvstring& original, const mvstring& solved, int minimumPoints = 10) {
    int checked = 0;
    for (double x : Samples()) {
        for (double y : Samples()) {
            point at;
            at.x = x;
            at.y = y;
            const std::optional<bool> before = Holds(original, at);
            const std::optional<bool> after = Holds(solved, at);
            if (before && after) {
                EXPECT_EQ(*before, *after)
                    << Utf8(original) << " against " << Utf8(solved) << " at (" << x << ", " << y << ")";
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, minimumPoints) << Utf8(original) << " against " << Utf8(solved);
}

} // namespace solvedformcheck
