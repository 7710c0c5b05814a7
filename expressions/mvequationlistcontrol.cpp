#include "expressions/mvequationlistcontrol.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/mvdoublelistinstance.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationlist.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// Gaps of the swatch inside an item, in pixels.
constexpr int ItemIndent = 3;
constexpr int SwatchInsetY = 3;
constexpr int SwatchTextGap = 5;
// The swatch is this much wider than high.
constexpr double SwatchAspect = 1.3;
// Side of the chequer's squares, in pixels.
constexpr int ChequerSquare = 2;

// Texts no longer in the key that may stay measured beyond twice the key's
// entries, so that renaming a few equations drops nothing.
constexpr size_t StaleWidthsAllowed = 64;

constexpr char16_t LeftToRightOverride = u'\u202D';
constexpr char16_t PopDirectionalFormatting = u'\u202C';

// The chequer of an equation drawn in no colour: light grey where the
// column and row fall in the same half of a 4-pixel period, else white.
COLORREF ChequerColour(int column, int row) {
    const bool columnLow = column % (2 * ChequerSquare) < ChequerSquare;
    const bool rowLow = row % (2 * ChequerSquare) < ChequerSquare;
    return columnLow == rowLow ? COLORREF(TColor::LtGray) : COLORREF(TColor::White);
}

} // namespace

// ---------------------------------------------------------------------------
// Construction.

mvequationlistcontrol::mvequationlistcontrol(mvdoublelist* list, TWindow* parent, int id, int x, int y,
                                             int width, int height, int flags, TModule* module)
    : mvdoublelistcontrol(parent, id, x, y, width, height, list, flags, module) {
    Attr.Style |= WS_BORDER | WS_HSCROLL | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED;
    Attr.Style &= ~static_cast<DWORD>(WS_TABSTOP);
    Attr.ExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    DisableTransfer();
}

mvequationlistcontrol::mvequationlistcontrol(StreamableInit) : mvdoublelistcontrol(streamableInit) {
    DisableTransfer();
}

mvequationlistcontrol::~mvequationlistcontrol() {
    Destroy();
}

// clang-format off
DEFINE_RESPONSE_TABLE1(mvequationlistcontrol, mvdoublelistcontrol)
    EV_COMMAND(CmPasteFromHistoryId, PasteFromHistoryCommand),
    EV_COMMAND(CmDuplicateId, DuplicateCommand),
    EV_WM_LBUTTONDOWN,
    EV_WM_LBUTTONDBLCLK,
    EV_WM_CONTEXTMENU,
END_RESPONSE_TABLE;
// clang-format on

// ---------------------------------------------------------------------------
// Overridden operations.

// One item: the swatch in the equation's line colour, framed in the text
// colour (2 pixels wide while selected), then its key text.
void mvequationlistcontrol::ODADrawEntire(DRAWITEMSTRUCT& drawInfo) {
    HDC dc = drawInfo.hDC;
    RECT place = drawInfo.rcItem;
    const int swatchHeight = place.bottom - place.top - 2 * SwatchInsetY;
    const auto swatchWidth = static_cast<int>(swatchHeight * SwatchAspect);
    const bool selected = (drawInfo.itemState & ODS_SELECTED) != 0;

    const int oldMode = SetBkMode(dc, TRANSPARENT);
    HBRUSH background = CreateSolidBrush(backgroundColor_);
    FillRect(dc, &place, background);
    DeleteObject(background);
    const COLORREF oldText = ::SetTextColor(dc, textColor_);
    HPEN pen = CreatePen(PS_SOLID, selected ? 2 : 1, textColor_);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, GetStockObject(NULL_BRUSH));
    HGDIOBJ oldFont = font_ != nullptr ? ::SelectObject(dc, font_->GetHandle()) : nullptr;

    place.left += ItemIndent;
    const auto* entry = reinterpret_cast<const mvobject*>(drawInfo.itemData);
    if (entry != nullptr && IsKeyEntry(*entry)) {
        DrawSwatch(dc, place, swatchWidth, SwatchColourOf(*entry));
        place.left += swatchWidth + SwatchTextGap;
        const mvstring text = KeyTextOf(*entry);
        DrawTextW(dc, text.GetText(), text.GetLength(), &place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }

    if (oldFont != nullptr) {
        ::SelectObject(dc, oldFont);
    }
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    DeleteObject(pen);
    ::SetTextColor(dc, oldText);
    SetBkMode(dc, oldMode);
}

