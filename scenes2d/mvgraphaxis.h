// mvgraphaxis: the scene of a 2D graph page. To the axes base it adds what a
// 2D page holds: the equation list, the objects, points, text boxes and
// images with one selection list for each, the on-screen key, the key rows,
// the slow-plot index, the state of the selection mouse, a rubber band for
// selecting and the equal-scales lock. The page window owns one scene for
// its lifetime and stores it as the body of a 2D page.
//
// Every list holds a reference to each object in it. An object belongs to
// one page list (equations to the equation list) and is in at most one
// selection list besides; an equation is never selected itself, its
// branches are. Walks over a list put its cursor back.
//
// Points, text boxes and images are of classes of later parts of the
// program (mvcursor, mvtextbox, mvimageobject); the scene reaches them
// through the member classes registered below. The key window
// (mvequationlistcontrol) is made and stored through the key hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "core/mvaxisobjectlist.h"
#include "core/mvdoublelist.h"
#include "core/mvstampmemo.h"
#include "expressions/mvequationlist.h"
#include "platform/win/winmetafile.h"
#include "scenes2d/mvaxis.h"
#include "scenes2d/mvgraphaxisrules.h"
#include "ui/mvresizeablerectangle.h"

class mvapplicationoptions;
class mvaxisobject;
class mvaxisobjectdrawoptions;
class mvconstantlist;
class mvequation;
class mvequationlistcontrol;
struct mvaxisthemestate;
class IDispatch;
class opstream;
class ipstream;

class mvgraphaxis : public mvaxis {
public:
    // Strings of the language module.
    static constexpr int ClearQuestionStringId = 6006;
    static constexpr int WarningCaptionStringId = 6000;
    // Code of "no equation" for the type and second codes.
    static constexpr int NoEquationCode = 99;

    // The lists whose classes come from later parts of the program.
    enum TMemberKind : int {
        POINT_MEMBERS = 0,
        TEXTBOX_MEMBERS = 1,
        IMAGE_MEMBERS = 2,
        MemberKindCount = 3,
    };
    // What the scene needs of such a class. Without a registration no member
    // of that list is written, and a record holding one fails to read with
    // MV_UNKNOWN_OBJECT_TYPE.
    struct TMemberClass {
        // A new empty member about to be read into the scene (a point of the
        // stored type id on the scene's points, a text box set up on the
        // grid; the type id is 0 for a list that stores none); null when it
        // cannot be made.
        mvobject* (*make)(mvgraphaxis& scene, int32_t typeId) = nullptr;
        // Whether an object of the list is of the class.
        bool (*isMember)(const mvobject& object) = nullptr;
        // After a member was read: binds it to the scene (a point takes the
        // grid snap; a text box is set up again on a scratch context).
        void (*bind)(mvgraphaxis& scene, mvobject& member) = nullptr;
    };
    // The key window, made and stored by its own class.
    struct TKeyHooks {
        // A new key window over the equation list, child of parent.
        mvequationlistcontrol* (*create)(mvequationlist& equations, TWindow* parent) = nullptr;
        void (*destroy)(mvequationlistcontrol* key) = nullptr;
        // The key's stored part.
        TStreamableBase* (*record)(mvequationlistcontrol* key) = nullptr;
        void (*refresh)(mvequationlistcontrol* key) = nullptr;
    };

    // A scene with the key window as a child of parent.
    explicit mvgraphaxis(TWindow* parent);
    // A scene without a key window.
    mvgraphaxis();
    // For reading: empty lists, no defaults and no key.
    explicit mvgraphaxis(StreamableInit);
    ~mvgraphaxis() override;

    // Copies the axes part and the settings; the lists and the key are
    // shared with the other scene. Returns this.
    mvgraphaxis& Assign(const mvgraphaxis& other);

