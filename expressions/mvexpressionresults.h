// Result codes of the expressions subsystem. Parse results are positive on
// success, evaluation results zero; every failure is a negative code that the
// caller turns into its message (string 65536 - N). Callers decide by the
// code, never by a value.
#pragma once

namespace mvexpressionresults {

// mvevaluator::Parse
inline constexpr int ParseOk = 1;                // the whole text parsed ("2*x")
inline constexpr int ParseUnknownCharacter = -1; // a character that starts no token ("x)", "2#")
inline constexpr int ParseUnknownName = -2; // a name that is no function, variable or constant ("sin(x)")
inline constexpr int ParseUnbalancedBracket = -3; // "(" without its ")" or with nothing inside ("(x", "()")

// mvevaluator::Evaluate and the nodes of its tree
inline constexpr int EvaluateOk = 0;              // the value was written
inline constexpr int EvaluateInfinite = -1;       // an infinite result ("1/0"); the value is LargestValue
inline constexpr int EvaluateOutOfDomain = -2;    // outside the domain of a logarithm or root ("LN(0)")
inline constexpr int EvaluateMissingOperand = -4; // an operand is missing or nothing was parsed ("x+")
inline constexpr int EvaluateUndefined = -99;     // undefined ("(-2)^0.5", "FAC(2.5)", "7MOD0")

// Shared by the subsystem
inline constexpr int OutOfMemory = -100; // an allocation failed, or a formula nests too deep to take

// Equation entry: mvequation::Classify, the constants of an equation and the
// function definitions. Code -N is shown as string 65536 - N under caption
// string 4000 (resources/equationerrors.rc).
inline constexpr int InvalidCharacter = -101;      // "y=x+-1"; "y=2.5" where the decimal separator is ","
inline constexpr int InvalidLastCharacter = -102;  // "y=3+", "y=(x)^"
inline constexpr int MissingBracket = -103;        // "y=(x", "y=[x"
inline constexpr int MissingModulus = -104;        // "y=|x"
inline constexpr int CompositeEquationForm = -105; // a composite equation without "y=" or x
inline constexpr int NoFDefinition = -106;         // "y=f(x)" with no f(x) defined
inline constexpr int NoGDefinition = -107;         // "y=g(x)" with no g(x) defined
inline constexpr int InequalityVariable = -108;    // "r<2": an inequality in neither x nor y
inline constexpr int RepeatedY = -109;             // a "y=" equation with y on its right side
inline constexpr int RepeatedX = -110;             // an "x=" equation with both x and y on its right side
inline constexpr int PolarVariables = -111;        // "r=SIN(x)"
inline constexpr int ThetaVariables = -112;        // "t=x"
inline constexpr int FirstOrderVariables = -113;   // "y'=r"; "x'=y,y'=x"
inline constexpr int SecondOrderVariables = -114;  // "y\"=r"
inline constexpr int NoImplicitScan = -115;        // "y'=y'+1": derivatives left unsolved
inline constexpr int PiecewiseForm = -116;         // "y=x,y<0"; "x=t,y=t,z=t"
inline constexpr int ParametricForm = -117;        // a parametric equation without x=, y= and z=
inline constexpr int CannotRearrange = -118;       // an equation that cannot be rearranged
inline constexpr int InvalidEquation = -119;       // "x=f(x)" with no f(x): no form recognised
inline constexpr int EmptyEquation = -120;         // nothing typed
inline constexpr int TooManyPlusMinus = -121;      // "y=±x±1"
inline constexpr int NoRelationSign = -122;        // "y+1"
inline constexpr int MisplacedDecimal = -123;      // "y=2,x" where the decimal separator is ","
inline constexpr int UndefinedEverywhere = -124;   // "y=1/0": a constant side with no value, nothing to draw
inline constexpr int InvalidConstantName = -304;   // a letter that cannot name a constant (shown after it)
inline constexpr int FDefinitionCallsF = -318;     // f(x) defined as SIN(f(x)), or reached again through g(x)
inline constexpr int GDefinitionCallsG = -319;     // g(x) defined as g(x)+1, or reached again through f(x)
inline constexpr int CannotEvaluateF = -320;       // f(x) cannot be evaluated
inline constexpr int CannotEvaluateG = -321;       // g(x) cannot be evaluated
inline constexpr int ConstantsInDefinition = -322; // a constant in a function definition (shown after a text)

// The value written with EvaluateInfinite: the largest finite double.
inline constexpr double LargestValue = 1.7976931348623157e308;

} // namespace mvexpressionresults
