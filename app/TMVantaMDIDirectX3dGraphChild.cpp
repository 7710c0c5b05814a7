// The 3D page window: the device and its life cycle, the frame, sizes,
// painting, the timer, keys, page messages and the page file body. Its
// commands are in TMVantaMDIDirectX3dGraphChildCommands.cpp.
#include "app/TMVantaMDIDirectX3dGraphChild.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIClient.h"
#include "app/mvpagefile.h"
#include "core/mvresults.h"
#include "expressions/mvconstantlist.h"
#include "objects3d/equations/mv3dequationlistcontrol.h"
#include "platform/d3d9/d3dx9.h"
#include "platform/owl/TBitmap.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TMemoryDC.h"
#include "platform/owl/TRegion.h"
#include "platform/win/mvgdibitmap.h"
#include "platform/win/windialog.h"
#include "platform/win/wingdi.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "ui/TApxDirectXPreviewWin.h"
#include "ui/TApxDirectXPrintout.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvprinter.h"

namespace {

// These are the Windows messages that open and close the modal loop of a move or size by the user.
// Between them sizeMove_ can hold rendering back.
constexpr UINT EnterSizeMoveMessage = 0x0231;
constexpr UINT ExitSizeMoveMessage = 0x0232;
constexpr int ErrorCaptionStringId = 4000;
// Bit 30 of a key message's lParam, seen here as bit 14 of its high word. It is set when the key
// was already down, so it tells auto-repeat from a first press.
constexpr UINT RepeatFlag = 0x4000;
// Hundredths of a millimetre in an inch.
constexpr int64_t HimetricPerInch = 2540;
// A colour picker's value above this is no colour.
constexpr uint64_t LargestColour = 0xFFFFFF;
// The tool numbers are values of the application's MouseMode, so they are shared with the code
// that sets that mode elsewhere and cannot be renumbered here alone.
constexpr int SelectTool = 0;
constexpr int PointTool = 1;
constexpr int ZoomInZTool = 11;
constexpr int ZoomOutZTool = 12;
constexpr int DragTool = 15;
constexpr int ZoomInZCursor = 24009;
constexpr int ZoomOutZCursor = 24010;
// Preferences' change bits.
constexpr int PreferSignificantFigures = 0x200;
constexpr int PreferLevelSettings = 0x20;
constexpr int StandardLevel = 0;
// The status bar's angle texts: the unit's own, else its command's caption;
// the Standard level's.
constexpr int DegreesTextId = 16396;
constexpr int RadiansTextId = 16397;
constexpr int DegreesCaptionId = 12112;
constexpr int RadiansCaptionId = 12113;
constexpr int StandardLevelTextId = 16357;
constexpr int32_t StandardControllerMode = 4;

// The keys that choose a tool while held (neither Shift nor Ctrl down).
struct TToolKey {
    UINT key;
    int tool;
};
// Several keys may share a tool, but a key should stand here once, because the search takes the
// first match. Letters and digits work as entries since their virtual-key codes equal the
// upper-case characters.
constexpr TToolKey ToolKeys[] = {
    {'1', PointTool}, {'P', PointTool}, {VK_OEM_PERIOD, PointTool},
    {'3', 21},        {'E', 21},        {'X', 21},
    {'4', DragTool},  {'D', DragTool},  {'5', 5},
    {'I', 5},         {'Z', 5},         {'6', 6},
    {'O', 6},
};

// The result points into the constant table and needs no release; null means that the key chooses
// no tool.
const TToolKey* FindToolKey(UINT key) {
    for (const TToolKey& entry : ToolKeys) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

bool IsDown(int virtualKey) {
    // The high bit says the key is down, while the low bit is only the toggle state, hence the
    // mask. GetKeyState answers as of the message being handled, which suits key handlers.
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// The depth formats tried, best first.
constexpr D3DFORMAT DepthFormats[] = {D3DFMT_D32, D3DFMT_D24X8, D3DFMT_D16};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMVantaMDIDirectX3dGraphChild, TMVantaMDIBaseChild)
    EV_WM_SIZE,
    EV_WM_SETFOCUS,
    EV_WM_ERASEBKGND,
    EV_WM_TIMER,
    EV_WM_KEYDOWN,
    EV_WM_KEYUP,
    EV_WM_SYSKEYDOWN,
    EV_WM_SYSKEYUP,
    EV_WM_MOUSEMOVE,
    EV_WM_LBUTTONDOWN,
    EV_WM_LBUTTONUP,
    EV_WM_LBUTTONDBLCLK,
    EV_WM_MOUSEWHEEL,
    MV_EV_MESSAGE_ENTRY(EnterSizeMoveMessage, Void, EvEnterSizeMove),
    MV_EV_MESSAGE_ENTRY(ExitSizeMoveMessage, Void, EvExitSizeMove),
    EV_MESSAGE(PageReloadedMessage, EvPageReloaded),
    EV_MESSAGE(ConstantChangedMessage, EvConstantChanged),
    EV_MESSAGE(LineThicknessMessage, EvSetLineThickness),
    EV_MESSAGE(LinkedFileMessage, EvSetLinkedFile),
    EV_MESSAGE(UndoStepsMessage, EvUndoSteps),
    EV_MESSAGE(mv3dequationlistcontrol::EntryChosenMessage, EvKeyEntryChosen),
    EV_MESSAGE(WM_MDIACTIVATE, EvMDIActivate),
    EV_MESSAGE(ColorPickerMessage(), EvColorPickerMessage),
    EV_MESSAGE(WM_OCEVENT, EvOcEvent),
END_RESPONSE_TABLE;
// clang-format on

// Construction

TMVantaMDIDirectX3dGraphChild::TMVantaMDIDirectX3dGraphChild(TWindow* parent, TModule* module)
    : TMVantaMDIBaseChild(parent, module), scene_(this) {
    // Each frame is shown over the whole client area: the key beside it
    // stays out of the frame's way.
    Attr.Style |= WS_CLIPCHILDREN;
    Attr.AccelTable = MAKEINTRESOURCEW(AcceleratorTableId);
    RegisterWindowMessageW(u"MSWHEEL_ROLLMSG");
    // Gives the scene its unit and figures at once, so that it is calculated before a window or a
    // device exists.
    scene_.RecalculateAll(static_cast<int>(angleMode_), SignificantFigures);
}

// The key window is a child of this window over the scene's equations: the
// window goes before the scene does, and the device before the window.
TMVantaMDIDirectX3dGraphChild::~TMVantaMDIDirectX3dGraphChild() {
    // Destroy already runs the device cleanup when there is a window. The second call below serves
    // a page whose window is gone or was never made, and after a first cleanup it finds null
    // pointers and releases nothing.
    if (IsWindow()) {
        TMVantaMDIDirectX3dGraphChild::Destroy();
    }
    Cleanup3DEnvironment();
}

// Class-library operations

// A page without a device cannot be made: the code goes to the creator.
void TMVantaMDIDirectX3dGraphChild::SetupWindow() {
    // The base class goes first because the device needs HWindow and the client size.
    TMVantaMDIBaseChild::SetupWindow();
    const int result = Initialise3DEnvironment();
    if (result < 0) {
        throw result;
    }
    // This timer drives device recovery, slow plotting and spinning through EvTimer. Destroy makes
    // the same test for an application object before it kills the timer.
    if (TMVantaApp::GetApplicationObject() != nullptr) {
        SetTimer(SlowPlotTimerId, SlowPlotPeriod);
    }
}

void TMVantaMDIDirectX3dGraphChild::Destroy(int retVal) {
    if (HWindow != nullptr && TMVantaApp::GetApplicationObject() != nullptr) {
        KillTimer(SlowPlotTimerId);
    }
    // The device presents into this window, so it is released while the window handle still
    // exists.
    Cleanup3DEnvironment();
    TMVantaMDIBaseChild::Destroy(retVal);
}

// Sees key messages before the base class's own preprocessing. Answering true ends the message
// here; dispatch first sends it straight to the window, so the key handlers below still run for
// it.
bool TMVantaMDIDirectX3dGraphChild::PreProcessMsg(MSG& msg) {
    const UINT key = static_cast<UINT>(msg.wParam);
    const auto dispatch = [&] {
        SendMessageW(HWindow, msg.message, msg.wParam, msg.lParam);
        return true;
    };
    switch (msg.message) {
    case WM_KEYDOWN:
        // A tool key held with Shift or Ctrl is not a tool choice, so it goes on to the scene like
        // other keys.
        if (FindToolKey(key) != nullptr && !IsDown(VK_SHIFT) && !IsDown(VK_CONTROL)) {
            return dispatch();
        }
        // A nonzero answer means that the scene used the key: its redraw is done and the message
        // stops here. With 0 the base class gets its turn.
        if (const int result =
                scene_.OnKeyDown(device_, static_cast<int>(key), LOWORD(msg.lParam), HIWORD(msg.lParam));
            result != 0) {
            ApplyKeyResult(result);
            return true;
        }
        break;
    case WM_KEYUP:
        // The release of a tool key is sent on whatever the modifiers are. Shift pressed after the
        // tool key would otherwise leave the tool chosen.
        if (key == VK_MENU || FindToolKey(key) != nullptr) {
            return dispatch();
        }
        scene_.OnKeyUp(device_, static_cast<int>(key), LOWORD(msg.lParam), HIWORD(msg.lParam));
        break;
    case WM_SYSKEYDOWN:
        // Alt is noted before the rotation key is handled. HandleAlt ignores a state it already
        // has, so auto-repeat of Alt does not swap the tool back and forth.
        HandleAlt(true);
        ApplyKeyResult(
            scene_.HandleRotationKey(device_, static_cast<int>(key), LOWORD(msg.lParam), HIWORD(msg.lParam)));
        return true;
    case WM_SYSKEYUP:
        if (key == VK_MENU) {
            return dispatch();
        }
        break;
    default:
        break;
    }
    return TMVantaMDIBaseChild::PreProcessMsg(msg);
}

// While the application prints it has the printer's page range set and
// renders; otherwise the parts beside the axes area take the background,
// and the axes area too when no frame can be shown: the window never keeps
// what another page left there.
void TMVantaMDIDirectX3dGraphChild::Paint(TDC& dc, bool erase, TRect& rect) {
    TMVantaMDIBaseChild::Paint(dc, erase, rect);
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    const bool printing =
        application != nullptr && application->PrintingDepth != 0 && application->Printer != nullptr;
    if (printing) {
        // A 3D page prints as one picture, so the range is exactly page 1 to page 1.
        application->Printer->GetSetup().MinPage = 1;
        application->Printer->GetSetup().MaxPage = 1;
    } else {
        // Only what lies outside the axes area is filled. With an update area of 800 by 600 and
        // axes of 600 by 600 at the left, the strip from 600 to 800 gets the background and the
        // axes are left for the render.
        TRegion outside(rect);
        const TRegion axes(scene_.viewRect);
        CombineRgn(outside, outside, axes, RGN_DIFF);
        FillWithBackground(dc, outside);
    }
    const HRESULT rendered = RenderScene();
    // The three tests cover different cases: without a device RenderScene answers 0 and not a
    // failure, a failed render shows in its result, and a failure recorded earlier may still be
    // waiting for recovery.
    if (!printing && (device_ == nullptr || FAILED(rendered) || failureState_ != FAILURE_NONE)) {
        FillWithBackground(dc, TRegion(rect));
    }
}

void TMVantaMDIDirectX3dGraphChild::FillWithBackground(TDC& dc, const TRegion& region) {
    // FillRgn reads the region in logical units, so the mapping is set to plain pixels with both
    // origins at zero. The saved state gives the caller its own mapping back.
    dc.SaveDC();
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(TPoint(0, 0));
    dc.SetViewportOrg(TPoint(0, 0));
    dc.FillRgn(region, TBrush(scene_.backgroundColour));
    dc.RestoreDC();
}

// Page-window operations

void TMVantaMDIDirectX3dGraphChild::ApplyPreferences(const mvapplicationoptions& preferences, int recordUndo,
                                                     int flags) {
    if ((flags & PreferSignificantFigures) != 0) {
        SignificantFigures = preferences.GlobalAccuracy;
    }
    if ((flags & PreferLevelSettings) != 0 && preferences.ComplexityMode == StandardLevel) {
        angleMode_ = mvdirectx3dgrid::DEGREES;
        constantController_.modeWord = StandardControllerMode;
    }
    // The scene is recalculated with the new unit and figures before the preferences are applied,
    // then the view is sized, and only then are the device objects rebuilt from the result and
    // drawn.
    scene_.RecalculateAll(static_cast<int>(angleMode_), SignificantFigures);
    scene_.ApplyPreferences(preferences, flags);
    ResizeSceneView();
    RebuildDeviceObjects(false);
    RenderScene();
    if (recordUndo != 0) {
        SaveUndoState(true);
    }
}

int TMVantaMDIDirectX3dGraphChild::ApplyTheme(int theme) {
    const int result = scene_.ApplyColourScheme(theme, 0);
    // Only an answer above 0 costs a rebuild, which is a full one. The whole window is then
    // invalidated because the background beside the axes belongs to Paint and not to the frame
    // alone.
    if (result > 0) {
        RebuildDeviceObjects(true);
        Invalidate(true);
    }
    return result;
}

void TMVantaMDIDirectX3dGraphChild::Refresh() {
    // The new frame is shown at once. The invalidation afterwards also brings Paint round for the
    // parts outside the axes area.
    RebuildDeviceObjects(false);
    SetupView();
    RenderScene();
    Invalidate(false);
}

// The back buffer as it is, into the context's top left pixels.
void TMVantaMDIDirectX3dGraphChild::PaintScene(TDC& dc) {
    if (device_ == nullptr) {
        return;
    }
    IDirect3DSurface9* back = nullptr;
    if (FAILED(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back))) {
        return;
    }
    const D3DSURFACE_DESC desc = back->Desc();
    const RECT all{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    // Four bytes a pixel. The cast comes first so that the product is worked out in size_t and not
    // in 32 bits.
    std::vector<uint8_t> pixels(static_cast<size_t>(desc.Width) * desc.Height * 4);
    if (SUCCEEDED(device_->ReadPixels(back, all, pixels.data()))) {
        mvStretchPixels(dc.GetHDC(), all, pixels.data(), static_cast<int>(desc.Width),
                        static_cast<int>(desc.Height));
    }
    // GetBackBuffer adds a reference, which must be given back even when the pixels could not be
    // read; a back buffer still held would make a later device reset fail.
    back->Release();
}

void TMVantaMDIDirectX3dGraphChild::UpdateStatusText() {
    scene_.ShowSelectedDetails();
}

// The select and point tools keep the cursor; the z zooms have their own;
// the drag tool asks the scene.
void TMVantaMDIDirectX3dGraphChild::UpdateCursor() {
    switch (const int tool = CurrentTool()) {
    case SelectTool:
    case PointTool:
        return;
    case ZoomInZTool:
        SetPageCursor(ZoomInZCursor);
        return;
    case ZoomOutZTool:
        SetPageCursor(ZoomOutZCursor);
        return;
    case DragTool:
        // An answer of 0 or less means the scene has no cursor to offer, and the present one
        // stays.
        if (const int cursor = scene_.GetToolCursor(tool); cursor > 0) {
            SetPageCursor(cursor);
        }
        return;
    default:
        TMVantaMDIBaseChild::UpdateCursor();
        return;
    }
}

// The device objects go before the scene's objects are replaced.
int TMVantaMDIDirectX3dGraphChild::ReadPage(ipstream& is, uint32_t version) {
    // A page read in starts with a clean record, so a failure it causes gets its own message. A
    // failure still waiting as FAILURE_RECORDED is kept for the timer.
    if (failureState_ == FAILURE_REPORTED) {
        failureState_ = FAILURE_NONE;
        failureCode_ = 0;
    }
    if (device_ != nullptr) {
        scene_.InvalidateDeviceObjects(device_);
    }
    return TMVantaMDIBaseChild::ReadPage(is, version);
}

int TMVantaMDIDirectX3dGraphChild::GetPageKind() {
    return mvpagefile::DirectX3dPage;
}

TMVantaMDIBaseChild::TBodyParts TMVantaMDIDirectX3dGraphChild::GetBodyParts() {
    // These are pointers to the page's own members, so the body code works on the live page. The
    // third part is null because this page supplies none.
    return {&scene_, &angleMode_, nullptr, &constantController_};
}

// An undone or redone step may take the object the status bar describes
// away: the active page's details follow the page as read.
void TMVantaMDIDirectX3dGraphChild::BodyRead(uint32_t) {
    // The objects just read have no device objects yet, so the rebuild is a full one, after the
    // recalculation and the sizing it depends on. No frame is drawn here: callers such as
    // EvUndoSteps and EvPageReloaded render afterwards.
    scene_.RecalculateAll(static_cast<int>(angleMode_), SignificantFigures);
    ResizeSceneView();
    RebuildDeviceObjects(true);
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // The status bar is shared by the pages, so a page read in the background must not overwrite
    // the details of the active one.
    if (application != nullptr && application->MdiClient != nullptr &&
        application->MdiClient->GetActivePage() == this) {
        scene_.ShowSelectedDetails();
    }
}

// The device

int TMVantaMDIDirectX3dGraphChild::Initialise3DEnvironment() {
    // Each step needs the one before: a sized view, a device, the scene's one-time setup, its
    // device objects, then the objects that a reset loses. The first failure stops the chain. Only
    // negative codes are passed on; other results become 0.
    ResizeSceneView();
    const int created = CreateDirect3D();
    if (created < 0) {
        return created;
    }
    if (device_ == nullptr) {
        return 0;
    }
    HRESULT result = scene_.OneTimeSceneInit(device_);
    if (result >= 0) {
        result = scene_.InitDeviceObjects(device_);
    }
    // A window made with no area yet (a page in its new frame) gets one at
    // once: the reset of its first WM_SIZE restores the objects then.
    if (result >= 0 && !HasNoArea()) {
        result = scene_.RestoreDeviceObjects(device_);
    }
    return result < 0 ? static_cast<int>(result) : 0;
}

// The software rasteriser (OSMesa) is the one Direct3D object there is: it
// serves whether or not software rendering is forced.
int TMVantaMDIDirectX3dGraphChild::CreateDirect3D() {
    direct3d_ = Direct3DCreate9(D3D_SDK_VERSION);
    if (direct3d_ == nullptr) {
        return ShowDeviceError(NoDirect3d);
    }
    const int result = CreateDevice();
    // A failed creation leaves both pointers null, so later calls see no device and the cleanup
    // has nothing to release. The device goes before the Direct3D object that made it.
    if (result < 0) {
        if (device_ != nullptr) {
            device_->Release();
            device_ = nullptr;
        }
        direct3d_->Release();
        direct3d_ = nullptr;
        // ShowDeviceError hands the same code back, so the user sees the message and SetupWindow
        // still gets a negative result to throw.
        return ShowDeviceError(result);
    }
    return result;
}

int TMVantaMDIDirectX3dGraphChild::CreateDevice() {
    if (direct3d_ == nullptr) {
        return 1;
    }
    D3DDISPLAYMODE mode;
    if (direct3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode) != D3D_OK) {
        return NoDevice;
    }
    // Filled afresh here but kept as a member, because ResetDevice passes the same parameters
    // again with only the size or the format changed.
    presentParameters_ = D3DPRESENT_PARAMETERS();
    // The whole client area: the frame is cleared and shown over all of it,
    // the key's strip included.
    const TRect client = HWindow != nullptr ? GetClientRect() : scene_.viewRect;
    // A window without area still gets a back buffer of 1 by 1, so the device can be made before
    // the window has its real size.
    presentParameters_.BackBufferWidth = static_cast<UINT>(std::max(1, client.Width()));
    presentParameters_.BackBufferHeight = static_cast<UINT>(std::max(1, client.Height()));
    presentParameters_.BackBufferFormat = mode.Format;
    presentParameters_.BackBufferCount = 1;
    presentParameters_.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParameters_.hDeviceWindow = HWindow;
    presentParameters_.Windowed = TRUE;
    presentParameters_.EnableAutoDepthStencil = TRUE;
    D3DDEVTYPE type = D3DDEVTYPE_HAL;
    HRESULT check = direct3d_->CheckDeviceType(D3DADAPTER_DEFAULT, type, mode.Format, mode.Format, TRUE);
    // The hardware type is tried first and the reference type second. The type chosen here is used
    // in all the checks that follow and in the creation itself.
    if (check != D3D_OK) {
        type = D3DDEVTYPE_REF;
        check = direct3d_->CheckDeviceType(D3DADAPTER_DEFAULT, type, mode.Format, mode.Format, TRUE);
    }
    // A palette display gets its own code so that its message can say so. Other errors are
    // returned as they are.
    if (check == D3DERR_NOTAVAILABLE) {
        return mode.Format == D3DFMT_P8 ? PaletteDisplay : NoDevice;
    }
    if (check != D3D_OK) {
        return static_cast<int>(check);
    }
    // A format must pass two tests: it can be a depth surface on this device, and it works
    // together with the display format. The first that passes wins, so D3DFMT_D16 is used only
    // when both others fail.
    const D3DFORMAT* depth =
        std::find_if(std::begin(DepthFormats), std::end(DepthFormats), [&](D3DFORMAT format) {
            return direct3d_->CheckDeviceFormat(D3DADAPTER_DEFAULT, type, mode.Format, D3DUSAGE_DEPTHSTENCIL,
                                                D3DRTYPE_SURFACE, format) == D3D_OK &&
                   direct3d_->CheckDepthStencilMatch(D3DADAPTER_DEFAULT, type, mode.Format, mode.Format,
                                                     format) == D3D_OK;
        });
    if (depth == std::end(DepthFormats)) {
        return NoDevice;
    }
    presentParameters_.AutoDepthStencilFormat = *depth;
    D3DCAPS9 caps;
    direct3d_->GetDeviceCaps(D3DADAPTER_DEFAULT, type, &caps);
    DWORD processing = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    // Without hardware transform and lighting the vertices are processed in software. With it, 6
    // clip planes or 2 textures at once give hardware processing, while 5 planes and 1 texture
    // give the mixed kind.
    if ((caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0) {
        processing = caps.MaxUserClipPlanes > 5 || caps.MaxSimultaneousTextures > 1
                         ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                         : D3DCREATE_MIXED_VERTEXPROCESSING;
    }
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    const int quality = application != nullptr ? application->Preferences.AntiAliasingQuality : -1;
    DWORD levels = 0;
    // Quality -1, also used when there is no application object, turns multisampling off. The
    // colour and the depth format must both support it, since the two buffers are used together.
    if (quality != -1 &&
        direct3d_->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, type, mode.Format, TRUE,
                                              D3DMULTISAMPLE_NONMASKABLE, &levels) == D3D_OK &&
        direct3d_->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, type, *depth, TRUE,
                                              D3DMULTISAMPLE_NONMASKABLE, nullptr) == D3D_OK &&
        levels > 0) {
        presentParameters_.MultiSampleType = D3DMULTISAMPLE_NONMASKABLE;
        // The levels count from 0, so the highest is levels - 1. With 4 levels, a quality of -2
        // asks for the best and gives 3, 2 stays 2, and 7 is cut to 3.
        presentParameters_.MultiSampleQuality =
            quality == -2 ? levels - 1
                          : std::clamp<DWORD>(static_cast<DWORD>(std::max(quality, 0)), 0, levels - 1);
    }
    if (direct3d_->CheckDeviceType(D3DADAPTER_DEFAULT, type, mode.Format, mode.Format, TRUE) != D3D_OK) {
        return NoDevice;
    }
    // D3DCREATE_FPU_PRESERVE keeps the floating-point precision of the calling thread. Without it
    // Direct3D 9 may lower it to single, which would harm calculations in double.
    return static_cast<int>(direct3d_->CreateDevice(D3DADAPTER_DEFAULT, type, HWindow,
                                                    processing | D3DCREATE_FPU_PRESERVE, &presentParameters_,
                                                    &device_));
}

