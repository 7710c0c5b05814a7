// mvgraphaxisdialog: the axes settings sheet of the 2D graph page: the
// Ranges and Labels pages, then Options and Appearance in the graph form.
// The scene opens it from mvgraphaxis::Edit.
#pragma once

#include "scenes2d/mvaxisdialog.h"
#include "scenes2d/mvaxispageform.h"

class mvgraphaxis;
class mvgraphaxiscolorspage;
class mvgraphaxisoptionspage;

class mvgraphaxisdialog : public mvaxisdialog {
public:
    mvgraphaxisdialog(mvgraphaxis* axes, TWindow* parent, TModule* module = nullptr);

    mvgraphaxisoptionspage* GetOptionsPage() const { return options_; }
    mvgraphaxiscolorspage* GetColoursPage() const { return colours_; }

    // What the Options and Appearance pages need of the 2D graph scene.
    static const mvaxispageform& PageForm();

private:
    mvgraphaxisoptionspage* options_;
    mvgraphaxiscolorspage* colours_;
};
