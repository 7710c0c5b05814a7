/*
 * Turns the text of a complex-valued expression into a list of stack instructions and runs that
 * list for each value wanted. Build hands the text to cxbuilder, which cuts it into tokens and
 * then parses them by recursive descent, emitting each operator after its operands. The new
 * program is stored only once the whole text has been accepted. CalcFor walks the instructions
 * over a stack sized during building and returns the one value left. Constants stay outside the
 * program and are addressed by slot, so a slot must keep its meaning while a program refers to it.
 */
#include "platform/mvlib/CxTranslator.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

using cx = std::complex<double>;
using cxfunction = cx (*)(cx);

constexpr double Pi = 3.14159265358979323846;
constexpr double E = 2.71828182845904523536;
// Integer powers up to this size are multiplied out; beyond it std::pow.
constexpr long MaxIntegerPower = 1024;

struct cxnamedfunction {
    std::u16string_view name;
    cxfunction function;
};

// A captureless lambda converts to the plain function pointer that CALL stores, which gives
// reciprocals the same form as library functions. abs, arg, re and im yield a real number, so it
// is put back into a complex value with imaginary part 0. The order of entries does not matter, as
// SplitNames goes by length: "sinh" beats "sin".
constexpr cxnamedfunction Functions[] = {
    {u"sin", [](cx z) -> cx { return std::sin(z); }},
    {u"cos", [](cx z) -> cx { return std::cos(z); }},
    {u"tan", [](cx z) -> cx { return std::tan(z); }},
    {u"sec", [](cx z) -> cx { return 1.0 / std::cos(z); }},
    {u"cosec", [](cx z) -> cx { return 1.0 / std::sin(z); }},
    {u"csc", [](cx z) -> cx { return 1.0 / std::sin(z); }},
    {u"cot", [](cx z) -> cx { return 1.0 / std::tan(z); }},
    {u"sinh", [](cx z) -> cx { return std::sinh(z); }},
    {u"cosh", [](cx z) -> cx { return std::cosh(z); }},
    {u"tanh", [](cx z) -> cx { return std::tanh(z); }},
    {u"sech", [](cx z) -> cx { return 1.0 / std::cosh(z); }},
    {u"cosech", [](cx z) -> cx { return 1.0 / std::sinh(z); }},
    {u"coth", [](cx z) -> cx { return 1.0 / std::tanh(z); }},
    {u"arcsin", [](cx z) -> cx { return std::asin(z); }},
    {u"asin", [](cx z) -> cx { return std::asin(z); }},
    {u"arccos", [](cx z) -> cx { return std::acos(z); }},
    {u"acos", [](cx z) -> cx { return std::acos(z); }},
    {u"arctan", [](cx z) -> cx { return std::atan(z); }},
    {u"atan", [](cx z) -> cx { return std::atan(z); }},
    {u"arcsinh", [](cx z) -> cx { return std::asinh(z); }},
    {u"asinh", [](cx z) -> cx { return std::asinh(z); }},
    {u"arccosh", [](cx z) -> cx { return std::acosh(z); }},
    {u"acosh", [](cx z) -> cx { return std::acosh(z); }},
    {u"arctanh", [](cx z) -> cx { return std::atanh(z); }},
    {u"atanh", [](cx z) -> cx { return std::atanh(z); }},
    {u"exp", [](cx z) -> cx { return std::exp(z); }},
    {u"ln", [](cx z) -> cx { return std::log(z); }},
    {u"log", [](cx z) -> cx { return std::log10(z); }},
    {u"sqrt", [](cx z) -> cx { return std::sqrt(z); }},
    {u"abs", [](cx z) { return cx(std::abs(z), 0.0); }},
    {u"arg", [](cx z) { return cx(std::arg(z), 0.0); }},
    {u"conj", [](cx z) -> cx { return std::conj(z); }},
    {u"re", [](cx z) { return cx(z.real(), 0.0); }},
    {u"im", [](cx z) { return cx(z.imag(), 0.0); }},
};

struct cxnamedvalue {
    std::u16string_view name;
    cx value;
};
// These become NUMBER tokens and compile to PUSH_VALUE like typed literals. The exponent in "z^i"
// therefore reaches the literal-exponent test in ParsePower, where its imaginary part rules it
// out.
constexpr cxnamedvalue BuiltInValues[] = {{u"pi", {Pi, 0.0}}, {u"e", {E, 0.0}}, {u"i", {0.0, 1.0}}};

