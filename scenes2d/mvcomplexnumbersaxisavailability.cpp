// Which commands of a complex-numbers page apply to the selection, whether
// they show ticked, and their captions: the page's rows ask
// IsCommandAvailable for every road (menus, toolbars, the context menu,
// keys). Each command's row of the page's command table
// (TMVantaMDIComplexNumbersChild) names one of the rules below and hands it
// in; without one a command is never available. The rules read p
// selected points and o selected objects.
#include <algorithm>
#include <iterator>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvcommandids.h"
#include "core/mvtypeids.h"
#include "objects2d/constructions/mvcursor.h"
#include "scenes2d/mvcomplexnumbersaxis.h"
#include "scenes2d/mvcomplexnumbersaxisrules.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"

// What every rule reads.
struct mvcomplexcontext {
    // Starts with nothing selected; IsCommandAvailable fills in the counts and the object before
    // it calls the rule, so a rule reads one consistent state.
    explicit mvcomplexcontext(mvcomplexnumbersaxis& page) : scene(page) {}
    mvcomplexnumbersaxis& scene;
    int p = 0;
    int o = 0;
    // Null when the list's current member is not selected, even with o above 0, so a rule tests it
    // before use.
    mvaxisobject* object = nullptr; // the selected object
    bool groupSelected = false;     // o = 1 and that object a shape or data set
};

namespace {

// A command's caption is its id + this in the string table.
constexpr int CaptionOffset = 10000;

// Captions that replace a command's own with the selection.
enum : int {
    DELETE_DATA_SET_CAPTION = 12207,
    DELETE_OBJECTS_CAPTION = 12300,
    // Hide captions come in pairs: HideOrUnhide adds 1 for the Unhide text, so both strings of a
    // pair need adjacent ids, here 12394 and 12395.
    HIDE_OBJECTS_CAPTION = 12394, // then "Unhide Objects"
    EDIT_COORDINATES_CAPTION = 14000,
    ANIMATE_SHAPE_CAPTION = 14002,
    DELETE_OBJECT_CAPTION = 14003,
    DELETE_SHAPE_CAPTION = 14004,
    DELETE_POINTS_CAPTION = 14005,
    DELETE_POINT_CAPTION = 14006,
    HIDE_OBJECT_CAPTION = 14026,   // then "Unhide Object"
    HIDE_SHAPE_CAPTION = 14028,    // then "Unhide Shape"
    HIDE_DATA_SET_CAPTION = 14030, // then "Unhide Data Set"
    HIDE_POINTS_CAPTION = 14032,   // then "Unhide Points"
    HIDE_POINT_CAPTION = 14034,    // then "Unhide Point"
};

constexpr int Unavailable = mvcomplexnumbersaxis::COMMAND_UNAVAILABLE;
constexpr int Available = mvcomplexnumbersaxis::COMMAND_AVAILABLE;
constexpr int Checked = mvcomplexnumbersaxis::COMMAND_CHECKED;

int When(bool condition) {
    return condition ? Available : Unavailable;
}

// An option that is off still answers COMMAND_AVAILABLE, so a toggle can be chosen in both states.
int Ticked(bool on) {
    return on ? Checked : Available;
}

// Counts by walking the whole list, wherever its cursor stands; the count can therefore be above 0
// while GetSelectedPoint or GetSelectedObject gives null.
int CountSelected(const mvdoublelist& list) {
    int count = 0;
    ForEachMember<mvaxisobject>(list,
                                [&](mvaxisobject& object) { count += object.IsSelected() != 0 ? 1 : 0; });
    return count;
}

bool IsDataSet(const mvaxisobject* object) {
    return object != nullptr && object->GetTypeId() == TYPE_DATA_SET_GROUP;
}

int TickedByOption(const mvcomplexcontext& c, int32_t option) {
    return Ticked((c.scene.options & option) != 0);
}

int TickedBySnapStep(const mvcomplexcontext& c, double step) {
    const mvgridsnap& snap = c.scene.gridSnap;
    // The comparison is exact and all three factors must match: a step computed as 0.3 - 0.2
    // differs from 0.1 in its last bits and would not tick.
    return Ticked(snap.xFactor == step && snap.yFactor == step && snap.rFactor == step);
}

} // namespace

// Rules

