// mvcomplexnumbersaxis: the scene of a complex-numbers page, an Argand
// diagram with axes "Re" and "Im" from -6 to 6 by -4 to 4. To the axes base
// it adds four owning lists (objects, points, text boxes, images), a key
// window listing the objects, the key rows, the state of the selection
// mouse and a rubber band for selecting; the equal-scales lock is the
// base's.
//
// Selection lives in the objects themselves: the selected point (object,
// text box) is its list's current member when that member is selected.
// Walks over a list leave its cursor where it was.
//
// The model, layout, painting, themes and record are in
// mvcomplexnumbersaxis.cpp; the mouse, keys and selection in
// mvcomplexnumbersaxismouse.cpp; the commands and the context menu in
// mvcomplexnumbersaxiscommands.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "core/mvaxisobjectlist.h"
#include "scenes2d/mvaxis.h"
#include "scenes2d/mvcomplexnumbersaxisrules.h"
#include "ui/mvresizeablerectangle.h"

class IDispatch;
class mvapplicationoptions;
class mvaxisobjectdrawoptions;
class mvcomplexnumberobject;
class mvconstantlist;
class mvdoublelistcontrol;
struct mvaxisthemestate;

class mvcomplexnumbersaxis : public mvaxis {
public:
    // The axis names and default ranges of the language module.
    static constexpr int ReLabelStringId = 15440;
    static constexpr int ImLabelStringId = 15441;
    static constexpr int FirstRangeStringId = 15408;
    static constexpr int ThemeCount = 6;
    // Answers of IsCommandAvailable.
    enum : int {
        COMMAND_UNAVAILABLE = 0,
        COMMAND_AVAILABLE = 1,
        COMMAND_CHECKED = 3,
    };
    // Flags of CreatePoint.
    enum : int {
        NEW_POINT_SELECTED = 0x1,
        NEW_POINT_KEEP_SNAPPING = 0x2,
        NEW_POINT_NOT_SHOWN = 0x4,
    };

    // A scene with the key window as a child of parent.
    explicit mvcomplexnumbersaxis(TWindow* parent);
    // A scene without a key window.
    mvcomplexnumbersaxis();
    // For reading: empty lists, no defaults and no key.
    explicit mvcomplexnumbersaxis(StreamableInit);
    // The key window belongs to the page window, which destroys it.
    ~mvcomplexnumbersaxis() override;

    // The axes part and the settings; the four lists and the key are
    // shared with the other scene. Returns this.
    mvcomplexnumbersaxis& Assign(const mvcomplexnumbersaxis& other);

    // mvaxis
    // The page has no axes dialog of its own here: 2 (not made).
    int Edit(TWindow* parent) override;
    mvaxis* Clone() const override;
    void Layout(TDC& dc, const TRect& client) override;
    // Grid, images, objects clipped to the plot; points unclipped; text boxes.
    void Paint(TDC& dc, int mode, int drawMode) override;
    // The key is a window: nothing to paint, no rectangle.
    void PaintKey(TDC& dc) override;
    TRect& GetKeyRect(TRect& out, TDC& dc) override;
    int MouseEvent(TWindow& page, TDC& dc, UINT message, UINT keys, TPoint point) override;
    // Tab: the next point becomes the selected one (2), 0 without points.
    int KeyDown(TDC& dc) override;
    // Arrow keys go to the selected point: its result with 2 added.
    int KeyChar(TDC& dc, int key) override;
    void SetDefaultLabels() override;
    int SetDefaultRanges() override;
    void SetAngleMode(int unit, int newPrecision) override;
    // The ranges fitted to the objects (not the points) with nice bounds.
    void ZoomToFit() override;
    void UpdateStatusText() override;

