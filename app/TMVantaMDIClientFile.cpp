// The file side of the MDI client: the Open and Save As dialogs, opening a
// page file into a new page of the kind its frame names, saving the active
// page, and reading it again from its file. Saving always goes through the
// page's safe writer (the old file stays whole when a write fails), and
// reading into an open page checks the frame and keeps the page when the
// file is not a page of its kind.
#include <algorithm>
#include <filesystem>
#include <new>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIClient.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/mvappresults.h"
#include "app/mvhtmlexportsettings.h"
#include "app/mvpagefile.h"
#include "core/mvfileinstream.h"
#include "core/mvresults.h"
#include "platform/owl/TMDIChild.h"
#include "platform/owl/TOpenSaveDialog.h"
#include "platform/win/registry.h"
#include "platform/win/unicode.h"

namespace {

constexpr int AllPageFilesId = 16235;
constexpr int AllFilesId = 16234;
// What an opened page takes of the preferences: its own accuracy and angle unit stay.
constexpr int OpenedPagePreferences = 0x93;

std::filesystem::path PathOf(const mvstring& text) {
    return std::filesystem::path(text.ToUtf8());
}

// The file name without folder and extension.
mvstring StemOf(const mvstring& path) {
    return mvstring::FromUtf8(PathOf(path).stem().string());
}

std::u16string FilterPart(int textId, std::u16string_view patterns) {
    const mvstring text = mvstring::LoadLanguageText(textId);
    return std::u16string(text.View()) + u" (" + std::u16string(patterns) + u")|" + std::u16string(patterns) +
           u"|";
}

} // namespace

// Every page file the program reads: each kind's own and the older ones.
std::u16string TMVantaApp::PageFileFilter() {
    return FilterPart(AllPageFilesId, mvpagefile::PageFilePatterns()) + FilterPart(AllFilesId, u"*.*");
}

std::u16string TMVantaApp::PageFileExtension() {
    return std::u16string(mvpagefile::GetKindTag(mvpagefile::GraphPage));
}

void TMVantaApp::RememberPageFolder(const mvstring& pageFile) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(PathOf(pageFile), error).parent_path();
    if (error || folder.empty()) {
        return;
    }
    FileDialogData.InitialDir = Utf8ToUtf16(folder.string());
    const std::u16string keyPath = std::u16string(ApplicationKey) + std::u16string(PageFolderSubkey);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    const std::u16string& text = FileDialogData.InitialDir;
    RegSetValueExW(key, PageFolderValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
}

void TMVantaApp::LoadPageFolder() {
    const std::u16string keyPath = std::u16string(ApplicationKey) + std::u16string(PageFolderSubkey);
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    DWORD type = REG_NONE;
    DWORD size = 0;
    std::u16string text;
    if (RegQueryValueExW(key, PageFolderValue, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_SZ && size >= sizeof(char16_t)) {
        text.resize(size / sizeof(char16_t));
        if (RegQueryValueExW(key, PageFolderValue, nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                             &size) != ERROR_SUCCESS) {
            text.clear();
        }
        text.resize(std::min(text.size(), text.find(u'\0')));
    }
    RegCloseKey(key);
    std::error_code error;
    // A folder removed since is no place to start.
    if (!text.empty() && std::filesystem::is_directory(PathOf(mvstring(text)), error)) {
        FileDialogData.InitialDir = text;
    }
}

void TMVantaMDIClient::CmOpen() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    TOpenSaveDialog::TData& data = application->FileDialogData;
    data.FileName.clear();
    data.Filter = TMVantaApp::PageFileFilter();
    data.DefExt = TMVantaApp::PageFileExtension();
    if (TFileOpenDialog(this, data).Execute() == IDOK) {
        OpenPage(nullptr);
    }
}

int TMVantaMDIClient::OpenPage(const mvstring* path) {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return 0;
    }
    if (path != nullptr) {
        application->FileDialogData.FileName = std::u16string(path->View());
    }
    const mvstring file(application->FileDialogData.FileName);
    if (TMDIChild* open = ChildOfFile(file)) {
        ActivateChild(open);
        application->RecentFiles.SaveMenuChoice(file.View());
        return 1;
    }
    if (GetMDIChildren().empty() && AngleGadget == nullptr) {
        CreateStatusGadgets();
    }
    const mvstring& configured = application->Configuration.TitleBarText;
    mvstring failure;
    const int result = ReadNewPage(file, configured.IsEmpty() ? StemOf(file) : configured, failure);
    if (result < 1 && GetMDIChildren().empty()) {
        RemoveStatusGadgets();
    }
    if (result < 0) {
        ReportError(result, &failure);
    }
    return result;
}

// A file names an open page when both are the same file, however the paths
// reach it.
TMDIChild* TMVantaMDIClient::ChildOfFile(const mvstring& path) const {
    for (TMDIChild* child : GetMDIChildren()) {
        const TMVantaMDIBaseChild* page = PageOf(child);
        std::error_code error;
        if (page != nullptr && !page->PageFilePath.IsEmpty() &&
            std::filesystem::equivalent(PathOf(page->PageFilePath), PathOf(path), error)) {
            return child;
        }
    }
    return nullptr;
}

