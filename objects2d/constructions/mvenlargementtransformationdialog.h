// mvenlargementtransformationdialog: "Enter Enlargement Factor" (template
// 5039), the enlargement's factor as typed and whether the rays through the
// outermost vertices are drawn.
#pragma once

#include "objects2d/constructions/mvtransformationsettingsdialog.h"

class mvenlargementtransformationdialog : public mvtransformationsettingsdialog {
public:
    static constexpr int ResourceId = 5039;
    static constexpr int FactorId = 6045;
    static constexpr int ShowLinesId = 6046;

    mvenlargementtransformationdialog(TWindow* parent, mvtransformationsettingstransfer* transfer,
                                      TResId resId = ResourceId, TModule* module = nullptr)
        : mvtransformationsettingsdialog(parent, transfer, resId, FactorId, ShowLinesId, module) {}
};
