/*
 * Turns a formula's text into a tree of nodes, compiles the tree into a program and runs that
 * program over blocks of x values. Parse checks the bracket nesting, lets a parsepass build the
 * tree, checks its height and then compiles it. Names are looked up while parsing, so the constant
 * list, the secondary terms and the angle mode have to be in place before Parse. The tree and the
 * program belong together: whatever changes the tree here compiles again, and deleting the tree
 * clears the program.
 */
#include "expressions/mvevaluator.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>

#include "core/mvdoublelist.h"
#include "core/mvequationstring.h"
#include "expressions/mvevaluatorconstant.h"
#include "expressions/mvevaluatorleafnodes.h"
#include "expressions/mvevaluatoroperatornodes.h"
#include "expressions/mvexpressionresults.h"
#include "expressions/mvsecondaryterm.h"

using namespace mvexpressionresults;
using op = mvevaluatoroperation;

namespace {

// Characters that make an operator node; signs when no complete operand
// precedes them.
struct operatorcharacter {
    WCHAR character;
    op infix;
    op sign;
    // When false, the sign member is not used; those rows merely repeat the infix operation there.
    bool hasSign;
};
constexpr operatorcharacter OperatorCharacters[] = {
    {u'+', op::Add, op::UnaryPlus, true},      {u'-', op::Subtract, op::UnaryMinus, true},
    {u'*', op::Multiply, op::Multiply, false}, {u'/', op::Divide, op::Divide, false},
    {u'^', op::Power, op::Power, false},
};

constexpr WCHAR InfinitySign = u'\u221E';
constexpr WCHAR PiSign = u'\u03C0';

// The reserved names: functions, the operators MOD and DIV, and PI.
struct reservedname {
    std::u16string_view name;
    op operation;
    // When true, ReadName makes a pi node and does not read operation, so the op::Add in the PI
    // row has no effect.
    bool isPi = false;
};
// ReadName compares whole words, so the order of the rows does not matter: "SINH" does not match
// SIN.
constexpr reservedname ReservedNames[] = {
    {u"SIN", op::Sin},
    {u"COS", op::Cos},
    {u"TAN", op::Tan},
    {u"SEC", op::Sec},
    {u"COSEC", op::Cosec},
    {u"COT", op::Cot},
    {u"ARCSIN", op::ArcSin},
    {u"ARCCOS", op::ArcCos},
    {u"ARCTAN", op::ArcTan},
    {u"ARCSEC", op::ArcSec},
    {u"ARCCOSEC", op::ArcCosec},
    {u"ARCCOT", op::ArcCot},
    {u"SINH", op::Sinh},
    {u"COSH", op::Cosh},
    {u"TANH", op::Tanh},
    {u"SECH", op::Sech},
    {u"COSECH", op::Cosech},
    {u"COTH", op::Coth},
    {u"ARCSINH", op::ArcSinh},
    {u"ARCCOSH", op::ArcCosh},
    {u"ARCTANH", op::ArcTanh},
    {u"ARCSECH", op::ArcSech},
    {u"ARCCOSECH", op::ArcCosech},
    {u"ARCCOTH", op::ArcCoth},
    {u"LN", op::NaturalLog},
    {u"LOG", op::Log10},
    {u"INT", op::Int},
    {u"ABS", op::Abs},
    {u"MOD", op::Mod},
    {u"DIV", op::Div},
    {u"PI", op::Add, true},
    {u"EXP", op::Exponent},
    {u"SQR", op::SquareRoot},
    {u"FAC", op::Factorial},
};

// Returns null when memory runs out, which Attach accepts.
mvevaluatortreenode* NewPiNode() {
    return new (std::nothrow) mvevaluatorconstantnode(mvstring(u"pi"), mvevaluatormath::Pi);
}

// The deepest nesting of brackets in text (a ")" without partner counts nothing).
int BracketNesting(std::u16string_view text) {
    int depth = 0;
    int deepest = 0;
    for (WCHAR c : text) {
        if (c == u'(') {
            // The depth is raised before it is compared, so "(a)" gives 1 and "((a)(b))" gives 2.
            deepest = std::max(deepest, ++depth);
        } else if (c == u')' && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Levels of the tree below root (1 for a single node).
int TreeHeight(const mvevaluatortreenode* root) {
    // An explicit list of pending nodes replaces recursion, so even a tree that is far too high
    // can be measured without exhausting the call stack. For "1+2*3" the "+" is at level 1, the
    // "*" at 2 and the 3 at level 3, so the height is 3. The root must not be null.
    std::vector<std::pair<const mvevaluatortreenode*, int>> pending{{root, 1}};
    int height = 0;
    while (!pending.empty()) {
        const auto [node, level] = pending.back();
        pending.pop_back();
        height = std::max(height, level);
        for (int i = 0; i < node->GetOperandCount(); ++i) {
            if (const mvevaluatortreenode* operand = node->GetOperand(i)->GetSubtree()) {
                pending.emplace_back(operand, level + 1);
            }
        }
    }
    return height;
}

} // namespace

// One left-to-right pass over a text, or over the content of one bracket,
// building a tree by operator precedence. The pass keeps the root and the
// node made last; a new infix operator climbs from the last node while its
// priority is at most that of the parent, so equal priorities group to the
// left. Nodes that end up outside the tree (operators with nothing before
// them, operands in a row) are deleted when the pass ends.
class mvevaluator::parsepass {
public:
    explicit parsepass(const mvevaluator& evaluator) : evaluator_(evaluator) {}
    // Frees whatever was not taken, also when a pass fails or an exception leaves it; after
    // TakeRoot the root is null and the tree belongs to the caller.
    ~parsepass() {
        Finish();
        delete root_;
    }
    // The pass owns its nodes through raw pointers, so a copy would delete them a second time.
    parsepass(const parsepass&) = delete;
    parsepass& operator=(const parsepass&) = delete;

    int Run(const mvstring& text) {
        mvparsingstring cursor(text);
        int result = ParseOk;
        // Stops at the first token that fails, and an empty text ends at once with ParseOk and no
        // root.
        while (result == ParseOk && cursor.GetPosition() < cursor.GetLength()) {
            result = ReadToken(cursor);
        }
        Finish();
        return result;
    }

    mvevaluatortreenode* TakeRoot() { return std::exchange(root_, nullptr); }

private:
    int ReadToken(mvparsingstring& cursor) {
        // Operators are tried before numbers, so the "-" of "2-3" becomes an operator instead of
        // part of a number.
        for (const operatorcharacter& entry : OperatorCharacters) {
            if (cursor.MatchCharClass(entry.character) != 0) {
                // In "2*-3" the "-" follows an operator that still lacks its operand and becomes a
                // unary minus; in "2-3" it follows a complete operand and subtracts.
                const bool sign = entry.hasSign && (last_ == nullptr || !last_->IsCompleteOperand());
                Attach(NewOperationNode(sign ? entry.sign : entry.infix, 0));
                return ParseOk;
            }
        }
        if (cursor.MatchCharClass(InfinitySign) != 0) {
            Attach(new (std::nothrow) mvevaluatorinfinitynode());
            return ParseOk;
        }
        if (cursor.MatchCharClass(PiSign) != 0) {
            Attach(NewPiNode());
            return ParseOk;
        }
        if (cursor.MatchCharClass(u'(') != 0) {
            return ReadBracket(cursor);
        }
        double value = 0.0;
        if (cursor.ReadNumber(&value) != 0) {
            Attach(new (std::nothrow) mvevaluatornumbernode(value));
            return ParseOk;
        }
        return ReadName(cursor);
    }

    // The content is parsed by a pass of its own; its tree joins this one as
    // a complete operand.
    int ReadBracket(mvparsingstring& cursor) {
        const mvstring content = ExtractBracketContent(cursor);
        // Both "()" and a "(" without its partner arrive here as empty content and give the same
        // code.
        if (content.IsEmpty()) {
            return ParseUnbalancedBracket;
        }
        // One pass is nested for each bracket level, which is why Parse limits the nesting before
        // it starts. If the inner pass fails, its destructor frees the partial tree.
        parsepass inner(evaluator_);
        const int result = inner.Run(content);
        if (result < ParseOk) {
            return result;
        }
        if (mvevaluatortreenode* subtree = inner.TakeRoot()) {
            // Without this mark Attach would treat a subtree whose root is an infix operator as a
            // new operator. In "2*(3+4)" the closed "+" is attached as the right operand of "*"
            // instead of climbing over it.
            subtree->SetClosed(1);
            Attach(subtree);
        }
        return ParseOk;
    }

    int ReadName(mvparsingstring& cursor) {
        mvstring word;
        if (cursor.ReadWord(word) == 0) {
            return ParseUnknownCharacter;
        }
        // The order of the lookups settles clashes: reserved names win over the main variable,
        // then come secondary terms, and constants are last.
        for (const reservedname& reserved : ReservedNames) {
            if (word.View() == reserved.name) {
                Attach(reserved.isPi ? NewPiNode()
                                     : NewOperationNode(reserved.operation, evaluator_.angleMode_));
                return ParseOk;
            }
        }
        if (word == evaluator_.mainVariableName_) {
            Attach(new (std::nothrow) mvevaluatortermnode());
        } else if (const mvsecondaryterm* term = evaluator_.FindSecondaryTerm(word)) {
            Attach(new (std::nothrow) mvevaluatorsecondarytermnode(term));
        } else if (const mvevaluatorconstant* constant = evaluator_.FindConstant(word)) {
            Attach(new (std::nothrow) mvevaluatordynamicconstantnode(constant));
        } else {
            return ParseUnknownName;
        }
        return ParseOk;
    }

    // A node that could not be made leaves its token out and the pass goes on
    // with no previous node.
    void Attach(mvevaluatortreenode* q) {
        if (q != nullptr) {
            // MOD and DIV arrive here from ReadName, so the choice goes by the kind of node and
            // not by the character read.
            if (q->GetKind() == mvevaluatortreenode::KindInfix && q->GetClosed() == 0) {
                AttachInfix(q);
            } else {
                AttachOperand(q);
            }
        }
        last_ = q;
    }

    void AttachInfix(mvevaluatortreenode* q) {
        if (last_ == nullptr) {
            loose_.push_back(q);
            return;
        }
        mvevaluatortreenode* p = last_;
        mvevaluatortreenode* parent = p->GetParent();
        // In "2*3+4" the last node is 3 and "+" climbs past "*", becoming the root over 2*3. In
        // "2+3*4" the "*" binds more tightly than the parent "+", so it stays below and takes only
        // the 3. "8-3-2" climbs on equal priority and gives (8-3)-2 = 3.
        while (parent != nullptr && q->GetPriority() <= parent->GetPriority()) {
            p = parent;
            parent = p->GetParent();
        }
        if (parent != nullptr) {
            // The new operator takes the place of p under the parent, and p then becomes its left
            // operand.
            parent->GetOperand(1)->SetSubtree(q);
        }
        q->GetOperand(0)->SetSubtree(p);
        if (parent == nullptr) {
            // The climb can end at a node other than the root. In "*2+3" the root is 2 but its
            // parent "*" is the top, so "+" goes above "*" and 2 is noted as loose; since 2 has a
            // parent, Finish keeps it.
            if (root_ != nullptr && root_ != p) {
                loose_.push_back(root_);
            }
            root_ = q;
        }
    }

    void AttachOperand(mvevaluatortreenode* q) {
        // Operand 1 is the one filled for every node with an open operand, not only for infix
        // operators.
        if (last_ != nullptr && last_->HasOpenOperand() && last_->GetOperand(1)->GetSubtree() == nullptr) {
            last_->GetOperand(1)->SetSubtree(q);
        } else if (root_ != nullptr) {
            loose_.push_back(q);
        }
        // This is tested even when the operand has just been given to an operator: in "*2" the
        // operator is only loose, so 2 has to become the root.
        if (root_ == nullptr) {
            root_ = q;
        }
    }

    // The root leaves an operator that had nothing before it ("*2" is 2);
    // then every node outside the tree is deleted. Nodes that became operands
    // later have a parent and stay.
    void Finish() {
        if (root_ != nullptr && root_->GetParent() != nullptr) {
            mvevaluatortreenode* parent = root_->GetParent();
            for (int i = 0; i < parent->GetOperandCount(); ++i) {
                if (parent->GetOperand(i)->GetSubtree() == root_) {
                    // The operator is deleted below, and without this release it would still hold
                    // the root as its operand.
                    parent->GetOperand(i)->ReleaseSubtree();
                }
            }
        }
        // The nodes to delete are all picked out before the first is deleted, because deleting one
        // may free its operands, and asking a freed node for its parent would read released
        // memory.
        size_t unowned = 0;
        for (mvevaluatortreenode* node : loose_) {
            if (node->GetParent() == nullptr && node != root_) {
                loose_[unowned++] = node;
            }
        }
        loose_.resize(unowned);
        for (mvevaluatortreenode* node : loose_) {
            delete node;
        }
        loose_.clear();
    }

    const mvevaluator& evaluator_;
    // May have a parent among the loose nodes until Finish detaches it.
    mvevaluatortreenode* root_ = nullptr;
    // The node made last, where the next one is attached; null at the start and after a node that
    // could not be made.
    mvevaluatortreenode* last_ = nullptr;
    // Candidates for deletion; some gain a parent later. A node is entered at most once, because a
    // second entry would be deleted twice.
    std::vector<mvevaluatortreenode*> loose_;
};

// ---------------------------------------------------------------------------
// Construction

mvevaluator::mvevaluator() : mainVariableName_(u"x") {}

mvevaluator::~mvevaluator() {
    DeleteTree();
}

// ---------------------------------------------------------------------------
// New operations

void mvevaluator::SetAngleMode(int mode, bool propagate) {
    angleMode_ = mode;
    // Without propagate, the present tree keeps its modes and the new one applies from the next
    // Parse.
    if (propagate && root_ != nullptr) {
        root_->SetAngleMode(mode);
        Compile();
    }
}

int mvevaluator::Parse(const mvstring& text) {
    // The old tree goes first, so a text that is refused leaves the evaluator empty and not with
    // its previous formula.
    DeleteTree();
    if (BracketNesting(text.View()) > MaximumDepth) {
        return OutOfMemory;
    }
    try {
        parsepass pass(*this);
        const int result = pass.Run(text);
        // A failed pass still hands over the tree built up to the bad token, so callers must go by
        // the returned code and not by the presence of a tree.
        root_ = pass.TakeRoot();
        // The bracket check does not bound the height: a long "1+1+1+..." has no brackets, yet
        // each "+" adds a level.
        if (root_ != nullptr && TreeHeight(root_) > MaximumDepth) {
            DeleteTree();
            return OutOfMemory;
        }
        Compile();
        return result;
    } catch (const std::bad_alloc&) {
        DeleteTree();
        return OutOfMemory;
    }
}

int mvevaluator::SetConstantValue(const mvstring& name, double value) {
    if (root_ == nullptr) {
        return EvaluateMissingOperand;
    }
    // The result is 1 whether or not the tree holds a constant of this name.
    root_->SetConstantValue(name, value);
    Compile();
    return 1;
}

int mvevaluator::AddSecondaryTerm(const mvstring& name, double value) {
    try {
        // Each term is allocated separately, so the pointers given to tree nodes stay valid when
        // the vector grows. Names are not checked for duplicates; the lookup returns the one added
        // first.
        secondaryTerms_.push_back(std::make_unique<mvsecondaryterm>(name, value));
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    return 1;
}

int mvevaluator::SetSecondaryTermValue(const mvstring& name, double value) {
    mvsecondaryterm* term = FindSecondaryTerm(name);
    if (term == nullptr) {
        return 0;
    }
    term->SetValue(value);
    return 1;
}

void mvevaluator::EvaluateMany(const double* xs, int count, double* values, int* codes) {
    // The last block may be shorter: one point more than BlockSize gives a full block and a block
    // of one. A count of 0 or below writes nothing. Each array needs room for count elements.
    for (int done = 0; done < count; done += mvevaluatorprogram::BlockSize) {
        const int size = std::min(count - done, mvevaluatorprogram::BlockSize);
        if (root_ != nullptr) {
            program_.RunBlock(xs + done, size, values + done, codes + done);
        } else {
            std::fill(values + done, values + done + size, 0.0);
            std::fill(codes + done, codes + done + size, mvexpressionresults::EvaluateMissingOperand);
        }
    }
}

mvsecondaryterm* mvevaluator::FindSecondaryTerm(const mvstring& name) const {
    for (const auto& term : secondaryTerms_) {
        if (term->GetTermName() == name) {
            return term.get();
        }
    }
    return nullptr;
}

const mvevaluatorconstant* mvevaluator::FindConstant(const mvstring& name) const {
    if (constants_ == nullptr) {
        return nullptr;
    }
    // The search moves the list's own cursor and does not restore it, so it must not be called
    // from a loop that walks the same list with that cursor.
    constants_->MoveTo(0);
    while (constants_->IsAtEnd() == 0) {
        mvobject* object = constants_->GetCurrent();
        constants_->Next();
        const auto* constant = dynamic_cast<const mvevaluatorconstant*>(object);
        // Entries of another type give null in the cast and are passed over.
        if (constant != nullptr && object->GetName() == name) {
            return constant;
        }
    }
    return nullptr;
}

mvstring mvevaluator::ExtractBracketContent(mvparsingstring& text) {
    const int start = text.GetPosition();
    // The cursor must already be past the opening bracket, which is counted here as depth 1.
    int depth = 1;
    while (text.GetPosition() < text.GetLength()) {
        if (text.MatchCharClass(u'(') != 0) {
            ++depth;
        } else if (text.MatchCharClass(u')') != 0) {
            if (--depth == 0) {
                // The cursor is now one past the closing bracket, so the content ends two places
                // back: in "(a+b)*c" start is 1 and the position 5, and Mid(1, 3) gives "a+b".
                return text.Mid(start, text.GetPosition() - 2);
            }
        } else {
            text.MoveForward(1);
        }
    }
    // The text ended before the bracket was closed.
    return mvstring();
}

// ---------------------------------------------------------------------------
// Helpers

void mvevaluator::DeleteTree() {
    delete std::exchange(root_, nullptr);
    program_.Clear();
}

// The program follows the tree: it is rebuilt after every change of the tree.
void mvevaluator::Compile() {
    program_.Clear();
    if (root_ != nullptr) {
        program_.SetResult(root_->Compile(program_));
    }
}

// Accepts a formula as well as a plain number, so "1/2" gives 0.5. The caller's value changes only
// when both parsing and evaluation succeed.
bool EvaluateTypedNumber(const mvstring& typed, double& value) {
    mvequationstring text(typed);
    text.ToInternalForm();
    mvevaluator evaluator;
    if (evaluator.Parse(text.GetInternalForm()) <= 0) {
        return false;
    }
    double result = 0.0;
    if (evaluator.Evaluate(&result, 0.0) != mvexpressionresults::EvaluateOk) {
        return false;
    }
    value = result;
    return true;
}
