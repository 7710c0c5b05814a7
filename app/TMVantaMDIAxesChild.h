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
// instructions, undo and redo, the tools, zooms, the key, grid snap, equal
// scales, slow plotting, selecting, deleting and animating, text boxes,
// pictures, the constant controller, the toolbars' line thickness and
// colours, and the page-level rows these share (TMVantaMDIAxesChildCommands.cpp).
//
// A page kind gives the scene through the hooks below and keeps its
// commands in one table, a row each with the scene's rule and the handler
// (app/mvpagecommand.h); the base enables, guards and runs them from there.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/TMVantaMDIBaseChild.h"
#include "app/mvpagecommand.h"
#include "core/mvcommandids.h"
#include "core/mvstring.h"
#include "expressions/mvconstantcontroller.h"
#include "scenes2d/mvaxisthemestate.h"

class mvaxis;
class mvaxisobjectdrawoptions;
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
    static constexpr UINT CmExitId = 24310;
    // The toolbars' line-thickness control and colour pickers.
    // The colour pickers' message, registered by name.
    static UINT ColourPickerMessage();
    // The wheel message of older mouse drivers, registered by name.
    static UINT WheelRollMessage();

    explicit TMVantaMDIAxesChild(TWindow* parent, TModule* module = nullptr);
    ~TMVantaMDIAxesChild() override;

    // Class-library operations.
    void Destroy(int retVal = 0) override;
    bool PreProcessMsg(MSG& msg) override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void SetupWindow() override;

    // Page-window operations.
    void UpdateStatusText() override;
    int ApplyTheme(int theme) override;
    int ApplyWhiteboardTheme() override;
    void EndWhiteboardTheme() override;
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
    // Draws the scene, on white when asked (the copy; a saved file keeps
    // the background clear), into a metafile context of the client area's
    // size under the page's coordinates.
    void PaintGraphMetafile(TMetaFileDC& dc, bool onWhite);
    // Rebuilds the constant controller from the scene's constants and has
    // every object take each controlled value, then repaints.
    void RefreshConstantController(bool flag);
    // The same without the repaint: the number of controlled constants.
    int32_t StepConstantController(bool flag);
    // The results box shown after a read-out that wrote to it; it belongs
    // to the application, so a page that closes does not take it along.
    void ShowResultsBox();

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
    // The scene's look that a theme changes (none: the scene keeps no look
    // to give back), and giving it back.
    virtual std::optional<mvaxisthemestate> SceneThemeState() const { return std::nullopt; }
    virtual void RestoreSceneThemeState(const mvaxisthemestate&) {}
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
    // A row's handler, then the after-object steps (constants, refresh, the
    // select tool, undo) when it changed the page.
    void RunCommandRow(UINT id) override;
    // The kind's handler of a row: 1 or more runs the after-object steps,
    // 0 nothing more, -1 no handler (a toolbar control).
    virtual int RunSceneCommand(UINT id) = 0;
    // The rows every axes page kind has (app/mvpagecommand.h): the page's
    // settings, axes, undo, views, tools, selecting, slow plotting, the
    // constant controller, pictures; each kind's table adds them to its own.
    template <class Row> static std::span<const Row> SharedCommands();
    // The kind's own rows followed by the shared ones: the kind's table.
    template <class Row> static std::vector<Row> JoinCommands(std::span<const Row> own) {
        std::vector<Row> rows(own.begin(), own.end());
        const std::span<const Row> shared = SharedCommands<Row>();
        rows.insert(rows.end(), shared.begin(), shared.end());
        return rows;
    }
    int ConstantControllerState();
    // Undo Zoom applies while it would change the view.
    int UndoZoomState();
    template <class Page> static int SlowPlotRule(Page& page, UINT, mvstring&) {
        return CommandState(true, page.PlottingSlowly());
    }
    template <class Page> static int UndoZoomRule(Page& page, UINT, mvstring&) {
        return static_cast<TMVantaMDIAxesChild&>(page).UndoZoomState();
    }
    template <class Page> static int ConstantsRule(Page& page, UINT, mvstring&) {
        return page.ConstantControllerState();
    }
    // Handlers of the commands every kind carries out alike, for the rows
    // of their tables: the shared command, with nothing more after it.
    template <class Page> static int RunTextBox(Page& page, UINT) { return page.CmTextBox(), 0; }
    template <class Page> static int RunInsertImage(Page& page, UINT) { return page.CmInsertImage(), 0; }
    template <class Page> static int RunDeleteObjects(Page& page, UINT) { return page.CmDeleteObjects(), 0; }
    template <class Page> static int RunAnimateObject(Page& page, UINT) { return page.CmAnimateObject(), 0; }
    template <class Page> static int RunTool(Page& page, UINT id) { return page.CmMouseMode(id), 0; }
    template <class Page> static int RunEqualAspect(Page& page, UINT) { return page.CmEqualAspectMode(), 0; }
    template <class Page> static int RunShowKey(Page& page, UINT) { return page.CmShowKey(), 0; }
    template <class Page> static int RunKeyPlace(Page& page, UINT id) { return page.CmKeyPlace(id), 0; }
    template <class Page> static int RunGridSnap(Page& page, UINT id) { return page.CmGridSnap(id), 0; }
    // The selection's operations of the scene, as their scene answers.
    virtual int SelectAllInScene(TDC& dc) = 0;
    virtual int DeleteSceneSelection() = 0;
    virtual int AnimateSceneSelection() = 0;
    virtual void ApplyToSceneSelection(const mvaxisobjectdrawoptions& options, int mask) = 0;
    virtual void ZoomSceneAboutPoint(TPoint& point, bool zoomOut) = 0;
    virtual int AddSceneTextBox(TDC& dc) = 0;
    virtual int InsertScenePicture() = 0;
    // Slow plotting ends: what is still being plotted finishes at once.
    virtual void FinishSlowPlots(TDC&) {}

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
    // The toolbars' line thickness (0x503 from control 5164 only) and
    // colours (a value with its top byte set is no colour) for the selection.
    LRESULT EvLineThicknessChanged(WPARAM wParam, LPARAM lParam);
    LRESULT EvColourPicked(WPARAM wParam, LPARAM lParam);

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
    // The Instructions command of the page kind.
    virtual void ShowPageInstructions() { CmInstructionsWindow(); }
    // The graph as an enhanced metafile on the clipboard (its bytes, as
    // CF_ENHMETAFILE), or in a file chosen by the user.
    void CmCopyGraphMetafile();
    void CmSaveGraphMetafile();
    // Shared commands (TMVantaMDIAxesChildCommands.cpp).
    void CmTextBox();
    void CmInsertImage();
    void CmZoomOnPoint(UINT id);
    void CmDefaultScales();
    void CmUndoZoom();
    void CmSelectAll();
    // The application's fast-plot flag, for every page; this page starts or
    // stops its own timer.
    void CmSlowPlot();
    void CmAnimateObject();
    void CmConstantController();
    void CmDeleteObjects();
    void CmShowKey();
    void CmKeyPlace(UINT id);
    void CmGridSnap(UINT id);
    void CmEqualAspectMode();

    // Recompute, redraw and undo after a key result.
    void ApplySceneResult(int result);
    // After undo, redo or a construction step showed a snapshot (result > 0).
    void AfterSnapshotShown(int result);
    // After the view of the axes changed: relayout, refresh, undo step.
    void AfterViewChange();
    // After a scene operation changed the page (result >= 1): constants,
    // refresh, the select tool, undo step.
    void AfterSceneCommand(int result);
    // A toolbar's draw options on the selection, then relayout, redraw, undo.
    void ApplyToolbarOptions(const mvaxisobjectdrawoptions& options, int mask);
    void SelectTool();
    int PlottingMode() const;
    bool PlottingSlowly() const;

    mvconstantcontroller constantController_;
    uint32_t angleUnit_ = 1; // 0 degrees, 1 radians
    mvstring instructionsPath_;

private:
    std::optional<mvaxisthemestate> beforeWhiteboard_; // the look whiteboard mode's theme replaced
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
