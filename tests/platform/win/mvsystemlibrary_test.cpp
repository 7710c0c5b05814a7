// The libraries few pages need are loaded when first needed, not with the
// program: the algebra module (and GiNaC behind it) with the first
// factorisation, libcurl with the first web URL resolved or download
// started, and not before: a local page is read without it. Checked in a
// fresh process of its own, since any test before it in this one may have
// loaded them.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/mvdownloadengine.h"
#include "platform/com/mvurl.h"
#include "platform/mvlib/Polynomial.h"
#include "platform/net/mvcurlfunctions.h"
#include "platform/win/mvmessagepump.h"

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

// A download's bytes and outcome.
class mvpagebytes : public mvdownloadclient {
public:
    void StoreBytes(const char* bytes, size_t count) override { text.append(bytes, count); }
    void TransferAdvanced(int64_t) override {}
    void TransferEnded(HRESULT outcome, int64_t, long) override {
        result = outcome;
        ended = true;
    }

    std::string text;
    HRESULT result = E_PENDING;
    bool ended = false;
};

// A page file named relative to its local web page, fetched as a control
// on that page fetches it; its bytes, or none when it did not arrive.
std::optional<std::string> OpenLocalPage() {
    char pattern[] = "/tmp/mvlazylibrariesXXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return std::nullopt;
    }
    const std::string folder = pattern;
    std::ofstream(folder + "/lesson.mvg2d") << "page bytes";
    const std::optional<std::string> document = mvurl::Resolve({}, folder + "/lesson.html");
    const std::optional<std::string> page = mvurl::Resolve(document.value_or(""), "lesson.mvg2d");
    mvpagebytes bytes;
    if (page && mvdownloadengine::Instance().Start(*page, bytes) == S_OK) {
        for (int round = 0; round < 500 && !bytes.ended; ++round) {
            mvmessagepump::RunFor(10);
        }
    }
    std::filesystem::remove_all(folder);
    return bytes.result == S_OK ? std::optional<std::string>(bytes.text) : std::nullopt;
}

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

    expect(OpenLocalPage() == "page bytes", "a local page arrives");
    expect(mvcurl::curl_easy_init == nullptr && (CurlLinkedAtStart || !Mapped("libcurl")),
           "opening a local page did not load libcurl");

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
