// Which statistics commands apply to the page as it is (and which are
// ticked), and the page's context menu built from them on a popup bar of
// the command-bar component.
#include <algorithm>
#include <functional>
#include <iterator>
#include <span>
#include <string_view>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvcommandids.h"
#include "core/mvtypeids.h"
#include "objects2d/constructions/mvscribbleobject.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvstatisticsaxis.h"
#include "statistics/data/mvstatisticsaxisrules.h"
#include "statistics/distributions/mvdistributionbaseobject.h"

namespace {

using mvcommandbarwalk::CountOf;
using mvcommandbarwalk::ItemOf;
using mvcommandbarwalk::ObjectOf;

constexpr int CaptionOffset = 10000;
constexpr int AdvancedLevel = 1;
// The caption is the only mark by which a separator is known again, so no real menu entry may
// carry it.
constexpr std::u16string_view PlaceholderCaption = u"Dummy";
constexpr LONG PlaceholderId = -1;

// The context menu, in groups. The first six of the editing group decide
// whether a line follows the hide commands.
constexpr int EditingCommands[] = {CmEditDataSetId,     CmGroupDataSetId,  CmEditObjectId,
                                   CmEditDrawOptionsId, CmDeleteDataSetId, CmDeleteObjectsId};
constexpr int HidingCommands[] = {CmHideObjectsId, CmUnhideObjectsId, CmUnhideAllId};
constexpr int TextBoxCommand[] = {CmTextBoxId};
constexpr int OrderCommands[] = {CmBringToFrontId, CmSendToBackId, CmBringForwardId, CmSendBackwardId};
constexpr int DiagramCommands[] = {CmHistogramId,
                                   CmProbabilityByAreaId,
                                   CmCumulativeFrequencyDiagramId,
                                   CmCFDMeasurementId,
                                   CmBoxAndWhiskerDiagramId,
                                   CmLineGraphId,
                                   CmMovingAverageId,
                                   CmDotPlotId,
                                   CmSampleMeansId,
                                   CmMeanThreeStdDevsId,
                                   CmProbabilityCalculationsId,
                                   CmFitDependentNormalId,
                                   CmFitDependentPoissonId,
                                   CmFitToDataSetId,
                                   CmViewStatisticsBoxId,
                                   CmStemAndLeafDiagramId,
                                   CmTableOfStatisticsId,
                                   CmChiSquaredId};

// A command's menu text has the command's id plus the offset: command 500 would read language text
// 10500.
mvstring Caption(int id) {
    return mvstring::LoadLanguageText(id + CaptionOffset);
}

// Null answers false, so the rules can pass the current object without testing it first.
bool HasType(const mvaxisobject* object, int32_t type) {
    return object != nullptr && object->GetTypeId() == type;
}

// No data set counts as not grouped. A rule that negates this answer must therefore test for null
// itself, as UngroupedDataSet does.
bool IsGrouped(const mvgroupeddatasetobject* dataSet) {
    return dataSet != nullptr && !dataSet->HasUngroupedRawData();
}

bool IsRawMode(const mvgroupeddatasetobject* dataSet) {
    return dataSet != nullptr && dataSet->GetSourceMode() == mvgroupeddatasetobject::SOURCE_RAW_DATA;
}

// The diagrams and reports of a data set need values to show: on an empty
// set they would draw nothing, or a stroke at 0 and a key entry "n=0".
bool HoldsData(const mvgroupeddatasetobject* dataSet) {
    return dataSet != nullptr && dataSet->HoldsData();
}

// A null bar gives an empty pointer, so callers need only one test to cover a missing bar and a
// missing control collection.
mvcomptr<IDispatch> ControlsOf(IDispatch* bar) {
    return bar != nullptr ? ObjectOf(bar, DispidBarControls) : mvcomptr<IDispatch>();
}

// A caption that cannot be read comes back empty and so is never taken for a placeholder. The text
// is copied because the variant goes at the end of the call.
std::u16string CaptionOf(IDispatch* control) {
    mvvariant caption;
    if (FAILED(mvdispatchdriver(control).Get(DispidControlCaption, &caption))) {
        return {};
    }
    return std::u16string(caption.Text());
}

// Returns the new control, or null when the call fails or answers with anything but an object; the
// variant's type is tested before its pointer is read.
mvcomptr<IDispatch> AddControl(IDispatch* controls, LONG type, LONG id, std::u16string_view caption) {
    mvvariant added;
    const HRESULT result = mvdispatchdriver(controls).Call(
        DispidControlsAdd, {mvvariant(type), mvvariant(id), mvvariant(caption)}, &added);
    if (FAILED(result) || added.vt != VT_DISPATCH || added.pdispVal == nullptr) {
        return nullptr;
    }
    return mvcomptr<IDispatch>(added.pdispVal);
}

// Each control after a placeholder begins a group; the placeholders go.
void TurnPlaceholdersIntoGroups(IDispatch* controls) {
    bool afterPlaceholder = false;
    // Positions count from 1, and the count is read again on each pass because deleting shortens
    // the collection. Placeholder, A, B, placeholder, C becomes A, B, C, with A and C each
    // beginning a group.
    for (LONG index = 1; index <= CountOf(controls);) {
        const mvcomptr<IDispatch> control = ItemOf(controls, index);
        if (!control) {
            return;
        }
        if (CaptionOf(control.Get()) == PlaceholderCaption) {
            mvdispatchdriver(control.Get()).Call(DispidControlDelete, {});
            afterPlaceholder = true;
            // The index stays put: the control that followed the deleted one has moved into its
            // place.
            continue;
        }
        // Written for every remaining control, so one that follows no placeholder has its group
        // line switched off. A placeholder at the end simply goes.
        mvdispatchdriver(control.Get()).Put(DispidControlBeginGroup, mvvariant(afterPlaceholder));
        afterPlaceholder = false;
        ++index;
    }
}

} // namespace

