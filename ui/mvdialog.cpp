#include "ui/mvdialog.h"

#include <cmath>
#include <concepts>

#include "app/TMVantaApp.h"
#include "core/mvstringlocale.h"
#include "platform/owl/TApplication.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TScreenDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "platform/win/mvdialogrecord.h"
#include "platform/win/resource.h"
#include "ui/mvsavedtoolwindow.h"

namespace {

constexpr int ReferenceDpi = 96;

// The program's application answers help requests once it is the class
// library's application object with its help service; any other
// application, and none, leaves the request unanswered.
template <class Application> void ShowContextHelpThrough(TApplication* application, int topic) {
    if constexpr (std::derived_from<Application, TApplication> &&
                  requires(Application & program, int id) { program.ShowContextHelp(id); }) {
        if (auto* program = dynamic_cast<Application*>(application)) {
            program->ShowContextHelp(topic);
        }
    }
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvdialog, TDialog)
    EV_WM_SYSCOMMAND,
    EV_COMMAND(IDHELP, CmHelp),
END_RESPONSE_TABLE;
// clang-format on

mvdialog::mvdialog(TWindow* parent, TResId resId, TModule* module) : TDialog(parent, resId, module) {
    SetModule(ResourceModule(module, languageModule_));
}

mvdialog::mvdialog(StreamableInit) : TDialog(nullptr, TResId()) {}

mvdialog::~mvdialog() {
    // The window goes first: its controls may still be drawing with the font.
    Destroy(IDCANCEL);
}

void mvdialog::SetupWindow() {
    TDialog::SetupWindow();
    font_ = CreateCommonFont(GetHandle());
}

bool mvdialog::EvInitDialog(HWND focus) {
    initialFocusSet_ = false;
    TDialog::EvInitDialog(focus);
    return !initialFocusSet_;
}

// New operations

void mvdialog::SetInitialFocus(TWindow& control) {
    control.SetFocus();
    initialFocusSet_ = true;
}

void mvdialog::SetControlFont(HWND control) {
    SetControlFont(font_.get(), control);
}

void mvdialog::SetRightToLeftControlFonts(std::initializer_list<int> ids) {
    if (!IsRightToLeftInterface()) {
        return;
    }
    for (int id : ids) {
        SetControlFont(GetDlgItem(id));
    }
}

void mvdialog::ScaleRectForDpi(TRect& rect) {
    TScreenDC screen;
    if (screen.GetDeviceCaps(LOGPIXELSX) <= ReferenceDpi &&
        screen.GetDeviceCaps(LOGPIXELSY) <= ReferenceDpi) {
        return;
    }
    const mvdialogrecord* record = mvdialogrecord::Find(GetHandle());
    if (record == nullptr) {
        return;
    }
    rect =
        ScaleRect(rect, TSize(record->baseUnits.alphabetWidth, record->baseUnits.height), BaseUnitsAt96Dpi());
}

bool mvdialog::IsOwnKeyDown(const MSG& msg) const {
    return msg.message == WM_KEYDOWN && GetHandle() != nullptr &&
           (msg.hwnd == GetHandle() || IsChild(GetHandle(), msg.hwnd));
}

TModule* mvdialog::ResourceModule(TModule* module, std::unique_ptr<TModule>& holder) {
    if (module != nullptr) {
        return module;
    }
    holder = std::make_unique<TModule>(u"", GetLanguageModule());
    return holder.get();
}

std::unique_ptr<TFont> mvdialog::CreateCommonFont(HWND window, int points) {
    TClientDC dc(window);
    const int height = -MulDiv(points, dc.GetDeviceCaps(LOGPIXELSY), 72);
    return std::make_unique<TFont>(CommonFontFace, height, 0, 0, 0, FW_NORMAL, DEFAULT_PITCH | FF_DONTCARE, 0,
                                   0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   DEFAULT_QUALITY);
}

void mvdialog::SetControlFont(const TFont* font, HWND control) {
    if (font != nullptr && control != nullptr) {
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font->GetHandle()), 0);
    }
}

