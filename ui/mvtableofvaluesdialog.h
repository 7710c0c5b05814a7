// mvtableofvaluesdialog: "Edit Table of Values Options" (template 5057):
// the start, end and step of a table of values, each with its label
// ("x-min:" ...). OK refuses a table of more than 10000 values, and a step
// of 0 or of the wrong sign (which would never reach the end), with the
// message of MV_TOO_MANY_TABLE_VALUES; texts that do not evaluate pass, as
// the caller reports them.
#pragma once

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;

class mvtableofvaluesdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5057;
    static constexpr int LabelIds[3] = {7130, 7132, 7134};
    static constexpr int EditIds[3] = {7131, 7133, 7135};
    static constexpr int LabelLength = 255;
    static constexpr double MostValues = 10000.0;

    // The transfer buffer: the three labels, then the three texts.
    struct alignas(mvequationstring) mvtransfer {
        WCHAR labels[3][LabelLength] = {};
        mvequationstring minimum;
        mvequationstring maximum;
        mvequationstring step;
    };

    mvtableofvaluesdialog(TWindow* parent, mvtransfer* transfer, TResId resId = ResourceId,
                          TModule* module = nullptr);

    // OK closes only with a table of at most MostValues values.
    void CloseWindow(int result = IDCANCEL) override;

    // Whether the three texts give more values than a table may hold (or
    // a step that never reaches the end); false when one does not evaluate.
    static bool TooManyValues(const mvtransfer& transfer);

private:
    mvtransfer* transfer_;
};
