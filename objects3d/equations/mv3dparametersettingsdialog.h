// mv3dparametersettingsdialog: what the settings dialogs of the parameter
// driven 3D equations share: the equation's text and the start, finish and
// step of each parameter typed as maths (three entries for a space curve,
// six for a parametric or polar surface). The subclasses
// mv3dparametriccurvesettingsdialog (5112), mv3dparametricsettingsdialog
// (5110) and mv3dpolarsettingsdialog (5111) give the controls of their
// template. What OK does with the entries belongs to the options: a start
// or finish takes an entry only when it evaluates, a step only when it
// evaluates above zero (TakeValue, TakeStep).
#pragma once

#include "curves2d/mvsettingstransferbuffer.h"
#include "ui/mvdialog.h"

class mvdirectx3dgrid;

// The controls of one template: the equation's static text and the
// entries in transfer order.
struct mv3dparameterlayout {
    int resourceId;
    int equationId;
    int entryCount;
    int entryIds[mvsixsettingstransferbuffer::EntryCount];
};

class mv3dparametersettingsdialog : public mvdialog {
public:
    // The entries take at most this many characters.
    static constexpr unsigned EntryTextLimit = 10;

    mv3dparametersettingsdialog(TWindow* parent, const mv3dparameterlayout& layout,
                                mvsixsettingstransferbuffer& transfer, TModule* module = nullptr);

    void SetupWindow() override;

    // An entry's value into value when it parses without a constant and
    // evaluates; else value stays. True when it was taken.
    static bool TakeValue(const mvequationstring& entry, double& value);
    // The same for a step, which takes only a value above zero.
    static bool TakeStep(const mvequationstring& entry, double& step);
    // A value as the page's grid writes one of that kind (its KIND_ ...).
    static mvequationstring FormatEntry(const mvdirectx3dgrid& grid, double value, int kind);

protected:
    const mv3dparameterlayout& layout_;
};

// "Edit Parametric Equation Settings" of a space curve: t start, finish
// and step.
class mv3dparametriccurvesettingsdialog : public mv3dparametersettingsdialog {
public:
    static constexpr mv3dparameterlayout Layout{5112, 7760, 3, {7764, 7765, 7766}};

    mv3dparametriccurvesettingsdialog(TWindow* parent, mvsixsettingstransferbuffer& transfer,
                                      TModule* module = nullptr)
        : mv3dparametersettingsdialog(parent, Layout, transfer, module) {}
};

// "Edit Parametric Equation Settings" of a parametric surface (the caller's
// caption for a spherical one): the ranges of θ and φ.
class mv3dparametricsettingsdialog : public mv3dparametersettingsdialog {
public:
    static constexpr mv3dparameterlayout Layout{5110, 7720, 6, {7727, 7728, 7729, 7730, 7731, 7732}};

    mv3dparametricsettingsdialog(TWindow* parent, mvsixsettingstransferbuffer& transfer,
                                 TModule* module = nullptr)
        : mv3dparametersettingsdialog(parent, Layout, transfer, module) {}
};

// "Edit Polar Equation Settings" of a cylindrical surface: the ranges of θ
// and z, and "Use z-axis ranges", which greys the z start and finish and
// fills them (and a fiftieth of the range as the step) from the page's z
// axis.
class mv3dpolarsettingsdialog : public mv3dparametersettingsdialog {
public:
    static constexpr mv3dparameterlayout Layout{5111, 7740, 6, {7747, 7748, 7749, 7750, 7751, 7752}};
    static constexpr int UseAxisRangesId = 7753;
    static constexpr double AxisRangeSteps = 50.0;

    // The grid (not owned; may be null) gives the z axis's range.
    mv3dpolarsettingsdialog(const mvdirectx3dgrid* grid, TWindow* parent,
                            mvsixsettingstransferbuffer& transfer, TModule* module = nullptr);

    void SetupWindow() override;
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;

private:
    bool IsTicked() const;
    // Greys (and with a grid fills) the z start and finish while ticked.
    void ApplyCheckBox(bool fill);

    const mvdirectx3dgrid* grid_;
};
