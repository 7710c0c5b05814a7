// TMVantaMDIDirectX3dGraphChild: the window of a 3D graph page. It owns the
// page's scene (mvdirectx3dgraphaxis) and constant controller, and the
// Direct3D device on which the scene draws: the device is made on the
// software rasteriser (OSMesa), rebuilt after size changes and brought back
// after a failure from the page's timer, and the page renders on demand,
// after each command, key, timer step or paint that changed something. It
// hands keys to the scene (Alt turns the view, held letters choose tools),
// carries out the page's commands with their follow-up (device objects,
// rendering, undo step), answers the command states from the scene, fills
// the context menu, renders pictures n times its size in tiles (for
// printing and its print preview), and keeps the 3D page body of the page
// file.
//
// The left mouse goes to the scene, which picks, drags and turns the view
// under the current tool; the page sets up the view, rebuilds and renders
// after it and records an undo step when the scene asks.
// The instructions commands show (or edit) the page's linked file; on the
// full frame it shows whenever the page is activated, and after the page
// settings. The frame's colour pickers colour the selection, and the OLE
// layer gets the page's picture in a device context of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/TMVantaMDIBaseChild.h"
#include "app/mvpagecommand.h"
#include "core/mvcommandids.h"
#include "core/mvstring.h"
#include "expressions/mvconstantcontroller.h"
#include "platform/d3d9/d3d9.h"
#include "platform/owl/TOcViewPaint.h"
#include "scene3d/mvdirectx3dgraphaxis.h"

class TMVantaApp;
class TRegion;

class TMVantaMDIDirectX3dGraphChild : public TMVantaMDIBaseChild {
public:
    static constexpr UINT SlowPlotTimerId = 5150;
    static constexpr UINT SlowPlotPeriod = 100;
    // Page messages.
    static constexpr UINT PageReloadedMessage = 0x501;
    static constexpr UINT ConstantChangedMessage = 0x502; // wParam mvstring* name, lParam flags
    static constexpr UINT LineThicknessMessage = 0x503;   // wParam 5164, lParam double* thickness
    static constexpr UINT LinkedFileMessage = 0x504;      // wParam mvstring* instructions path
    static constexpr UINT UndoStepsMessage = 0x505;       // wParam steps back from the newest
    // The frame's colour pickers send their colour (lParam; above 0xFFFFFF
    // none) in the registered message "TCOLORPICKERMESSAGE".
    static UINT ColorPickerMessage();
    // The instructions window's modes: shown on activation or with an
    // unchanged file, and with a file the settings changed.
    static constexpr unsigned InstructionsUnchanged = 3;
    static constexpr unsigned InstructionsChanged = 2;
    static constexpr WORD AcceleratorTableId = 113;
    // Device failure codes (their messages are the strings 65536 + code).
    enum : int {
        NoDirect3d = -250,
        NoDevice = -252,
        PaletteDisplay = -253,
        ResetFailed = -261,
        NoVideoMemory = -262,
        DeviceProblem = -263,
    };
    // Device failure states.
    enum : int { FAILURE_NONE = 0, FAILURE_RECORDED = 1, FAILURE_REPORTED = 2 };

    explicit TMVantaMDIDirectX3dGraphChild(TWindow* parent, TModule* module = nullptr);
    ~TMVantaMDIDirectX3dGraphChild() override;

    // Class-library operations.
    void SetupWindow() override;
    void Destroy(int retVal = 0) override;
    bool PreProcessMsg(MSG& msg) override;
    // The page's command table: each row a command, the rule of the scene
    // that says when it applies, its handler (null for a toolbar control of
    // the frame) and its follow-up steps (STEP_ in the source).
    using TCommand = mvpagecommand<TMVantaMDIDirectX3dGraphChild, mv3drule>;
    static std::span<const TCommand> Commands();
    static const TCommand* FindCommand(UINT id);
    // Whether the page's own command table carries the command out.
    static bool CarriesOut(UINT id) { return FindCommand(id) != nullptr && FindCommand(id)->run != nullptr; }
    void Paint(TDC& dc, bool erase, TRect& rect) override;

