/*
 * Connects a list control and three sliders to the lighting options of a live 3D scene. The light
 * commands work on the scene's own list at once, while the sliders are loaded in SetupWindow and
 * written back only in CanClose. The page holds a reference into the scene, so the scene must
 * outlive it.
 */
#include "scene3d/mvlightingoptionspage.h"

#include <new>

#include "core/mvdoublelistcontrol.h"
#include "core/mvstring.h"
#include "platform/owl/TSlider.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "scene3d/mvlight.h"

namespace {

constexpr int SliderMaximum = 100;

void SetUpSlider(TSlider& slider, int position) {
    // The range goes first, since a trackbar limits a position to the range it has.
    slider.SetRange(0, SliderMaximum);
    slider.SetRuler(1);
    slider.SetPosition(position);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvlightingoptionspage, mvdirectx3dgraphaxispage)
    EV_BN_CLICKED(mvlightingoptionspage::AddId, CmAdd),
    EV_BN_CLICKED(mvlightingoptionspage::EditId, CmEdit),
    EV_BN_CLICKED(mvlightingoptionspage::DeleteId, CmDelete),
    EV_LBN_DBLCLK(mvlightingoptionspage::ListId, CmEdit),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvlightingoptionspage::mvlightingoptionspage(mvdirectx3dgraphaxis* scene, TPropertySheet* sheet,
                                             TModule* module)
    : mvdirectx3dgraphaxispage(scene, sheet, ResourceId, module), lighting_(scene->lighting),
      list_(new mvdoublelistcontrol(this, ListId, &scene->lighting.lights, 0)),
      ambient_(new TSlider(this, AmbientId)), reflectance_(new TSlider(this, ReflectanceId)),
      sharpness_(new TSlider(this, SharpnessId)) {}

// Overridden operations

// Positions truncated toward 0: the ambient percentage, the specular red
// in hundredths and half the specular power, worked out in double (the
// float 0.35 lies just below 0.35 and shows as 34).
void mvlightingoptionspage::SetupWindow() {
    mvdirectx3dgraphaxispage::SetupWindow();
    SetUpSlider(*ambient_, static_cast<int>(lighting_.ambient));
    SetUpSlider(*reflectance_, static_cast<int>(static_cast<double>(lighting_.material.Specular.r) * 100));
    // Half the power fits 0 to 200 on the slider: power 64 shows as 32, and CanClose doubles it
    // back to 64.
    SetUpSlider(*sharpness_, static_cast<int>(static_cast<double>(lighting_.material.Power) * 0.5));
}

// The values are stored before TWindow::CanClose is asked, so they stand even when it returns
// false. Positions are whole numbers, so the ambient level written is a whole percentage.
bool mvlightingoptionspage::CanClose() {
    lighting_.ambient = ambient_->GetPosition();
    const float reflectance = static_cast<float>(reflectance_->GetPosition()) / 100.0f;
    // Red, green and blue stay equal, which lets SetupWindow read red alone; alpha is left as it
    // is.
    lighting_.material.Specular.r = reflectance;
    lighting_.material.Specular.g = reflectance;
    lighting_.material.Specular.b = reflectance;
    lighting_.material.Power = static_cast<float>(sharpness_->GetPosition() * 2);
    return TWindow::CanClose();
}

// Handlers

void mvlightingoptionspage::CmAdd() {
    // The limit counts lights already present: with one light and one slot, adding is refused.
    if (lighting_.GetLightCount() >= lighting_.maxLights) {
        MessageBoxW(GetHandle(), mvstring::LoadLanguageText(NoMoreLightsStringId).GetText(),
                    mvstring::LoadLanguageText(ErrorCaptionStringId).GetText(), MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    mvlight* light = new (std::nothrow) mvlight();
    if (light == nullptr) {
        return;
    }
    mvstring caption;
    // The light joins the list only after OK, so a cancelled one is still owned here and must be
    // deleted.
    if (light->Edit(this, caption) != IDOK) {
        delete light;
        return;
    }
    light->name =
        lighting_.lights.MakeUniqueName(mvstring::LoadLanguageText(mvlightingoptions::LightNameStringId));
    list_->AddObject(light, light->name);
}

void mvlightingoptionspage::CmEdit() {
    // The cast gives null when nothing is selected or the object is not a light, and the command
    // then does nothing.
    if (auto* light = dynamic_cast<mvlight*>(list_->GetSelectedObject())) {
        mvstring caption;
        light->Edit(this, caption);
    }
}

void mvlightingoptionspage::CmDelete() {
    list_->DeleteSelected(true);
}
