#include "host/mvviewoptions.h"

#include <string_view>

const char* mvviewoptions::Usage() {
    return "usage: mvantaview [--page-type 2D|1D|3D|CN] [--no-toolbar] [--screenshot out.png] FILE-OR-URL";
}

std::optional<mvviewoptions> mvviewoptions::Parse(std::span<const char* const> arguments,
                                                  std::string& error) {
    mvviewoptions options;
    bool haveTarget = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i] != nullptr ? arguments[i] : "";
        const bool takesValue = argument == "--page-type" || argument == "--screenshot";
        if (takesValue && i + 1 >= arguments.size()) {
            error = std::string(argument) + " needs a value";
            return std::nullopt;
        }
        if (argument == "--page-type") {
            options.pageType = arguments[++i];
        } else if (argument == "--screenshot") {
            options.screenshot = arguments[++i];
        } else if (argument == "--no-toolbar") {
            options.noToolbar = true;
        } else if (argument.starts_with("--") || haveTarget || argument.empty()) {
            error = argument.empty() ? "an empty page name" : "unexpected argument " + std::string(argument);
            return std::nullopt;
        } else {
            options.target = argument;
            haveTarget = true;
        }
    }
    if (!haveTarget) {
        error = "no page given";
        return std::nullopt;
    }
    if (options.screenshot && options.screenshot->empty()) {
        error = "an empty screenshot name";
        return std::nullopt;
    }
    return options;
}
