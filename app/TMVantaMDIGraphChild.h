// TMVantaMDIGraphChild: the window of a 2D graph page. It owns the page's
// scene (mvgraphaxis); the constant controller, painting, mouse, keys, the
// page messages and the commands it shares with the complex-numbers page
// are TMVantaMDIAxesChild's. It draws the slow plot from its timer, carries
// out the equation, page, view and plotting commands, and builds objects,
// transformations, read-outs and data sets from the selection through the
// scene (TMVantaMDIGraphChildCommands.cpp), keeping the page's undo history
// in step. Its page file body is the base's 2D body over the shared members.
//
// While the application prints, the page paints straight into the given
// device context with its key drawn as text below it.
#pragma once

#include <cstdint>
#include <span>

#include "app/TMVantaMDIAxesChild.h"
#include "app/mvpagecommand.h"
#include "core/mvcommandids.h"
#include "scenes2d/mvgraphaxis.h"

class mvpagedroptarget;

class TMVantaMDIGraphChild : public TMVantaMDIAxesChild {
public:
    // Commands of the page.
    // The page's accelerator table (Enter, Insert, Delete, Space, zoom keys).
    static constexpr WORD AcceleratorTableId = 110;
    // The layout's context menu of the axes.

    explicit TMVantaMDIGraphChild(TWindow* parent, TModule* module = nullptr);
    ~TMVantaMDIGraphChild() override;

    // Class-library operations.
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    // The page takes dropped pictures from set-up until it is destroyed.
    void SetupWindow() override;
    void Destroy(int retVal = 0) override;
    // Gives back the drop registration of a window destroyed with its parent.
    void RevokeDropTarget();

    // Page-window operations.
    // Gives a page printout the place of the printed key.
    void PreparePrintout(TPrintout& printout) override;
    void ApplyPreferences(const mvapplicationoptions& preferences, int recordUndo, int flags) override;
    int GetPageKind() override;
    void BodyRead(uint32_t version) override;
    // A dropped picture becomes an image object at the drop point.
    int DropBitmap(HBITMAP bitmap, POINT& screenPoint) override;
    int DropMetafile(HENHMETAFILE metafile, POINT& screenPoint) override;

    mvgraphaxis& GetScene() { return scene_; }
    // The equation key, whose own commands are rows of the page's table.
    mvequationlistcontrol* EquationKey() const;
    // The page's command table: each row a command, the rule of the scene
    // that says when it applies and its handler (null for a toolbar control
    // of the frame), whose answer decides the after-object steps.
    using TCommand = mvpagecommand<TMVantaMDIGraphChild, mvgraphrule>;
    static std::span<const TCommand> Commands();
    static const TCommand* FindCommand(UINT id);
    // Whether the page's own command table carries the command out.
    static bool CarriesOut(UINT id) { return FindCommand(id) != nullptr && FindCommand(id)->run != nullptr; }
    // The page's drop target; null when it could not be registered.
    mvpagedroptarget* GetDropTarget() const { return dropTarget_; }

protected:
    mvaxis& Axes() override { return scene_; }
    void RecomputeScene() override;
    void CollectSceneConstants(mvconstantlist& constants) override;
    void SceneConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    int CancelSceneTool(TDC& dc) override;
    int ApplySceneTheme(int theme) override;
    std::optional<mvaxisthemestate> SceneThemeState() const override { return scene_.GetThemeState(); }
    void RestoreSceneThemeState(const mvaxisthemestate& state) override { scene_.RestoreThemeState(state); }
    LONG ContextMenuId() const override { return AxesContextMenuId; }
    void FillSceneMenu(IDispatch* menu) override;
    // In direct plotting the scene draws on the window itself.
    bool DrawsDirectly() const override;
    int PaintMode() const override { return firstPaintFlag_; }

    int RunSceneCommand(UINT id) override;
    int CommandRowState(UINT id, mvstring& caption) override;
    bool HasCommandRow(UINT id) const override;
    int SelectAllInScene(TDC& dc) override;
    int DeleteSceneSelection() override;
    int AnimateSceneSelection() override;
    void ApplyToSceneSelection(const mvaxisobjectdrawoptions& options, int mask) override;
    void ZoomSceneAboutPoint(TPoint& point, bool zoomOut) override;
    int AddSceneTextBox(TDC& dc) override;
    int InsertScenePicture() override;
    void FinishSlowPlots(TDC& dc) override;
    // The scene's constructions from the selection; virtual so that a page
    // can watch what its commands build.
    virtual int AddObjectFromSelection(TDC& dc, int typeId, int variant);
    virtual int AddTransformation(TDC& dc, int typeId, int variant);

    void EvTimer(UINT timerId);

