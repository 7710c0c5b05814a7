/*
 * Keeps an owner-drawn list box in step with an mvdoublelist, storing each object's pointer as
 * item data and its name and description as the item's text. The constructors share Initialise;
 * once the window exists, SetupWindow gives it the font and item height and fills it through
 * Refill. Refill checks the list against filled_, its record of the earlier fill, keeps the
 * matching front part and rebuilds the rest, so code that changes the items another way calls
 * ForgetFilled. Painting goes through PaintItem for the items and EvPaint for the frame. The
 * streamer saves colours, frame width and font, not the list.
 */
#include "core/mvdoublelistcontrol.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/mvdoublelistinstance.h"
#include "core/mvfontrecord.h"
#include "core/mvobject.h"
#include "core/mvstreams.h"
#include "core/mvstring.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TListBoxData.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int ListFontPoints = 9;
constexpr BYTE ListFontCharSet = 1;
constexpr int TextIndent = 2;

const WCHAR* const ListFontFace = u"Arial for Mirovanta Uni";

int ScreenPixelsPerInchY() {
    // The screen's device context is borrowed and has to be released again after the query.
    HDC screen = GetDC(nullptr);
    const int pixels = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The negative height asks for a character height without internal leading. At 96 pixels per inch,
// 9 points give MulDiv(9, 96, 72) = 12, so the height passed is -12.
TFont* MakeListFont() {
    return new TFont(ListFontFace, -MulDiv(ListFontPoints, ScreenPixelsPerInchY(), 72), 0, 0, 0, FW_NORMAL,
                     DEFAULT_PITCH | FF_DONTCARE, 0, 0, 0, ListFontCharSet);
}

// Lines are half as tall again as the font.
int ItemHeightFor(const TFont* font) {
    LOGFONTW description;
    if (font == nullptr || !font->GetObject(description)) {
        return 0;
    }
    // In 64 bits: a height read from a record may be any 32-bit value.
    const int64_t height = std::llabs(static_cast<int64_t>(description.lfHeight)) * 3 / 2;
    // A font height of -12 gives 12 * 3 / 2 = 18, and -13 gives 19, rounded down. The lowest
    // 32-bit value would give 3221225472, which no longer fits an int and is clamped.
    return static_cast<int>(std::min<int64_t>(height, INT32_MAX));
}

// A name "E1" with the description "Energy" reads "E1: Energy"; without a description the name
// stands alone. Both filling and StillShows use this function, so an unrecorded item can be
// recognised by its text.
mvstring ItemTextOf(const mvstring& name, const mvstring& description) {
    mvstring text = name;
    if (!description.IsEmpty()) {
        text += mvstring(u": ");
        text += description;
    }
    return text;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction.

mvdoublelistcontrol::mvdoublelistcontrol(TWindow* parent, int id, int x, int y, int width, int height,
                                         mvdoublelist* list, int flags, TModule* module)
    : TListBox(parent, id, x, y, width, height, module), list_(list) {
    Initialise(flags);
}

mvdoublelistcontrol::mvdoublelistcontrol(TWindow* parent, int resourceId, mvdoublelist* list, int flags,
                                         TModule* module)
    : TListBox(parent, resourceId, module), list_(list) {
    Initialise(flags);
}

// Used when the control is created from a stream. list_ keeps its null default, and Read later
// replaces the colours, the frame width and, from version 2 on, the font made here.
mvdoublelistcontrol::mvdoublelistcontrol(StreamableInit) : TListBox(nullptr, 0) {
    Initialise(0);
}

mvdoublelistcontrol::~mvdoublelistcontrol() {
    // The font belongs to the control; the shown list does not and is left alone.
    delete font_;
}

void mvdoublelistcontrol::Initialise(int flags) {
    // Stored first, because IsExtended reads flags_ a few lines below.
    flags_ = flags;
    // A bound control keeps the styles of its template; these are the ones
    // it should be given there.
    Attr.Style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    if (IsExtended()) {
        Attr.Style |= LBS_EXTENDEDSEL;
    }
    // The Sorted flag leaves LBS_SORT as the base class set it; without the flag the style is
    // taken away, so that the box follows the list's order.
    if ((flags & Sorted) == 0) {
        Attr.Style &= ~static_cast<DWORD>(LBS_SORT);
    }
    font_ = MakeListFont();
    backgroundColor_ = TColor(GetSysColor(COLOR_WINDOW));
    textColor_ = TColor(GetSysColor(COLOR_WINDOWTEXT));
}

// clang-format off
DEFINE_RESPONSE_TABLE1(mvdoublelistcontrol, TListBox)
    EV_WM_PAINT,
END_RESPONSE_TABLE;
// clang-format on

// ---------------------------------------------------------------------------
// Overridden operations.

void mvdoublelistcontrol::SetupWindow() {
    TListBox::SetupWindow();
    // The window merely borrows the font handle, so font_ has to stay alive as long as the window
    // uses it.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_->GetHandle()), TRUE);
    itemHeight_ = ItemHeightFor(font_);
    ApplyItemHeight();
    Refill();
    // Refill has already put back an earlier selection; the first item is chosen when there was
    // none.
    if (GetCount() > 0 && GetSelIndex() < 0) {
        SelectOnly(0);
    }
    SetBkgndColor(backgroundColor_);
}

void mvdoublelistcontrol::MeasureItem(MEASUREITEMSTRUCT& measureInfo) {
    // Windows asks for this while it creates the box, before SetupWindow runs. The answer is then
    // the default height or the one an earlier SetFont computed, and SetupWindow corrects it
    // through ApplyItemHeight.
    measureInfo.itemHeight = static_cast<UINT>(itemHeight_);
}

void mvdoublelistcontrol::ODADrawEntire(DRAWITEMSTRUCT& drawInfo) {
    PaintItem(drawInfo);
}

// A focus change repaints the whole item. DrawFocusRect inverts pixels, so drawing it over an old
// frame would erase it; the fresh background avoids that.
void mvdoublelistcontrol::ODAFocus(DRAWITEMSTRUCT& drawInfo) {
    PaintItem(drawInfo);
}

void mvdoublelistcontrol::ODASelect(DRAWITEMSTRUCT& drawInfo) {
    PaintItem(drawInfo);
}

UINT mvdoublelistcontrol::Transfer(void* buffer, TTransferDirection direction) {
    auto* data = static_cast<TListBoxData*>(buffer);
    if (data == nullptr || direction != tdSetData) {
        return TListBox::Transfer(buffer, direction);
    }
    // The items are the shown list's; a buffer without a selection keeps
    // the one the control made.
    const std::vector<int>& selected = data->GetSelIndices();
    if (selected.empty()) {
        // The size is reported even though nothing was selected, since the transfer steps through
        // the buffer by the sizes returned.
        return sizeof(TListBoxData);
    }
    SetSelIndex(-1);
    // Indexes outside the box are passed over. In a single-selection box each call replaces the
    // one before, so with five items the indexes 1, 3 and 9 leave item 3 selected.
    for (int index : selected) {
        if (index >= 0 && index < GetCount()) {
            if (IsMultipleSel()) {
                SetSel(index, true);
            } else {
                SetSelIndex(index);
            }
        }
    }
    return sizeof(TListBoxData);
}

// ---------------------------------------------------------------------------
// New operations.

// Items that already show the list's objects in order, with their texts,
// stay (in a sorted box none: its order is not the list's); the rest is
// filled again. A key of a thousand equations refills at each one added,
// which so adds one item.
void mvdoublelistcontrol::Refill() {
    // The selection is read before any item is deleted. In the single case the vector has exactly
    // one element, -1 when nothing is selected, so front() below is valid and -1 restores the
    // empty selection.
    const std::vector<int> selected = IsExtended() ? GetSelIndexes() : std::vector<int>{GetSelIndex()};
    mvdoublelistinstance* instance = ShownInstance();
    const int keepable = (GetStyle() & LBS_SORT) == 0 ? GetCount() : 0;
    // The record counts as describing the box when it has one entry per keepable item. On a
    // mismatch it is dropped, and StillShows compares with the box itself and records anew.
    const bool recorded = filled_.size() == static_cast<size_t>(keepable);
    if (!recorded) {
        ForgetFilled();
    }
    const int32_t passed = fillGrowth_.Begin(
        instance, [this](int32_t node) { return filled_[static_cast<size_t>(node)].stamp; });
    // The items of entries no stamp of which changed since the last refill
    // stay unread.
    int kept = recorded ? std::min(passed, keepable) : 0;
    // The flag speaks for the entries that stay, so it falls when none are kept; the two loops
    // below raise it again for each object they read that has stamp 0.
    untrackedFilled_ = untrackedFilled_ && kept > 0;
    const mvdoublelistnode* node = mvlistgrowth::NodeAfter(instance, kept);
    // kept is both the number of confirmed items and the index of the next one to check. The loop
    // stops at the first difference: if A, B, C, D became A, X, C, D, kept ends at 1, items 3, 2
    // and 1 are deleted, and X, C and D are added.
    for (; node != nullptr && kept < keepable; node = node->next, ++kept) {
        const mvobject& object = *node->object;
        const uint64_t stamp = object.GetRecordStamp();
        untrackedFilled_ = untrackedFilled_ || stamp == 0;
        // The same object with the same nonzero stamp still has the same texts, so neither name
        // nor description is read.
        if (recorded && stamp != 0 && filled_[static_cast<size_t>(kept)].object == &object &&
            filled_[static_cast<size_t>(kept)].stamp == stamp) {
            continue;
        }
        if (!StillShows(kept, {&object, stamp, object.GetName(), object.GetDescription()}, recorded)) {
            break;
        }
    }
    // The record is cut to the confirmed items before the box is, so that the entries pushed below
    // line up with the items added.
    if (filled_.size() > static_cast<size_t>(kept)) {
        filled_.erase(filled_.begin() + kept, filled_.end());
    }
    // Deleting from the end keeps the lower indexes valid.
    for (int index = GetCount() - 1; index >= kept; --index) {
        DeleteString(index);
    }
    for (; node != nullptr; node = node->next) {
        mvobject* object = node->object;
        filleditem item{object, object->GetRecordStamp(), object->GetName(), object->GetDescription()};
        untrackedFilled_ = untrackedFilled_ || item.stamp == 0;
        // AddString returns where the box put the item, which in a sorted box may be in the
        // middle. The object must be attached at that index, not at the end.
        const int index = AddString(ItemTextOf(item.name, item.description).GetText());
        if (index >= 0) {
            SetItemData(index, reinterpret_cast<LPARAM>(object));
            filled_.push_back(std::move(item));
        } else {
            // After a failed add the record starts over with the items that follow. It then has
            // fewer entries than the list, so everyNode below is false.
            filled_.clear();
        }
    }
    // The record is compared with the list here and with the box in the next statement. End
    // receives true when both sizes agree and no entry lacks a stamp.
    const bool everyNode = instance != nullptr && filled_.size() == static_cast<size_t>(instance->GetCount());
    fillGrowth_.End(instance,
                    !untrackedFilled_ && everyNode && filled_.size() == static_cast<size_t>(GetCount()));
    // Positions are restored, not objects. If item 2 was selected and the first object has left
    // the list, the selection ends on the object that used to be item 3.
    if (IsExtended()) {
        for (int index : selected) {
            SetSel(index, true);
        }
    } else {
        SetSelIndex(selected.front());
    }
}

void mvdoublelistcontrol::SetList(mvdoublelist* list) {
    // The record need not be dropped: filled_ still describes the box, whichever list is shown,
    // and Refill compares it with the new one.
    list_ = list;
    Refill();
}

// Ownership passes to the control and the held font is deleted first, so the argument must be a
// different font. Before the window exists the font is just stored, and SetupWindow sends it.
void mvdoublelistcontrol::SetFont(TFont* font, bool setHeight) {
    delete font_;
    font_ = font;
    if (GetHandle() != nullptr && font_ != nullptr) {
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_->GetHandle()), TRUE);
    }
    if (setHeight) {
        itemHeight_ = ItemHeightFor(font_);
        ApplyItemHeight();
    }
}

