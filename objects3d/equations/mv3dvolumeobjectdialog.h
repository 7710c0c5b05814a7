// mv3dvolumeobjectdialog: "Edit Volume" (template 5122): the axis of
// revolution as a typed formula ("y =" for an area along x, "x =" along
// y; disabled when a line is the axis), "Show Centroid", and "Edit Area
// Settings", which opens the area's own dialog over this one.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "core/mvstring.h"
#include "ui/mvdialog.h"

class mv3dvolumeobject;
class mvequationeditcontrol;

class mv3dvolumeobjectdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5122;
    static constexpr int AxisLabelId = 8030;
    static constexpr int AxisId = 8031;
    static constexpr int CentroidId = 8032;
    static constexpr int EditAreaId = 8033;
    static constexpr int XStringId = 19081;
    static constexpr int YStringId = 19082;
    static constexpr int TextLimit = 255;

    // The transfer buffer, in the order the controls are made.
    struct mvtransfer {
        mvequationstring axis;
        uint16_t showCentroid = 0;
    };

    mv3dvolumeobjectdialog(mv3dvolumeobject* volume, TWindow* parent, mvtransfer* transfer,
                           TResId resId = ResourceId, TModule* module = nullptr);

    void SetupWindow() override;
    void CmEditArea();

    mvstring axisLetter;
    bool axisFromLine = false;

private:
    mv3dvolumeobject* volume_;
    mvequationeditcontrol* axis_;

    DECLARE_RESPONSE_TABLE(mv3dvolumeobjectdialog);
};