    // Commands (TMVantaMDIGraphChildCommands.cpp but the equations').
    void CmEnterEquation();
    void CmIntegralFunction();
    void CmGradientFunction();
    void CmReflectionYEqualsX();
    void CmViewHistory();
    void CmManageList();
    void CmEditEquation();
    void CmReplot();
    // The area between the selected curves, or between two selected points
    // on them, through its dialog.
    void CmFindArea();
    void CmEnterXYDataSet();
    void CmFunctionDefinitions();
    void CmEnterShape();
    void CmEnterCoOrdinates();
    void CmReplotEquation();
    void CmFastForwardPlotting();
    void CmPausePlotting();
    // Reset y-x, Reset x-t, Reset x.
    void CmReset(UINT id);
    // Delete All, Delete All But Current, Delete Current.
    void CmDeleteEquations(UINT id);
    void CmDegreesGroup(UINT id);
    void CmCartesianGridGroup(UINT id);
    // The page's equations as text on the clipboard (CF_UNICODETEXT).
    void CmCopyEquationsText();
    // The clipboard's picture (a bitmap, else a metafile) at the centre of
    // the view (TMVantaMDIGraphChildPictures.cpp).
    void CmPasteImage();
    // The page's own rules of its table's rows: the equation commands by
    // the current equation's type; commands that need an equation; the
    // angle unit (Advanced level, the page's unit ticked); plotting
    // controls; the grid styles (the scene's ticked); D.E. Solution, only
    // for a differential equation whose start points are clicked on the
    // page (the tool goes back to select when it is not).
    static int EquationCommandRule(TMVantaMDIGraphChild& page, UINT id, mvstring& caption);
    static int HasEquationsRule(TMVantaMDIGraphChild& page, UINT id, mvstring& caption);
    static int AngleUnitRule(TMVantaMDIGraphChild& page, UINT id, mvstring& caption);
    static int PlotControlRule(TMVantaMDIGraphChild& page, UINT id, mvstring& caption);
    static int PausePlottingRule(TMVantaMDIGraphChild& page, UINT id, mvstring& caption);
    static int GridStyleRule(TMVantaMDIGraphChild& page, UINT id, mvstring& caption);
    static int DESolutionRule(TMVantaMDIGraphChild& page, UINT id, mvstring& caption);

private:
    // The rows of Commands().
    static const TCommand CommandRows[];
    // Handlers of the table's rows: an object of the type and variant built
    // from the selection, or an image of a shape; the equation solved for
    // the kind its command names.
    template <int TypeId, int Variant> static int Construct(TMVantaMDIGraphChild& page, UINT id);
    template <int TypeId, int Variant> static int TransformSelection(TMVantaMDIGraphChild& page, UINT id);
    static int SolveEquation(TMVantaMDIGraphChild& page, UINT id);
    // A read-out's answer, the results box shown when it wrote to it; a
    // scene's refusal shown as its message: 1 either way.
    int ReadOut(int result);
    int Reported(int result);
    // After a command that added or changed equations: constants (when
    // asked), the key's entries, relayout, refresh, the select tool (when
    // asked), undo.
    // The steps after an equation command that returned result; with the
    // mapping before an equation was appended, RefreshAppended in place of
    // Refresh.
    void AfterEquationCommand(int result, bool refreshConstants, bool selectTool,
                              const mvgrid::mapping* appendedUnder = nullptr);
    // After an equation was appended: when the layout left the mapping as it
    // was, the other curves keep their samples and only the new one is
    // prepared (true: DrawAppendedEquation draws it); otherwise the whole
    // scene is recomputed and repainted (false).
    // A controlled constant that changed may have changed any curve.
    bool RefreshAppended(const mvgrid::mapping& before, bool constantsChanged);
    // The appended equation drawn over the page as it shows, or the page
    // repainted whole when something drawn after the equations lies there.
    void DrawAppendedEquation();
    // After a page command changed the page (result >= 1): relayout,
    // refresh, undo.
    void AfterPageCommand(int result);
    // A scene's code below 1 shown as its message (string 65536 + code).
    void ShowSceneError(int code);
    // Whether the plotting commands apply: equations, or a first selected
    // object whose plot can be fast-forwarded.
    bool HasPlotToControl();
    // The first picture the open clipboard holds, added to the scene: the
    // scene's result, 0 for none.
    int PasteClipboardPicture();
    // A screen point in the page's logical units.
    TPoint LogicalPointOfScreen(const POINT& screenPoint);
    // After a picture was dropped: redraw and undo when one was added.
    void AfterDrop(int result);

    mvgraphaxis scene_;
    mvpagedroptarget* dropTarget_ = nullptr; // held by the drop registration
    HWND dropWindow_ = nullptr;              // the window it is registered for
    int firstPaintFlag_ = 1;                 // 0 for the one repaint after a locus update

    DECLARE_RESPONSE_TABLE(TMVantaMDIGraphChild);
};
