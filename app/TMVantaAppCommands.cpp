// The application's own commands and messages: the ones every window hands
// on to it (help, tool windows, whiteboard mode, toolbar layouts,
// preferences, About) and their command enablers.
#include "app/TMVantaApp.h"

#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TWindow.h"

namespace {

constexpr UINT CmAboutId = 2009;
constexpr UINT CmFunctionCalculatorId = 2175;

int CheckState(bool on) {
    return on ? TCommandEnabler::Checked : TCommandEnabler::Unchecked;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMVantaApp, TApplication)
    EV_COMMAND(CmAboutId, CmAbout),
    EV_COMMAND(CmFunctionCalculatorId, CmFunctionCalculator),
    EV_COMMAND_ENABLE(CmFunctionCalculatorId, CeFunctionCalculator),
END_RESPONSE_TABLE;
// clang-format on

// Tool windows

void TMVantaApp::CmFunctionCalculator() {
    FunctionCalculator.ShowOrHide(GetMainWindow());
}

void TMVantaApp::CeFunctionCalculator(TCommandEnabler& enabler) {
    enabler.SetCheck(CheckState(FunctionCalculator.IsShown()));
}