// What every rule reads: the page, its current data set and object, and
// what the object list holds.
struct mvstatisticscontext {
    // Holds the page by reference and is good for one query only: GetCommandState makes a new one
    // each time, so the fields never lag behind the page.
    explicit mvstatisticscontext(mvstatisticsaxis& page) : scene(page) {}
    mvstatisticsaxis& scene;
    bool advanced = false;
    mvgroupeddatasetobject* dataSet = nullptr;
    mvaxisobject* current = nullptr;
    // The current object again, when it is a distribution; null otherwise.
    mvdistributionbaseobject* distribution = nullptr;
    // The four selected flags each turn true as soon as one selected object fits. With a mixed
    // selection both selectedShown and selectedHidden are true, and hiding and unhiding are
    // offered together.
    bool selectedShown = false;
    bool selectedHidden = false;
    bool selectedTakesLines = false;
    bool selectedFilled = false;
    // This and scribbleShown look at all objects in the list, selected or not.
    bool anyHidden = false;
    bool scribbleShown = false;
};

namespace {

constexpr int Unavailable = mvstatisticsaxis::COMMAND_UNAVAILABLE;
constexpr int Available = mvstatisticsaxis::COMMAND_AVAILABLE;
constexpr int Checked = mvstatisticsaxis::COMMAND_CHECKED;

int When(bool condition) {
    return condition ? Available : Unavailable;
}

// Whether the current object can move a step towards the end of the object
// list (step 1) or its start (step -1).
bool CanMoveInOrder(const mvstatisticscontext& c, int step) {
    // With three objects, index 0 can only move forward, 1 both ways and 2 only back. A list
    // without an instance or a current member gives index -1 and moves neither way.
    const mvdoublelistinstance* objects = c.scene.objects.GetInstance();
    const int32_t count = MemberCount(c.scene.objects);
    const int32_t index = objects != nullptr ? objects->GetCurrentIndex() : -1;
    return count >= 2 && index >= 0 && index < count && (step > 0 ? index < count - 1 : index > 0);
}

// For commands that carry a tick: they stay available when off, so that they can be switched on.
int Ticked(bool on) {
    return on ? Checked : Available;
}

// Gathers in one walk what the selection and visibility rules need. Flags only go from false to
// true, so the context must start with them all false.
void ReadObjectStates(mvstatisticscontext& c) {
    ForEachMember<mvaxisobject>(c.scene.objects, [&](mvaxisobject& object) {
        const bool hidden = (object.GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0;
        c.anyHidden = c.anyHidden || hidden;
        c.scribbleShown = c.scribbleShown || (!hidden && dynamic_cast<mvscribbleobject*>(&object) != nullptr);
        // Leaves only the lambda; the walk goes on with the next object. What applies to
        // unselected objects too has to be noted above this test.
        if (object.IsSelected() == 0) {
            return;
        }
        c.selectedShown = c.selectedShown || !hidden;
        c.selectedHidden = c.selectedHidden || hidden;
        // An object takes lines unless its flags say that it has no point style.
        c.selectedTakesLines =
            c.selectedTakesLines || (object.GetFlags() & mvaxisobject::FLAG_NO_POINT_STYLE) == 0;
        c.selectedFilled = c.selectedFilled || (object.GetFlags() & mvaxisobject::FLAG_FILLED) != 0;
    });
}

bool IsBinomialOrPoisson(const mvaxisobject* object) {
    return HasType(object, TYPE_BINOMIAL) || HasType(object, TYPE_POISSON);
}

// All three factors must equal the step exactly. A factor of 1 in x and y with another in r ticks
// neither command.
int TickedBySnapStep(const mvstatisticscontext& c, double step) {
    const mvgridsnap& snap = c.scene.gridSnap;
    return Ticked(snap.xFactor == step && snap.yFactor == step && snap.rFactor == step);
}

} // namespace

// Rules

int mvstatisticsrules::Always(const mvstatisticscontext&) {
    return Available;
}

int mvstatisticsrules::TakesLines(const mvstatisticscontext& c) {
    return When(c.selectedTakesLines);
}

int mvstatisticsrules::Filled(const mvstatisticscontext& c) {
    return When(c.selectedFilled);
}

int mvstatisticsrules::KeyBelow(const mvstatisticscontext& c) {
    // Each key rule reads its own option bit, so the ticks do not depend on one another.
    return Ticked((c.scene.options & mvaxis::OPTION_KEY_BELOW) != 0);
}

int mvstatisticsrules::KeyRight(const mvstatisticscontext& c) {
    return Ticked((c.scene.options & mvaxis::OPTION_KEY_RIGHT) != 0);
}

int mvstatisticsrules::ShowKey(const mvstatisticscontext& c) {
    return Ticked((c.scene.options & mvaxis::OPTION_KEY) != 0);
}

int mvstatisticsrules::GridSnapOnes(const mvstatisticscontext& c) {
    return TickedBySnapStep(c, 1.0);
}

int mvstatisticsrules::GridSnapTenths(const mvstatisticscontext& c) {
    return TickedBySnapStep(c, 0.1);
}

int mvstatisticsrules::HasObjects(const mvstatisticscontext& c) {
    return When(c.scene.HasObjects());
}

int mvstatisticsrules::MovesToFront(const mvstatisticscontext& c) {
    return When(CanMoveInOrder(c, 1));
}

int mvstatisticsrules::MovesToBack(const mvstatisticscontext& c) {
    return When(CanMoveInOrder(c, -1));
}

int mvstatisticsrules::HasDataSet(const mvstatisticscontext& c) {
    return When(c.dataSet != nullptr);
}

int mvstatisticsrules::DataSetWithData(const mvstatisticscontext& c) {
    return When(HoldsData(c.dataSet));
}

int mvstatisticsrules::GroupedDataSet(const mvstatisticscontext& c) {
    return When(IsGrouped(c.dataSet) && HoldsData(c.dataSet));
}

int mvstatisticsrules::UngroupedDataSet(const mvstatisticscontext& c) {
    // The null test is needed because IsGrouped is also false when there is no data set.
    return When(c.dataSet != nullptr && !IsGrouped(c.dataSet));
}

int mvstatisticsrules::DiscreteDataSet(const mvstatisticscontext& c) {
    // HoldsData answers false for null, so it must stand before the read of discrete.
    return When(HoldsData(c.dataSet) && c.dataSet->discrete != 0);
}

int mvstatisticsrules::RawDataSet(const mvstatisticscontext& c) {
    return When(IsRawMode(c.dataSet) && HoldsData(c.dataSet));
}

int mvstatisticsrules::SampleMeans(const mvstatisticscontext& c) {
    // As RawDataSet, but offered only at the advanced level of the preferences.
    return When(c.advanced && IsRawMode(c.dataSet) && HoldsData(c.dataSet));
}

int mvstatisticsrules::StemAndLeaf(const mvstatisticscontext& c) {
    // Needs the single values, so a raw set that has been put into classes does not qualify.
    return When(IsRawMode(c.dataSet) && !IsGrouped(c.dataSet) && HoldsData(c.dataSet));
}

int mvstatisticsrules::LineGraphCurrent(const mvstatisticscontext& c) {
    return When(HasType(c.current, TYPE_LINE_GRAPH));
}

int mvstatisticsrules::HistogramCurrent(const mvstatisticscontext& c) {
    return When(HasType(c.current, TYPE_HISTOGRAM));
}

int mvstatisticsrules::CumulativeFrequencyCurrent(const mvstatisticscontext& c) {
    return When(HasType(c.current, TYPE_CUMULATIVE_FREQUENCY));
}

int mvstatisticsrules::HasDistribution(const mvstatisticscontext& c) {
    return When(c.distribution != nullptr);
}

int mvstatisticsrules::FitDependentNormal(const mvstatisticscontext& c) {
    // The normal distribution can approximate both a binomial and a Poisson one; the Poisson, in
    // the next rule, only a binomial.
    return When(IsBinomialOrPoisson(c.current));
}

int mvstatisticsrules::FitDependentPoisson(const mvstatisticscontext& c) {
    return When(HasType(c.current, TYPE_BINOMIAL));
}

int mvstatisticsrules::FitToDataSet(const mvstatisticscontext& c) {
    return When(HoldsData(c.dataSet) && (IsBinomialOrPoisson(c.current) || HasType(c.current, TYPE_NORMAL)));
}

int mvstatisticsrules::MeanThreeStdDevs(const mvstatisticscontext& c) {
    return When(c.distribution != nullptr || HoldsData(c.dataSet));
}

int mvstatisticsrules::TableOfStatistics(const mvstatisticscontext& c) {
    // A current distribution decides alone: a continuous one makes the command unavailable even
    // beside a grouped set with data. ShowTableOfStatistics likewise turns to the distribution
    // before the data set.
    return When(c.distribution != nullptr ? !c.distribution->IsContinuous()
                                          : IsGrouped(c.dataSet) && HoldsData(c.dataSet));
}

int mvstatisticsrules::DiscretePlotting(const mvstatisticscontext& c) {
    // Together with ContinuousPlotting this acts as a pair of radio buttons: for a grouped set
    // exactly one of them is ticked, and values are not required.
    return IsGrouped(c.dataSet) ? Ticked(c.dataSet->discrete != 0) : Unavailable;
}

int mvstatisticsrules::ContinuousPlotting(const mvstatisticscontext& c) {
    return IsGrouped(c.dataSet) ? Ticked(c.dataSet->discrete == 0) : Unavailable;
}

int mvstatisticsrules::ChiSquared(const mvstatisticscontext& c) {
    const bool integerClasses =
        c.dataSet != nullptr && c.dataSet->groupingKind == mvgroupeddatasetobject::GROUP_INTEGERS;
    // ChiSquaredText integrates a normal over any class, but reads other distributions at a single
    // point per class. A discrete distribution is therefore accepted only with integer classes,
    // and a continuous one only if it is the normal.
    return When(HoldsData(c.dataSet) && c.distribution != nullptr &&
                ((!c.distribution->IsContinuous() && integerClasses) || HasType(c.current, TYPE_NORMAL)));
}

int mvstatisticsrules::HideObjects(const mvstatisticscontext& c) {
    return When(c.selectedShown && c.current != nullptr);
}

int mvstatisticsrules::UnhideObjects(const mvstatisticscontext& c) {
    return When(c.selectedHidden && c.current != nullptr);
}

int mvstatisticsrules::UnhideAll(const mvstatisticscontext& c) {
    return When(c.anyHidden);
}

// The current object when it can be animated or is selected, else the
// current data set in raw-data mode.
int mvstatisticsrules::AnimateObject(const mvstatisticscontext& c) {
    mvaxisobject* target = c.current;
    // A selected object that cannot be animated stays the target, so the command is unavailable
    // and the data set is not tried. The data set steps in only when there is no current object,
    // or one neither animatable nor selected.
    if (target == nullptr ||
        ((target->GetFlags() & mvaxisobject::FLAG_ANIMATABLE) == 0 && target->IsSelected() == 0)) {
        target = IsRawMode(c.dataSet) ? c.dataSet : nullptr;
    }
    // The flag is tested again because a target kept for being selected, or taken from the data
    // set, may lack it.
    return When(target != nullptr && (target->GetFlags() & mvaxisobject::FLAG_ANIMATABLE) != 0);
}

int mvstatisticsrules::SelectAllScribbles(const mvstatisticscontext& c) {
    return When(c.scribbleShown);
}

// A text box or a shown object to select.
int mvstatisticsrules::SelectAll(const mvstatisticscontext& c) {
    bool shown = false;
    // The context notes only whether something is hidden, not whether something is shown, so the
    // rule walks the list itself.
    ForEachMember<mvaxisobject>(c.scene.objects, [&](mvaxisobject& object) {
        shown = shown || (object.GetFlags() & mvaxisobject::FLAG_HIDDEN) == 0;
    });
    return When(shown || MemberCount(c.scene.textBoxes) > 0);
}

// Answers one command by filling a new context and handing it to the rule. The whole object list
// is walked on each call, whichever rule is asked.
int mvstatisticsaxis::GetCommandState(mvstatisticsrule rule, int commandId, mvstring& caption) {
    // Set before the early return, so the caller has a caption even for a command that is
    // unavailable.
    caption = Caption(commandId);
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr || rule == nullptr) {
        return COMMAND_UNAVAILABLE;
    }
    mvstatisticscontext context(*this);
    context.advanced = application->Preferences.ComplexityMode == AdvancedLevel;
    context.dataSet = GetCurrentDataSet();
    context.current = GetCurrentObject();
    context.distribution = dynamic_cast<mvdistributionbaseobject*>(context.current);
    // Must come before the rule runs, since the rules read the flags and do not gather them.
    ReadObjectStates(context);
    return rule(context);
}