    // Page-window operations.
    // The printout renders the scene into memory and prints the picture.
    std::unique_ptr<TPrintout> CreatePrintout(TPrinter& printer) override;
    std::unique_ptr<TApxPreviewWin> ShowPrintPreview(TWindow* parent, mvprinter& printer) override;
    void ShowContextMenu() override;
    void ApplyPreferences(const mvapplicationoptions& preferences, int recordUndo, int flags) override;
    bool TakesPreferencesBeforeWindow() const override { return true; }
    int ApplyTheme(int theme) override;
    void Refresh() override;
    void PaintScene(TDC& dc) override;
    void UpdateStatusText() override;
    void UpdateCursor() override;
    int HandleMouseWheel(UINT message, int delta, const TPoint& screenPoint) override;
    mvstring GetInstructionsFile() override { return linkedFile_; }
    mvstring GetPageKindTag() override { return mvstring(u"mvg3d"); }
    int ReadPage(ipstream& is, uint32_t version) override;
    int GetPageKind() override;
    TBodyParts GetBodyParts() override;
    void BodyRead(uint32_t version) override;

    // The device.
    int Initialise3DEnvironment();
    int CreateDirect3D();
    int CreateDevice();
    void Cleanup3DEnvironment();
    HRESULT ResetDevice();
    // The frame's view, then one frame drawn and shown: the first failing
    // step's result, or 0. Tools that step the page's objects call both.
    HRESULT SetupView();
    HRESULT RenderScene();
    // The page drawn n times the view's size (n x n tiles) into a BMP file,
    // or into memory (B, G, R, A, top row first).
    HRESULT SaveSceneImage(const mvstring& path, int n);
    HRESULT RenderSceneImage(int n, std::vector<uint8_t>& pixels, SIZE& size);
    // The page drawn into a picture of the target's size, the view
    // stretched to fill it.
    HRESULT RenderSceneImage(SIZE target, std::vector<uint8_t>& pixels);
    // The view's size in pixels (0 by 0 without a device).
    SIZE ViewSize() const;
    // The last frame drawn, copied into dc at (0, 0): the device's result.
    HRESULT DrawPage(TDC& dc) override;
    // The message of a device code: returns the code.
    int ShowDeviceError(int code);
    void FillWithBackground(TDC& dc, const TRegion& region);
    // Follow-up steps of the commands.
    void ResizeSceneView();
    void RebuildDeviceObjects(bool full);
    void RefreshConstantController();

    mvdirectx3dgraphaxis& GetScene() { return scene_; }
    // The equation key, whose own commands are rows of the page's table.
    mvequationlistcontrol* EquationKey() const;
    mvconstantcontroller& GetConstantController() { return constantController_; }
    IDirect3DDevice9* GetDevice() const { return device_; }
    uint32_t GetAngleMode() const { return angleMode_; }
    int GetFailureState() const { return failureState_; }

protected:
    bool HasCommandRow(UINT id) const override;
    int CommandRowState(UINT id, mvstring& caption) override;
    void RunCommandRow(UINT id) override;