void TMVantaMDIDirectX3dGraphChild::Cleanup3DEnvironment() {
    if (failureState_ == FAILURE_REPORTED) {
        failureState_ = FAILURE_NONE;
    }
    // The scene undoes its setup in the reverse order while the device is still alive, and the
    // device is released last. Nulling the pointers makes a second call harmless, which Destroy
    // followed by the destructor relies on.
    if (device_ != nullptr) {
        scene_.InvalidateDeviceObjects(device_);
        scene_.DeleteDeviceObjects(device_);
        scene_.FinalCleanup(device_);
        device_->Release();
        device_ = nullptr;
    }
    if (direct3d_ != nullptr) {
        direct3d_->Release();
        direct3d_ = nullptr;
    }
}

HRESULT TMVantaMDIDirectX3dGraphChild::ResetDevice() {
    if (device_ == nullptr) {
        return 0;
    }
    // Direct3D 9 refuses a reset while resources of the default pool are held, so the scene lets
    // go of its own first.
    scene_.InvalidateDeviceObjects(device_);
    scene_.OnLostDevice();
    HRESULT result = device_->Reset(&presentParameters_);
    if (FAILED(result)) {
        return result;
    }
    scene_.OnResetDevice();
    result = scene_.RestoreDeviceObjects(device_);
    if (FAILED(result)) {
        // A restore may fail half way. Invalidating again drops whatever it did make, so the scene
        // is not left with a mixed set.
        scene_.InvalidateDeviceObjects(device_);
        return result;
    }
    // Must be cleared before RenderScene, which draws nothing while sizeMove_ is set.
    sizeMove_ = 0;
    SetupView();
    return RenderScene();
}

