// mvfunctiondefinitionsdialog: the "Edit Function Definitions" dialog
// (template 5002) in which the page's f(x) and g(x) are typed in maths
// edits. Its transfer record is a pair of equation strings, f(x) first; OK
// fills it only when neither definition calls its own function (directly,
// with any argument, or through the other definition), since such a
// definition could never be written out in full. The page's equation list
// opens it (mvequationlist::EditFunctionDefinitions) and applies the record.
#pragma once

#include "core/mvequationstring.h"
#include "platform/owl/TResId.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;

class mvfunctiondefinitionsdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5002;
    static constexpr int FEditId = 5221;
    static constexpr int GEditId = 5220;
    static constexpr int ErrorCaptionStringId = 4000;

    mvfunctiondefinitionsdialog(TWindow* parent, mvequationstringpair& definitions, TResId resId = ResourceId,
                                TModule* module = nullptr);

    void SetupWindow() override;
    bool EvInitDialog(HWND focus) override;
    // OK: refused, with the message of the definition that calls itself,
    // while one does; else the record takes both fields.
    void CloseWindow(int retVal = IDCANCEL) override;

    // The entry-error code of a pair of definitions: -318 when f(x) calls
    // itself, -319 when g(x) does, else 0.
    static int CheckDefinitions(const mvequationstring& f, const mvequationstring& g);
    // Runs the dialog over the definitions: 1 on OK (the pair then holds
    // the new ones), 2 on cancel or when it cannot be made.
    static int Run(TWindow* parent, mvequationstringpair& definitions);

private:
    void ShowError(int code);

    mvequationeditcontrol* fEdit_;
    mvequationeditcontrol* gEdit_;
};
