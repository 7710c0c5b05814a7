#include "app/TMVantaMDIStatisticsChild.h"

#include <algorithm>
#include <array>

#include "app/TMVantaApp.h"
#include "app/mvpagefile.h"
#include "core/mvcommandids.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarsids.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "statistics/data/mvdatalistcontrol.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/diagrams/mvmovingaverageobject.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvresultsboxdialog.h"
#include "ui/mvsavedtoolwindow.h"

namespace {

// What a statistics command does after its scene operation: lay the scene
// out again, refresh it, give back the select tool, record an undo step;
// whether it does so only when the operation reported a change; whether it
// shows the results box.
enum : unsigned {
    AFTER_RELAYOUT = 0x1,
    AFTER_REFRESH = 0x2,
    AFTER_SELECT_TOOL = 0x4,
    AFTER_UNDO = 0x8,
    AFTER_EVEN_UNCHANGED = 0x10,
    AFTER_RESULTS_BOX = 0x20,
    AFTER_INVALIDATE = 0x40,
    // An object was added or changed.
    AFTER_OBJECT = AFTER_RELAYOUT | AFTER_REFRESH | AFTER_SELECT_TOOL | AFTER_UNDO,
    // The axes or the key changed.
    AFTER_VIEW = AFTER_RELAYOUT | AFTER_REFRESH | AFTER_UNDO,
};

using TOperation = int (*)(mvstatisticsaxis& scene, TWindow* page, TDC& dc);

struct TStatisticsCommand {
    UINT id;
    TOperation run;
    unsigned after;
};

// clang-format off
constexpr std::array<TStatisticsCommand, 48> StatisticsCommands = {{
    {CmRelabelFXId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.SetupFrequencyAxes(); }, AFTER_VIEW},
    {CmRelabelUpperFXId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.SetupCumulativeFrequencyAxes(); }, AFTER_VIEW},
    {CmRelabelPRId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.SetupProbabilityAxes(); }, AFTER_VIEW},
    {CmRelabelFOfXXId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.SetupDensityAxes(); }, AFTER_VIEW},
    {CmRelabelPercentXId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.SetupPercentageAxes(); }, AFTER_VIEW},
    {CmAutoscaleId, [](mvstatisticsaxis& s, TWindow*, TDC&) { s.ZoomToFit(); return 1; }, AFTER_VIEW},
    {CmEnterRawDataId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.AddRawDataSet(p); }, AFTER_OBJECT},
    {CmEnterGroupedDataId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.AddGroupedDataSet(p); }, AFTER_OBJECT},
    {CmEnterBoxAndWhiskerDiagramId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.AddBoxAndWhisker(p, true); }, AFTER_OBJECT},
    {CmBoxAndWhiskerDiagramId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.AddBoxAndWhisker(p, false); }, AFTER_OBJECT},
    {CmHistogramId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.AddHistogram(p); }, AFTER_OBJECT},
    {CmProbabilityByAreaId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.AddProbabilityByArea(p); }, AFTER_OBJECT},
    {CmCumulativeFrequencyDiagramId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.AddCumulativeFrequency(p); }, AFTER_OBJECT},
    {CmCFDMeasurementId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.AddCumFreqMeasurement(p); }, AFTER_OBJECT},
    {CmLineGraphId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.AddLineGraph(p); }, AFTER_OBJECT},
    {CmMovingAverageId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.AddMovingAverage(p); }, AFTER_OBJECT},
    {CmDotPlotId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.AddDotPlot(p); }, AFTER_OBJECT},
    // The other objects need no refresh for the sample means.
    {CmSampleMeansId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.AddSampleMeans(p); },
     AFTER_RELAYOUT | AFTER_SELECT_TOOL | AFTER_UNDO},
    {CmMeanThreeStdDevsId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.AddMeanPlusMinusThreeSD(); }, AFTER_OBJECT},
    {CmEnterProbabilityDistributionId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.AddDistribution(p); }, AFTER_OBJECT},
    {CmProbabilityCalculationsId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.AddProbabilityCalculation(p); }, AFTER_OBJECT},
    {CmFitDependentNormalId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.AddNormalApproximation(); }, AFTER_OBJECT},
    {CmFitDependentPoissonId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.AddPoissonApproximation(); }, AFTER_OBJECT},
    {CmFitToDataSetId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.FitDistributionToData(); }, AFTER_OBJECT},
    {CmGroupDataSetId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.GroupRawData(p); }, AFTER_OBJECT},
    {CmEditDataSetId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.EditCurrentDataSet(p); }, AFTER_OBJECT},
    {CmEditObjectId, [](mvstatisticsaxis& s, TWindow* p, TDC& d) { return s.EditSelectedObject(p, d); }, AFTER_OBJECT},
    {CmViewStatisticsBoxId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.ShowStatisticsBox(p); }, 0},
    {CmStemAndLeafDiagramId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.ShowStemAndLeaf(); }, AFTER_RESULTS_BOX},
    {CmTableOfStatisticsId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.ShowTableOfStatistics(); }, AFTER_RESULTS_BOX},
    {CmChiSquaredId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.ShowChiSquaredTest(); }, AFTER_RESULTS_BOX},
    {CmEditDrawOptionsId, [](mvstatisticsaxis& s, TWindow* p, TDC&) { return s.EditDrawOptions(p, nullptr); },
     AFTER_REFRESH | AFTER_UNDO},
    {CmHideObjectsId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.ShowObjects(true, false); },
     AFTER_REFRESH | AFTER_UNDO | AFTER_EVEN_UNCHANGED},
    {CmUnhideObjectsId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.ShowObjects(true, true); },
     AFTER_REFRESH | AFTER_UNDO | AFTER_EVEN_UNCHANGED},
    {CmUnhideAllId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.ShowObjects(false, true); },
     AFTER_REFRESH | AFTER_UNDO | AFTER_EVEN_UNCHANGED},
    {CmDeleteDataSetId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.DeleteCurrentDataSet(); }, AFTER_VIEW},
    {CmDiscretePlottingId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.SetDiscretePlotting(true); }, AFTER_VIEW},
    {CmContinuousPlottingId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.SetDiscretePlotting(false); }, AFTER_VIEW},
    {CmBringToFrontId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.ChangeObjectOrder(0); },
     AFTER_VIEW | AFTER_EVEN_UNCHANGED},
    {CmSendToBackId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.ChangeObjectOrder(1); },
     AFTER_VIEW | AFTER_EVEN_UNCHANGED},
    {CmBringForwardId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.ChangeObjectOrder(2); },
     AFTER_VIEW | AFTER_EVEN_UNCHANGED},
    {CmSendBackwardId, [](mvstatisticsaxis& s, TWindow*, TDC&) { return s.ChangeObjectOrder(3); },
     AFTER_VIEW | AFTER_EVEN_UNCHANGED},
    {CmSelectAllScribblesId, [](mvstatisticsaxis& s, TWindow*, TDC& d) { return s.SelectAllScribbles(d); },
     AFTER_INVALIDATE | AFTER_UNDO},
    {24330, [](mvstatisticsaxis& s, TWindow*, TDC& d) { return s.SelectAll(d); }, AFTER_INVALIDATE | AFTER_UNDO},
    {CmUndoId, [](mvstatisticsaxis&, TWindow* p, TDC&) {
         return static_cast<TMVantaMDIBaseChild*>(p)->Undo(); }, AFTER_RELAYOUT | AFTER_REFRESH},
    {CmRedoId, [](mvstatisticsaxis&, TWindow* p, TDC&) {
         return static_cast<TMVantaMDIBaseChild*>(p)->Redo(); }, AFTER_RELAYOUT | AFTER_REFRESH},
    {CmEditAxesId, nullptr, 0}, // the axes sheet: the shared command
    {CmTextBoxId, nullptr, 0}, // a text box: the shared command
}};
// clang-format on

