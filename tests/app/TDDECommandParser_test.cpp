// The DDE command grammar: commands with their arguments in text order, and
// each error code at the place where the text goes wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TDDECommandParser.h"
#include "support/mvddecommands.h"

namespace {

struct validcase {
    const char* what;
    std::u16string text;
    std::vector<mvddecommand> commands;
};

TEST(TDDECommandParser, ValidTextsGiveTheirCommandsInOrder) {
    // A name keeps its case, as OPEN shows, and spaces around names and arguments are dropped.
    // Within quotes a doubled quote stands for one, so \"\"\"word\"\"\" reads as opening quote,
    // quote, word, quote, closing quote. [open] has no arguments, while [open(\"\")] has one that
    // is empty.
    const validcase cases[] = {
        {"a path", u"[open(C:\\pages\\a.mvg)]", {{u"open", {u"C:\\pages\\a.mvg"}}}},
        {"spaces and capitals", u"  [ OPEN ( C:\\pages\\a.mvg ) ]  ", {{u"OPEN", {u"C:\\pages\\a.mvg"}}}},
        {"a quoted path with spaces",
         u"[open(\"C:\\My pages\\a b.mvg\")]",
         {{u"open", {u"C:\\My pages\\a b.mvg"}}}},
        {"doubled quotes", u"[open(\"\"\"word\"\"\")]", {{u"open", {u"\"word\""}}}},
        {"delimiters inside quotes", u"[open(\"a,(b)[c]\")]", {{u"open", {u"a,(b)[c]"}}}},
        {"no arguments", u"[open]", {{u"open", {}}}},
        {"several arguments", u"[cmd(a, \"b c\" ,d)]", {{u"cmd", {u"a", u"b c", u"d"}}}},
        {"two commands", u"[open(a)][open(b)]", {{u"open", {u"a"}}, {u"open", {u"b"}}}},
        {"two commands with spaces", u"[open(a)] [close]", {{u"open", {u"a"}}, {u"close", {}}}},
        {"an empty quoted argument", u"[open(\"\")]", {{u"open", {u""}}}},
        {"no text", u"", {}},
        {"spaces only", u"   ", {}},
    };
    for (const validcase& entry : cases) {
        const TDDECommandParser parser(entry.text.c_str());
        EXPECT_TRUE(parser.IsValid()) << entry.what;
        EXPECT_EQ(parser.GetErrorCode(), TDDECommandParser::NoError) << entry.what;
        // Null is also what some errors give for a position, so validity is judged by IsValid and
        // the code.
        EXPECT_EQ(parser.GetErrorPosition(), nullptr) << entry.what;
        EXPECT_EQ(ParsedCommands(parser), entry.commands) << entry.what;
    }
}

// commandsFound includes the command being read when the error came, once its name has been
// accepted: [open,a] counts 1, but [open counts 0 because the name never ended.
struct errorcase {
    const char* what;
    std::u16string text;
    int code;
    int position; // index into the text; -1 for none
    int commandsFound;
};

TEST(TDDECommandParser, ErrorsAreFoundWhereTheTextGoesWrong) {
    // Positions count from 0, and an error at the end points to the terminating zero, as index 6
    // in \"[open \". A name or unquoted argument that runs into the end has no position. In the
    // last case the first command fills indexes 0 to 8, the second bracket is at 9 and its
    // parenthesis at 14, so the missing argument is reported at 15.
    const errorcase cases[] = {
        {"ends after a name", u"[open ", TDDECommandParser::UnexpectedEnd, 6, 1},
        {"ends inside an argument list", u"[open(a, ", TDDECommandParser::UnexpectedEnd, 9, 1},
        {"ends after an argument", u"[open(\"a\" ", TDDECommandParser::UnexpectedEnd, 10, 1},
        {"unquoted argument runs to the end", u"[open(a", TDDECommandParser::UnexpectedEnd, -1, 1},
        {"no opening bracket", u"open(a)", TDDECommandParser::MissingOpenBracket, 0, 0},
        {"other text after a command", u"[open(a)] x", TDDECommandParser::MissingOpenBracket, 10, 1},
        {"empty name", u"[]", TDDECommandParser::EmptyName, 1, 0},
        {"empty name after spaces", u"[  (a)]", TDDECommandParser::EmptyName, 3, 0},
        {"empty argument list", u"[open()]", TDDECommandParser::EmptyArgument, 6, 1},
        {"empty argument", u"[open(a,,b)]", TDDECommandParser::EmptyArgument, 8, 1},
        {"no closing bracket", u"[open(a)", TDDECommandParser::MissingCloseBracket, 8, 1},
        {"text before the closing bracket", u"[open(a) x]", TDDECommandParser::MissingCloseBracket, 9, 1},
        {"a name without its end", u"[open", TDDECommandParser::BadNameEnd, -1, 0},
        {"a name followed by a comma", u"[open,a]", TDDECommandParser::BadNameEnd, 5, 1},
        {"an unclosed quote", u"[open(\"a b)]", TDDECommandParser::UnclosedQuote, 12, 1},
        {"two words as one argument", u"[open(a b)]", TDDECommandParser::BadArgumentEnd, 8, 1},
        {"a second command goes wrong", u"[open(a)][open(]", TDDECommandParser::EmptyArgument, 15, 2},
    };
    for (const errorcase& entry : cases) {
        const TDDECommandParser parser(entry.text.c_str());
        EXPECT_FALSE(parser.IsValid()) << entry.what;
        EXPECT_EQ(parser.GetErrorCode(), entry.code) << entry.what;
        // The parser's position is a pointer into the caller's own text, not into a copy, so it is
        // compared by address and the text has to outlive the parser.
        const LPCWSTR expected = entry.position < 0 ? nullptr : entry.text.c_str() + entry.position;
        EXPECT_EQ(parser.GetErrorPosition(), expected) << entry.what;
        EXPECT_EQ(parser.GetCommandCount(), entry.commandsFound) << entry.what;
    }
}

TEST(TDDECommandParser, IndexesOutOfRangeGiveNothing) {
    // One command with one argument, so 0 is the only valid index for either. Names and arguments
    // out of range give null, and a count gives 0.
    const TDDECommandParser parser(u"[open(a)]");
    EXPECT_EQ(parser.GetCommandName(1), nullptr);
    EXPECT_EQ(parser.GetCommandName(-1), nullptr);
    EXPECT_EQ(parser.GetArgumentCount(1), 0);
    EXPECT_EQ(parser.GetArgument(0, 1), nullptr);
    EXPECT_EQ(parser.GetArgument(1, 0), nullptr);
    EXPECT_EQ(parser.GetArgument(0, -1), nullptr);
    // A null text is treated like an empty one: no commands and no error.
    EXPECT_TRUE(TDDECommandParser(nullptr).IsValid());
}

} // namespace
