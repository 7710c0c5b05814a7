// mvaxis: the base of every 2D page scene. It owns what all 2D pages share:
// the client rectangle and background colour, the page grid that maps world
// coordinates to the page's logical units, the page's grid snap, the zoom
// rubber band, the angle unit and precision, the axis labels, the range
// texts as typed, and the current and previous world ranges. It carries out
// the view operations (zoom about a point or to a band, pan, centre, move
// origin, undo zoom, default ranges), the mouse of the zoom and pan tools,
// the parsing of the range texts, and the record that begins every 2D page
// body. Subclasses add their objects and override what concerns them.
//
// Every range operation leaves the grid's ranges equal to the current
// ranges. The settings are public, as the grid's are: the pages and the axes
// dialogs set them, then call Layout.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "core/mvobject.h"
#include "core/mvstring.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/owl/TColor.h"
#include "platform/owl/TPoint.h"
#include "platform/owl/TRect.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvresizeablerectangle.h"

class mvapplicationoptions;
class mvdoublelist;
class TDC;
class TWindow;

class mvaxis : public mvobject {
public:
    // Indexes of the four ranges and range texts, in their stored order.
    enum : int {
        X_MIN = 0,
        Y_MIN = 1,
        X_MAX = 2,
        Y_MAX = 3,
    };
    // Option bits.
    enum : int32_t {
        OPTION_GRID = 0x1,        // draw the grid
        OPTION_OBJECTS = 0x2,     // draw equations and objects
        OPTION_KEY = 0x4,         // show the key
        OPTION_SQUARE_PLOT = 0x8, // square plot area
        OPTION_KEY_BELOW = 0x10,  // key below the plot
        OPTION_KEY_RIGHT = 0x20,  // key at the right of the plot
        DefaultOptions = 0x17,
    };
    // Axes of ZoomIn and ZoomOut.
    enum : int {
        ZOOM_X = 1,
        ZOOM_Y = 2,
        ZOOM_BOTH = 3,
    };
    // Result bits of the mouse and key operations.
    enum : int {
        RESULT_STATUS = 1,    // update the status bar
        RESULT_REDRAW = 2,    // redraw the page
        RESULT_RECOMPUTE = 4, // recompute and redraw
    };
    // Tools of the application's mouse tool word that the base handles.
    enum : int {
        TOOL_SELECT = 0,
        TOOL_ZOOM_IN = 5,
        TOOL_ZOOM_OUT = 6,
        TOOL_ZOOM_IN_X = 7,
        TOOL_ZOOM_OUT_X = 8,
        TOOL_ZOOM_IN_Y = 9,
        TOOL_ZOOM_OUT_Y = 10,
        TOOL_ZOOM_IN_BOX = 13,
        TOOL_ZOOM_OUT_BOX = 14,
        TOOL_DRAG = 15,
        TOOL_MOVE_CENTRE = 16,
        TOOL_MOVE_ORIGIN = 17,
    };
    // The labels' strings: 15400 + index.
    static constexpr int FirstLabelStringId = 15400;
    static constexpr int LabelCount = 6;
    // The grid snap's theta step in radians: pi/16 with pi = 3.141592654.
    static constexpr double RadiansAngleStep = 0.196349540875;
    static constexpr double DegreesAngleStep = 4.0;
    // Grid flags that make the grid recompute its layout after a zoom.
    static constexpr uint32_t GridRelayoutFlags = 0xcc;

    // Runs the axes dialog over the scene (its simple form when simpleForm)
    // and returns its Execute result; the dialogs register themselves.
    template <class Scene> using DialogRunner = int (*)(Scene& scene, TWindow* parent, bool simpleForm);

    // The defaults; then SetDefaultLabels (and so this class's default
    // ranges), with the previous ranges equal to the current ones.
    mvaxis();
    // For reading: every member empty (background colour 0), no defaults.
    explicit mvaxis(StreamableInit);
    mvaxis(const mvaxis&) = delete;
    mvaxis& operator=(const mvaxis&) = delete;
    ~mvaxis() override = default;

    // Copies every member but the reference count; returns this.
    mvaxis& Assign(const mvaxis& other);

