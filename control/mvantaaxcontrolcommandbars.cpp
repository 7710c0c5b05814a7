// The command bars in the control's window: made by program id and driven
// through their dispatch interface only, their layout from "toolbar.xml"
// beside the library, captions from the string table, the visibility of
// the toolbars, and their events (Execute posts the command to the page,
// Update asks the page's enablers, Resize moves the page into the free area).
// A command-bar object missing where one is expected ends the step that
// needed it; the control goes on without.
#include <fstream>
#include <iterator>
#include <string>

#include "app/TMVantaMDIBaseChild.h"
#include "app/mvxtremecommandbarstoolenabler.h"
#include "control/CmvantaaxModule.h"
#include "control/mvantaaxcontrol.h"
#include "core/mvstring.h"
#include "core/mvstringlocale.h"
#include "platform/com/mvcomponenthost.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"

namespace dispid = mvcommandbarsdispid;
using mvcommandbarwalk::CountOf;
using mvcommandbarwalk::ItemOf;
using mvcommandbarwalk::ObjectOf;

namespace {

// The eight load options of the layout (options 1 to 8).
constexpr bool LoadOptions[] = {true, false, false, true, true, true, true, true};

// Captions, tool tips and descriptions are the strings of the command id + 10000.
constexpr int CommandStringOffset = 10000;

// The layout file read whole, its bytes taken in the ANSI code page; false
// when it cannot be read.
bool ReadLayoutText(const std::u16string& path, std::u16string& text) {
    std::ifstream file(Utf16ToUtf8(path), std::ios::binary);
    if (!file) {
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        return false;
    }
    text = AnsiToWide(bytes, GetThreadAnsiCodePage());
    return true;
}

// Whether the page toolbar (bars 4 to 6) was shown by the page for its
// kind: its first control carries the marker "1".
bool ShownByPage(IDispatch* bar) {
    const mvcomptr<IDispatch> controls = ObjectOf(bar, dispid::BarControls);
    const mvcomptr<IDispatch> first = controls ? ItemOf(controls.Get(), 1) : nullptr;
    mvvariant marker;
    return first && SUCCEEDED(mvdispatchdriver(first.Get()).Get(dispid::ControlParameter, &marker)) &&
           marker.vt == VT_BSTR && marker.bstrVal != nullptr && std::u16string_view(marker.bstrVal) == u"1";
}

bool IsPageToolbar(LONG index) {
    return index >= TMVantaMDIBaseChild::StatisticsToolbar && index <= TMVantaMDIBaseChild::Graph3dToolbar;
}

} // namespace

void mvantaaxcontrol::CreateCommandBars() {
    mvcomptr<IUnknown> created;
    if (SUCCEEDED(AtlAxCreateControlEx(CommandBarsProgramId().c_str(), window_, nullptr, nullptr,
                                       created.Receive()))) {
        commandBars_ = created.As<IDispatch>();
        if (commandBars_) {
            commandBarsSink_.Advise(commandBars_.Get());
        }
    }
    LoadToolbarLayout();
    LocaliseCommandCaptions();
    ApplyShowToolbar();
    // The page keeps its own reference for its context menus and toolbar switching.
    pageWindow_->CommandBars = commandBars_;
}

LONG mvantaaxcontrol::LoadToolbarLayout() {
    if (!commandBars_) {
        return 0;
    }
    const mvdispatchdriver bars(commandBars_.Get());
    mvvariant created;
    if (FAILED(bars.Call(dispid::NewLoadOptions, {}, &created)) || created.vt != VT_DISPATCH ||
        created.pdispVal == nullptr) {
        return 0;
    }
    const mvdispatchdriver options(created.pdispVal);
    for (DISPID option = 1; option <= static_cast<DISPID>(std::size(LoadOptions)); ++option) {
        options.Put(option, mvvariant(LoadOptions[option - 1]));
    }
    std::u16string text;
    if (!ReadLayoutText(CmvantaaxModule::GetDataFolder() + u"toolbar.xml", text)) {
        return 0;
    }
    bars.Call(dispid::Reset, {});
    mvvariant result;
    bars.Call(dispid::LoadLayout, {mvvariant(u"DesignerFile"), mvvariant(std::u16string_view(text)), created},
              &result);
    return result.ChangeType(VT_I4) == S_OK ? result.lVal : 0;
}

// Every bar's controls, then the layout's own controls (its context menus).
void mvantaaxcontrol::LocaliseCommandCaptions() {
    if (!commandBars_) {
        return;
    }
    const LONG bars = CountOf(commandBars_.Get());
    for (LONG i = 1; i <= bars; ++i) {
        const mvcomptr<IDispatch> bar = ItemOf(commandBars_.Get(), i);
        const mvcomptr<IDispatch> controls = bar ? ObjectOf(bar.Get(), dispid::BarControls) : nullptr;
        if (!controls || !LocaliseControls(controls.Get())) {
            return;
        }
    }
    if (const mvcomptr<IDispatch> layout = ObjectOf(commandBars_.Get(), dispid::LayoutControls)) {
        LocaliseControls(layout.Get());
    }
}

