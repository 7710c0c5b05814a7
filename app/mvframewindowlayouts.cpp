// The frame's command-bar layouts: loading a designer file into the
// command bars and fixing the bars up after every load (captions and
// descriptions from the language's strings, bar titles, the Window list).
#include <fstream>
#include <iterator>

#include "app/TMVantaApp.h"
#include "app/mvappresults.h"
#include "app/mvframewindow.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/win/unicode.h"

using mvcommandbarwalk::CountOf;
using mvcommandbarwalk::ItemOf;
using mvcommandbarwalk::ObjectOf;

namespace {

// The eight load options of a designer file, options 1 to 8.
constexpr bool DesignerLoadOptions[] = {true, false, false, true, true, true, true, true};
constexpr int CommandStringOffset = 10000;
// The prefix of a path in the library's folder.
constexpr std::u16string_view AppPathPrefix = u"$APPPATH";

// The file read whole as UTF-8; nothing when it cannot be read.
std::optional<std::u16string> ReadUtf8File(const mvstring& path) {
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

} // namespace

mvstring mvframewindow::DefaultDesignerFile() const {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    const bool standard = application != nullptr && application->Preferences.ComplexityMode == 0;
    const std::u16string folder = application != nullptr ? application->GetModuleFolder() : std::u16string();
    return mvstring(folder + (standard ? u"junior.xml" : u"advanced.xml"));
}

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
    for (DISPID option = 1; option <= static_cast<DISPID>(std::size(DesignerLoadOptions)); ++option) {
        mvdispatchdriver(options.pdispVal).Put(option, mvvariant(DesignerLoadOptions[option - 1]));
    }
    mvvariant loaded;
    bars.Call(DispidBarsLoadLayout,
              {mvvariant(LayoutSectionName), mvvariant(std::u16string_view(*text)), options}, &loaded);
    if (loaded.ChangeType(VT_I4) != S_OK || loaded.lVal == 0) {
        return MV_LAYOUT_NOT_OPENED;
    }
    LocaliseCommandBars();
    RebuildWindowList();
    TitleBars();
    LayoutClient();
    return 1;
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
    return mvstring((application != nullptr ? application->GetModuleFolder() : std::u16string()) + rest);
}

void mvframewindow::LocaliseCommandBars() {
    ForEachBarControls([this](IDispatch* controls) {
        LocaliseControls(controls);
        TranslateCategories(controls, false);
    });
}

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
            if (const size_t tab = caption.find(u'\t'); tab != std::u16string::npos) {
                driver.Put(DispidControlShortcut, mvvariant(std::u16string_view(caption).substr(tab + 1)));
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
    int k = 0;
    for (LONG i = 1; i <= CountOf(CommandBars.Get()); ++i) {
        const mvcomptr<IDispatch> bar = ItemOf(CommandBars.Get(), i);
        LONG kind = BarKindPopup;
        if (!bar || FAILED(mvdispatchdriver(bar.Get()).GetLong(DispidBarKind, &kind)) ||
            (kind != BarKindMenuBar && kind != BarKindToolbar)) {
            continue;
        }
        const mvstring title = mvstring::LoadLanguageText(BarTitleFirstId + k++);
        if (!title.IsEmpty()) {
            mvdispatchdriver(bar.Get()).Put(DispidBarTitle, mvvariant(title.View()));
        }
    }
}