void mvdoublelistcontrol::SetBackgroundColor(TColor color) {
    backgroundColor_ = color;
    SetBkgndColor(color);
}

void mvdoublelistcontrol::SetTextColor(TColor color) {
    textColor_ = color;
    // Without a window there is nothing to repaint; PaintItem reads the stored colour when it
    // first draws.
    if (GetHandle() != nullptr) {
        Invalidate(true);
    }
}

void mvdoublelistcontrol::SetFrameColor(TColor color) {
    frameColor_ = color;
    if (GetHandle() != nullptr) {
        Invalidate(true);
    }
}

void mvdoublelistcontrol::AddObject(mvobject* object, const mvstring& text) {
    // The text given may differ from the object's name and description, so the record of the last
    // fill no longer holds.
    ForgetFilled();
    const int index = AddString(text.GetText());
    // When the box refuses the text, the list is left untouched too, so neither gets an entry the
    // other lacks.
    if (index < 0) {
        return;
    }
    SetItemData(index, reinterpret_cast<LPARAM>(object));
    if (mvdoublelistinstance* instance = ShownInstance()) {
        instance->Append(object);
        // The list is put in name order as well, because DeleteSelected and GetSelectedObjects use
        // box indexes as list positions.
        if ((flags_ & Sorted) != 0) {
            instance->SortByName();
        }
    }
    if (GetSelIndex() < 0) {
        SelectOnly(index);
    }
}

