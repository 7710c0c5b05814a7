/*
 * Paints the items of an owner-drawn list box and turns clicks on them into a current object or an
 * edit. Each item's data is a pointer to an mvobject, which both the painting and
 * SelectedItemObject cast back. The mouse handlers let the list box process the click first and
 * then ask it what is selected, so that order has to stay. A successful edit is passed on in two
 * steps, first to the onDataSetEdited callback and then to the parent window.
 */
#include "statistics/data/mvdatalistcontrol.h"

#include <algorithm>

#include "core/mvdoublelistinstance.h"
#include "core/mvobject.h"
#include "core/mvstreams.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/wingdi.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"

namespace {

// Pixels between the item's left edge and the marker, and between the
// marker and the name.
constexpr int ItemIndent = 3;
constexpr int MarkerTextGap = 5;
// Pixels above the marker; with a diameter of the item height less 7, four remain below it.
constexpr int MarkerInset = 3;
const TColor UngroupedMarker = TColor::White;
const TColor RawDataMarker(255, 255, 0);
const TColor ClassesMarker(255, 0, 0);

// The marker's diameter for an item height: odd, so that the cross has a
// middle pixel.
int MarkerDiameter(int itemHeight) {
    // A height of 16 gives 9, which is kept; a height of 17 gives 10, which is even, so 17 - 8 = 9
    // is used.
    const int diameter = itemHeight - 7;
    return diameter % 2 == 0 ? itemHeight - 8 : diameter;
}

TColor MarkerColourOf(const mvgroupeddatasetobject& dataSet) {
    // Tested first, because raw data that are still ungrouped would otherwise get the colour of
    // grouped raw data.
    if (dataSet.HasUngroupedRawData()) {
        return UngroupedMarker;
    }
    return dataSet.GetSourceMode() == mvgroupeddatasetobject::SOURCE_RAW_DATA ? RawDataMarker : ClassesMarker;
}

// The cross depends on the source mode alone, so raw data carry it before and after grouping.
void DrawMarker(HDC dc, int left, int top, int diameter, const mvgroupeddatasetobject& dataSet) {
    HPEN pen = CreatePen(PS_SOLID, 1, TColor::Black);
    HBRUSH fill = CreateSolidBrush(MarkerColourOf(dataSet));
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, fill);
    Ellipse(dc, left, top, left + diameter, top + diameter);
    if (dataSet.GetSourceMode() == mvgroupeddatasetobject::SOURCE_RAW_DATA) {
        // Ellipse leaves out its right and bottom edges: a diameter of 9 covers offsets 0 to 8,
        // with the middle at 4.
        const int middleX = left + diameter / 2;
        const int middleY = top + diameter / 2;
        MoveToEx(dc, left, middleY, nullptr);
        // LineTo does not draw its end point, so the line stops at the last pixel of the circle's
        // box.
        LineTo(dc, left + diameter, middleY);
        MoveToEx(dc, middleX, top, nullptr);
        LineTo(dc, middleX, top + diameter);
    }
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    // Possible only now that the old pen and brush are back: GDI objects must not be deleted while
    // selected.
    DeleteObject(fill);
    DeleteObject(pen);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvdatalistcontrol, mvdoublelistcontrol)
    EV_WM_LBUTTONDOWN,
    EV_WM_LBUTTONDBLCLK,
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvdatalistcontrol::mvdatalistcontrol(mvdoublelist* list, TWindow* parent, int id, int x, int y, int width,
                                     int height, int flags, TModule* module)
    : mvdoublelistcontrol(parent, id, x, y, width, height, list, flags, module) {
    // Set in the constructor because the styles in Attr take effect when the window is created.
    SetListStyles();
}

mvdatalistcontrol::mvdatalistcontrol(StreamableInit) : mvdoublelistcontrol(streamableInit) {
    SetListStyles();
}

// Overridden operations

