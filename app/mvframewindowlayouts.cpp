// The frame's command-bar layouts: loading a designer file into the
// command bars and fixing the bars up after every load (captions and
// descriptions from the language's strings, bar titles, the Window list).
#include <fstream>
#include <iterator>

#include "app/TMVantaApp.h"
#include "app/mvappresults.h"
#include "app/mvframewindow.h"
#include "app/mvslowplotsliderhost.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarcolours.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/win/unicode.h"

using mvcommandbarwalk::CountOf;
using mvcommandbarwalk::ItemOf;
using mvcommandbarwalk::ObjectOf;

namespace {

// The eight load options of a designer file, options 1 to 8.
constexpr bool DesignerLoadOptions[] = {true, false, false, true, true, true, true, true};
// Added to a control's id to give the id of its language string, so the control with id 120 is
// captioned from string 10120.
constexpr int CommandStringOffset = 10000;
// The prefix of a path in the library's folder.
constexpr std::u16string_view AppPathPrefix = u"$APPPATH";

} // namespace

// Reads the bytes unchanged (binary mode) and converts them in one piece, so no UTF-8 sequence is
// split between two conversions. An empty result object means that the file could not be opened,
// which is not the same as an empty file; both the designer and the docking loads test for it.
std::optional<std::u16string> mvframewindow::ReadUtf8File(const mvstring& path) {
    std::ifstream file(path.ToUtf8(), std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        return std::nullopt;
    }
    return Utf8ToUtf16(bytes);
}

// Complexity mode 0 gives the junior file; another mode, or no application object, gives the
// advanced one. UserDesignerFile takes its file name from here, so the user's own bars are kept
// apart for the two levels as well.
mvstring mvframewindow::DefaultDesignerFile() const {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    const bool standard = application != nullptr && application->Preferences.ComplexityMode == 0;
    const std::u16string folder = application != nullptr ? application->GetDataFolder() : std::u16string();
    // Folder and name are joined without a separator, so the data folder has to end in one.
    return mvstring(folder + (standard ? u"junior.xml" : u"advanced.xml"));
}

// Returns 1 once the bars are loaded and fixed up, otherwise MV_LAYOUT_NOT_OPENED. The text and
// the options object are both obtained before the load call, so a file that cannot be opened
// leaves the present bars alone.
int mvframewindow::LoadDesignerFile(const mvstring& path) {
    if (!CommandBars) {
        return MV_LAYOUT_NOT_OPENED;
    }
    const mvstring resolved = path.IsEmpty() ? DefaultDesignerFile() : ResolveAppPath(path);
    const std::optional<std::u16string> text = ReadUtf8File(resolved);
    const mvdispatchdriver bars(CommandBars.Get());
    mvvariant options;
    if (!text || FAILED(bars.Call(DispidBarsNewLoadOptions, {}, &options)) || options.vt != VT_DISPATCH ||
        options.pdispVal == nullptr) {
        return MV_LAYOUT_NOT_OPENED;
    }
    // Option ids count from 1 and the table from 0: option 2 takes entry 1, which is false.
    for (DISPID option = 1; option <= static_cast<DISPID>(std::size(DesignerLoadOptions)); ++option) {
        mvdispatchdriver(options.pdispVal).Put(option, mvvariant(DesignerLoadOptions[option - 1]));
    }
    mvvariant loaded;
    bars.Call(DispidBarsLoadLayout,
              {mvvariant(LayoutSectionName), mvvariant(std::u16string_view(*text)), options}, &loaded);
    // A result that was never filled in converts to 0, so this one test covers a call that gave
    // nothing and a layout that was refused. A Boolean true converts to -1 and passes.
    if (loaded.ChangeType(VT_I4) != S_OK || loaded.lVal == 0) {
        return MV_LAYOUT_NOT_OPENED;
    }
    // These steps work on the controls that the load has just brought in, so they must follow it.
    // TitleBars comes before FixUpSlowPlotBar because the latter gives its bar a title of its own,
    // which the numbered titles could otherwise overwrite.
    LocaliseCommandBars();
    RebuildWindowList();
    TitleBars();
    FixUpSlowPlotBar();
    FixUpThicknessPopup();
    for (const TColourPopup& popup : ColourPopups) {
        FixUpColourPopup(popup);
    }
    // The file may have been saved with another mode button down, so the selection is put back to
    // the first mode.
    SelectMode(ModeIds[0]);
    LayoutClient();
    return 1;
}