void mvdoublelistcontrol::DeleteSelected(bool alsoFromList) {
    // Past this check ShownInstance is not null, which deleteItem relies on.
    if (IsShownListEmpty()) {
        return;
    }
    ForgetFilled();
    mvdoublelistinstance* instance = ShownInstance();
    auto deleteItem = [&](int index) {
        // The item's index serves as the position in the list, so both must be in the same order.
        // An index past the list's end removes the item from the box alone.
        if (alsoFromList && index < instance->GetCount()) {
            instance->MoveTo(index);
            instance->RemoveCurrent(2);
        }
        DeleteString(index);
    };
    if (IsExtended()) {
        const std::vector<int> selected = GetSelIndexes();
        // Working from the highest index down keeps the remaining ones right: with 1 and 3
        // selected, removing 3 first leaves 1 where it was, in the box and in the list.
        for (auto index = selected.rbegin(); index != selected.rend(); ++index) {
            deleteItem(*index);
        }
        return;
    }
    const int index = GetSelIndex();
    if (index < 0) {
        return;
    }
    deleteItem(index);
    // The item before the deleted one is selected; after deleting item 0 the index is -1, which
    // clears the selection.
    SetSelIndex(index - 1);
}

void mvdoublelistcontrol::SelectObject(const mvobject* object) {
    const int index = ItemIndexOf(object);
    if (index >= 0) {
        SelectOnly(index);
    }
}

