// mvequallyspacedpointgroupdialog: "Edit Equally Spaced Points" (template
// 5047): the number of points of a row, typed or stepped with the up-down
// control from 2 to 20. A typed number outside that range is taken as it
// is. The transfer buffer is the number as text.
#pragma once

#include "platform/win/windef.h"
#include "ui/mvdialog.h"

class TEdit;
class TUpDown;

class mvequallyspacedpointgroupdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5047;
    static constexpr int CountEditId = 7041;
    static constexpr int CountUpDownId = 7040;
    static constexpr int TextLength = 255;
    static constexpr int LowestStep = 2;
    static constexpr int HighestStep = 20;

    struct mvtransfer {
        WCHAR count[TextLength] = {};
    };

    mvequallyspacedpointgroupdialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;

private:
    TEdit* count_;
    TUpDown* upDown_;
};
