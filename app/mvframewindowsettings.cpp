// Saving the frame's command-bar layout, and the two ways the whole
// arrangement is kept: the user's own state (the frame's placement and the
// custom colours in the settings store, the bars in the user's designer
// file) loaded at start and saved on close, and toolbar layout files
// (".mvc": INI text naming a designer file and a docking layout beside it)
// that the user loads and saves.
//
// Every file is written whole beside its target and then put in its place,
// so a failed save never leaves a cut file.
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIClient.h"
#include "app/mvappresults.h"
#include "app/mvframewindow.h"
#include "app/mvfullframe.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/dockingpanes/mvdockingpanesids.h"
#include "platform/owl/TMDIChild.h"
#include "platform/owl/TProfile.h"
#include "platform/win/mvreplacingfile.h"
#include "platform/win/registry.h"
#include "platform/win/unicode.h"

using mvcommandbarwalk::CountOf;
using mvcommandbarwalk::ItemOf;
using mvcommandbarwalk::ObjectOf;

// Each entry starts as "no colour". The high byte is zero in an ordinary RGB value, so this mark
// cannot be confused with black, which is 0.
COLORREF mvframewindow::CustomColours[16] = {
    0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
    0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
};

namespace {

// SaveDesignerFile puts this before the control's text; the encoding it names has to match the
// UTF-8 that WriteWhole writes.
constexpr std::u16string_view XmlDeclaration = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// Where the docking panes keep their state in the settings store:
// Software\<company>\<application>\DockingPaneLayouts\<section>.
constexpr std::u16string_view PanesCompany = u"Tarnwick Rareruzedi Ltd.";
constexpr std::u16string_view PanesApplication = u"Mirovanta\\4.0";
constexpr std::u16string_view PanesSection = u"Layout";
// The same place as PanesSection, seen from the application's settings key. The two must change
// together, or LoadDockingState would test for a key that the control does not use.
constexpr std::u16string_view PanesStateKey = u"DockingPaneLayouts\\Layout";
// Category k has string 16500 + k, so "Data", entry 6, is string 16506. Reordering the table below
// would pair the keys with the wrong strings.
constexpr int FirstCategoryId = 16500;
// The English category keys, in the order of their strings.
constexpr const char16_t* CategoryKeys[] = {u"File",     u"Edit",       u"View",   u"Page", u"Axes",
                                            u"Equation", u"Data",       u"Window", u"Help", u"General",
                                            u"Plotting", u"Statistics", u"Object"};
constexpr LPCWSTR MainWindowSection = u"MainWindow";
constexpr LPCWSTR ToolbarsSection = u"Toolbars";
constexpr LPCWSTR LayoutSection = u"Layout";
constexpr LPCWSTR ConfigFileKey = u"ConfigFile";
// This order is shared by the values in SavePlacement, the sides in LoadRegistrySettings and the
// rectangle in LoadLayoutFile.
constexpr LPCWSTR PlacementKeys[] = {u"Left", u"Top", u"Right", u"Bottom"};
constexpr LPCWSTR ColourKeys[] = {u"ColorPicker", u"FillColorPicker"};
constexpr COLORREF NoColour = 0xFF000000;
// The longest file name a layout file may name.
constexpr size_t LongestConfigFile = 260;

std::filesystem::path PathOf(const mvstring& text) {
    return std::filesystem::path(text.ToUtf8());
}

// Writes the text as UTF-8 in place of the file, whole or not at all.
bool WriteWhole(const std::filesystem::path& target, std::u16string_view text) {
    const std::string bytes = Utf16ToUtf8(text);
    mvreplacingfile file(target);
    // The chain stops at the first step that fails. Replace stands last, after the new bytes have
    // been written and the file closed, so until then the target keeps its old contents.
    return file.IsOpen() && file.SetPermissions(mvreplacingfile::PermissionsFor(target)) &&
           file.WriteAll(bytes) && file.SyncAndClose() && file.Replace(target);
}

std::u16string Key(const mvstring& settingsKey, LPCWSTR name) {
    return std::u16string(settingsKey.View()) + u"\\" + name;
}

// A DWORD value of the key; fallback when missing.
DWORD ReadDword(HKEY key, LPCWSTR name, DWORD fallback) {
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof value;
    // A null key is allowed, so callers can read from a key that did not open and simply get their
    // fallbacks. A value of another type or size counts as missing.
    if (key == nullptr ||
        RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value) {
        return fallback;
    }
    return value;
}

void WriteDword(HKEY key, LPCWSTR name, DWORD value) {
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// With create the key is made when it is missing and opened for writing; without it an existing
// key is opened for reading only. The caller closes a key that is not null.
HKEY OpenKey(const std::u16string& path, bool create) {
    HKEY key = nullptr;
    const LONG result = create ? RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, &key, nullptr)
                               : RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key);
    return result == ERROR_SUCCESS ? key : nullptr;
}

} // namespace