// The viewport covers the axes area.
HRESULT TMVantaMDIDirectX3dGraphChild::SetupView() {
    if (device_ == nullptr) {
        return 0;
    }
    // The viewport fields are unsigned: a negative edge is raised to 0 because the cast would turn
    // it into a huge number, and an empty area counts as 1 pixel.
    const TRect& area = scene_.viewRect;
    D3DVIEWPORT9 viewport{static_cast<DWORD>(std::max(0, area.left)),
                          static_cast<DWORD>(std::max(0, area.top)),
                          static_cast<DWORD>(std::max(1, area.Width())),
                          static_cast<DWORD>(std::max(1, area.Height())),
                          0.0f,
                          1.0f};
    // Record notes the first failure for the timer to deal with, so callers may ignore the result.
    // FrameMove runs only when the viewport could be set.
    HRESULT result = Record(device_->SetViewport(&viewport));
    if (SUCCEEDED(result)) {
        result = Record(scene_.FrameMove(device_));
    }
    return FAILED(result) ? result : 0;
}

HRESULT TMVantaMDIDirectX3dGraphChild::RenderScene() {
    // Nothing to draw on, a size drag under way or an empty window is not an error: the answer is
    // 0 and nothing is recorded.
    if (device_ == nullptr || sizeMove_ != 0 || HWindow == nullptr || HasNoArea()) {
        return 0;
    }
    const TRect client = GetClientRect();
    D3DVIEWPORT9 whole{0,
                       0,
                       static_cast<DWORD>(std::max(1, client.Width())),
                       static_cast<DWORD>(std::max(1, client.Height())),
                       0.0f,
                       1.0f};
    const D3DCOLOR background = D3DCOLOR_XRGB(scene_.backgroundColour.Red(), scene_.backgroundColour.Green(),
                                              scene_.backgroundColour.Blue());
    const TRect& area = scene_.viewRect;
    D3DVIEWPORT9 axes{static_cast<DWORD>(std::max(0, area.left)),
                      static_cast<DWORD>(std::max(0, area.top)),
                      static_cast<DWORD>(std::max(1, area.Width())),
                      static_cast<DWORD>(std::max(1, area.Height())),
                      0.0f,
                      1.0f};
    // Clear works within the current viewport, so the whole client area is set for the clearing
    // and the axes area only afterwards. Clearing with the axes viewport would leave old pixels
    // beside it.
    HRESULT result = Record(device_->SetViewport(&whole));
    if (SUCCEEDED(result)) {
        result = Record(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, background, 1.0f, 0));
    }
    if (SUCCEEDED(result)) {
        result = Record(device_->SetViewport(&axes));
    }
    if (SUCCEEDED(result)) {
        result = Record(device_->BeginScene());
    }
    if (SUCCEEDED(result)) {
        // EndScene must follow a BeginScene that succeeded, even when the drawing failed. Both
        // results are recorded, and a failure of EndScene takes precedence in the answer; Present
        // runs only if both went well.
        const HRESULT rendered = scene_.RenderFrame(device_);
        result = Record(device_->EndScene());
        Record(rendered);
        if (SUCCEEDED(result)) {
            result = rendered;
        }
    }
    if (SUCCEEDED(result)) {
        const RECT shown = client;
        result = Record(device_->Present(&shown, &shown, nullptr, nullptr));
    }
    // A reported failure holds until a frame is shown again: one breakdown,
    // one message, however often the page is shown, sized or rebuilt meanwhile.
    if (SUCCEEDED(result) && failureState_ == FAILURE_REPORTED) {
        failureState_ = FAILURE_NONE;
        failureCode_ = 0;
    }
    return FAILED(result) ? result : 0;
}

