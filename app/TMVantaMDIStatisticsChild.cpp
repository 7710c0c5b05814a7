/*
 * Runs the statistics page by tying commands, keys and list notifications to one scene that holds
 * the data sets and drawn objects. A static table gives each command a rule, a function and a set
 * of flags; the same row answers the menu's question about the command's state and steers what
 * follows when it runs. The tool keys change the application's mouse mode, not a field of the
 * page. The angle unit belongs to the page and is pushed into the scene at construction, on a
 * change, after a read and with new preferences.
 */
#include "app/TMVantaMDIStatisticsChild.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/mvpagecommand.h"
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
    // RunSceneCommand tests these bits in its own order, not in the order of their values. The two
    // combinations below come to 0xF and 0xB, and differ only in giving back the select tool.
    AFTER_RELAYOUT = 0x1,
    AFTER_REFRESH = 0x2,
    AFTER_SELECT_TOOL = 0x4,
    AFTER_UNDO = 0x8,
    // Not a step of its own: it lifts the test on the result, so the row's other steps run even
    // when the operation returns 0 or less.
    AFTER_EVEN_UNCHANGED = 0x10,
    AFTER_RESULTS_BOX = 0x20,
    AFTER_INVALIDATE = 0x40,
    // An object was added or changed.
    AFTER_OBJECT = AFTER_RELAYOUT | AFTER_REFRESH | AFTER_SELECT_TOOL | AFTER_UNDO,
    // The axes or the key changed.
    AFTER_VIEW = AFTER_RELAYOUT | AFTER_REFRESH | AFTER_UNDO,
};

// The tool keys of this page: no point tool.
struct TToolKey {
    // A virtual key code. For digits and letters it equals the upper-case character, so the table
    // can be written with character literals; a lower-case literal would match a different key.
    UINT key;
    int tool;
};
// Several keys may share a tool, but a key must appear once, because the search stops at the first
// match. The size must follow the number of rows: a size too large would leave entries with key 0.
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
// Each tool stands in one pair only, so swapping twice gives back the tool that was there before.
// The Alt handlers rely on this, since they store no earlier tool.
constexpr std::array<std::array<int, 2>, 4> AlternateTools = {{{5, 6}, {7, 8}, {9, 10}, {13, 14}}};

// The previous-state bit of a key message, bit 30 of its lParam, seen as bit 14 of the flags word.
// It is set when the key was already down, which marks an automatic repeat.
constexpr UINT RepeatFlag = 0x4000;
constexpr int StandardLevel = 0;
constexpr int DegreesTextId = 12112;
constexpr int RadiansTextId = 12113;
constexpr int StandardLevelTextId = 16357;
constexpr int NoInstructionsTextId = 65295;
constexpr int ErrorCaptionId = 4000;

// The result points into the constant table, so it needs no freeing; null means that the key
// chooses no tool on this page.
const TToolKey* FindToolKey(UINT key) {
    const auto found = std::find_if(ToolKeys.begin(), ToolKeys.end(),
                                    [key](const TToolKey& entry) { return entry.key == key; });
    return found != ToolKeys.end() ? &*found : nullptr;
}

