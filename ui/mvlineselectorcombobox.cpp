/*
 * Offers nine line thicknesses as labelled sample lines and converts between an item index and a
 * thickness in points. The static functions do the work on a plain TListBox, so a combo box and a
 * list box can share them. FillList inserts the labels and returns the widest one's width, which
 * DrawItem later needs to start the sample lines in one column. Units and options are read when
 * the list is filled, so a later change does not alter labels already inserted.
 */
#include "ui/mvlineselectorcombobox.h"

#include <algorithm>
#include <cmath>

#include "platform/owl/TClientDC.h"

namespace {

// The number texts of the items: with vulgar fractions, and with decimals.
// Items 3, 6 and 8 carry their blank.
struct mvthicknesstext {
    const char16_t* fraction;
    const char16_t* decimal;
};
// The rows must stay in the order of Thicknesses, since one item index is used for both tables.
constexpr mvthicknesstext NumberTexts[mvlineselectorcombobox::ThicknessCount] = {
    {u"\u00BC", u"0.25"},  {u"\u00BD", u"0.5"}, {u"\u00BE", u"0.75"}, {u"1 ", u"1 "}, {u"1\u00BD", u"1.5"},
    {u"2\u00BC", u"2.25"}, {u"3 ", u"3 "},      {u"4\u00BD", u"4.5"}, {u"6 ", u"6 "},
};

} // namespace

// Construction

mvlineselectorcombobox::mvlineselectorcombobox(TWindow* parent, int resourceId, TModule* module)
    : TComboBox(parent, resourceId, 0, module) {}

mvlineselectorcombobox::~mvlineselectorcombobox() {
    // Destroying the window here, while the object is still of this class, lets virtual calls made
    // during the destruction reach its overrides.
    Destroy(0);
}

// Overridden operations

void mvlineselectorcombobox::SetupWindow() {
    TComboBox::SetupWindow();
    labelWidth_ = FillList(*this, options, units);
    SetSelIndex(0);
}

UINT mvlineselectorcombobox::Transfer(void* buffer, TTransferDirection direction) {
    return TransferThickness(*this, buffer, direction);
}

void mvlineselectorcombobox::ODADrawEntire(DRAWITEMSTRUCT& drawInfo) {
    // Item -1, sent when there is nothing to draw, becomes a huge unsigned number and is turned
    // away with it.
    if (drawInfo.itemID >= ThicknessCount) {
        return;
    }
    const int item = static_cast<int>(drawInfo.itemID);
    const bool highlighted = (drawInfo.itemState & (ODS_SELECTED | ODS_FOCUS)) != 0;
    FillRect(drawInfo.hDC, &drawInfo.rcItem, GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    DrawItem(drawInfo.hDC, drawInfo.rcItem, item, GetString(item), labelWidth_,
             GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
}

// New operations

void mvlineselectorcombobox::SelectThickness(double points) {
    SelectThicknessIn(*this, points);
}

double mvlineselectorcombobox::GetSelectedThickness() const {
    return SelectedThicknessOf(*this);
}

std::u16string mvlineselectorcombobox::Label(int item, int options, const mvstring& units) {
    const mvthicknesstext& texts = NumberTexts[item];
    // Item 4 gives "1½ pt", or "1.5 pt" with the decimal option. Item 3 already ends in a blank,
    // so it becomes "1 pt" and not "1  pt". The item must lie between 0 and 8, as it is not
    // checked.
    std::u16string label = (options & OptionDecimalLabels) != 0 ? texts.decimal : texts.fraction;
    if (label.back() != u' ') {
        label += u' ';
    }
    label += units.View();
    return label;
}

int mvlineselectorcombobox::FillList(TListBox& list, int options, const mvstring& units) {
    TClientDC dc(list.GetHandle());
    int widest = 0;
    for (int item = 0; item < ThicknessCount; ++item) {
        const std::u16string label = Label(item, options, units);
        list.InsertString(label.c_str(), item);
        // The data has one bit for the item besides the fixed 0x200: item 0 gets 0x201 and item 8
        // gets 0x300.
        list.SetItemData(item, ItemData(item));
        SIZE extent{};
        GetTextExtentPoint32W(dc.GetHDC(), label.c_str(), static_cast<int>(label.size()), &extent);
        widest = std::max(widest, static_cast<int>(extent.cx));
    }
    return widest;
}

int mvlineselectorcombobox::ItemOfThickness(double points) {
    for (int item = 0; item < ThicknessCount; ++item) {
        // Neighbouring thicknesses are at least 0.25 apart, so at most one item can match: 0.7505
        // finds item 2, while 0.76 finds none.
        if (std::fabs(Thicknesses[static_cast<size_t>(item)] - points) <= Tolerance) {
            return item;
        }
    }
    return -1;
}

void mvlineselectorcombobox::SelectThicknessIn(TListBox& list, double points) {
    const int item = ItemOfThickness(points);
    if (item >= 0) {
        list.SetSelIndex(item);
    }
}

double mvlineselectorcombobox::SelectedThicknessOf(const TListBox& list) {
    const int selected = list.GetSelIndex();
    // An index outside the table, such as -1 for no selection, falls back to item 0, that is 0.25
    // points.
    return Thicknesses[static_cast<size_t>(selected >= 0 && selected < ThicknessCount ? selected : 0)];
}

UINT mvlineselectorcombobox::TransferThickness(TListBox& list, void* buffer, TTransferDirection direction) {
    auto* thickness = static_cast<double*>(buffer);
    if (thickness != nullptr && direction == tdGetData) {
        *thickness = SelectedThicknessOf(list);
    } else if (thickness != nullptr && direction == tdSetData) {
        SelectThicknessIn(list, *thickness);
    }
    // The size is returned in each case, so a call with a null buffer can be used to ask for it.
    return sizeof(double);
}

void mvlineselectorcombobox::DrawItem(HDC dc, RECT rect, int item, const std::u16string& label,
                                      int labelWidth, COLORREF colour) {
    // Rounding up keeps thin lines visible: 0.25 to 1 point all draw 1 pixel wide, 1.5 gives 2,
    // 2.25 gives 3 and 4.5 gives 5.
    const int penWidth = static_cast<int>(std::ceil(Thicknesses[static_cast<size_t>(item)]));
    SetBkMode(dc, TRANSPARENT);
    // The rectangle is a copy, so the insets do not reach the caller.
    rect.left += 3;
    rect.right -= 5;
    const COLORREF oldText = SetTextColor(dc, colour);
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, oldText);

    LOGBRUSH brush{BS_SOLID, colour, 0};
    // Flat caps end the line exactly at its end points; round or square ones would run thick lines
    // into the label.
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, static_cast<DWORD>(penWidth), &brush, 0,
                            nullptr);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const int middle = (rect.top + rect.bottom) / 2;
    MoveToEx(dc, rect.left + labelWidth, middle, nullptr);
    LineTo(dc, rect.right, middle);
    // The old pen goes back first, because a pen must not be deleted while it is selected into a
    // device context.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}
