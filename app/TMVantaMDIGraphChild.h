// TMVantaMDIGraphChild: the window of a 2D graph page. It owns the page's
// scene (mvgraphaxis); the constant controller, painting, mouse, keys, the
// page messages and the commands it shares with the complex-numbers page
// are TMVantaMDIAxesChild's. It draws the slow plot from its timer, carries
// out the equation commands and keeps the page's undo history in step. Its
// page file body is the base's 2D body over the shared members.
//
// While the application prints, the page paints straight into the given
// device context with its key drawn as text below it.
//
// Not here yet: dropped and pasted pictures, the page's accelerator table,
// and the commands whose scene operations come with later parts (objects,
// shapes, selection colours and line thickness); each joins with its own
// code.
#pragma once

#include <cstdint>

#include "app/TMVantaMDIAxesChild.h"
#include "scenes2d/mvgraphaxis.h"

class TMVantaMDIGraphChild : public TMVantaMDIAxesChild {
public:
    // Commands of the page.
    static constexpr UINT CmEnterEquationId = 2101;
    static constexpr UINT CmViewHistoryId = 2106;
    static constexpr UINT CmManageListId = 2105;
    static constexpr UINT CmEditEquationId = 2153;
    static constexpr UINT CmIntegralFunctionId = 2155;
    static constexpr UINT CmGradientFunctionId = 2156;
    static constexpr UINT CmReflectionId = 2157;
    static constexpr UINT CmReplotId = 2142;
    static constexpr UINT CmFindAreaId = 2361;
    // The page's accelerator table (Enter, Insert, Delete, Space, zoom keys).
    static constexpr WORD AcceleratorTableId = 110;
    // The layout's context menu of the axes.
    static constexpr LONG AxesContextMenuId = 2052;

    explicit TMVantaMDIGraphChild(TWindow* parent, TModule* module = nullptr);
    ~TMVantaMDIGraphChild() override;

    // Class-library operations.
    void Paint(TDC& dc, bool erase, TRect& rect) override;

    // Page-window operations.
    // Gives a page printout the place of the printed key.
    void PreparePrintout(TPrintout& printout) override;
    void ApplyPreferences(const mvapplicationoptions& preferences, int recordUndo, int flags) override;
    int GetPageKind() override;
    void BodyRead(uint32_t version) override;

    mvgraphaxis& GetScene() { return scene_; }

protected:
    mvaxis& Axes() override { return scene_; }
    void RecomputeScene() override;
    void CollectSceneConstants(mvconstantlist& constants) override;
    void SceneConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    int CancelSceneTool(TDC& dc) override;
    int ApplySceneTheme(int theme) override;
    LONG ContextMenuId() const override { return AxesContextMenuId; }
    void FillSceneMenu(IDispatch* menu) override;
    // In direct plotting the scene draws on the window itself.
    bool DrawsDirectly() const override;
    int PaintMode() const override { return firstPaintFlag_; }

    void EvTimer(UINT timerId);

    // Commands.
    void CmEnterEquation();
    void CmIntegralFunction();
    void CmGradientFunction();
    void CmReflectionYEqualsX();
    void CmViewHistory();
    void CmManageList();
    void CmEditEquation();
    void CmReplot();
    void CeEquationCommand(TCommandEnabler& enabler);
    // The area between the selected curves, or between two selected points
    // on them, through its dialog.
    void CmFindArea();
    void CeFindArea(TCommandEnabler& enabler);

private:
    // After a command that added or changed equations: constants (when
    // asked), the key's entries, relayout, refresh, the select tool (when
    // asked), undo.
    void AfterEquationCommand(int result, bool refreshConstants, bool selectTool);

    mvgraphaxis scene_;
    int firstPaintFlag_ = 1; // 0 for the one repaint after a locus update

    DECLARE_RESPONSE_TABLE(TMVantaMDIGraphChild);
};