// Whatever the file holds, the slow-plot bar (bar 7, made when there are
// fewer) is hidden and holds only the speed's label and the slider.
void mvframewindow::FixUpSlowPlotBar() {
    const mvstring name = mvstring::LoadLanguageText(SlowPlotSpeedTextId);
    // The bar's number is tried first. The titles are searched only when it gives nothing, from
    // the last bar down, and a new bar is added only when that fails too.
    mvcomptr<IDispatch> bar = Bar(SlowPlotBarIndex);
    // A file saved with fewer bars already holds the one made for it last time.
    for (LONG i = CountOf(CommandBars.Get()); !bar && i >= 1; --i) {
        const mvcomptr<IDispatch> candidate = ItemOf(CommandBars.Get(), i);
        mvvariant title;
        if (candidate && SUCCEEDED(mvdispatchdriver(candidate.Get()).Get(DispidBarTitle, &title)) &&
            title.vt == VT_BSTR && title.Text() == name.View()) {
            bar = candidate;
        }
    }
    if (!bar) {
        mvvariant added;
        mvdispatchdriver(CommandBars.Get())
            .Call(DispidBarsAdd, {mvvariant(name.View()), mvvariant(BarPositionTop)}, &added);
        bar = added.vt == VT_DISPATCH ? mvcomptr<IDispatch>(added.pdispVal) : nullptr;
    }
    const mvcomptr<IDispatch> controls = bar ? ObjectOf(bar.Get(), DispidBarControls) : nullptr;
    if (!controls) {
        return;
    }
    const mvdispatchdriver barDriver(bar.Get());
    const mvdispatchdriver controlsDriver(controls.Get());
    // Emptied first, so that a repeated load does not leave a second label and slider beside the
    // ones the file held.
    controlsDriver.Call(DispidControlsRemoveAll, {});
    barDriver.Put(DispidBarVisible, mvvariant(false));
    barDriver.Put(DispidBarTitle, mvvariant(name.View()));
    mvvariant label;
    controlsDriver.Call(DispidControlsAdd,
                        {mvvariant(ControlTypeLabel), mvvariant(LONG{SlowPlotLabelId}),
                         mvvariant(std::u16string(name.View()) + u":")},
                        &label);
    if (label.vt == VT_DISPATCH && label.pdispVal != nullptr) {
        mvdispatchdriver(label.pdispVal).Put(DispidControlParameter, mvvariant(std::u16string_view(u"1")));
    }
    mvvariant slider;
    controlsDriver.Call(DispidControlsAdd,
                        {mvvariant(ControlTypeCustom), mvvariant(LONG{SlowPlotSliderControlId}),
                         mvvariant(std::u16string_view(u"Slow Plot Slider"))},
                        &slider);
    // The host's window is created on the first load that needs it and used again by later ones.
    // Without a host or a window the slider control stays on the bar but is given no window.
    if (slider.vt == VT_DISPATCH && slider.pdispVal != nullptr && SlowPlotHost != nullptr &&
        (SlowPlotHost->IsWindow() || SlowPlotHost->Create())) {
        // Window handles have only 32 significant bits, also in 64-bit Windows, so the narrowing
        // to LONG loses nothing.
        mvdispatchdriver(slider.pdispVal)
            .Put(DispidControlWindow,
                 mvvariant(static_cast<LONG>(reinterpret_cast<LONG_PTR>(SlowPlotHost->GetHandle()))));
    }
}