bool IsLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool IsDecimalPoint(char16_t c) {
    return c == u'.' || c == u',';
}

// Gives the char text that std::from_chars and the error messages need; each UTF-16 unit outside
// ASCII becomes '?'.
std::string Narrow(std::u16string_view text) {
    std::string narrow;
    for (const char16_t c : text) {
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return narrow;
}

} // namespace

// ---------------------------------------------------------------------------
// The compiled program: instructions on a stack of complex values.

struct CxTranslator::Program {
    // POWER takes both base and exponent from the stack, while POWER_INT carries its exponent in
    // the instruction and replaces only the base.
    enum Op : uint8_t {
        PUSH_VALUE,
        PUSH_VARIABLE,
        PUSH_CONSTANT,
        NEGATE,
        ADD,
        SUBTRACT,
        MULTIPLY,
        DIVIDE,
        POWER,
        POWER_INT,
        CALL
    };
    // The parser fills this by position, as in {CALL, 0, {}, function}, so the order of the fields
    // matters.
    struct Instruction {
        Op op;
        long integer = 0; // constant slot, or the power of POWER_INT
        cx value{};
        cxfunction function = nullptr;
    };
    std::vector<Instruction> code;
    bool usesVariable = false;
    size_t maxDepth = 0;
    // Scratch space for CalcFor, sized once by Build so that the stack need not grow during a
    // calculation. It is mutable because CalcFor is const, and as it belongs to the program, two
    // calculations on one translator must not overlap.
    mutable std::vector<cx> stack;
};

namespace {

// Reads a text into a program: tokens first (runs of letters split into the
// longest known names), then recursive descent over the tokens.
class cxbuilder {
public:
    struct Lookup {
        std::u16string_view variable;
        // The index in this vector is the slot written into PUSH_CONSTANT, so it must follow the
        // order of constants_; removed constants keep their place with the flag false.
        const std::vector<std::pair<std::u16string, bool>>* constants; // name, defined
    };

    cxbuilder(std::u16string_view text, const Lookup& lookup, CxTranslator::Program& program)
        : text_(text), lookup_(lookup), program_(program) {}

    void Run() {
        Tokenise();
        // Tokenise appends END to whatever it finds, so a single token means that the text held
        // nothing but spaces or tabs.
        if (tokens_.size() == 1) {
            Fail(CxException::EMPTY_EXPRESSION, 0, "empty expression");
        }
        ParseSum();
        if (Peek().kind == RIGHT) {
            Fail(CxException::UNBALANCED_BRACKETS, Peek().position, "unmatched ')'");
        }
        if (Peek().kind != END) {
            Fail(CxException::UNEXPECTED_CHARACTER, Peek().position, "unexpected token");
        }
    }

private:
    enum Kind { NUMBER, VARIABLE, CONSTANT, FUNCTION, PLUS, MINUS, TIMES, OVER, CARET, LEFT, RIGHT, END };
    // value belongs to NUMBER, slot to CONSTANT and function to FUNCTION; position is the index in
    // the text that errors report.
    struct Token {
        Kind kind;
        int position;
        cx value{};
        long slot = 0;
        cxfunction function = nullptr;
    };

    [[noreturn]] static void Fail(CxException::Code code, int position, const std::string& message) {
        throw CxException(code, position, message + " at " + std::to_string(position));
    }

    // Tokens -----------------------------------------------------------------
    void Tokenise() {
        size_t k = 0;
        while (k < text_.size()) {
            const char16_t c = text_[k];
            const int at = static_cast<int>(k);
            if (c == u' ' || c == u'\t') {
                ++k;
            } else if (IsDigit(c) || (IsDecimalPoint(c) && k + 1 < text_.size() && IsDigit(text_[k + 1]))) {
                // A decimal point gets here only with a digit after it, so ".5" is a number while
                // a lone "." falls through to the signs and is refused.
                k = ReadNumber(k);
            } else if (IsLetter(c)) {
                size_t end = k;
                while (end < text_.size() && IsLetter(text_[end])) {
                    ++end;
                }
                SplitNames(k, end);
                k = end;
            } else {
                static constexpr std::u16string_view Signs = u"+-*/^()";
                static constexpr Kind Kinds[] = {PLUS, MINUS, TIMES, OVER, CARET, LEFT, RIGHT};
                const size_t sign = Signs.find(c);
                if (sign == std::u16string_view::npos) {
                    Fail(CxException::UNEXPECTED_CHARACTER, at, "unexpected character");
                }
                tokens_.push_back({Kinds[sign], at});
                ++k;
            }
        }
        // END lets Peek look ahead without a bounds check: no rule accepts it as an operand, and
        // taking it where an operand or ')' is due throws.
        tokens_.push_back({END, static_cast<int>(text_.size())});
    }

