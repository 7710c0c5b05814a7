// TMVantaMDIComplexNumbersChild: the window of a complex-numbers page (an
// Argand diagram). It owns the page's scene (mvcomplexnumbersaxis); the
// constant controller, painting, mouse, keys, the page messages and the
// commands it shares with the 2D graph page (zooms, the key, grid snap,
// selection, deleting, toolbar colours, clipboard copies) are
// TMVantaMDIAxesChild's. It adds the page's own commands (numbers,
// calculations, transformations, hiding, draw options) and the complex-numbers
// body of the page file (the scene, angle unit, significant figures,
// instructions path, constant controller and, outside undo snapshots, the
// undo list).
#pragma once

#include <cstdint>
#include <span>

#include "app/TMVantaMDIAxesChild.h"
#include "app/mvpagecommand.h"
#include "core/mvcommandids.h"
#include "scenes2d/mvcomplexnumbersaxis.h"

class TMVantaMDIComplexNumbersChild : public TMVantaMDIAxesChild {
public:
    // The page's accelerator table (Delete, Backspace, zoom keys).
    static constexpr WORD AcceleratorTableId = 114;
    // The layout's context menu of the page.
    // Commands of the page.

    explicit TMVantaMDIComplexNumbersChild(TWindow* parent, TModule* module = nullptr);
    ~TMVantaMDIComplexNumbersChild() override;

    // Page-window operations.
    void ApplyPreferences(const mvapplicationoptions& preferences, int recordUndo, int flags) override;
    int GetPageKind() override;
    void BodyRead(uint32_t version) override;

    mvcomplexnumbersaxis& GetScene() { return scene_; }
    // The page's command table: each row a command, the rule of the scene
    // that says when it applies and its handler (null for a toolbar control
    // of the frame), whose answer decides the after-object steps.
    using TCommand = mvpagecommand<TMVantaMDIComplexNumbersChild, mvcomplexrule>;
    static std::span<const TCommand> Commands();
    static const TCommand* FindCommand(UINT id);
    // Whether the page's own command table carries the command out.
    static bool CarriesOut(UINT id) { return FindCommand(id) != nullptr && FindCommand(id)->run != nullptr; }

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
    std::optional<mvaxisthemestate> SceneThemeState() const override { return scene_.GetThemeState(); }
    void RestoreSceneThemeState(const mvaxisthemestate& state) override { scene_.RestoreThemeState(state); }
    LONG ContextMenuId() const override { return ComplexNumbersContextMenuId; }
    void FillSceneMenu(IDispatch* menu) override;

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

    void CmEnterComplexNumber();

private:
    // The page's own rows, before the rows the axes pages share.
    static std::span<const TCommand> OwnCommands();
    // An object of the type built from the selection; a calculation's
    // variant is its command's place after Multiply by Scalar.
    template <int32_t TypeId> static int Construct(TMVantaMDIComplexNumbersChild& page, UINT id);

    mvcomplexnumbersaxis scene_;
};