std::vector<mvobject*> mvdoublelistcontrol::GetSelectedItemObjects() const {
    std::vector<mvobject*> selected;
    for (int index : GetSelIndexes()) {
        // Items without an object are left out, so the result may be shorter than the selection.
        if (auto* object = reinterpret_cast<mvobject*>(GetItemData(index))) {
            selected.push_back(object);
        }
    }
    return selected;
}

bool mvdoublelistcontrol::HasItemFor(const mvobject* object) const {
    return ItemIndexOf(object) >= 0;
}

void mvdoublelistcontrol::RefillWithout(const std::vector<const mvobject*>& leftOut) {
    Refill();
    // Refill has just recorded a full fill, and the deletions below make that record wrong, so it
    // is dropped after Refill and not before. The next Refill then checks the box itself and
    // brings the omitted items back.
    ForgetFilled();
    for (int index = GetCount() - 1; index >= 0; --index) {
        const auto* object = reinterpret_cast<const mvobject*>(GetItemData(index));
        if (std::find(leftOut.begin(), leftOut.end(), object) != leftOut.end()) {
            DeleteString(index);
        }
    }
}

mvobject* mvdoublelistcontrol::GetSelectedObject() const {
    const int index = GetSelIndex();
    if (IsShownListEmpty() || index < 0) {
        return nullptr;
    }
    return reinterpret_cast<mvobject*>(GetItemData(index));
}