    size_t ReadNumber(size_t k) {
        const size_t start = k;
        while (k < text_.size() && IsDigit(text_[k])) {
            ++k;
        }
        if (k < text_.size() && IsDecimalPoint(text_[k])) {
            ++k;
            while (k < text_.size() && IsDigit(text_[k])) {
                ++k;
            }
        }
        // An exponent only when digits follow: "2e" is 2 times e.
        if (k < text_.size() && (text_[k] == u'e' || text_[k] == u'E')) {
            // A separate index leaves k in place when no digit follows: "2e+z" gives the number 2
            // and leaves "e+z" for later tokens, whereas "2e3" is 2000 even if e is the variable.
            size_t digits = k + 1;
            if (digits < text_.size() && (text_[digits] == u'+' || text_[digits] == u'-')) {
                ++digits;
            }
            if (digits < text_.size() && IsDigit(text_[digits])) {
                k = digits;
                while (k < text_.size() && IsDigit(text_[k])) {
                    ++k;
                }
            }
        }
        // Without this test "1.2.3" would split into 1.2 and .3, which the parser would multiply
        // as neighbours.
        if (k < text_.size() && IsDecimalPoint(text_[k])) {
            Fail(CxException::UNEXPECTED_CHARACTER, static_cast<int>(k), "second decimal point");
        }
        std::string narrow = Narrow(text_.substr(start, k - start));
        // std::from_chars takes only '.' as decimal point, whatever the locale, so "1,5" has to
        // become "1.5" first.
        for (char& c : narrow) {
            c = c == ',' ? '.' : c;
        }
        double value = 0.0;
        const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
        if (error == std::errc::result_out_of_range) {
            // Too large or too small for a double: the limit it passed.
            const bool tiny = narrow.find("e-") != std::string::npos;
            value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        } else if (error != std::errc() || end != narrow.data() + narrow.size()) {
            Fail(CxException::UNEXPECTED_CHARACTER, static_cast<int>(start), "bad number");
        }
        tokens_.push_back({NUMBER, static_cast<int>(start), {value, 0.0}});
        return k;
    }

    // The letters from begin to end as the longest known names in turn.
    void SplitNames(size_t begin, size_t end) {
        // Each round takes the longest name starting at k and never goes back to try a shorter
        // one. With a constant a and the variable z, "asinz" gives asin and z, not a, sin and z.
        // The run holds letters only, so a constant with any other character in its name is never
        // matched.
        size_t k = begin;
        while (k < end) {
            const std::u16string_view rest = text_.substr(k, end - k);
            Token best{END, static_cast<int>(k)};
            size_t bestLength = 0;
            auto consider = [&](std::u16string_view name, const Token& token) {
                if (name.size() > bestLength && rest.substr(0, name.size()) == name) {
                    best = token;
                    bestLength = name.size();
                }
            };
            for (const cxnamedfunction& f : Functions) {
                consider(f.name, {FUNCTION, best.position, {}, 0, f.function});
            }
            for (const cxnamedvalue& v : BuiltInValues) {
                consider(v.name, {NUMBER, best.position, v.value});
            }
            // The page's own names win over built-in ones of the same length.
            for (size_t slot = 0; slot < lookup_.constants->size(); ++slot) {
                const auto& [name, defined] = (*lookup_.constants)[slot];
                if (defined && name.size() >= bestLength && !name.empty() &&
                    rest.substr(0, name.size()) == name) {
                    best = {CONSTANT, best.position, {}, static_cast<long>(slot)};
                    bestLength = name.size();
                }
            }
            // Tested last and with >=, so the variable wins over a constant or built-in name of
            // the same length: with the variable "e", the text "e" no longer means 2.718.
            if (!lookup_.variable.empty() && lookup_.variable.size() >= bestLength &&
                rest.substr(0, lookup_.variable.size()) == lookup_.variable) {
                best = {VARIABLE, best.position};
                bestLength = lookup_.variable.size();
            }
            // Still 0 when no table has a name starting here; going on would leave k where it is
            // and loop forever.
            if (bestLength == 0) {
                Fail(CxException::UNKNOWN_NAME, static_cast<int>(k), "unknown name '" + Narrow(rest) + "'");
            }
            tokens_.push_back(best);
            k += bestLength;
        }
    }

