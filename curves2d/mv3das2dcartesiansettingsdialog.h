// mv3das2dcartesiansettingsdialog: "Edit Cartesian Equation Settings" for a
// 2D form on the 3D page (template 5121): the cartesian settings dialog
// without the pip check box.
#pragma once

#include "curves2d/mvcartesiansettingsdialog.h"

class mv3das2dcartesiansettingsdialog : public mvcartesiansettingsdialog {
public:
    static constexpr TControlIds Controls{8010, 8011, 8012, 8013, 8016, 0};

    mv3das2dcartesiansettingsdialog(TWindow* parent, mvcartesiansettingstransfer& transfer, bool alongX);
};