// The marker shows on the selected item only; every name keeps its indent.
void mvdatalistcontrol::ODADrawEntire(DRAWITEMSTRUCT& drawInfo) {
    HDC dc = drawInfo.hDC;
    RECT place = drawInfo.rcItem;
    // The whole item is filled first, which also wipes out the marker of an item that has just
    // lost the selection.
    HBRUSH background = CreateSolidBrush(backgroundColor_);
    FillRect(dc, &place, background);
    DeleteObject(background);
    // The item data must have been stored as an mvobject pointer; one of a derived type could have
    // a different address. Objects that are not grouped data sets get the background only.
    const auto* entry =
        dynamic_cast<const mvgroupeddatasetobject*>(reinterpret_cast<const mvobject*>(drawInfo.itemData));
    if (entry == nullptr) {
        return;
    }
    place.left += ItemIndent;
    const int diameter = MarkerDiameter(place.bottom - place.top);
    if ((drawInfo.itemState & ODS_SELECTED) != 0) {
        DrawMarker(dc, place.left, place.top + MarkerInset, diameter, *entry);
    }
    // Moves on whether or not a marker was drawn: at a height of 16 the name starts 3 + 9 + 5 = 17
    // pixels from the left edge.
    place.left += diameter + MarkerTextGap;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldText = ::SetTextColor(dc, textColor_);
    HGDIOBJ oldFont = font_ != nullptr ? ::SelectObject(dc, font_->GetHandle()) : nullptr;
    const mvstring name = entry->GetName();
    // DT_NOPREFIX shows an ampersand in a name as it is instead of underlining the next letter.
    DrawTextW(dc, name.GetText(), name.GetLength(), &place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (oldFont != nullptr) {
        ::SelectObject(dc, oldFont);
    }
    ::SetTextColor(dc, oldText);
    SetBkMode(dc, oldMode);
}

// New operations

int mvdatalistcontrol::GetWidestNameWidth() {
    const mvdoublelistinstance* instance = list_ != nullptr ? list_->GetInstance() : nullptr;
    // Without a window there is no device context to measure with, so this case gets the same
    // answer as an empty list.
    if (instance == nullptr || instance->GetCount() == 0 || GetHandle() == nullptr) {
        return NameAllowance;
    }
    int widest = 0;
    HDC dc = GetDC(GetHandle());
    // A device context from GetDC starts with the system font; the widths would not match the
    // painted names unless the control's font were selected.
    HGDIOBJ oldFont = font_ != nullptr ? ::SelectObject(dc, font_->GetHandle()) : nullptr;
    for (const mvdoublelistnode* node = instance->GetHead(); node != nullptr; node = node->next) {
        if (node->object == nullptr) {
            continue;
        }
        const mvstring name = node->object->GetName();
        SIZE extent{};
        GetTextExtentPoint32W(dc, name.GetText(), name.GetLength(), &extent);
        widest = std::max<int>(widest, extent.cx);
    }
    if (oldFont != nullptr) {
        ::SelectObject(dc, oldFont);
    }
    ReleaseDC(GetHandle(), dc);
    // At an item height of 16 the marker and its gaps take 17 of the 30 extra pixels, leaving 13
    // as margin.
    return widest + NameAllowance;
}

// Handlers

// The list box selects first; its item's object then becomes current, so
// that an item left out of the box (a scribble) cannot shift the choice.
void mvdatalistcontrol::EvLButtonDown(UINT, const TPoint&) {
    DefaultProcessing();
    mvobject* chosen = SelectedItemObject();
    // A click that leaves nothing selected keeps the current object as it was.
    if (chosen != nullptr && list_ != nullptr && list_->GetInstance() != nullptr) {
        list_->GetInstance()->MoveToObject(chosen);
    }
}

void mvdatalistcontrol::EvLButtonDblClk(UINT, const TPoint&) {
    DefaultProcessing();
    if (mvobject* chosen = SelectedItemObject()) {
        // A virtual call, so a derived list can give the double-click another meaning while
        // keeping this handler.
        EditSelectedItem(*chosen);
    }
}

void mvdatalistcontrol::EditSelectedItem(mvobject& item) {
    auto* dataSet = dynamic_cast<mvgroupeddatasetobject*>(&item);
    TWindow* page = GetParentO();
    // A result of 0 or less counts as no edit: neither the callback nor the page hears of it.
    if (dataSet == nullptr || dataSet->EditAndRefresh(page) <= 0) {
        return;
    }
    // Calling an empty std::function throws, and the callback is optional.
    if (onDataSetEdited) {
        onDataSetEdited(*dataSet);
    }
    if (page != nullptr) {
        // SendMessage returns only after the page has handled the message, so the reload is done
        // when this method ends.
        page->SendMessage(PageReloadedMessage, 0, 0);
    }
}

// Helpers

// Owner-drawn lines of one height with texts, a horizontal scroll bar, no
// tab stop and no sunken edge.
void mvdatalistcontrol::SetListStyles() {
    // With LBS_HASSTRINGS the list box keeps the texts itself, which leaves the item data free for
    // the object pointers.
    Attr.Style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_HSCROLL;
    Attr.Style &= ~static_cast<DWORD>(WS_TABSTOP);
    Attr.ExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
}

mvobject* mvdatalistcontrol::SelectedItemObject() const {
    const int index = GetSelIndex();
    // The list box reports -1 when nothing is selected.
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return reinterpret_cast<mvobject*>(GetItemData(index));
}

// Persistence
//
// Version 1: the mvdoublelistcontrol part (its class version, 2, then its
// record: colours, frame width and font). The shown list is not stored.

void mvdatalistcontrol::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvdoublelistcontrol>(GetObject(), os);
}

int mvdatalistcontrol::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    return ReadBaseObject<mvdoublelistcontrol>(GetObject(), is);
}

REGISTER_STREAMABLE(mvdatalistcontrol);
