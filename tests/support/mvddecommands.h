// The commands a DDE command parser found, as plain values to compare;
// shared by the parser's tests and its fuzz harness (free of GoogleTest).
#pragma once

#include <string>
#include <vector>

#include "app/TDDECommandParser.h"

struct mvddecommand {
    std::u16string name;
    std::vector<std::u16string> arguments;
    bool operator==(const mvddecommand&) const = default;
};

inline std::vector<mvddecommand> ParsedCommands(const TDDECommandParser& parser) {
    std::vector<mvddecommand> commands;
    for (int i = 0; i < parser.GetCommandCount(); ++i) {
        mvddecommand command{parser.GetCommandName(i), {}};
        for (int j = 0; j < parser.GetArgumentCount(i); ++j) {
            command.arguments.emplace_back(parser.GetArgument(i, j));
        }
        commands.push_back(std::move(command));
    }
    return commands;
}
