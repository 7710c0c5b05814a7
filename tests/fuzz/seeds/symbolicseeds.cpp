// Seeds of the symbolic harness: the mathtext seeds as they are (the
// symbolic layout is theirs), and texts in the notation the parser reads
// that those leave out (relation chains, the signs ≤ ≥ ≠ ±, roots, Greek
// letters, the program's names in capitals, moduli, factorials, primes,
// MOD and DIV, square and curly brackets), in UTF-16LE.
#include <string>

#include "fuzz/seeds/fuzzseeds.h"
#include "fuzz/support/fuzzinput.h"

namespace {

const char16_t* const NotationTexts[] = {
    u"y=x\u00B2+2x\u22121",
    u"0\u2264x<1",
    u"x\u22601 \u2265 y > 0",
    u"y=3\u00B1\u221A(x+1)",
    u"r=2\u03B8+\u03C0",
    u"y=(x+1)/(x\u22121)",
    u"a\u00D7b\u00F7c*d",
    u"SIN x + COSEC(2x) + ARCCOTH x",
    u"y=e^-x\u00B3",
    u"SQR(x)/PI",
    u"2^3^x",
    u".5x + 1.",
    u"y=|x|+|(|x|\u22121)|",
    u"(n+1)!/n!",
    u"y'=2y\"",
    u"7 MOD 3 + x^7div2",
    u"[x+1]/{x}",
};

} // namespace

std::vector<fuzzseed> SymbolicSeeds() {
    std::vector<fuzzseed> seeds;
    for (const fuzzseed& seed : MathTextSeeds()) {
        seeds.push_back({"mathtext-" + seed.name, seed.bytes});
    }
    size_t index = 0;
    for (const char16_t* text : NotationTexts) {
        seeds.push_back({"notation-" + std::to_string(index++), std::string(1, '\0') + EncodeUtf16(text)});
    }
    return seeds;
}
