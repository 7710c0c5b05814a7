/*
 * Turns the arguments into an mvviewoptions in one pass from left to right, and holds the usage
 * and help texts. Parse fills a local object and returns it only when the whole line is well
 * formed; at the first fault it sets error and returns nullopt. The page type is stored as written
 * and not compared with the four known names here.
 */
#include "host/mvviewoptions.h"

#include <string_view>

const char* mvviewoptions::Usage() {
    return "usage: mvantaview [--page-type 2D|1D|3D|CN] [--no-toolbar] [--screenshot out.png] [--] "
           "FILE-OR-URL";
}

const char* mvviewoptions::Help() {
    return "Usage: mvantaview [OPTION]... FILE-OR-URL\n"
           "Show one Mirovanta page in a window of its own, hosted by the Mirovanta control\n"
           "as a web page hosts it. FILE-OR-URL is a page file, a URL, or an HTML page\n"
           "holding the control's object element (whose params then set the control's\n"
           "properties; the options given here win over them).\n"
           "\n"
           "Options:\n"
           "      --page-type TYPE   the kind of page: 2D (2D graph), 1D (statistics), 3D\n"
           "                         (3D graph) or CN (complex numbers)\n"
           "      --no-toolbar       show the page without its toolbar\n"
           "      --screenshot FILE  run without a user: once the page has arrived, write a\n"
           "                         PNG picture of the window to FILE and exit\n"
           "      --help             show this help and exit\n"
           "      --version          show the version and exit\n"
           "      --                 end the options: what follows is the page, even one\n"
           "                         whose name starts with a dash\n"
           "\n"
           "The exit status is 0, 1 when the page could not be shown, or 2 for a wrong\n"
           "command line.\n";
}

std::optional<mvviewoptions> mvviewoptions::Parse(std::span<const char* const> arguments,
                                                  std::string& error) {
    mvviewoptions options;
    bool haveTarget = false;
    // After "--" every argument is the page, even one that starts with a dash.
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i] != nullptr ? arguments[i] : "";
        const bool option = !optionsEnded && argument.starts_with("--");
        // Worked out ahead of the branches so that one check covers both reads of a following
        // argument: with "--screenshot" last, i + 1 equals the size and the line is refused.
        const bool takesValue = option && (argument == "--page-type" || argument == "--screenshot");
        if (takesValue && i + 1 >= arguments.size()) {
            error = std::string(argument) + " needs a value";
            return std::nullopt;
        }
        // A further "--" after this one is no longer an option and is taken as the page itself.
        if (option && argument == "--") {
            optionsEnded = true;
        } else if (option && argument == "--page-type") {
            // Steps over the value, so it is not read as an option: "--page-type --no-toolbar"
            // gives the type "--no-toolbar". A repeated option replaces the earlier value.
            options.pageType = arguments[++i];
        } else if (option && argument == "--screenshot") {
            options.screenshot = arguments[++i];
        } else if (option && argument == "--no-toolbar") {
            options.noToolbar = true;
        } else if (option || haveTarget || argument.empty()) {
            // An unknown "--" option, a second page or an empty argument ends here. A single dash
            // makes no option, so "-x" is accepted as the page.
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
    // An option that was not given holds no value and passes; only one given as an empty string is
    // refused.
    if (options.screenshot && options.screenshot->empty()) {
        error = "an empty screenshot name";
        return std::nullopt;
    }
    return options;
}
