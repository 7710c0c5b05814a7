// mvmaclaurinseriesobjectdialog: "Edit Maclaurin Series" (template 5068):
// the number of terms n as typed mathematics with an up-down control from
// 1 to 10, and "Show Progressive Terms".
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class TUpDown;

class mvmaclaurinseriesobjectdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5068;
    enum : int {
        ID_TERMS = 7840,
        ID_PROGRESSIVE = 7841,
        ID_UP_DOWN = 7842,
    };

    // The transfer record, in control order.
    struct TTransfer {
        mvequationstring terms;
        uint16_t progressive = 1;
    };

    mvmaclaurinseriesobjectdialog(TWindow* parent, TTransfer& transfer);

    void SetupWindow() override;

private:
    TUpDown* upDown_;
};
