// The complex-numbers scene's model: construction, the view operations it
// overrides, the layout beside its key window, painting, themes,
// preferences and its record.
#include "scenes2d/mvcomplexnumbersaxis.h"

#include <algorithm>
#include <initializer_list>

#include "app/mvapplicationoptions.h"
#include "core/mvaxisobject.h"
#include "core/mvdoublelistcontrol.h"
#include "core/mvnumericutilities.h"
#include "core/mvobjectpalette.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvwholenumbers.h"
#include "expressions/mvconstantlist.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvaxistheme.h"
#include "scenes2d/mvaxisthemestate.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// The key is a child without an id of its own, sized by the first layout.
constexpr int KeyControlId = -1;
constexpr int InitialKeySide = 10;
constexpr int KeyControlFlags = 1;
constexpr DWORD RightToLeftKeyStyles = WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT;
// Logical units added to the key's height: room around its rows.
constexpr int KeyHeightAllowance = 200;

// Logical y grows upwards here, so top is the larger value; a device rectangle would come out
// negative.
int HeightOf(const TRect& rect) {
    return rect.top - rect.bottom;
}

// 2 % of an extent, whole hundredths only.
int MarginOf(int extent) {
    // Divides first, which cannot overflow but drops the remainder: 1999 gives 38, and an extent
    // below 100 gives 0.
    return extent / 100 * 2;
}

bool IsHidden(const mvaxisobject& object) {
    return (object.GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0;
}

} // namespace

// Construction

mvcomplexnumbersaxis::mvcomplexnumbersaxis(TWindow* parent) : mvcomplexnumbersaxis() {
    CreateKeyList(parent);
}

// The ranges are kept last because SetDefaultLabels also sets the default ranges.
mvcomplexnumbersaxis::mvcomplexnumbersaxis() {
    SetListContexts();
    SetDefaultLabels();
    KeepPreviousRanges();
}

// Sets no labels or ranges, since Streamer::Read brings them with the base record; only the lists
// need their grid.
mvcomplexnumbersaxis::mvcomplexnumbersaxis(StreamableInit)
    : mvaxis(streamableInit), selectionBand(streamableInit) {
    SetListContexts();
}

mvcomplexnumbersaxis::~mvcomplexnumbersaxis() = default;

mvcomplexnumbersaxis& mvcomplexnumbersaxis::Assign(const mvcomplexnumbersaxis& other) {
    mvaxis::Assign(other);
    objects = other.objects;
    points = other.points;
    textBoxes = other.textBoxes;
    images = other.images;
    // Comes after the four list copies, so the lists end up with this scene's grid whatever the
    // assignment did to their context.
    SetListContexts();
    // Copies the pointer, not the control: both scenes then refer to one key window, whose rows
    // come from the list of the scene that created it.
    key = other.key;
    keyRows = other.keyRows;
    dragging = other.dragging;
    multiSelect = other.multiSelect;
    clickedWasSelected = other.clickedWasSelected;
    dragStarted = other.dragStarted;
    downPoint = other.downPoint;
    selectionBand.Assign(other.selectionBand);
    return *this;
}

// Overridden operations

int mvcomplexnumbersaxis::Edit(TWindow*) {
    // There is nothing to edit here, so it answers 2, the result mvcomplexnumberobject::Edit gives
    // for a cancel.
    return 2;
}

// The caller receives a new heap object. It starts without a key window and takes over the
// source's pointer in Assign.
mvaxis* mvcomplexnumbersaxis::Clone() const {
    auto* copy = new mvcomplexnumbersaxis();
    return &copy->Assign(*this);
}

