/*
 * Shows the objects of a list as rows with a colour swatch and a name, and lets a row's object be
 * edited. Refill walks the linked list and stores each listed object's pointer as item data;
 * ODADrawEntire gets the object back from there. The rows own nothing, so a pointer is good only
 * while its object lives, and Refill has to run again when the list changes. EditSelectedItem
 * recalculates an edited object and what depends on it, then notifies the parent window.
 */
#include "statistics/data/mvstatisticsobjectlistcontrol.h"

#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvdoublelistinstance.h"
#include "core/mvstreams.h"
#include "objects2d/constructions/mvscribbleobject.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/wingdi.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

constexpr int ItemIndent = 3;
constexpr int SwatchInset = 3;
constexpr double SwatchAspect = 1.3;
constexpr int SwatchTextGap = 5;

// A filled object shows its fill colour, any other its line colour.
TColor SwatchColourOf(const mvaxisobject& object) {
    const mvaxisobjectdrawoptions options = object.GetDrawOptions();
    return (object.GetFlags() & mvaxisobject::FLAG_FILLED) != 0 ? options.fillColour1 : options.lineColour;
}

bool IsListed(const mvobject& object) {
    return dynamic_cast<const mvscribbleobject*>(&object) == nullptr;
}

// Gives "name: description", or the bare name without a colon when the description is empty.
mvstring ItemTextOf(const mvobject& object) {
    mvstring text = object.GetName();
    const mvstring description = object.GetDescription();
    if (!description.IsEmpty()) {
        text += mvstring(u": ");
        text += description;
    }
    return text;
}

} // namespace

// Construction

mvstatisticsobjectlistcontrol::mvstatisticsobjectlistcontrol(mvdoublelist* list, TWindow* parent, int id,
                                                             int x, int y, int width, int height, int flags,
                                                             TModule* module)
    : mvdatalistcontrol(list, parent, id, x, y, width, height, flags, module) {}

mvstatisticsobjectlistcontrol::mvstatisticsobjectlistcontrol(StreamableInit)
    : mvdatalistcontrol(streamableInit) {}

// Overridden operations

// The swatch is framed in the text colour, twice as thick while selected;
// only the name is drawn, whatever the item's text holds.
void mvstatisticsobjectlistcontrol::ODADrawEntire(DRAWITEMSTRUCT& drawInfo) {
    HDC dc = drawInfo.hDC;
    RECT place = drawInfo.rcItem;
    HBRUSH background = CreateSolidBrush(backgroundColor_);
    FillRect(dc, &place, background);
    DeleteObject(background);
    // Item data is the pointer Refill stored. Null data, or an object that is no mvaxisobject,
    // casts to null, and the row keeps just its background.
    const auto* object =
        dynamic_cast<const mvaxisobject*>(reinterpret_cast<const mvobject*>(drawInfo.itemData));
    if (object == nullptr) {
        return;
    }
    const bool selected = (drawInfo.itemState & ODS_SELECTED) != 0;
    HPEN pen = CreatePen(PS_SOLID, selected ? 2 : 1, textColor_);
    HBRUSH fill = CreateSolidBrush(SwatchColourOf(*object));
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, fill);
    place.left += ItemIndent;
    // In a row 20 high the swatch is 20 - 6 = 14 high and 14 * 1.3 = 18.2, cut to 18, wide; the
    // name then starts 3 + 18 + 5 = 26 from the row's left edge.
    const int swatchHeight = place.bottom - place.top - 2 * SwatchInset;
    const auto swatchWidth = static_cast<int>(swatchHeight * SwatchAspect);
    Rectangle(dc, place.left, place.top + SwatchInset, place.left + swatchWidth, place.bottom - SwatchInset);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    // Pen and brush can be deleted only once the old ones are selected back into the device
    // context.
    DeleteObject(fill);
    DeleteObject(pen);

    place.left += swatchWidth + SwatchTextGap;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldText = ::SetTextColor(dc, textColor_);
    HGDIOBJ oldFont = font_ != nullptr ? ::SelectObject(dc, font_->GetHandle()) : nullptr;
    const mvstring name = object->GetName();
    // DT_NOPREFIX keeps an & in a name from being drawn as an underline.
    DrawTextW(dc, name.GetText(), name.GetLength(), &place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (oldFont != nullptr) {
        ::SelectObject(dc, oldFont);
    }
    ::SetTextColor(dc, oldText);
    SetBkMode(dc, oldMode);
}

void mvstatisticsobjectlistcontrol::Refill() {
    // Read before ClearList, which takes the selection with it. The selection is kept by row
    // number, not by object; a single-selection list with nothing selected gives a negative index,
    // skipped below.
    const std::vector<int> selected = IsMultipleSel() ? GetSelIndexes() : std::vector<int>{GetSelIndex()};
    ClearList();
    const mvdoublelistinstance* instance = list_ != nullptr ? list_->GetInstance() : nullptr;
    for (const mvdoublelistnode* node = instance != nullptr ? instance->GetHead() : nullptr; node != nullptr;
         node = node->next) {
        if (node->object == nullptr || !IsListed(*node->object)) {
            continue;
        }
        const int index = AddString(ItemTextOf(*node->object).GetText());
        if (index >= 0) {
            SetItemData(index, reinterpret_cast<LPARAM>(node->object));
        }
    }
    for (int index : selected) {
        // The list may have become shorter: with 3 rows left, a remembered 4 is dropped.
        if (index < 0 || index >= GetCount()) {
            continue;
        }
        if (IsMultipleSel()) {
            SetSel(index, true);
        } else {
            SetSelIndex(index);
        }
    }
}

// Handlers

// The page hears of the edit as of a page changed from outside.
void mvstatisticsobjectlistcontrol::EditSelectedItem(mvobject& item) {
    auto* object = dynamic_cast<mvaxisobject*>(&item);
    TWindow* page = GetParentO();
    mvstring caption;
    if (object == nullptr || object->Edit(page, caption) != 1) {
        return;
    }
    // The object comes first, since its dependents are computed from it. They get a TDC around a
    // null handle, not one of the page's, and the page is told last so that it finds the new
    // values.
    object->Recalculate();
    TDC noDevice(static_cast<HDC>(nullptr));
    object->RecalculateDependents(&noDevice, 0);
    if (page != nullptr) {
        page->SendMessage(PageReloadedMessage, 0, 0);
    }
}

// Persistence
//
// Version 1: as mvdatalistcontrol's, the mvdoublelistcontrol part alone.

void mvstatisticsobjectlistcontrol::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvdoublelistcontrol>(GetObject(), os);
}

int mvstatisticsobjectlistcontrol::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Another version is refused before anything is read from the stream.
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    return ReadBaseObject<mvdoublelistcontrol>(GetObject(), is);
}

REGISTER_STREAMABLE(mvstatisticsobjectlistcontrol);
