// Seeds of the complex-expression harness: the texts of the complex-numbers
// page (numbers typed in every form, the transformation presets and typed
// functions), texts it refuses, and the set-ups with and without z, the
// constants of the Möbius form and the page's replacements.
#include <string>

#include "fuzz/seeds/fuzzseeds.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "platform/win/unicode.h"

namespace {

const fuzztextcase Cases[] = {
    {0, u"2+3i"},
    {FuzzCxPageReplacements, u"2+3j"},
    {FuzzCxPageReplacements, u"2±3i"},
    {FuzzCxPageReplacements, u"2(COS(π/3)+iSIN(π/3))"},
    {FuzzCxPageReplacements, u"SQR(-4)+(1+i)^5"},
    {0, u"(exp(1))^(i*pi)"},
    {0, u"1,5+2.5e-3i"},
    {FuzzCxVariable | FuzzCxConstants, u"(a*z+b)/(c*z+d)"},
    {FuzzCxVariable, u"z+1/z"},
    {FuzzCxVariable, u"sin z^2+cos(z)^2"},
    {FuzzCxVariable, u"exp(z)*ln(z)-sqrt(z)+abs(z)+arg(z)+conj(z)+re(z)+im(z)"},
    {FuzzCxVariable, u"tan(z)+sec(z)+cosec(z)+cot(z)+sinh(z)+cosh(z)+tanh(z)+sech(z)+cosech(z)+coth(z)"},
    {FuzzCxVariable, u"arcsin(z)+arccos(z)+arctan(z)+arcsinh(z)+arccosh(z)+arctanh(z)+log(z)"},
    {FuzzCxVariable | FuzzCxUtf16, u"1/z"},
    {FuzzCxVariable, u"z^z^z^-1024"},
    {0, u"1/0"},
    {0, u"2+"},
    {0, u"(1+i"},
    {0, u"1..2"},
    {FuzzCxConstants, u"az"},
    {0, u""},
};

std::string CxTranslatorSeed(uint8_t selector, const std::u16string& text) {
    const std::string encoded = (selector & FuzzCxUtf16) != 0 ? EncodeUtf16(text) : Utf16ToUtf8(text);
    return std::string(1, static_cast<char>(selector)) + encoded;
}

} // namespace

std::vector<fuzzseed> CxTranslatorSeeds() {
    std::vector<fuzzseed> seeds;
    size_t index = 0;
    for (const fuzztextcase& entry : Cases) {
        seeds.push_back({"text-" + std::to_string(index++), CxTranslatorSeed(entry.selector, entry.text)});
    }
    return seeds;
}