    // Model (mvcomplexnumbersaxis.cpp).
    // Replaces the key window by a new one over the objects, child of parent.
    void CreateKeyList(TWindow* parent);
    void RefreshKey();
    // Prepare / Invalidate(0) of every point, then object, stopping at the
    // first result of 0 or less: the last result (1 when there is none).
    int PreparePoints();
    int InvalidatePoints();
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag);
    void CollectConstants(mvconstantlist& constants);
    void ApplyPreferences(const mvapplicationoptions& preferences, int flags);
    // Themes 0 to 5: 1; any other changes nothing: 0.
    int ApplyTheme(int theme);
    // The look a theme changes, and giving it back.
    mvaxisthemestate GetThemeState() const;
    void RestoreThemeState(const mvaxisthemestate& state);
    // The colour of the eight-colour cycle for a new point or object, by the
    // number of points, or of objects, already on the page.
    TColor GetNewObjectColour(bool point) const;
    // Every object's selected and fifth colours contrast with the background.
    void RecolourForBackground();

    // Selection, mouse and keys (mvcomplexnumbersaxismouse.cpp).
    mvaxisobject* HitTestTextBoxes(const TPoint& point);
    mvaxisobject* HitTestImages(const TPoint& point);
    mvaxisobject* HitTestPoints(const TPoint& point, const mvaxisobject* ignore = nullptr);
    // Drawn points' objects (curve kind 5) first; then the others searched
    // cyclically from after the list's cursor. With keepCursor the cursor
    // stays on what was found (the last object when nothing was).
    mvaxisobject* HitTestObjects(const TPoint& point, const mvaxisobject* ignore, bool keepCursor);
    mvaxisobject* GetSelectedPoint() const;
    mvaxisobject* GetSelectedObject() const;
    mvaxisobject* GetSelectedTextBox() const;
    void SetCurrentPoint(mvaxisobject* point);
    // Over the selected points and objects: those with point options (no
    // flag 0x800) and those with fill options (flag 0x400).
    void CountSelectionOptions(int& withPointOptions, int& withFillOptions) const;
    bool CanAnimateSelection() const;
    void SelectInRectangle();
    void ZoomAboutSelection(TPoint& pixel, bool zoomOut);
    // A complex number on the points list (on the parent for a state
    // without the free bit): null when the parent takes no points.
    mvcomplexnumberobject* CreatePoint(TDC& dc, int state, mvaxisobject* parent, double x, double y,
                                       int flags);
    int CancelToolOrClearSelection(TDC& dc);
    // Every member of the four lists deselected.
    void DeselectAll();

    // Commands and the context menu (mvcomplexnumbersaxiscommands.cpp).
    int AddObjectFromSelection(TWindow* window, TDC& dc, int typeId, int variant);
    int AddComplexNumber(TWindow* window);
    // Text Box...: a box attached to the selected point (else object), or a
    // free one, at the centre of the view, through its dialog: 1 when it
    // was added, 0 after Cancel.
    int AddTextBox(TWindow* window, TDC& dc);
    // Insert Image...: the chosen picture at the centre of the view: 1 when
    // it was added, 0 after Cancel.
    int InsertPicture(TWindow* window);
    // A number typed with "±" gets its conjugate once: 1.
    int AddConjugateForPlusMinus(mvcomplexnumberobject& number);
    int EditSelectedObject(TWindow* window, TDC& dc, mvaxisobject* object);
    bool EditSelectionDrawOptions(TWindow* window, mvaxisobject* object);
    void ApplyDrawOptionsToSelection(const mvaxisobjectdrawoptions& options, int mask);
    int AnimateSelection(TWindow* window);
    // 1 when deleted; 0 without an object, when the user said No or for a
    // point that is part of an object.
    int DeleteObject(mvaxisobject* object, bool ask);
    // 1 when the selection was deleted; 0 when the user said No.
    int DeleteSelection();
    int SetObjectsHidden(bool selectedOnly, bool show);
    int SelectAll();
    int SelectAllPoints();
    int SelectAllScribbles();
    int DisplayInformation(mvaxisobject* object);
    // COMMAND_... by the rule (the one the command's row of the page's
    // command table names, handed in by the page); caption becomes the
    // command's string or one that suits the selection.
    int IsCommandAvailable(mvcomplexrule rule, int commandId, mvstring& caption);
    // The commands that available (the page's rows) offers, group by
    // group, on the popup command bar.
    void FillContextMenu(IDispatch* popup,
                         const std::function<int(int command, mvstring& caption)>& available);
    // Every command that menu may hold (0: a group line).
    static std::span<const int> ContextMenuCommands();

    mvaxisobjectlist objects;
    mvaxisobjectlist points;
    mvaxisobjectlist textBoxes;
    mvaxisobjectlist images;
    mvdoublelistcontrol* key = nullptr; // belongs to the page window
    int32_t keyRows = 3;
    // State of the selection mouse; not stored.
    int32_t dragging = 0;
    int32_t multiSelect = 0;
    int32_t clickedWasSelected = 0;
    int32_t dragStarted = 0;
    TPoint downPoint{0, 0};
    mvresizeablerectangle selectionBand;

    DECLARE_STREAMER(mvcomplexnumbersaxis, 1);

private:
    void SetListContexts();
    void PlaceKey(TDC& dc, const TRect& given);
    void MakeClientSquare();
    // The mouse, step by step.
    int HoverWithSelectTool(TWindow& page, TDC& dc, UINT message, UINT keys, const TPoint& point);
    int DragWithSelectTool(TDC& dc, const TPoint& point);
    int SelectClick(TWindow& page, TDC& dc, UINT message, UINT keys, const TPoint& point);
    int LeftButtonUp(TWindow& page, TDC& dc, UINT message, UINT keys, const TPoint& point, int tool);
    int DoubleClick(TWindow& page, TDC& dc, const TPoint& point);
    int EraseAt(const TPoint& point);
    int RefreshLayout(TDC& dc);
    // The colour the page gives a new object of the list.
    void ColourNew(mvaxisobject& object, bool point, bool scribble);
};
