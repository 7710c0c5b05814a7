// The axes box's part in the page's device life cycle. The box's vertex
// buffers and label sprites come with its drawing; until then every pass
// succeeds with nothing to create, release or draw.
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr double SmallestPiWidth = 3.141592654;
constexpr double LargestPiWidth = 62.83185308;

bool PiLabelled(uint32_t options, uint32_t bit, double width) {
    return (options & bit) != 0 && width >= SmallestPiWidth && width <= LargestPiWidth;
}

} // namespace

HRESULT mvdirectx3dgrid::InitDeviceObjects(IDirect3DDevice9*) {
    return S_OK;
}

HRESULT mvdirectx3dgrid::RestoreDeviceObjects(IDirect3DDevice9*) {
    return S_OK;
}

HRESULT mvdirectx3dgrid::InvalidateDeviceObjects(IDirect3DDevice9*) {
    return S_OK;
}

HRESULT mvdirectx3dgrid::DeleteDeviceObjects(IDirect3DDevice9*) {
    return S_OK;
}

HRESULT mvdirectx3dgrid::FrameMove(IDirect3DDevice9*) {
    return S_OK;
}

HRESULT mvdirectx3dgrid::Render(IDirect3DDevice9*) {
    return S_OK;
}

HRESULT mvdirectx3dgrid::OnLostDevice() {
    return 0;
}

HRESULT mvdirectx3dgrid::OnResetDevice() {
    return 0;
}

HRESULT mvdirectx3dgrid::SetPrintScale(IDirect3DDevice9*, int) {
    return S_OK;
}

HRESULT mvdirectx3dgrid::ResetPrintScale(IDirect3DDevice9*) {
    return S_OK;
}

bool mvdirectx3dgrid::UsePiLabels() const {
    return PiLabelled(options, OPTION_X_IN_PI, xMax - xMin);
}

bool mvdirectx3dgrid::UsePiLabelsY() const {
    return PiLabelled(options, OPTION_Y_IN_PI, yMax - yMin);
}

bool mvdirectx3dgrid::UsePiLabelsZ() const {
    return PiLabelled(options, OPTION_Z_IN_PI, zMax - zMin);
}
