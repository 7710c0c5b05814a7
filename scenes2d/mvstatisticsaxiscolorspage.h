// mvstatisticsaxiscolorspage: the Appearance page of the statistics page's
// axes settings sheet: the shared Appearance page with the statistics form
// (the key read from the object list and written to both key lists, and
// the objects restyled after OK).
#pragma once

#include "scenes2d/mvaxiscolorspage.h"

class mvstatisticsaxis;

class mvstatisticsaxiscolorspage : public mvaxiscolorspage {
public:
    mvstatisticsaxiscolorspage(mvstatisticsaxis* axes, TPropertySheet* sheet, TModule* module = nullptr);
};