// The high bit says the key is down; the low bit is only the toggle state and is masked out.
// GetKeyState answers for the moment of the message being handled, not for the keyboard as it is
// now.
bool IsDown(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// The tool windows that were open when the page was saved open again, once
// the page has its window: the moving averages' "Adjust Unit" and the data
// sets' "Adjust Class Width" (other objects show theirs when asked again).
void ReopenSavedToolWindows(mvstatisticsaxis& scene, TWindow& page) {
    // Shared by both kinds of object: it hands over the saved window together with a way to open
    // it anew. The caption has to be passed to EditAnimation but is dropped afterwards.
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

// The page's commands, one row each: the rule of the scene that says when
// it applies, the scene's operation and what the page does after it.
std::span<const TMVantaMDIStatisticsChild::TCommand> TMVantaMDIStatisticsChild::Commands() {
    // Built on the first call and kept until the program ends, so the span and the row pointers
    // that FindCommand gives out stay valid.
    static const std::vector<TCommand> rows = JoinCommands<TCommand>(OwnCommands());
    return rows;
}

// A row holds the id, the rule, the function and the flags. A null function marks a row that only
// answers for its state, as the toolbar controls at the end do. Rows with flags of 0 get no
// further steps from RunSceneCommand; the angle unit rows, for instance, lead to CmDegreesGroup,
// which refreshes and records its own undo step. The functions capture nothing and get the page as
// an argument, so one static table serves every page.
std::span<const TMVantaMDIStatisticsChild::TCommand> TMVantaMDIStatisticsChild::OwnCommands() {
    using Page = TMVantaMDIStatisticsChild;
    // clang-format off
    static const TCommand Rows[] = {
        {CmRelabelFXId, mvstatisticsrules::Always, [](Page& p, UINT) { return p.scene_.SetupFrequencyAxes(); }, AFTER_VIEW},
        {CmRelabelUpperFXId, mvstatisticsrules::Always, [](Page& p, UINT) { return p.scene_.SetupCumulativeFrequencyAxes(); }, AFTER_VIEW},
        {CmRelabelPRId, mvstatisticsrules::Always, [](Page& p, UINT) { return p.scene_.SetupProbabilityAxes(); }, AFTER_VIEW},
        {CmRelabelFOfXXId, mvstatisticsrules::Always, [](Page& p, UINT) { return p.scene_.SetupDensityAxes(); }, AFTER_VIEW},
        {CmRelabelPercentXId, mvstatisticsrules::Always, [](Page& p, UINT) { return p.scene_.SetupPercentageAxes(); }, AFTER_VIEW},
        {CmAutoscaleId, mvstatisticsrules::HasObjects, [](Page& p, UINT) { p.scene_.ZoomToFit(); return 1; }, AFTER_VIEW},
        {CmEnterRawDataId, mvstatisticsrules::Always, [](Page& p, UINT) { return p.scene_.AddRawDataSet(&p); }, AFTER_OBJECT},
        {CmEnterGroupedDataId, mvstatisticsrules::Always, [](Page& p, UINT) { return p.scene_.AddGroupedDataSet(&p); }, AFTER_OBJECT},
        {CmEnterBoxAndWhiskerDiagramId, mvstatisticsrules::Always, [](Page& p, UINT) { return p.scene_.AddBoxAndWhisker(&p, true); }, AFTER_OBJECT},
        {CmBoxAndWhiskerDiagramId, mvstatisticsrules::DataSetWithData, [](Page& p, UINT) { return p.scene_.AddBoxAndWhisker(&p, false); }, AFTER_OBJECT},
        {CmHistogramId, mvstatisticsrules::GroupedDataSet, [](Page& p, UINT) { return p.scene_.AddHistogram(&p); }, AFTER_OBJECT},
        {CmProbabilityByAreaId, mvstatisticsrules::HistogramCurrent, [](Page& p, UINT) { return p.scene_.AddProbabilityByArea(&p); }, AFTER_OBJECT},
        {CmCumulativeFrequencyDiagramId, mvstatisticsrules::GroupedDataSet, [](Page& p, UINT) { return p.scene_.AddCumulativeFrequency(&p); }, AFTER_OBJECT},
        {CmCFDMeasurementId, mvstatisticsrules::CumulativeFrequencyCurrent, [](Page& p, UINT) { return p.scene_.AddCumFreqMeasurement(&p); }, AFTER_OBJECT},
        {CmLineGraphId, mvstatisticsrules::DiscreteDataSet, [](Page& p, UINT) { return p.scene_.AddLineGraph(&p); }, AFTER_OBJECT},
        {CmMovingAverageId, mvstatisticsrules::LineGraphCurrent, [](Page& p, UINT) { return p.scene_.AddMovingAverage(&p); }, AFTER_OBJECT},
        {CmDotPlotId, mvstatisticsrules::RawDataSet, [](Page& p, UINT) { return p.scene_.AddDotPlot(&p); }, AFTER_OBJECT},
        // The other objects need no refresh for the sample means.
        {CmSampleMeansId, mvstatisticsrules::SampleMeans, [](Page& p, UINT) { return p.scene_.AddSampleMeans(&p); },
         AFTER_RELAYOUT | AFTER_SELECT_TOOL | AFTER_UNDO},
        {CmMeanThreeStdDevsId, mvstatisticsrules::MeanThreeStdDevs, [](Page& p, UINT) { return p.scene_.AddMeanPlusMinusThreeSD(); }, AFTER_OBJECT},
        {CmEnterProbabilityDistributionId, mvstatisticsrules::Always, [](Page& p, UINT) { return p.scene_.AddDistribution(&p); }, AFTER_OBJECT},
        {CmProbabilityCalculationsId, mvstatisticsrules::HasDistribution, [](Page& p, UINT) { return p.scene_.AddProbabilityCalculation(&p); }, AFTER_OBJECT},
        {CmFitDependentNormalId, mvstatisticsrules::FitDependentNormal, [](Page& p, UINT) { return p.scene_.AddNormalApproximation(); }, AFTER_OBJECT},
        {CmFitDependentPoissonId, mvstatisticsrules::FitDependentPoisson, [](Page& p, UINT) { return p.scene_.AddPoissonApproximation(); }, AFTER_OBJECT},
        {CmFitToDataSetId, mvstatisticsrules::FitToDataSet, [](Page& p, UINT) { return p.scene_.FitDistributionToData(); }, AFTER_OBJECT},
        {CmGroupDataSetId, mvstatisticsrules::UngroupedDataSet, [](Page& p, UINT) { return p.scene_.GroupRawData(&p); }, AFTER_OBJECT},
        {CmEditDataSetId, mvstatisticsrules::HasDataSet, [](Page& p, UINT) { return p.scene_.EditCurrentDataSet(&p); }, AFTER_OBJECT},
        {CmEditObjectId, mvstatisticsrules::HasObjects, [](Page& p, UINT) {
             // The device context lives only for this call and is released before RunSceneCommand
             // starts on layout and refresh.
             TClientDC dc(p.HWindow);
             return p.scene_.EditSelectedObject(&p, dc);
         }, AFTER_OBJECT},
        {CmViewStatisticsBoxId, mvstatisticsrules::DataSetWithData, [](Page& p, UINT) { return p.scene_.ShowStatisticsBox(&p); }, 0},
        {CmStemAndLeafDiagramId, mvstatisticsrules::StemAndLeaf, [](Page& p, UINT) { return p.scene_.ShowStemAndLeaf(); }, AFTER_RESULTS_BOX},
        {CmTableOfStatisticsId, mvstatisticsrules::TableOfStatistics, [](Page& p, UINT) { return p.scene_.ShowTableOfStatistics(); }, AFTER_RESULTS_BOX},
        {CmChiSquaredId, mvstatisticsrules::ChiSquared, [](Page& p, UINT) { return p.scene_.ShowChiSquaredTest(); }, AFTER_RESULTS_BOX},
        {CmEditDrawOptionsId, mvstatisticsrules::HasObjects, [](Page& p, UINT) { return p.scene_.EditDrawOptions(&p, nullptr); },
         AFTER_REFRESH | AFTER_UNDO},
        {CmHideObjectsId, mvstatisticsrules::HideObjects, [](Page& p, UINT) { return p.scene_.ShowObjects(true, false); },
         AFTER_REFRESH | AFTER_UNDO | AFTER_EVEN_UNCHANGED},
        {CmUnhideObjectsId, mvstatisticsrules::UnhideObjects, [](Page& p, UINT) { return p.scene_.ShowObjects(true, true); },
         AFTER_REFRESH | AFTER_UNDO | AFTER_EVEN_UNCHANGED},
        {CmUnhideAllId, mvstatisticsrules::UnhideAll, [](Page& p, UINT) { return p.scene_.ShowObjects(false, true); },
         AFTER_REFRESH | AFTER_UNDO | AFTER_EVEN_UNCHANGED},
        {CmDeleteDataSetId, mvstatisticsrules::HasDataSet, [](Page& p, UINT) { return p.scene_.DeleteCurrentDataSet(); }, AFTER_VIEW},
        {CmDiscretePlottingId, mvstatisticsrules::DiscretePlotting, [](Page& p, UINT) { return p.scene_.SetDiscretePlotting(true); }, AFTER_VIEW},
        {CmContinuousPlottingId, mvstatisticsrules::ContinuousPlotting, [](Page& p, UINT) { return p.scene_.SetDiscretePlotting(false); }, AFTER_VIEW},
        {CmBringToFrontId, mvstatisticsrules::MovesToFront, [](Page& p, UINT) { return p.scene_.ChangeObjectOrder(0); },
         AFTER_VIEW | AFTER_EVEN_UNCHANGED},
        {CmSendToBackId, mvstatisticsrules::MovesToBack, [](Page& p, UINT) { return p.scene_.ChangeObjectOrder(1); },
         AFTER_VIEW | AFTER_EVEN_UNCHANGED},
        {CmBringForwardId, mvstatisticsrules::MovesToFront, [](Page& p, UINT) { return p.scene_.ChangeObjectOrder(2); },
         AFTER_VIEW | AFTER_EVEN_UNCHANGED},
        {CmSendBackwardId, mvstatisticsrules::MovesToBack, [](Page& p, UINT) { return p.scene_.ChangeObjectOrder(3); },
         AFTER_VIEW | AFTER_EVEN_UNCHANGED},
        {CmSelectAllId, mvstatisticsrules::SelectAll, [](Page& p, UINT) { return p.CmSelectAll(), 0; }, 0},
        {CmDegreesId, AngleUnitRule, [](Page& p, UINT id) { return p.CmDegreesGroup(id), 0; }, 0},
        {CmRadiansId, AngleUnitRule, [](Page& p, UINT id) { return p.CmDegreesGroup(id), 0; }, 0},
        {CmSelectAllScribblesId, mvstatisticsrules::SelectAllScribbles, [](Page& p, UINT) {
             // The selection works through a context of the page's window. The row then asks for a
             // plain repaint and an undo step, and a result below 1 brings neither.
             TClientDC dc(p.HWindow);
             return p.scene_.SelectAllScribbles(dc);
         },
         AFTER_INVALIDATE | AFTER_UNDO},
        // The commands the axes pages share.
        {CmTextBoxId, mvstatisticsrules::Always, RunTextBox<Page>, 0},
        {CmDeleteObjectsId, mvstatisticsrules::HasObjects, RunDeleteObjects<Page>, 0},
        {CmAnimateObjectId, mvstatisticsrules::AnimateObject, RunAnimateObject<Page>, 0},
        {CmShowKeyId, mvstatisticsrules::ShowKey, RunShowKey<Page>, 0},
        {CmKeyBelowId, mvstatisticsrules::KeyBelow, RunKeyPlace<Page>, 0},
        {CmKeyRightId, mvstatisticsrules::KeyRight, RunKeyPlace<Page>, 0},
        {CmGridSnapOnesId, mvstatisticsrules::GridSnapOnes, RunGridSnap<Page>, 0},
        {CmGridSnapTenthsId, mvstatisticsrules::GridSnapTenths, RunGridSnap<Page>, 0},
        // The frame's toolbar controls.
        {CmThickLineId, mvstatisticsrules::TakesLines, nullptr, 0},
        {CmLineColourId, mvstatisticsrules::TakesLines, nullptr, 0},
        {CmFillColourId, mvstatisticsrules::Filled, nullptr, 0},
        {CmLineColourSelectorId, mvstatisticsrules::HasObjects, nullptr, 0},
        {CmMoreLineColoursId, mvstatisticsrules::HasObjects, nullptr, 0},
        {CmFillColourSelectorId, mvstatisticsrules::HasObjects, nullptr, 0},
        {CmMoreFillColoursId, mvstatisticsrules::HasObjects, nullptr, 0},
    };
    // clang-format on
    return Rows;
}

// Null means that the page has no row for the id. A row that is found may still have a null
// function, so callers that want to run it must test that as well.
const TMVantaMDIStatisticsChild::TCommand* TMVantaMDIStatisticsChild::FindCommand(UINT id) {
    return FindPageCommand(Commands(), id);
}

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
END_RESPONSE_TABLE;
// clang-format on

// Construction

TMVantaMDIStatisticsChild::TMVantaMDIStatisticsChild(TWindow* parent, TModule* module)
    : TMVantaMDIAxesChild(parent, module), scene_(this) {
    Attr.AccelTable = MAKEINTRESOURCEW(AcceleratorTableId);
    // The scene has to know the unit before anything is computed, and a page can be read from a
    // file before its window exists.
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
}

// The key lists are children of this window over the scene's lists: the
// window goes before the scene does.
TMVantaMDIStatisticsChild::~TMVantaMDIStatisticsChild() {
    // A page that never got a window skips this. The scene is a member and is destroyed after this
    // body, so the lists that refer to it are already gone by then. The qualified name shows that
    // no further derived override runs from a destructor.
    if (IsWindow()) {
        TMVantaMDIStatisticsChild::Destroy();
    }
}

// Class-library operations

// No slow-plot timer: nothing on this page plots slowly.
void TMVantaMDIStatisticsChild::SetupWindow() {
    // This goes straight to the base child's version and passes over TMVantaMDIAxesChild, so a
    // step added to that class's setup would not reach this page.
    TMVantaMDIBaseChild::SetupWindow();
    LayoutScene();
    // The tool windows take the page as their parent, so they can open only after the base setup
    // has finished the page's own window.
    ReopenSavedToolWindows(scene_, *this);
    // Without an application object there are no settings to consult, and setup ends here with the
    // scene already laid out.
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
    // With no menu to fill, nothing more happens. The popup itself is shown by EvContextMenu,
    // which finds the menu through ContextMenuBar.
    if (IDispatch* menu = BuildContextMenu(StatisticsContextMenuId, mvstring(u"Statistics Context Popup"))) {
        FillSceneMenu(menu);
    }
}

// The page takes neither the significant figures nor the level from the
// preferences.
void TMVantaMDIStatisticsChild::ApplyPreferences(const mvapplicationoptions& preferences, int recordUndo,
                                                 int flags) {
    // The angle unit comes from the page, so new preferences leave the user's choice of degrees or
    // radians alone.
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    scene_.ApplyOutputSettings(preferences, flags);
    Refresh();
    // A caller that passes 0 gets the new settings drawn without an undo step.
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
    // These are addresses of the page's own members, so they must not be used after the page is
    // gone.
    return {&scene_, nullptr, &instructionsPath_, nullptr};
}

// A page read before its window exists opens its saved tool windows in
// SetupWindow.
// The object the key list shows as current is the one drawn selected, so
// that Edit Object, Edit Draw Options and Delete Objects take what shows.
void TMVantaMDIStatisticsChild::BodyRead(uint32_t) {
    // The file brings no angle unit, so the page's current one is given to the scene again after
    // the read.
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    scene_.SelectCurrentObjectAlone();
    scene_.RefillKeyLists();
    // SetupWindow does not run again for a page that already has its window, so the saved tool
    // windows are opened here. Without a window they would have no parent yet, and setup does it
    // later.
    if (GetHandle() != nullptr) {
        ReopenSavedToolWindows(scene_, *this);
    }
}

// Scene hooks

void TMVantaMDIStatisticsChild::RecomputeScene() {
    // The objects are invalidated before the update, so that the update does not pass over results
    // computed under the old settings.
    scene_.InvalidateObjects();
    scene_.UpdateObjects();
}

int TMVantaMDIStatisticsChild::CancelSceneTool(TDC& dc) {
    // Cancelling on this page comes down to clearing the selection; the scene's answer goes back
    // to the caller.
    return scene_.ClearSelection(dc);
}

int TMVantaMDIStatisticsChild::ApplySceneTheme(int theme) {
    // A negative theme changes nothing and returns 0. The test has to come before the cast, which
    // would turn -1 into 4294967295.
    return theme < 0 ? 0 : scene_.ApplyColourScheme(static_cast<unsigned>(theme));
}

// The menu's entries are the rows' answers.
void TMVantaMDIStatisticsChild::FillSceneMenu(IDispatch* menu) {
    // Every entry the scene asks about goes through CommandRowState, so the context menu follows
    // the same table as the commands themselves.
    scene_.BuildContextMenu(
        menu, [this](int id, mvstring& caption) { return CommandRowState(static_cast<UINT>(id), caption); });
}

int TMVantaMDIStatisticsChild::CommandRowState(UINT id, mvstring& caption) {
    // Two kinds of rule meet in the table. A scene rule is passed to this lambda and answered by
    // the scene, while a page rule such as AngleUnitRule is a function that looks at the page.
    return PageCommandState(FindCommand(id), *this, id, caption, [&](mvstatisticsrule rule) {
        return scene_.GetCommandState(rule, static_cast<int>(id), caption);
    });
}

bool TMVantaMDIStatisticsChild::HasCommandRow(UINT id) const {
    // This is also true for rows with a null function, which have a state to report but nothing to
    // run; CarriesOut tells the two apart.
    return FindCommand(id) != nullptr;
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
    // The answer is 1 on every call, whatever the scene did with the new text box.
    return 1;
}

bool TMVantaMDIStatisticsChild::CarriesOut(UINT id) {
    // A toolbar row such as CmThickLineId is found but has no function, so the answer for it is
    // false.
    const TCommand* command = FindCommand(id);
    return command != nullptr && command->run != nullptr;
}

// The statistics commands: the row's handler, then what the row asks for.
// 0 comes back so that the shared steps after a command add nothing.
int TMVantaMDIStatisticsChild::RunSceneCommand(UINT id) {
    const TCommand* command = FindCommand(id);
    // -1 tells the caller that this page does not run the command, which differs from the 0
    // returned for a command that ran.
    if (command == nullptr || command->run == nullptr) {
        return -1;
    }
    const int result = command->run(*this, id);
    const unsigned after = command->after;
    // If grouping a data set returns 0, its flags 0xF lack the 0x10 bit and the command ends here
    // with no undo step. Hiding objects has flags 0x1A, so even a result of 0 goes on to refresh
    // and record.
    if (result < 1 && (after & AFTER_EVEN_UNCHANGED) == 0) {
        return 0;
    }
    // Layout comes before the refresh, so that the page is drawn with the new positions.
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
    // The rows that show results carry no undo flag, so looking at a table or a test leaves the
    // undo history as it was.
    if ((after & AFTER_RESULTS_BOX) != 0) {
        ShowResultsBox();
    }
    // The undo step comes last, so that it records the page as the earlier steps left it.
    if ((after & AFTER_UNDO) != 0) {
        SaveUndoState(true);
    }
    return 0;
}

// Handlers

// The statistics toolbar shows; the slow-plotting bar never does here.
void TMVantaMDIStatisticsChild::EvSetFocus(HWND lostFocus) {
    // This too calls the base child directly and leaves out the TMVantaMDIAxesChild handler.
    TMVantaMDIBaseChild::EvSetFocus(lostFocus);
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    // At the standard level the frame shows the level's text and never the unit. At other levels
    // unit 0 shows the degrees text and any other value the radians text.
    const bool standard = application->Preferences.ComplexityMode == StandardLevel;
    ShowFrameStatus(mvstring::LoadLanguageText(standard ? StandardLevelTextId
                                                        : (angleUnit_ == 0 ? DegreesTextId : RadiansTextId)));
    scene_.UpdateStatusText();
    SwitchPageToolbars(StatisticsToolbar);
    HideCommandBar(SlowPlotToolbar);
}

void TMVantaMDIStatisticsChild::EvContextMenu(HWND window, int, int) {
    // If the page did not have the focus, taking it runs EvSetFocus, which switches the toolbars
    // before the menu is built.
    SetFocus();
    ShowContextMenu();
    if (!ContextMenuBar) {
        return;
    }
    mvvariant added;
    // The click came from another window than the page itself, such as a key list lying over it.
    // Only then does the menu get the extra Show Key entry.
    if (window != HWindow) {
        const mvstring caption = PlainCommandCaption(CmShowKeyId);
        const mvcomptr<IDispatch> controls =
            mvcommandbarwalk::ObjectOf(ContextMenuBar.Get(), DispidBarControls);
        // If the bar gives no controls collection, the popup still opens, just without the extra
        // entry.
        if (controls) {
            mvdispatchdriver(controls.Get())
                .Call(DispidControlsAdd,
                      {mvvariant(ControlTypeButton), mvvariant(LONG{CmShowKeyId}),
                       mvvariant(std::u16string_view(caption.GetText()))},
                      &added);
        }
    }
    mvdispatchdriver(ContextMenuBar.Get()).Call(DispidBarShowPopup, {});
    // The extra entry belongs to this one popup, so it is deleted once the popup call returns. The
    // variant holds a dispatch pointer only when an entry was really added; otherwise it is still
    // empty and there is nothing to delete.
    if (added.vt == VT_DISPATCH && added.pdispVal != nullptr) {
        mvdispatchdriver(added.pdispVal).Call(DispidControlDelete, {});
    }
}

void TMVantaMDIStatisticsChild::EvKeyDown(UINT key, UINT, UINT flags) {
    // A held key sends repeats; only the first press may choose a tool.
    if ((flags & RepeatFlag) != 0) {
        return;
    }
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // With Shift or Ctrl down the key is left for other uses: S alone picks tool 20, while Ctrl+S
    // keeps the current tool. Default processing follows in both cases.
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
    // Alt's release can arrive as an ordinary key message, for example while Ctrl is also down.
    // Resetting altState_ here and in EvSysKeyUp makes sure that a single press is swapped back
    // only once, whichever message comes.
    if (key == VK_MENU && altState_ == 1) {
        ToggleZoomTool();
        UpdateCursor();
        altState_ = 0;
    } else if (FindToolKey(key) != nullptr) {
        SelectTool();
    }
}

void TMVantaMDIStatisticsChild::EvSysKeyDown(UINT key, UINT, UINT flags) {
    // altState_ is 1 from the first press of Alt until its release, which together with the repeat
    // test allows one swap per press. With tool 13 active, pressing Alt gives 14 and releasing it
    // gives 13 again.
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
        // Returning without default processing keeps Windows from moving to the menu bar when Alt
        // is released alone.
        return;
    }
    DefaultProcessing();
}

// The object chosen in the key list is drawn selected, as a click on it in
// the plot selects it, so that the object commands take what shows.
void TMVantaMDIStatisticsChild::EvObjectListChanged() {
    // Choosing an object also makes its data set the current one. The reverse does not hold: a
    // choice in the data list only updates the status text.
    scene_.SelectDataSetOfCurrentObject();
    scene_.SelectCurrentObjectAlone();
    Invalidate(true);
    scene_.UpdateStatusText();
}

void TMVantaMDIStatisticsChild::EvDataListChanged() {
    UpdateStatusText();
}

LRESULT TMVantaMDIStatisticsChild::EvSetLinkedFile(WPARAM wParam, LPARAM) {
    // The message carries the address of a string, so it must be sent, not posted, and the string
    // must live until the call returns. A null address keeps the present path.
    if (const auto* path = reinterpret_cast<const mvstring*>(wParam)) {
        instructionsPath_ = *path;
    }
    return 0;
}

// A data set or object edited from a key list, or a page downloaded.
LRESULT TMVantaMDIStatisticsChild::EvPageReloaded(WPARAM how, LPARAM) {
    // The scene is laid out and drawn before the titles and key lists are filled from it. The
    // record comes last, once all of these are up to date, and how is passed on unchanged.
    LayoutScene();
    Refresh();
    scene_.UpdateAxisTitlesFromDataSet();
    scene_.RefillKeyLists();
    scene_.UpdateStatusText();
    RecordReloadedPage(how);
    return 0;
}

void TMVantaMDIStatisticsChild::CmDegreesGroup(UINT id) {
    // Both unit commands arrive here, and any id but CmDegreesId means radians. The unit is stored
    // first because the scene and the status text are both set from it.
    angleUnit_ = id == CmDegreesId ? 0 : 1;
    scene_.SetAngleMode(static_cast<int>(angleUnit_), SignificantFigures);
    Refresh();
    // Sending the focus message runs EvSetFocus again, which puts the new unit's text in the frame
    // without moving the focus.
    SendMessage(WM_SETFOCUS, 0, 0);
    SaveUndoState(true);
}

void TMVantaMDIStatisticsChild::ShowPageInstructions() {
    // Without a linked file the user gets a message and no instructions window opens.
    if (instructionsPath_.IsEmpty()) {
        const mvstring text = mvstring::LoadLanguageText(NoInstructionsTextId);
        const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionId);
        MessageBoxW(HWindow, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CmInstructionsWindow();
}

// Either unit, the page's own ticked.
int TMVantaMDIStatisticsChild::AngleUnitRule(TMVantaMDIStatisticsChild& page, UINT id, mvstring&) {
    // With angleUnit_ at 1, the degrees command compares 0 with 1 and has no tick, while the
    // radians command matches and gets it. Both stay enabled.
    const uint32_t unit = id == CmDegreesId ? 0 : 1;
    return CommandState(true, page.angleUnit_ == unit);
}

// Helpers

void TMVantaMDIStatisticsChild::ToggleZoomTool() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    for (const std::array<int, 2>& pair : AlternateTools) {
        // Tool 6 matches the first pair and becomes 5. A tool outside the pairs, such as 20, stays
        // as it is both on pressing and on releasing Alt.
        if (application->MouseMode == pair[0] || application->MouseMode == pair[1]) {
            application->MouseMode = application->MouseMode == pair[0] ? pair[1] : pair[0];
            return;
        }
    }
}
