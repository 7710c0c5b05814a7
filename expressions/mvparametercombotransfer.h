// mvparametercombotransfer: the transfer record of the tool windows that
// choose a parameter in a combo box: the Constant Controller (kept by the
// page's constant controller: one item per letter, its display name with
// the mvcontrolledconstant as item data; letters 5997, value 5998, step
// 5999) and the several-parameter animation window (kept by its object:
// the parameter names; 8287, 8288, 8289). The members follow the windows'
// controls in the order they are made: the items and the selection, then
// the value text and the step text.
#pragma once

#include "core/mvequationstring.h"
#include "platform/owl/TComboBoxData.h"

struct mvparametercombotransfer {
    TComboBoxData letters;
    mvequationstring valueText;
    mvequationstring stepText;
};
