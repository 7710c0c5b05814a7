// mvdirectx3dgraphaxisdialog: the 3D page's axes settings sheet ("Edit Axes
// Settings"): Ranges, Labels, Options, Appearance and Lighting, over the
// page's scene. No Apply button; help comes from the page shown. Each page
// that was shown writes into the scene in its CanClose, at the latest when
// the sheet closes with OK; the Lighting page's lights change at once.
// Execute answers 1 for OK and 2 for Cancel.
#pragma once

#include "ui/mvpropertysheet.h"

class mvdirectx3dgraphaxis;
class mvdirectx3dgraphaxiscolorspage;
class mvdirectx3dgraphaxislabelspage;
class mvdirectx3dgraphaxisoptionspage;
class mvdirectx3dgraphaxisrangespage;
class mvlightingoptionspage;

class mvdirectx3dgraphaxisdialog : public mvpropertysheet {
public:
    static constexpr int CaptionStringId = 16075;
    static constexpr uint32_t SheetFlags = PSH_NOAPPLYNOW | PSH_HASHELP;

    // The pages are children of the sheet, which deletes them with itself.
    mvdirectx3dgraphaxisdialog(mvdirectx3dgraphaxis* scene, TWindow* parent, TModule* module = nullptr);

    mvdirectx3dgraphaxis* GetScene() const { return scene_; }
    mvdirectx3dgraphaxisrangespage* GetRangesPage() const { return ranges_; }
    mvdirectx3dgraphaxislabelspage* GetLabelsPage() const { return labels_; }
    mvdirectx3dgraphaxisoptionspage* GetOptionsPage() const { return options_; }
    mvdirectx3dgraphaxiscolorspage* GetColoursPage() const { return colours_; }
    mvlightingoptionspage* GetLightingPage() const { return lighting_; }

private:
    mvdirectx3dgraphaxis* scene_;
    mvdirectx3dgraphaxisrangespage* ranges_;
    mvdirectx3dgraphaxislabelspage* labels_;
    mvdirectx3dgraphaxisoptionspage* options_;
    mvdirectx3dgraphaxiscolorspage* colours_;
    mvlightingoptionspage* lighting_;
};
