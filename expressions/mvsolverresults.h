// Result codes of the equation solver, the intersection solver and the
// iteration objects. The message of a negative code N is string 65536 - N of
// the string table.
#pragma once

enum mvsolverresult : int {
    MV_BAD_SOLVER_RECORD = -391, // a stored solver, intersection or iteration object holds an
                                 // impossible count: the page file is corrupt
};
