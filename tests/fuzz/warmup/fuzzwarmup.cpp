// Linked into the libFuzzer programs only: runs the harness once on a seed
// of its corpus in the tree, and on the seeds its build names
// (MV_FUZZ_WARMUP_SEEDS, comma-separated), before libFuzzer starts timing
// inputs. The first input would otherwise pay for what the process does
// only once (the display, the fonts, the harness's own windows, the 3D
// rasteriser), which on a busy machine passes the one-second limit and is
// reported as a slow input, or makes the timed rerun of an input that was
// slow under load look slow on its own.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz/support/fuzzpage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Seeds above this size cost more to run than the set-up they warm.
constexpr std::uintmax_t LargestWarmUpSeed = 4096;

// The largest seed not above the limit (the first by name among equals): it
// reaches most of what the harness sets up; the corpus's inputs all pass.
std::filesystem::path WarmUpSeed(const std::filesystem::path& corpus) {
    std::filesystem::path chosen;
    std::uintmax_t chosenSize = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(corpus, error)) {
        const std::uintmax_t size = entry.is_regular_file(error) ? entry.file_size(error) : 0;
        if (error || size == 0 || size > LargestWarmUpSeed) {
            continue;
        }
        if (chosen.empty() || size > chosenSize || (size == chosenSize && entry.path() < chosen)) {
            chosen = entry.path();
            chosenSize = size;
        }
    }
    return chosen;
}

void RunSeed(const std::filesystem::path& seed) {
    const std::string bytes = ReadFileBytes(seed);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    const std::filesystem::path seed = WarmUpSeed(MV_FUZZ_SEED_CORPUS);
    if (!seed.empty()) {
        RunSeed(seed);
    }
    std::string_view named = MV_FUZZ_WARMUP_SEEDS;
    while (!named.empty()) {
        const size_t comma = named.find(',');
        const std::string_view name = named.substr(0, comma);
        if (std::filesystem::is_regular_file(std::filesystem::path(MV_FUZZ_SEED_CORPUS) / name)) {
            RunSeed(std::filesystem::path(MV_FUZZ_SEED_CORPUS) / name);
        }
        named = comma == std::string_view::npos ? std::string_view() : named.substr(comma + 1);
    }
    return 0;
}
