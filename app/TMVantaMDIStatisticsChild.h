// TMVantaMDIStatisticsChild: the window of a statistics page. It owns the
// page's scene (mvstatisticsaxis), whose key lists are its child windows.
// Painting, mouse routing, the page messages and the commands it shares
// with the 2D pages (page and axes settings, undo, the key, grid snap,
// selecting, deleting, animating, text boxes, clipboard copies and picture
// exports) are TMVantaMDIAxesChild's; it adds the statistics commands and
// their rules (from one table), its own tool keys (no point tool, and
// Alt does not swap select and point), the key lists' notifications, the
// statistics toolbar, and the statistics body of the page file. It has no
// constant controller and no timer.
#pragma once

#include <cstdint>
#include <span>

#include "app/TMVantaMDIAxesChild.h"
#include "app/mvpagecommand.h"
#include "core/mvcommandids.h"
#include "statistics/data/mvstatisticsaxis.h"

class TMVantaMDIStatisticsChild : public TMVantaMDIAxesChild {
public:
    // Delete and Backspace delete the selection.
    static constexpr WORD AcceleratorTableId = 112;

    explicit TMVantaMDIStatisticsChild(TWindow* parent, TModule* module = nullptr);
    ~TMVantaMDIStatisticsChild() override;

    // Class-library operations.
    void SetupWindow() override;

    // Page-window operations.
    void ShowContextMenu() override;
    void ApplyPreferences(const mvapplicationoptions& preferences, int recordUndo, int flags) override;
    int GetPageKind() override;
    TBodyParts GetBodyParts() override;
    void BodyRead(uint32_t version) override;

    mvstatisticsaxis& GetScene() { return scene_; }
    // The page's command table: each row a command, the rule of the scene
    // that says when it applies, its handler (null for a toolbar control of
    // the frame) and the steps after it (AFTER_ in the source).
    using TCommand = mvpagecommand<TMVantaMDIStatisticsChild, mvstatisticsrule>;
    static std::span<const TCommand> Commands();
    static const TCommand* FindCommand(UINT id);
    // Whether the page's own command table carries the command out.
    static bool CarriesOut(UINT id);

protected:
    mvaxis& Axes() override { return scene_; }
    void RecomputeScene() override;
    void CollectSceneConstants(mvconstantlist&) override {}
    void SceneConstantChanged(TDC*, const mvstring&, int) override {}
    int CancelSceneTool(TDC& dc) override;
    int ApplySceneTheme(int theme) override;
    LONG ContextMenuId() const override { return StatisticsContextMenuId; }
    void FillSceneMenu(IDispatch* menu) override;
    int EditSceneAxes() override { return scene_.Edit(this); }
    // The scene paints its objects with mode 0: there is no first paint.
    int PaintMode() const override { return 0; }
    int RunSceneCommand(UINT id) override;
    int CommandRowState(UINT id, mvstring& caption) override;
    bool HasCommandRow(UINT id) const override;
    int SelectAllInScene(TDC& dc) override { return scene_.SelectAll(dc); }
    int DeleteSceneSelection() override { return scene_.DeleteSelection(); }
    int AnimateSceneSelection() override { return scene_.AnimateSelectedObject(this); }
    void ApplyToSceneSelection(const mvaxisobjectdrawoptions& options, int mask) override;
    void ZoomSceneAboutPoint(TPoint& point, bool zoomOut) override;
    int AddSceneTextBox(TDC& dc) override;
    int InsertScenePicture() override { return 0; }

    void EvSetFocus(HWND lostFocus);
    // From a key list: the statistics menu with "Show Key" while it shows.
    void EvContextMenu(HWND window, int x, int y);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvKeyUp(UINT key, UINT repeatCount, UINT flags);
    void EvSysKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvSysKeyUp(UINT key, UINT repeatCount, UINT flags);
    // The object list made another object current.
    void EvObjectListChanged();
    // The data-set list made another data set current.
    void EvDataListChanged();
    // The path is kept as sent; it is made relative when the page is written.
    LRESULT EvSetLinkedFile(WPARAM wParam, LPARAM lParam);
    LRESULT EvPageReloaded(WPARAM wParam, LPARAM lParam);
    void CmDegreesGroup(UINT id);
    // Without an instructions file the page says so instead.
    void ShowPageInstructions() override;
    // Either angle unit, the page's own ticked.
    static int AngleUnitRule(TMVantaMDIStatisticsChild& page, UINT id, mvstring& caption);

private:
    // The page's own rows, before the rows the axes pages share.
    static std::span<const TCommand> OwnCommands();
    // Swaps the zoom tools with their alternates; select has none here.
    void ToggleZoomTool();

    mvstatisticsaxis scene_;
    uint8_t altState_ = 0; // 1 between an Alt key-down and its key-up

    DECLARE_RESPONSE_TABLE(TMVantaMDIStatisticsChild);
};
