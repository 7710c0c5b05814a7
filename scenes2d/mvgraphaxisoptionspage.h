// mvgraphaxisoptionspage: the Options page of the 2D graph page's axes
// settings sheet: the shared Options page with the graph form (the
// sub-divisions 0, 2, 3, 4, 5, 6 and 10, and the scene's key entries).
#pragma once

#include "scenes2d/mvaxisoptionspage.h"

class mvgraphaxis;

class mvgraphaxisoptionspage : public mvaxisoptionspage {
public:
    mvgraphaxisoptionspage(mvgraphaxis* axes, TPropertySheet* sheet, TModule* module = nullptr);
};
