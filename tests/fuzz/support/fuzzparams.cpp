/*
 * Converts between param text and name-value pairs; JoinParams ends each line with a break, which
 * SplitParams does not count as a further, empty param.
 */
#include "fuzz/support/fuzzparams.h"

#include <algorithm>

std::vector<fuzzparam> SplitParams(std::u16string_view text) {
    std::vector<fuzzparam> params;
    while (!text.empty()) {
        // The clamp turns npos into the line's end: "a=b=c", break, "d" gives (a, b=c) and (d,
        // empty).
        const size_t end = std::min(text.find(u'\n'), text.size());
        const std::u16string_view line = text.substr(0, end);
        const size_t equals = std::min(line.find(u'='), line.size());
        params.emplace_back(line.substr(0, equals), line.substr(std::min(equals + 1, line.size())));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return params;
}

std::u16string JoinParams(const std::vector<fuzzparam>& params) {
    std::u16string text;
    for (const auto& [name, value] : params) {
        text += name + u"=" + value + u"\n";
    }
    return text;
}
