// Shared by the tests of the equation key, the equation list dialogs and the
// Constant Controller: a page window that notes the page messages it hears
// (refresh 0x501, constant change 0x502), a scripted equation dialog, and
// equations put straight into a page's list with the colour cycle.
#pragma once

#include <string>
#include <vector>

#include "expressions/mvcontrolledconstant.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationlist.h"
#include "platform/owl/TWindow.h"
#include "ui/mvaxisobjectdrawoptions.h"

class mvtestpagewindow : public TWindow {
public:
    static constexpr UINT RefreshMessage = 0x501;

    mvtestpagewindow() : TWindow(static_cast<TWindow*>(nullptr), u"Graph 1") {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.X = 40;
        Attr.Y = 40;
        Attr.W = 400;
        Attr.H = 300;
    }

    struct change {
        std::u16string letter;
        LPARAM lParam;
    };
    std::vector<change> changes;
    int refreshes = 0;
    int contextMenus = 0;

protected:
    LRESULT EvConstantChanged(WPARAM wParam, LPARAM lParam) {
        changes.push_back({std::u16string(reinterpret_cast<const mvstring*>(wParam)->View()), lParam});
        return 0;
    }
    LRESULT EvRefresh(WPARAM, LPARAM) {
        ++refreshes;
        return 0;
    }
    void EvContextMenu(HWND, int, int) { ++contextMenus; }

    DECLARE_RESPONSE_TABLE(mvtestpagewindow);
};

// The equation dialog, answering OK with the text the test chose (or
// cancelling) while the object lives.
class mvscriptedequationdialog {
public:
    mvscriptedequationdialog() : previous_(mvequation::SetDialogRunner(&Run)) { Current() = this; }
    ~mvscriptedequationdialog() {
        mvequation::SetDialogRunner(previous_);
        Current() = nullptr;
    }
    mvscriptedequationdialog(const mvscriptedequationdialog&) = delete;
    mvscriptedequationdialog& operator=(const mvscriptedequationdialog&) = delete;

    std::u16string text = u"y=x";
    int result = 1;
    int runs = 0;

private:
    static mvscriptedequationdialog*& Current() {
        static mvscriptedequationdialog* current = nullptr;
        return current;
    }
    static int Run(mvequation& equation, TWindow*, const mvstring&) {
        mvscriptedequationdialog& script = *Current();
        ++script.runs;
        if (script.result != 1) {
            return script.result;
        }
        equation.transferText = mvequationstring(mvstring(script.text));
        equation.transferText.ToInternalForm();
        equation.ApplyDialogTransfer();
        equation.PrepareText(1);
        return 1;
    }

    mvequation::DialogRunner previous_;
};

// Appends an equation named and coloured as the page's Add command would.
inline mvequation& AppendEquation(mvequationlist& list, const char16_t* text) {
    auto* equation = new mvequation();
    equation->SetName(list.MakeUniqueName(mvstring(u"Equation")));
    equation->SetText(mvstring(text));
    mvaxisobjectdrawoptions options;
    options.lineColour = list.NextColour();
    equation->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    list.GetInstance()->Append(equation);
    return *equation;
}
