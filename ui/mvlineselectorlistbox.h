// mvlineselectorlistbox: the nine line thicknesses of
// mvlineselectorcombobox as an owner-drawn list box with hover
// highlighting, hosted in a toolbar pop-up. With option bit 0 it draws with
// the colours its owner gives (SetThemeColours) instead of the system's.
#pragma once

#include <array>

#include "core/mvstring.h"
#include "platform/owl/TListBox.h"

class mvlineselectorlistbox : public TListBox {
public:
    mvlineselectorlistbox(TWindow* parent, int id, int x, int y, int width, int height,
                          TModule* module = nullptr);
    ~mvlineselectorlistbox() override;

    void SetupWindow() override;
    void SelectThickness(double points);
    double GetSelectedThickness() const;
    UINT Transfer(void* buffer, TTransferDirection direction) override;
    size_t GetTransferAlignment() override { return alignof(double); }
    void ODADrawEntire(DRAWITEMSTRUCT& drawInfo) override;

    // Hot fill, frame, selected fill and two more the owner keeps here.
    void SetThemeColours(TColor hotFill, TColor frame, TColor selectedFill, TColor fourth, TColor fifth);
    int GetHotItem() const { return hotItem_; }
    int GetLabelWidth() const { return labelWidth_; }

    mvstring units = u"pt";
    int options = 0;

protected:
    void EvMouseMove(UINT keys, const TPoint& point);
    void EvShowWindow(bool show, UINT status);

private:
    // Draws an item at once, as the list would on WM_DRAWITEM.
    void RedrawItem(int item);

    int labelWidth_ = 0;
    int hotItem_ = -1;
    std::array<TColor, 5> colours_ = {TColor::None, TColor::None, TColor::None, TColor::None, TColor::None};

    DECLARE_RESPONSE_TABLE(mvlineselectorlistbox);
};
