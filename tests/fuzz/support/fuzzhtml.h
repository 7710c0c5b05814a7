// The control's object element as the web export writes it into a page:
// "<object class='mvantaaxcontrol' width="W" height="H">", one
// "<param name="N" value="V">" a line, "</object>"; names and values with
// the markup characters written as references. Shared by the object
// element harness (which reads what it writes back) and the seed writer.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

using fuzzhtmlparam = std::pair<std::string, std::string>; // name, value (UTF-8)

std::string ObjectElementHtml(int width, int height, const std::vector<fuzzhtmlparam>& params);
// The text with & < > " written as references.
std::string EscapedHtml(std::string_view text);
