// The seed corpus of the fuzz harnesses, written by the program itself: each
// harness's seeds are inputs in its own layout (fuzzformats.h), built from
// objects written by the stream writers, from the typed examples of the
// internal form, from the evaluator's worked formulas, from pages made
// and saved by the 2D page window, from controls saved as containers keep
// them, and from the sample web page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzzparams.h"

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
std::vector<fuzzseed> ControlSeeds();
std::vector<fuzzseed> SymbolicSeeds();
std::vector<fuzzseed> ObjectElementSeeds();
std::vector<fuzzseed> DdeCommandSeeds();
std::vector<fuzzseed> RtfSeeds();
std::vector<fuzzseed> StartPointsSeeds();
std::vector<fuzzseed> MathMLSeeds();
std::vector<fuzzseed> LayoutSeeds();
std::vector<fuzzseed> DataFileSeeds();
std::vector<fuzzseed> CxTranslatorSeeds();
std::vector<fuzzseed> MetafileSeeds();
std::vector<fuzzseed> DibSeeds();
std::vector<fuzzseed> IconFileSeeds();

// The typed texts of the mathtext seeds, whose internal forms the evaluator's
// seeds take up.
const std::vector<std::u16string>& TypedExamples();
// The params of the controls of the control seeds, as a page carries them,
// which the object element seeds put into pages.
std::vector<std::vector<fuzzparam>> ControlParamSets();
