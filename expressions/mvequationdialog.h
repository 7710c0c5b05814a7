// mvequationdialog: the modal dialog (template 5003) in which the user types
// or changes one equation of a 2D page: its name and its text. The text is
// typed into a maths edit control; two rows of symbol buttons type the same
// characters through that control's key translation, and the history
// button takes the text of an equation entered earlier. Edit Constants,
// Startup Options and Draw Options change the equation itself while the
// dialog stays open (those changes stay even when the dialog is then
// cancelled). OK prepares and classifies the text; a rejected text is
// reported and the dialog stays open with the focus in the equation field.
//
// The dialog's transfer buffer is the transfer record inside the equation
// (name, typed text with its internal form, type-code text), which
// mvequation::Edit fills before the dialog runs. Editing an equation runs
// this dialog through the equation's dialog runner, installed as the
// library loads.
//
// The keypad, the history button and OK's check are the shared
// mvequationentrydialog's.
#pragma once

#include <cstdint>

#include "core/mvstring.h"
#include "expressions/mvequationentrydialog.h"

class mvequation;

class mvequationdialog : public mvequationentrydialog {
public:
    static constexpr int HelpTopic = 3003;

    // The equation is not owned; its transfer record becomes the dialog's
    // transfer buffer. A null module takes the current language module.
    mvequationdialog(mvequation* equation, TWindow* parent, TResId resId, TModule* module = nullptr);

    // The names of the independent and dependent variables, which the maths
    // edit control also takes for its translation.
    void SetVariableNames(const mvstring& newXName, const mvstring& newYName);
    // The page's f(x) and g(x) definitions; kept only.
    void SetFunctionDefinitions(const mvstring& f, const mvstring& g);

    int32_t GetOptionsTypeCode() const { return optionsTypeCode; }
    const mvstring& GetFText() const { return fText; }
    const mvstring& GetGText() const { return gText; }
    // Whether a prepared equation is of one variable with a constant other
    // side that has no value: such an equation is refused (-124).
    static bool HasNoValue(const mvequation& equation);

protected:
    void CmHelp();

    int TakeControls() override;
    // Start-up options for the type and, for an inequality, its dash style.
    void Accept() override;
    void EditConstants() override;
    void EditStartupOptions() override;
    void EditDrawOptions() override;

private:
    // New start-up options when the type code changed since they were made.
    void RemakeStartupOptions();
    // A strict inequality is drawn dashed (style 3), a non-strict one solid,
    // unless the user chose another style.
    void ApplyInequalityDashStyle();

    mvequation* equation;
    int32_t optionsTypeCode;
    mvstring xName{u"x"};
    mvstring yName{u"y"};
    mvstring fText;
    mvstring gText;

    DECLARE_RESPONSE_TABLE(mvequationdialog);
};
