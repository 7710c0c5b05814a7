/*
 * Fills the name table with the functions, each under its own spelling, then the square root sqr,
 * the constants pi and e, and the operator words mod and div. The kind given here, not the
 * spelling, sets sqr apart from the functions.
 */
#include "platform/symbolic/mvuserobjects.h"

namespace MathematicalObjects {

namespace {

// The evaluator's function names, printed in the usual lower case.
constexpr const char16_t* FunctionNames[] = {
    u"sin",    u"cos",    u"tan",      u"sec",     u"cosec",   u"cot",     u"arcsin",    u"arccos",
    u"arctan", u"arcsec", u"arccosec", u"arccot",  u"sinh",    u"cosh",    u"tanh",      u"sech",
    u"cosech", u"coth",   u"arcsinh",  u"arccosh", u"arctanh", u"arcsech", u"arccosech", u"arccoth",
    u"ln",     u"log",    u"int",      u"abs",     u"exp",     u"fac",
};

} // namespace

void mvuserobjects::AddStandardMirovantaObjects() {
    for (const char16_t* name : FunctionNames) {
        Add(name, mvobjectkind::Function, name);
    }
    Add(u"sqr", mvobjectkind::SquareRoot, u"");
    Add(u"pi", mvobjectkind::Constant, u"\u03C0");
    Add(u"e", mvobjectkind::Constant, u"e");
    Add(u"mod", mvobjectkind::Operator, u"mod");
    Add(u"div", mvobjectkind::Operator, u"div");
}

} // namespace MathematicalObjects
