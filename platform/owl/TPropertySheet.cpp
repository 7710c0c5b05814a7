/*
 * Builds a tabbed dialog in memory and runs its pages as child dialogs. Execute or Create makes
 * the window from BuildTemplate, BindingProcedure ties the new window to its object, and
 * SetupWindow then adds the tabs, sizes everything and shows the start page. After that, tab
 * clicks and SelectPage both go through LeaveCurrentPage and then ShowPage, while OK and Apply Now
 * go through ApplyPages. The index current_ links these paths: it changes when a page has been
 * shown or removed, not when one is hidden.
 */
#include "platform/owl/TPropertySheet.h"

#include <algorithm>

#include "platform/owl/TModule.h"
#include "platform/owl/TPropertyPage.h"
#include "platform/win/ctltab.h"
#include "platform/win/module.h"
#include "platform/win/mvdialogtemplate.h"
#include "platform/win/resource.h"

namespace {

// The sheet's spacing and button size, in dialog units.
constexpr int MarginUnits = 4;
constexpr int ButtonWidthUnits = 50;
constexpr int ButtonHeightUnits = 14;

// One entry of the button row. BuildTemplate and LayOut both walk the same table with the same
// HasButton test, so the buttons made are the ones placed.
struct mvsheetbutton {
    int id;
    LPCWSTR text;
    DWORD style;
};

// Left to right along the bottom edge. Apply Now waits to be enabled, as
// when no page has changed yet.
constexpr mvsheetbutton SheetButtons[] = {
    {IDOK, u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {IDCANCEL, u"Cancel", BS_PUSHBUTTON | WS_TABSTOP},
    {TPropertySheet::ApplyNowId, u"&Apply", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED},
    {IDHELP, u"Help", BS_PUSHBUTTON | WS_TABSTOP},
};

// The sheet or page being made; the dialog manager's first call binds it.
template <class T> T*& PendingOf() {
    // One slot for each T, so a page made while its sheet is still being set up does not disturb
    // the sheet's slot.
    static T* pending = nullptr;
    return pending;
}

// Names the object that the next new window belongs to, for the length of one creation call.
// Restoring the previous value lets creations nest, and clears the slot if the call fails before a
// window was bound.
template <class T> class PendingPageScope {
public:
    explicit PendingPageScope(T* dialog) : previous_(PendingOf<T>()) { PendingOf<T>() = dialog; }
    ~PendingPageScope() { PendingOf<T>() = previous_; }
    PendingPageScope(const PendingPageScope&) = delete;
    PendingPageScope& operator=(const PendingPageScope&) = delete;

private:
    T* previous_;
};

mvdialogitem SheetItem(LPCWSTR className, LPCWSTR text, int id, DWORD style) {
    mvdialogitem item;
    item.className = className;
    item.text = text;
    item.id = id;
    item.style = WS_CHILD | WS_VISIBLE | style;
    return item;
}

// A size in the dialog's units, in pixels.
SIZE Pixels(HWND dialog, int widthUnits, int heightUnits) {
    RECT rect{0, 0, widthUnits, heightUnits};
    MapDialogRect(dialog, &rect);
    return {rect.right, rect.bottom};
}

// Falls back both when there is no module and when the module has no handle.
HINSTANCE ModuleOr(const TModule* module, HINSTANCE fallback) {
    HINSTANCE instance = module != nullptr ? module->GetHandle() : nullptr;
    return instance != nullptr ? instance : fallback;
}

// Makes a page template a child of the sheet: no frame, caption or place of its own.
void MakeChildTemplate(mvdialogtemplate& dialog) {
    // WS_VISIBLE is dropped so that the page stays hidden until ShowPage has put it in place.
    // DS_CONTROL, added below, lets the Tab key move between the sheet's controls and the page's.
    constexpr DWORD Dropped = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | WS_DISABLED |
                              DS_MODALFRAME | DS_CENTER | DS_SYSMODAL | DS_CONTEXTHELP;
    dialog.style = (dialog.style & ~Dropped) | WS_CHILD | DS_CONTROL;
    dialog.exStyle &= ~(WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP);
    dialog.x = 0;
    dialog.y = 0;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TPropertySheet, TDialog)
    EV_COMMAND(IDOK, CmOk),
    EV_COMMAND(IDCANCEL, CmCancel),
    EV_BN_CLICKED(IDHELP, CmHelpButton),
    EV_BN_CLICKED(ApplyNowId, CmApplyNow),
    EV_NOTIFY(TabControlId, TCN_SELCHANGING, EvTabSelChanging),
    EV_NOTIFY(TabControlId, TCN_SELCHANGE, EvTabSelChange),
END_RESPONSE_TABLE;
// clang-format on

TPropertySheet::TPropertySheet(TWindow* parent, LPCWSTR title, UINT startPage, bool isWizard, uint32_t flags,
                               TModule* module)
    : TDialog(parent, TResId(), module), sheetTitle_(title != nullptr ? title : u""), startPage_(startPage),
      flags_(flags | (isWizard ? PSH_WIZARD : 0)) {}

TPropertySheet::~TPropertySheet() {
    // The pages are children and go with the sheet; they must not reach back.
    for (TPropertyPage* page : pages_) {
        // A page's destructor calls RemovePage while sheet_ is set. By the time the base class
        // deletes the children, pages_ is already destroyed, so the link must be cut here.
        page->sheet_ = nullptr;
    }
}

// Returns the code the dialog was ended with, or -1 at once if the sheet already has a window. The
// template record and the pending scope must both live through the call, which lasts until the
// sheet closes.
int TPropertySheet::Execute() {
    if (GetHandle() != nullptr) {
        return -1;
    }
    const std::vector<BYTE> record = BuildTemplate();
    HWND owner = GetParentO() != nullptr ? GetParentO()->GetHandle() : nullptr;
    SetFlag(wfModal);
    PendingPageScope<TPropertySheet> pending(this);
    const INT_PTR result =
        DialogBoxIndirectParamW(Instance(), reinterpret_cast<LPCDLGTEMPLATEW>(record.data()), owner,
                                BindingProcedure<TPropertySheet>, reinterpret_cast<LPARAM>(this));
    ClearFlag(wfModal);
    return static_cast<int>(result);
}

// Modeless counterpart of Execute. A sheet that already has a window counts as success here.
bool TPropertySheet::Create() {
    if (GetHandle() != nullptr) {
        return true;
    }
    const std::vector<BYTE> record = BuildTemplate();
    HWND owner = GetParentO() != nullptr ? GetParentO()->GetHandle() : nullptr;
    PendingPageScope<TPropertySheet> pending(this);
    return CreateDialogIndirectParamW(Instance(), reinterpret_cast<LPCDLGTEMPLATEW>(record.data()), owner,
                                      BindingProcedure<TPropertySheet>,
                                      reinterpret_cast<LPARAM>(this)) != nullptr;
}

// Runs once the sheet's window exists. The tabs go in before LayOut because TCM_ADJUSTRECT depends
// on the height of the tab row, and LayOut comes before ShowPage because the page is placed by the
// tab control's final rectangle.
void TPropertySheet::SetupWindow() {
    TDialog::SetupWindow();
    HWND tab = GetTabControl();
    for (TPropertyPage* page : pages_) {
        std::u16string title = page->GetPageTitle();
        mvdialogtemplate dialog;
        // The template is read only when the page has no title of its own; if that fails, the tab
        // is left without text.
        if (title.empty() && LoadPageTemplate(*page, dialog)) {
            title = dialog.caption;
        }
        TCITEMW item;
        item.mask = TCIF_TEXT;
        item.pszText = title.data();
        ::SendMessageW(tab, TCM_INSERTITEMW, static_cast<WPARAM>(GetPageCount()),
                       reinterpret_cast<LPARAM>(&item));
    }
    LayOut();
    if (!pages_.empty()) {
        // A start page past the end becomes the last one: 5 with three pages shows index 2.
        ShowPage(static_cast<int>(std::min<size_t>(startPage_, pages_.size() - 1)));
    }
}

// Pages

void TPropertySheet::AddPage(TPropertyPage& page) {
    pages_.push_back(&page);
}

// Keeps current_ on the same page after the later ones move down: with current_ 2, removing index
// 0 makes it 1. Removing the current page itself leaves -1, meaning none. A page not in the list
// is ignored.
void TPropertySheet::RemovePage(TPropertyPage& page) {
    auto found = std::find(pages_.begin(), pages_.end(), &page);
    if (found == pages_.end()) {
        return;
    }
    const int index = static_cast<int>(found - pages_.begin());
    pages_.erase(found);
    if (index == current_) {
        current_ = -1;
    } else if (index < current_) {
        --current_;
    }
}

TPropertyPage* TPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

TPropertyPage* TPropertySheet::GetCurrentPage() const {
    return GetPage(current_);
}

HWND TPropertySheet::GetTabControl() const {
    return GetDlgItem(TabControlId);
}

// Leaves the current page first and only then shows the new one, so a refusal changes nothing.
// Choosing the page already shown succeeds without sending any notification.
bool TPropertySheet::SelectPage(int index) {
    if (GetPage(index) == nullptr || GetHandle() == nullptr) {
        return false;
    }
    if (index == current_) {
        return true;
    }
    const int previous = current_;
    if (!LeaveCurrentPage()) {
        return false;
    }
    if (ShowPage(index)) {
        return true;
    }
    // The old page was hidden by LeaveCurrentPage, so it is brought back when the new one cannot
    // be made. It then gets PSN_SETACTIVE again.
    if (previous >= 0) {
        ShowPage(previous);
    }
    return false;
}

void TPropertySheet::PressButton(int button) {
    switch (button) {
    case PSBTN_OK:
        CmOk();
        break;
    case PSBTN_APPLYNOW:
        // Without an Apply Now button the request is dropped. Otherwise the pages are applied as
        // for OK, but the sheet stays open.
        if (HasButton(ApplyNowId)) {
            ApplyPages(false);
        }
        break;
    case PSBTN_CANCEL:
        CmCancel();
        break;
    case PSBTN_HELP:
        if (TPropertyPage* page = GetCurrentPage(); page != nullptr && page->GetHandle() != nullptr) {
            NotifyPage(*page, PSN_HELP);
        }
        break;
    default:
        break;
    }
}

// Does nothing for a page that already has a window, so the window and what was typed in it last
// as the user moves between tabs. The sheet's own window must exist first, as it is the parent.
bool TPropertySheet::CreatePage(TPropertyPage& page) {
    if (page.GetHandle() != nullptr) {
        return true;
    }
    mvdialogtemplate dialog;
    if (GetHandle() == nullptr || !LoadPageTemplate(page, dialog)) {
        return false;
    }
    MakeChildTemplate(dialog);
    const std::vector<BYTE> record = dialog.Write();
    PendingPageScope<TPropertyPage> pending(&page);
    return CreateDialogIndirectParamW(ModuleOr(page.GetModule(), GetLanguageModule()),
                                      reinterpret_cast<LPCDLGTEMPLATEW>(record.data()), GetHandle(),
                                      BindingProcedure<TPropertyPage>,
                                      reinterpret_cast<LPARAM>(&page)) != nullptr;
}

bool TPropertySheet::LoadPageTemplate(const TPropertyPage& page, mvdialogtemplate& dialog) {
    const TResId resId = page.GetResId();
    // Only templates with a numeric id are looked up; a page with a named one fails here.
    if (!resId.IsInt()) {
        return false;
    }
    const HINSTANCE instance = ModuleOr(page.GetModule(), GetLanguageModule());
    return dialog.Read(FindResourceData(instance, RT_DIALOG, static_cast<UINT>(resId.GetInt())));
}

void TPropertySheet::CmOk() {
    if (ApplyPages(true)) {
        Destroy(IDOK);
    }
}

void TPropertySheet::CmCancel() {
    for (TPropertyPage* page : pages_) {
        // Pages that were never shown have no window and nothing to reset.
        if (page->GetHandle() != nullptr) {
            NotifyPage(*page, PSN_RESET);
        }
    }
    Destroy(IDCANCEL);
}

void TPropertySheet::CmHelpButton() {
    PressButton(PSBTN_HELP);
}

void TPropertySheet::CmApplyNow() {
    PressButton(PSBTN_APPLYNOW);
}

bool TPropertySheet::EvTabSelChanging(NMHDR&) {
    // True keeps the tab where it is.
    return !LeaveCurrentPage();
}

LRESULT TPropertySheet::EvTabSelChange(NMHDR&) {
    // The control has already moved its selection when this notification comes, so its current
    // index is the page to show. The old page was asked and hidden in EvTabSelChanging.
    ShowPage(static_cast<int>(::SendMessageW(GetTabControl(), TCM_GETCURSEL, 0, 0)));
    return 0;
}

// Helpers

template <class T>
INT_PTR TPropertySheet::BindingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A window already bound finds its object here and goes straight to DialogFunction. Only a new
    // window takes the branch below.
    auto* dialog = dynamic_cast<T*>(GetWindowPtr(window));
    if (dialog == nullptr) {
        // Messages such as WM_SETFONT arrive before WM_INITDIALOG, the one that carries the object
        // in lParam. Until then the pending slot is the only way to find it. An object that
        // already has a window is never bound to a second one.
        dialog = message == WM_INITDIALOG ? reinterpret_cast<T*>(lParam) : PendingOf<T>();
        if (dialog == nullptr || dialog->GetHandle() != nullptr) {
            return FALSE;
        }
        // Emptied before attaching, so that another window made from here on cannot claim the same
        // object.
        PendingOf<T>() = nullptr;
        dialog->AttachHandle(window, true);
    }
    return dialog->DialogFunction(message, wParam, lParam);
}

std::vector<BYTE> TPropertySheet::BuildTemplate() const {
    mvdialogtemplate dialog;
    dialog.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_CENTER |
                   ((flags_ & PSH_NOCONTEXTHELP) != 0 ? 0 : DS_CONTEXTHELP);
    dialog.caption = sheetTitle_;
    dialog.pointSize = 8;
    dialog.fontFace = u"MS Shell Dlg";
    // The real size is set once the pages are measured.
    dialog.width = static_cast<int16_t>(ButtonCount() * (ButtonWidthUnits + MarginUnits) + MarginUnits);
    dialog.height = static_cast<int16_t>(ButtonHeightUnits + 2 * MarginUnits);
    dialog.items.push_back(
        SheetItem(WC_TABCONTROL, u"", TabControlId, WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS));
    for (const mvsheetbutton& button : SheetButtons) {
        if (HasButton(button.id)) {
            dialog.items.push_back(SheetItem(WC_BUTTON, button.text, button.id, button.style));
        }
    }
    return dialog.Write();
}

// The tab control around the largest page, the buttons below it at the
// right, and the sheet around them, centred on the screen.
void TPropertySheet::LayOut() {
    int widthUnits = 0;
    int heightUnits = 0;
    for (TPropertyPage* page : pages_) {
        mvdialogtemplate dialog;
        // Pages are measured from their templates, so none has to be created just to find the
        // largest. One that cannot be read adds nothing to the size.
        if (LoadPageTemplate(*page, dialog)) {
            widthUnits = std::max<int>(widthUnits, dialog.width);
            heightUnits = std::max<int>(heightUnits, dialog.height);
        }
    }
    const SIZE page = Pixels(GetHandle(), widthUnits, heightUnits);
    const SIZE margin = Pixels(GetHandle(), MarginUnits, MarginUnits);
    const SIZE button = Pixels(GetHandle(), ButtonWidthUnits, ButtonHeightUnits);
    const int buttonsWidth = ButtonCount() * button.cx + (ButtonCount() - 1) * margin.cx;

    // TCM_ADJUSTRECT with TRUE goes from the page area to the control around it, which can give a
    // negative left and top. The offset then moves the corner to the margin: left -4 with a margin
    // of 8 shifts by 12 and ends at 8.
    RECT tab{0, 0, page.cx, page.cy};
    ::SendMessageW(GetTabControl(), TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&tab));
    OffsetRect(&tab, margin.cx - tab.left, margin.cy - tab.top);
    // Small pages must not make the sheet narrower than its buttons. With a margin of 8 and a row
    // of 424 pixels, right is at least 432, the client width 440, and the first button starts at
    // 440 - 8 - 424 = 8.
    tab.right = std::max<LONG>(tab.right, margin.cx + buttonsWidth);
    const int clientWidth = tab.right + margin.cx;
    const int buttonTop = tab.bottom + margin.cy;
    const int clientHeight = buttonTop + button.cy + margin.cy;