// The commands in menu order as one flat list. The four order commands are included, although the
// menu shows them in a submenu; the submenu's own id is not.
std::vector<int> mvstatisticsaxis::ContextMenuCommands() {
    std::vector<int> commands;
    for (const std::span<const int> group :
         {std::span<const int>(EditingCommands), std::span<const int>(HidingCommands),
          std::span<const int>(TextBoxCommand), std::span<const int>(OrderCommands),
          std::span<const int>(DiagramCommands)}) {
        commands.insert(commands.end(), group.begin(), group.end());
    }
    return commands;
}

// Each entry that applies, with the caption its state gave; separators
// become group lines before the next entry.
void mvstatisticsaxis::BuildContextMenu(IDispatch* popup,
                                        const std::function<int(int command, mvstring& caption)>& available) {
    const mvcomptr<IDispatch> controls = ControlsOf(popup);
    if (!controls) {
        return;
    }
    const auto addIfAvailable = [&](int command) {
        mvstring caption;
        // The state is asked first because that call fills the caption which AddMenuItem then
        // uses. The answer is true only when a control was really added.
        return available(command, caption) != COMMAND_UNAVAILABLE &&
               AddMenuItem(popup, MENU_BUTTON, command, caption);
    };
    const mvstring none;
    // A separator at the top makes the first entry that follows begin a group, apart from whatever
    // the popup already holds.
    AddMenuItem(popup, MENU_SEPARATOR, 0, none);
    bool editing = false;
    for (int command : EditingCommands) {
        // The call stands to the left of || on purpose: the other way round, the first entry added
        // would stop the remaining editing commands from being tried.
        editing = addIfAvailable(command) || editing;
    }
    for (int command : HidingCommands) {
        addIfAvailable(command);
    }
    // If no editing command was added, the text box command joins the hide commands in one group.
    if (editing) {
        AddMenuItem(popup, MENU_SEPARATOR, 0, none);
    }
    addIfAvailable(TextBoxCommand[0]);
    AddMenuItem(popup, MENU_SEPARATOR, 0, none);
    // The Order submenu shows while the page holds objects to order (its
    // entries grey the moves the current object cannot make).
    if (MemberCount(objects) >= 2) {
        std::vector<std::pair<int, mvstring>> entries;
        for (int command : OrderCommands) {
            // Added without asking for their state, so the submenu has the same four entries each
            // time.
            entries.emplace_back(command, Caption(command));
        }
        AddMenuItem(popup, MENU_POPUP, OrderCommands[0], Caption(CmOrderId), entries);
        AddMenuItem(popup, MENU_SEPARATOR, 0, none);
    }
    for (int command : DiagramCommands) {
        addIfAvailable(command);
    }
    // Has to come last: until then AddMenuItem needs the placeholders to see that a separator is
    // already there. It also removes one left at the end when no diagram command applied.
    TurnPlaceholdersIntoGroups(controls.Get());
}

