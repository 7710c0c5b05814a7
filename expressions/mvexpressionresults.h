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

// The value written with EvaluateInfinite: the largest finite double.
inline constexpr double LargestValue = 1.7976931348623157e308;

} // namespace mvexpressionresults