// The body is read before the page's window exists; a page that fails is
// never shown.
int TMVantaMDIClient::ReadNewPage(const mvstring& path, const mvstring& title, mvstring& failure) {
    try {
        std::unique_ptr<mvfileinstream> stream;
        mvpagefile::TFrame frame;
        int systemError = 0;
        if (const int opened = mvpagefile::OpenFile(path, stream, frame, &systemError); opened < 1) {
            failure = mvpagefile::FailureText(opened, stream.get(), systemError);
            return opened;
        }
        const TPageKind* kind = KindOfFile(static_cast<int>(frame.Kind));
        if (kind == nullptr) {
            return MV_PAGE_WRONG_KIND;
        }
        std::unique_ptr<TMVantaMDIBaseChild> page(kind->make());
        page->CommandBars = CommandBars;
        if (const int read = page->ReadPage(*stream, frame.Version); read < 1) {
            const int code = mvpagefile::ReadFailure(true, frame, read);
            failure = mvpagefile::FailureText(code, stream.get());
            return code;
        }
        const mvstring leftOut = mvpagefile::LeftOutText(*stream);
        stream.reset();
        if (page->TakesPreferencesBeforeWindow()) {
            ApplyOpenedPagePreferences(*page);
        }
        auto* child = new TMDIChild(*this, title.GetText(), page.get());
        TMVantaMDIBaseChild* shown = page.release();
        child->SetIcon(GetApplication(), kind->icon);
        child->SetIconSm(GetApplication(), kind->icon);
        try {
            if (!ShowChild(*child)) {
                return MV_PAGE_NOT_OPENED;
            }
        } catch (int code) {
            // The page said why itself (a 3D page without a device).
            DiscardChild(child);
            return code < 0 ? 0 : MV_PAGE_NOT_OPENED;
        }
        ShowOpenedPage(*shown, path);
        // What was left out is lost when the page is saved: the page counts
        // as changed, so that saving it is the user's choice.
        if (mvpagefile::ReportLeftOut(HWindow, leftOut)) {
            shown->Modified = 1;
        }
        return 1;
    } catch (const std::bad_alloc&) {
        return MV_PAGE_OUT_OF_MEMORY;
    }
}

void TMVantaMDIClient::ApplyOpenedPagePreferences(TMVantaMDIBaseChild& page) {
    if (const TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        page.ApplyPreferences(application->Preferences, false, OpenedPagePreferences);
    }
}

void TMVantaMDIClient::ShowOpenedPage(TMVantaMDIBaseChild& page, const mvstring& path) {
    page.PageFilePath = path;
    if (!page.TakesPreferencesBeforeWindow()) {
        ApplyOpenedPagePreferences(page);
    }
    page.RecordOpenedPage();
    page.ShowAccuracyStatus();
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject(); application != nullptr) {
        application->RecentFiles.SaveMenuChoice(path.View());
        application->RememberPageFolder(path);
    }
}

void TMVantaMDIClient::CmSave() {
    TMVantaMDIBaseChild* page = GetActivePage();
    if (TMVantaApp::GetApplicationObject() == nullptr || page == nullptr) {
        return;
    }
    if (page->PageFilePath.IsEmpty()) {
        CmSaveAs();
        return;
    }
    page->SavePageFile();
}

// A page is saved under its kind's extension, the one the desktop knows the
// kind by; the page file is also what a web page's control downloads.
void TMVantaMDIClient::CmSaveAs() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    TMDIChild* child = GetActiveMDIChild();
    TMVantaMDIBaseChild* page = PageOf(child);
    if (application == nullptr || page == nullptr) {
        return;
    }
    const std::u16string tag(page->GetPageKindTag().View());
    TOpenSaveDialog::TData& data = application->FileDialogData;
    data.FileName = child->GetWindowText();
    data.Filter = FilterPart(AllPageFilesId, u"*." + tag) + FilterPart(AllFilesId, u"*.*");
    data.DefExt = tag;
    if (TFileSaveDialog(this, data).Execute() != IDOK) {
        return;
    }
    page->PageFilePath = mvstring(data.FileName);
    if (page->SavePageFile() >= 1) {
        child->SetCaption(StemOf(page->PageFilePath).GetText());
        RenameInWindowList(*child);
        UpdateFrameTitle();
    }
}

// The settings live for one run of the dialog; the exporter keeps them
// under the application key.
void TMVantaMDIClient::CmExportWebPage() {
    TMVantaMDIBaseChild* page = GetActivePage();
    if (TMVantaApp::GetApplicationObject() == nullptr || page == nullptr) {
        return;
    }
    mvhtmlexportsettings settings(page);
    settings.ApplicationKey = mvstring(TMVantaApp::ApplicationKey);
    settings.LoadSettings();
    ExecuteHtmlExportDialog(settings, this);
}

void TMVantaMDIClient::CmRefreshCurrentPage() {
    TMVantaMDIBaseChild* page = GetActivePage();
    if (TMVantaApp::GetApplicationObject() == nullptr || page == nullptr || page->PageFilePath.IsEmpty()) {
        return;
    }
    if (page->ReadPageFile(page->PageFilePath) >= 1) {
        page->SendMessage(TMVantaMDIGraphChild::PageReloadedMessage, TMVantaMDIBaseChild::ReloadedFromFile);
    }
}

void TMVantaMDIClient::ReportError(int code, const mvstring* text) {
    mvpagefile::ReportError(HWindow, code, MV_PAGE_NOT_OPENED, text);
}
