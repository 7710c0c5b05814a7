/*
 * Shows the thickness list with an item that follows the mouse, leaving labels, selection and
 * sample lines to the static functions of mvlineselectorcombobox. EvMouseMove keeps the item under
 * the mouse in hotItem_ and repaints just the item left and the item entered. RedrawItem makes up
 * a draw request and calls ODADrawEntire directly, so that method must cope both with the system's
 * device context and with a fresh one. Hiding the window clears the hot item.
 */
#include "ui/mvlineselectorlistbox.h"

#include "ui/mvlineselectorcombobox.h"

namespace {

// Fills a rectangle with a colour, and frames it with another unless that is none.
void FillAndFrame(HDC dc, const RECT& rect, TColor fill, TColor frame) {
    // FillRect and FrameRect do not keep the brush, so it can be deleted straight after use.
    HBRUSH brush = CreateSolidBrush(fill.GetValue());
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    if (!frame.IsNone()) {
        HBRUSH border = CreateSolidBrush(frame.GetValue());
        FrameRect(dc, &rect, border);
        DeleteObject(border);
    }
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvlineselectorlistbox, TListBox)
    EV_WM_MOUSEMOVE,
    EV_WM_SHOWWINDOW,
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvlineselectorlistbox::mvlineselectorlistbox(TWindow* parent, int id, int x, int y, int width, int height,
                                             TModule* module)
    : TListBox(parent, id, x, y, width, height, module) {
    // An owner-drawn list stores no text unless LBS_HASSTRINGS is set, and ODADrawEntire reads the
    // labels back with GetString.
    Attr.Style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
}

mvlineselectorlistbox::~mvlineselectorlistbox() {
    Destroy(0);
}

// Overridden operations

void mvlineselectorlistbox::SetupWindow() {
    TListBox::SetupWindow();
    // A stock font needs no deletion. ODADrawEntire later asks the control for this same font.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    labelWidth_ = mvlineselectorcombobox::FillList(*this, options, units);
    SetSelIndex(0);
}

UINT mvlineselectorlistbox::Transfer(void* buffer, TTransferDirection direction) {
    return mvlineselectorcombobox::TransferThickness(*this, buffer, direction);
}

void mvlineselectorlistbox::ODADrawEntire(DRAWITEMSTRUCT& drawInfo) {
    if (drawInfo.itemID >= mvlineselectorcombobox::ThicknessCount) {
        return;
    }
    const int item = static_cast<int>(drawInfo.itemID);
    const bool ownerColours = (options & mvlineselectorcombobox::OptionOwnerColours) != 0;
    const bool highlighted = (drawInfo.itemState & (ODS_SELECTED | ODS_FOCUS)) != 0;
    HDC dc = drawInfo.hDC;
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    // The hot item is tested first, so hovering wins over the selection. With owner colours a hot
    // item takes colours 0 and 1 for fill and frame, a selected one 2 and 1, and a plain one the
    // window background with no frame.
    if (item == hotItem_) {
        if (ownerColours) {
            FillAndFrame(dc, drawInfo.rcItem, colours_[0], colours_[1]);
        } else {
            FillRect(dc, &drawInfo.rcItem, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
    } else if (!highlighted) {
        if (ownerColours) {
            FillAndFrame(dc, drawInfo.rcItem, GetBkgndColor(), TColor::None);
        } else {
            FillRect(dc, &drawInfo.rcItem, GetSysColorBrush(COLOR_WINDOW));
        }
    } else if (ownerColours) {
        FillAndFrame(dc, drawInfo.rcItem, colours_[2], colours_[1]);
    } else {
        FillRect(dc, &drawInfo.rcItem, GetSysColorBrush(COLOR_HIGHLIGHT));
        ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    // The device context RedrawItem gets from GetDC starts with the system font, so the list's own
    // font has to be selected here for both kinds of call.
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    mvlineselectorcombobox::DrawItem(dc, drawInfo.rcItem, item, GetString(item), labelWidth_, ink);
    SelectObject(dc, oldFont);
}

// New operations

void mvlineselectorlistbox::SelectThickness(double points) {
    mvlineselectorcombobox::SelectThicknessIn(*this, points);
}

double mvlineselectorlistbox::GetSelectedThickness() const {
    return mvlineselectorcombobox::SelectedThicknessOf(*this);
}

void mvlineselectorlistbox::SetThemeColours(TColor hotFill, TColor frame, TColor selectedFill, TColor fourth,
                                            TColor fifth) {
    // The colours are just stored; they show when the items are next drawn.
    colours_ = {hotFill, frame, selectedFill, fourth, fifth};
}

void mvlineselectorlistbox::EvMouseMove(UINT, const TPoint& point) {
    const LRESULT found = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // A high word other than 0 means the point lies outside every item.
    const int item = HIWORD(found) != 0 ? -1 : static_cast<int>(LOWORD(found));
    // Moves within one item end here, which avoids repainting it again and again.
    if (item == hotItem_) {
        return;
    }
    const int previous = hotItem_;
    // The new index must be stored before the redraws, since ODADrawEntire compares with it. Going
    // from item 2 to 3, item 2 is then drawn plain and item 3 hot.
    hotItem_ = item;
    RedrawItem(previous);
    RedrawItem(item);
}

void mvlineselectorlistbox::EvShowWindow(bool show, UINT status) {
    if (!show) {
        // Otherwise the list would come up again with the item last hovered still marked.
        hotItem_ = -1;
    }
    TWindow::EvShowWindow(show, status);
}

// Helpers

void mvlineselectorlistbox::RedrawItem(int item) {
    // An index of -1 stands for no item, as when the mouse enters or leaves the list.
    if (item < 0) {
        return;
    }
    DRAWITEMSTRUCT drawInfo;
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&drawInfo.rcItem)) ==
        LB_ERR) {
        return;
    }
    drawInfo.CtlType = ODT_LISTBOX;
    drawInfo.CtlID = static_cast<UINT>(GetId());
    drawInfo.itemID = static_cast<UINT>(item);
    drawInfo.itemAction = ODA_DRAWENTIRE;
    // Only the selection is passed on; the hot state comes from hotItem_.
    drawInfo.itemState = GetSelIndex() == item ? ODS_SELECTED : 0;
    drawInfo.hwndItem = GetHandle();
    drawInfo.hDC = GetDC(GetHandle());
    drawInfo.itemData = static_cast<ULONG_PTR>(GetItemData(item));
    ODADrawEntire(drawInfo);
    ReleaseDC(GetHandle(), drawInfo.hDC);
}
