// mvlineselectorcombobox: an owner-drawn drop-down list of the nine line
// thicknesses (in points), each item its label (such as 1½ pt) and a sample
// line of that width. Bound to a combo box of a dialog template, whose
// template makes it owner-drawn. The units text and the options word are
// set by the owner before the set-up, which builds the labels.
//
// The thickness table, the labels and the item drawing serve the toolbar's
// list box (mvlineselectorlistbox) too.
#pragma once

#include <array>
#include <string>

#include "core/mvstring.h"
#include "platform/owl/TComboBox.h"

class mvlineselectorcombobox : public TComboBox {
public:
    static constexpr int ThicknessCount = 9;
    // Thicknesses in points, by item.
    static constexpr std::array<double, ThicknessCount> Thicknesses = {0.25, 0.5, 0.75, 1.0, 1.5,
                                                                       2.25, 3.0, 4.5,  6.0};
    // Option bits.
    static constexpr int OptionOwnerColours = 0x1; // the list box's: draw with the owner's colours
    static constexpr int OptionDecimalLabels = 0x2;
    // Two thicknesses closer than this are the same item.
    static constexpr double Tolerance = 0.001;

    mvlineselectorcombobox(TWindow* parent, int resourceId, TModule* module = nullptr);
    ~mvlineselectorcombobox() override;

    void SetupWindow() override;
    // Selects the item of that thickness; a thickness of no item changes nothing.
    void SelectThickness(double points);
    // The selected item's thickness (item 0's when none is selected).
    double GetSelectedThickness() const;
    // One double: the thickness in points.
    UINT Transfer(void* buffer, TTransferDirection direction) override;
    size_t GetTransferAlignment() override { return alignof(double); }
    void ODADrawEntire(DRAWITEMSTRUCT& drawInfo) override;

    mvstring units = u"pt";
    int options = 0;
    int GetLabelWidth() const { return labelWidth_; }

    // The label of an item: its number (vulgar fractions unless decimal),
    // one blank and the units.
    static std::u16string Label(int item, int options, const mvstring& units);
    // The item data of an item.
    static LPARAM ItemData(int item) { return (LPARAM{1} << item) | 0x200; }
    // Fills the list of a combo or list box with the labels and returns the
    // widest label in the control's own device context.
    static int FillList(TListBox& list, int options, const mvstring& units);
    // The item whose thickness is within the tolerance of points, or -1.
    static int ItemOfThickness(double points);
    // What the combo box and the list box share: selection by thickness
    // (none matching leaves it), the selected thickness (item 0's when none
    // is selected) and the transfer of one double.
    static void SelectThicknessIn(TListBox& list, double points);
    static double SelectedThicknessOf(const TListBox& list);
    static UINT TransferThickness(TListBox& list, void* buffer, TTransferDirection direction);
    // Draws an item: the background already filled, its label from the
    // rectangle's left edge 3 pixels in, then a flat-ended line of the
    // thickness rounded up to whole pixels from the end of the labels to 5
    // pixels before the right edge, in the colour given.
    static void DrawItem(HDC dc, RECT rect, int item, const std::u16string& label, int labelWidth,
                         COLORREF colour);

private:
    int labelWidth_ = 0;
};
