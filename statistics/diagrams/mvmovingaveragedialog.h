// mvmovingaveragedialog: "Edit Moving Average" (template 5094): the period
// ("Unit") typed or stepped by its up-down within a range the caller gives,
// from the typed value.
#pragma once

#include "ui/mvdialog.h"

class TEdit;
class TUpDown;

class mvmovingaveragedialog : public mvdialog {
public:
    static constexpr int ResourceId = 5094;
    enum : int { UnitId = 7530, UnitSpinId = 7531 };
    static constexpr int TextLength = 11; // ten characters

    struct mvtransfer {
        WCHAR unit[TextLength] = {};
    };

    mvmovingaveragedialog(TWindow* parent, mvtransfer* transfer, int lowest, int highest,
                          TModule* module = nullptr);

    void SetupWindow() override;

private:
    int lowest_;
    int highest_;
    TEdit* unit_;
    TUpDown* spin_;
};
