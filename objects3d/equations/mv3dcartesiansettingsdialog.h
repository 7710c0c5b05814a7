// mv3dcartesiansettingsdialog: "Edit Cartesian Equation Settings"
// (template 5109) of a surface z=f(x,y), x=f(y,z) or y=f(x,z): the
// equation's text and the two division counts of its sampling grid, typed
// as numbers or expressions of numbers. The labels name the form's two
// independent variables ("y-divisions" for x=f(y,z)). OK closes only when
// both entries evaluate to counts of at least 1 whose product is at most
// 200000.
#pragma once

#include "curves2d/mvsettingstransferbuffer.h"
#include "ui/mvdialog.h"

class mv3dcartesianequationstartupoptions;
class mvequationeditcontrol;

class mv3dcartesiansettingsdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5109;
    static constexpr int EquationId = 7710;
    static constexpr int FirstLabelId = 7711;
    static constexpr int FirstEntryId = 7712;
    static constexpr int SecondLabelId = 7713;
    static constexpr int SecondEntryId = 7714;
    // "The divisions multiplied together should be greater than zero and
    // not exceed 200000".
    static constexpr int DivisionsMessageId = 65233;

    // The options (not owned) choose the labels; the record is the
    // dialog's transfer buffer.
    mv3dcartesiansettingsdialog(mv3dcartesianequationstartupoptions* options, TWindow* parent,
                                mvsettingstransferbuffer& transfer, TModule* module = nullptr);

    void SetupWindow() override;
    // OK: the entries as typed must give usable counts.
    bool CanClose() override;

    // A label: the variable's letter, "-" and "divisions".
    static mvstring DivisionsLabel(int letterStringId);

private:
    mv3dcartesianequationstartupoptions* options_;
    mvequationeditcontrol* firstEntry_;
    mvequationeditcontrol* secondEntry_;
};
