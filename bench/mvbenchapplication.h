// The running application as the benchmarks' equations and branches ask
// for it: fast plotting, no message bar. Installed for its lifetime.
#pragma once

#include "expressions/mvapplicationlink.h"

class mvbenchapplication : public mvapplicationlink {
public:
    mvbenchapplication() : previous_(Install(this)) {}
    ~mvbenchapplication() override { Install(previous_); }
    mvbenchapplication(const mvbenchapplication&) = delete;
    mvbenchapplication& operator=(const mvbenchapplication&) = delete;

    int GetDrawChunk() const override { return 10; }
    int GetSelectionDrawing() const override { return 0; }
    int GetFastPlotting() const override { return 1; }
    int GetPlacementMode() const override { return 0; }
    void SetPlacementMode(int) override {}
    void ShowStatusText(const mvstring&, bool) override {}

private:
    mvapplicationlink* previous_;
};
