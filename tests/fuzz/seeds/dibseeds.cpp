// Seeds of the DIB harness: bitmaps of every depth read, with and without
// colour masks, bottom-up and top-down, under both kinds of header.
#include "fuzz/seeds/fuzzseeds.h"
#include "support/mvtestdib.h"

namespace {

std::string AsText(const mvtestdib& dib) {
    const std::vector<uint8_t> bytes = dib.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

std::vector<fuzzseed> DibSeeds() {
    mvtestdib topDown = mvTestDib24();
    topDown.height = -2;
    mvtestdib core = mvTestDib8();
    core.headerSize = 12;
    mvtestdib fourBits;
    fourBits.width = 3;
    fourBits.height = 1;
    fourBits.bitCount = 4;
    fourBits.usedColours = 2;
    fourBits.colours = {0x123456, 0xABCDEF};
    fourBits.pixels = {0x10, 0x70, 0, 0};
    mvtestdib plain32;
    plain32.height = 1;
    plain32.bitCount = 32;
    plain32.pixels = {0x30, 0x20, 0x10, 0xFF, 0x01, 0x02, 0x03, 0x00};
    return {{"24-bits", AsText(mvTestDib24())}, {"top-down", AsText(topDown)},
            {"8-bits", AsText(mvTestDib8())},   {"core-header", AsText(core)},
            {"4-bits", AsText(fourBits)},       {"16-bits-masked", AsText(mvTestDib16Masked())},
            {"32-bits", AsText(plain32)}};
}
