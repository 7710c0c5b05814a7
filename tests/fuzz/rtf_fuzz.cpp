// Fuzz harness: the RTF reader (mvReadRtf), which reads instructions files.
// The input is the file's bytes.
//
// Besides "no crash, hang or leak": a text that was read, written and read
// again is the same text with the same formats, and writing it again gives
// the same bytes; a refused input leaves the text as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzcheck.h"
#include "platform/win/mvrtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const mvrichtext untouched(mvcharformat{u"Untouched", 100});
    mvrichtext text = untouched;
    if (!mvReadRtf(input, text)) {
        FuzzCheck(text == untouched, "a refused input leaves the text as it was");
        return 0;
    }
    const std::string written = mvWriteRtf(text);
    mvrichtext again;
    FuzzCheck(mvReadRtf(written, again), "what the writer writes reads");
    FuzzCheck(again == text, "a text written and read again is the same");
    FuzzCheck(mvWriteRtf(again) == written, "writing it again gives the same bytes");
    return 0;
}