// Lays the grid out on the whole client, takes away the room for the key or the square, then lays
// it out again on the rest. With a null client the labels, ranges and clientRect are still
// updated, but nothing is placed.
void mvcomplexnumbersaxis::Layout(TDC& dc, const TRect& client) {
    grid.xLabel = labels[0];
    grid.yLabel = labels[1];
    CopyRangesToGrid();
    clientRect = client;
    if (client.IsNull()) {
        return;
    }
    grid.Layout(dc, clientRect);
    // OPTION_KEY alone shows no key; one of the two side bits must be set as well.
    const bool keyPlaced = (options & (OPTION_KEY_BELOW | OPTION_KEY_RIGHT)) != 0;
    if ((options & OPTION_KEY) != 0 && keyPlaced && key != nullptr) {
        PlaceKey(dc, client);
    } else {
        // PlaceKey does its own squaring, because the key's room has to come off first; this
        // branch covers a page without a placed key.
        if ((options & OPTION_SQUARE_PLOT) != 0) {
            MakeClientSquare();
        }
        if (key != nullptr && key->IsWindow()) {
            key->ShowWindow(SW_HIDE);
        }
    }
    grid.Layout(dc, clientRect);
    // The square lock is fitted to the plot just laid out, and the grid needs another pass to take
    // the result.
    if (squareLock == 1) {
        FitSquare();
        grid.Layout(dc, clientRect);
    }
    // The snap and both bands depend on the final plot rectangle, so they follow the last grid
    // layout.
    gridSnap.SetAxis(&grid);
    gridSnap.SetSnapMode(mvgridsnap::SNAP_CARTESIAN);
    zoomBand.Assign(mvresizeablerectangle(grid.GetPlotRect()));
    selectionBand.Assign(mvresizeablerectangle(grid.GetPlotRect()));
}

// Paints back to front: the base, images, objects, points, then text boxes. Hidden objects and
// points are skipped here, while images and boxes go to their helpers untested.
void mvcomplexnumbersaxis::Paint(TDC& dc, int mode, int drawMode) {
    mvaxis::Paint(dc, mode, drawMode);
    TRegion saved;
    grid.ClipToPlotArea(saved, dc);
    ForEachMember<mvaxisobject>(images,
                                [&](mvaxisobject& image) { DrawSceneImage(image, dc, mode, drawMode); });
    ForEachMember<mvaxisobject>(objects, [&](mvaxisobject& object) {
        if (!IsHidden(object)) {
            object.Draw(&dc, mode, drawMode);
        }
    });
    // Points are drawn with the clipping lifted, so a marker at the plot's edge is not cut off;
    // the text boxes below are clipped again.
    dc.SelectClipRgn(saved);
    ForEachMember<mvaxisobject>(points, [&](mvaxisobject& point) {
        if (!IsHidden(point)) {
            point.Draw(&dc, mode, drawMode);
        }
    });
    grid.ClipToPlotArea(saved, dc);
    ForEachMember<mvaxisobject>(textBoxes, [&](mvaxisobject& box) { PaintTextBox(box, dc, mode); });
    dc.SelectClipRgn(saved);
}

// The key is a child window that paints itself, so the scene draws none and reports an empty
// rectangle for it.
void mvcomplexnumbersaxis::PaintKey(TDC&) {}

TRect& mvcomplexnumbersaxis::GetKeyRect(TRect& out, TDC&) {
    out = TRect(0, 0, 0, 0);
    return out;
}

// Also resets the ranges, so calling it on a scene in use loses the current view.
void mvcomplexnumbersaxis::SetDefaultLabels() {
    labels[0] = LanguageString(ReLabelStringId);
    labels[1] = LanguageString(ImLabelStringId);
    SetDefaultRanges();
}

int mvcomplexnumbersaxis::SetDefaultRanges() {
    mvstring texts[4];
    // The four range texts have consecutive string ids, starting at FirstRangeStringId.
    for (int k = 0; k < 4; ++k) {
        texts[k] = LanguageString(FirstRangeStringId + k);
    }
    SetRangeTexts(texts);
    SetGridPiFlags();
    return ParseRangeTexts();
}

// A recomputed free point is not snapped.
void mvcomplexnumbersaxis::SetAngleMode(int unit, int newPrecision) {
    // The base takes the new unit before anything is recalculated. Points come next, so that
    // objects and text boxes are recalculated after the points have their new positions.
    mvaxis::SetAngleMode(unit, newPrecision);
    ForEachMember<mvaxisobject>(points, [](mvaxisobject& object) {
        auto* point = dynamic_cast<mvcursor*>(&object);
        // Snapping is turned off only around Recalculate and then put back as it was; otherwise a
        // computed position would be pulled to the grid. A member that is not an mvcursor is
        // simply recalculated.
        const int32_t snapping = point != nullptr ? point->GetSnapping() : 0;
        if (point != nullptr) {
            point->SetSnapping(0);
        }
        object.Recalculate();
        if (point != nullptr) {
            point->SetSnapping(snapping);
        }
    });
    for (const mvdoublelist* list : std::initializer_list<const mvdoublelist*>{&objects, &textBoxes}) {
        ForEachMember<mvobject>(*list, [](mvobject& object) { object.Recalculate(); });
    }
    UpdateStatusText();
}