    // mvaxis
    int Edit(TWindow* parent) override;
    mvaxis* Clone() const override;
    int Clear() override;
    int SetDefaultRanges() override;
    int ApplyRangeTexts() override;
    void SetAngleMode(int unit, int newPrecision) override;
    void SetDefaultAngleStep() override;
    void ZoomToFit() override;
    // Layout and painting (mvgraphaxislayout.cpp, mvgraphaxispaint.cpp).
    // Places the plot area and the key window in the client rectangle; a
    // null rectangle leaves the previous layout as it was.
    void Layout(TDC& dc, const TRect& client) override;
    // Grid, images, equations and objects clipped to the plot area, points
    // unclipped, text boxes; mode and drawMode go to every Draw.
    void Paint(TDC& dc, int mode, int drawMode) override;
    // The key drawn as text below the plot, for printing.
    void PaintKey(TDC& dc) override;
    TRect& GetKeyRect(TRect& out, TDC& dc) override;
    // The details of the current selected point and object, to the status bar.
    void UpdateStatusText() override;

    // Slow plotting (mvgraphaxisslowplot.cpp).
    // Draws the next piece of one slowly plotted equation straight onto dc.
    void SlowPlotTimerStep(TDC& dc);
    // Some equation, or else some object, waits to be drawn or is plotting.
    bool NeedsDeferredRedraw() const;
    void UpdateAllLoci();
    // Pending slow plots finish at once: 1.
    int ToggleSlowPlot(TDC& dc);
    // Plotting of the current object or equation pauses or resumes: 1.
    int PausePlot();
    // Plotting of the current object or equation finishes at once: 1.
    int FastForwardPlot();

    // Destroys the old key window and makes a new one over the equations.
    void CreateKeyControl(TWindow* parent);
    // The key redraws its rows from the equation list.
    void RefreshKey();
    void SetSquareFormat(int32_t lock);
    // Clear, then labels "t", "x", "t", "x": Clear's result.
    int ResetWithXTVariables();
    // Clear, then only the x axis shown: Clear's result.
    int ClearAndShowAxes();
    void ApplyPreferences(const mvapplicationoptions& preferences, int flags);

    // Equation-list pass-throughs.
    int PrepareEquations();
    // After an equation was appended under the same plot and no controlled
    // constant changed: the new equation alone, unless the list's
    // recalculation reached dependants, which may need preparing again.
    int PrepareAppendedEquation();
    int InvalidateEquations();
    void CollectConstants(mvconstantlist& constants);
    int GetEquationCount() const;
    mvequation* GetCurrentEquation() const;
    int GetCurrentEquationType() const;
    int GetCurrentEquationSecondCode() const;
    mvstring GetEquationsText() const;
    bool EditFunctionDefinitions(TWindow* window);
    int ShowEquationHistory(TWindow* window);
    int AddGradientFunction(TWindow* parent, TDC& dc);
    int AddReflectionInYEqualsX(TWindow* parent, TDC& dc);
    int ReEditAndReplot(TWindow* window);

    // Equation and page commands (mvgraphaxisequationcommands.cpp): 1 or
    // more done, 0 nothing done or cancelled, negative the equation list's
    // error.
    int AddEquation(TWindow* window, TDC& dc);
    int AddIntegralFunction(TWindow* window, TDC& dc);
    int EditCurrentEquation(TWindow* window);
    // The equation list's dialog; what it removed leaves the page with its
    // dependants.
    int ShowEquationList(TWindow* window);
    int EditStartupParameters(TWindow* window);
    // A differential equation or integral function that is current takes
    // its start points from the selected points: 1, the first failure, or 0
    // for another kind of equation or none.
    int SetStartPointsFromSelection(TDC& dc);
    // A named constant changed: every equation, object and point follows;
    // with flag the differential equations take the selected points again.
    void OnConstantChanged(TDC* dc, const mvstring& constantName, int flag);
    // One of the six appearance presets: 1, or 0 for an unknown theme.
    int ApplyTheme(int theme);
    // The look a theme changes, and giving it back.
    mvaxisthemestate GetThemeState() const;
    void RestoreThemeState(const mvaxisthemestate& state);
    // The selected and fifth colours of every equation and object contrast
    // with the page background.
    void ApplyContrastColours();

    // Hit testing (mvgraphaxishittest.cpp). Each puts back the cursors of
    // the lists it walks unless told otherwise.
    // The first unselected text box, point or image under the point, else
    // the last selected one hit; none when nothing is hit.
    mvaxisobject* HitTestTextBoxes(const TPoint& point);
    mvaxisobject* HitTestPoints(const TPoint& point, const mvaxisobject* ignore = nullptr);
    // Solver objects first; then the other objects and then the equations,
    // each searched cyclically from just after its list's cursor, so that
    // repeated clicks step through overlapping curves. For an equation the
    // branch hit is the answer. With keepCursor the lists' cursors stay on
    // what was found.
    mvaxisobject* HitTestObjects(const TPoint& point, const mvaxisobject* ignore, int keepCursor);
    // The images from the topmost (the last drawn).
    mvaxisobject* HitTestImages(const TPoint& point);

