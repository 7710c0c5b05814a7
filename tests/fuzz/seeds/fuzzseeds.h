// The seed corpus of the fuzz harnesses, written by the program itself: each
// harness's seeds are inputs in its own layout (fuzzformats.h), built from
// objects written by the stream writers, from the typed examples of the
// internal form, from the evaluator's worked formulas and from pages made
// and saved by the 2D page window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A text with the selector byte it goes with.
struct fuzztextcase {
    uint8_t selector;
    const char16_t* text;
};

struct fuzzseed {
    std::string name; // file name within the harness's corpus folder
    std::string bytes;
};

std::vector<fuzzseed> ObjectSeeds();
std::vector<fuzzseed> MathTextSeeds();
std::vector<fuzzseed> EvaluatorSeeds();
std::vector<fuzzseed> PageSeeds();

// The typed texts of the mathtext seeds, whose internal forms the evaluator's
// seeds take up.
const std::vector<std::u16string>& TypedExamples();
