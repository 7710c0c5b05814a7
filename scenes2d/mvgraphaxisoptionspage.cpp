/*
 * Hands its arguments on to mvaxisoptionspage unchanged, adding only the form from
 * mvgraphaxisdialog::PageForm().
 */
#include "scenes2d/mvgraphaxisoptionspage.h"

#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisdialog.h"

mvgraphaxisoptionspage::mvgraphaxisoptionspage(mvgraphaxis* axes, TPropertySheet* sheet, TModule* module)
    : mvaxisoptionspage(axes, sheet, mvgraphaxisdialog::PageForm(), module) {}