    // Selection and keys (mvgraphaxisselection.cpp).
    mvaxisobject* GetSelectedPoint() const;
    mvaxisobject* GetSelectedObject() const;
    void SetCurrentSelectedPoint(mvaxisobject* point);
    // Every object's selected flag follows its selection list; what changed
    // is redrawn at once in direct plotting. Text boxes only with a window.
    void ApplySelection(TWindow* window, TDC& dc);
    // Empties the four selection lists (the objects stay on the page).
    void ClearSelection();
    int SelectAll(TDC& dc);
    int SelectAllPoints(TDC& dc);
    int SelectAllScribbles(TDC& dc);
    // Adds the visible points and objects inside the selection band.
    void SelectInRectangle();
    // Escape: leaves a tool other than select (0), else clears the
    // selection (3: status and redraw).
    int CancelToolOrClearSelection(TDC& dc);
    int SetObjectsHidden(bool selectionOnly, bool show);
    // Tab: the next point becomes the selected one (2), 0 without points.
    int KeyDown(TDC& dc) override;
    // Arrow keys move the selected point between curves, then the point's
    // own key handling: result bits.
    int KeyChar(TDC& dc, int key) override;
    void ZoomAboutSelectedPoint(TPoint& pixel, bool zoomOut);

    // Points (mvgraphaxispoints.cpp). Flags of CreatePoint.
    enum : int {
        NEW_POINT_SELECTED = 0x1,
        NEW_POINT_KEEP_HOLD = 0x2,
        NEW_POINT_NOT_DRAWN = 0x4,
    };
    // Flags of MovePointToObject.
    enum : int {
        MOVE_UP = 0x1,
        MOVE_DOWN = 0x2,
        MOVE_ONTO_OBJECT = 0x4,
        MOVE_SAME_KIND = 0x8,
    };
    mvaxisobject* CreatePoint(TDC& dc, int state, mvaxisobject* parent, double x, double y, int flags);
    // 1 when two objects under the point intersect within five pixels of
    // it; unless testOnly the intersection point is added and selected.
    int AddIntersectionPointAt(TDC& dc, const TPoint& point, const mvaxisobject* ignore, double* outX,
                               double* outY, bool testOnly);
    // Removes every point that is not fixed, except keep.
    void DropUnfixedPoints(TDC& dc, const mvaxisobject* keep = nullptr);
    bool ReplaceParent(mvaxisobject* object, mvaxisobject* oldParent, mvaxisobject* newParent);
    int MovePointToObject(TDC& dc, mvaxisobject* object, int kind, int flags);

    // Objects built from the selection (mvgraphaxisconstruct.cpp).
    // A new object of the type id, its parents taken from the selection in
    // the order its type expects, completed in its dialog where it has one,
    // coloured, computed, drawn in the exclusive-or mode and added to the
    // page with its details in the results box: 1, or 0 when the type has
    // no class, the selection does not fit the type or the dialog was
    // cancelled (the page is then as it was).
    int AddObjectFromSelection(TWindow* window, TDC& dc, int typeId, int variant);
    // Transformations of shapes (mvgraphaxistransformations.cpp): the image
    // of the shape whose vertex is selected, under the transformation of the
    // type id (variant: the axis, or the shear or stretch), made through the
    // type-id factory, completed in its dialog where it has one, given its
    // own fixed vertex points and added to the page: 1, or 0 (no source
    // shape, no centre, mirror or vector where the kind needs one, a type
    // not built, a cancelled dialog; the page is then as it was).
    int AddTransformation(TWindow* window, TDC& dc, int typeId, int variant);
    // The next colour of the eight-colour cycle, by the number of objects
    // (scribbles left out) and equations.
    TColor GetNextObjectColour() const;
    // The object's details (else the current selected object's) to the
    // results box: 1, or 0 without an object.
    int DisplayInformation(mvaxisobject* object);