    void EvSize(UINT sizeType, const TSize& size);
    void EvEnterSizeMove();
    void EvExitSizeMove();
    void EvSetFocus(HWND lostFocus);
    bool EvEraseBkgnd(HDC dc);
    void EvTimer(UINT timerId);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvKeyUp(UINT key, UINT repeatCount, UINT flags);
    void EvSysKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvSysKeyUp(UINT key, UINT repeatCount, UINT flags);
    void EvMouseMove(UINT keys, const TPoint& point);
    void EvLButtonDown(UINT keys, const TPoint& point);
    void EvLButtonUp(UINT keys, const TPoint& point);
    void EvLButtonDblClk(UINT keys, const TPoint& point);
    void EvMouseWheel(UINT keys, int delta, const TPoint& screenPoint);
    LRESULT EvPageReloaded(WPARAM wParam, LPARAM lParam);
    LRESULT EvConstantChanged(WPARAM wParam, LPARAM lParam);
    LRESULT EvSetLineThickness(WPARAM wParam, LPARAM lParam);
    LRESULT EvSetLinkedFile(WPARAM wParam, LPARAM lParam);
    LRESULT EvUndoSteps(WPARAM wParam, LPARAM lParam);
    LRESULT EvKeyEntryChosen(WPARAM wParam, LPARAM lParam);
    LRESULT EvMDIActivate(WPARAM wParam, LPARAM lParam);
    LRESULT EvColorPickerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT EvOcEvent(WPARAM wParam, LPARAM lParam);
    // The page's picture stretched into the paint record's rectangle; true
    // (nothing drawn for a window without area).
    bool EvDrawToDC(const TOcViewPaint& paint);

private:
    // The rows of Commands().
    static const TCommand CommandRows[];
    // Handlers of the table's rows (TMVantaMDIDirectX3dGraphChildCommands.cpp):
    // an object of the type and variant built from the selection, or an
    // image of it under a transformation.
    template <int TypeId, int Variant> static int Construct(TMVantaMDIDirectX3dGraphChild& page, UINT id);
    template <int TypeId, int Variant>
    static int TransformSelection(TMVantaMDIDirectX3dGraphChild& page, UINT id);
    // The page's own rules of its table's rows: the tools (ticked while
    // theirs is current) and their handler; slow plotting (ticked while
    // slow); the angle unit (Advanced level, the page's unit ticked); Undo
    // Zoom; pausing (ticked while the selected object's plot is paused).
    static int ToolRule3d(TMVantaMDIDirectX3dGraphChild& page, UINT id, mvstring& caption);
    static int RunTool3d(TMVantaMDIDirectX3dGraphChild& page, UINT id);
    static int RunBackground(TMVantaMDIDirectX3dGraphChild& page, UINT id);
    static int SlowPlotRule(TMVantaMDIDirectX3dGraphChild& page, UINT id, mvstring& caption);
    static int AngleUnitRule(TMVantaMDIDirectX3dGraphChild& page, UINT id, mvstring& caption);
    static int UndoZoomRule(TMVantaMDIDirectX3dGraphChild& page, UINT id, mvstring& caption);
    static int PausePlottingRule(TMVantaMDIDirectX3dGraphChild& page, UINT id, mvstring& caption);
    // The scene's answer to a key, and what the page does with it.
    void ApplyKeyResult(int result);
    // A mouse message through the scene, and what the page does after it.
    void RouteMouse(UINT message, UINT keys, const TPoint& point);
    // A device call's failure is kept until idle time reports it.
    HRESULT Record(HRESULT result);
    // Idle-time recovery of a recorded failure.
    void RecoverDevice();
    // Whether the device's back buffer has that size already.
    bool BackBufferIsSized(int width, int height) const;
    // Whether the window's client area is empty (not yet sized, minimised).
    bool HasNoArea() const;
    // After a command's scene operation: the follow-up the table names.
    void FollowUp(UINT id, int steps);
    // Alt held switches between selection and point insertion.
    void HandleAlt(bool down);
    void SetTool(int tool);
    int CurrentTool() const;
    void ChangeAngleMode(uint32_t mode);
    void CmEditSettings();
    void CmInstructions(bool edit);
    // The draw options' changes given to the selection, then the page's
    // view, device objects, frame and undo step.
    void ApplyToSelection(const mvaxisobjectdrawoptions& options, int changes);
    // The application shows the linked file in its instructions window.
    void ShowLinkedInstructions(unsigned mode);

    mvdirectx3dgraphaxis scene_;
    mvconstantcontroller constantController_;
    IDirect3D9* direct3d_ = nullptr;
    IDirect3DDevice9* device_ = nullptr;
    D3DPRESENT_PARAMETERS presentParameters_{};
    uint8_t sizeMove_ = 0;
    uint32_t angleMode_ = 1;
    mvstring linkedFile_;
    uint8_t altState_ = 0;
    int failureState_ = FAILURE_NONE;
    HRESULT failureCode_ = 0;

    DECLARE_RESPONSE_TABLE(TMVantaMDIDirectX3dGraphChild);
};
