// mvstandardobjects: the notation every maths text shares (the root sign,
// π, sqrt). Implements only those names; the program's own names come from
// mvuserobjects.
#pragma once

#include "platform/symbolic/mvmathematicalobjects.h"

namespace MathematicalObjects {

class mvstandardobjects : public mvmathematicalobjects {
public:
    mvstandardobjects();
};

} // namespace MathematicalObjects