mvdoublelist mvdoublelistcontrol::GetSelectedObjects() const {
    mvdoublelist selected;
    if (IsShownListEmpty()) {
        return selected;
    }
    const mvdoublelistinstance* shown = ShownInstance();
    for (int index : GetSelIndexes()) {
        // The range check matters because GetAt answers an index out of range with the list's
        // current object instead of null.
        if (index >= 0 && index < shown->GetCount()) {
            selected.GetInstance()->Append(shown->GetAt(index));
        }
    }
    return selected;
}

// The frame, when one is set, goes over what the box painted: its items
// span the whole width, and a paint without an erase draws them alone.
void mvdoublelistcontrol::EvPaint() {
    DefaultProcessing();
    if (frameWidth_ > 0 && !frameColor_.IsNone()) {
        const TRect window = GetWindowRect();
        // A window device context has its origin at the window's outer corner, borders included,
        // so the frame runs from 0, 0 to the full width and height.
        HDC windowDc = GetWindowDC(GetHandle());
        HPEN pen = CreatePen(PS_SOLID, frameWidth_, frameColor_);
        HGDIOBJ oldPen = ::SelectObject(windowDc, pen);
        // The empty brush keeps Rectangle from filling over the items.
        HGDIOBJ oldBrush = ::SelectObject(windowDc, GetStockObject(NULL_BRUSH));
        Rectangle(windowDc, 0, 0, window.Width(), window.Height());
        ::SelectObject(windowDc, oldBrush);
        ::SelectObject(windowDc, oldPen);
        // The pen may be deleted once it is no longer selected in the device context, hence after
        // the old objects are put back.
        DeleteObject(pen);
        ReleaseDC(GetHandle(), windowDc);
    }
}

// ---------------------------------------------------------------------------
// Helpers.

mvdoublelistinstance* mvdoublelistcontrol::ShownInstance() const {
    return list_ != nullptr ? list_->GetInstance() : nullptr;
}

// A recorded item holds its object as data: only this class sets item data.
bool mvdoublelistcontrol::StillShows(int index, filleditem now, bool recorded) {
    if (recorded) {
        filleditem& before = filled_[static_cast<size_t>(index)];
        if (before.object != now.object || before.name != now.name || before.description != now.description) {
            return false;
        }
        // The texts are equal although the stamp may have changed; storing the new one lets the
        // next refill skip this item.
        before.stamp = now.stamp;
        return true;
    }
    if (GetItemData(index) != reinterpret_cast<LPARAM>(now.object) ||
        GetString(index) != ItemTextOf(now.name, now.description).View()) {
        return false;
    }
    // Entries are added in item order from index 0, since an unrecorded refill starts with an
    // empty record; the new entry therefore lands at index.
    filled_.push_back(std::move(now));
    return true;
}

int mvdoublelistcontrol::ItemIndexOf(const mvobject* object) const {
    for (int index = 0; index < GetCount(); ++index) {
        if (GetItemData(index) == reinterpret_cast<LPARAM>(object)) {
            return index;
        }
    }
    return -1;
}

bool mvdoublelistcontrol::IsShownListEmpty() const {
    const mvdoublelistinstance* instance = ShownInstance();
    return instance == nullptr || instance->GetCount() == 0;
}

void mvdoublelistcontrol::ApplyItemHeight() {
    if (GetHandle() != nullptr) {
        // All items of a fixed-height box share one height, so index 0 sets it for all. Without a
        // window the value waits for MeasureItem.
        SetItemHeight(0, itemHeight_);
    }
}

void mvdoublelistcontrol::SelectOnly(int index) {
    if (IsMultipleSel()) {
        // Index -1 addresses all items. SetSel adds to a multiple selection, so the old one has to
        // be cleared first.
        SetSel(-1, false);
        SetSel(index, true);
    } else {
        SetSelIndex(index);
    }
}

