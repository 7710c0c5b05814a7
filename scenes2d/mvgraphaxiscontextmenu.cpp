// The 2D graph page's context menu: every command that applies to the
// selection, in a fixed order and in groups, added to a popup bar of the
// command-bar component through its dispatch interfaces. A separator
// request adds a placeholder button captioned "Dummy" (never two in a row);
// when the menu is complete each control after a placeholder begins a
// group and the placeholders go, so no separator stands first or last and
// empty groups leave none.
#include <string_view>

#include "core/mvstring.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "scenes2d/mvgraphaxis.h"

namespace {

using mvcommandbarwalk::CountOf;
using mvcommandbarwalk::ItemOf;
using mvcommandbarwalk::ObjectOf;

constexpr std::u16string_view PlaceholderCaption = u"Dummy";
constexpr LONG PlaceholderId = -1;

// The menu's commands in order; each group begins with a separator request
// (Separator), which adds nothing before the bar's first control.
constexpr int Separator = 0;
constexpr int MenuCommands[] = {
    Separator, 2301,      2391, 2302,      2300, 2394, 2395, 2396,      2366, 2392, 2393, Separator, 2304,
    2382,      2305,      2307, Separator, 2362, 2363, 2364, Separator, 2107, 2706, 2716, Separator, 2359,
    2360,      Separator, 2380, 2378,      2379, 2311, 2312, 2308,      2309, 2310, 2383, 2332,      2338,
    2333,      2334,      2335, 2336,      2337, 2339, 2340, 2389,      2390, 2511, 2508, 2318,      2319,
    2331,      2524,      2315, 2316,      2320, 2321, 2323, 2322,      2341, 2342, 2343, 2329,      2330,
    2357,      2397,      2358, 2324,      2325, 2326, 2328, 2314,      2313, 2327, 2365, 2350,      2351,
    2352,      2346,      2347, 2349,      2348, 2344, 2345, 2355,      2354, 2356, 2353, 2361,      2388,
    2398,      2401,      2402, 2403,      2404, 2405, 2406, Separator, 2367, 2368, 2369, 2370,      2371,
    2372,      2373,      2374, 2375,      2376, 2377,
};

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

bool AddButton(IDispatch* controls, LONG id, std::u16string_view caption) {
    mvvariant added;
    const HRESULT result = mvdispatchdriver(controls).Call(
        DispidControlsAdd, {mvvariant(ControlTypeButton), mvvariant(id), mvvariant(caption)}, &added);
    return SUCCEEDED(result) && added.vt == VT_DISPATCH && added.pdispVal != nullptr;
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

void mvgraphaxis::UpdateCommandBars(IDispatch* popup) {
    static_assert(Separator == MenuSeparatorRequest);
    FillContextMenu(popup, MenuCommands,
                    [this](int command, mvstring& caption) { return IsCommandAvailable(command, caption); });
}

void mvgraphaxis::FillContextMenu(IDispatch* popup, std::span<const int> commands,
                                  const std::function<int(int command, mvstring& caption)>& available) {
    const mvcomptr<IDispatch> controls = ControlsOf(popup);
    if (!controls) {
        return;
    }
    for (int command : commands) {
        mvstring caption;
        if (command == MenuSeparatorRequest) {
            AddMenuItemToCommandBar(popup, MENU_ITEM_SEPARATOR, 0, caption);
        } else if (available(command, caption) != COMMAND_UNAVAILABLE) {
            AddMenuItemToCommandBar(popup, MENU_ITEM_BUTTON, command, caption);
        }
    }
    TurnPlaceholdersIntoGroups(controls.Get());
}

// The pop-up form filled from a Windows menu has no use here: the platform
// keeps no Windows menus, and the page's menus are command bars.
bool mvgraphaxis::AddMenuItemToCommandBar(IDispatch* bar, int flags, int id, const mvstring& text) {
    const mvcomptr<IDispatch> controls = ControlsOf(bar);
    if (!controls) {
        return false;
    }
    if ((flags & MENU_ITEM_SEPARATOR) != 0) {
        const LONG count = CountOf(controls.Get());
        const mvcomptr<IDispatch> last = count > 0 ? ItemOf(controls.Get(), count) : nullptr;
        if (count == 0 || (last && CaptionOf(last.Get()) == PlaceholderCaption)) {
            return false;
        }
        return AddButton(controls.Get(), PlaceholderId, PlaceholderCaption);
    }
    return AddButton(controls.Get(), static_cast<LONG>(id), std::u16string_view(text.GetText()));
}
