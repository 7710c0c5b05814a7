// The instructions editor's menu bar (menu 105): a command-bar menu bar
// docked along the top of the editor, read from the layout file
// "instructions.xml" beside the library. A chosen entry becomes a command
// posted to the editor; an entry about to show asks the editor's command
// enablers for its state. Without the component or the layout the editor
// works on without a menu.
#include <fstream>
#include <iterator>
#include <optional>

#include "app/TMVantaApp.h"
#include "app/mvframewindow.h"
#include "app/mvrtfinstructionswindow.h"
#include "app/mvxtremecommandbarstoolenabler.h"
#include "platform/com/mvcomponenthost.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/win/unicode.h"

namespace {

constexpr const char16_t* MenuFileName = u"instructions.xml";
constexpr std::u16string_view MenuSectionName = u"Menu105";

// Reads the whole file as UTF-8 and hands it on as UTF-16. A missing application object, a file
// that did not open and an empty file all give nullopt, so the caller has one case to test.
std::optional<std::u16string> ReadLayout() {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return std::nullopt;
    }
    std::ifstream file(Utf16ToUtf8(application->GetDataFolder() + MenuFileName), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Buffer iterators leave the stream's flags as the opening set them, so this catches a file
    // that did not open.
    if (!file.good() && !file.eof()) {
        return std::nullopt;
    }
    return bytes.empty() ? std::nullopt : std::optional<std::u16string>(Utf8ToUtf16(bytes));
}

LONG IdOf(IDispatch* control) {
    LONG id = 0;
    mvdispatchdriver(control).GetLong(DispidControlId, &id);
    return id;
}

} // namespace

bool mvrtfinstructionswindow::CreateMenuBar() {
    const std::optional<std::u16string> layout = ReadLayout();
    mvcomptr<IUnknown> created;
    // The layout is tested first, so without one no control is created in the window.
    if (!layout || FAILED(AtlAxCreateControlEx(mvframewindow::CommandBarsProgramId, GetHandle(), nullptr,
                                               nullptr, created.Receive()))) {
        return false;
    }
    mvcomptr<IDispatch> bars = created.As<IDispatch>();
    if (!bars) {
        return false;
    }
    mvvariant loaded;
    mvdispatchdriver(bars.Get())
        .Call(DispidBarsLoadLayout, {mvvariant(MenuSectionName), mvvariant(std::u16string_view(*layout))},
              &loaded);
    if (loaded.ChangeType(VT_I4) != S_OK || loaded.lVal == 0) {
        return false;
    }
    // Posted, not sent: the command runs after the control's event has returned, which matters for
    // commands such as exit that take the menu down.
    menuSink_.SetHandler(DispidEventExecute, [this](std::span<VARIANT> arguments) {
        if (IDispatch* control = mvcommandbarwalk::ControlOfEvent(arguments)) {
            PostMessage(WM_COMMAND, static_cast<WPARAM>(IdOf(control)), 0);
        }
        return S_OK;
    });
    // Works at once, unlike the command above, because the state has to be set before the event
    // returns. Id 0 stands for no command and is skipped.
    menuSink_.SetHandler(DispidEventUpdate, [this](std::span<VARIANT> arguments) {
        if (IDispatch* control = mvcommandbarwalk::ControlOfEvent(arguments);
            control != nullptr && IdOf(control) != 0) {
            mvxtremecommandbarstoolenabler enabler(control, static_cast<UINT>(IdOf(control)), GetHandle());
            EvCommandEnable(enabler);
        }
        return S_OK;
    });
    menuSink_.SetHandler(DispidEventResize, [this](std::span<VARIANT>) {
        LayoutChildren();
        return S_OK;
    });
    // The handlers are in place before events can arrive. menuBars_ is set last, so MenuHeight
    // gives 0 until every step has succeeded.
    if (FAILED(menuSink_.Advise(bars.Get()))) {
        return false;
    }
    menuBars_ = bars;
    return true;
}

// The control gives the rectangle its bars leave free, so its top is the height the menu takes: a
// top of 24 means 24 pixels.
int mvrtfinstructionswindow::MenuHeight() const {
    if (!menuBars_) {
        return 0;
    }
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    mvdispatchdriver(menuBars_.Get())
        .Call(DispidBarsClientRect, {mvvariant::ByReference(&left), mvvariant::ByReference(&top),
                                     mvvariant::ByReference(&right), mvvariant::ByReference(&bottom)});
    return static_cast<int>(top);
}

// Events stop first, since the handlers use this window.
void mvrtfinstructionswindow::DestroyMenuBar() {
    menuSink_.Unadvise();
    menuBars_ = mvcomptr<IDispatch>();
}