namespace mvcomplexrules {

int Always(const mvcomplexcontext&, mvstring&) {
    return Available;
}

int EqualAspect(const mvcomplexcontext& c, mvstring&) {
    // Only the value 1 counts as locked; another non-zero value shows no tick.
    return Ticked(c.scene.squareLock == 1);
}

int LineStyle(const mvcomplexcontext& c, mvstring&) {
    int withPointOptions = 0;
    int withFillOptions = 0;
    // Uses the same counts that decide which groups the shared dialog of EditSelectionDrawOptions
    // shows, so menu and dialog agree.
    c.scene.CountSelectionOptions(withPointOptions, withFillOptions);
    return When(withPointOptions > 0);
}

int FillColour(const mvcomplexcontext& c, mvstring&) {
    int withPointOptions = 0;
    int withFillOptions = 0;
    c.scene.CountSelectionOptions(withPointOptions, withFillOptions);
    return When(withFillOptions > 0);
}

int DeleteObjects(const mvcomplexcontext& c, mvstring& caption) {
    int text = DELETE_OBJECTS_CAPTION;
    // A lone shape or data set names the command even with points selected too: o = 1 and p = 3
    // gives the shape caption. For another object with points beside it the general caption stays.
    if (c.o == 1 && c.groupSelected) {
        text = IsDataSet(c.object) ? DELETE_DATA_SET_CAPTION : DELETE_SHAPE_CAPTION;
    } else if (c.o == 1 && c.p == 0) {
        text = DELETE_OBJECT_CAPTION;
    } else if (c.o == 0 && c.p > 0) {
        text = c.p == 1 ? DELETE_POINT_CAPTION : DELETE_POINTS_CAPTION;
    }
    caption = mvstring::LoadLanguageText(text);
    // A selected text box is deleted too.
    return When(c.p > 0 || c.o > 0 || c.scene.GetSelectedTextBox() != nullptr);
}

int EditObject(const mvcomplexcontext& c, mvstring& caption) {
    // Selected points take precedence over objects, and the caption changes to the coordinates one
    // even when the answer is then unavailable.
    if (c.p == 0) {
        return When(c.o > 0);
    }
    caption = mvstring::LoadLanguageText(EDIT_COORDINATES_CAPTION);
    const mvaxisobject* point = c.scene.GetSelectedPoint();
    const mvaxisobject* parent =
        point != nullptr && point->GetParentCount() > 0 ? point->GetParent(0) : nullptr;
    // A point without parents can be edited. One whose first parent is of the constructed-point
    // kind cannot, and neither can a selection whose points do not include the list's current
    // member.
    return When(point != nullptr &&
                (parent == nullptr || parent->GetCurveKind() != mvaxisobject::CURVE_CONSTRUCTED_POINT));
}

int AnimateObject(const mvcomplexcontext& c, mvstring& caption) {
    if (c.p == 0) {
        return When(c.o > 0 && c.scene.CanAnimateSelection());
    }
    caption = mvstring::LoadLanguageText(ANIMATE_SHAPE_CAPTION);
    const auto* point = dynamic_cast<const mvcursor*>(c.scene.GetSelectedPoint());
    // With points selected this means animating their shape: at least two points are needed and
    // the current one must belong to a shape, so p = 1 is refused even when objects are selected
    // as well.
    return When(c.p >= 2 && point != nullptr && point->GetOwningShape() != nullptr &&
                c.scene.CanAnimateSelection());
}

int SelectAllPoints(const mvcomplexcontext& c, mvstring&) {
    return When(MemberCount(c.scene.points) > 0);
}

int SelectAll(const mvcomplexcontext& c, mvstring&) {
    // Looks at what is on the page, not at what is selected, so the command stays available when
    // everything is selected already.
    return When(MemberCount(c.scene.points) > 0 || MemberCount(c.scene.objects) > 0);
}

int OnePointAlone(const mvcomplexcontext& c, mvstring&) {
    return When(c.p == 1 && c.o == 0);
}

int TwoPointsAlone(const mvcomplexcontext& c, mvstring&) {
    return When(c.p == 2 && c.o == 0);
}

int Ellipse(const mvcomplexcontext& c, mvstring& caption) {
    // Extends the caption IsCommandAvailable has loaded, so it relies on being called after that;
    // the dots appear even when the command is unavailable.
    caption = caption + mvstring(u"...");
    return TwoPointsAlone(c, caption);
}

int OneObjectAlone(const mvcomplexcontext& c, mvstring&) {
    // The object test is not covered by o = 1: the one selected object may not be its list's
    // current member.
    return When(c.p == 0 && c.o == 1 && c.object != nullptr);
}

int AnySelection(const mvcomplexcontext& c, mvstring&) {
    return When(c.p > 0 || c.o > 0);
}

// Hide (hide = true) and Unhide: the second caption of each pair is the
// Unhide one.
int HideOrUnhide(const mvcomplexcontext& c, mvstring& caption, bool hide) {
    bool any = false;
    for (mvaxisobjectlist* list : {&c.scene.points, &c.scene.objects}) {
        // Passes hide straight on: Hide asks AnyShown(true), Unhide AnyShown(false). Once one list
        // answers yes the other is not copied.
        any = any || list->CopySelected()->AnyShown(hide);
    }
    // Two selected points without objects choose 14032: Hide loads 14032 and Unhide 14033. Mixed
    // selections without a lone shape or data set keep the general pair.
    int pair = HIDE_OBJECTS_CAPTION;
    if (c.o == 1 && c.groupSelected) {
        pair = IsDataSet(c.object) ? HIDE_DATA_SET_CAPTION : HIDE_SHAPE_CAPTION;
    } else if (c.o == 1 && c.p == 0) {
        pair = HIDE_OBJECT_CAPTION;
    } else if (c.o == 0 && c.p == 1) {
        pair = HIDE_POINT_CAPTION;
    } else if (c.o == 0 && c.p > 1) {
        pair = HIDE_POINTS_CAPTION;
    }
    // With nothing selected the caption loaded from the command's own id stays.
    if (c.p > 0 || c.o > 0) {
        caption = mvstring::LoadLanguageText(pair + (hide ? 0 : 1));
    }
    return When(any);
}

int HideObjects(const mvcomplexcontext& c, mvstring& caption) {
    return HideOrUnhide(c, caption, true);
}

int UnhideObjects(const mvcomplexcontext& c, mvstring& caption) {
    return HideOrUnhide(c, caption, false);
}

int UnhideAll(const mvcomplexcontext& c, mvstring&) {
    // Asks the whole lists, so hidden members need not be selected.
    return When(c.scene.points.AnyShown(false) || c.scene.objects.AnyShown(false));
}

int OnePoint(const mvcomplexcontext& c, mvstring&) {
    // Unlike OnePointAlone, objects may be selected as well: p = 1 with o = 2 passes here and
    // fails there.
    return When(c.p == 1);
}

int TwoPoints(const mvcomplexcontext& c, mvstring&) {
    return When(c.p == 2);
}

int SelectAllScribbles(const mvcomplexcontext& c, mvstring&) {
    bool scribble = false;
    ForEachMember<mvaxisobject>(c.scene.objects, [&](mvaxisobject& object) {
        // Once a scribble is found the || skips the type test for the rest of the walk.
        scribble = scribble || object.GetTypeId() == TYPE_SCRIBBLE;
    });
    return When(scribble);
}

int KeyBelow(const mvcomplexcontext& c, mvstring&) {
    return TickedByOption(c, mvaxis::OPTION_KEY_BELOW);
}

int KeyRight(const mvcomplexcontext& c, mvstring&) {
    return TickedByOption(c, mvaxis::OPTION_KEY_RIGHT);
}

int ShowKey(const mvcomplexcontext& c, mvstring&) {
    return TickedByOption(c, mvaxis::OPTION_KEY);
}

int GridSnapOnes(const mvcomplexcontext& c, mvstring&) {
    return TickedBySnapStep(c, 1.0);
}

int GridSnapTenths(const mvcomplexcontext& c, mvstring&) {
    return TickedBySnapStep(c, 0.1);
}

} // namespace mvcomplexrules

int mvcomplexnumbersaxis::IsCommandAvailable(mvcomplexrule rule, int commandId, mvstring& caption) {
    // Loaded before the rule is looked at, so a command without a rule still gets its caption and
    // a rule need only replace it when the selection calls for other words. Id 4000 would load
    // string 14000.
    caption = mvstring::LoadLanguageText(commandId + CaptionOffset);
    if (rule == nullptr) {
        return Unavailable;
    }
    mvcomplexcontext context(*this);
    context.p = CountSelected(points);
    context.o = CountSelected(objects);
    context.object = GetSelectedObject();
    // The order matters: the null test guards the calls after it. Points are ruled out by the cast
    // to mvcursor, and an object with no flags at all does not count as a group.
    context.groupSelected = context.o == 1 && context.object != nullptr && context.object->GetFlags() != 0 &&
                            dynamic_cast<mvcursor*>(context.object) == nullptr &&
                            IsSceneShape(*context.object);
    return rule(context, caption);
}