// A separator is a placeholder button (never two in a row); a submenu is a
// popup control, with the id before its first entry's, holding its entries.
bool mvstatisticsaxis::AddMenuItem(IDispatch* popup, int flags, int commandId, const mvstring& caption,
                                   const std::vector<std::pair<int, mvstring>>& popupEntries) {
    const mvcomptr<IDispatch> controls = ControlsOf(popup);
    if (!controls) {
        return false;
    }
    if ((flags & MENU_SEPARATOR) != 0) {
        const LONG count = CountOf(controls.Get());
        // Only the last control matters. If the order submenu is left out, or a group adds
        // nothing, the next separator finds the earlier placeholder and adds none.
        const mvcomptr<IDispatch> last = count > 0 ? ItemOf(controls.Get(), count) : nullptr;
        if (last && CaptionOf(last.Get()) == PlaceholderCaption) {
            return false;
        }
        return static_cast<bool>(
            AddControl(controls.Get(), ControlTypeButton, PlaceholderId, PlaceholderCaption));
    }
    if ((flags & MENU_POPUP) != 0) {
        // With a first entry of 500 the popup control gets id 499. Without entries the id is
        // counted from the command's own.
        const int firstEntry = popupEntries.empty() ? commandId : popupEntries.front().first;
        const mvcomptr<IDispatch> submenu =
            AddControl(controls.Get(), ControlTypePopup, static_cast<LONG>(firstEntry - 1), caption.View());
        const mvcomptr<IDispatch> bar = submenu ? ObjectOf(submenu.Get(), DispidControlPopupBar) : nullptr;
        // When the submenu could not be added, bar is empty and ControlsOf passes the null on, so
        // the one test below covers each way of failing.
        const mvcomptr<IDispatch> entries = ControlsOf(bar.Get());
        if (!entries) {
            // A popup control that was added but gives no place for entries still counts as added.
            return static_cast<bool>(submenu);
        }
        // The result of each entry is not looked at: once the submenu has its control collection,
        // the answer is true.
        for (const auto& [id, text] : popupEntries) {
            AddControl(entries.Get(), ControlTypeButton, static_cast<LONG>(id), text.View());
        }
        return true;
    }
    return static_cast<bool>(
        AddControl(controls.Get(), ControlTypeButton, static_cast<LONG>(commandId), caption.View()));
}