// The Thick Line control of the main toolbar opens the thickness list,
// which its popup is filled with each time it opens (OnInitPopup).
void mvframewindow::FixUpThicknessPopup() {
    // A toolbar without the control, or a control without a popup bar, is left as it is.
    const mvcomptr<IDispatch> thick = MainBarControl(ThickLineId);
    if (const mvcomptr<IDispatch> popup = thick ? ObjectOf(thick.Get(), DispidControlPopupBar) : nullptr) {
        mvdispatchdriver(popup.Get())
            .Put(DispidBarTitle, mvvariant(std::u16string_view(ThicknessPopupTitle)));
    }
}

// A colour control of the main toolbar opens a grid of colours and "More
// Colors..." (its own popup, or the bar of the popup's number when the
// command bars hold that many).
void mvframewindow::FixUpColourPopup(const TColourPopup& colours) {
    const mvcomptr<IDispatch> control = MainBarControl(colours.selectorId);
    // The numbered bar comes before the control's own popup. With barIndex 9 and only 8 bars, for
    // example, the control's popup is used; with 9 bars or more the control is not needed at all,
    // unless Bar gives nothing.
    mvcomptr<IDispatch> popup =
        CountOf(CommandBars.Get()) >= colours.barIndex ? Bar(colours.barIndex) : nullptr;
    if (!popup && control) {
        popup = ObjectOf(control.Get(), DispidControlPopupBar);
    }
    const mvcomptr<IDispatch> controls = popup ? ObjectOf(popup.Get(), DispidBarControls) : nullptr;
    if (!controls) {
        return;
    }
    const mvdispatchdriver driver(controls.Get());
    driver.Call(DispidControlsRemoveAll, {});
    mvdispatchdriver(popup.Get()).Put(DispidBarTitle, mvvariant(std::u16string_view(colours.title)));
    mvvariant selector;
    mvdispatchdriver(CommandBars.Get())
        .Call(DispidBarsCreateControl,
              {mvvariant(std::u16string_view(mvcommandbarcolours::SelectorClassName))}, &selector);
    if (selector.vt == VT_DISPATCH && selector.pdispVal != nullptr) {
        // The grid carries the same id as the toolbar control that opens it.
        mvdispatchdriver(selector.pdispVal).Put(DispidControlId, mvvariant(colours.selectorId));
        driver.Call(DispidControlsAddControl, {selector});
    }
    const mvstring more = mvstring::LoadLanguageText(MoreColoursTextId);
    // Added after the grid so that it follows it. When no grid could be made the popup still
    // offers this button.
    driver.Call(DispidControlsAdd,
                {mvvariant(ControlTypeButton), mvvariant(colours.moreId), mvvariant(more.View())});
}

// The control of that id on the main toolbar; null without one.
mvcomptr<IDispatch> mvframewindow::MainBarControl(LONG id) const {
    const mvcomptr<IDispatch> main = CountOf(CommandBars.Get()) > 1 ? Bar(MainBarIndex) : nullptr;
    mvvariant found;
    // A failed call, a result that is not an object and a null object all come out as null, so
    // callers have one case to test.
    if (!main ||
        FAILED(mvdispatchdriver(main.Get())
                   .Call(DispidBarFindControl,
                         {mvvariant(LONG{0}), mvvariant(id), mvvariant(true), mvvariant(false)}, &found)) ||
        found.vt != VT_DISPATCH || found.pdispVal == nullptr) {
        return nullptr;
    }
    return mvcomptr<IDispatch>(found.pdispVal);
}

// The mode buttons of the modes bar show one of them down: the one given.
void mvframewindow::SelectMode(LONG id) {
    const mvcomptr<IDispatch> modes = CountOf(CommandBars.Get()) > 2 ? Bar(ModesBarIndex) : nullptr;
    if (!modes) {
        return;
    }
    // Each mode's button is written, not just the chosen one, so that the button that was down
    // before comes up. A mode without a button on the bar is passed over.
    for (const LONG mode : ModeIds) {
        mvvariant found;
        mvdispatchdriver(modes.Get())
            .Call(DispidBarFindControl,
                  {mvvariant(LONG{0}), mvvariant(mode), mvvariant(false), mvvariant(false)}, &found);
        if (found.vt == VT_DISPATCH && found.pdispVal != nullptr) {
            mvdispatchdriver(found.pdispVal).Put(DispidControlSelected, mvvariant(mode == id));
        }
    }
}

