/*
 * Passes the form shared with the Options page to the base class, which carries all the page's
 * behaviour.
 */
#include "scenes2d/mvstatisticsaxiscolorspage.h"

#include "scenes2d/mvstatisticsaxisdialog.h"
#include "statistics/data/mvstatisticsaxis.h"

mvstatisticsaxiscolorspage::mvstatisticsaxiscolorspage(mvstatisticsaxis* axes, TPropertySheet* sheet,
                                                       TModule* module)
    : mvaxiscolorspage(axes, sheet, mvstatisticsaxisdialog::PageForm(), module) {}
