// mv3dequationdialog: the modal dialog (template 5099) in which the user
// types or changes one equation of the 3D page: its name, its text (with
// the keypad and the history of the shared equation entry), what an "r="
// text means (cylindrical or spherical polar) and whether an "x=" or "y="
// text is a plane curve. Edit Constants, Startup Options and Draw Options
// first take what is typed into the equation and classify it, then change
// the equation itself while the dialog stays open (mv3dequation::Edit puts
// it back when the dialog is cancelled). OK prepares and classifies the
// text; a rejected text keeps the dialog open with its message.
//
// The transfer buffer is the transfer record inside the equation, which
// mv3dequation::Edit fills before the dialog runs.
#pragma once

#include <cstdint>

#include "expressions/mvequationentrydialog.h"

class mv3dequation;
struct mv3dequationtransfer;

class mv3dequationdialog : public mvequationentrydialog {
public:
    static constexpr int CylindricalId = 5291;
    static constexpr int SphericalId = 5292;
    static constexpr int PlotAs2dId = 5293;

    // The equation is not owned; transfer is its record. A null module
    // takes the current language module.
    mv3dequationdialog(mv3dequation* equation, TWindow* parent, mv3dequationtransfer& transfer, TResId resId,
                       TModule* module = nullptr);

protected:
    int TakeControls() override;
    // Start-up options for a type code that changed.
    void Accept() override;
    void EditConstants() override;
    void EditStartupOptions() override;
    // The draw-options dialog offers a curve's options or a filled
    // surface's by the equation's flags.
    void EditDrawOptions() override;

private:
    // New start-up options when the type code changed since they were made.
    void RemakeStartupOptions();

    mv3dequation* equation_;
    int32_t optionsTypeCode_;
};