    // Object, shape and deletion commands (mvgraphaxisobjectcommands.cpp):
    // 1 or more done, 0 nothing done or cancelled, negative an error code.
    // The target, else the selected text box, the current point (its shape
    // when that is selected too) or the current object, in its own dialog.
    int EditObject(TWindow* window, TDC& dc, mvaxisobject* target);
    int EditDrawOptionsOfSelection(TWindow* window, mvaxisobject* target);
    // The current point goes onto the current object.
    int AttachToObject(TDC& dc);
    // A new point on the object (else the current object, else free), its
    // co-ordinates typed in its dialog.
    int AddPoint(TWindow* window, TDC& dc, mvaxisobject* object, double x, double y);
    // Deletes the object (a branch stands for its equation) with every
    // dependant; with ask, the user confirms when something depends on it.
    int DeleteObject(mvaxisobject* target, bool ask);
    // Deletes the selection, asking once; then the point at the point
    // list's cursor becomes the selected one. 0 when the user said No.
    int DeleteSelection();
    int SetTracePoints(TDC& dc, bool remove);
    int AddShape(TWindow* window, TDC& dc);
    // Ungroups the current point's shape (its points stay), or groups the
    // selected points into a new shape, or extends a shape two of three
    // selected points are neighbouring vertices of.
    int GroupOrUngroupShape(TDC& dc, bool ungroup);
    int AddEquallySpacedPoints(TWindow* window, TDC& dc);
    // MV_POINT_IN_OTHER_DATA_SET when a selected point is a vertex already.
    int ConvertToDataSet(TDC& dc);
    int AddDataSet(TWindow* window, TDC& dc);
    // New vertex points from the shape's valid coordinate pairs in place of
    // the old ones (a transformation image's are fixed, part of the image).
    void RebuildShapeVertices(TDC& dc, mvaxisobject* shape, bool redraw);
    // Every shape among the object's dependants takes its vertices anew.
    void RefreshDependentShapes(TDC& dc, mvaxisobject* object, bool redraw);

    // Read-outs, colours and selection commands (mvgraphaxisreadouts.cpp,
    // mvgraphaxisselectioncommands.cpp).
    int ShowScalarProduct();
    int ShowAngleBetween();
    void SolvePointOnCurve(TDC& dc, int mode);
    void SolvePointAtIntersection(TDC& dc);
    // With points selected the selected point moves to the solution near it;
    // otherwise a solver object (mode 0 f(x)=0, 1 f'(x)=0, 2 f(x)=g(x); or
    // the intersection of two objects) is added for the selected objects.
    void SolveEquation(TDC& dc, int mode);
    void SolveIntersection(TDC& dc);
    // kind 0 the current equation, 1 all but the current one, 2 all, after
    // the user confirms: true when equations were deleted.
    bool DeleteEquations(int kind);
    void ApplyToSelection(const mvaxisobjectdrawoptions& options, int mask);
    int AnimateSelection(TWindow* parent);
    // MV_POINT_IN_OTHER_DATA_SET when a selected point is another data
    // set's (nothing is added then).
    int AddToDataSet();
    int BestFitToData(TDC& dc);
    int InsertPicture(TWindow* parent);
    // The picture file chosen in the Insert Image dialog; empty after Cancel.
    static mvstring ChoosePictureFile(TWindow* parent);
    int InsertImage(const mvstring& source, const TPoint* pixel, int flag);
    int InsertImageAt(const mvstring& source, const TPoint* pixel);
    // A pasted or dropped picture at the world point under a pixel (the
    // centre of the view without one): a bitmap, copied (flag 1 leaves its
    // alpha out), or an enhanced metafile, which the picture takes over.
    int InsertImage(HBITMAP bitmap, const TPoint* pixel, int flag);
    int InsertImageAt(HENHMETAFILE metafile, const TPoint* pixel);
    int AddTextBox(TWindow* parent, TDC& dc);
    TColor GetNextTransformationColour() const;
    TColor GetNextDataSetColour() const;

    // Every branch of the equation leaves the selected objects.
    void DeselectBranches(const mvequation& equation);

    // Tables of values and data sets from the selected curve
    // (mvgraphaxistableofvalues.cpp): 1 when done, 0 when nothing is
    // selected or the dialog was cancelled, or the evaluator's code of the
    // first range text that failed.
    int ShowTableOfValues(TWindow* parent);
    int CreateDataSetFromCurve(TWindow* parent, TDC& dc);

