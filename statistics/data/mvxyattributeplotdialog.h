// mvxyattributeplotdialog: "Edit XY Attribute Plot" (template 5135): the
// measurement that gives x and the one that gives y, each chosen from the
// same list of the measured objects' measurements, and the origin and
// scale of each axis typed as plain numbers. Everything goes through the
// transfer record; the plot applies it after OK.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "platform/owl/TComboBoxData.h"
#include "ui/mvdialog.h"

// The transfer record, in the order of the dialog's controls.
struct mvxyattributeplottransfer {
    TComboBoxData xAttributes;
    TComboBoxData yAttributes;
    mvequationstring xOrigin;
    mvequationstring xScale;
    mvequationstring yOrigin;
    mvequationstring yScale;
};

class mvxyattributeplotdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5135;
    enum : int {
        XAttributeId = 8180,
        YAttributeId = 8181,
        XOriginId = 8182,
        XScaleId = 8183,
        YOriginId = 8184,
        YScaleId = 8185,
    };
    static constexpr int TextLimit = 255;

    mvxyattributeplotdialog(TWindow* parent, mvxyattributeplottransfer* transfer, TModule* module = nullptr);
};
