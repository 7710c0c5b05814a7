// TMVantaMDIAxesChild: what the page windows whose scene is a 2D set of
// axes (the 2D graph page and the complex-numbers page) share. It owns the
// page's constant controller, angle unit and instructions path, paints the
// scene through a memory bitmap (straight into the context while the
// application prints), hands mouse and keys to the scene, chooses page
// tools from held keys (Alt swaps a tool with its alternate), zooms with
// Ctrl and the wheel, answers the page messages (reloaded, a constant
// changed, the linked file, a construction step), keeps the status bar
// and the page toolbars in step when it takes the focus, and carries out
// the commands both pages have: page settings, axes, snap settings,
// instructions, undo and redo.
//
// A page kind gives the scene through the hooks below and adds its own
// commands.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/TMVantaMDIBaseChild.h"
#include "core/mvstring.h"
#include "expressions/mvconstantcontroller.h"

class mvaxis;
class mvconstantlist;
class TMetaFileDC;

class TMVantaMDIAxesChild : public TMVantaMDIBaseChild {
public:
    // The slow-plot timer.
    static constexpr UINT SlowPlotTimerId = 5150;
    static constexpr UINT SlowPlotPeriod = 100;
    // Page messages.
    static constexpr UINT PageReloadedMessage = 0x501;     // the page was changed from outside
    static constexpr UINT ConstantChangedMessage = 0x502;  // wParam mvstring* name, lParam flags
    static constexpr UINT LineThicknessMessage = 0x503;    // a toolbar's line thickness
    static constexpr UINT LinkedFileMessage = 0x504;       // wParam mvstring* instructions path
    static constexpr UINT ConstructionStepMessage = 0x505; // wParam the undo step to show
    // Commands both pages carry out.
    static constexpr UINT CmEditSettingsId = 2109;
    static constexpr UINT CmEditAxesId = 2110;
    static constexpr UINT CmSnapSettingsId = 2111;
    static constexpr UINT CmInstructionsWindowId = 2173;
    static constexpr UINT CmEditInstructionsId = 2174;
    static constexpr UINT CmSavePageBitmapId = 2166;
    static constexpr UINT CmCopyPageBitmapId = 2168;
    static constexpr UINT CmCopyGraphMetafileId = 2169;
    static constexpr UINT CmSaveGraphMetafileId = 2167;
    // The wheel message of older mouse drivers, registered by name.
    static UINT WheelRollMessage();

    explicit TMVantaMDIAxesChild(TWindow* parent, TModule* module = nullptr);
    ~TMVantaMDIAxesChild() override;

    // Class-library operations.
    void Destroy(int retVal = 0) override;
    bool PreProcessMsg(MSG& msg) override;
    void EvCommandEnable(TCommandEnabler& enabler) override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void SetupWindow() override;

    // Page-window operations.
    void UpdateStatusText() override;
    int ApplyTheme(int theme) override;
    // The layout's context menu of the axes and the scene's commands for
    // the selection.
    void ShowContextMenu() override;
    // message is WM_MOUSEWHEEL or WheelRollMessage(): with Ctrl held the
    // scene zooms about the point, in for a delta away from the user.
    int HandleMouseWheel(UINT message, int delta, const TPoint& screenPoint) override;
    void Refresh() override;
    void PaintScene(TDC& dc) override;
    TBodyParts GetBodyParts() override;

    // Lays the scene out in the client area, in logical units.
    void LayoutScene();
    // The scene drawn on white into an enhanced metafile of the client
    // area's size, under the page's coordinates: its bytes, empty when it
    // could not be made.
    std::vector<uint8_t> GraphMetafile();
    // Draws the scene on white into a metafile context of the client
    // area's size under the page's coordinates.
    void PaintGraphMetafile(TMetaFileDC& dc);
    // Rebuilds the constant controller from the scene's constants and has
    // every object take each controlled value.
    void RefreshConstantController(bool flag);

