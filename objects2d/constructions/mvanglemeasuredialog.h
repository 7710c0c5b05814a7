// mvanglemeasuredialog: the "Edit Angle Measure" dialog (template 5131) of
// an angle measure: whether reflex angles are shown, the size of the arc
// in millimetres, whether the label shows (with a button to the label's own
// settings) and whether the angle is shown to a fixed number of decimal
// places. The object fills the transfer record before the dialog runs and
// applies it after OK; "Edit Label Settings" applies it at once.
#pragma once

#include <cstdint>

#include "platform/win/windef.h"
#include "ui/mvdialog.h"

class mvanglemeasureobject;
class TCheckBox;

// The record the object fills, in the order of the dialog's controls.
struct mvanglemeasuretransfer {
    static constexpr int TextLimit = 255;
    uint16_t reflex = 0;
    WCHAR arcSize[TextLimit] = {};
    uint16_t showLabel = 0;
    uint16_t fixedPlaces = 0;
    WCHAR places[TextLimit] = {};
};

class mvanglemeasuredialog : public mvdialog {
public:
    static constexpr int ResourceId = 5131;
    static constexpr int ReflexId = 8140;
    static constexpr int ArcSizeId = 8141;
    static constexpr int ShowLabelId = 8142;
    static constexpr int LabelSettingsId = 8143;
    static constexpr int FixedPlacesId = 8144;
    static constexpr int PlacesId = 8145;
    static constexpr int TextLimit = mvanglemeasuretransfer::TextLimit;

    mvanglemeasuredialog(TWindow* parent, mvanglemeasuretransfer& transfer, mvanglemeasureobject* object,
                         TModule* module = nullptr);

    void SetupWindow() override;

protected:
    // The label button and the places edit follow their check boxes.
    void UpdateEnabled();
    void CmLabelSettings();

private:
    mvanglemeasureobject* object_; // not owned
    mvanglemeasuretransfer& transfer_;
    TCheckBox* showLabel_ = nullptr;
    TCheckBox* fixedPlaces_ = nullptr;

    DECLARE_RESPONSE_TABLE(mvanglemeasuredialog);
};