mvstring mvframewindow::ResolveAppPath(const mvstring& path) {
    if (!path.View().starts_with(AppPathPrefix)) {
        return path;
    }
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    std::u16string rest(path.View().substr(AppPathPrefix.size()));
    if (!rest.empty() && (rest.front() == u'/' || rest.front() == u'\\')) {
        rest.erase(0, 1);
    }
    return mvstring((application != nullptr ? application->GetDataFolder() : std::u16string()) + rest);
}

// Sets the captions and then turns the English categories into the language's. SaveDesignerFile
// undoes the category half before it saves and calls this method again afterwards.
void mvframewindow::LocaliseCommandBars() {
    ForEachBarControls([this](IDispatch* controls) {
        LocaliseControls(controls);
        TranslateCategories(controls, false);
    });
}

// Works through one list of controls and calls itself for the entries of each popup, so submenus
// are reached at any depth. A control without a string keeps the caption the file gave it.
void mvframewindow::LocaliseControls(IDispatch* controls) {
    for (LONG i = 1; i <= CountOf(controls); ++i) {
        const mvcomptr<IDispatch> control = ItemOf(controls, i);
        if (!control) {
            continue;
        }
        const mvdispatchdriver driver(control.Get());
        LONG id = 0;
        driver.GetLong(DispidControlId, &id);
        const mvstring text = mvstring::LoadLanguageText(id + CommandStringOffset);
        if (!text.IsEmpty()) {
            std::u16string caption(text.View());
            // A tab parts the caption from the shortcut: "Copy", tab, "Ctrl+C" gives the caption
            // "Copy" and the shortcut "Ctrl+C".
            if (const size_t tab = caption.find(u'\t'); tab != std::u16string::npos) {
                driver.Put(DispidControlShortcut, mvvariant(std::u16string_view(caption).substr(tab + 1)));
                // Cut only after the shortcut has been put, since its text stands behind the tab
                // in this same string.
                caption.resize(tab);
            }
            driver.Put(DispidControlCaption, mvvariant(std::u16string_view(caption)));
            driver.Put(DispidControlDescription, mvvariant(std::u16string_view(caption)));
        }
        LONG kind = 0;
        driver.GetLong(DispidControlType, &kind);
        if (!IsPopupType(kind)) {
            continue;
        }
        const mvcomptr<IDispatch> popup = ObjectOf(control.Get(), DispidControlPopupBar);
        if (const mvcomptr<IDispatch> entries = popup ? ObjectOf(popup.Get(), DispidBarControls) : nullptr) {
            LocaliseControls(entries.Get());
        }
    }
}

// The menu bar and the toolbars are titled from strings 30150 on, in order.
void mvframewindow::TitleBars() {
    // Counts only menu bars and toolbars. With a menu bar, a popup bar and a toolbar in that
    // order, the toolbar gets the second title, not the third.
    int k = 0;
    for (LONG i = 1; i <= CountOf(CommandBars.Get()); ++i) {
        const mvcomptr<IDispatch> bar = ItemOf(CommandBars.Get(), i);
        LONG kind = BarKindPopup;
        if (!bar || FAILED(mvdispatchdriver(bar.Get()).GetLong(DispidBarKind, &kind)) ||
            (kind != BarKindMenuBar && kind != BarKindToolbar)) {
            continue;
        }
        // The number moves on even when the string is missing, so one gap does not shift the
        // titles of the bars after it.
        const mvstring title = mvstring::LoadLanguageText(BarTitleFirstId + k++);
        if (!title.IsEmpty()) {
            mvdispatchdriver(bar.Get()).Put(DispidBarTitle, mvvariant(title.View()));
        }
    }
}
