/*
 * Builds the settings sheet by handing the same scene pointer to five new pages, each created with
 * the sheet as its parent, so an edit made on one page lands in the scene the others read.
 */
#include "scene3d/mvdirectx3dgraphaxisdialog.h"

#include "core/mvstring.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "scene3d/mvdirectx3dgraphaxiscolorspage.h"
#include "scene3d/mvdirectx3dgraphaxislabelspage.h"
#include "scene3d/mvdirectx3dgraphaxisoptionspage.h"
#include "scene3d/mvdirectx3dgraphaxisrangespage.h"
#include "scene3d/mvlightingoptionspage.h"

// The base sheet is complete before the pages are made, which is why they can take this as their
// parent here.
mvdirectx3dgraphaxisdialog::mvdirectx3dgraphaxisdialog(mvdirectx3dgraphaxis* scene, TWindow* parent,
                                                       TModule* module)
    : mvpropertysheet(parent, mvstring::LoadLanguageText(CaptionStringId).GetText(), 0, false, SheetFlags,
                      module),
      scene_(scene), ranges_(new mvdirectx3dgraphaxisrangespage(scene, this, module)),
      labels_(new mvdirectx3dgraphaxislabelspage(scene, this, module)),
      options_(new mvdirectx3dgraphaxisoptionspage(scene, this, module)),
      colours_(new mvdirectx3dgraphaxiscolorspage(scene, this, module)),
      lighting_(new mvlightingoptionspage(scene, this, module)) {}
