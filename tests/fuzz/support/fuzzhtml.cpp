/*
 * Builds the element as one string, passing both halves of each param through EscapedHtml so that
 * a quote in a value cannot end its attribute early.
 */
#include "fuzz/support/fuzzhtml.h"

std::string EscapedHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Reads only the source text, so the ampersand of an inserted reference is not escaped again:
    // a&b becomes a&amp;b in one pass.
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string ObjectElementHtml(int width, int height, const std::vector<fuzzhtmlparam>& params) {
    std::string html = "<object class='mvantaaxcontrol' width=\"" + std::to_string(width) + "\" height=\"" +
                       std::to_string(height) + "\">\n";
    for (const auto& [name, value] : params) {
        html += "  <param name=\"" + EscapedHtml(name) + "\" value=\"" + EscapedHtml(value) + "\">\n";
    }
    html += "</object>";
    return html;
}
