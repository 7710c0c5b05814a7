// Seeds of the metafile harness: the test pictures as EMF and placeable
// WMF, and as EMFs holding a bitmap and text, written by libuemf's own writer.
#include "fuzz/seeds/fuzzseeds.h"
#include "support/mvmetafilefixtures.h"

namespace {

std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

std::vector<fuzzseed> MetafileSeeds() {
    return {{"enhanced", AsText(mvTestEnhancedMetafile())},
            {"windows", AsText(mvTestWindowsMetafile())},
            {"bitmap", AsText(mvTestBitmapMetafile(8, false))},
            {"text", AsText(mvTestTextMetafile())}};
}
