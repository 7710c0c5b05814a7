// fuzz_seeds CORPUS-ROOT: writes the seed corpus of every harness into
// CORPUS-ROOT/<harness>/, replacing the seeds it wrote before (files named
// seed-*) and leaving every other file (regression inputs) in place.
#include "fuzz/seeds/fuzzseeds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Writes the seeds of every harness in one run. The table ties a folder name to the function that
// makes its seeds, and main goes through it in order, handing each result to WriteSeeds, which
// clears the old seeds out of the folder and writes the new ones. The first file that cannot be
// written ends the run, so the folders after it keep what they had.
struct harnessseeds {
    const char* harness;
    std::vector<fuzzseed> (*make)();
};

constexpr harnessseeds Harnesses[] = {
    {"objects", ObjectSeeds},
    {"mathtext", MathTextSeeds},
    {"evaluator", EvaluatorSeeds},
    {"page", PageSeeds},
    {"control", ControlSeeds},
    {"symbolic", SymbolicSeeds},
    {"objectelement", ObjectElementSeeds},
    {"ddecommand", DdeCommandSeeds},
    {"rtf", RtfSeeds},
    {"startpoints", StartPointsSeeds},
    {"mathml", MathMLSeeds},
    {"layout", LayoutSeeds},
    {"datafile", DataFileSeeds},
    {"cxtranslator", CxTranslatorSeeds},
    {"metafile", MetafileSeeds},
    {"dib", DibSeeds},
    {"iconfile", IconFileSeeds},
};

// Old seeds go first, so one that was renamed or dropped does not linger. An input kept by hand
// must not have a name starting with seed-, or the next run deletes it.
bool WriteSeeds(const std::filesystem::path& folder, const std::vector<fuzzseed>& seeds) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("seed-")) {
            std::filesystem::remove(entry.path());
        }
    }
    for (const fuzzseed& seed : seeds) {
        std::ofstream file(folder / ("seed-" + seed.name), std::ios::binary);
        file.write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
        // A failed open also leaves the stream in a failed state, so this one test covers both
        // opening and writing.
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", (folder / seed.name).c_str());
            return false;
        }
    }
    std::printf("%s: %zu seeds\n", folder.c_str(), seeds.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-ROOT\n", argv[0]);
        // Wrong usage gives 2, a failed write gives 1.
        return 2;
    }
    for (const harnessseeds& harness : Harnesses) {
        if (!WriteSeeds(std::filesystem::path(argv[1]) / harness.harness, harness.make())) {
            return 1;
        }
    }
    return 0;
}
