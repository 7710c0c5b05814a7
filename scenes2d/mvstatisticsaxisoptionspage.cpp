/*
 * Binds the base options page to the same static form the Appearance page uses, adding no
 * behaviour itself.
 */
#include "scenes2d/mvstatisticsaxisoptionspage.h"

#include "scenes2d/mvstatisticsaxisdialog.h"
#include "statistics/data/mvstatisticsaxis.h"

mvstatisticsaxisoptionspage::mvstatisticsaxisoptionspage(mvstatisticsaxis* axes, TPropertySheet* sheet,
                                                         TModule* module)
    : mvaxisoptionspage(axes, sheet, mvstatisticsaxisdialog::PageForm(), module) {}
