// mvparametricsettingsdialog: "Edit Parametric Equation Settings" (template
// 5025) over the transfer record of a parameter range: the equation text,
// Automatic or Manual, and the start, finish and step in maths edits.
// Automatic disables the three edits and shows the automatic range in them;
// Manual enables them. OK closes only on a valid range (mvrangecheck). The
// polar form of the dialog (mvpolarsettingsdialog) has its own controls.
//
// The options change only after OK: a click on Automatic shows the
// automatic values but stores nothing, so Cancel keeps what was there.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class mvparametricequationstartupoptions;

class mvparametricsettingsdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5025;
    // The three range edits take at most this many characters.
    static constexpr int RangeTextLimit = 10;
    enum Field : int { FIELD_START = 0, FIELD_FINISH = 1, FIELD_STEP = 2, FIELD_COUNT = 3 };

    // The controls of one form of the dialog.
    struct TControlIds {
        int equation;
        int automatic;
        int manual;
        int edits[FIELD_COUNT]; // start, finish, step
    };
    static constexpr TControlIds Controls{5910, 5911, 5912, {5913, 5914, 5915}};

    // The transfer record, in control order.
    struct TTransfer {
        static constexpr int EquationTextLength = 255;

        // The options' text, radio buttons and range (as the page grid
        // writes angle values).
        void Fill(const mvparametricequationstartupoptions& options);
        bool IsManual() const { return manual == 1; }

        WCHAR equationText[EquationTextLength] = {};
        uint16_t automatic = 1;
        uint16_t manual = 0;
        mvequationstring fields[FIELD_COUNT];
    };

    // automaticTexts: what the edits show after a click on Automatic.
    mvparametricsettingsdialog(TWindow* parent, TTransfer& transfer, const mvstring* automaticTexts);

    // Runs the dialog of the template (5025, or 5026 for the polar form)
    // over the record: IDOK after the record took the fields, or IDCANCEL.
    // The automatic texts come from the options' own automatic range.
    static int Run(int resourceId, TWindow* parent, const mvstring& caption, TTransfer& transfer,
                   mvparametricequationstartupoptions& options);

    void SetupWindow() override;
    // A click on Automatic shows the automatic range; either radio button
    // brings the edits up to date.
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;
    // OK: the three fields must give a valid range.
    bool CanClose() override;

protected:
    mvparametricsettingsdialog(TWindow* parent, TTransfer& transfer, const mvstring* automaticTexts,
                               int resourceId, const TControlIds& ids);

private:
    // The edits enabled for Manual only.
    void UpdateControls();

    TControlIds ids_;
    mvstring automaticTexts_[FIELD_COUNT];
    mvequationeditcontrol* edits_[FIELD_COUNT];
};