    // Grammar ------------------------------------------------------------------
    const Token& Peek() const { return tokens_[next_]; }
    const Token& Take() { return tokens_[next_++]; }

    void Emit(CxTranslator::Program::Op op, int pops, int pushes) {
        CxTranslator::Program::Instruction instruction;
        instruction.op = op;
        Emit(instruction, pops, pushes);
    }
    // depth_ follows how many values the stack will hold at run time, and its peak becomes the
    // stack's size. "1+2*3" pushes three values before its first operator, so maxDepth is 3. The
    // counts must match what CalcFor does for the op, or it could write past the end. A net pop
    // adds a negative number and relies on unsigned wrap-around.
    void Emit(const CxTranslator::Program::Instruction& instruction, int pops, int pushes) {
        program_.code.push_back(instruction);
        depth_ += pushes - pops;
        program_.maxDepth = std::max(program_.maxDepth, depth_);
    }

    // Every recursive cycle of the grammar passes through ParseSum or ParseSigned, so guards in
    // these two bound the whole recursion. A bracket at the start of a product uses up two levels,
    // one in each.
    struct NestingGuard {
        explicit NestingGuard(cxbuilder& builder) : builder_(builder) {
            if (++builder_.nesting_ > CxTranslator::MaxNesting) {
                Fail(CxException::TOO_COMPLEX, builder_.Peek().position, "nested too deeply");
            }
        }
        ~NestingGuard() { --builder_.nesting_; }
        cxbuilder& builder_;
    };

    // Emitting each operator right after its second operand groups from the left: "5-3-1" runs as
    // (5-3)-1 and gives 1.
    void ParseSum() {
        const NestingGuard guard(*this);
        ParseProduct();
        while (Peek().kind == PLUS || Peek().kind == MINUS) {
            const bool minus = Take().kind == MINUS;
            ParseProduct();
            Emit(minus ? CxTranslator::Program::SUBTRACT : CxTranslator::Program::ADD, 2, 1);
        }
    }

    // Signs do not count as the start of an operand, otherwise "2-z" would be read as 2 times -z
    // instead of a difference.
    static bool StartsOperand(Kind kind) {
        return kind == NUMBER || kind == VARIABLE || kind == CONSTANT || kind == FUNCTION || kind == LEFT;
    }

    // Written and unwritten products have the same precedence and run from left to right, so
    // "1/2z" is (1/2)*z, which is 2 for z = 4.
    void ParseProduct() {
        ParseSigned();
        for (;;) {
            const Kind kind = Peek().kind;
            if (kind == TIMES || kind == OVER) {
                Take();
                ParseSigned();
                Emit(kind == OVER ? CxTranslator::Program::DIVIDE : CxTranslator::Program::MULTIPLY, 2, 1);
            } else if (StartsOperand(kind)) {
                // A product written without its sign: "2z", "isin(z)".
                ParsePower();
                // ParsePower has already bound any exponent to the right-hand factor, so "2z^2" is
                // 18 for z = 3.
                Emit(CxTranslator::Program::MULTIPLY, 2, 1);
            } else {
                return;
            }
        }
    }

    // The negation is emitted after the power behind the sign, which is why "-2^2" gives -4. The
    // call to itself allows repeated signs, as in "2*--3". A plus emits nothing.
    void ParseSigned() {
        const NestingGuard guard(*this);
        if (Peek().kind == MINUS || Peek().kind == PLUS) {
            const bool minus = Take().kind == MINUS;
            ParseSigned();
            if (minus) {
                Emit(CxTranslator::Program::NEGATE, 1, 1);
            }
            return;
        }
        ParsePower();
    }