// The tool keys of this page: no point tool.
struct TToolKey {
    UINT key;
    int tool;
};
constexpr std::array<TToolKey, 16> ToolKeys = {{
    {'2', 20},
    {'S', 20},
    {'W', 20}, // scribble
    {'3', 21},
    {'E', 21},
    {'X', 21}, // erase
    {'4', 15},
    {'D', 15}, // drag the axes
    {'5', 5},
    {'I', 5},
    {'Z', 5}, // zoom in
    {'6', 6},
    {'O', 6}, // zoom out
    {'7', 13},
    {'R', 13}, // zoom in box
    {'8', 14}, // zoom out box
}};
constexpr std::array<std::array<int, 2>, 4> AlternateTools = {{{5, 6}, {7, 8}, {9, 10}, {13, 14}}};

constexpr UINT RepeatFlag = 0x4000;
constexpr int StandardLevel = 0;
constexpr int DegreesTextId = 12112;
constexpr int RadiansTextId = 12113;
constexpr int StandardLevelTextId = 16357;
constexpr int CaptionOffset = 10000;
constexpr int NoInstructionsTextId = 65295;
constexpr int ErrorCaptionId = 4000;

const TStatisticsCommand* FindCommand(UINT id) {
    const auto found = std::find_if(StatisticsCommands.begin(), StatisticsCommands.end(),
                                    [id](const TStatisticsCommand& command) { return command.id == id; });
    return found != StatisticsCommands.end() ? &*found : nullptr;
}

