// What the frame does with the command bars' events: an executed control
// becomes a command posted to the frame (or shows or hides a toolbar, or
// activates a page of the Window list; a mode button is also shown down in
// its group); a control about to be shown asks its state through the
// command enablers of the active page, the MDI client and the application;
// the thickness popup is filled as it opens.
#include <algorithm>
#include <iterator>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIClient.h"
#include "app/mvframewindow.h"
#include "app/mvlinethicknesslistboxhost.h"
#include "app/mvwindowsdialog.h"
#include "app/mvxtremecommandbarstoolenabler.h"
#include "core/mvcommandids.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/com/olecolor.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/owl/TMDIChild.h"
#include "platform/win/commdlg.h"
#include "ui/mvlineselectorlistbox.h"

using mvcommandbarwalk::CountOf;
using mvcommandbarwalk::ItemOf;

namespace {

// Controls whose state the command bars keep themselves: the toolbar
// list, the menu bar's own popups and the slow-plot controls.
struct TIdRange {
    LONG first;
    LONG last;
};
constexpr TIdRange SelfManagedIds[] = {
    {59392, 59392},
    {35001, 35001},
    {9400, 9401},
    {9151, 9153},
    {9148, 9149},
    {mvframewindow::ToggleBarFirstId, mvframewindow::ToggleBarLastId},
    {FileMenuId, HelpMenuId},
    {SlowPlotLabelId, SlowPlotSliderControlId},
};

bool IsMode(LONG id) {
    return std::find(std::begin(mvframewindow::ModeIds), std::end(mvframewindow::ModeIds), id) !=
           std::end(mvframewindow::ModeIds);
}

bool IsSelfManaged(LONG id) {
    for (const TIdRange& range : SelfManagedIds) {
        if (id >= range.first && id <= range.last) {
            return true;
        }
    }
    return false;
}

struct TControlFacts {
    LONG id = 0;
    LONG kind = 0;
    std::u16string category;
};

TControlFacts FactsOf(IDispatch* control) {
    TControlFacts facts;
    const mvdispatchdriver driver(control);
    driver.GetLong(DispidControlId, &facts.id);
    driver.GetLong(DispidControlType, &facts.kind);
    mvvariant category;
    if (SUCCEEDED(driver.Get(DispidControlCategory, &category)) && category.vt == VT_BSTR &&
        category.bstrVal != nullptr) {
        facts.category = category.bstrVal;
    }
    return facts;
}

// The list draws with the bars' scheme colours (hot fill, frame, selected
// fill and two more) on the popups' ground.
void ThemeThicknessList(IDispatch* commandBars, mvlineselectorlistbox& list) {
    const auto scheme = [commandBars](LONG index) {
        mvvariant colour;
        COLORREF translated = GetSysColor(COLOR_BTNFACE);
        if (SUCCEEDED(
                mvdispatchdriver(commandBars).Call(DispidBarsSchemeColour, {mvvariant(index)}, &colour)) &&
            colour.vt == VT_I4) {
            OleTranslateColor(static_cast<OLE_COLOR>(colour.lVal), nullptr, &translated);
        }
        return TColor(translated);
    };
    list.options |= 1;
    list.SetThemeColours(scheme(31), scheme(32), scheme(33), scheme(36), scheme(37));
    list.SetBkgndColor(scheme(41));
}

} // namespace

HRESULT mvframewindow::OnControlExecute(IDispatch* control) {
    if (control == nullptr) {
        return S_OK;
    }
    const TControlFacts facts = FactsOf(control);
    if (facts.kind != ControlTypeSplitButtonPopup && IsMode(facts.id)) {
        SelectMode(facts.id); // the command itself goes on to the page
    }
    if (facts.id >= ToggleBarFirstId && facts.id <= ToggleBarLastId) {
        if (const mvcomptr<IDispatch> bar = Bar(facts.id - ToggleBarFirstId)) {
            const mvdispatchdriver driver(bar.Get());
            bool visible = false;
            driver.GetBool(DispidBarVisible, &visible);
            driver.Put(DispidBarVisible, mvvariant(!visible));
        }
        return S_OK;
    }
    if (ExecuteColourControl(control, facts.id)) {
        return S_OK;
    }
    if (facts.category != TMVantaMDIClient::WindowListCategory) {
        PostMessage(WM_COMMAND, static_cast<WPARAM>(facts.id), 0);
        return S_OK;
    }
    if (facts.id != TMVantaMDIClient::WindowsDialogId) {
        ActivateWindowListEntry(facts.id);
        return S_OK;
    }
    TListBoxData pages;
    for (const auto& [caption, id] : WindowListEntries()) {
        pages.AddStringItem(caption.c_str(), id);
    }
    if (mvwindowsdialog(this, pages).Execute() == IDOK && pages.GetSelCount() > 0) {
        ActivateWindowListEntry(
            static_cast<LONG>(pages.GetItemDatas()[static_cast<size_t>(pages.GetSelIndices()[0])]));
    }
    return S_OK;
}

