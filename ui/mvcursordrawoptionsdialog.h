// mvcursordrawoptionsdialog: the "Edit Draw Options" dialog of points
// (template 5142): the line and fill groups of
// mvaxisobjectdrawoptionsdialog plus the point style: marker type and size.
#pragma once

#include "ui/mvaxisobjectdrawoptionsdialog.h"

class TComboBox;

class mvcursordrawoptionsdialog : public mvaxisobjectdrawoptionsdialog {
public:
    static constexpr int TemplateId = 5142;
    static constexpr int IdPointType = 7931;
    static constexpr int IdPointSize = 7932;
    static constexpr int IdPointSizeUpDown = 7933;

    mvcursordrawoptionsdialog(TWindow* parent, mvdrawoptionstransfer& transfer, int options,
                              TModule* module = nullptr);

    void SetupWindow() override;

private:
    TComboBox* pointType_;
    TEdit* pointSize_;
    TUpDown* pointSizeUpDown_;
};
