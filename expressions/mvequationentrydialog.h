// mvequationentrydialog: what the equation dialogs of the 2D and 3D pages
// share. A name edit and a maths edit for the text (shown larger in the
// program's font), two rows of symbol buttons that type through the maths
// edit's key translation, the history button that takes the text of an
// equation entered earlier, and the buttons Edit Constants, Startup
// Options and Draw Options, which each dialog answers for its equation.
// OK takes the controls into the equation and has the text classified: a
// rejected text is reported (string 65536 - N of code -N) and the dialog
// stays open with the focus in the equation field.
//
// The controls that take part in the transfer are made in this order:
// the name edit, the maths edit, the hidden type-code edit; a derived
// dialog adds its own after them.
#pragma once

#include <memory>

#include "ui/mvdialog.h"

class mvequationeditcontrol;
class TFont;

class mvequationentrydialog : public mvdialog {
public:
    // Controls of the templates.
    static constexpr int NameId = 5250;
    static constexpr int EquationId = 5257;
    static constexpr int FirstSymbolId = 5259;
    static constexpr int LastSymbolId = 5286;
    static constexpr int HistoryId = 5287;
    static constexpr int EditConstantsId = 5288;
    static constexpr int StartupOptionsId = 5289;
    static constexpr int DrawOptionsId = 5290;
    static constexpr int TypeCodeId = 5296;
    // The history dialog the history button opens.
    static constexpr int HistoryDialogId = 5014;
    // Information texts of the option buttons.
    static constexpr int NoConstantsStringId = 5004;
    static constexpr int NoStartupOptionsStringId = 5005;
    static constexpr int InformationCaptionStringId = 5000;
    static constexpr int ErrorCaptionStringId = 4000;
    // The size of the equation field's font.
    static constexpr int EquationFontPoints = 12;

    ~mvequationentrydialog() override;
    mvequationentrydialog(const mvequationentrydialog&) = delete;
    mvequationentrydialog& operator=(const mvequationentrydialog&) = delete;

    void SetupWindow() override;
    // OK: closes only when TakeControls accepts the text (Accept runs
    // first); a rejected text is reported.
    void CloseWindow(int retVal = IDCANCEL) override;
    INT_PTR DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) override;

    mvequationeditcontrol* GetEquationEdit() const { return equationEdit_; }

protected:
    // The name edit takes nameLength characters, the hidden type-code edit
    // typeCodeLength.
    mvequationentrydialog(TWindow* parent, TResId resId, TModule* module, int nameLength, int typeCodeLength);

    // The controls into the transfer record and the record into the
    // equation, whose text is then prepared and classified: its result.
    virtual int TakeControls() = 0;
    // What an accepted text needs before the dialog closes.
    virtual void Accept() = 0;
    virtual void EditConstants() = 0;
    virtual void EditStartupOptions() = 0;
    virtual void EditDrawOptions() = 0;

    // A message box over the dialog with texts of the language module: its answer.
    int ShowMessage(int textId, int captionId, UINT style);
    void FocusEquation();

    mvequationeditcontrol* equationEdit_;

private:
    using commandhandler = void (mvequationentrydialog::*)(int id);
    struct commandrange {
        int first;
        int last;
        commandhandler handler;
    };
    static const commandrange commands[];

    void TypeSymbol(int id);
    void ShowHistory(int id);
    void EditConstantsCommand(int) { EditConstants(); }
    void EditStartupOptionsCommand(int) { EditStartupOptions(); }
    void EditDrawOptionsCommand(int) { EditDrawOptions(); }

    std::unique_ptr<TFont> equationFont_;
};