// Only the objects list is passed on, not the points.
void mvcomplexnumbersaxis::ZoomToFit() {
    FitRangesToObjects(objects);
}

// New operations

void mvcomplexnumbersaxis::CreateKeyList(TWindow* parent) {
    // Any earlier key is deleted first, so the call can be repeated. A null parent leaves the
    // scene without a key, a state the other methods test for.
    delete key;
    key = nullptr;
    if (parent == nullptr) {
        return;
    }
    // The control gets the address of the objects list, not a copy, so Refill shows the list as it
    // then stands.
    key = new mvdoublelistcontrol(parent, KeyControlId, 0, 0, InitialKeySide, InitialKeySide, &objects,
                                  KeyControlFlags);
    if (IsRightToLeftLocale(GetUserDefaultLCID())) {
        // Extended styles take effect when the window is created, so they are set before Create.
        key->Attr.ExStyle |= RightToLeftKeyStyles;
    }
    key->SetBackgroundColor(TColor::White);
    key->SetTextColor(TColor::Black);
    key->SetFrameColor(TColor::Black);
    key->SetFrameWidth(1);
    // A page already on the screen does not create its new children itself.
    if (parent->IsWindow()) {
        key->Create();
    }
}

void mvcomplexnumbersaxis::RefreshKey() {
    if (key != nullptr && key->IsWindow()) {
        key->Refill();
    }
}

// Stops at the first member that answers 0 or less and returns that answer, leaving the rest
// unprepared: answers 1, 1, -5 return -5. Empty lists return 1.
int mvcomplexnumbersaxis::PreparePoints() {
    int result = 1;
    for (const mvdoublelist* list : {&points, &objects}) {
        const bool finished = ForEachMember<mvaxisobject>(*list, [&](mvaxisobject& object) {
            result = object.Prepare(0);
            return result > 0;
        });
        if (!finished) {
            break;
        }
    }
    return result;
}

// Follows the same stopping rule as PreparePoints: the first answer of 0 or less ends both lists
// and is returned.
int mvcomplexnumbersaxis::InvalidatePoints() {
    int result = 1;
    for (const mvdoublelist* list : {&points, &objects}) {
        const bool finished = ForEachMember<mvaxisobject>(*list, [&](mvaxisobject& object) {
            result = object.Invalidate(0);
            return result > 0;
        });
        if (!finished) {
            break;
        }
    }
    return result;
}

// Members get flag 0 whatever the caller passed. The key and status text are refreshed last, when
// the members have their new values.
void mvcomplexnumbersaxis::OnConstantChanged(TDC* dc, const mvstring& name, int) {
    for (const mvdoublelist* list : {&objects, &points}) {
        ForEachMember<mvaxisobject>(*list,
                                    [&](mvaxisobject& object) { object.OnConstantChanged(dc, name, 0); });
    }
    RefreshKey();
    UpdateStatusText();
}

// Text boxes and images are not asked for constants.
void mvcomplexnumbersaxis::CollectConstants(mvconstantlist& constants) {
    for (const mvdoublelist* list : {&objects, &points}) {
        ForEachMember<mvaxisobject>(*list, [&](mvaxisobject& object) { object.GetConstants(constants); });
    }
}

void mvcomplexnumbersaxis::ApplyPreferences(const mvapplicationoptions& preferences, int flags) {
    for (const mvdoublelist* list : {&points, &objects}) {
        ForEachMember<mvaxisobject>(*list,
                                    [&](mvaxisobject& object) { object.ApplyDefaults(preferences, flags); });
    }
    multiSelect = ApplyScenePreferences(preferences, flags) ? 1 : 0;
    RefreshKey();
}

