// TMVantaMDIGraphChild: the window of a 2D graph page. It owns the page's
// scene (mvgraphaxis) and constant controller, paints the scene through a
// memory bitmap, hands mouse, keys, the slow-plot timer and the page
// messages to the scene, chooses page tools from held keys (Alt swaps a
// tool with its alternate), zooms with Ctrl and the wheel, carries out the
// equation commands and keeps the page's undo history in step. Its page
// file body is the base's 2D body over the members below.
//
// While the application prints, the page paints straight into the given
// device context with its key drawn as text below it.
//
// Not here yet: dropped and pasted pictures,
// the frame's status-bar gadgets, toolbars and instructions
// window, the page's accelerator table, and the commands whose scene
// operations come with later parts (objects, shapes, selection colours and
// line thickness); each joins with its own code.
#pragma once

#include <cstdint>

#include "app/TMVantaMDIBaseChild.h"
#include "core/mvstring.h"
#include "expressions/mvconstantcontroller.h"
#include "scenes2d/mvgraphaxis.h"

class TMVantaMDIGraphChild : public TMVantaMDIBaseChild {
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
    // Commands of the page.
    static constexpr UINT CmEnterEquationId = 2101;
    static constexpr UINT CmViewHistoryId = 2106;
    static constexpr UINT CmManageListId = 2105;
    static constexpr UINT CmEditEquationId = 2153;
    static constexpr UINT CmIntegralFunctionId = 2155;
    static constexpr UINT CmGradientFunctionId = 2156;
    static constexpr UINT CmReflectionId = 2157;
    static constexpr UINT CmReplotId = 2142;
    static constexpr UINT CmEditSettingsId = 2109;
    static constexpr UINT CmEditAxesId = 2110;
    static constexpr UINT CmSnapSettingsId = 2111;
    static constexpr UINT CmInstructionsWindowId = 2173;
    static constexpr UINT CmEditInstructionsId = 2174;
    static constexpr UINT CmFindAreaId = 2361;
    // The page's accelerator table (Enter, Insert, Delete, Space, zoom keys).
    static constexpr WORD AcceleratorTableId = 110;
    // The layout's context menu of the axes.
    static constexpr LONG AxesContextMenuId = 2052;
    // The wheel message of older mouse drivers, registered by name.
    static UINT WheelRollMessage();

    explicit TMVantaMDIGraphChild(TWindow* parent, TModule* module = nullptr);
    ~TMVantaMDIGraphChild() override;

    // Class-library operations.
    void Destroy(int retVal = 0) override;
    bool PreProcessMsg(MSG& msg) override;
    void EvCommandEnable(TCommandEnabler& enabler) override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void SetupWindow() override;

    // Page-window operations.
    // Gives a page printout the place of the printed key.
    void PreparePrintout(TPrintout& printout) override;
    void UpdateStatusText() override;
    int ApplyTheme(int theme) override;
    // The axes' context menu of the layout (popup 2052) and the scene's
    // commands for the selection.
    void ShowContextMenu() override;
    // message is WM_MOUSEWHEEL or WheelRollMessage(): with Ctrl held the
    // scene zooms about the point, in for a delta away from the user.
    int HandleMouseWheel(UINT message, int delta, const TPoint& screenPoint) override;
    void ApplyPreferences(const mvapplicationoptions& preferences, int recordUndo, int flags) override;
    void Refresh() override;
    void PaintScene(TDC& dc) override;
    int GetPageKind() override;
    TBodyParts GetBodyParts() override;
    void BodyRead(uint32_t version) override;

    // Lays the scene out in the client area, in logical units.
    void LayoutScene();
    // Rebuilds the constant controller from the scene's constants and has
    // every equation and object take each controlled value.
    void RefreshConstantController(bool flag);

    mvgraphaxis& GetScene() { return scene_; }
    mvconstantcontroller& GetConstantController() { return constantController_; }
    uint32_t GetAngleUnit() const { return angleUnit_; }
    const mvstring& GetInstructionsPath() const { return instructionsPath_; }

protected:
    void EvSize(UINT sizeType, const TSize& size);
    void EvSetFocus(HWND lostFocus);
    bool EvEraseBkgnd(HDC dc);
    void EvLButtonDown(UINT keys, const TPoint& point);
    void EvMouseMove(UINT keys, const TPoint& point);
    void EvLButtonUp(UINT keys, const TPoint& point);
    void EvLButtonDblClk(UINT keys, const TPoint& point);
    void EvRButtonUp(UINT keys, const TPoint& point);
    void EvTimer(UINT timerId);
    void EvKeyUp(UINT key, UINT repeatCount, UINT flags);
    void EvSysKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvSysKeyUp(UINT key, UINT repeatCount, UINT flags);
    void EvMouseWheel(UINT keys, int delta, const TPoint& screenPoint);
    LRESULT EvWheelRoll(WPARAM wParam, LPARAM lParam);
    LRESULT EvPageReloaded(WPARAM wParam, LPARAM lParam);
    LRESULT EvConstantChanged(WPARAM wParam, LPARAM lParam);
    LRESULT EvSetLinkedFile(WPARAM wParam, LPARAM lParam);
    LRESULT EvGoToConstructionStep(WPARAM wParam, LPARAM lParam);

    // Commands.
    void CmEnterEquation();
    void CmIntegralFunction();
    void CmGradientFunction();
    void CmReflectionYEqualsX();
    void CmViewHistory();
    void CmManageList();
    void CmEditEquation();
    void CmReplot();
    void CmEditSettings();
    void CmEditAxes();
    void CmSnapSettings();
    void CmUndoCommand();
    void CmRedoCommand();
    void CeEquationCommand(TCommandEnabler& enabler);
    // The area between the selected curves, or between two selected points
    // on them, through its dialog.
    void CmFindArea();
    void CeFindArea(TCommandEnabler& enabler);
    // Shows the page's instructions file (resolved against the page file).
    void CmInstructionsWindow();
    // Opens the page's instructions file in the instructions editor.
    void CmEditInstructions();

private:
    // The scene's answer to a mouse message, and what the page does with
    // its result bits.
    void RouteMouse(UINT message, UINT keys, const TPoint& point);
    // Keys the scene handles before translation (Tab, Escape, arrows): the
    // result bits, or -1 when the key is not one of them.
    int SceneKey(UINT key);
    // Recompute, redraw and undo after a key result.
    void ApplySceneResult(int result);
    // After a command that added or changed equations: constants (when
    // asked), the key's entries, relayout, refresh, the select tool (when
    // asked), undo.
    void AfterEquationCommand(int result, bool refreshConstants, bool selectTool);
    // After undo, redo or a construction step showed a snapshot (result > 0).
    void AfterSnapshotShown(int result);
    void SelectTool();
    // Paints straight into a printer's or print preview's context, key included.
    void PaintForPrinting(TDC& dc, const TRect& rect);
    // Paints through a memory bitmap of the client area.
    void PaintOnScreen(TDC& dc);
    int PlottingMode() const;
    bool PlottingSlowly() const;

    mvgraphaxis scene_;
    mvconstantcontroller constantController_;
    uint32_t angleUnit_ = 1; // 0 degrees, 1 radians
    mvstring instructionsPath_;
    uint8_t altState_ = 0;   // 1 between an Alt key-down and its key-up
    int firstPaintFlag_ = 1; // 0 for the one repaint after a locus update

    DECLARE_RESPONSE_TABLE(TMVantaMDIGraphChild);
};