    void ParsePower() {
        ParsePrimary();
        if (Peek().kind != CARET) {
            return;
        }
        Take();
        const size_t exponentStart = program_.code.size();
        // Reading the exponent through ParseSigned permits "2^-1" and groups powers to the right:
        // "2^3^2" compiles 3^2 first and gives 2^9 = 512.
        ParseSigned();
        // A literal whole exponent is multiplied out.
        if (program_.code.size() == exponentStart + 1) {
            // One new instruction means that the exponent is a single push. The op test is still
            // needed, as pushes of the variable or a constant carry a default value of 0. "z^-2"
            // adds two instructions, the 2 and its NEGATE, so it goes on to POWER and is
            // recognised as an integer at run time.
            const auto& last = program_.code.back();
            const double n = last.value.real();
            if (last.op == CxTranslator::Program::PUSH_VALUE && last.value.imag() == 0.0 &&
                n == std::trunc(n) && std::abs(n) <= MaxIntegerPower) {
                const long power = static_cast<long>(n);
                // The exponent moves into the instruction, so its push and its place in depth_ are
                // both taken back. n was copied earlier because last refers to the element removed
                // here.
                program_.code.pop_back();
                --depth_;
                Emit({CxTranslator::Program::POWER_INT, power}, 1, 1);
                return;
            }
        }
        Emit(CxTranslator::Program::POWER, 2, 1);
    }

    void ParsePrimary() {
        const Token token = Take();
        switch (token.kind) {
        case NUMBER:
            Emit({CxTranslator::Program::PUSH_VALUE, 0, token.value}, 0, 1);
            return;
        case VARIABLE:
            program_.usesVariable = true;
            Emit(CxTranslator::Program::PUSH_VARIABLE, 0, 1);
            return;
        case CONSTANT:
            Emit({CxTranslator::Program::PUSH_CONSTANT, token.slot}, 0, 1);
            return;
        case FUNCTION: {
            // A bracketed argument makes a call that can be raised to a power
            // ("sin(z)^2"); without brackets the argument takes the power
            // ("sin z^2").
            if (Peek().kind == LEFT) {
                ParsePrimary();
            } else if (StartsOperand(Peek().kind) || Peek().kind == MINUS || Peek().kind == PLUS) {
                // The argument ends after one signed power: "sin 2z" is sin(2) times z, while "sin
                // cos z" is sin(cos(z)).
                ParseSigned();
            } else {
                Fail(CxException::MISSING_OPERAND, Peek().position, "function without argument");
            }
            Emit({CxTranslator::Program::CALL, 0, {}, token.function}, 1, 1);
            return;
        }
        case LEFT:
            ParseSum();
            // The error points at the opening bracket, not at the place where ')' was missed:
            // "2(1+z" reports position 1.
            if (Take().kind != RIGHT) {
                Fail(CxException::UNBALANCED_BRACKETS, token.position, "'(' not closed");
            }
            return;
        default:
            Fail(CxException::MISSING_OPERAND, token.position, "missing operand");
        }
    }

    std::u16string_view text_;
    const Lookup& lookup_;
    CxTranslator::Program& program_;
    std::vector<Token> tokens_;
    size_t next_ = 0;
    size_t depth_ = 0;
    int nesting_ = 0;
};

} // namespace

// ---------------------------------------------------------------------------
// Construction

CxTranslator::CxTranslator() = default;
// Defined here because destroying program_ needs the complete Program type, which the header only
// declares.
CxTranslator::~CxTranslator() = default;

// ---------------------------------------------------------------------------
// Constants

void CxTranslator::RemoveAllConst() {
    // Entries are marked, not erased, because built programs refer to constants by index; erasing
    // would make a slot name another constant or none.
    for (Constant& constant : constants_) {
        constant.defined = false;
    }
}

bool CxTranslator::AddConst(const WCHAR* name, std::complex<double> value) {
    // A null name counts as an empty one, which is stored but never matched in a text. Adding a
    // removed name again reuses its slot and returns true, so a program built with it works again.
    const std::u16string_view wanted = name != nullptr ? std::u16string_view(name) : std::u16string_view();
    for (Constant& constant : constants_) {
        if (constant.name == wanted) {
            const bool added = !constant.defined;
            constant.value = value;
            constant.defined = true;
            return added;
        }
    }
    constants_.push_back({std::u16string(wanted), value, true});
    return true;
}

// ---------------------------------------------------------------------------
// Building and calculating