    mvconstantcontroller& GetConstantController() { return constantController_; }
    uint32_t GetAngleUnit() const { return angleUnit_; }
    const mvstring& GetInstructionsPath() const { return instructionsPath_; }

protected:
    // The scene of the page kind.
    virtual mvaxis& Axes() = 0;
    // Recomputes what the scene draws.
    virtual void RecomputeScene() = 0;
    virtual void CollectSceneConstants(mvconstantlist& constants) = 0;
    virtual void SceneConstantChanged(TDC* dc, const mvstring& name, int flag) = 0;
    // Escape: the scene's result bits.
    virtual int CancelSceneTool(TDC& dc) = 0;
    virtual int ApplySceneTheme(int theme) = 0;
    // The layout's context menu of the page kind, and the scene's entries.
    virtual LONG ContextMenuId() const = 0;
    virtual void FillSceneMenu(IDispatch* menu) = 0;
    // True while the scene draws on the window itself (the page then leaves
    // the window's redraw to the scene).
    virtual bool DrawsDirectly() const { return false; }
    // Runs the axes property sheet over this window; 1 when the axes changed.
    virtual int EditSceneAxes();
    // The mode argument of the scene's paint.
    virtual int PaintMode() const { return 1; }

    void EvSize(UINT sizeType, const TSize& size);
    void EvSetFocus(HWND lostFocus);
    bool EvEraseBkgnd(HDC dc);
    void EvLButtonDown(UINT keys, const TPoint& point);
    void EvMouseMove(UINT keys, const TPoint& point);
    void EvLButtonUp(UINT keys, const TPoint& point);
    void EvLButtonDblClk(UINT keys, const TPoint& point);
    void EvRButtonUp(UINT keys, const TPoint& point);
    void EvKeyUp(UINT key, UINT repeatCount, UINT flags);
    void EvSysKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvSysKeyUp(UINT key, UINT repeatCount, UINT flags);
    void EvMouseWheel(UINT keys, int delta, const TPoint& screenPoint);
    LRESULT EvWheelRoll(WPARAM wParam, LPARAM lParam);
    LRESULT EvPageReloaded(WPARAM wParam, LPARAM lParam);
    LRESULT EvConstantChanged(WPARAM wParam, LPARAM lParam);
    LRESULT EvSetLinkedFile(WPARAM wParam, LPARAM lParam);
    LRESULT EvGoToConstructionStep(WPARAM wParam, LPARAM lParam);
    // On the full frame the instructions window follows the active page.
    LRESULT EvMDIActivate(WPARAM wParam, LPARAM lParam);

    // Commands.
    void CmEditSettings();
    void CmEditAxes();
    void CmSnapSettings();
    void CmUndoCommand();
    void CmRedoCommand();
    // Shows the page's instructions file (resolved against the page file).
    void CmInstructionsWindow();
    // Opens the page's instructions file in the instructions editor.
    void CmEditInstructions();
    // Shows the page's instructions file in the instructions window.
    void ShowInstructions(unsigned mode);
    // The graph as an enhanced metafile on the clipboard (its bytes, as
    // CF_ENHMETAFILE), or in a file chosen by the user.
    void CmCopyGraphMetafile();
    void CmSaveGraphMetafile();
    // The page (not the screen's pixels) on the clipboard, or as a BMP file
    // chosen by the user.
    void CmCopyPageBitmap();
    void CmSavePageBitmap();

    // Recompute, redraw and undo after a key result.
    void ApplySceneResult(int result);
    // After undo, redo or a construction step showed a snapshot (result > 0).
    void AfterSnapshotShown(int result);
    void SelectTool();
    int PlottingMode() const;
    bool PlottingSlowly() const;

    mvconstantcontroller constantController_;
    uint32_t angleUnit_ = 1; // 0 degrees, 1 radians
    mvstring instructionsPath_;

private:
    // The save dialog of a picture: the chosen path, empty after Cancel.
    mvstring AskPicturePath(int filterTextId, std::u16string_view patterns, std::u16string_view extension);
    void ReportPictureNotSaved();
    // The scene's answer to a mouse message, and what the page does with
    // its result bits.
    void RouteMouse(UINT message, UINT keys, const TPoint& point);
    // Keys the scene handles before translation (Tab, Escape, arrows): the
    // result bits, or -1 when the key is not one of them.
    int SceneKey(UINT key);
    // Paints straight into a printer's or print preview's context, key included.
    void PaintForPrinting(TDC& dc, const TRect& rect);
    // The page kind's toolbar shown, the slow-plotting bar only while
    // plotting is slow.
    void ShowPageToolbars();

    uint8_t altState_ = 0; // 1 between an Alt key-down and its key-up

    DECLARE_RESPONSE_TABLE(TMVantaMDIAxesChild);
};
