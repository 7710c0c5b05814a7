// mv3dstraightlinedialog: "Edit Vector Straight Line" (template 5105): the
// point x0, y0, z0 and the direction dx, dy, dz of r = a + λb, each a maths
// edit, with "+   λ" between the two columns. The texts are taken as typed.
#pragma once

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;

class mv3dstraightlinedialog : public mvdialog {
public:
    static constexpr int ResourceId = 5105;
    static constexpr int LambdaId = 7680;
    static constexpr int EditIds[6] = {7681, 7682, 7683, 7684, 7685, 7686};

    // The transfer buffer: x0, y0, z0, dx, dy, dz.
    struct mvtransfer {
        mvequationstring texts[6];
    };

    mv3dstraightlinedialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;

private:
    mvequationeditcontrol* edits_[6];
};
