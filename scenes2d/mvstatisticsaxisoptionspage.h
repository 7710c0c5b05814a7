// mvstatisticsaxisoptionspage: the Options page of the statistics page's
// axes settings sheet: the shared Options page with the statistics form
// (the sub-divisions 0, 2, 4, 5 and 10, and the scene's key rows).
#pragma once

#include "scenes2d/mvaxisoptionspage.h"

class mvstatisticsaxis;

class mvstatisticsaxisoptionspage : public mvaxisoptionspage {
public:
    mvstatisticsaxisoptionspage(mvstatisticsaxis* axes, TPropertySheet* sheet, TModule* module = nullptr);
};
