// mvselectattachmentdialog: "Select Attachment" (template 5120): which of
// two objects a new object attaches to, chosen with the radio buttons 8000
// and 8001 in the group "Available Attachments". The caller writes the two
// captions and the radio states before Execute; after OK the states say
// which one was chosen.
#pragma once

#include <cstdint>

#include "core/mvstring.h"
#include "ui/mvdialog.h"

class mvselectattachmentdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5120;
    static constexpr int FirstChoiceId = 8000;
    static constexpr int SecondChoiceId = 8001;

    // The transfer buffer: the check states of the two radio buttons.
    struct mvtransfer {
        uint16_t first = 1;
        uint16_t second = 0;
    };

    mvselectattachmentdialog(TWindow* parent, mvtransfer* transfer, TResId resId = ResourceId,
                             TModule* module = nullptr);

    void SetupWindow() override;

    mvstring firstChoiceText;
    mvstring secondChoiceText;
};
