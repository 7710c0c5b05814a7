// mvparametercombotransfer: the transfer record of the Constant Controller
// tool window, kept by the page's constant controller: one combo item per
// letter (its display name, the mvcontrolledconstant as item data, and the
// selection), then the value text and the step text. The members follow the
// window's controls in the order they are made: letters 5997, value 5998,
// step 5999.
#pragma once

#include "core/mvequationstring.h"
#include "platform/owl/TComboBoxData.h"

struct mvparametercombotransfer {
    TComboBoxData letters;
    mvequationstring valueText;
    mvequationstring stepText;
};
