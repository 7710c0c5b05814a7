// mvcartesiansettingstransfer: the transfer record of the two "Edit
// Cartesian Equation Settings" dialogs (5024 for the 2D page, 5121 for a 2D
// form on the 3D page), with what the dialogs do with it that needs no
// window: the range labels, the values the three texts evaluate to, and
// the check that OK makes before it lets the dialog close.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "core/mvstring.h"
#include "platform/win/windef.h"

class TWindow;

class mvcartesiansettingstransfer {
public:
    static constexpr int EquationTextLength = 200;
    // The dialog templates.
    static constexpr int CartesianDialogId = 5024;
    static constexpr int ThreeDAs2DDialogId = 5121;
    // Runs dialog resourceId over the record (labels along x when alongX; a
    // non-empty caption replaces the title) and returns IDOK after the
    // record took the fields, or IDCANCEL.
    using DialogRunner = int (*)(int resourceId, mvcartesiansettingstransfer& transfer, TWindow* parent,
                                 const mvstring& caption, bool alongX);

    // The three range fields, in dialog order.
    enum Field : int { FIELD_START = 0, FIELD_FINISH = 1, FIELD_STEP = 2, FIELD_COUNT = 3 };

    // Fills the record: the equation text (cut to the field, see
    // SetEquationText), the radio buttons from manual, the three texts.
    void Fill(const mvstring& text, bool manual, const mvstring& startText, const mvstring& finishText,
              const mvstring& stepText);
    // The equation text as the static field shows it: a text longer than
    // the field ends in "..." so that the cut is visible.
    void SetEquationText(const mvstring& text);
    // The same for any text field of length characters (its last one the
    // terminating 0), as the other settings dialogs have them.
    static void FillTextField(WCHAR* field, int length, const mvstring& text);

    bool IsManual() const { return manual == 1; }
    mvequationstring& FieldText(Field field);
    const mvequationstring& FieldText(Field field) const;

    // Parses and evaluates one field (no variable): true with the value,
    // false when the text does not parse or has no value.
    bool EvaluateField(Field field, double& value) const;
    // The check of OK: 1 when all three fields evaluate with start < finish
    // and step > 0, else mvcurves2dresults::InvalidRange.
    int Validate() const;

    // The OK handler: true when the dialog may close; otherwise the
    // refusal's message (string -316, caption 4000, exclamation icon) is
    // shown over owner and the dialog stays open.
    bool ConfirmClose(HWND owner) const;

    // A field's label: "x-start:", "y-step:" ...; alongX picks the letter
    // (strings 19081 and 19082) and the field the word (16211 to 16213).
    static mvstring RangeLabel(bool alongX, Field field);

    // Runs the dialog through the installed runner; IDCANCEL when none is.
    int RunDialog(int resourceId, TWindow* parent, const mvstring& caption, bool alongX);
    // Installs the runner (tests script the dialog; null: none) and returns
    // the one it replaces.
    static DialogRunner SetDialogRunner(DialogRunner runner);

    WCHAR equationText[EquationTextLength] = {};
    uint16_t automatic = 1; // radio "Automatic"
    uint16_t manual = 0;    // radio "Manual"
    mvequationstring startText;
    mvequationstring finishText;
    mvequationstring stepText;
    uint16_t evaluateOnPips = 0; // check box of the 2D dialog only
};