const TToolKey* FindToolKey(UINT key) {
    const auto found = std::find_if(ToolKeys.begin(), ToolKeys.end(),
                                    [key](const TToolKey& entry) { return entry.key == key; });
    return found != ToolKeys.end() ? &*found : nullptr;
}

bool IsDown(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

int CheckState(bool ticked) {
    return ticked ? TCommandEnabler::Checked : TCommandEnabler::Unchecked;
}

// The tool windows that were open when the page was saved open again, once
// the page has its window: the moving averages' "Adjust Unit" and the data
// sets' "Adjust Class Width" (other objects show theirs when asked again).
void ReopenSavedToolWindows(mvstatisticsaxis& scene, TWindow& page) {
    const auto reopen = [&page](mvaxisobject& object, TWindow* window) {
        mvReopenSavedToolWindow(window, [&page, &object] {
            mvstring caption;
            return object.EditAnimation(&page, caption);
        });
    };
    ForEachMember<mvgroupeddatasetobject>(scene.dataSets, [&](mvgroupeddatasetobject& dataSet) {
        reopen(dataSet, dataSet.GetAnimationWindow());
    });
    ForEachMember<mvmovingaverageobject>(scene.objects, [&](mvmovingaverageobject& average) {
        reopen(average, average.GetAnimationWindow());
    });
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMVantaMDIStatisticsChild, TMVantaMDIAxesChild)
    EV_CHILD_NOTIFY(mvstatisticsaxis::ObjectListControlId, LBN_SELCHANGE, EvObjectListChanged),
    EV_CHILD_NOTIFY(mvstatisticsaxis::DataListControlId, LBN_SELCHANGE, EvDataListChanged),
    EV_WM_SETFOCUS,
    EV_WM_KEYDOWN,
    EV_WM_KEYUP,
    EV_WM_SYSKEYDOWN,
    EV_WM_SYSKEYUP,
    EV_WM_CONTEXTMENU,
    EV_MESSAGE(PageReloadedMessage, EvPageReloaded),
    EV_MESSAGE(LinkedFileMessage, EvSetLinkedFile),
    EV_COMMAND(CmInstructionsWindowId, CmShowInstructions),
    EV_COMMAND_AND_ID(CmDegreesId, CmDegreesGroup),
    EV_COMMAND_AND_ID(CmRadiansId, CmDegreesGroup),
    EV_COMMAND_ENABLE(CmDegreesId, CeAngleUnit),
    EV_COMMAND_ENABLE(CmRadiansId, CeAngleUnit),
    EV_COMMAND_ENABLE(CmScribbleId, CeTool),
    EV_COMMAND_ENABLE(CmEraseId, CeTool),
END_RESPONSE_TABLE;
// clang-format on

// Construction

TMVantaMDIStatisticsChild::TMVantaMDIStatisticsChild(TWindow* parent, TModule* module)
    : TMVantaMDIAxesChild(parent, module), scene_(this) {
    Attr.AccelTable = MAKEINTRESOURCEW(AcceleratorTableId);
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
}

// The key lists are children of this window over the scene's lists: the
// window goes before the scene does.
TMVantaMDIStatisticsChild::~TMVantaMDIStatisticsChild() {
    if (IsWindow()) {
        TMVantaMDIStatisticsChild::Destroy();
    }
}

// Class-library operations

// A command the scene has a rule for is enabled by that rule (the one its
// context menu and the command itself ask); the page's own commands but
// Undo and Redo, which need a step to go to, whenever the page is there;
// everything else as the class library finds it.
void TMVantaMDIStatisticsChild::EvCommandEnable(TCommandEnabler& enabler) {
    if (TMVantaApp::GetApplicationObject() == nullptr) {
        return;
    }
    const UINT id = enabler.GetId();
    if (SceneHasCommandRule(id)) {
        CeSceneCommand(enabler);
        return;
    }
    if (FindCommand(id) != nullptr && id != CmUndoId && id != CmRedoId) {
        enabler.Enable(true);
        return;
    }
    TMVantaMDIBaseChild::EvCommandEnable(enabler);
}

// No slow-plot timer: nothing on this page plots slowly.
void TMVantaMDIStatisticsChild::SetupWindow() {
    TMVantaMDIBaseChild::SetupWindow();
    LayoutScene();
    ReopenSavedToolWindows(scene_, *this);
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    if ((application->Configuration.ConfigurationFlags & TMVantaApp::ShowInstructionsAtSetup) != 0) {
        CmInstructionsWindow();
    }
    scene_.UpdateStatusText();
}

// Page-window operations

void TMVantaMDIStatisticsChild::ShowContextMenu() {
    if (IDispatch* menu = BuildContextMenu(StatisticsContextMenuId, mvstring(u"Statistics Context Popup"))) {
        scene_.BuildContextMenu(menu);
    }
}

// The page takes neither the significant figures nor the level from the
// preferences.
void TMVantaMDIStatisticsChild::ApplyPreferences(const mvapplicationoptions& preferences, int recordUndo,
                                                 int flags) {
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    scene_.ApplyOutputSettings(preferences, flags);
    Refresh();
    if (recordUndo != 0) {
        SaveUndoState(true);
    }
}

int TMVantaMDIStatisticsChild::GetPageKind() {
    return mvpagefile::StatisticsPage;
}

// The page file stores no angle unit and no constant controller for this
// page: it always opens in radians.
TMVantaMDIBaseChild::TBodyParts TMVantaMDIStatisticsChild::GetBodyParts() {
    return {&scene_, nullptr, &instructionsPath_, nullptr};
}

// A page read before its window exists opens its saved tool windows in
// SetupWindow.
void TMVantaMDIStatisticsChild::BodyRead(uint32_t) {
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    scene_.RefillKeyLists();
    if (GetHandle() != nullptr) {
        ReopenSavedToolWindows(scene_, *this);
    }
}

// Scene hooks

void TMVantaMDIStatisticsChild::RecomputeScene() {
    scene_.InvalidateObjects();
    scene_.UpdateObjects();
}

int TMVantaMDIStatisticsChild::CancelSceneTool(TDC& dc) {
    return scene_.ClearSelection(dc);
}

int TMVantaMDIStatisticsChild::ApplySceneTheme(int theme) {
    return theme < 0 ? 0 : scene_.ApplyColourScheme(static_cast<unsigned>(theme));
}

void TMVantaMDIStatisticsChild::FillSceneMenu(IDispatch* menu) {
    scene_.BuildContextMenu(menu);
}

int TMVantaMDIStatisticsChild::SceneCommandState(UINT id, mvstring& caption) {
    return scene_.GetCommandState(static_cast<int>(id), caption);
}

bool TMVantaMDIStatisticsChild::SceneHasCommandRule(UINT id) const {
    return mvstatisticsaxis::HasCommandRule(static_cast<int>(id));
}

bool TMVantaMDIStatisticsChild::CanAnimateSceneSelection() {
    mvstring caption;
    return (scene_.GetCommandState(CmAnimateObjectId, caption) & 1) != 0;
}

void TMVantaMDIStatisticsChild::ApplyToSceneSelection(const mvaxisobjectdrawoptions& options, int mask) {
    scene_.ApplyDrawOptions(options, mask);
}

void TMVantaMDIStatisticsChild::ZoomSceneAboutPoint(TPoint& point, bool zoomOut) {
    if (zoomOut) {
        scene_.ZoomOut(point, mvaxis::ZOOM_BOTH);
    } else {
        scene_.ZoomIn(point, mvaxis::ZOOM_BOTH);
    }
}

int TMVantaMDIStatisticsChild::AddSceneTextBox(TDC& dc) {
    scene_.AddTextBox(this, dc);
    return 1;
}

bool TMVantaMDIStatisticsChild::CarriesOut(UINT id) {
    const TStatisticsCommand* command = FindCommand(id);
    return command != nullptr && command->run != nullptr;
}

// The statistics commands: the scene's operation, then what the table asks
// for. 0 comes back so that the shared steps after a command add nothing.
int TMVantaMDIStatisticsChild::RunSceneCommand(UINT id) {
    const TStatisticsCommand* command = FindCommand(id);
    if (command == nullptr || command->run == nullptr) {
        return -1;
    }
    int result = 0;
    {
        TClientDC dc(HWindow);
        result = command->run(scene_, this, dc);
    }
    const unsigned after = command->after;
    if (result < 1 && (after & AFTER_EVEN_UNCHANGED) == 0) {
        return 0;
    }
    if ((after & AFTER_RELAYOUT) != 0) {
        LayoutScene();
    }
    if ((after & AFTER_REFRESH) != 0) {
        Refresh();
    }
    if ((after & AFTER_INVALIDATE) != 0) {
        Invalidate(true);
    }
    if ((after & AFTER_SELECT_TOOL) != 0) {
        SelectTool();
    }
    if ((after & AFTER_RESULTS_BOX) != 0) {
        ShowResultsBox();
    }
    if ((after & AFTER_UNDO) != 0) {
        SaveUndoState(true);
    }
    return 0;
}

// Handlers

// The statistics toolbar shows; the slow-plotting bar never does here.
void TMVantaMDIStatisticsChild::EvSetFocus(HWND lostFocus) {
    TMVantaMDIBaseChild::EvSetFocus(lostFocus);
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    const bool standard = application->Preferences.ComplexityMode == StandardLevel;
    ShowFrameStatus(mvstring::LoadLanguageText(standard ? StandardLevelTextId
                                                        : (angleUnit_ == 0 ? DegreesTextId : RadiansTextId)));
    scene_.UpdateStatusText();
    SwitchPageToolbars(StatisticsToolbar);
    HideCommandBar(SlowPlotToolbar);
}

void TMVantaMDIStatisticsChild::EvContextMenu(HWND window, int, int) {
    SetFocus();
    ShowContextMenu();
    if (!ContextMenuBar) {
        return;
    }
    mvvariant added;
    if (window != HWindow) {
        const mvstring caption = mvstring::LoadLanguageText(CmShowKeyId + CaptionOffset);
        const mvcomptr<IDispatch> controls =
            mvcommandbarwalk::ObjectOf(ContextMenuBar.Get(), DispidBarControls);
        if (controls) {
            mvdispatchdriver(controls.Get())
                .Call(DispidControlsAdd,
                      {mvvariant(ControlTypeButton), mvvariant(LONG{CmShowKeyId}),
                       mvvariant(std::u16string_view(caption.GetText()))},
                      &added);
        }
    }
    mvdispatchdriver(ContextMenuBar.Get()).Call(DispidBarShowPopup, {});
    if (added.vt == VT_DISPATCH && added.pdispVal != nullptr) {
        mvdispatchdriver(added.pdispVal).Call(DispidControlDelete, {});
    }
}

void TMVantaMDIStatisticsChild::EvKeyDown(UINT key, UINT, UINT flags) {
    if ((flags & RepeatFlag) != 0) {
        return;
    }
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application != nullptr && !IsDown(VK_SHIFT) && !IsDown(VK_CONTROL)) {
        if (const TToolKey* entry = FindToolKey(key)) {
            application->MouseMode = entry->tool;
        }
        UpdateCursor();
    }
    DefaultProcessing();
}