SIZE TMVantaMDIDirectX3dGraphChild::ViewSize() const {
    if (device_ == nullptr) {
        return SIZE{0, 0};
    }
    D3DVIEWPORT9 viewport;
    // This is the viewport last set, which SetupView and RenderScene leave at the axes area. The
    // strip beside the axes is therefore not part of the size.
    device_->GetViewport(&viewport);
    return SIZE{static_cast<LONG>(viewport.Width), static_cast<LONG>(viewport.Height)};
}

HRESULT TMVantaMDIDirectX3dGraphChild::RenderSceneImage(int n, std::vector<uint8_t>& pixels, SIZE& size) {
    const SIZE view = ViewSize();
    if (n < 1) {
        return D3DERR_INVALIDCALL;
    }
    // With a view of 400 by 300, n = 3 asks for a picture of 1200 by 900. Without a device the
    // view is 0 by 0, and the other overload turns that down.
    size = SIZE{view.cx * n, view.cy * n};
    return RenderSceneImage(size, pixels);
}

// The picture is cut into tiles of the view's size; each is one render with
// the projection stretched by the picture-to-view ratio and its centre moved
// onto the tile, the tiles at the right and bottom edges cropped to the
// picture. The text is drawn at the whole multiple of the screen's size
// nearest that ratio. The view is rendered again afterwards.
HRESULT TMVantaMDIDirectX3dGraphChild::RenderSceneImage(SIZE target, std::vector<uint8_t>& pixels) {
    if (device_ == nullptr || target.cx < 1 || target.cy < 1) {
        return D3DERR_INVALIDCALL;
    }
    D3DVIEWPORT9 viewport;
    device_->GetViewport(&viewport);
    const LONG width = static_cast<LONG>(viewport.Width);
    const LONG height = static_cast<LONG>(viewport.Height);
    if (width < 1 || height < 1) {
        return D3DERR_INVALIDCALL;
    }
    IDirect3DSurface9* back = nullptr;
    HRESULT result = device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
    if (FAILED(result)) {
        return result;
    }
    const size_t imageRow = static_cast<size_t>(target.cx) * 4;
    pixels.assign(imageRow * static_cast<size_t>(target.cy), 0);
    // For a view of 400 by 300 and a picture of 1000 by 600 the scales are 2.5 and 2, and their
    // mean of 2.25 rounds to a font scale of 2. Rounding up gives (1000 + 399) / 400 = 3 columns
    // and (600 + 299) / 300 = 2 rows.
    const double scaleX = static_cast<double>(target.cx) / width;
    const double scaleY = static_cast<double>(target.cy) / height;
    const int fontScale = std::max(1, static_cast<int>(std::lround((scaleX + scaleY) / 2)));
    const LONG columns = (target.cx + width - 1) / width;
    const LONG rows = (target.cy + height - 1) / height;
    D3DMATRIX saved;
    // Each tile is worked out from this saved matrix and not from the previous tile's, so the
    // shifts do not add up.
    device_->GetTransform(D3DTS_PROJECTION, &saved);
    std::vector<uint8_t> tile(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const RECT from{static_cast<LONG>(viewport.X), static_cast<LONG>(viewport.Y),
                    static_cast<LONG>(viewport.X) + width, static_cast<LONG>(viewport.Y) + height};
    for (LONG i = 0; i < columns && SUCCEEDED(result); ++i) {
        for (LONG j = 0; j < rows && SUCCEEDED(result); ++j) {
            // x' = scaleX x + (scaleX - 1 - 2i) on the device's -1..1 range
            // (y the same way down from the top), written into the matrix so
            // that it holds after the divide by w.
            const double shiftX = scaleX - 1 - 2.0 * static_cast<double>(i);
            const double shiftY = -(scaleY - 1 - 2.0 * static_cast<double>(j));
            D3DXMATRIX projection(saved);
            // Direct3D multiplies row vectors, so column 3 yields w. Adding the shift times that
            // column to columns 0 and 1 adds shift times w before the divide, which leaves the
            // plain shift after it.
            for (int r = 0; r < 4; ++r) {
                projection.m[r][0] = static_cast<float>(scaleX * saved.m[r][0] + shiftX * saved.m[r][3]);
                projection.m[r][1] = static_cast<float>(scaleY * saved.m[r][1] + shiftY * saved.m[r][3]);
            }
            device_->SetTransform(D3DTS_PROJECTION, &projection);
            // The fonts are made at the picture's scale before the tile is drawn and dropped after
            // it, whether or not the render succeeded.
            scene_.RestoreTextFonts(device_, fontScale);
            result = RenderScene();
            scene_.InvalidateTextFonts(device_);
            if (SUCCEEDED(result)) {
                result = device_->ReadPixels(back, from, tile.data());
            }
            const LONG left = i * width;
            // The last column may stick out of the picture. In the 1000-pixel example column 2
            // starts at 800, so min(400, 200) keeps 200 pixels, or 800 bytes, of each tile row.
            const size_t copied = static_cast<size_t>(std::min(width, target.cx - left)) * 4;
            // The last test crops the bottom tiles in the same way, so the copy never writes past
            // the picture's last row.
            for (LONG row = 0; SUCCEEDED(result) && row < height && j * height + row < target.cy; ++row) {
                std::memcpy(pixels.data() + static_cast<size_t>(j * height + row) * imageRow +
                                static_cast<size_t>(left) * 4,
                            tile.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 4, copied);
            }
        }
    }
    // The projection has to be back in place before the final render, or the window would show the
    // last tile. That render's own result is not returned: the caller learns how the picture went.
    device_->SetTransform(D3DTS_PROJECTION, &saved);
    back->Release();
    RenderScene();
    return result;
}

HRESULT TMVantaMDIDirectX3dGraphChild::DrawPage(TDC& dc) {
    if (device_ == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    IDirect3DSurface9* frame = nullptr;
    HRESULT result = device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &frame);
    if (FAILED(result)) {
        return result;
    }
    D3DSURFACE_DESC desc{};
    frame->GetDesc(&desc);
    IDirect3DSurface9* copy = nullptr;
    // GetRenderTargetData copies only into a system-memory surface of the same size and format,
    // hence the description taken from the frame. The copy is what provides a device context for
    // the blit.
    result = device_->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM,
                                                  &copy, nullptr);
    if (SUCCEEDED(result)) {
        result = device_->GetRenderTargetData(frame, copy);
    }
    HDC source = nullptr;
    if (SUCCEEDED(result)) {
        result = copy->GetDC(&source);
    }
    if (SUCCEEDED(result)) {
        ::BitBlt(dc, 0, 0, static_cast<int>(desc.Width), static_cast<int>(desc.Height), source, 0, 0,
                 SRCCOPY);
        copy->ReleaseDC(source);
    }
    // The copy is null when its creation failed, while the frame is held in all cases from here on
    // and is released without a test.
    if (copy != nullptr) {
        copy->Release();
    }
    frame->Release();
    return result;
}

