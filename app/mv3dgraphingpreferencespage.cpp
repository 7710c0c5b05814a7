/*
 * Shows the stored anti-aliasing quality and software rendering choice in a slider and a check
 * box, and writes both back when the page closes. Probe ties the two together: it asks Direct3D 9
 * for the quality levels, fits the slider's range to them and enables or disables it. It runs at
 * set-up, on a reset and on each click of the box, before anything relies on the slider's range.
 */
#include "app/mv3dgraphingpreferencespage.h"

#include <algorithm>
#include <array>

#include "app/mvapplicationoptions.h"
#include "platform/d3d9/d3d9.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/THSlider.h"

namespace {

// The slider's lowest position; quality level 0 already means multisampling.
constexpr int NoAntiAliasing = -1;
// Occurs only as a stored value: Probe shows it as the highest level, since the slider's range
// starts at -1.
constexpr int BestAntiAliasing = -2;
// Depth formats in the order of preference.
constexpr std::array<D3DFORMAT, 3> DepthFormats = {D3DFMT_D32, D3DFMT_D24X8, D3DFMT_D16};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mv3dgraphingpreferencespage, mvpreferencespage)
    EV_BN_CLICKED(mv3dgraphingpreferencespage::SoftwareRenderingId, CmSoftwareRendering),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mv3dgraphingpreferencespage::mv3dgraphingpreferencespage(mvapplicationoptions& options, TPropertySheet* sheet,
                                                         TModule* module)
    : mvpreferencespage(options, sheet, ResourceId, module), quality_(new THSlider(this, QualityId)),
      softwareRendering_(new TCheckBox(this, SoftwareRenderingId)) {}

// Overridden operations

void mv3dgraphingpreferencespage::SetupWindow() {
    mvpreferencespage::SetupWindow();
    Probe(options_.ForceSoftwareRendering != 0);
    softwareRendering_->SetCheck(options_.ForceSoftwareRendering != 0 ? BST_CHECKED : BST_UNCHECKED);
}

bool mv3dgraphingpreferencespage::CanClose() {
    if (!mvpreferencespage::CanClose()) {
        return false;
    }
    options_.AntiAliasingQuality = quality_->GetPosition();
    options_.ForceSoftwareRendering = softwareRendering_->IsChecked() ? 1 : 0;
    return true;
}

// New operations

void mv3dgraphingpreferencespage::Reset() {
    // Probing first brings the range up to date, so the maximum read below is the adapter's best
    // level. Without levels the range stays as it was.
    Probe(false);
    int minimum = 0;
    int maximum = 0;
    quality_->GetRange(minimum, maximum);
    quality_->SetPosition(maximum);
    softwareRendering_->Uncheck();
}

void mv3dgraphingpreferencespage::Probe(bool softwareRendering) {
    const DWORD levels = softwareRendering ? 0 : QualityLevels();
    if (levels > 0) {
        // Levels count from 0: with 4 levels the range is -1 to 3, and a stored 7 or -2 both show
        // as 3.
        const int best = static_cast<int>(levels) - 1;
        quality_->SetRange(NoAntiAliasing, best);
        quality_->SetRuler(1, true);
        const int stored = options_.AntiAliasingQuality;
        quality_->SetPosition(stored == BestAntiAliasing ? best : std::clamp(stored, NoAntiAliasing, best));
    }
    quality_->EnableWindow(levels > 0);
}

// Handlers

void mv3dgraphingpreferencespage::CmSoftwareRendering() {
    // Ticking the box only disables the slider, keeping its range and position. Clearing it asks
    // the adapter again and, if there are levels, sets the position from the options record.
    Probe(softwareRendering_->IsChecked());
}

// Helpers

DWORD mv3dgraphingpreferencespage::QualityLevels() {
    IDirect3D9* direct3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (direct3d == nullptr) {
        return 0;
    }
    DWORD levels = 0;
    D3DDISPLAYMODE mode{};
    if (direct3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode) == D3D_OK) {
        const auto passes = [&](D3DFORMAT depth) {
            return direct3d->CheckDepthStencilMatch(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mode.Format,
                                                    mode.Format, depth) == D3D_OK;
        };
        // The first match wins, so a 16-bit depth buffer is taken only when the adapter refuses
        // both deeper formats.
        const auto found = std::find_if(DepthFormats.begin(), DepthFormats.end(), passes);
        const D3DFORMAT depth = found != DepthFormats.end() ? *found : D3DFMT_UNKNOWN;
        DWORD offered = 0;
        // Both the display format and the depth format must allow non-maskable multisampling in a
        // window. The number of levels comes from the display format alone; the depth check is a
        // plain yes or no.
        if (direct3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mode.Format, TRUE,
                                                 D3DMULTISAMPLE_NONMASKABLE, &offered) == D3D_OK &&
            direct3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, depth, TRUE,
                                                 D3DMULTISAMPLE_NONMASKABLE, nullptr) == D3D_OK) {
            levels = offered;
        }
    }
    // Reached on success and failure alike, so the Direct3D object is released on every path after
    // its creation.
    direct3d->Release();
    return levels;
}
