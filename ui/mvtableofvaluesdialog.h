// mvtableofvaluesdialog: "Edit Table of Values Options" (template 5057):
// the start, end and step of a table of values, each with its label
// ("x-min:" ...). OK refuses a table of more than 10000 values, and a step
// of 0 or of the wrong sign (which would never reach the end), with the
// message of MV_TOO_MANY_TABLE_VALUES; texts that do not evaluate pass, as
// the caller reports them. Other users of the dialog (the loci's ranges)
// set limits of their own.
#pragma once

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"
#include "ui/mvuiresults.h"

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

    // What OK refuses, besides a step of 0 or one leading away from the
    // end: more than mostSteps steps from the start to the end, and with
    // positiveStep a step that is not positive. messageCode names the
    // message shown.
    struct mvlimits {
        double mostSteps = MostValues;
        bool positiveStep = false;
        int messageCode = MV_TOO_MANY_TABLE_VALUES;
    };

    mvtableofvaluesdialog(TWindow* parent, mvtransfer* transfer, TResId resId = ResourceId,
                          TModule* module = nullptr);

    void SetLimits(const mvlimits& limits) { limits_ = limits; }

    // OK closes only with a table of at most MostValues values.
    void CloseWindow(int result = IDCANCEL) override;

    // Whether the three texts give more values than a table may hold (or
    // a step that never reaches the end); false when one does not evaluate.
    static bool TooManyValues(const mvtransfer& transfer);
    static bool TooManyValues(const mvtransfer& transfer, const mvlimits& limits);
    // The same for any three typed texts.
    static bool RefusesRange(const mvstring& minimum, const mvstring& maximum, const mvstring& step,
                             const mvlimits& limits);
    // The message of a refused range, over the dialog.
    static void ShowRefusal(const TWindow& dialog, const mvlimits& limits);
    // The three labels: strings firstStringId to firstStringId + 2, each
    // with ":" after it and its first letter replaced by firstLetter when
    // that is not empty.
    static void SetLabels(WCHAR (&labels)[3][LabelLength], int firstStringId, const mvstring& firstLetter);

private:
    mvtransfer* transfer_;
    mvlimits limits_;
};