void CxTranslator::Build(const WCHAR* variables, const WCHAR* expression) {
    // Dropped before any check, so that a refused text leaves nothing built instead of the earlier
    // expression.
    program_.reset();
    const std::u16string_view variable =
        variables != nullptr ? std::u16string_view(variables) : std::u16string_view();
    const std::u16string_view text =
        expression != nullptr ? std::u16string_view(expression) : std::u16string_view();
    for (const char16_t c : variable) {
        if (!IsLetter(c)) {
            throw CxException(CxException::BAD_VARIABLES, -1, "the variable must be one name of letters");
        }
    }
    if (text.size() > MaxTextLength) {
        throw CxException(CxException::TOO_COMPLEX, static_cast<int>(MaxTextLength), "expression too long");
    }
    std::vector<std::pair<std::u16string, bool>> names;
    names.reserve(constants_.size());
    for (const Constant& constant : constants_) {
        names.emplace_back(constant.name, constant.defined);
    }
    const cxbuilder::Lookup lookup{variable, &names};
    auto program = std::make_unique<Program>();
    cxbuilder(text, lookup, *program).Run();
    // The final size is known only after parsing; CalcFor neither checks nor grows the stack.
    program->stack.resize(program->maxDepth);
    program_ = std::move(program);
}

bool CxTranslator::IsBuilt() const {
    return program_ != nullptr;
}

// Works through the bits of n from the lowest, squaring z at each step. For n = 5, binary 101, it
// multiplies z and z^4: with z = 1+i these are 1+i and -4, giving -4-4i. For n = 0 the loop does
// not run and the result is 1, even for z = 0.
std::complex<double> CxTranslator::IntegerPower(std::complex<double> z, long n) {
    if (n < 0) {
        return 1.0 / IntegerPower(z, -n);
    }
    std::complex<double> result(1.0, 0.0);
    while (n > 0) {
        if ((n & 1) != 0) {
            result *= z;
        }
        n >>= 1;
        // The squaring after the last bit would go unused, so it is left out.
        if (n > 0) {
            z *= z;
        }
    }
    return result;
}

namespace {

// Catches whole exponents known only at run time, such as "z^-2" or a constant equal to 3. The
// size test comes before the cast, so an infinite exponent goes to std::pow, as does NaN, which
// fails the comparison with its own truncation.
cx Power(cx base, cx exponent) {
    const double n = exponent.real();
    if (exponent.imag() == 0.0 && n == std::trunc(n) && std::abs(n) <= MaxIntegerPower) {
        return CxTranslator::IntegerPower(base, static_cast<long>(n));
    }
    return std::pow(base, exponent);
}

} // namespace

std::complex<double> CxTranslator::CalcFor(const std::complex<double>* value) const {
    if (program_ == nullptr) {
        throw CxException(CxException::NOT_BUILT, -1, "no expression built");
    }
    const Program& program = *program_;
    // Checked once before the loop, as PUSH_VARIABLE dereferences value without a test; an
    // expression without the variable may pass null.
    if (program.usesVariable && value == nullptr) {
        throw CxException(CxException::MISSING_VALUE, -1, "no value given for the variable");
    }
    cx* top = program.stack.data() - 1;
    for (const Program::Instruction& instruction : program.code) {
        switch (instruction.op) {
        case Program::PUSH_VALUE:
            *++top = instruction.value;
            break;
        case Program::PUSH_VARIABLE:
            *++top = *value;
            break;
        case Program::PUSH_CONSTANT: {
            // Read from constants_ at each run, which is how a value changed by AddConst takes
            // effect without a new Build.
            const Constant& constant = constants_[static_cast<size_t>(instruction.integer)];
            if (!constant.defined) {
                throw CxException(CxException::CONSTANT_REMOVED, -1, "constant removed after building");
            }
            *++top = constant.value;
            break;
        }
        case Program::NEGATE:
            // 0 - z, not -z: -4 must keep a +0 imaginary part, or sqrt(-4)
            // and ln(-1) fall on the far side of their branch cut.
            *top = cx(0.0, 0.0) - *top;
            break;
        case Program::ADD:
            top[-1] += *top;
            --top;
            break;
        // The left operand was pushed first and lies at top[-1]; the order matters here and for
        // DIVIDE and POWER.
        case Program::SUBTRACT:
            top[-1] -= *top;
            --top;
            break;
        case Program::MULTIPLY:
            top[-1] *= *top;
            --top;
            break;
        case Program::DIVIDE:
            top[-1] /= *top;
            --top;
            break;
        case Program::POWER:
            top[-1] = Power(top[-1], *top);
            --top;
            break;
        case Program::POWER_INT:
            *top = IntegerPower(*top, instruction.integer);
            break;
        case Program::CALL:
            *top = instruction.function(*top);
            break;
        }
    }
    // Each complete expression adds exactly one value to the stack, so top is at the lowest slot
    // here.
    return *top;
}