    // Questions about the selection for the command enablers
    // (mvgraphaxisqueries.cpp); none changes anything.
    int GetSelectedTypeId(int index) const;
    int GetSelectedPointParentTypeId(int index) const;
    void CountSelectedStyles(int& withPointStyle, int& withFill) const;
    int CanTrace(int want) const;
    bool CanFindAreaBetween() const;
    bool CanTransform(int typeId) const;
    int FindYEqualsXLine() const;
    bool CanBisect() const;
    bool CanDrawTangent() const;
    bool CanSolveIntersection() const;
    bool CanAnimateSelection() const;

    // Command availability and the context menu
    // (mvgraphaxiscommandavailability.cpp, mvgraphaxiscontextmenu.cpp).
    // Answers of IsCommandAvailable.
    enum : int {
        COMMAND_UNAVAILABLE = 0,
        COMMAND_AVAILABLE = 1,
        COMMAND_CHECKED = 3,
    };
    // Flags of AddMenuItemToCommandBar.
    enum : int {
        MENU_ITEM_BUTTON = 0,
        MENU_ITEM_SEPARATOR = 0x800,
    };
    // Whether the page command applies to the selection (COMMAND_...), with
    // its caption: the command's string (id + 10000), or another caption
    // that suits the selection. Without an application object: 0. The rule
    // is the one the command's row of the page's command table names: the
    // page hands it in.
    int IsCommandAvailable(mvgraphrule rule, int commandId, mvstring& caption);
    // Adds every command that available (the page's rows) offers, group by
    // group, to the popup command bar (a dispatch interface of the
    // command-bar component), each group after the first starting with a
    // separator line.
    void UpdateCommandBars(IDispatch* popup,
                           const std::function<int(int command, mvstring& caption)>& available);
    // Every command that menu may hold (0: a group line).
    static std::span<const int> ContextMenuCommands();
    // One entry of the bar's controls: a separator placeholder (flags
    // MENU_ITEM_SEPARATOR, added only when the last control is not one
    // already) or a button with the id and text; true when added.
    static bool AddMenuItemToCommandBar(IDispatch* bar, int flags, int id, const mvstring& text);
    // A context menu of the commands in order (MenuSeparatorRequest asks
    // for a line before the next group), each added when available says so
    // with the caption it gives; placeholders then become group starts.
    static constexpr int MenuSeparatorRequest = 0;
    static void FillContextMenu(IDispatch* popup, std::span<const int> commands,
                                const std::function<int(int command, mvstring& caption)>& available);

    // The mouse of every tool (mvgraphaxismouse.cpp): result bits.
    int MouseEvent(TWindow& page, TDC& dc, UINT message, UINT keys, TPoint point) override;
    // Button down of the point, segment, vector and circle tools: 0 outside
    // the plot area, else 1.
    int AddPointWithTool(TDC& dc, UINT keys, const TPoint& point, int tool);

    // Registration; each returns what it replaces.
    static TMemberClass SetMemberClass(TMemberKind kind, const TMemberClass& memberClass);
    static TKeyHooks SetKeyHooks(const TKeyHooks& hooks);
    // The 2D graph page's axes dialog.
    static DialogRunner<mvgraphaxis> SetGraphDialogRunner(DialogRunner<mvgraphaxis> runner);

    mvequationlist equations;
    mvaxisobjectlist objects;
    mvaxisobjectlist points;
    mvdoublelist textBoxes;
    mvdoublelist images;
    mvaxisobjectlist selectedObjects;
    mvaxisobjectlist selectedPoints;
    mvdoublelist selectedTextBoxes;
    mvdoublelist selectedImages;
    mvequationlistcontrol* key = nullptr; // belongs to the page window
    int32_t keyRows = 3;
    int32_t slowPlotIndex = 0;
    // State of the selection mouse.
    struct TMouseState {
        int32_t dragging = 0;
        int32_t multiSelectWithoutShift = 0;
        int32_t clickedPointWasSelected = 0;
        int32_t dragStarted = 0;
        int32_t downX = 0;
        int32_t downY = 0;
    } mouse;
    mvresizeablerectangle selectionBand;

