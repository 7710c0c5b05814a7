/*
 * Joins one command per page in list order with nothing between them, so an empty list gives an
 * empty text; a path that cannot be made absolute goes in as given.
 */
#include "host/mvopencommand.h"

#include <filesystem>

std::string OpenCommandText(const std::vector<std::string>& pages) {
    std::string text;
    for (const std::string& page : pages) {
        std::error_code error;
        std::filesystem::path path = std::filesystem::absolute(page, error);
        if (error) {
            path = page;
        }
        text += "[open(\"";
        for (const char c : path.lexically_normal().string()) {
            text += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        text += "\")]";
    }
    return text;
}
