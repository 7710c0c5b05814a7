// mvimplicitsettingsdialog: "Edit Implicit Equation Settings" (template
// 5027) over the transfer record of an implicit equation's scan grid: the
// equation text, the x and y divisions (whole numbers 1 to 200, refused
// otherwise by the edits' range validators) and "Use equal divisions",
// which makes the y divisions follow the x divisions as they are typed.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class mvimplicitequationstartupoptions;

class mvimplicitsettingsdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5027;
    enum : int {
        ID_EQUATION = 5930,
        ID_X_DIVISIONS = 5931,
        ID_Y_DIVISIONS = 5932,
        ID_EQUAL = 5933,
    };
    // The y divisions take at most this much of the x divisions' text.
    static constexpr int CopiedLength = 50;

    // The transfer record, in control order.
    struct TTransfer {
        static constexpr int EquationTextLength = 200;

        // The options' text, divisions ("%lG") and flag.
        void Fill(const mvimplicitequationstartupoptions& options);

        WCHAR equationText[EquationTextLength] = {};
        mvequationstring xText;
        mvequationstring yText;
        uint16_t equal = 1;
    };

    mvimplicitsettingsdialog(TWindow* parent, TTransfer& transfer);

    // Runs the dialog over the record: IDOK after the record took the
    // fields, or IDCANCEL.
    static int Run(TWindow* parent, const mvstring& caption, TTransfer& transfer);

    void SetupWindow() override;
    // Typing in the x divisions, or a click on the check box, copies them
    // into the y divisions while the divisions are equal.
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;

private:
    bool IsEqual() const;
    void CopyDivisions();

    mvequationeditcontrol* xEdit_;
    mvequationeditcontrol* yEdit_;
};
