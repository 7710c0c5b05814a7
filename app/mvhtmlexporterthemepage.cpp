/*
 * Lets the user pick a style sheet and shows the icon that goes with it. The list is filled from
 * the settings' themes, and a selection is written to the settings at once, after which the
 * preview is loaded from the stored name. SetupWindow ends by calling the selection handler
 * itself, so settings, list and icon agree from the start.
 */
#include "app/mvhtmlexporterthemepage.h"

#include "app/mvhtmlexportsettings.h"
#include "platform/owl/TComboBox.h"
#include "platform/win/commctrl.h"
#include "platform/win/mviconfile.h"
#include "platform/win/unicode.h"

namespace {

// A theme's name in the list: its file name without ".css".
mvstring ThemeName(const mvstring& file) {
    mvstring name = file;
    name.Replace(mvstring(mvhtmlexportsettings::ThemeExtension), mvstring());
    return name;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvhtmlexporterthemepage, mvhtmlexporterpage)
    EV_CBN_SELCHANGE(mvhtmlexporterthemepage::ThemeId, CbnSelChangeTheme),
    EV_NOTIFY(0, PSN_APPLY, EvApply),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvhtmlexporterthemepage::mvhtmlexporterthemepage(mvhtmlexportsettings& settings, TPropertySheet* sheet,
                                                 TModule* module)
    : mvhtmlexporterpage(settings, sheet, ResourceId, module), theme_(new TComboBox(this, ThemeId)) {}

mvhtmlexporterthemepage::~mvhtmlexporterthemepage() {
    // The window is destroyed before the icon, because its preview control still shows that icon.
    if (GetHandle() != nullptr) {
        DestroyWindow(GetHandle());
    }
    if (icon_ != nullptr) {
        DestroyIcon(icon_);
    }
}

// Overridden operations

// The stored theme is chosen when it is still there, else the first one,
// and the choice shown is the one stored.
void mvhtmlexporterthemepage::SetupWindow() {
    mvhtmlexporterpage::SetupWindow();
    FillThemeList();
    // The list holds names without their extension, so the stored file name is shortened the same
    // way before the search. "Blue.css" is looked up as "Blue".
    const int stored = theme_->FindExactString(ThemeName(settings_.ThemeFile).GetText());
    theme_->SetSelIndex(stored >= 0 ? stored : 0);
    CbnSelChangeTheme();
}

// New operations

void mvhtmlexporterthemepage::FillThemeList() {
    // Clearing first lets the list be filled again without doubling its entries.
    theme_->ClearList();
    for (const mvstring& file : settings_.ListThemes()) {
        theme_->AddString(ThemeName(file).GetText());
    }
}

int mvhtmlexporterthemepage::ShowThemePreview() {
    // A stored "Blue.css" leads to "Blue.ico" in the templates folder. An empty theme name skips
    // the loading and clears the preview.
    mvstring file = settings_.ThemeFile;
    file.Replace(mvstring(mvhtmlexportsettings::ThemeExtension),
                 mvstring(mvhtmlexportsettings::IconExtension));
    const std::u16string path = Utf8ToUtf16((settings_.GetTemplatesFolder() / file.ToUtf8()).string());
    auto* icon = file.IsEmpty() ? nullptr
                                : static_cast<HICON>(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 0, 0,
                                                                LR_LOADFROMFILE | LR_SHARED));
    // The control gets the new icon, or none, before the old one is destroyed, so it is never left
    // drawing a destroyed icon.
    SendDlgItemMessage(PreviewId, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    if (icon_ != nullptr) {
        DestroyIcon(icon_);
    }
    icon_ = icon;
    return icon != nullptr ? 1 : 0;
}

// Handlers

void mvhtmlexporterthemepage::CbnSelChangeTheme() {
    const int selected = theme_->GetSelIndex();
    // With no selection, as in an empty list, the stored theme and the preview stay as they are.
    if (selected < 0) {
        return;
    }
    settings_.ThemeFile =
        mvstring(theme_->GetString(selected)) + mvstring(mvhtmlexportsettings::ThemeExtension);
    ShowThemePreview();
}

LRESULT mvhtmlexporterthemepage::EvApply(PSHNOTIFY& notify) {
    // There is nothing to store here, as the selection handler has already done it.
    return FinishApply(notify);
}
