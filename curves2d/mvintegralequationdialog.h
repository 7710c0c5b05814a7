// mvintegralequationdialog: "Edit Integral Function" (template 5019) over
// the transfer record of an integral function: its name and the source
// equation's text (shown, not edited). "Startup Options" edits the start
// points and steps of its solution curves, "Draw Options" its pen; neither
// closes the dialog. The gradient function's dialog, "Edit Gradient
// Function" (template 5017), has the same controls and runs here too.
#pragma once

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvequation;

class mvintegralequationdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5019;
    enum : int {
        ID_NAME = 5250,
        ID_SOURCE = 5257,
        ID_STARTUP_OPTIONS = 5289,
        ID_DRAW_OPTIONS = 5290,
    };

    // The transfer record, in control order.
    struct TTransfer {
        static constexpr int NameLength = 255;

        void Fill(const mvstring& equationName, const mvstring& sourceText);

        WCHAR name[NameLength] = {};
        mvequationstring source;
    };

    mvintegralequationdialog(mvequation& equation, TWindow* parent, TTransfer& transfer,
                             int resourceId = ResourceId);

    // Runs the dialog of the template over the record: IDOK after the
    // record took the fields, or the other result.
    static int Run(mvequation& equation, TWindow* parent, TTransfer& transfer, int resourceId = ResourceId);

protected:
    INT_PTR DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    mvequation& equation_;
};
