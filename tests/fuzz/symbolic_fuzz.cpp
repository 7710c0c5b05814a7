// Fuzz harness: typed mathematics printed as MathML by the symbolic
// library, whatever the text (UTF-16 or UTF-8, as the mathtext harness
// takes it; the input layout is in fuzzformats.h). The calls are those of
// mvequation::GetMathML, in its order: the standard and the program's
// objects, the parser over both, ParseExpressionOrEquation on the text as a
// wide string, MathMLExpression and Print as a document.
//
// Besides "no crash, hang or leak":
// - the parser refuses a text only with mvparsingfailureexception;
// - the printed markup is printable ASCII and well formed: one math element
//   holding one row, every element of the library's seven opened and closed
//   in order, tokens holding only text (non-empty, with the references
//   &lt; &gt; &amp; &quot; and &#xHEX; for the characters beyond ASCII),
//   fractions and powers two elements, roots one;
// - every number typed is printed, in order: the numbers' tokens hold the
//   digits and points of the text, with ² and ³ as 2 and 3 (names hold
//   none), so a text whose end was not read does not pass as whole;
// - mvequation::GetMathML gives the same markup for the text it holds (up
//   to a NUL character), and nothing for a refused text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "expressions/mvequation.h"
#include "fuzz/support/fuzzcheck.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "platform/symbolic/mvmirovantaparser.h"
#include "platform/win/unicode.h"

