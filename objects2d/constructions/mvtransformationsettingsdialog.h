// mvtransformationsettingsdialog: the modal dialog of a transformation with
// a typed parameter and construction lines (the rotation's "Enter Rotation
// Angle", the enlargement's "Enter Enlargement Factor"): the parameter as
// typed, and "Show Construction Lines". The edit has the focus with its
// whole text selected; Help opens the template's topic.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "platform/owl/TResId.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class TCheckBox;

// The transfer record, in the order of the controls.
struct mvtransformationsettingstransfer {
    mvequationstring parameter;         // the text as typed
    uint16_t showConstructionLines = 0; // BST_CHECKED or 0
};

class mvtransformationsettingsdialog : public mvdialog {
public:
    static constexpr int TextLimit = 255;

    mvtransformationsettingsdialog(TWindow* parent, mvtransformationsettingstransfer* transfer, TResId resId,
                                   int parameterId, int showLinesId, TModule* module = nullptr);

    void SetupWindow() override;

private:
    mvequationeditcontrol* parameter_;
    TCheckBox* showLines_;
};
