// mvaxislabelspage: the Labels page of the axes settings sheets (template
// 5006): the names printed at the ends of the axes, typed in the
// program's maths font, and the page's variable names. On OK the axis
// names go to the axes and their grid, the variable names to the axes.
// "Default Labels" fills in x, y, x, y; "Active Labels" is not offered.
#pragma once

#include "scenes2d/mvaxispage.h"

class mvequationeditcontrol;

class mvaxislabelspage : public mvaxispage {
public:
    static constexpr int ResourceId = 5006;
    static constexpr int YVariableId = 5430;
    static constexpr int YLabelId = 5431;
    static constexpr int YRowLabelId = 5432;
    static constexpr int XVariableId = 5434;
    static constexpr int XLabelId = 5435;
    static constexpr int XRowLabelId = 5436;
    static constexpr int DefaultLabelsId = 5438;
    static constexpr int ActiveLabelsId = 5439;
    // The default texts: x label, y label, x variable, y variable.
    static constexpr int FirstDefaultLabelId = 15400;

    mvaxislabelspage(mvaxis* axes, TPropertySheet* sheet, TModule* module = nullptr);

    void SetupWindow() override;
    // Writes the four texts whatever the validators say; returns what they say.
    bool CanClose() override;

protected:
    void CmDefaultLabels();

private:
    mvequationeditcontrol* xLabel_;
    mvequationeditcontrol* yLabel_;
    mvequationeditcontrol* xVariable_;
    mvequationeditcontrol* yVariable_;

    DECLARE_RESPONSE_TABLE(mvaxislabelspage);
};