// Designer files

int mvframewindow::SaveDesignerFile(const mvstring& path) {
    if (!CommandBars) {
        return MV_LAYOUT_NOT_OPENED;
    }
    const mvstring target = path.IsEmpty() ? DefaultDesignerFile() : path;
    // The file must hold the English category names, so that it can be loaded again under another
    // language. They are therefore put in just for the time of the save call.
    DelocaliseCommandBars();
    mvvariant text;
    mvdispatchdriver(CommandBars.Get()).Call(DispidBarsSaveLayout, {mvvariant(LayoutSectionName)}, &text);
    // Comes before the result is tested, so the bars return to the user's language even when the
    // control gave no text.
    LocaliseCommandBars();
    if (text.vt != VT_BSTR) {
        return MV_LAYOUT_NOT_OPENED;
    }
    // A null BSTR stands for an empty string in COM, so it is replaced before the text is built.
    const std::u16string whole =
        std::u16string(XmlDeclaration) + std::u16string(text.bstrVal != nullptr ? text.bstrVal : u"");
    return WriteWhole(PathOf(target), whole) ? 1 : MV_LAYOUT_NOT_OPENED;
}

mvstring mvframewindow::UserDesignerFile() const {
    // The file lies in two fixed subfolders beside the settings file and takes the name of the
    // default file, junior or advanced, so each level keeps its own bars.
    const std::filesystem::path folder = std::filesystem::path(GetSettingsFileName()).parent_path();
    const std::string level = PathOf(DefaultDesignerFile()).filename().string();
    return mvstring::FromUtf8((folder / "Mirovanta" / "Version 4.0" / level).string());
}

void mvframewindow::DelocaliseCommandBars() {
    // Only the categories are turned back. The captions can stay in the language, because
    // LocaliseControls sets them anew from the control ids after each load.
    ForEachBarControls([this](IDispatch* controls) { TranslateCategories(controls, true); });
}

// Compares each control's category with the thirteen known names and replaces a match, then does
// the same for the entries of its popup. An unknown category, such as one a user made up, stays as
// it is.
void mvframewindow::TranslateCategories(IDispatch* controls, bool toEnglish) {
    for (LONG i = 1; i <= CountOf(controls); ++i) {
        const mvcomptr<IDispatch> control = ItemOf(controls, i);
        if (!control) {
            continue;
        }
        const mvdispatchdriver driver(control.Get());
        mvvariant category;
        if (SUCCEEDED(driver.Get(DispidControlCategory, &category)) && category.vt == VT_BSTR &&
            category.bstrVal != nullptr && *category.bstrVal != u'\0') {
            const std::u16string_view current(category.bstrVal);
            for (size_t k = 0; k < std::size(CategoryKeys); ++k) {
                const mvstring local = mvstring::LoadLanguageText(FirstCategoryId + static_cast<int>(k));
                const std::u16string_view from = toEnglish ? local.View() : CategoryKeys[k];
                const std::u16string_view to = toEnglish ? CategoryKeys[k] : local.View();
                // Without the test for an empty string a missing translation would blank the
                // category.
                if (!local.IsEmpty() && current == from) {
                    driver.Put(DispidControlCategory, mvvariant(to));
                    // One replacement is enough, and going on could match again if two categories
                    // share the same word in the language.
                    break;
                }
            }
        }
        LONG kind = 0;
        driver.GetLong(DispidControlType, &kind);
        const mvcomptr<IDispatch> popup =
            IsPopupType(kind) ? ObjectOf(control.Get(), DispidControlPopupBar) : nullptr;
        if (const mvcomptr<IDispatch> entries = popup ? ObjectOf(popup.Get(), DispidBarControls) : nullptr) {
            TranslateCategories(entries.Get(), toEnglish);
        }
    }
}