// The key shows no focus frame.
void mvequationlistcontrol::ODAFocus(DRAWITEMSTRUCT&) {}

void mvequationlistcontrol::ODASelect(DRAWITEMSTRUCT& drawInfo) {
    ODADrawEntire(drawInfo);
}

// ---------------------------------------------------------------------------
// New operations.

int mvequationlistcontrol::GetWidestItemWidth() const {
    int widest = 0;
    const mvdoublelistinstance* instance = list_ != nullptr ? list_->GetInstance() : nullptr;
    if (instance == nullptr || instance->GetCount() == 0) {
        measuredEntries_.Clear();
        return SwatchAllowance;
    }
    DropStaleWidths(instance->GetCount());
    HDC dc = nullptr;
    auto [node, position] = measuredEntries_.BeginPass(instance);
    widest = measuredEntries_.LargestBefore(position, widestSettled_.value, widestSettled_.covered,
                                            [](const measuredtext& text) { return text.width; });
    for (; node != nullptr; node = node->next) {
        if (node->object == nullptr || !IsKeyEntry(*node->object)) {
            continue;
        }
        widest = std::max(widest, EntryWidthAt(position++, *node->object, dc));
    }
    measuredEntries_.EndPass(instance, position);
    if (dc != nullptr) {
        ReleaseDC(GetHandle(), dc);
    }
    return widest + SwatchAllowance;
}

// The description (empty while hidden), kept left to right on a
// right-to-left locale under a left-to-right interface, after the name.
mvstring mvequationlistcontrol::KeyTextOf(const mvobject& equation) {
    mvstring text = equation.GetDescription();
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT) && !IsRightToLeft()) {
        text = mvstring(std::u16string(1, LeftToRightOverride)) + text +
               mvstring(std::u16string(1, PopDirectionalFormatting));
    }
    const mvstring name = equation.GetName();
    return name.IsEmpty() ? text : name + mvstring(u": ") + text;
}

int mvequationlistcontrol::CmPasteFromHistory() {
    mvequationlist* equations = ShownEquations();
    if (equations == nullptr) {
        return 0;
    }
    const int result = equations->AddFromHistory(GetParentO());
    if (result > 0) {
        AfterChange();
    }
    return result;
}

int mvequationlistcontrol::CmDuplicate() {
    mvequationlist* equations = ShownEquations();
    if (equations == nullptr) {
        return 0;
    }
    mvdoublelist selected;
    if (mvobject* object = GetSelectedObject()) {
        selected.GetInstance()->Append(object);
    }
    const int result = equations->AppendCopies(selected);
    if (result > 0) {
        AfterChange();
    }
    return result;
}

bool mvequationlistcontrol::IsKeyEntry(const mvobject& object) const {
    return MemberCast<const mvequation>(&object) != nullptr;
}

TColor mvequationlistcontrol::SwatchColourOf(const mvobject& entry) const {
    const auto* equation = MemberCast<const mvequation>(&entry);
    return equation != nullptr ? equation->GetDrawOptions().lineColour : TColor::None;
}

int mvequationlistcontrol::EditSelectedEntry() {
    mvequationlist* equations = ShownEquations();
    auto* equation = dynamic_cast<mvequation*>(GetSelectedObject());
    if (equations == nullptr || equation == nullptr) {
        return 0;
    }
    return equations->EditEquation(GetParentO(), equation);
}

// ---------------------------------------------------------------------------
// Message handlers.

// The shown list's cursor follows the item the press selected.
void mvequationlistcontrol::EvLButtonDown(UINT, const TPoint&) {
    DefaultProcessing();
    if (list_ != nullptr && list_->GetInstance() != nullptr) {
        list_->GetInstance()->MoveTo(GetSelIndex());
        EntryPressed();
    }
}

void mvequationlistcontrol::EvLButtonDblClk(UINT, const TPoint&) {
    DefaultProcessing();
    if (EditSelectedEntry() > 0 && GetParentO() != nullptr) {
        GetParentO()->HandleMessage(PageRefreshMessage);
    }
}

