// mvreflectionyequalsxequationdialog: "Edit Reflection y=x Equation"
// (template 5020) over the transfer record of a reflection in y=x: its
// name, the source equation's text (shown, not edited) and "Reflection
// Axis:", whether the line y = x is drawn. "Draw Options" edits the
// reflection's pen at once.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvequation;

class mvreflectionyequalsxequationdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5020;
    enum : int {
        ID_NAME = 5250,
        ID_SOURCE = 5257,
        ID_DRAW_OPTIONS = 5290,
        ID_SHOW_AXIS = 7170,
    };

    // The transfer record, in control order.
    struct TTransfer {
        static constexpr int NameLength = 255;

        void Fill(const mvstring& equationName, const mvstring& sourceText, bool axis);

        WCHAR name[NameLength] = {};
        mvequationstring source;
        uint16_t showAxis = 1;
    };

    mvreflectionyequalsxequationdialog(mvequation& equation, TWindow* parent, TTransfer& transfer);

    // Runs the dialog over the record (a non-empty caption replaces the
    // title): IDOK after the record took the fields, or the other result.
    static int Run(mvequation& equation, TWindow* parent, const mvstring& caption, TTransfer& transfer);

protected:
    // A click on "Draw Options" opens the equation's draw options.
    INT_PTR DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    mvequation& equation_;
};
