/*
 * Supplies the graph dialog's page form to the shared page; everything else is inherited
 * behaviour.
 */
#include "scenes2d/mvgraphaxiscolorspage.h"

#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisdialog.h"

mvgraphaxiscolorspage::mvgraphaxiscolorspage(mvgraphaxis* axes, TPropertySheet* sheet, TModule* module)
    : mvaxiscolorspage(axes, sheet, mvgraphaxisdialog::PageForm(), module) {}
