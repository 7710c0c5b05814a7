// Linked into the libFuzzer programs only: runs the harness once on a seed
// of its corpus in the tree, and on the seeds named for it below, before
// libFuzzer starts timing inputs. The first input would otherwise pay for
// what the process does only once (the display, the fonts, the harness's
// own windows, the 3D rasteriser), which on a busy machine passes the
// one-second limit and is reported as a slow input, or makes the timed rerun
// of an input that was slow under load look slow on its own. Compiled once
// for every harness: the program's name (fuzz_<harness>) names its corpus
// below MV_FUZZ_CORPUS_ROOT.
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

// The harness's corpus in the tree, from the program's name; empty when the
// program is not named as the build names it.
std::filesystem::path SeedCorpus(const char* program) {
    constexpr std::string_view Prefix = "fuzz_";
    const std::string name = std::filesystem::path(program).filename().string();
    if (name.size() <= Prefix.size() || name.compare(0, Prefix.size(), Prefix) != 0) {
        return {};
    }
    return std::filesystem::path(MV_FUZZ_CORPUS_ROOT) / name.substr(Prefix.size());
}

// Seeds a harness also runs, where inputs reach a costly set-up that the
// chosen seed misses: the page harness's first 3D page starts the rasteriser.
struct mvwarmupseeds {
    std::string_view harness;
    std::string_view seed;
};
constexpr mvwarmupseeds NamedWarmUpSeeds[] = {{"page", "seed-3d-empty"}};

void RunSeed(const std::filesystem::path& seed) {
    const std::string bytes = ReadFileBytes(seed);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (*argc < 1) {
        return 0;
    }
    const std::filesystem::path corpus = SeedCorpus((*argv)[0]);
    const std::filesystem::path seed = corpus.empty() ? corpus : WarmUpSeed(corpus);
    if (!seed.empty()) {
        RunSeed(seed);
    }
    for (const mvwarmupseeds& named : NamedWarmUpSeeds) {
        const std::filesystem::path path = corpus / named.seed;
        if (!corpus.empty() && corpus.filename() == named.harness && std::filesystem::is_regular_file(path)) {
            RunSeed(path);
        }
    }
    return 0;
}