    ::MoveWindow(GetTabControl(), tab.left, tab.top, tab.right - tab.left, tab.bottom - tab.top, FALSE);
    int x = clientWidth - margin.cx - buttonsWidth;
    for (const mvsheetbutton& each : SheetButtons) {
        if (HasButton(each.id)) {
            ::MoveWindow(GetDlgItem(each.id), x, buttonTop, button.cx, button.cy, FALSE);
            x += button.cx + margin.cx;
        }
    }
    RECT frame{0, 0, clientWidth, clientHeight};
    // The sizes so far are for the client area; this adds the frame and caption.
    AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // A sheet larger than the screen starts at 0, which keeps its caption reachable.
    const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    ::SetWindowPos(GetHandle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Succeeds at once when no page is shown. Otherwise the page is asked before it is hidden, and
// current_ still names it afterwards, until ShowPage moves on.
bool TPropertySheet::LeaveCurrentPage() {
    TPropertyPage* page = GetCurrentPage();
    if (page == nullptr || page->GetHandle() == nullptr) {
        return true;
    }
    if (NotifyPage(*page, PSN_KILLACTIVE) != 0) {
        return false;
    }
    page->ShowWindow(SW_HIDE);
    return true;
}

// Creates the page on first use and leaves current_ alone on failure, which SelectPage relies on.
// It does not hide the page shown before; LeaveCurrentPage must have done that.
bool TPropertySheet::ShowPage(int index) {
    TPropertyPage* page = GetPage(index);
    if (page == nullptr || (page->GetHandle() == nullptr && !page->Create())) {
        return false;
    }
    HWND tab = GetTabControl();
    RECT area;
    ::GetWindowRect(tab, &area);
    // The rectangle comes in screen coordinates, but a child window is placed in its parent's, so
    // both corners are converted before the tab row is taken off.
    MapWindowPoints(nullptr, GetHandle(), reinterpret_cast<POINT*>(&area), 2);
    ::SendMessageW(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    // Above the tab control (which leaves it out of its painting), and so
    // also first in the tab order.
    ::SetWindowPos(page->GetHandle(), HWND_TOP, area.left, area.top, 0, 0,
                   SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Set before PSN_SETACTIVE goes out, so a page that asks for the current page in its handler
    // finds itself. TCM_SETCURSEL sends no selection notifications, so this does not come back
    // through the tab handlers.
    current_ = index;
    ::SendMessageW(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    NotifyPage(*page, PSN_SETACTIVE);
    return true;
}

// The sender id 0 is what the pages' EV_NOTIFY entries match. The structure can live on the stack
// because the message is handled before SendMessage returns.
LRESULT TPropertySheet::NotifyPage(TPropertyPage& page, UINT code, LPARAM lParam) const {
    PSHNOTIFY notify;
    notify.hdr.hwndFrom = GetHandle();
    notify.hdr.idFrom = 0;
    notify.hdr.code = code;
    notify.lParam = lParam;
    return page.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// PSN_KILLACTIVE to the current page, then PSN_APPLY to every page made;
// false when one of them keeps the sheet open.
bool TPropertySheet::ApplyPages(bool ok) {
    TPropertyPage* current = GetCurrentPage();
    if (current != nullptr && current->GetHandle() != nullptr && NotifyPage(*current, PSN_KILLACTIVE) != 0) {
        return false;
    }
    for (int index = 0; index < GetPageCount(); ++index) {
        TPropertyPage& page = *pages_[static_cast<size_t>(index)];
        // A page never shown is skipped: if only 0 and 2 of three pages were opened, page 1 hears
        // nothing.
        if (page.GetHandle() == nullptr) {
            continue;
        }
        const LRESULT answer = NotifyPage(page, PSN_APPLY, ok ? TRUE : FALSE);
        // Pages earlier in the order have already been applied at this point and are not undone.
        // Selecting the refusing page does nothing more if it is already the current one.
        if (answer == PSNRET_INVALID) {
            SelectPage(index);
        }
        if (answer == PSNRET_INVALID || answer == PSNRET_INVALID_NOCHANGEPAGE) {
            return false;
        }
    }
    return true;
}

// Apply Now is the only button that can be left out; the other ids always pass.
bool TPropertySheet::HasButton(int id) const {
    return id != ApplyNowId || (flags_ & PSH_NOAPPLYNOW) == 0;
}

int TPropertySheet::ButtonCount() const {
    return static_cast<int>(
        std::count_if(std::begin(SheetButtons), std::end(SheetButtons),
                      [this](const mvsheetbutton& button) { return HasButton(button.id); }));
}

// The module whose instance the sheet is created with: its own, else the current language module,
// the same choice as for page templates.
HINSTANCE TPropertySheet::Instance() const {
    return ModuleOr(GetModule(), GetLanguageModule());
}