// The page offers the key's menu.
void mvequationlistcontrol::EvContextMenu(HWND, int, int) {
    ForwardMessage(true);
}

// ---------------------------------------------------------------------------
// Helpers.

mvequationlist* mvequationlistcontrol::ShownEquations() const {
    return dynamic_cast<mvequationlist*>(list_);
}

// The entry's width as measured before at that position, unless its record
// or (for an untracked entry) its name or description changed since.
int mvequationlistcontrol::EntryWidthAt(size_t position, const mvobject& entry, HDC& dc) const {
    const uint64_t stamp = entry.GetRecordStamp();
    if (const measuredtext* known = measuredEntries_.Find(position, &entry, stamp)) {
        return known->width;
    }
    measuredtext now{entry.GetName(), entry.GetDescription(), 0};
    const auto* before = measuredEntries_.At(position);
    if (before != nullptr && before->entry == &entry && before->value.name == now.name &&
        before->value.description == now.description) {
        now.width = before->value.width;
    } else {
        now.width = MeasuredWidthOf(now.name + mvstring(u": ") + now.description, dc);
    }
    return measuredEntries_.Store(position, &entry, stamp, std::move(now)).width;
}

// The context is taken at the first text not measured before.
int mvequationlistcontrol::MeasuredWidthOf(const mvstring& text, HDC& dc) const {
    const std::u16string key(text.View());
    if (const auto known = measuredWidths_.find(key); known != measuredWidths_.end()) {
        return known->second;
    }
    if (dc == nullptr) {
        dc = GetDC(GetHandle());
    }
    HGDIOBJ oldFont = font_ != nullptr ? ::SelectObject(dc, font_->GetHandle()) : nullptr;
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.GetText(), text.GetLength(), &extent);
    if (oldFont != nullptr) {
        ::SelectObject(dc, oldFont);
    }
    measuredWidths_.emplace(key, extent.cx);
    return extent.cx;
}

void mvequationlistcontrol::DropStaleWidths(int entries) const {
    LOGFONTW font{};
    if (font_ != nullptr) {
        font_->GetObject(font);
    }
    // LOGFONTW has no padding: its bytes are its fields.
    const bool otherFont = std::memcmp(&font, &measuredFont_, sizeof font) != 0;
    if (otherFont) {
        measuredEntries_.Clear();
    }
    if (otherFont || measuredWidths_.size() > 2 * static_cast<size_t>(entries) + StaleWidthsAllowed) {
        measuredWidths_.clear();
        measuredFont_ = font;
    }
}

void mvequationlistcontrol::AfterChange() {
    Refill();
    if (GetParentO() != nullptr) {
        GetParentO()->HandleMessage(PageRefreshMessage);
    }
}

// The frame spans the swatch; inside it the line colour, or a chequer for
// an equation drawn in no colour.
void mvequationlistcontrol::DrawSwatch(HDC dc, const RECT& place, int swatchWidth, TColor colour) const {
    const RECT& item = place;
    HBRUSH fill = nullptr;
    if (colour.IsNone()) {
        for (int x = item.left + 1; x <= item.left + swatchWidth - 1; ++x) {
            for (int y = item.top + SwatchInsetY + 1; y < item.bottom - SwatchInsetY; ++y) {
                SetPixel(dc, x, y, ChequerColour(x - item.left - 1, y - item.top - SwatchInsetY - 1));
            }
        }
    } else {
        fill = CreateSolidBrush(colour);
        ::SelectObject(dc, fill);
    }
    Rectangle(dc, item.left, item.top + SwatchInsetY, item.left + swatchWidth, item.bottom - SwatchInsetY);
    if (fill != nullptr) {
        ::SelectObject(dc, GetStockObject(NULL_BRUSH));
        DeleteObject(fill);
    }
}

// ---------------------------------------------------------------------------
// Persistence.
//
// Version 1: the mvdoublelistcontrol part alone (its class version, then its
// record: colours, frame width and font). The shown list is not stored.

void mvequationlistcontrol::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvdoublelistcontrol>(GetObject(), os);
}

int mvequationlistcontrol::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    return ReadBaseObject<mvdoublelistcontrol>(GetObject(), is);
}

REGISTER_STREAMABLE(mvequationlistcontrol);