// One line: the item's text in the control's font and colours, or in the
// highlight colours when selected, with the focus frame on the caret.
void mvdoublelistcontrol::PaintItem(const DRAWITEMSTRUCT& drawInfo) {
    // An empty box with the focus is drawn with itemID -1. The cast keeps it negative, so the text
    // is skipped while background and focus frame are still drawn.
    const int index = static_cast<int>(drawInfo.itemID);
    RECT place = drawInfo.rcItem;
    const bool selected = (drawInfo.itemState & ODS_SELECTED) != 0;
    HBRUSH background =
        CreateSolidBrush(selected ? GetSysColor(COLOR_HIGHLIGHT) : COLORREF(backgroundColor_));
    FillRect(drawInfo.hDC, &place, background);
    DeleteObject(background);
    if (index >= 0 && index < GetCount()) {
        const std::u16string text = GetString(index);
        HGDIOBJ oldFont = ::SelectObject(drawInfo.hDC, font_->GetHandle());
        // Transparent mode stops the text from painting its own background over the fill.
        const int oldMode = SetBkMode(drawInfo.hDC, TRANSPARENT);
        const COLORREF oldColor =
            ::SetTextColor(drawInfo.hDC, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : COLORREF(textColor_));
        RECT textPlace = place;
        textPlace.left += TextIndent;
        // DT_NOPREFIX shows an ampersand in a name as it is instead of underlining the next
        // letter.
        DrawTextW(drawInfo.hDC, text.c_str(), static_cast<int>(text.size()), &textPlace,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        ::SetTextColor(drawInfo.hDC, oldColor);
        SetBkMode(drawInfo.hDC, oldMode);
        ::SelectObject(drawInfo.hDC, oldFont);
    }
    if ((drawInfo.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(drawInfo.hDC, &place);
    }
}

// ---------------------------------------------------------------------------
// Persistence.
//
// Version 2:
//   background, frame and text colour  COLORREF, 4 bytes each
//   frame width                        word32
//   font: height, width, escapement, orientation, weight  4 bytes each
//         italic, underline, strike-out, character set, output precision,
//         clip precision, quality, pitch and family       1 byte each
//         face name                                       mvstring, embedded
// Version 1 holds the colours and frame width only. The shown list and the
// style flags are not stored.

namespace {

void WriteInt32(opstream& os, int32_t value) {
    // The casts keep the bits: -12 is written as 0xFFFFFFF4 and read back as -12.
    os.writeWord32(static_cast<uint32_t>(value));
}

int32_t ReadInt32(ipstream& is) {
    return static_cast<int32_t>(is.readWord32());
}

} // namespace

void mvdoublelistcontrol::Streamer::Write(opstream& os) const {
    const mvdoublelistcontrol& control = *GetObject();
    // Read takes the three colours in this same order; changing it would swap colours in stored
    // records.
    for (TColor color : {control.backgroundColor_, control.frameColor_, control.textColor_}) {
        os.writeWord32(color.GetValue());
    }
    WriteInt32(os, control.frameWidth_);
    // Zeroed, so that a control without a font still writes a complete record.
    LOGFONTW font{};
    if (control.font_ != nullptr) {
        control.font_->GetObject(font);
    }
    WriteFontRecord(os, font);
}

int mvdoublelistcontrol::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1 && classVersion != 2) {
        return PS_UNKNOWN_VERSION;
    }
    mvdoublelistcontrol& control = *GetObject();
    control.backgroundColor_ = TColor(is.readWord32());
    control.frameColor_ = TColor(is.readWord32());
    control.textColor_ = TColor(is.readWord32());
    control.frameWidth_ = ReadInt32(is);
    // A version 1 record ends here, and the font from Initialise stays in use.
    if (classVersion == 1) {
        return is.result();
    }
    const LOGFONTW font = ReadFontRecord(is);
    // The present font is replaced only after the whole record was read without an error.
    if (is.result() < 0) {
        return is.result();
    }
    control.SetFont(new TFont(font), true);
    return is.result();
}

REGISTER_STREAMABLE(mvdoublelistcontrol);
