// Fuzz harness: any text given to the complex-expression evaluator, as the
// complex-numbers page gives it (optionally after the page's own
// replacements), with or without the variable z and the constants of the
// Möbius form, then calculated at a few values. The input layout is in
// fuzzformats.h.
//
// Besides "no crash, hang or leak": a text is either refused with a
// CxException or calculates; calculating twice gives the same bits; a
// constant changed after building is seen without building again.
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "fuzz/support/fuzzcheck.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "platform/mvlib/CxTranslator.h"

namespace {

using cx = std::complex<double>;

constexpr double Infinity = std::numeric_limits<double>::infinity();
const cx Values[] = {{0, 0}, {1, 0}, {0, 1}, {-2.5, 3}, {1e300, -1e300}, {Infinity, 0}, {std::nan(""), 1}};

bool SameBits(cx a, cx b) {
    auto same = [](double x, double y) {
        return std::memcmp(&x, &y, sizeof x) == 0 || (std::isnan(x) && std::isnan(y));
    };
    return same(a.real(), b.real()) && same(a.imag(), b.imag());
}

// The page's replacements, as the number and transformation objects make
// them before building.
std::u16string AsThePageGivesIt(std::u16string text) {
    auto replace = [&text](std::u16string_view find, std::u16string_view with) {
        for (size_t k = text.find(find); k != std::u16string::npos; k = text.find(find, k + with.size())) {
            text.replace(k, find.size(), with);
        }
    };
    replace(u"j", u"i");
    replace(u"SQR", u"SQRT");
    replace(u"π", u"pi");
    replace(u"±", u"+");
    for (char16_t& c : text) {
        c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return text;
}

void CalculateEverywhere(const CxTranslator& translator, bool variable) {
    for (const cx& z : Values) {
        const cx* value = variable ? &z : nullptr;
        cx first;
        try {
            first = translator.CalcFor(value);
        } catch (const CxException&) {
            FuzzCheck(false, "a built expression calculates");
        }
        FuzzCheck(SameBits(first, translator.CalcFor(value)), "calculating twice gives the same value");
        if (!variable) {
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput input(data, size);
    const uint8_t selector = input.TakeByte();
    std::u16string text = input.TakeRestAsText((selector & FuzzCxUtf16) == 0);
    if ((selector & FuzzCxPageReplacements) != 0) {
        text = AsThePageGivesIt(text);
    }
    const bool variable = (selector & FuzzCxVariable) != 0;

    CxTranslator translator;
    if ((selector & FuzzCxConstants) != 0) {
        for (const char16_t* name : {u"a", u"b", u"c", u"d"}) {
            translator.AddConst(name, {1.0, 0.0});
        }
    }
    try {
        translator.Build(variable ? u"z" : u"", text.c_str());
    } catch (const CxException& error) {
        FuzzCheck(!translator.IsBuilt(), "a refused text leaves nothing built");
        FuzzCheck(error.what() != nullptr && *error.what() != 0, "a refusal says why");
        return 0;
    }
    FuzzCheck(translator.IsBuilt(), "an accepted text is built");
    CalculateEverywhere(translator, variable);

    // New values without a new Build.
    translator.AddConst(u"a", {-3.0, 0.5});
    CalculateEverywhere(translator, variable);
    if (variable) {
        try {
            translator.CalcFor(nullptr);
        } catch (const CxException& error) {
            FuzzCheck(error.GetCode() == CxException::MISSING_VALUE, "a missing value is reported as such");
        }
    }
    return 0;
}