namespace {

constexpr std::string_view DocumentStart = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\">";
constexpr std::string_view DocumentEnd = "</math>";

// The elements the library prints, and how many child elements each holds
// (-1: any number; 0: a token, which holds text instead).
struct elementkind {
    std::string_view tag;
    int children;
};
constexpr elementkind ElementKinds[] = {
    {"mrow", -1}, {"mi", 0}, {"mn", 0}, {"mo", 0}, {"msup", 2}, {"mfrac", 2}, {"msqrt", 1},
};

const elementkind* KindOf(std::string_view tag) {
    for (const elementkind& kind : ElementKinds) {
        if (kind.tag == tag) {
            return &kind;
        }
    }
    return nullptr;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The length of the reference that starts at text[0] ('&'); 0 when it is none
// the printer writes.
size_t ReferenceLength(std::string_view text) {
    for (const std::string_view named : {"&lt;", "&gt;", "&amp;", "&quot;"}) {
        if (text.starts_with(named)) {
            return named.size();
        }
    }
    if (!text.starts_with("&#x")) {
        return 0;
    }
    size_t end = 3;
    while (end < text.size() && IsHexDigit(text[end])) {
        ++end;
    }
    return end > 3 && end < text.size() && text[end] == ';' ? end + 1 : 0;
}

struct openelement {
    const elementkind* kind;
    int children;
    bool hasText;
};

// Checks the structure of the markup inside the math element and collects
// the text of its number tokens.
class markupreader {
public:
    explicit markupreader(std::string_view markup) : markup_(markup) {}

    void Read() {
        while (position_ < markup_.size()) {
            if (markup_[position_] == '<') {
                ReadTag();
            } else {
                ReadText();
            }
        }
        FuzzCheck(open_.empty(), "the markup closes every element it opens");
        FuzzCheck(topLevel_ == 1 && topKind_ != nullptr && topKind_->tag == "mrow",
                  "the document holds one row");
    }

    const std::string& Numbers() const { return numbers_; }

private:
    void ReadTag() {
        const size_t close = markup_.find('>', position_);
        FuzzCheck(close != std::string_view::npos, "a tag ends");
        const bool closing = markup_[position_ + 1] == '/';
        const std::string_view tag =
            markup_.substr(position_ + (closing ? 2 : 1), close - position_ - (closing ? 2 : 1));
        const elementkind* kind = KindOf(tag);
        FuzzCheck(kind != nullptr, "the markup uses only the library's elements");
        position_ = close + 1;
        if (closing) {
            FuzzCheck(!open_.empty() && open_.back().kind == kind, "an element closes the last one opened");
            const openelement done = open_.back();
            open_.pop_back();
            FuzzCheck(kind->children != 0 || done.hasText, "a token holds text");
            FuzzCheck(kind->children < 0 || kind->children == 0 || done.children == kind->children,
                      "fractions and powers hold two elements, roots one");
            return;
        }
        if (open_.empty()) {
            ++topLevel_;
            topKind_ = kind;
        } else {
            FuzzCheck(open_.back().kind->children != 0, "a token holds no element");
            ++open_.back().children;
        }
        open_.push_back({kind, 0, false});
    }

    void ReadText() {
        FuzzCheck(!open_.empty() && open_.back().kind->children == 0, "text stands only in tokens");
        open_.back().hasText = true;
        const bool number = open_.back().kind->tag == "mn";
        while (position_ < markup_.size() && markup_[position_] != '<') {
            const char c = markup_[position_];
            FuzzCheck(c != '>' && c != '"', "markup characters in text are written as references");
            if (c == '&') {
                const size_t length = ReferenceLength(markup_.substr(position_));
                FuzzCheck(length > 0, "an ampersand starts a reference");
                FuzzCheck(!number, "numbers hold digits and points only");
                position_ += length;
                continue;
            }
            if (number) {
                FuzzCheck((c >= '0' && c <= '9') || c == '.', "numbers hold digits and points only");
                numbers_ += c;
            }
            ++position_;
        }
    }

    std::string_view markup_;
    size_t position_ = 0;
    std::vector<openelement> open_;
    int topLevel_ = 0;
    const elementkind* topKind_ = nullptr;
    std::string numbers_;
};

// The digits and points of the typed text, with ² and ³ as the exponents
// they stand for.
std::string NumbersTyped(const std::u16string& text) {
    std::string numbers;
    for (const char16_t c : text) {
        if ((c >= u'0' && c <= u'9') || c == u'.') {
            numbers += static_cast<char>(c);
        } else if (c == u'\u00B2') {
            numbers += '2';
        } else if (c == u'\u00B3') {
            numbers += '3';
        }
    }
    return numbers;
}

void CheckMarkup(const std::string& markup, const std::u16string& typed) {
    for (const char c : markup) {
        FuzzCheck(c >= 0x20 && c < 0x7F, "the markup is printable ASCII");
    }
    FuzzCheck(markup.starts_with(DocumentStart) && markup.ends_with(DocumentEnd) &&
                  markup.size() > DocumentStart.size() + DocumentEnd.size(),
              "the markup is a math document");
    markupreader reader(std::string_view(markup).substr(
        DocumentStart.size(), markup.size() - DocumentStart.size() - DocumentEnd.size()));
    reader.Read();
    if (reader.Numbers() != NumbersTyped(typed)) {
        std::fprintf(stderr, "numbers printed \"%s\", typed \"%s\"\n", reader.Numbers().c_str(),
                     NumbersTyped(typed).c_str());
    }
    FuzzCheck(reader.Numbers() == NumbersTyped(typed), "every number typed is printed, in order");
}

// The markup, or nothing when the parser refuses the text.
std::string Print(const std::u16string& typed, bool& parsed) {
    MathematicalObjects::mvstandardobjects standardObjects;
    MathematicalObjects::mvuserobjects userObjects;
    userObjects.AddStandardMirovantaObjects();
    Parsing::mvmirovantaparser parser(standardObjects, userObjects);
    parsed = false;
    try {
        const Expressions::mvsymbolicexpression expression =
            parser.ParseExpressionOrEquation(std::wstring(typed.begin(), typed.end()));
        std::ostringstream printed;
        expression.MathMLExpression().Print(printed, 1);
        parsed = true;
        return printed.str();
    } catch (const Parsing::mvparsingfailureexception&) {
        return {};
    } catch (...) {
        FuzzCheck(false, "the parser refuses a text only with its parsing failure");
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput input(data, size);
    const uint8_t selector = input.TakeByte();
    const std::u16string typed = input.TakeRestAsText((selector & FuzzMathUtf8) != 0);
    bool parsed = false;
    const std::string markup = Print(typed, parsed);
    if (parsed) {
        CheckMarkup(markup, typed);
    }
    // An equation's text, as every mvstring, ends at a NUL character.
    mvequation equation;
    equation.SetText(mvstring(typed));
    const std::u16string stored(equation.GetText().View());
    bool storedParsed = false;
    const std::string storedMarkup = stored == typed ? markup : Print(stored, storedParsed);
    FuzzCheck(equation.GetMathML() == Utf8ToUtf16(storedMarkup), "GetMathML prints the same markup");
    return 0;
}
