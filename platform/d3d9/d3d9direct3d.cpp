// The Direct3D object: one adapter, Mesa's software rasteriser, whose
// capabilities are read once from a GL context and lowered by
// mvd3d9SetLimits.
#include <algorithm>
#include <memory>

#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/mvglcontext.h"
#include "platform/win/winuser.h"

namespace {

// One set of limits serves each IDirect3D9 object. mvd3d9SetLimits replaces it whole and the
// queries below read it at call time, so a change shows in the next answer without probing the
// rasteriser again.
mvd3d9limits limits;

// What the rasteriser offers, read from a context made for the purpose.
bool ReadRasteriserCaps(D3DCAPS9& caps) {
    static bool read = false;
    static bool available = false;
    static D3DCAPS9 rasteriser;
    if (!read) {
        // Set before the probe is tried, so a failed probe is not repeated: later calls return
        // false with the default caps.
        read = true;
        // The caller's context is remembered because the queries below are made on the probe.
        mvglcontext* previous = mvglcontext::Current();
        std::unique_ptr<mvglcontext> probe(mvglcontext::Create());
        if (probe != nullptr) {
            GLint value = 0;
            mvgl::glGetIntegerv(GL_MAX_LIGHTS, &value);
            // The lower of GL's count and the state's own maximum is reported: with 16 lights in
            // GL and a maximum of 8, the caps say 8. Clip planes and texture units are capped in
            // the same way.
            rasteriser.MaxActiveLights = static_cast<DWORD>(std::min(value, mvd3d9state::MaxLights));
            mvgl::glGetIntegerv(GL_MAX_CLIP_PLANES, &value);
            rasteriser.MaxUserClipPlanes = static_cast<DWORD>(std::min(value, mvd3d9state::MaxClipPlanes));
            mvgl::glGetIntegerv(GL_MAX_TEXTURE_UNITS, &value);
            rasteriser.MaxSimultaneousTextures = static_cast<DWORD>(std::min(value, mvd3d9state::MaxStages));
            // Blend stages equal simultaneous textures, which is why GetDeviceCaps lowers both by
            // the one maxSimultaneousTextures limit.
            rasteriser.MaxTextureBlendStages = rasteriser.MaxSimultaneousTextures;
            mvgl::glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
            rasteriser.MaxTextureWidth = rasteriser.MaxTextureHeight = static_cast<DWORD>(value);
            rasteriser.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
            rasteriser.LineCaps = D3DLINECAPS_TEXTURE | D3DLINECAPS_ZTEST | D3DLINECAPS_BLEND |
                                  D3DLINECAPS_ALPHACMP | D3DLINECAPS_ANTIALIAS;
            rasteriser.MaxPrimitiveCount = 0xFFFFFF;
            rasteriser.MaxVertexIndex = 0xFFFFFF;
            rasteriser.MaxStreams = 1;
            rasteriser.MaxStreamStride = 255;
            available = true;
            // The probe is destroyed before the earlier context is made current again. Whatever
            // its destruction does to the current context, the caller then finds its own one
            // current.
            probe.reset();
            if (previous != nullptr) {
                previous->MakeCurrent();
            }
        }
    }
    // Written on failure too, so callers must test the result before they use the caps.
    caps = rasteriser;
    return available;
}

// A negative limit means no limit, and a limit can lower a value but not raise it. From 8, a limit
// of 2 gives 2, 20 leaves 8, 0 gives 0 and -1 leaves 8. The 64-bit type holds the whole DWORD
// range as well as the negative mark.
void ApplyLimit(DWORD& value, int64_t limit) {
    if (limit >= 0) {
        value = static_cast<DWORD>(std::min<int64_t>(value, limit));
    }
}

bool IsColourFormat(D3DFORMAT format) {
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
}

bool IsDepthFormat(D3DFORMAT format) {
    return format == D3DFMT_D16 || format == D3DFMT_D24X8 || format == D3DFMT_D24S8 || format == D3DFMT_D32;
}

// D3DDEVTYPE_SW is refused here, so the methods that test this answer D3DERR_INVALIDCALL for it
// and not D3DERR_NOTAVAILABLE.
bool IsDeviceType(D3DDEVTYPE type) {
    return type == D3DDEVTYPE_HAL || type == D3DDEVTYPE_REF;
}

} // namespace

