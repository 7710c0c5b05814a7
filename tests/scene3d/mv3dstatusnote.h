// Shared by the 3D scene tests: an application link that notes the status
// bar's text, installed for its lifetime.
#pragma once

#include <string>

#include "core/mvstring.h"
#include "expressions/mvapplicationlink.h"

class mvstatusnote : public mvapplicationlink {
public:
    mvstatusnote() : previous_(Install(this)) {}
    ~mvstatusnote() override { Install(previous_); }
    mvstatusnote(const mvstatusnote&) = delete;
    mvstatusnote& operator=(const mvstatusnote&) = delete;
    int GetDrawChunk() const override { return 10; }
    int GetSelectionDrawing() const override { return 0; }
    int GetFastPlotting() const override { return 1; }
    int GetPlacementMode() const override { return 0; }
    void SetPlacementMode(int) override {}
    void ShowStatusText(const mvstring& text, bool) override { status = std::u16string(text.View()); }
    std::u16string status;

private:
    mvapplicationlink* previous_;
};
