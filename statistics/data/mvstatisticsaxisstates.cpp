// Which statistics commands apply to the page as it is (and which are
// ticked), and the page's context menu built from them on a popup bar of
// the command-bar component.
#include <functional>
#include <span>
#include <string_view>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "objects2d/constructions/mvscribbleobject.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvstatisticsaxis.h"
#include "statistics/distributions/mvdistributionbaseobject.h"

namespace {

using mvcommandbarwalk::CountOf;
using mvcommandbarwalk::ItemOf;
using mvcommandbarwalk::ObjectOf;

constexpr int CaptionOffset = 10000;
constexpr int AdvancedLevel = 1;
constexpr std::u16string_view PlaceholderCaption = u"Dummy";
constexpr LONG PlaceholderId = -1;

// The context menu, in groups. The first six of the editing group decide
// whether a line follows the hide commands.
constexpr int EditingCommands[] = {2206, 2239, 2301, 2391, 2207, 2300};
constexpr int HidingCommands[] = {2394, 2395, 2396};
constexpr int TextBoxCommand[] = {2107};
constexpr int OrderCommand = 2232;
constexpr int OrderCommands[] = {2233, 2234, 2235, 2236};
constexpr int DiagramCommands[] = {2210, 2217, 2211, 2218, 2212, 2213, 2214, 2215, 2216,
                                   2223, 2219, 2220, 2221, 2222, 2231, 2229, 2230, 2237};

mvstring Caption(int id) {
    return mvstring::LoadLanguageText(id + CaptionOffset);
}

bool HasType(const mvaxisobject* object, int32_t type) {
    return object != nullptr && object->GetTypeId() == type;
}

bool IsGrouped(const mvgroupeddatasetobject* dataSet) {
    return dataSet != nullptr && !dataSet->HasUngroupedRawData();
}

bool IsRawMode(const mvgroupeddatasetobject* dataSet) {
    return dataSet != nullptr && dataSet->GetSourceMode() == mvgroupeddatasetobject::SOURCE_RAW_DATA;
}

mvcomptr<IDispatch> ControlsOf(IDispatch* bar) {
    return bar != nullptr ? ObjectOf(bar, DispidBarControls) : mvcomptr<IDispatch>();
}

std::u16string CaptionOf(IDispatch* control) {
    mvvariant caption;
    if (FAILED(mvdispatchdriver(control).Get(DispidControlCaption, &caption))) {
        return {};
    }
    return std::u16string(caption.Text());
}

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
    for (LONG index = 1; index <= CountOf(controls);) {
        const mvcomptr<IDispatch> control = ItemOf(controls, index);
        if (!control) {
            return;
        }
        if (CaptionOf(control.Get()) == PlaceholderCaption) {
            mvdispatchdriver(control.Get()).Call(DispidControlDelete, {});
            afterPlaceholder = true;
            continue;
        }
        mvdispatchdriver(control.Get()).Put(DispidControlBeginGroup, mvvariant(afterPlaceholder));
        afterPlaceholder = false;
        ++index;
    }
}

} // namespace