HRESULT TMVantaMDIDirectX3dGraphChild::SaveSceneImage(const mvstring& path, int n) {
    std::vector<uint8_t> pixels;
    SIZE size{};
    // A missing device is turned down in this call with a failure, so device_ can be used below
    // without a test of its own.
    HRESULT result = RenderSceneImage(n, pixels, size);
    if (FAILED(result)) {
        return result;
    }
    IDirect3DSurface9* image = nullptr;
    result = device_->CreateOffscreenPlainSurface(static_cast<UINT>(size.cx), static_cast<UINT>(size.cy),
                                                  D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &image, nullptr);
    if (FAILED(result)) {
        return result;
    }
    // The picture has four bytes a pixel and no padding between rows, which matches the 32-bit
    // surface just made at the same size. The buffer is moved to avoid a second copy of a large
    // image.
    image->Pixels() = std::move(pixels);
    result = D3DXSaveSurfaceToFileW(path.GetText(), D3DXIFF_BMP, image, nullptr, nullptr);
    image->Release();
    return result;
}

std::unique_ptr<TPrintout> TMVantaMDIDirectX3dGraphChild::CreatePrintout(TPrinter& printer) {
    std::u16string title = GetWindowText();
    // Cuts a long title to 260 UTF-16 units; the minimum keeps resize from padding a shorter one.
    title.resize(std::min<size_t>(title.size(), 260));
    return std::make_unique<TApxDirectXPrintout>(&printer, title.c_str(), this, true);
}

std::unique_ptr<TApxPreviewWin> TMVantaMDIDirectX3dGraphChild::ShowPrintPreview(TWindow* parent,
                                                                                mvprinter& printer) {
    const mvstring title = mvstring::LoadLanguageText(TApxDirectXPrintout::PreviewTitleId);
    return std::make_unique<TApxDirectXPreviewWin>(parent, printer, this, title.GetText(),
                                                   new TLayoutWindow(nullptr));
}

int TMVantaMDIDirectX3dGraphChild::ShowDeviceError(int code) {
    int shown = code == D3DERR_OUTOFVIDEOMEMORY ? NoVideoMemory : code;
    // The program's own codes are small negative numbers whose string id is 65536 plus the code:
    // -10 loads string 65526. Direct3D failures lie far below -65536, so unless mapped above they
    // take the general text, as does a string that cannot be loaded.
    mvstring text = shown < 0 && shown > -65536 ? mvstring::LoadLanguageText(65536 + shown) : mvstring();
    if (text.IsEmpty()) {
        text = mvstring::LoadLanguageText(65536 + DeviceProblem);
    }
    const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionStringId);
    MessageBoxW(HWindow, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
    // The original code is returned and not the one used for the text, so callers can pass it on
    // as their own result.
    return code;
}