// A tool key works only while it is held; Alt swaps back when released.
void TMVantaMDIStatisticsChild::EvKeyUp(UINT key, UINT, UINT) {
    if (key == VK_MENU && altState_ == 1) {
        ToggleZoomTool();
        UpdateCursor();
        altState_ = 0;
    } else if (FindToolKey(key) != nullptr) {
        SelectTool();
    }
}

void TMVantaMDIStatisticsChild::EvSysKeyDown(UINT key, UINT, UINT flags) {
    if (key == VK_MENU && altState_ == 0 && (flags & RepeatFlag) == 0) {
        ToggleZoomTool();
        UpdateCursor();
        altState_ = 1;
        return;
    }
    DefaultProcessing();
}

void TMVantaMDIStatisticsChild::EvSysKeyUp(UINT key, UINT, UINT) {
    if (key == VK_MENU && altState_ == 1) {
        ToggleZoomTool();
        UpdateCursor();
        altState_ = 0;
        return;
    }
    DefaultProcessing();
}

void TMVantaMDIStatisticsChild::EvObjectListChanged() {
    scene_.SelectDataSetOfCurrentObject();
    scene_.objects.DeselectAll();
    Invalidate(true);
    scene_.UpdateStatusText();
}

void TMVantaMDIStatisticsChild::EvDataListChanged() {
    UpdateStatusText();
}

