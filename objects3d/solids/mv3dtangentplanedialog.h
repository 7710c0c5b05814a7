// mv3dtangentplanedialog: "Edit Tangent Plane" (template 5107): whether a
// tangent or normal plane is drawn whole in the axes box or as a small disc
// about its point. A normal plane's dialog says "Edit Normal Plane".
#pragma once

#include <cstdint>

#include "core/mvstring.h"
#include "ui/mvdialog.h"

class TRadioButton;

class mv3dtangentplanedialog : public mvdialog {
public:
    static constexpr int ResourceId = 5107;
    static constexpr int FullPlaneId = 7700;
    static constexpr int SmallPlaneId = 7701;

    // The transfer buffer: the two radio states.
    struct mvtransfer {
        uint16_t fullPlane = 0;
        uint16_t smallPlane = 1;
    };

    mv3dtangentplanedialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;

    // The caption in place of the template's, when not empty.
    mvstring captionText;
};
