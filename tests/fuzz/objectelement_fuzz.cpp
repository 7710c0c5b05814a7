// Fuzz harness: the control's object element found in a web page's text
// (mvobjectelement::Find, which the container program runs on a page from
// anywhere), the whole input being the page.
//
// Besides "no crash, hang or leak" (the input is a block of exactly its
// size, so the address sanitizer sees any read past the text):
// - an element is found only in a text that holds an object tag; its size
//   is a number of at most six digits, and every param has a name;
// - Param gives the value of the last param of the name, in any ASCII case,
//   and nothing for a name no param has;
// - the element written back as the web export writes it reads back the
//   same: size, params, names and values (references decoded once).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/support/fuzzcheck.h"
#include "fuzz/support/fuzzhtml.h"
#include "host/mvobjectelement.h"

namespace {

constexpr int LargestDimension = 999999;

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = LowerAscii(c);
    }
    return lower;
}

// The value of the last param whose name is name in any ASCII case.
std::optional<std::string> LastParam(const mvobjectelement& element, std::string_view name) {
    const std::string wanted = LowerAscii(name);
    for (auto param = element.params.rbegin(); param != element.params.rend(); ++param) {
        if (LowerAscii(param->first) == wanted) {
            return param->second;
        }
    }
    return std::nullopt;
}

void CheckParams(const mvobjectelement& element) {
    for (const auto& [name, value] : element.params) {
        FuzzCheck(!name.empty(), "every param has a name");
        FuzzCheck(element.Param(name) == LastParam(element, name), "Param gives the last param of the name");
        FuzzCheck(element.Param(LowerAscii(name)) == element.Param(name),
                  "Param ignores the ASCII case of names");
    }
    // The names the control reads, whether the page gives them or not.
    for (const std::string_view name : {"File", "PAGETYPE", "showtoolbar", "_cx"}) {
        FuzzCheck(element.Param(name) == LastParam(element, name),
                  "Param finds what the params hold, and only that");
    }
    FuzzCheck(!element.Param(""), "no param has an empty name");
}

void CheckWrittenBack(const mvobjectelement& element) {
    const std::string html = ObjectElementHtml(element.width, element.height, element.params);
    const std::optional<mvobjectelement> again = mvobjectelement::Find(html);
    FuzzCheck(again.has_value(), "an element written back is found");
    FuzzCheck(again->width == element.width && again->height == element.height,
              "an element written back keeps its size");
    FuzzCheck(again->params == element.params, "an element written back keeps its params");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const std::optional<mvobjectelement> element = mvobjectelement::Find(html);
    if (!element) {
        return 0;
    }
    FuzzCheck(LowerAscii(html).find("<object") != std::string::npos,
              "an element is found only where a tag is");
    FuzzCheck(element->width >= 0 && element->width <= LargestDimension && element->height >= 0 &&
                  element->height <= LargestDimension,
              "an element's size has at most six digits");
    CheckParams(*element);
    CheckWrittenBack(*element);
    return 0;
}
