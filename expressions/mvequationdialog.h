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
// Not here: the history button's icon (the platform has no icon resources
// yet; the button shows no image).
#pragma once

#include <cstdint>
#include <memory>

#include "core/mvstring.h"
#include "ui/mvdialog.h"

class mvequation;
class mvequationeditcontrol;
class TButton;
class TEdit;
class TFont;

class mvequationdialog : public mvdialog {
public:
    // Controls of the template.
    static constexpr int NameId = 5250;
    static constexpr int EquationId = 5257;
    static constexpr int FirstSymbolId = 5259;
    static constexpr int LastSymbolId = 5286;
    static constexpr int HistoryId = 5287;
    static constexpr int EditConstantsId = 5288;
    static constexpr int StartupOptionsId = 5289;
    static constexpr int DrawOptionsId = 5290;
    static constexpr int TypeCodeId = 5296;
    static constexpr int HelpTopic = 3003;
    // The history dialog the history button opens.
    static constexpr int HistoryDialogId = 5014;
    // Information texts of the option buttons.
    static constexpr int NoConstantsStringId = 5004;
    static constexpr int NoStartupOptionsStringId = 5005;
    // The size of the equation field's font.
    static constexpr int EquationFontPoints = 12;

    // The equation is not owned; its transfer record becomes the dialog's
    // transfer buffer. A null module takes the current language module.
    mvequationdialog(mvequation* equation, TWindow* parent, TResId resId, TModule* module = nullptr);
    ~mvequationdialog() override;
    mvequationdialog(const mvequationdialog&) = delete;
    mvequationdialog& operator=(const mvequationdialog&) = delete;

    // The names of the independent and dependent variables, which the maths
    // edit control also takes for its translation.
    void SetVariableNames(const mvstring& newXName, const mvstring& newYName);
    // The page's f(x) and g(x) definitions; kept only.
    void SetFunctionDefinitions(const mvstring& f, const mvstring& g);

    void SetupWindow() override;
    // Prepares and classifies the text: a rejected text is reported and the
    // dialog stays open; an accepted one gets start-up options for its type
    // and, for an inequality, its dash style before the dialog closes.
    void CloseWindow(int retVal = IDCANCEL) override;
    INT_PTR DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) override;

    mvequationeditcontrol* GetEquationEdit() const { return equationEdit; }
    int32_t GetOptionsTypeCode() const { return optionsTypeCode; }
    const mvstring& GetFText() const { return fText; }
    const mvstring& GetGText() const { return gText; }

protected:
    void CmHelp();

private:
    using commandhandler = void (mvequationdialog::*)(int id);
    struct commandrange {
        int first;
        int last;
        commandhandler handler;
    };
    static const commandrange commands[];

    void TypeSymbol(int id);
    void ShowHistory(int id);
    void EditConstants(int id);
    void EditStartupOptions(int id);
    void EditDrawOptions(int id);

    // The controls into the transfer record and the record into the
    // equation, which is then prepared and classified: its result.
    int TakeControls();
    // New start-up options when the type code changed since they were made.
    void RemakeStartupOptions();
    // A strict inequality is drawn dashed (style 3), a non-strict one solid,
    // unless the user chose another style.
    void ApplyInequalityDashStyle();
    // A message box over the dialog with texts of the language module: its answer.
    int ShowMessage(int textId, int captionId, UINT style);
    void FocusEquation();

    mvequation* equation;
    int32_t optionsTypeCode;
    mvstring xName{u"x"};
    mvstring yName{u"y"};
    mvstring fText;
    mvstring gText;
    std::unique_ptr<TFont> equationFont;
    TEdit* nameEdit;
    mvequationeditcontrol* equationEdit;
    TEdit* typeCodeEdit;
    TButton* historyButton;

    DECLARE_RESPONSE_TABLE(mvequationdialog);
};