// An unknown theme returns 0 with nothing changed. The new keyRows shows only at the next Layout,
// where PlaceKey turns it into a height.
int mvcomplexnumbersaxis::ApplyTheme(int theme) {
    const mvaxistheme* chosen = mvaxistheme::Get(theme);
    if (chosen == nullptr) {
        return 0;
    }
    chosen->ApplyToAxes(*this);
    keyRows = chosen->keyRows;
    if (key != nullptr) {
        chosen->ApplyToKey(*key, true);
    }
    RefreshKey();
    // Runs after the theme has reached the axes, because the contrast colour has to suit the new
    // background.
    RecolourForBackground();
    return 1;
}

mvaxisthemestate mvcomplexnumbersaxis::GetThemeState() const {
    return mvaxisthemestate::Capture(*this, keyRows, key);
}

void mvcomplexnumbersaxis::RestoreThemeState(const mvaxisthemestate& state) {
    state.Restore(*this, keyRows, key);
    RefreshKey();
    RecolourForBackground();
}

TColor mvcomplexnumbersaxis::GetNewObjectColour(bool point) const {
    // Points and objects are counted separately, so each list walks through the palette on its
    // own.
    const int32_t count = MemberCount(point ? points : objects);
    return mvobjectpalette::Next(mvobjectpalette::Objects, count);
}

void mvcomplexnumbersaxis::RecolourForBackground() {
    const TColor contrast = GetContrastColour();
    // This local hides the scene's option bits of the same name. The mask below limits the change
    // to the two colours filled in here.
    mvaxisobjectdrawoptions options;
    options.selectedColour = contrast;
    options.fifthColour = contrast;
    const int mask =
        mvaxisobjectdrawoptions::CHANGE_SELECTED_COLOUR | mvaxisobjectdrawoptions::CHANGE_FIFTH_COLOUR;
    ForEachMember<mvaxisobject>(objects, [&](mvaxisobject& object) { object.SetDrawOptions(options, mask); });
}

// Helpers

void mvcomplexnumbersaxis::SetListContexts() {
    for (mvaxisobjectlist* list : {&objects, &points, &textBoxes, &images}) {
        list->SetContext(&grid);
    }
}

// The key below the plot, rows tall, across the page; or at the right of
// the plot, a fifth of the page wide, no taller than the plot.
void mvcomplexnumbersaxis::PlaceKey(TDC& dc, const TRect& given) {
    // The product is formed in 64 bits and clamped, so a tall item or a large pixel size cannot
    // overflow int.
    const int rowHeight = mvClampToInt(int64_t{key->GetItemHeight()} * grid.GetYPixel());
    // Margins and room are measured before clientRect shrinks below.
    const int marginX = MarginOf(clientRect.Width());
    const int marginY = MarginOf(HeightOf(clientRect));
    const int room = std::max(HeightOf(clientRect) - marginY, 0);
    // Five rows of 300 units give 5 * 300 + 200 = 1700, limited to the room left above the margin.
    const int keyHeight =
        static_cast<int>(std::clamp<int64_t>(int64_t{keyRows} * rowHeight + KeyHeightAllowance, 0, room));
    key->SetHorizontalExtent(0);
    const bool square = (options & OPTION_SQUARE_PLOT) != 0;
    TRect keyRect;
    if ((options & OPTION_KEY_BELOW) != 0) {
        const int keyWidth = clientRect.Width() - 2 * marginX;
        // Adding to bottom raises it. From -10000, with a key of 1700 and a margin of 200, it
        // becomes -8100; the key then spans -8100 to -9800 and the margin stays free beneath it.
        clientRect.bottom += keyHeight + marginY;
        if (square) {
            // Squaring can raise the bottom further, so keyRect is formed afterwards and sits
            // directly under the square. Its width was fixed earlier and still spans the page.
            MakeClientSquare();
        }
        keyRect = TRect(clientRect.left + marginX, clientRect.bottom, clientRect.left + marginX + keyWidth,
                        clientRect.bottom - keyHeight);
    } else {
        const int keyWidth = clientRect.Width() / 100 * 20;
        // For a width of 12000 the key takes 2400 and the margin 240: the plot's client ends at
        // 9360 and the key runs from there to 11760.
        clientRect.right -= marginX + keyWidth;
        if (square) {
            MakeClientSquare();
        }
        // The key is aligned with the plot itself, whose top and bottom are known only after a
        // layout on the narrowed client.
        grid.Layout(dc, clientRect);
        const TRect& plot = grid.GetPlotRect();
        // A square may end well short of the room left for it, so the key then stretches to the
        // page's margin instead of keeping its fifth.
        const int right = square ? given.right - marginX : clientRect.right + keyWidth;
        keyRect = TRect(clientRect.right, plot.top, right, std::max(plot.top - keyHeight, plot.bottom));
    }
    // Without a window there is nothing to move, but clientRect has already given up the key's
    // room.
    if (!key->IsWindow()) {
        return;
    }
    // MoveWindow works in device pixels with top above bottom as the smaller value, hence the
    // conversion and the normalizing.
    TRect device = keyRect;
    dc.LPtoDP(device);
    key->MoveWindow(device.Normalized(), true);
    if (!key->IsWindowVisible()) {
        key->ShowWindow(SW_SHOW);
    }
    key->SetSelIndex(0);
}