void TMVantaMDIDirectX3dGraphChild::ResizeSceneView() {
    // A page read before its window exists (opened in the MDI client) has
    // no size yet: its view is sized when the window is set up.
    if (HWindow == nullptr && (Attr.W < 0 || Attr.H < 0)) {
        return;
    }
    // Before the window exists its creation size stands in for the client area.
    const TRect client = HWindow != nullptr ? GetClientRect() : TRect(0, 0, Attr.W, Attr.H);
    scene_.ResizeView(&client);
}

// Pass true when the scene's objects were replaced or recoloured, so that everything is made anew;
// false renews only what a reset would lose. Failures are recorded and the sequence goes on. No
// frame is drawn, so callers follow with RenderScene.
void TMVantaMDIDirectX3dGraphChild::RebuildDeviceObjects(bool full) {
    if (device_ == nullptr) {
        return;
    }
    if (full) {
        Record(scene_.DeleteDeviceObjects(device_));
        Record(scene_.InitDeviceObjects(device_));
    }
    Record(scene_.InvalidateDeviceObjects(device_));
    Record(scene_.RestoreDeviceObjects(device_));
    SetupView();
}

// The constant controller from the scene's constants; each controlled
// constant's value goes to the page's objects.
void TMVantaMDIDirectX3dGraphChild::RefreshConstantController() {
    mvconstantlist constants;
    scene_.CollectConstants(&constants);
    // The controller has to be rebuilt and recalculated before the loop, since its list gives the
    // names that are sent on to the scene.
    constantController_.Rebuild(constants);
    constantController_.Recalculate();
    const int32_t count = constantController_.GetControlledConstants().GetInstance()->GetCount();
    for (int32_t index = 0; index < count; ++index) {
        scene_.OnConstantChanged(device_, constantController_.GetConstantName(index));
    }
}

// Handlers

void TMVantaMDIDirectX3dGraphChild::EvSize(UINT sizeType, const TSize& size) {
    TMVantaMDIBaseChild::EvSize(sizeType, size);
    // A maximise, a restore or a size set by code has no user drag around it, so no closing
    // message would come to fit the back buffer. Minimising is left out because there is nothing
    // to show.
    if (sizeType == SIZE_MAXIMIZED || sizeType == SIZE_RESTORED) {
        EvExitSizeMove();
    }
    ResizeSceneView();
}

void TMVantaMDIDirectX3dGraphChild::EvEnterSizeMove() {
    // RenderScene draws nothing while this is set. It is cleared when the back buffer is found to
    // fit or a reset succeeds.
    sizeMove_ = 1;
}

// The back buffer takes the client's size: the device is reset. A back
// buffer of that size already (the first WM_SIZE of a new window, a drag
// that ends where it began) needs no reset, which would only build every
// device object again.
void TMVantaMDIDirectX3dGraphChild::EvExitSizeMove() {
    ResizeSceneView();
    const TRect client = GetClientRect();
    // A minimised or empty window keeps its old back buffer, because a reset to a size of 0 makes
    // no sense.
    if (device_ == nullptr || client.Width() < 1 || client.Height() < 1) {
        return;
    }
    // sizeMove_ is cleared before the render here too, or the drag that ended would leave the page
    // undrawn.
    if (BackBufferIsSized(client.Width(), client.Height())) {
        sizeMove_ = 0;
        SetupView();
        RenderScene();
        return;
    }
    presentParameters_.BackBufferWidth = static_cast<UINT>(client.Width());
    presentParameters_.BackBufferHeight = static_cast<UINT>(client.Height());
    // While the state is FAILURE_REPORTED a further failed reset shows no second message box,
    // however many sizes follow.
    if (FAILED(ResetDevice()) && failureState_ != FAILURE_REPORTED) {
        failureState_ = FAILURE_RECORDED;
        ShowDeviceError(ResetFailed);
        failureState_ = FAILURE_REPORTED;
    }
}

bool TMVantaMDIDirectX3dGraphChild::HasNoArea() const {
    const TRect client = GetClientRect();
    return client.Width() < 1 || client.Height() < 1;
}

bool TMVantaMDIDirectX3dGraphChild::BackBufferIsSized(int width, int height) const {
    // Asks the device for its real size and does not rely on presentParameters_. If the buffer
    // cannot be had the answer is false, which leads to a reset. The caller must have checked
    // device_.
    IDirect3DSurface9* back = nullptr;
    if (FAILED(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back))) {
        return false;
    }
    D3DSURFACE_DESC desc{};
    back->GetDesc(&desc);
    back->Release();
    return desc.Width == static_cast<UINT>(width) && desc.Height == static_cast<UINT>(height);
}

// On the full frame the status bar shows the page's figures and angle unit
// (or the Standard level); the 3D toolbar takes the place of the other page
// kinds' and the slow-plotting bar goes.
void TMVantaMDIDirectX3dGraphChild::EvSetFocus(HWND lostFocus) {
    TMVantaMDIBaseChild::EvSetFocus(lostFocus);
    if (const TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        // The Standard level's text is the default. At other levels the unit's own text replaces
        // it, and if that string is empty the caption of the unit's command is shown.
        mvstring angle = mvstring::LoadLanguageText(StandardLevelTextId);
        if (application->Preferences.ComplexityMode != StandardLevel) {
            const bool degrees = angleMode_ == mvdirectx3dgrid::DEGREES;
            angle = mvstring::LoadLanguageText(degrees ? DegreesTextId : RadiansTextId);
            if (angle.IsEmpty()) {
                angle = mvstring::LoadLanguageText(degrees ? DegreesCaptionId : RadiansCaptionId);
            }
        }
        ShowFrameStatus(angle);
    }
    scene_.ShowSelectedDetails();
    SwitchPageToolbars(Graph3dToolbar);
    HideCommandBar(SlowPlotToolbar);
}

// The render covers every pixel: erasing first would only flicker.
bool TMVantaMDIDirectX3dGraphChild::EvEraseBkgnd(HDC) {
    return true;
}

// Every step: a recorded device failure is dealt with (the container runs
// the loop, so no idle time comes), a slowly built object is drawn on, and
// a spinning view turns on.
void TMVantaMDIDirectX3dGraphChild::EvTimer(UINT timerId) {
    DefaultProcessing();
    if (timerId != SlowPlotTimerId) {
        return;
    }
    // Recovery comes first, so that the drawing steps below have a working device when it
    // succeeds.
    RecoverDevice();
    if (scene_.SlowPlotTimerStep()) {
        RenderScene();
    }
    // The rotation is worked out first, SetupView then moves the scene to it through FrameMove,
    // and the frame is drawn last.
    if (scene_.arcball.spinning != 0 || scene_.arcball.dragging != 0) {
        scene_.Recalculate();
        SetupView();
        RenderScene();
    }
}

void TMVantaMDIDirectX3dGraphChild::EvKeyDown(UINT key, UINT repeatCount, UINT flags) {
    // Auto-repeat is skipped so that holding the key sets the tool once. The scene below still
    // gets each repeat, as held keys may move the view.
    if ((flags & RepeatFlag) == 0 && !IsDown(VK_SHIFT) && !IsDown(VK_CONTROL)) {
        if (const TToolKey* entry = FindToolKey(key)) {
            SetTool(entry->tool);
        }
    }
    ApplyKeyResult(scene_.OnKeyDown(device_, static_cast<int>(key), static_cast<int>(repeatCount),
                                    static_cast<int>(flags)));
    DefaultProcessing();
}