    DECLARE_STREAMER(mvgraphaxis, 4);

private:
    // The contrast colour each object of the equations and objects lists was
    // last given, by position.
    mvstampmemo<TColor> contrastGiven_;
    TColor contrastOfLastPass_;
    // The equations CollectConstants found without constants, by position.
    mvstampmemo<bool> equationsWithoutConstants_;

    // Layout: the client rectangle shares the page with the key window.
    void LayOutBesideKey(TDC& dc, const TRect& given);
    void MakeClientSquare();
    // Fits the x range square to the plot until the layout settles.
    void SettleSquare(TDC& dc);
    void MoveKeyWindow(TDC& dc, const TRect& keyRect);
    // The object or equation that the pause and fast-forward commands act on.
    mvaxisobject* PlotCommandTarget() const;
    // Gives a new picture the grid and appends it to the images: 1, or 0
    // without a picture.
    int AppendImage(mvaxisobject* image);

    // Empties the nine lists.
    void RemoveAllObjects();
    bool HasEquationsObjectsOrPoints() const;
    // The range texts of the default-range table for the current equation.
    void LoadDefaultRangeTexts();
    // Widens the ranges to show every shape, when the objects hold one.
    void WidenToShapes();
    // The mouse, step by step (mvgraphaxismouse.cpp).
    int MouseMoveWithTool(TWindow& page, TDC& dc, UINT keys, const TPoint& point, int tool, bool direct);
    int DragSelection(TWindow& page, TDC& dc, UINT keys, const TPoint& point, bool direct);
    int HoverWithSelectTool(TWindow& page, TDC& dc, UINT keys, const TPoint& point);
    int DragToolMove(TDC& dc, UINT keys, const TPoint& point, int tool);
    void ShowDrawingCursor(TDC& dc, UINT keys, const TPoint& point, const mvaxisobject* object,
                           const mvaxisobject* drawn);
    int EraseAt(TDC& dc, const TPoint& point, bool textBoxesToo);
    int LeftButtonDownWithTool(TWindow& page, TDC& dc, UINT keys, const TPoint& point, int tool, bool direct);
    int SelectionClick(TWindow& page, TDC& dc, UINT keys, const TPoint& point, bool direct);
    void SelectClickedPoint(TDC& dc, UINT keys, mvaxisobject& clicked);
    mvaxisobject* AddVertexOnEdge(TDC& dc, mvaxisobject& shape, const TPoint& point, double x, double y);
    int LeftButtonUpWithTool(TWindow& page, TDC& dc, UINT keys, const TPoint& point, int tool, bool direct);
    bool ClickWithViewTool(const TPoint& point, int tool);
    int FinishDrawnObject(TDC& dc, UINT keys, const TPoint& point);
    int DeselectClicked(TWindow& page, TDC& dc, UINT keys, const TPoint& point, bool direct);
    int DoubleClick(TWindow& page, TDC& dc, UINT keys, const TPoint& point);
    int HandOver(TWindow& page, TDC& dc, UINT message, UINT keys, const TPoint& point, int tool);
    // The mouse has moved three device pixels from the button-down point.
    bool MovedFarEnough(const TPoint& point) const;
    // The curve beside the point's parent in the direction (up: larger
    // values), along y for curves of x and along x for curves of y.
    mvaxisobject* FindAdjacentCurve(mvaxisobject& point, mvaxisobject& parent, int kind, bool upward,
                                    bool sameKind);
    // A new shape, data set or group joins the page's objects, selected.
    void AddSelectedShape(mvaxisobject* shape);
    // Persistence, one list at a time.
    void WriteMembers(opstream& os, const mvdoublelist& list, TMemberKind kind) const;
    void WriteObjects(opstream& os) const;
    int ReadEquations(ipstream& is, uint32_t version);
    // How the members of one list are read.
    struct TMemberRead {
        TMemberKind kind;
        bool typeIdStored;        // a new member's type id precedes it
        bool attachBeforeReading; // a new member gets the grid before its body
        bool attachAfterReading;  // every member gets the grid once read
        mvdoublelist* list;
        mvdoublelist* selection;
    };
    int ReadMembers(ipstream& is, const TMemberRead& read);
    int ReadObjects(ipstream& is, uint32_t version);
    int ReadTextBoxes(ipstream& is, uint32_t version);
    int ReadKey(ipstream& is, uint32_t version);
    void WriteKey(opstream& os) const;
};