// Keeps the top left corner and cuts the longer side: 12000 by 8000 becomes 8000 by 8000, losing
// its right part.
void mvcomplexnumbersaxis::MakeClientSquare() {
    const int side = std::min(HeightOf(clientRect), clientRect.Width());
    clientRect.right = clientRect.left + side;
    clientRect.bottom = clientRect.top - side;
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   word32 3 and the mvaxis record
//   the points, objects, text boxes and images: each an embedded
//     mvaxisobjectlist (count, cursor, objects)
//   word32 key present (0 or 1), then the key's mvdoublelistcontrol record
//   word32 key rows, word32 square lock

void mvcomplexnumbersaxis::Streamer::Write(opstream& os) const {
    // Read takes the fields in exactly this order, so a change here needs the same change there
    // and a new version.
    const mvcomplexnumbersaxis& scene = *GetObject();
    WriteBaseObject<mvaxis>(&scene, os);
    for (const mvaxisobjectlist* list : {&scene.points, &scene.objects, &scene.textBoxes, &scene.images}) {
        WriteEmbeddedObject(os, *list);
    }
    os.writeWord32(scene.key != nullptr ? 1 : 0);
    if (scene.key != nullptr) {
        WriteEmbeddedObject(os, *scene.key);
    }
    os.writeWord32(static_cast<uint32_t>(scene.keyRows));
    os.writeWord32(static_cast<uint32_t>(scene.squareLock));
}

// A scene without a key window passes a stored key over.
int mvcomplexnumbersaxis::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvcomplexnumbersaxis& scene = *GetObject();
    if (ReadBaseObject<mvaxis>(&scene, is) < 0) {
        return is.result();
    }
    for (mvaxisobjectlist* list : {&scene.points, &scene.objects, &scene.textBoxes, &scene.images}) {
        // Members already in the scene are removed first, so reading replaces them instead of
        // adding to them. The context is set before the read, so the list has this scene's grid
        // while its objects arrive.
        if (mvdoublelistinstance* instance = list->GetInstance()) {
            instance->RemoveAll(mvdoublelistinstance::RemoveByFlag);
        }
        list->SetContext(&scene.grid);
        if (ReadEmbeddedObject(is, *list) < 0) {
            return is.result();
        }
    }
    // The record holds no link to the snap object, so each point is given this scene's own.
    ForEachMember<mvcursor>(scene.points, [&scene](mvcursor& point) { point.SetGridSnap(&scene.gridSnap); });
    if (is.readWord32() != 0) {
        if (scene.key != nullptr) {
            if (ReadEmbeddedObject(is, *scene.key) >= 0) {
                scene.RefreshKey();
            }
        } else {
            // The scratch control only moves the stream past the key's record; without it the key
            // rows and square lock would be read from the wrong place.
            mvdoublelistcontrol scratch(streamableInit);
            ReadEmbeddedObject(is, scratch);
        }
    }
    scene.keyRows = static_cast<int32_t>(is.readWord32());
    // Any stored value other than 1 counts as unlocked.
    scene.squareLock = is.readWord32() == 1 ? 1 : 0;
    // Also catches a failed key read above, which does not return by itself, before FitSquare
    // works on incomplete ranges.
    if (!is.good()) {
        return is.result();
    }
    if (scene.squareLock == 1) {
        scene.FitSquare();
    }
    return is.result();
}

REGISTER_STREAMABLE(mvcomplexnumbersaxis);