void mvframewindow::ForEachBarControls(const std::function<void(IDispatch*)>& action) {
    if (!CommandBars) {
        return;
    }
    for (LONG i = 1; i <= CountOf(CommandBars.Get()); ++i) {
        const mvcomptr<IDispatch> bar = ItemOf(CommandBars.Get(), i);
        if (const mvcomptr<IDispatch> controls = bar ? ObjectOf(bar.Get(), DispidBarControls) : nullptr) {
            action(controls.Get());
        }
    }
    // The command bars also hold a list of controls of their own beside those of the single bars.
    // It gets the same treatment, so that its categories agree with the bars' in both directions.
    if (const mvcomptr<IDispatch> layout = ObjectOf(CommandBars.Get(), DispidBarsLayoutControls)) {
        action(layout.Get());
    }
}

// Docking layouts

mvstring mvframewindow::DefaultDockingLayout() {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return mvstring((application != nullptr ? application->GetDataFolder() : u"") + u"layout.xml");
}

// An empty path means the default layout, and other paths may begin with the folder prefix. The
// result is 1, or MV_LAYOUT_NOT_OPENED when the text, the control or its consent is lacking.
int mvframewindow::LoadDockingLayout(const mvstring& path) {
    const mvstring file = path.IsEmpty() ? DefaultDockingLayout() : ResolveAppPath(path);
    const std::optional<std::u16string> text = ReadUtf8File(file);
    if (!text || !DockingPanes) {
        return MV_LAYOUT_NOT_OPENED;
    }
    mvvariant loaded;
    mvdispatchdriver(DockingPanes.Get()).Call(DispidPanesLoadFromString, {mvvariant(*text)}, &loaded);
    // Only the integer 1 counts as loaded; a result left empty by the call is a failure.
    return loaded.vt == VT_I4 && loaded.lVal == 1 ? 1 : MV_LAYOUT_NOT_OPENED;
}

int mvframewindow::SaveDockingLayout(const mvstring& path) {
    if (!DockingPanes) {
        return MV_LAYOUT_NOT_OPENED;
    }
    // The text is fetched before any file is touched, so a control that gives none leaves the old
    // layout file in place.
    mvvariant text;
    mvdispatchdriver(DockingPanes.Get()).Call(DispidPanesSaveToString, {}, &text);
    if (text.vt != VT_BSTR) {
        return MV_LAYOUT_NOT_OPENED;
    }
    const mvstring file = path.IsEmpty() ? DefaultDockingLayout() : path;
    return WriteWhole(PathOf(file), text.Text()) ? 1 : MV_LAYOUT_NOT_OPENED;
}

// The panes' own state in the settings store when there is one; a missing
// or refused state gives the default layout.
void mvframewindow::LoadDockingState() {
    // Opened only to learn whether a state has ever been saved, and closed at once, since the
    // control reads the state by itself.
    HKEY state = OpenKey(Key(SettingsKey, PanesStateKey.data()), false);
    mvvariant loaded;
    if (state != nullptr) {
        RegCloseKey(state);
        if (DockingPanes) {
            mvdispatchdriver(DockingPanes.Get())
                .Call(DispidPanesLoadState,
                      {mvvariant(PanesCompany), mvvariant(PanesApplication), mvvariant(PanesSection)},
                      &loaded);
        }
    }
    // The result is still empty when the key is missing or there is no control, so these cases
    // take the same way as a refused state.
    if (loaded.vt != VT_I4 || loaded.lVal != 1) {
        LoadDockingLayout(mvstring());
    }
}

void mvframewindow::SaveDockingState() {
    if (DockingPanes) {
        mvdispatchdriver(DockingPanes.Get())
            .Call(DispidPanesSaveState,
                  {mvvariant(PanesCompany), mvvariant(PanesApplication), mvvariant(PanesSection)});
    }
}

// Settings

int mvframewindow::LoadSettings(const mvstring& path) {
    // An empty path stands for the user's own state, any other for a toolbar layout file.
    // SaveSettings divides the work in the same way.
    return path.IsEmpty() ? LoadRegistrySettings() : LoadLayoutFile(path);
}

