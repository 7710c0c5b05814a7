// The libraries few pages need are loaded when first needed, not with the
// program: the algebra module (and GiNaC behind it) with the first
// factorisation, libcurl with the first URL resolved or download started,
// and not before. Checked in a fresh process of its own, since any test
// before it in this one may have loaded them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/com/mvurl.h"
#include "platform/mvlib/Polynomial.h"

namespace {

bool Mapped(std::string_view library) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(library) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The sanitized build links libcurl at start (its leak checker cannot read
// the thread storage of libraries loaded later).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool CurlLinkedAtStart = true;
#else
constexpr bool CurlLinkedAtStart = false;
#endif
#else
constexpr bool CurlLinkedAtStart = false;
#endif

// Exits with the number of the first check that failed, 0 when all held.
[[noreturn]] void LoadOnFirstUse() {
    int check = 0;
    const auto expect = [&check](bool holds, const char* what) {
        ++check;
        if (!holds) {
            std::fprintf(stderr, "failed: %s\n", what);
            std::exit(check);
        }
    };
    expect(!Mapped("libmvalgebra.so"), "the algebra module is not loaded at start");
    expect(!Mapped("libginac"), "GiNaC is not loaded at start");
    expect(CurlLinkedAtStart || !Mapped("libcurl"), "libcurl is not loaded at start");

    const double coefficients[] = {2, -3, 1};
    const Polynomial polynomial(coefficients, 2);
    expect(polynomial.is_valid() != 0, "(x-1)(x-2) factorises");
    expect(Mapped("libmvalgebra.so") && Mapped("libginac"),
           "factorising loaded the algebra module and GiNaC");

    expect(mvurl::Resolve("http://example.org/a/b", "c.html") == "http://example.org/a/c.html",
           "a relative URL resolves");
    expect(Mapped("libcurl"), "resolving loaded libcurl");
    std::exit(0);
}

TEST(LazyLibraries, TheAlgebraAndTransportLibrariesLoadWhenFirstNeeded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LoadOnFirstUse(), ::testing::ExitedWithCode(0), "");
}

} // namespace
