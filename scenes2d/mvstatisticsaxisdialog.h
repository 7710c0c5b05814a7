// mvstatisticsaxisdialog: the axes settings sheet of the statistics page:
// the Ranges and Labels pages, then Options and Appearance in the
// statistics form. The scene opens it from mvstatisticsaxis::Edit.
#pragma once

#include "scenes2d/mvaxisdialog.h"
#include "scenes2d/mvaxispageform.h"

class mvstatisticsaxis;
class mvstatisticsaxiscolorspage;
class mvstatisticsaxisoptionspage;

class mvstatisticsaxisdialog : public mvaxisdialog {
public:
    mvstatisticsaxisdialog(mvstatisticsaxis* axes, TWindow* parent, TModule* module = nullptr);

    mvstatisticsaxisoptionspage* GetOptionsPage() const { return options_; }
    mvstatisticsaxiscolorspage* GetColoursPage() const { return colours_; }

    // What the Options and Appearance pages need of the statistics scene.
    static const mvaxispageform& PageForm();

private:
    mvstatisticsaxisoptionspage* options_;
    mvstatisticsaxiscolorspage* colours_;
};
