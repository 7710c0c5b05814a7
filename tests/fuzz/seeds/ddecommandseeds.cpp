// Seeds of the ddecommand harness: command texts as other programs send
// them, and one text for each way a text can go wrong, in UTF-8 and in
// UTF-16LE.
#include <string>

#include "fuzz/seeds/fuzzseeds.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "platform/win/unicode.h"

namespace {

const char16_t* const CommandTexts[] = {
    u"[open(C:\\pages\\a.mvg)]",
    u"  [ OPEN ( /home/u/a.mvg ) ]  ",
    u"[open(\"/home/u/My pages/\u03C0 a.mvg\")]",
    u"[open(\"\"\"word\"\"\")]",
    u"[open(a)][open(b)] [close]",
    u"[cmd(a, \"b,c\" ,d)]",
    u"[open(\"\")]",
    u"[open ",
    u"open(a)",
    u"[]",
    u"[open()]",
    u"[open(a) x]",
    u"[open",
    u"[open(\"a b)]",
    u"[open(a b)]",
    u"[open(a)] trailing",
};

} // namespace

std::vector<fuzzseed> DdeCommandSeeds() {
    std::vector<fuzzseed> seeds;
    size_t index = 0;
    for (const char16_t* text : CommandTexts) {
        const std::string number = std::to_string(index++);
        seeds.push_back({"utf16-" + number, std::string(1, '\0') + EncodeUtf16(text)});
        seeds.push_back(
            {"utf8-" + number, std::string(1, static_cast<char>(FuzzDdeCommandUtf8)) + Utf16ToUtf8(text)});
    }
    return seeds;
}