LRESULT TMVantaMDIStatisticsChild::EvSetLinkedFile(WPARAM wParam, LPARAM) {
    if (const auto* path = reinterpret_cast<const mvstring*>(wParam)) {
        instructionsPath_ = *path;
    }
    return 0;
}

// A data set or object edited from a key list, or a page downloaded.
LRESULT TMVantaMDIStatisticsChild::EvPageReloaded(WPARAM how, LPARAM) {
    LayoutScene();
    Refresh();
    scene_.UpdateAxisTitlesFromDataSet();
    scene_.RefillKeyLists();
    scene_.UpdateStatusText();
    RecordReloadedPage(how);
    return 0;
}

void TMVantaMDIStatisticsChild::CmDegreesGroup(UINT id) {
    angleUnit_ = id == CmDegreesId ? 0 : 1;
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    Refresh();
    SendMessage(WM_SETFOCUS, 0, 0);
    SaveUndoState(true);
}

void TMVantaMDIStatisticsChild::CmShowInstructions() {
    if (instructionsPath_.IsEmpty()) {
        const mvstring text = mvstring::LoadLanguageText(NoInstructionsTextId);
        const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionId);
        MessageBoxW(HWindow, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CmInstructionsWindow();
}

void TMVantaMDIStatisticsChild::CeAngleUnit(TCommandEnabler& enabler) {
    ShowCommandCaption(enabler);
    enabler.Enable(true);
    const uint32_t unit = enabler.GetId() == CmDegreesId ? 0 : 1;
    enabler.SetCheck(CheckState(angleUnit_ == unit));
}

void TMVantaMDIStatisticsChild::CeTool(TCommandEnabler& enabler) {
    ShowCommandCaption(enabler);
    enabler.Enable(true);
    enabler.SetCheck(CheckState(CurrentTool() == ToolOfCommand(enabler.GetId())));
}

// Helpers

void TMVantaMDIStatisticsChild::ToggleZoomTool() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    for (const std::array<int, 2>& pair : AlternateTools) {
        if (application->MouseMode == pair[0] || application->MouseMode == pair[1]) {
            application->MouseMode = application->MouseMode == pair[0] ? pair[1] : pair[0];
            return;
        }
    }
}
