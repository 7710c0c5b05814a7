// mvdesettingsdialog: what the settings dialogs of first- and second-order
// differential equations share: the equation's static and the three
// start-point mode radios that open their transfer records, the maths
// font on the equation and step labels, "Enter Start Points" (which edits
// the record's point set on the dialog's page) and the enabling rule run
// again after a click on one of the dialog's switches.
#pragma once

#include <initializer_list>
#include <vector>

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvgrid;

class mvdesettingsdialog : public mvdialog {
public:
    // The ids of the first controls of both dialogs, in transfer order.
    struct TStartControls {
        int equation;
        int manual;
        int point;
        int pointSet;
        int enterStartPoints;
    };

    void SetupWindow() override;

    mvgrid* page = nullptr; // not owned; handed to Enter Start Points

protected:
    // Makes the equation's static (equationLength characters, transferred)
    // and the three mode radios; the dialog makes its other controls after
    // them. mathsLabels get the maths font; a click on a switch runs the
    // enabling rule again.
    mvdesettingsdialog(TWindow* parent, int resourceId, const TStartControls& ids, int equationLength,
                       mvequationstring& startPoints, std::initializer_list<int> mathsLabels,
                       std::initializer_list<int> switches);

    INT_PTR DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Enables the controls by the switches' states.
    virtual void UpdateControls() = 0;
    bool IsChecked(int id) const;
    void EnableControl(int id, bool on);

private:
    int enterStartPoints_;
    mvequationstring& startPoints_;
    std::vector<int> mathsLabels_;
    std::vector<int> switches_;
};