    // The axes property sheet over parent: its Execute result, 2 when it
    // cannot be made (no runner registered).
    using mvobject::Edit;
    virtual int Edit(TWindow* parent);
    // A new scene of the same class assigned from this one.
    virtual mvaxis* Clone() const;
    // Lays the grid out in the client rectangle and binds the snap to it.
    virtual void Layout(TDC& dc, const TRect& client);
    // Draws the grid when OPTION_GRID is set.
    virtual void Paint(TDC& dc, int mode, int drawMode);
    virtual void PaintKey(TDC& dc);
    // The key's rectangle: empty for the base. Returns out.
    virtual TRect& GetKeyRect(TRect& out, TDC& dc);
    // The grid's pi flags from the two pi-label switches.
    virtual void SetGridPiFlags();
    // Default ranges and labels: 1.
    virtual int Clear();
    virtual void ZoomToRectangle();
    virtual void ZoomOutToRectangle();
    virtual void ZoomIn(TPoint point, int axes);
    virtual void ZoomOut(TPoint point, int axes);
    // Keeps the previous ranges, then SetDefaultRanges: its result.
    virtual int ResetToDefaultRanges();
    virtual void Pan(TPoint point);
    virtual void CentreOn(TPoint point);
    virtual void MoveOriginTo(TPoint point);
    virtual void UndoZoom();
    // Whether UndoZoom would change the view: the previous ranges differ
    // from the current ones.
    bool CanUndoZoom() const;
    // The zoom and pan tools: result bits.
    virtual int MouseEvent(TWindow& page, TDC& dc, UINT message, UINT keys, TPoint point);
    // Tab and arrow keys: result bits (0 for the base).
    virtual int KeyDown(TDC& dc);
    virtual int KeyChar(TDC& dc, int key);
    // Labels from the language module, then SetDefaultRanges.
    virtual void SetDefaultLabels();
    // The class's default ranges; the base sets none: 0.
    virtual int SetDefaultRanges();
    // Both axes take the x range texts, then ParseRangeTexts: its result.
    virtual int ApplyRangeTexts();
    virtual void SetAngleMode(int unit, int newPrecision);
    virtual void SetDefaultAngleStep();
    virtual void ZoomToFit();
    virtual void UpdateStatusText();

    // The grid widens its ranges to equal scales; the current ranges follow.
    void FitSquare();
    // Stores the lock; set, the ranges take equal scales at once.
    void SetSquareLock(int32_t lock);
    // The snap's x, y and r steps, rebound to the grid.
    void SetGridSnapStep(double step);
    void SetOptionFlags(int32_t set, int32_t clear) { options = (options | set) & ~clear; }
    void SetGridFlags(uint32_t set, uint32_t clear) { grid.options = (grid.options | set) & ~clear; }
    // Evaluates the four range texts: 1, -2 for an empty or reversed range,
    // or the first parse or evaluation error. The current ranges change only
    // when the result is 1.
    int ParseRangeTexts();
    // What the 2D scenes take from the preferences: with flags 0x20 the snap
    // step of the level (and no polar grid at the Standard level), then the
    // plotting mode. Returns whether clicks add to the selection without
    // Shift.
    bool ApplyScenePreferences(const mvapplicationoptions& preferences, int flags);
    // The grid snap's dialog: its result.
    int EditGridSnap(TWindow* parent);
    void AddToResultsBox(const mvstring& text) const;
    // Black on a light background (lightness above 0.5), else white: the
    // selected and fifth colours of the page's objects.
    TColor GetContrastColour() const;
    mvgriddrawoptions GetGridDrawOptions() const { return grid.drawOptions; }
    // Registers the axes property sheet; returns the runner it replaces.
    static DialogRunner<mvaxis> SetDialogRunner(DialogRunner<mvaxis> runner);

    TRect clientRect{0, 0, 0, 0};
    TColor backgroundColour = TColor::White;
    mvresizeablerectangle zoomBand;
    mvgrid grid;
    mvgridsnap gridSnap;
    int32_t angleUnit = mvgrid::DEGREES;
    int32_t precision = 4;
    // [0], [1] axis names; [2], [3] the page's variable names; [4], [5] kept.
    mvstring labels[LabelCount];
    mvequationstring rangeTexts[4];
    double ranges[4] = {0.0, 0.0, 1.0, 1.0};
    double previousRanges[4] = {0.0, 0.0, 1.0, 1.0};
    int32_t xPiLabels = 0;
    int32_t yPiLabels = 0;
    int32_t options = DefaultOptions;
    TPoint panAnchor{0, 0};
    int32_t panning = 0;
    // 1 keeps both axes at one scale (the scenes that offer it store it):
    // every zoom but one of both axes together, and the default ranges,
    // clear it.
    int32_t squareLock = 0;

    DECLARE_STREAMER(mvaxis, 3);

protected:
    void KeepPreviousRanges();
    // Grid ranges := current ranges.
    void CopyRangesToGrid();
    // The world point of a logical point under the present mapping.
    double WorldX(const TPoint& point) const { return grid.PixelToWorldX(point.x); }
    double WorldY(const TPoint& point) const { return grid.PixelToWorldY(point.y); }
    // Range texts from literal texts in X_MIN, Y_MIN, X_MAX, Y_MAX order,
    // converted to their internal form.
    void SetRangeTexts(const mvstring (&texts)[4]);
    // Each axis whose range differs from the objects' joint extent, and is
    // not empty, takes that extent with nice bounds (an object without an
    // extent counts as the origin); the grid follows.
    void FitRangesToObjects(const mvdoublelist& list);
    // The ranges outward to nice bounds around the extent given; a range
    // that is the same or empty is left as it is.
    void FitRangesTo(double xMin, double xMax, double yMin, double yMax);
    // A text of the current language module; empty when it has none.
    static mvstring LanguageString(int id);

private:
    void Scale(TPoint point, int axes, double factor);
    int MouseMove(TWindow& page, TDC& dc, int plottingMode);
    int LeftButtonUp(TWindow& page, TDC& dc, int tool, TPoint point);
    void EndTool();
};