bool mvantaaxcontrol::LocaliseControls(IDispatch* controls) {
    const LONG count = CountOf(controls);
    for (LONG i = 1; i <= count; ++i) {
        const mvcomptr<IDispatch> control = ItemOf(controls, i);
        if (!control) {
            return false;
        }
        const mvdispatchdriver driver(control.Get());
        LONG id = 0;
        driver.GetLong(dispid::ControlId, &id);
        mvstring text;
        if (text.LoadString(id + CommandStringOffset, GetLanguageModule()) > 0 && !text.IsEmpty()) {
            std::u16string caption(text.View());
            if (const size_t tab = caption.find(u'\t'); tab != std::u16string::npos) {
                driver.Put(dispid::ControlShortcut, mvvariant(std::u16string_view(caption).substr(tab + 1)));
                caption.resize(tab);
            }
            driver.Put(dispid::ControlCaption, mvvariant(std::u16string_view(caption)));
            driver.Put(dispid::ControlDescription, mvvariant(std::u16string_view(caption)));
        }
        LONG type = 0;
        driver.GetLong(dispid::ControlType, &type);
        if (!IsPopupType(type)) {
            continue;
        }
        const mvcomptr<IDispatch> popup = ObjectOf(control.Get(), dispid::ControlPopupBar);
        const mvcomptr<IDispatch> popupControls =
            popup ? ObjectOf(popup.Get(), dispid::BarControls) : nullptr;
        if (!popupControls) {
            continue;
        }
        mvvariant title;
        if (SUCCEEDED(mvdispatchdriver(popup.Get()).Get(dispid::BarTitle, &title))) {
            driver.Put(dispid::ControlCaption, title);
        }
        if (!LocaliseControls(popupControls.Get())) {
            return false;
        }
    }
    return true;
}

// Bars of a non-zero kind follow ShowToolbar; the count is read again each
// round. Shown again, the page toolbars come back only for the page kind
// that showed them: another kind's bar shown then would stay, as the page
// hides only the bars it marked.
void mvantaaxcontrol::ApplyShowToolbar() {
    if (pageWindow_ != nullptr) {
        pageWindow_->PageToolbarAllowed = ShowToolbar != 0;
    }
    if (!commandBars_) {
        return;
    }
    for (LONG i = 1; i <= CountOf(commandBars_.Get()); ++i) {
        const mvcomptr<IDispatch> bar = ItemOf(commandBars_.Get(), i);
        if (!bar) {
            return;
        }
        const mvdispatchdriver driver(bar.Get());
        LONG kind = 0;
        driver.GetLong(dispid::BarKind, &kind);
        if (kind == 0) {
            continue;
        }
        bool visible = false;
        driver.GetBool(dispid::BarVisible, &visible);
        const bool shown = ShowToolbar != 0 && (!IsPageToolbar(i) || ShownByPage(bar.Get()));
        if (visible != shown) {
            driver.Put(dispid::BarVisible, mvvariant(shown));
        }
    }
}

// The command runs after the command bar's handler has returned.
HRESULT mvantaaxcontrol::OnCommandBarExecute(IDispatch* control) {
    if (control == nullptr || pageWindow_ == nullptr) {
        return S_OK;
    }
    LONG id = 0;
    if (SUCCEEDED(mvdispatchdriver(control).GetLong(dispid::ControlId, &id))) {
        pageWindow_->PostMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
    }
    return S_OK;
}

// A plain popup (the Zoom menu) carries no command of its own: it is
// available while one of its entries is.
HRESULT mvantaaxcontrol::OnCommandBarUpdate(IDispatch* control) {
    if (control == nullptr || pageWindow_ == nullptr) {
        return S_OK;
    }
    const mvdispatchdriver driver(control);
    LONG type = 0;
    driver.GetLong(dispid::ControlType, &type);
    if (type == ControlTypePopup) {
        const mvcomptr<IDispatch> popup = ObjectOf(control, dispid::ControlPopupBar);
        const mvcomptr<IDispatch> entries = popup ? ObjectOf(popup.Get(), dispid::BarControls) : nullptr;
        bool available = false;
        for (LONG i = 1; entries && i <= CountOf(entries.Get()) && !available; ++i) {
            const mvcomptr<IDispatch> entry = ItemOf(entries.Get(), i);
            available = entry && IsAvailable(entry.Get());
        }
        driver.Put(dispid::ControlEnabled, mvvariant(available));
        return S_OK;
    }
    IsAvailable(control);
    return S_OK;
}

bool mvantaaxcontrol::IsAvailable(IDispatch* control) {
    LONG id = 0;
    if (FAILED(mvdispatchdriver(control).GetLong(dispid::ControlId, &id))) {
        return false;
    }
    mvxtremecommandbarstoolenabler enabler(control, static_cast<UINT>(id), pageWindow_->GetHandle(), false);
    pageWindow_->EvCommandEnable(enabler);
    bool enabled = false;
    mvdispatchdriver(control).GetBool(dispid::ControlEnabled, &enabled);
    return enabled;
}

// The page window follows the control's size only through this event.
HRESULT mvantaaxcontrol::OnCommandBarResize() {
    if (!commandBars_ || pageWindow_ == nullptr) {
        return S_OK;
    }
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    const HRESULT result =
        mvdispatchdriver(commandBars_.Get())
            .Call(dispid::ClientRect, {mvvariant::ByReference(&left), mvvariant::ByReference(&top),
                                       mvvariant::ByReference(&right), mvvariant::ByReference(&bottom)});
    if (SUCCEEDED(result)) {
        SetWindowPos(pageWindow_->GetHandle(), nullptr, left, top, right - left, bottom - top, 0x214);
    }
    return S_OK;
}
