// A page's params as the control harness takes them: one "name=value" a
// line, the first "=" ending the name (a line without one is a name with an
// empty value). Names hold no "=" and no line break, values no line break.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

using fuzzparam = std::pair<std::u16string, std::u16string>; // name, value

std::vector<fuzzparam> SplitParams(std::u16string_view text);
// The other direction, for the seed writer.
std::u16string JoinParams(const std::vector<fuzzparam>& params);
