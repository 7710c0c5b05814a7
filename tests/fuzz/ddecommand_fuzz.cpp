// Fuzz harness: the DDE command parser (TDDECommandParser), which reads the
// execute texts other programs send; the input's first byte chooses the
// encoding (fuzzformats.h), the rest is the text, cut at its first zero.
//
// Besides "no crash, hang or leak":
// - the error code is one of the grammar's, and its position lies within
//   the text (or is null only for the two errors that record none);
// - every index out of range gives nothing;
// - a valid text written back (every argument quoted, quotes doubled) parses
//   to the same commands, and so does the text with one command more, while
//   the text followed by stray characters is invalid.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/TDDECommandParser.h"
#include "fuzz/support/fuzzcheck.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "support/mvddecommands.h"

namespace {

// The commands, after checking that indexes past the end give nothing.
std::vector<mvddecommand> Commands(const TDDECommandParser& parser) {
    const int count = parser.GetCommandCount();
    for (int i = 0; i < count; ++i) {
        FuzzCheck(parser.GetArgument(i, parser.GetArgumentCount(i)) == nullptr,
                  "an argument index past the end gives nothing");
    }
    FuzzCheck(parser.GetCommandName(count) == nullptr && parser.GetArgumentCount(count) == 0,
              "a command index past the end gives nothing");
    return ParsedCommands(parser);
}

std::u16string Quoted(const std::u16string& value) {
    std::u16string quoted = u"\"";
    for (char16_t c : value) {
        quoted += c;
        if (c == u'"') {
            quoted += c;
        }
    }
    return quoted + u"\"";
}

std::u16string WrittenBack(const std::vector<mvddecommand>& commands) {
    std::u16string text;
    for (const mvddecommand& command : commands) {
        text += u"[" + command.name;
        for (size_t i = 0; i < command.arguments.size(); ++i) {
            text += (i == 0 ? u"(" : u",") + Quoted(command.arguments[i]);
        }
        text += command.arguments.empty() ? u"]" : u")]";
    }
    return text;
}

void CheckError(const TDDECommandParser& parser, const std::u16string& text) {
    const int code = parser.GetErrorCode();
    FuzzCheck(code >= TDDECommandParser::UnexpectedEnd && code <= TDDECommandParser::BadArgumentEnd,
              "the error code is one of the grammar's");
    const LPCWSTR position = parser.GetErrorPosition();
    if (position == nullptr) {
        FuzzCheck(code == TDDECommandParser::UnexpectedEnd || code == TDDECommandParser::BadNameEnd,
                  "only a name or an argument that runs to the end has no position");
    } else {
        FuzzCheck(position >= text.c_str() && position <= text.c_str() + text.size(),
                  "the error position lies within the text");
    }
}

void CheckWrittenBack(const std::vector<mvddecommand>& commands) {
    const std::u16string text = WrittenBack(commands);
    const TDDECommandParser again(text.c_str());
    FuzzCheck(again.IsValid() && Commands(again) == commands, "commands written back parse the same");
    const std::u16string longer = text + u" [open( \"a\"\"b\" , c )] ";
    const TDDECommandParser more(longer.c_str());
    std::vector<mvddecommand> expected = commands;
    expected.push_back({u"open", {u"a\"b", u"c"}});
    FuzzCheck(more.IsValid() && Commands(more) == expected, "one command more parses as one more");
    const std::u16string stray = text + u"x";
    FuzzCheck(!TDDECommandParser(stray.c_str()).IsValid(), "stray text after the commands is invalid");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput input(data, size);
    const bool utf8 = (input.TakeByte() & FuzzDdeCommandUtf8) != 0;
    std::u16string text = input.TakeRestAsText(utf8);
    text.resize(std::u16string_view(text.c_str()).size()); // the parser reads up to the terminator
    const TDDECommandParser parser(text.c_str());
    const std::vector<mvddecommand> commands = Commands(parser);
    if (!parser.IsValid()) {
        CheckError(parser, text);
        return 0;
    }
    FuzzCheck(parser.GetErrorPosition() == nullptr, "a valid text has no error position");
    CheckWrittenBack(commands);
    return 0;
}
