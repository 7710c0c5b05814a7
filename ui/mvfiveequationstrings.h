// mvfiveequationstrings: five entered texts in a row, the first part of the
// transfer buffers of several dialogs (the start points' line ends and
// count; a complex number's x, y, r, θ and expression).
#pragma once

#include "core/mvequationstring.h"

struct mvfiveequationstrings {
    mvequationstring texts[5];
};