int mvstatisticsaxis::GetCommandState(int commandId, mvstring& caption) {
    caption = Caption(commandId);
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return COMMAND_UNAVAILABLE;
    }
    const auto when = [](bool available) { return available ? COMMAND_AVAILABLE : COMMAND_UNAVAILABLE; };
    const auto ticked = [](bool on) { return on ? COMMAND_CHECKED : COMMAND_AVAILABLE; };
    mvgroupeddatasetobject* dataSet = GetCurrentDataSet();
    mvaxisobject* current = GetCurrentObject();
    auto* distribution = dynamic_cast<mvdistributionbaseobject*>(current);
    bool selectedShown = false;
    bool selectedHidden = false;
    bool selectedTakesLines = false;
    bool selectedFilled = false;
    bool anyHidden = false;
    bool scribbleShown = false;
    ForEachMember<mvaxisobject>(objects, [&](mvaxisobject& object) {
        const bool hidden = (object.GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0;
        anyHidden = anyHidden || hidden;
        scribbleShown = scribbleShown || (!hidden && dynamic_cast<mvscribbleobject*>(&object) != nullptr);
        if (object.IsSelected() == 0) {
            return;
        }
        selectedShown = selectedShown || !hidden;
        selectedHidden = selectedHidden || hidden;
        selectedTakesLines =
            selectedTakesLines || (object.GetFlags() & mvaxisobject::FLAG_NO_POINT_STYLE) == 0;
        selectedFilled = selectedFilled || (object.GetFlags() & mvaxisobject::FLAG_FILLED) != 0;
    });
    switch (commandId) {
    case 2161:
    case 2163:
        return when(selectedTakesLines);
    case 2704:
        return when(selectedFilled);
    case 2176:
        return ticked((options & OPTION_KEY_BELOW) != 0);
    case 2177:
        return ticked((options & OPTION_KEY_RIGHT) != 0);
    case 2195:
        return ticked((options & OPTION_KEY) != 0);
    case 2197:
    case 2198: {
        const double step = commandId == 2197 ? 1.0 : 0.1;
        return ticked(gridSnap.xFactor == step && gridSnap.yFactor == step && gridSnap.rFactor == step);
    }
    case 2205:
    case 2300:
    case 2301:
    case 2391:
    case 2712:
    case 2713:
    case 2714:
    case 2715:
        return when(HasObjects());
    case 2206:
    case 2207:
    case 2212:
    case 2231:
        return when(dataSet != nullptr);
    case 2107:
        return COMMAND_AVAILABLE;
    case 2210:
    case 2211:
        return when(IsGrouped(dataSet));
    case 2213:
        return when(dataSet != nullptr && dataSet->discrete != 0);
    case 2214:
        return when(HasType(current, TYPE_LINE_GRAPH));
    case 2215:
        return when(IsRawMode(dataSet));
    case 2216:
        return when(application->Preferences.ComplexityMode == AdvancedLevel && IsRawMode(dataSet));
    case 2229:
        return when(IsRawMode(dataSet) && !IsGrouped(dataSet));
    case 2217:
        return when(HasType(current, TYPE_HISTOGRAM));
    case 2218:
        return when(HasType(current, TYPE_CUMULATIVE_FREQUENCY));
    case 2219:
        return when(distribution != nullptr);
    case 2220:
        return when(HasType(current, TYPE_BINOMIAL) || HasType(current, TYPE_POISSON));
    case 2221:
        return when(HasType(current, TYPE_BINOMIAL));
    case 2222:
        return when(dataSet != nullptr && (HasType(current, TYPE_BINOMIAL) ||
                                           HasType(current, TYPE_POISSON) || HasType(current, TYPE_NORMAL)));
    case 2223:
        return when(distribution != nullptr || dataSet != nullptr);
    case 2230:
        return when(distribution != nullptr ? !distribution->IsContinuous() : IsGrouped(dataSet));
    case 2227:
        return IsGrouped(dataSet) ? ticked(dataSet->discrete != 0) : COMMAND_UNAVAILABLE;
    case 2228:
        return IsGrouped(dataSet) ? ticked(dataSet->discrete == 0) : COMMAND_UNAVAILABLE;
    case OrderCommand:
        return when(MemberCountOf(objects) >= 2);
    case 2394:
        return when(selectedShown && current != nullptr);
    case 2395:
        return when(selectedHidden && current != nullptr);
    case 2396:
        return when(anyHidden);
    case 2237: {
        const bool integerClasses =
            dataSet != nullptr && dataSet->groupingKind == mvgroupeddatasetobject::GROUP_INTEGERS;
        return when(dataSet != nullptr && distribution != nullptr &&
                    ((!distribution->IsContinuous() && integerClasses) || HasType(current, TYPE_NORMAL)));
    }
    case 2239:
        return when(dataSet != nullptr && !IsGrouped(dataSet));
    case 2302: {
        mvaxisobject* target = current;
        if (current == nullptr ||
            ((current->GetFlags() & mvaxisobject::FLAG_ANIMATABLE) == 0 && current->IsSelected() == 0)) {
            target = IsRawMode(dataSet) ? dataSet : nullptr;
        }
        return when(target != nullptr && (target->GetFlags() & mvaxisobject::FLAG_ANIMATABLE) != 0);
    }
    case 2702:
        return when(scribbleShown);
    default:
        return COMMAND_UNAVAILABLE;
    }
}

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
void mvstatisticsaxis::BuildContextMenu(IDispatch* popup) {
    const mvcomptr<IDispatch> controls = ControlsOf(popup);
    if (!controls) {
        return;
    }
    const auto addIfAvailable = [&](int command) {
        mvstring caption;
        return GetCommandState(command, caption) != COMMAND_UNAVAILABLE &&
               AddMenuItem(popup, MENU_BUTTON, command, caption);
    };
    const mvstring none;
    AddMenuItem(popup, MENU_SEPARATOR, 0, none);
    bool editing = false;
    for (int command : EditingCommands) {
        editing = addIfAvailable(command) || editing;
    }
    for (int command : HidingCommands) {
        addIfAvailable(command);
    }
    if (editing) {
        AddMenuItem(popup, MENU_SEPARATOR, 0, none);
    }
    addIfAvailable(TextBoxCommand[0]);
    AddMenuItem(popup, MENU_SEPARATOR, 0, none);
    mvstring orderCaption;
    if (GetCommandState(OrderCommand, orderCaption) != COMMAND_UNAVAILABLE) {
        std::vector<std::pair<int, mvstring>> entries;
        for (int command : OrderCommands) {
            entries.emplace_back(command, Caption(command));
        }
        AddMenuItem(popup, MENU_POPUP, OrderCommands[0], Caption(OrderCommand), entries);
        AddMenuItem(popup, MENU_SEPARATOR, 0, none);
    }
    for (int command : DiagramCommands) {
        addIfAvailable(command);
    }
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
        const mvcomptr<IDispatch> last = count > 0 ? ItemOf(controls.Get(), count) : nullptr;
        if (last && CaptionOf(last.Get()) == PlaceholderCaption) {
            return false;
        }
        return static_cast<bool>(
            AddControl(controls.Get(), ControlTypeButton, PlaceholderId, PlaceholderCaption));
    }
    if ((flags & MENU_POPUP) != 0) {
        const int firstEntry = popupEntries.empty() ? commandId : popupEntries.front().first;
        const mvcomptr<IDispatch> submenu =
            AddControl(controls.Get(), ControlTypePopup, static_cast<LONG>(firstEntry - 1), caption.View());
        const mvcomptr<IDispatch> bar = submenu ? ObjectOf(submenu.Get(), DispidControlPopupBar) : nullptr;
        const mvcomptr<IDispatch> entries = ControlsOf(bar.Get());
        if (!entries) {
            return static_cast<bool>(submenu);
        }
        for (const auto& [id, text] : popupEntries) {
            AddControl(entries.Get(), ControlTypeButton, static_cast<LONG>(id), text.View());
        }
        return true;
    }
    return static_cast<bool>(
        AddControl(controls.Get(), ControlTypeButton, static_cast<LONG>(commandId), caption.View()));
}
