// mvuserobjects: names a program adds to the shared notation.
// AddStandardMirovantaObjects adds this program's own: the functions its
// evaluator knows, PI and e. Implements no other set of names.
#pragma once

#include "platform/symbolic/mvmathematicalobjects.h"

namespace MathematicalObjects {

class mvuserobjects : public mvmathematicalobjects {
public:
    void AddStandardMirovantaObjects();
};

} // namespace MathematicalObjects