void TMVantaMDIDirectX3dGraphChild::EvKeyUp(UINT key, UINT repeatCount, UINT flags) {
    // The tool lasts only while its key is held: letting go returns to the select tool, whichever
    // tool was chosen before.
    if (FindToolKey(key) != nullptr) {
        SetTool(SelectTool);
    }
    scene_.OnKeyUp(device_, static_cast<int>(key), static_cast<int>(repeatCount), static_cast<int>(flags));
    // The release of Alt may arrive as an ordinary or as a system key message. Both handlers
    // report it, and HandleAlt ignores a second report.
    if (key == VK_MENU) {
        HandleAlt(false);
    }
}

void TMVantaMDIDirectX3dGraphChild::EvSysKeyDown(UINT key, UINT repeatCount, UINT flags) {
    HandleAlt(true);
    ApplyKeyResult(scene_.HandleRotationKey(device_, static_cast<int>(key), static_cast<int>(repeatCount),
                                            static_cast<int>(flags)));
}

void TMVantaMDIDirectX3dGraphChild::EvSysKeyUp(UINT key, UINT, UINT) {
    if (key == VK_MENU) {
        HandleAlt(false);
        return;
    }
    DefaultProcessing();
}

// Every page read that ends here made the device objects anew in BodyRead;
// the constants that change rebuild their own objects.
LRESULT TMVantaMDIDirectX3dGraphChild::EvPageReloaded(WPARAM how, LPARAM) {
    // The constants go to the scene first, so the frame shows their values, and the undo record
    // comes last, once the page is complete.
    RefreshConstantController();
    ResizeSceneView();
    SetupView();
    RenderScene();
    scene_.ShowSelectedDetails();
    RecordReloadedPage(how);
    return 0;
}

LRESULT TMVantaMDIDirectX3dGraphChild::EvConstantChanged(WPARAM wParam, LPARAM lParam) {
    const auto* name = reinterpret_cast<const mvstring*>(wParam);
    if (name == nullptr) {
        return 0;
    }
    scene_.OnConstantChanged(device_, *name);
    RenderScene();
    // A low word of 0 marks a change to be recorded. Any other value redraws the page without an
    // undo step, so a run of changes need not fill the undo list.
    if (LOWORD(static_cast<DWORD>(lParam)) == 0) {
        SaveUndoState(true);
    }
    return 0;
}

LRESULT TMVantaMDIDirectX3dGraphChild::EvSetLineThickness(WPARAM wParam, LPARAM lParam) {
    const auto* thickness = reinterpret_cast<const double*>(lParam);
    // Both a foreign control id and a null pointer are ignored, because lParam is read as the
    // address of a double.
    if (wParam != CmLineThicknessListId || thickness == nullptr) {
        return 0;
    }
    mvaxisobjectdrawoptions options;
    options.lineThickness = *thickness;
    // The mask names the one field that counts, so the other fields of the fresh options do not
    // reach the selected objects.
    ApplyToSelection(options, mvaxisobjectdrawoptions::CHANGE_LINE_THICKNESS);
    return 0;
}

UINT TMVantaMDIDirectX3dGraphChild::ColorPickerMessage() {
    return TMVantaApp::ColorPickerMessage();
}

LRESULT TMVantaMDIDirectX3dGraphChild::EvColorPickerMessage(WPARAM wParam, LPARAM lParam) {
    // The focus comes back to the page before the id is checked, so it returns for other pickers'
    // messages too.
    SetFocus();
    if (wParam != CmLineColourPickerId && wParam != CmFillColourPickerId) {
        return 0;
    }
    // The cast to unsigned lets one comparison catch negative values as well: -1 becomes the
    // largest 64-bit number and gives TColor::None, while 0x0000FF is kept and is red in a
    // COLORREF.
    const TColor colour =
        static_cast<uint64_t>(lParam) > LargestColour ? TColor::None : TColor(static_cast<COLORREF>(lParam));
    mvaxisobjectdrawoptions options;
    if (wParam == CmLineColourPickerId) {
        options.lineColour = colour;
        ApplyToSelection(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    } else {
        options.fillColour1 = colour;
        ApplyToSelection(options, mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1);
    }
    return 0;
}

void TMVantaMDIDirectX3dGraphChild::ApplyToSelection(const mvaxisobjectdrawoptions& options, int changes) {
    // The scene changes first, then the view and the device objects follow, and the undo step is
    // saved once the frame shows the new options.
    scene_.SetDrawOptionsOfSelection(&options, changes);
    ResizeSceneView();
    RebuildDeviceObjects(false);
    RenderScene();
    SaveUndoState(true);
}

// On the full frame the instructions window follows the active page: the
// page going and the page coming both ask, the one coming last.
LRESULT TMVantaMDIDirectX3dGraphChild::EvMDIActivate(WPARAM, LPARAM) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application != nullptr && application->FullFrame) {
        ShowLinkedInstructions(InstructionsUnchanged);
    }
    return DefaultProcessing();
}

LRESULT TMVantaMDIDirectX3dGraphChild::EvOcEvent(WPARAM wParam, LPARAM lParam) {
    const auto* paint = reinterpret_cast<const TOcViewPaint*>(lParam);
    if (wParam == OC_VIEWPAINT && paint != nullptr) {
        return EvDrawToDC(*paint) ? 1 : 0;
    }
    return DefaultProcessing();
}

// The frame is copied at the window's size into memory and stretched from
// there, so the record's context may keep any mapping.
bool TMVantaMDIDirectX3dGraphChild::EvDrawToDC(const TOcViewPaint& paint) {
    const TRect client = GetClientRect();
    // An empty window or an incomplete record draws nothing but still counts as handled, so
    // EvOcEvent answers 1.
    if (client.IsEmpty() || paint.DC == nullptr || paint.Pos == nullptr) {
        return true;
    }
    const TClientDC window(HWindow);
    TMemoryDC memory(window);
    // The bitmap is made to match the window's context. A new memory context holds a monochrome
    // bitmap, and one made to match that would lose the colours.
    const TBitmap picture(window, client.Width(), client.Height());
    memory.SelectObject(picture);
    DrawPage(memory);
    const RECT& position = *paint.Pos;
    const auto pixels = [](LONG himetric, int dpi) {
        // 2540 hundredths of a millimetre at 96 dots an inch give 2540 * 96 / 2540 = 96 pixels.
        // The product is taken in 64 bits so that a large extent cannot overflow, and the division
        // cuts fractions off.
        return static_cast<int>(static_cast<int64_t>(himetric) * dpi / HimetricPerInch);
    };
    const int right = pixels(position.right, memory.GetDeviceCaps(LOGPIXELSX));
    const int bottom = pixels(position.bottom, memory.GetDeviceCaps(LOGPIXELSY));
    ::StretchBlt(paint.DC, position.left, position.top, right - position.left, bottom - position.top, memory,
                 0, 0, client.Width(), client.Height(), SRCCOPY);
    // picture is declared after memory and so is destroyed before it. GDI does not delete a bitmap
    // that is still selected, so it is taken out of the context first.
    memory.RestoreBitmap();
    return true;
}

LRESULT TMVantaMDIDirectX3dGraphChild::EvSetLinkedFile(WPARAM wParam, LPARAM) {
    // The path is copied into the page, so the sender's string is not needed after the message; a
    // null pointer leaves the present path alone.
    if (const auto* path = reinterpret_cast<const mvstring*>(wParam)) {
        linkedFile_ = *path;
    }
    return 0;
}

// Reading the snapshot sized the view and made every device object anew.
LRESULT TMVantaMDIDirectX3dGraphChild::EvUndoSteps(WPARAM wParam, LPARAM) {
    const int count = UndoList.GetInstance()->GetCount();
    // wParam counts steps back from the last snapshot: with 5 snapshots, 0 means index 4 and 2
    // means index 2. Only an answer above 0 is followed by a render.
    if (GoToSnapshot(count - static_cast<int>(wParam) - 1) > 0) {
        RenderScene();
    }
    return 0;
}