HRESULT mvframewindow::OnControlUpdate(IDispatch* control) {
    if (control == nullptr) {
        return S_OK;
    }
    const TControlFacts facts = FactsOf(control);
    // A plain popup (a submenu) carries no command of its own.
    if (facts.kind == ControlTypePopup || IsSelfManaged(facts.id)) {
        return S_OK;
    }
    if (facts.category == TMVantaMDIClient::WindowListCategory) {
        const TMVantaMDIClient* client = GetMDIClient();
        const TMDIChild* active = client != nullptr ? client->GetActiveMDIChild() : nullptr;
        if (active != nullptr) {
            mvdispatchdriver(control).Put(DispidControlChecked,
                                          mvvariant(TMVantaMDIClient::WindowListId(*active) == facts.id));
        }
        return S_OK;
    }
    mvxtremecommandbarstoolenabler enabler(control, static_cast<UINT>(facts.id), HWindow);
    EvCommandEnable(enabler);
    return S_OK;
}

bool mvframewindow::ExecuteColourControl(IDispatch* control, LONG id) {
    for (const TColourPopup& colours : ColourPopups) {
        LONG colour = 0;
        if (id == colours.selectorId) {
            mvdispatchdriver(control).GetLong(DispidControlColour, &colour);
        } else if (id == colours.moreId) {
            // The selector stands just before the button in its popup.
            LONG index = 0;
            mvdispatchdriver(control).GetLong(DispidControlIndex, &index);
            const mvcomptr<IDispatch> bar = mvcommandbarwalk::ObjectOf(control, DispidControlParent);
            const mvcomptr<IDispatch> controls =
                bar ? mvcommandbarwalk::ObjectOf(bar.Get(), DispidBarControls) : nullptr;
            const mvcomptr<IDispatch> selector =
                controls && index > 1 ? ItemOf(controls.Get(), index - 1) : nullptr;
            if (selector) {
                mvdispatchdriver(selector.Get()).GetLong(DispidControlColour, &colour);
            }
            CHOOSECOLORW request;
            request.hwndOwner = HWindow;
            request.rgbResult = static_cast<COLORREF>(colour);
            request.lpCustColors = CustomColours;
            request.Flags = CC_RGBINIT | CC_FULLOPEN;
            if (!ChooseColorW(&request)) {
                return true;
            }
            colour = static_cast<LONG>(request.rgbResult);
        } else {
            continue;
        }
        PostMessage(TMVantaApp::ColorPickerMessage(), colours.picker, colour);
        return true;
    }
    return false;
}

// Popups filled as they open: the toolbar list of "&Toolbars" and the
// thickness list of the thickness popup.
HRESULT mvframewindow::OnInitPopup(IDispatch* bar) {
    mvvariant title;
    if (bar == nullptr || FAILED(mvdispatchdriver(bar).Get(DispidBarTitle, &title)) || title.vt != VT_BSTR ||
        title.bstrVal == nullptr) {
        return S_OK;
    }
    const std::u16string_view name(title.bstrVal);
    const mvcomptr<IDispatch> controls = mvcommandbarwalk::ObjectOf(bar, DispidBarControls);
    if (!controls) {
        return S_OK;
    }
    if (name == mvstring::LoadLanguageText(ToolbarsPopupTextId).View()) {
        ListToolbars(controls.Get());
    } else if (name == ThicknessPopupTitle) {
        ShowThicknessList(controls.Get());
    }
    return S_OK;
}

