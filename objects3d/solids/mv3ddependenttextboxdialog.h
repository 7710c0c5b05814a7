// mv3ddependenttextboxdialog: "Edit Text Box" (template 5128) of a text box
// of the 3D page: the object-text dialog of the 2D page's boxes, offering
// the object text only when the box shows an object and anchoring only
// when that object is a 3D point.
#pragma once

#include "objects2d/calculus/mvdependenttextboxdialog.h"

class mv3ddependenttextbox;

class mv3ddependenttextboxdialog : public mvdependenttextboxdialog {
public:
    mv3ddependenttextboxdialog(mv3ddependenttextbox* box, TWindow* parent, mvtextboxtransfer& transfer,
                               TResId resId = TemplateId, TModule* module = nullptr);
};
