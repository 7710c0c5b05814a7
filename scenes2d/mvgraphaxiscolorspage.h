// mvgraphaxiscolorspage: the Appearance page of the 2D graph page's axes
// settings sheet: the shared Appearance page with the graph form (the key
// window of the scene, and the equations and objects restyled after OK).
#pragma once

#include "scenes2d/mvaxiscolorspage.h"

class mvgraphaxis;

class mvgraphaxiscolorspage : public mvaxiscolorspage {
public:
    mvgraphaxiscolorspage(mvgraphaxis* axes, TPropertySheet* sheet, TModule* module = nullptr);
};