void mvd3d9SetLimits(const mvd3d9limits& newLimits) {
    limits = newLimits;
}

mvd3d9limits mvd3d9GetLimits() {
    return limits;
}

// Quality counts from 0, so it must stay below the number of levels: with 4 levels, 0 to 3 pass,
// and with 0 levels no nonmaskable request passes. Without multisampling the quality is not looked
// at.
bool mvd3d9IsOfferedMultisampling(const D3DPRESENT_PARAMETERS& parameters) {
    return parameters.MultiSampleType == D3DMULTISAMPLE_NONE ||
           (parameters.MultiSampleType == D3DMULTISAMPLE_NONMASKABLE &&
            parameters.MultiSampleQuality < limits.multisampleQualityLevels);
}

// The SDK version is ignored. The first call makes the probe context, and null is returned if that
// could not be made.
IDirect3D9* Direct3DCreate9(UINT) {
    D3DCAPS9 caps;
    return ReadRasteriserCaps(caps) ? new IDirect3D9() : nullptr;
}

HRESULT IDirect3D9::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) const {
    if (adapter != D3DADAPTER_DEFAULT || mode == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // The size is kept at 1 or more, so a caller may divide by it even if the system reports 0.
    mode->Width = static_cast<UINT>(std::max(GetSystemMetrics(SM_CXSCREEN), 1));
    mode->Height = static_cast<UINT>(std::max(GetSystemMetrics(SM_CYSCREEN), 1));
    mode->RefreshRate = 60;
    mode->Format = D3DFMT_X8R8G8B8;
    return D3D_OK;
}

HRESULT IDirect3D9::CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                                    D3DFORMAT backBufferFormat, BOOL) const {
    if (adapter != D3DADAPTER_DEFAULT || !IsDeviceType(type)) {
        return D3DERR_INVALIDCALL;
    }
    // The back buffer format must be named here: D3DFMT_UNKNOWN is refused, though CreateDevice
    // accepts it. Turning deviceTypesOffered off makes each well-formed query answer
    // D3DERR_NOTAVAILABLE.
    return mvd3d9GetLimits().deviceTypesOffered && displayFormat == D3DFMT_X8R8G8B8 &&
                   IsColourFormat(backBufferFormat)
               ? D3D_OK
               : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D9::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT, DWORD usage,
                                      D3DRESOURCETYPE resourceType, D3DFORMAT format) const {
    if (adapter != D3DADAPTER_DEFAULT || !IsDeviceType(type)) {
        return D3DERR_INVALIDCALL;
    }
    // Depth usage is decided first, because depth formats are offered as plain surfaces and not as
    // textures. Without that usage just the two colour formats pass, whatever the resource type.
    if ((usage & D3DUSAGE_DEPTHSTENCIL) != 0) {
        return resourceType == D3DRTYPE_SURFACE && IsDepthFormat(format) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    return IsColourFormat(format) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D9::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT,
                                           D3DFORMAT renderTargetFormat, D3DFORMAT depthFormat) const {
    if (adapter != D3DADAPTER_DEFAULT || !IsDeviceType(type)) {
        return D3DERR_INVALIDCALL;
    }
    // Colour and depth formats do not constrain each other, so all eight pairings of the two
    // colour and four depth formats match.
    return IsColourFormat(renderTargetFormat) && IsDepthFormat(depthFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

// Multisampling is offered only as the limits report it: the page then
// draws without it.
HRESULT IDirect3D9::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL,
                                               D3DMULTISAMPLE_TYPE multiSample, DWORD* qualityLevels) const {
    if (adapter != D3DADAPTER_DEFAULT || !IsDeviceType(type)) {
        return D3DERR_INVALIDCALL;
    }
    DWORD levels = 0;
    // Drawing without multisampling counts as one level, whatever the surface format.
    if (multiSample == D3DMULTISAMPLE_NONE) {
        levels = 1;
    } else if (multiSample == D3DMULTISAMPLE_NONMASKABLE &&
               (IsColourFormat(surfaceFormat) || IsDepthFormat(surfaceFormat))) {
        levels = limits.multisampleQualityLevels;
    }
    // The count is written with D3DERR_NOTAVAILABLE too, as 0, but is left alone when the
    // arguments were refused above.
    if (qualityLevels != nullptr) {
        *qualityLevels = levels;
    }
    return levels > 0 ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D9::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) const {
    if (adapter != D3DADAPTER_DEFAULT || !IsDeviceType(type) || caps == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (!ReadRasteriserCaps(*caps)) {
        return D3DERR_NOTAVAILABLE;
    }
    caps->DeviceType = type;
    // The limits lower the caller's copy and not the cached caps, so raising a limit later brings
    // the rasteriser's own values back.
    ApplyLimit(caps->MaxUserClipPlanes, limits.maxUserClipPlanes);
    ApplyLimit(caps->MaxSimultaneousTextures, limits.maxSimultaneousTextures);
    ApplyLimit(caps->MaxTextureBlendStages, limits.maxSimultaneousTextures);
    ApplyLimit(caps->MaxActiveLights, limits.maxActiveLights);
    ApplyLimit(caps->MaxPrimitiveCount, limits.maxPrimitiveCount);
    ApplyLimit(caps->MaxVertexIndex, limits.maxVertexIndex);
    // With this bit cleared, CreateDevice accepts software vertex processing alone.
    if (!limits.hardwareTransformAndLighting) {
        caps->DevCaps &= ~D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    }
    return D3D_OK;
}

HRESULT IDirect3D9::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviour,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) {
    if (device == nullptr || parameters == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *device = nullptr;
    const DWORD processing =
        behaviour & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                     D3DCREATE_MIXED_VERTEXPROCESSING);
    D3DCAPS9 caps;
    // This call also checks the adapter and device type, so they need no test of their own here.
    HRESULT result = GetDeviceCaps(adapter, type, &caps);
    if (FAILED(result)) {
        return result;
    }
    // Exactly one processing bit must be set. Subtracting 1 and masking clears the lowest set bit:
    // 0x40 & 0x3F is 0 and passes, while 0x60 & 0x5F leaves 0x40 and is refused. An unknown back
    // buffer format passes, and the depth format counts only if an automatic depth buffer is asked
    // for.
    if (processing == 0 || (processing & (processing - 1)) != 0 ||
        ((caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) == 0 &&
         processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING) ||
        (parameters->BackBufferFormat != D3DFMT_UNKNOWN && !IsColourFormat(parameters->BackBufferFormat)) ||
        (parameters->EnableAutoDepthStencil && !IsDepthFormat(parameters->AutoDepthStencilFormat)) ||
        !mvd3d9IsOfferedMultisampling(*parameters)) {
        return D3DERR_INVALIDCALL;
    }
    // Work goes on in a copy, so the caller's parameters stay as they were if creation fails.
    D3DPRESENT_PARAMETERS used = *parameters;
    if (used.hDeviceWindow == nullptr) {
        used.hDeviceWindow = focusWindow;
    }
    auto* made = new IDirect3DDevice9(caps, behaviour, used);
    result = made->CreateSwapSurfaces();
    if (FAILED(result)) {
        // The half-made device is given up through its reference count, and the caller's pointer
        // stays null as set above.
        made->Release();
        return result;
    }
    // State is reset once the swap surfaces exist. The parameters then go back as the device holds
    // them, not as the caller passed them.
    made->ResetState();
    *parameters = made->parameters_;
    *device = made;
    return D3D_OK;
}