void mvdialog::ShowHelpTopic(const TWindow& window, int topic) {
    ShowContextHelpThrough<TMVantaApp>(window.GetApplication(), topic);
}

bool mvdialog::IsContextHelpCommand(UINT command) {
    // The low four bits of a system command are the system's own.
    return (command & 0xFFF0) == SC_CONTEXTHELP;
}

TRect mvdialog::ScaleRect(const TRect& rect, const TSize& baseUnits, const TSize& baseUnitsAt96Dpi) {
    if (baseUnitsAt96Dpi.cx <= 0 || baseUnitsAt96Dpi.cy <= 0) {
        return rect;
    }
    const double fx = static_cast<double>(baseUnits.cx) / baseUnitsAt96Dpi.cx;
    const double fy = static_cast<double>(baseUnits.cy) / baseUnitsAt96Dpi.cy;
    auto scaled = [](LONG value, double factor) { return static_cast<int>(std::trunc(value * factor)); };
    return TRect(scaled(rect.left, fx), scaled(rect.top, fy), scaled(rect.right, fx),
                 scaled(rect.bottom, fy));
}

void mvdialog::EvSysCommand(UINT command, const TPoint&) {
    if (IsContextHelpCommand(command)) {
        ShowHelpTopic(*this, GetHelpTopic());
        return;
    }
    DefaultProcessing();
}

void mvdialog::CmHelp() {
    ShowHelpTopic(*this, GetHelpTopic());
}

// Helpers

// As wide as the font's alphabet and as high as its line, the units that
// place the dialog's controls (mvbaseunits).
TSize mvdialog::BaseUnitsAt96Dpi() const {
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    LOGFONTW description;
    const mvdialogrecord* record = mvdialogrecord::Find(GetHandle());
    if ((GetStyle() & DS_SETFONT) == 0 || font == nullptr ||
        GetObjectW(font, sizeof description, &description) == 0) {
        // The system font keeps its size at every resolution, and so does the dialog.
        return record != nullptr ? TSize(record->baseUnits.alphabetWidth, record->baseUnits.height) : TSize();
    }
    TScreenDC screen;
    description.lfHeight = MulDiv(description.lfHeight, ReferenceDpi, screen.GetDeviceCaps(LOGPIXELSY));
    const TFont reference(description);
    const mvbaseunits units = mvdialogrecord::BaseUnitsOf(reference.GetHandle());
    return TSize(units.alphabetWidth, units.height);
}

// Persistence
//
// The mvdialog part of a streamed tool window, version 1 (the version word
// comes first, written by the tool window's writer):
//   word32 visible (1 or 0)
//   only when visible: the window rectangle on the screen (TRect)
// Reading shows and moves nothing: a window on the screen stays as it is.
// A window not yet on the screen keeps the values as its creation
// attributes (mvsavedtoolwindow), so that an owner that shows its window
// again on opening can put it back where it stood.

void mvdialog::Streamer::Write(opstream& os) const {
    const mvdialog& dialog = *GetObject();
    const bool visible =
        dialog.IsFlagSet(wfFullyCreated) &&
        (dialog.GetHandle() != nullptr ? dialog.IsWindowVisible() : (dialog.Attr.Style & WS_VISIBLE) != 0);
    os.writeWord32(visible ? 1 : 0);
    if (visible) {
        os << dialog.GetWindowRect();
    }
}

int mvdialog::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvdialog& dialog = *GetObject();
    if (is.readWord32() == 0) {
        mvKeepSavedToolWindowPlace(dialog, nullptr);
        return is.result();
    }
    TRect place;
    is >> place;
    if (is.good()) {
        mvKeepSavedToolWindowPlace(dialog, &place);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvdialog);

mvstring mvdialog::CaptionForPage(const mvstring& text, const TWindow* page) {
    std::u16string title = page != nullptr ? page->GetWindowText() : std::u16string();
    if (title.empty() && page != nullptr && page->GetParentO() != nullptr) {
        title = page->GetParentO()->GetWindowText();
    }
    return title.empty() ? text
                         : text + mvstring(u" - [") + mvstring(std::u16string_view(title)) + mvstring(u"]");
}