// Every toolbar, ticked while it shows, above the popup's fixed part (from
// its lowest control that begins a group); executing one shows or hides it.
void mvframewindow::ListToolbars(IDispatch* controls) {
    LONG fixed = CountOf(controls);
    while (fixed >= 1) {
        bool beginsGroup = false;
        mvdispatchdriver(ItemOf(controls, fixed).Get()).GetBool(DispidControlBeginGroup, &beginsGroup);
        if (beginsGroup) {
            break;
        }
        --fixed;
    }
    if (fixed == 0) {
        mvdispatchdriver(controls).Call(DispidControlsRemoveAll, {});
    }
    for (LONG above = fixed - 1; above >= 1; --above) {
        mvdispatchdriver(ItemOf(controls, 1).Get()).Call(DispidControlDelete, {});
    }
    LONG listed = 0;
    for (LONG i = 1; i <= CountOf(CommandBars.Get()); ++i) {
        const mvcomptr<IDispatch> bar = ItemOf(CommandBars.Get(), i);
        const mvdispatchdriver barDriver(bar.Get());
        LONG kind = BarKindPopup;
        if (!bar || FAILED(barDriver.GetLong(DispidBarKind, &kind)) || kind != BarKindToolbar) {
            continue;
        }
        mvvariant caption;
        bool visible = false;
        barDriver.Get(DispidBarTitle, &caption);
        barDriver.GetBool(DispidBarVisible, &visible);
        mvvariant entry;
        mvdispatchdriver(controls).Call(DispidControlsAdd,
                                        {mvvariant(ControlTypeButton), mvvariant(ToggleBarFirstId + i),
                                         caption, fixed >= 1 ? mvvariant(++listed) : mvvariant::Missing(),
                                         mvvariant(true)},
                                        &entry);
        if (entry.vt == VT_DISPATCH && entry.pdispVal != nullptr) {
            mvdispatchdriver(entry.pdispVal).Put(DispidControlChecked, mvvariant(visible));
        }
    }
    if (fixed >= 1) {
        mvdispatchdriver(ItemOf(controls, listed + 1).Get()).Put(DispidControlBeginGroup, mvvariant(true));
    }
}

// The thickness popup shows the thickness list, and nothing else, each
// time it opens, drawn in the bars' own colours; a thickness chosen closes
// it (EvThicknessChosen).
void mvframewindow::ShowThicknessList(IDispatch* controls) {
    if (ThicknessHost == nullptr || !ThicknessHost->GetListBox().IsWindow()) {
        return;
    }
    ThemeThicknessList(CommandBars.Get(), ThicknessHost->GetListBox());
    const mvdispatchdriver driver(controls);
    driver.Call(DispidControlsRemoveAll, {});
    mvvariant custom;
    driver.Call(DispidControlsAdd,
                {mvvariant(ControlTypeCustom), mvvariant(LONG{0}),
                 mvvariant(std::u16string_view(ThicknessPopupTitle))},
                &custom);
    if (custom.vt == VT_DISPATCH && custom.pdispVal != nullptr) {
        const HWND list = ThicknessHost->GetListBox().GetHandle();
        mvdispatchdriver(custom.pdispVal)
            .Put(DispidControlWindow, mvvariant(static_cast<LONG>(reinterpret_cast<LONG_PTR>(list))));
    }
}

std::vector<std::pair<std::u16string, LONG>> mvframewindow::WindowListEntries() const {
    std::vector<std::pair<std::u16string, LONG>> entries;
    const mvcomptr<IDispatch> controls = TMVantaMDIClient::WindowPopupControls(CommandBars.Get());
    for (LONG i = 1; controls && i <= CountOf(controls.Get()); ++i) {
        const mvcomptr<IDispatch> control = ItemOf(controls.Get(), i);
        if (!control) {
            continue;
        }
        const TControlFacts facts = FactsOf(control.Get());
        mvvariant caption;
        mvdispatchdriver(control.Get()).Get(DispidControlCaption, &caption);
        if (facts.category == TMVantaMDIClient::WindowListCategory &&
            facts.id != TMVantaMDIClient::WindowsDialogId && caption.vt == VT_BSTR) {
            entries.emplace_back(caption.bstrVal != nullptr ? caption.bstrVal : u"", facts.id);
        }
    }
    return entries;
}

// A designer file saved while pages were open holds their entries, whose
// ids are window handles of that run: they go before this run's pages are
// listed.
void mvframewindow::RebuildWindowList() {
    TMVantaMDIClient* client = GetMDIClient();
    if (client == nullptr) {
        return;
    }
    client->ClearWindowList();
    for (TMDIChild* child : client->GetMDIChildren()) {
        client->UpdateWindowList(*child, child == client->GetActiveMDIChild());
    }
}

// The entry's id is the page's MDI child window handle; a handle of a
// window that is gone finds nothing.
void mvframewindow::ActivateWindowListEntry(LONG id) {
    TMVantaMDIClient* client = GetMDIClient();
    if (client == nullptr) {
        return;
    }
    for (TMDIChild* child : client->GetMDIChildren()) {
        if (TMVantaMDIClient::WindowListId(*child) == id) {
            client->ActivateChild(child);
            return;
        }
    }
}
