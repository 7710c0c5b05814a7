// mvaxisdialog: the axes settings sheet ("Edit Axes Settings") over a 2D
// page's axes: the Ranges and Labels pages, to which the sheets of the
// page kinds add their Options and Appearance pages. No Apply button;
// help comes from the page shown. Nothing reaches the axes before OK, and
// then each page that was shown writes in tab order; a page that refuses
// its input keeps the sheet open. Execute answers 1 for OK and 2 for
// Cancel.
#pragma once

#include "ui/mvpropertysheet.h"

class mvaxis;
class mvaxislabelspage;
class mvaxisrangespage;

class mvaxisdialog : public mvpropertysheet {
public:
    static constexpr int CaptionStringId = 16075;
    static constexpr uint32_t SheetFlags = PSH_NOAPPLYNOW | PSH_HASHELP;

    // The pages are children of the sheet, which deletes them with itself.
    mvaxisdialog(mvaxis* axes, TWindow* parent, TModule* module = nullptr);

    mvaxis* GetAxes() const { return axes_; }
    mvaxisrangespage* GetRangesPage() const { return ranges_; }
    mvaxislabelspage* GetLabelsPage() const { return labels_; }

protected:
    mvaxis* axes_;

private:
    mvaxisrangespage* ranges_;
    mvaxislabelspage* labels_;
};
