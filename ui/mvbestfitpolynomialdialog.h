// mvbestfitpolynomialdialog: "Best Fit Polynomial" (template 5032): the
// order of a best-fit polynomial, typed or stepped with the up-down
// control, between the lowest and highest orders the caller sets before
// Execute; OK refuses an order outside them. The transfer buffer is the
// order as text.
#pragma once

#include <cstdint>

#include "platform/win/windef.h"
#include "ui/mvdialog.h"

class TEdit;
class TUpDown;

class mvbestfitpolynomialdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5032;
    static constexpr int OrderEditId = 5970;
    static constexpr int OrderUpDownId = 5971;
    static constexpr int TextLength = 255;

    struct mvtransfer {
        WCHAR order[TextLength] = {};
    };

    mvbestfitpolynomialdialog(TWindow* parent, mvtransfer* transfer, TResId resId = ResourceId,
                              TModule* module = nullptr);

    void SetupWindow() override;

    int32_t lowestOrder = 1;
    int32_t highestOrder = 6;

private:
    TEdit* order_;
    TUpDown* upDown_;
};
