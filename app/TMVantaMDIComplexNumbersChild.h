// TMVantaMDIComplexNumbersChild: the window of a complex-numbers page (an
// Argand diagram). It owns the page's scene (mvcomplexnumbersaxis); the
// constant controller, painting, mouse, keys, the page messages and the
// commands it shares with the 2D graph page are TMVantaMDIAxesChild's. It
// adds the page's own commands (numbers, calculations, transformations,
// zooms, the key, grid snap, selection, deleting, hiding, draw options),
// their enablers from the scene, line thickness and colours from the
// toolbars, copies of the page to the clipboard, and the complex-numbers
// body of the page file (the scene, angle unit, significant figures,
// instructions path, constant controller and, outside undo snapshots, the
// undo list).
#pragma once

#include <cstdint>

#include "app/TMVantaMDIAxesChild.h"
#include "scenes2d/mvcomplexnumbersaxis.h"

class TMVantaMDIComplexNumbersChild : public TMVantaMDIAxesChild {
public:
    // The page's accelerator table (Delete, Backspace, zoom keys).
    static constexpr WORD AcceleratorTableId = 114;
    // The layout's context menu of the page.
    static constexpr LONG AxesContextMenuId = 2072;
    // Commands of the page.
    static constexpr UINT CmTextBoxId = 2107;
    static constexpr UINT CmInsertImageId = 2706;
    static constexpr UINT CmEnterComplexNumberId = 2600;
    static constexpr UINT CmZoomInOnPointId = 2126;
    static constexpr UINT CmZoomOutOnPointId = 2127;
    static constexpr UINT CmDefaultScalesId = 2130;
    static constexpr UINT CmUndoZoomId = 2134;
    static constexpr UINT CmPointModeId = 2136;
    static constexpr UINT CmScribbleId = 2138;
    static constexpr UINT CmEraseId = 2139;
    static constexpr UINT CmSelectAllId = 24330;
    static constexpr UINT CmSlowPlotId = 2144;
    static constexpr UINT CmAnimateObjectId = 2302;
    static constexpr UINT CmConstantControllerId = 2160;
    static constexpr UINT CmDeleteObjectsId = 2300;
    static constexpr UINT CmShowKeyId = 2195;
    static constexpr UINT CmKeyBelowId = 2176;
    static constexpr UINT CmKeyRightId = 2177;
    static constexpr UINT CmGridSnapOnesId = 2197;
    static constexpr UINT CmGridSnapTenthsId = 2198;
    static constexpr UINT CmEqualAspectId = 2114;
    static constexpr UINT CmExitId = 24310;
    // The toolbars' line-thickness control and colour pickers.
    static constexpr WPARAM LineThicknessControl = 5164;
    static constexpr WPARAM LineColourPicker = 5162;
    static constexpr WPARAM FillColourPicker = 5163;
    // The colour pickers' message, registered by name.
    static UINT ColourPickerMessage();

    explicit TMVantaMDIComplexNumbersChild(TWindow* parent, TModule* module = nullptr);
    ~TMVantaMDIComplexNumbersChild() override;

    // Class-library operations.
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;

    // Page-window operations.
    void ApplyPreferences(const mvapplicationoptions& preferences, int recordUndo, int flags) override;
    int GetPageKind() override;
    void BodyRead(uint32_t version) override;

    mvcomplexnumbersaxis& GetScene() { return scene_; }

protected:
    mvaxis& Axes() override { return scene_; }
    // The scene itself opens no sheet of its own; the page edits its ranges
    // and labels in the plain axes sheet.
    int EditSceneAxes() override { return scene_.mvaxis::Edit(this); }
    void RecomputeScene() override;
    void CollectSceneConstants(mvconstantlist& constants) override;
    void SceneConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    int CancelSceneTool(TDC& dc) override;
    int ApplySceneTheme(int theme) override;
    LONG ContextMenuId() const override { return AxesContextMenuId; }
    void FillSceneMenu(IDispatch* menu) override;

    LRESULT EvLineThicknessChanged(WPARAM wParam, LPARAM lParam);
    LRESULT EvColourPicked(WPARAM wParam, LPARAM lParam);

    // Commands.
    void CmTextBox();
    void CmInsertImage();
    void CmEnterComplexNumber();
    void CmZoomOnPoint(UINT id);
    void CmDefaultScales();
    void CmUndoZoom();
    void CmTool(UINT id);
    void CmSelectAll();
    void CmSlowPlot();
    void CmAnimateObject();
    void CmConstantController();
    void CmDeleteObjects();
    void CmShowKey();
    void CmKeyPlace(UINT id);
    void CmGridSnap(UINT id);
    void CmEqualAspectMode();
    // Enablers.
    void CeZoomTools(TCommandEnabler& enabler);
    void CeTools(TCommandEnabler& enabler);
    void CeSceneCommand(TCommandEnabler& enabler);
    void CeSlowPlot(TCommandEnabler& enabler);
    void CeAnimateObject(TCommandEnabler& enabler);
    void CeConstantController(TCommandEnabler& enabler);

private:
    // The scene's operation for a command without an entry of its own; -1
    // for a command the scene does not know.
    int RunSceneCommand(UINT id, TDC& dc);
    // After the view of the axes changed: relayout, refresh, undo step.
    void AfterViewChange();
    // After a scene operation changed the page (result >= 1): constants,
    // refresh, the select tool, undo step.
    void AfterSceneCommand(int result);
    // A toolbar's draw options on the selection, then relayout, redraw, undo.
    void ApplyToSelection(const mvaxisobjectdrawoptions& options, int mask);

    mvcomplexnumbersaxis scene_;

    DECLARE_RESPONSE_TABLE(TMVantaMDIComplexNumbersChild);
};