int mvframewindow::SaveSettings(const mvstring& path) {
    return path.IsEmpty() ? SaveRegistrySettings() : SaveLayoutFile(path);
}

// The caller passes in how a value is written, so that the registry and the layout file receive
// the same names and values from one place.
void mvframewindow::SavePlacement(const std::function<void(LPCWSTR, int)>& write) {
    // LoadRegistrySettings looks for this number and reads the custom colours only when it is
    // above 0.
    write(u"Version", 1);
    const bool maximised = IsZoomed(HWindow) != FALSE;
    // A maximised or minimised frame has no useful rectangle, so none is written and the one saved
    // earlier remains.
    if (!maximised && IsIconic(HWindow) == FALSE) {
        const TRect place = GetWindowRect();
        const int values[] = {place.left, place.top, place.right, place.bottom};
        for (size_t i = 0; i < std::size(PlacementKeys); ++i) {
            write(PlacementKeys[i], values[i]);
        }
    }
    // A minimised frame is recorded as SW_SHOW, so it does not come back minimised.
    write(u"CmdShow", maximised ? SW_SHOWMAXIMIZED : SW_SHOW);
}

// Saves placement, bars, panes and colours one after the other, and a failure in one part does not
// stop the next. Only the saving of the designer file decides the result.
int mvframewindow::SaveRegistrySettings() {
    HKEY placement = OpenKey(Key(SettingsKey, MainWindowSection), true);
    if (placement != nullptr) {
        SavePlacement(
            [placement](LPCWSTR name, int value) { WriteDword(placement, name, static_cast<DWORD>(value)); });
        RegCloseKey(placement);
    }
    const mvstring designer = UserDesignerFile();
    std::error_code error;
    // The folder may not exist yet, and the save cannot make it. If it cannot be created, the
    // designer file is not saved and the result is 0.
    std::filesystem::create_directories(PathOf(designer).parent_path(), error);
    if (HKEY toolbars = OpenKey(Key(SettingsKey, ToolbarsSection), true)) {
        const std::u16string text(designer.View());
        // The registry wants the size in bytes with the closing null: a path of 10 characters
        // takes 22.
        RegSetValueExW(toolbars, ConfigFileKey, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
        RegCloseKey(toolbars);
    }
    const int result = error ? 0 : SaveDesignerFile(designer);
    SaveDockingState();
    for (LPCWSTR colours : ColourKeys) {
        if (HKEY key = OpenKey(Key(SettingsKey, colours), true)) {
            // The value names count from 1, so entry 0 is stored as "1" and the last as "16";
            // loading builds the names in the same way.
            for (size_t i = 0; i < std::size(CustomColours); ++i) {
                WriteDword(key, Utf8ToUtf16(std::to_string(i + 1)).c_str(), CustomColours[i]);
            }
            RegCloseKey(key);
        }
    }
    return result;
}

int mvframewindow::LoadRegistrySettings() {
    HKEY placement = OpenKey(Key(SettingsKey, MainWindowSection), false);
    const DWORD version = ReadDword(placement, u"Version", 0);
    TRect place;
    LONG* sides[] = {&place.left, &place.top, &place.right, &place.bottom};
    // A missing side reads as 0. With no saved placement the rectangle is thus empty, and the
    // frame stays where it is.
    for (size_t i = 0; i < std::size(PlacementKeys); ++i) {
        *sides[i] = static_cast<LONG>(ReadDword(placement, PlacementKeys[i], 0));
    }
    // Without a saved command, as on a first start, the frame is shown maximised.
    const int show = static_cast<int>(ReadDword(placement, u"CmdShow", SW_SHOWMAXIMIZED));
    if (placement != nullptr) {
        RegCloseKey(placement);
    }
    if (!place.IsEmpty()) {
        SetWindowPos(nullptr, place, SWP_NOZORDER);
    }
    int result = LoadDesignerFile(UserDesignerFile());
    // The user's file is missing until the first save, so the default bars take its place.
    if (result <= 0) {
        result = LoadDesignerFile(mvstring());
    }
    LoadDockingState();
    // Without a saved version the colours keep the marks they were initialised with, or whatever
    // they hold by now.
    if (version > 0) {
        for (LPCWSTR colours : ColourKeys) {
            HKEY key = OpenKey(Key(SettingsKey, colours), false);
            for (size_t i = 0; i < std::size(CustomColours); ++i) {
                CustomColours[i] = ReadDword(key, Utf8ToUtf16(std::to_string(i + 1)).c_str(), NoColour);
            }
            if (key != nullptr) {
                RegCloseKey(key);
            }
        }
    }
    // Left to the end, so that the bars and panes have been arranged before the show command is
    // carried out.
    ApplyShowCommand(show);
    return result;
}

int mvframewindow::SaveLayoutFile(const mvstring& path) {
    const std::filesystem::path file = PathOf(path);
    const std::filesystem::path folder = file.parent_path();
    const std::string name = file.stem().string();
    {
        // The block ends this profile object before the other two sections are written to the same
        // file.
        TProfile mainWindow(MainWindowSection, path.GetText());
        SavePlacement([&mainWindow](LPCWSTR key, int value) { mainWindow.WriteInt(key, value); });
    }
    // Only the names are stored, without a folder. For C:\L\my.mvc they are my.xml and
    // my_layout.xml, and LoadLayoutFile looks for them beside the .mvc file, so the three can be
    // moved together.
    TProfile(ToolbarsSection, path.GetText()).WriteString(ConfigFileKey, Utf8ToUtf16(name + ".xml").c_str());
    TProfile(LayoutSection, path.GetText())
        .WriteString(ConfigFileKey, Utf8ToUtf16(name + "_layout.xml").c_str());
    const int designer = SaveDesignerFile(mvstring::FromUtf8((folder / (name + ".xml")).string()));
    const int docking = SaveDockingLayout(mvstring::FromUtf8((folder / (name + "_layout.xml")).string()));
    // Both files have been attempted by now; when both fail, the designer file's result is the one
    // returned.
    return designer < 1 ? designer : docking;
}

int mvframewindow::LoadLayoutFile(const mvstring& path) {
    const std::filesystem::path folder = PathOf(path).parent_path();
    // Stays -1 when the file has no show command, and ApplyShowCommand then leaves the frame as it
    // is.
    int show = -1;
    {
        const TProfile mainWindow(MainWindowSection, path.GetText());
        TRect place(mainWindow.GetInt(PlacementKeys[0]), mainWindow.GetInt(PlacementKeys[1]),
                    mainWindow.GetInt(PlacementKeys[2]), mainWindow.GetInt(PlacementKeys[3]));
        if (!place.IsEmpty()) {
            SetWindowPos(nullptr, place, SWP_NOZORDER);
        }
        show = mainWindow.GetInt(u"CmdShow", -1);
    }
    // Remains 0 when the file names no designer file or the name is too long; in that case the
    // docking layout is not looked at either.
    int result = 0;
    const std::u16string designer = TProfile(ToolbarsSection, path.GetText()).GetString(ConfigFileKey);
    if (!designer.empty() && designer.size() <= LongestConfigFile) {
        result = LoadDesignerFile(mvstring::FromUtf8((folder / Utf16ToUtf8(designer)).string()));
        const std::u16string docking = TProfile(LayoutSection, path.GetText()).GetString(ConfigFileKey);
        // The docking layout is loaded only after the bars succeeded. If none is named, the
        // designer file's result stands.
        if (result >= 1 && !docking.empty()) {
            result = LoadDockingLayout(mvstring::FromUtf8((folder / Utf16ToUtf8(docking)).string()));
            TMVantaMDIClient* client = GetMDIClient();
            if (result >= 1 && client != nullptr && client->GetActiveMDIChild() != nullptr) {
                TMDIChild* active = client->GetActiveMDIChild();
                // The active child has not changed, so Windows sends it nothing by itself. The
                // message names its own handle as the window being activated, which lets it
                // respond as it does to a real activation.
                active->SendMessage(WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(active->GetHandle()));
            }
        }
    }
    ApplyShowCommand(show);
    return result;
}

void mvframewindow::ApplyShowCommand(int show) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // When the program was started for embedding, the show command is not applied. Otherwise 0 and
    // above are real commands, 0 being SW_HIDE, which is why "none" has to be negative.
    const bool embedded = application != nullptr && (application->LaunchFlags & amEmbedding) != 0;
    if (!embedded && show >= 0) {
        ShowWindow(show);
    }
}