// The equation chosen in the key is selected as a click on its surface
// selects it, and drawn so.
LRESULT TMVantaMDIDirectX3dGraphChild::EvKeyEntryChosen(WPARAM, LPARAM) {
    if (scene_.SelectCurrentEquation() > 0) {
        // The selection changes how the equation is drawn, so the device objects are renewed
        // first; the light rebuild is enough as the objects themselves stay the same.
        RebuildDeviceObjects(false);
        RenderScene();
    }
    return 0;
}

// Helpers

void TMVantaMDIDirectX3dGraphChild::ApplyKeyResult(int result) {
    // A change of view needs only new transforms, so it avoids the dearer rebuild. The view bit is
    // tested first, and a result of 0 draws nothing.
    if ((result & mvdirectx3dgraphaxis::RESULT_VIEW) != 0) {
        SetupView();
        RenderScene();
    } else if ((result & mvdirectx3dgraphaxis::RESULT_REBUILD) != 0) {
        RebuildDeviceObjects(false);
        RenderScene();
    }
}

void TMVantaMDIDirectX3dGraphChild::EvMouseMove(UINT keys, const TPoint& point) {
    DefaultProcessing();
    RouteMouse(WM_MOUSEMOVE, keys, point);
}

void TMVantaMDIDirectX3dGraphChild::EvLButtonDown(UINT keys, const TPoint& point) {
    TMVantaMDIBaseChild::EvLButtonDown(keys, point);
    ::SetCapture(HWindow);
    // The capture set just before keeps moves and the release coming here when a drag leaves the
    // window, so the scene sees the end of the drag.
    RouteMouse(WM_LBUTTONDOWN, keys, point);
}

void TMVantaMDIDirectX3dGraphChild::EvLButtonUp(UINT keys, const TPoint& point) {
    DefaultProcessing();
    // Another window may have taken the capture during the drag, and it must not lose it through
    // this release.
    if (GetCapture() == HWindow) {
        ReleaseCapture();
    }
    RouteMouse(WM_LBUTTONUP, keys, point);
}

void TMVantaMDIDirectX3dGraphChild::EvLButtonDblClk(UINT keys, const TPoint& point) {
    DefaultProcessing();
    RouteMouse(WM_LBUTTONDBLCLK, keys, point);
}

void TMVantaMDIDirectX3dGraphChild::EvMouseWheel(UINT, int delta, const TPoint& screenPoint) {
    HandleMouseWheel(WM_MOUSEWHEEL, delta, screenPoint);
}

// Ctrl and the wheel zoom every axis one step about the point, as the
// zoom tools do for a click; taken, so that the frame's hand-on is the only one.
int TMVantaMDIDirectX3dGraphChild::HandleMouseWheel(UINT, int delta, const TPoint& screenPoint) {
    // 0 tells the caller that the wheel was not used here, which holds without Ctrl and while a
    // device failure is pending.
    if (!IsDown(VK_CONTROL) || failureState_ != FAILURE_NONE) {
        return 0;
    }
    TPoint point = screenPoint;
    // Wheel messages carry screen coordinates, while the scene works with points of the client
    // area.
    ScreenToClient(point);
    // Only the sign of delta counts, so a message with 240 zooms one step just like one with 120.
    scene_.ZoomWheel(device_, point, delta >= 0);
    ResizeSceneView();
    RebuildDeviceObjects(false);
    RenderScene();
    SaveUndoState(true);
    return 1;
}

// While a device failure waits for recovery the mouse is ignored.
void TMVantaMDIDirectX3dGraphChild::RouteMouse(UINT message, UINT keys, const TPoint& point) {
    if (failureState_ != FAILURE_NONE) {
        return;
    }
    const int result = scene_.HandleMouse(this, device_, message, keys, &point);
    // The two drawing answers exclude each other: a redraw only sets the view again, while a
    // recompute renews device objects.
    if ((result & mvdirectx3dgraphaxis::MOUSE_REDRAW) != 0) {
        SetupView();
        RenderScene();
    } else if ((result & mvdirectx3dgraphaxis::MOUSE_RECOMPUTE) != 0) {
        // During a drag the light rebuild keeps the moves quick; letting the button go makes
        // everything anew.
        RebuildDeviceObjects(message == WM_LBUTTONUP);
        RenderScene();
    }
    if ((result & mvdirectx3dgraphaxis::MOUSE_DETAILS) != 0) {
        if (message == WM_LBUTTONDBLCLK) {
            // A double click may have edited an object and its constants, so the controller is
            // brought up to date before the undo snapshot is taken.
            RefreshConstantController();
        }
        SaveUndoState(true);
    }
}

HRESULT TMVantaMDIDirectX3dGraphChild::Record(HRESULT result) {
    // Only the first failure is kept, since those after it are often its consequences. While one
    // is recorded or reported, later ones are ignored. The result is passed through unchanged, so
    // calls can be wrapped in place.
    if (FAILED(result) && failureState_ == FAILURE_NONE) {
        failureState_ = FAILURE_RECORDED;
        failureCode_ = result;
    }
    return result;
}

void TMVantaMDIDirectX3dGraphChild::RecoverDevice() {
    if (failureState_ != FAILURE_RECORDED || device_ == nullptr) {
        return;
    }
    // Only a lost device can come back by waiting. Other failures are shown to the user once and
    // left as reported.
    if (failureCode_ != D3DERR_DEVICELOST) {
        const int code = static_cast<int>(failureCode_);
        // Set before the message box, which runs its own message loop: a timer message during it
        // would otherwise come here again and open another box.
        failureState_ = FAILURE_REPORTED;
        ShowDeviceError(code);
        return;
    }
    const HRESULT level = device_->TestCooperativeLevel();
    // Still lost: the state stays FAILURE_RECORDED, so the next timer step tries again.
    if (level == D3DERR_DEVICELOST) {
        return;
    }
    if (level == D3DERR_DEVICENOTRESET) {
        D3DDISPLAYMODE mode;
        // The display mode may have changed while the device was away, and a windowed back buffer
        // has to follow the present format.
        if (direct3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode) == D3D_OK) {
            presentParameters_.BackBufferFormat = mode.Format;
        }
        // Cleared before the reset because Record takes a failure only from FAILURE_NONE. If the
        // reset's final render fails, that failure is recorded for the next timer step.
        failureState_ = FAILURE_NONE;
        if (FAILED(ResetDevice())) {
            return;
        }
    }
    failureState_ = FAILURE_NONE;
    failureCode_ = 0;
}

void TMVantaMDIDirectX3dGraphChild::HandleAlt(bool down) {
    // Only a change of state goes on, so repeated Alt messages and a release seen twice have no
    // effect.
    if (down == (altState_ != 0)) {
        return;
    }
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        // Alt swaps the select and point tools while it is held: from select, pressing gives point
        // and letting go gives select again. Other tools are left as they are.
        if (application->MouseMode == SelectTool || application->MouseMode == PointTool) {
            application->MouseMode = application->MouseMode == SelectTool ? PointTool : SelectTool;
        }
    }
    UpdateCursor();
    altState_ = down ? 1 : 0;
}

void TMVantaMDIDirectX3dGraphChild::SetTool(int tool) {
    // The tool belongs to the application and not to the page, so this changes it for the other
    // pages too. It is set before UpdateCursor, which reads it back through CurrentTool.
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->MouseMode = tool;
    }
    UpdateCursor();
}

int TMVantaMDIDirectX3dGraphChild::CurrentTool() const {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // Without an application object the page acts as if the select tool were chosen, for which
    // UpdateCursor leaves the cursor alone.
    return application != nullptr ? application->MouseMode : SelectTool;
}
