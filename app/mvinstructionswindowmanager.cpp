/*
 * Picks, creates and reuses the window that fits an instructions file, and remembers in
 * currentKind_ which kind was last opened with success. Open chooses a helper by extension; the
 * helper gets its window from MakeWindow, loads the file by its canonical name and then updates
 * the kind. OpenAndShow builds on that to hide and show windows. Ownership is split by parent: the
 * destructor deletes parentless windows, while the others are unbound and left to their parent. A
 * window that goes first clears its pointer here through its link and Forget.
 */
#include "app/mvinstructionswindowmanager.h"

#include <filesystem>

#include "app/mvappresults.h"
#include "app/mvchminstructionswindow.h"
#include "app/mvhtmlinstructionswindow.h"
#include "app/mvrtfinstructionswindow.h"
#include "core/mvresults.h"
#include "platform/win/mvtoolwindowplace.h"

namespace {

constexpr int InstructionsCaptionString = 16077;
constexpr int InstructionsWidth = 440;
constexpr int InstructionsHeight = 500;

// The extension of a file name, lower case, with its dot ("" when none).
std::u16string ExtensionOf(const mvstring& fileName) {
    std::u16string_view name = fileName.View();
    const size_t dot = name.find_last_of(u'.');
    const size_t separator = name.find_last_of(u"/\\");
    // A dot before the last separator belongs to a folder: in "C:\v1.2\readme" the dot is at 5 and
    // the separator at 7, so there is no extension.
    if (dot == std::u16string_view::npos || (separator != std::u16string_view::npos && dot < separator)) {
        return {};
    }
    std::u16string extension(name.substr(dot));
    for (char16_t& c : extension) {
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return extension;
}

// The absolute form of a file name, "." and ".." resolved.
mvstring CanonicalName(const mvstring& fileName) {
    // An empty name must stay empty, because OpenInEditor passes one on to ask for a new untitled
    // text.
    if (fileName.IsEmpty()) {
        return fileName;
    }
    std::error_code ignored;
    // This overload reports failure with an empty path instead of throwing a filesystem error. The
    // cleanup works on the text alone, so links are not followed: with /data as current folder,
    // "x/../a.rtf" becomes "/data/a.rtf".
    const std::filesystem::path path =
        std::filesystem::absolute(fileName.ToUtf8(), ignored).lexically_normal();
    return mvstring::FromUtf8(path.string());
}

bool IsShown(const TWindow* window) {
    return window != nullptr && window->IsWindow() && window->IsWindowVisible();
}

void HideIfShown(TWindow* window) {
    if (IsShown(window)) {
        window->ShowWindow(SW_HIDE);
    }
}

// Windows of no parent are the manager's own; the others go with their parent.
template <class Window> void Release(Window*& window) {
    if (window == nullptr) {
        return;
    }
    // Unbinding comes before the delete, or the link's destructor would call Forget on the manager
    // in the middle of this release. A window that outlives the manager needs it too, since its
    // link would otherwise call a manager that is gone.
    window->ManagerLink.Bind(nullptr, nullptr);
    if (window->GetParentO() == nullptr) {
        delete window;
    }
    window = nullptr;
}

// How short a window of its own may be made to keep clear of tool windows.
constexpr int ShortestInstructions = 240;

// A window of its own opens as tool windows do, from the workspace's
// corner, made shorter where that keeps it clear of the others.
void PlaceBelowBars(TWindow& window, TWindow* parent) {
    // Positions here are for popups; a window whose style lacks WS_POPUP keeps the place it was
    // given.
    if ((window.Attr.Style & WS_POPUP) == 0) {
        return;
    }
    const RECT place = mvPlaceOwnedToolWindow(
        parent != nullptr && parent->IsWindow() ? parent->GetHandle() : nullptr,
        {window.Attr.W, window.Attr.H}, {window.Attr.X, window.Attr.Y}, nullptr, ShortestInstructions);
    // The width is left as it was; the position and the height are taken from the computed place.
    window.Attr.X = place.left;
    window.Attr.Y = place.top;
    window.Attr.H = place.bottom - place.top;
}

} // namespace

void mvPrepareInstructionsWindow(TWindow& window) {
    window.Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    window.Attr.X = 0;
    window.Attr.Y = 0;
    window.Attr.W = InstructionsWidth;
    window.Attr.H = InstructionsHeight;
    window.SetBkgndColor(TColor(GetSysColor(COLOR_BTNFACE)));
    const mvstring caption = mvstring::LoadLanguageText(InstructionsCaptionString);
    // Without the language text the window keeps the caption it was constructed with.
    if (!caption.IsEmpty()) {
        window.SetCaption(caption.GetText());
    }
}

mvinstructionswindowlink::~mvinstructionswindowlink() {
    // The manager is null when the window was never bound or when Release has already unbound it.
    if (manager_ != nullptr) {
        manager_->Forget(window_);
    }
}

mvinstructionswindowmanager::~mvinstructionswindowmanager() {
    Release(rtfViewer_);
    Release(rtfEditor_);
    Release(chmWindow_);
    Release(htmlWindow_);
}

// The window of a kind, made for parent on first need, and created.
template <class Window, class... Arguments>
bool mvinstructionswindowmanager::MakeWindow(Window*& window, TWindow* parent, Arguments... arguments) {
    // The parent counts when the object is made; a later call with another parent reuses the same
    // window. An object whose system window is gone is kept and created again below.
    if (window == nullptr) {
        window = new (std::nothrow) Window(parent, arguments...);
        if (window == nullptr) {
            return false;
        }
        window->ManagerLink.Bind(this, window);
    }
    if (window->IsWindow()) {
        return true;
    }
    // The place goes into Attr, which Create reads, so this must come first. If Create fails the
    // object stays, and the next call tries again.
    PlaceBelowBars(*window, parent);
    return window->Create();
}

int mvinstructionswindowmanager::Open(TWindow* parent, const mvstring& fileName) {
    const std::u16string extension = ExtensionOf(fileName);
    if (extension == u".rtf") {
        return OpenRtf(parent, fileName);
    }
    if (extension == u".chm") {
        return OpenChm(parent, fileName);
    }
    if (extension == u".htm" || extension == u".html") {
        return OpenHtml(parent, fileName);
    }
    return MV_INSTRUCTIONS_NOT_VALID;
}

int mvinstructionswindowmanager::OpenAndShow(TWindow* parent, const mvstring& fileName, bool show) {
    const int result = Open(parent, fileName);
    // On failure currentKind_ still names the earlier kind, so going on would show or hide a
    // window that has nothing to do with this file.
    if (result <= 0) {
        return result;
    }
    TWindow* current = GetCurrentWindow();
    if (!show) {
        HideIfShown(current);
        return result;
    }
    switch (currentKind_) {
    // The editor also records this kind when it opens a file, so it is hidden here to leave the
    // viewer as the RTF window on show.
    case KIND_RTF_VIEWER:
        // A visible HTML window stays.
        HideIfShown(rtfEditor_);
        HideIfShown(chmWindow_);
        break;
    case KIND_CHM:
        HideIfShown(rtfViewer_);
        HideIfShown(htmlWindow_);
        break;
    case KIND_HTML:
        HideIfShown(rtfViewer_);
        HideIfShown(chmWindow_);
        break;
    default:
        return MV_INSTRUCTIONS_NOT_VALID;
    }
    if (current == nullptr) {
        return MV_OUT_OF_MEMORY;
    }
    if (!current->IsWindowVisible()) {
        current->ShowWindow(SW_SHOW);
    }
    return result;
}

bool mvinstructionswindowmanager::IsCurrentVisible() const {
    return IsShown(GetCurrentWindow());
}

TWindow* mvinstructionswindowmanager::GetCurrentWindow() const {
    // The kind starts as the RTF viewer, so before the first opening this gives the viewer's null
    // pointer. It also gives null after the current window was forgotten, as Forget leaves the
    // kind alone.
    switch (currentKind_) {
    case KIND_RTF_VIEWER:
        return rtfViewer_;
    case KIND_CHM:
        return chmWindow_;
    case KIND_HTML:
        return htmlWindow_;
    default:
        return nullptr;
    }
}

void mvinstructionswindowmanager::Forget(const TWindow* window) {
    // The call comes from the link's destructor, while the window is being destroyed, so the
    // pointer may be compared but not used to reach the window.
    if (window == rtfViewer_) {
        rtfViewer_ = nullptr;
    }
    if (window == rtfEditor_) {
        rtfEditor_ = nullptr;
    }
    if (window == chmWindow_) {
        chmWindow_ = nullptr;
    }
    if (window == htmlWindow_) {
        htmlWindow_ = nullptr;
    }
}

int mvinstructionswindowmanager::OpenInEditor(TWindow* parent, const mvstring& fileName) {
    // An empty name has no extension and would fail the test, so it is let through first as the
    // request for a new text.
    if (!fileName.IsEmpty() && ExtensionOf(fileName) != u".rtf") {
        return MV_INSTRUCTIONS_NOT_VALID;
    }
    if (!MakeWindow(rtfEditor_, parent, uint32_t{0})) {
        // MakeWindow gives false both when allocation fails and when the system window cannot be
        // created; callers report the two alike.
        return MV_OUT_OF_MEMORY;
    }
    const int result = rtfEditor_->OpenFile(CanonicalName(fileName), false);
    if (result > 0) {
        if (!rtfEditor_->IsWindowVisible()) {
            rtfEditor_->ShowWindow(SW_SHOW);
        }
        currentKind_ = KIND_RTF_VIEWER;
    }
    return result;
}

int mvinstructionswindowmanager::OpenRtf(TWindow* parent, const mvstring& fileName) {
    if (!MakeWindow(rtfViewer_, parent)) {
        return MV_OUT_OF_MEMORY;
    }
    const int result = rtfViewer_->OpenFile(CanonicalName(fileName), true);
    // The kind changes after a successful load, so a file that fails to open leaves the previous
    // window current.
    if (result > 0) {
        currentKind_ = KIND_RTF_VIEWER;
    }
    return result;
}

int mvinstructionswindowmanager::OpenChm(TWindow* parent, const mvstring& fileName) {
    if (!MakeWindow(chmWindow_, parent)) {
        return MV_OUT_OF_MEMORY;
    }
    const int result = chmWindow_->OpenFile(CanonicalName(fileName));
    if (result > 0) {
        currentKind_ = KIND_CHM;
    }
    return result;
}

int mvinstructionswindowmanager::OpenHtml(TWindow* parent, const mvstring& fileName) {
    if (!MakeWindow(htmlWindow_, parent)) {
        return MV_OUT_OF_MEMORY;
    }
    // A refused address or a missing browser gives 0, which OpenAndShow treats as a failure. A
    // result of 1 says that loading has started, not that the page has arrived.
    if (!htmlWindow_->Navigate(CanonicalName(fileName))) {
        return 0;
    }
    currentKind_ = KIND_HTML;
    return 1;
}
