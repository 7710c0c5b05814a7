// mvdirectx3dgraphaxis: the model of one 3D page. It owns the axes box
// (grid), the grid snap, the four typed object lists (equations, points,
// other objects, text boxes), the key (a list control of the equations),
// the camera, arcball, lighting and colours. The page window drives it: the
// device life cycle and the frame (mvdirectx3dgraphaxisview.cpp), keys,
// results and command states (mvdirectx3dgraphaxiskeys.cpp), commands and
// point placement (mvdirectx3dgraphaxiscommands.cpp); here are the model,
// selection, deletion of equations, colours, texts and the record.
//
// Every walk over a list keeps the list's cursor; the selected point,
// object and text box are the selected entries at the lists' cursors.
//
// The mouse (picking, dragging, the tools) is in mvdirectx3dgraphaxismouse.cpp,
// construction from the selection in mvdirectx3dgraphaxisconstruct.cpp.
// Shapes and text boxes come with their own classes, which the commands make
// through the 3D factory (a command answers 0 while the class is missing).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "core/mvobject.h"
#include "core/mvplotstate.h"
#include "core/mvstring.h"
#include "platform/com/oleauto.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/d3dx9math.h"
#include "platform/owl/TColor.h"
#include "platform/owl/TPoint.h"
#include "platform/owl/TRect.h"
#include "scene3d/mv3daxisobjectlist.h"
#include "scene3d/mv3dequationlist.h"
#include "scene3d/mv3dgridsnap.h"
#include "scene3d/mvarcball.h"
#include "scene3d/mvdirectx3dgraphaxisrules.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "scene3d/mvlightingoptions.h"

class mv3dcursor;
class mv3dequation;
class mv3dequationlistcontrol;
class mv3dgroupobject;
class mvapplicationoptions;
class mvaxisobjectdrawoptions;
class mvconstantlist;
class TWindow;

class mvdirectx3dgraphaxis : public mvobject {
public:
    // viewFlags bits.
    enum : int32_t { KEY_SHOWN = 0x4, KEY_BELOW = 0x8, KEY_RIGHT = 0x10, DEFAULT_VIEW_FLAGS = 15 };
    // Key results: 2 set the view up and render, 4 rebuild the device
    // objects and render.
    enum : int { RESULT_VIEW = 0x2, RESULT_REBUILD = 0x4 };
    // Mouse results: 1 details, status and an undo step, 2 redraw, 4
    // recompute and redraw.
    enum : int { MOUSE_DETAILS = 0x1, MOUSE_REDRAW = 0x2, MOUSE_RECOMPUTE = 0x4 };
    // Command states.
    enum : int { STATE_DISABLED = 0, STATE_ENABLED = 1, STATE_CHECKED = 3 };
    // Kinds of DeleteEquation.
    enum : int { DELETE_CURRENT = 0, DELETE_ALL_BUT_CURRENT = 1, DELETE_ALL = 2 };
    // A group mark of AddCommandBarControl.
    static constexpr int GROUP_MARK = 0x800;
    static constexpr int DefaultKeyRows = 3;
    static constexpr double DefaultTransparency = 40.0;
    // The eye moves in and out by these factors, within these distances.
    static constexpr float EyeInFactor = 0.952381f;
    static constexpr float EyeOutFactor = 1.05f;
    static constexpr float NearestEye = 0.01f;
    static constexpr float FarthestEye = 10000.0f;
    // A new scene's eye: far enough back that the turned standard view
    // shows the whole box, its nearest corner and the x axis's numbers
    // below it included, within the view's 45-degree field of view.
    static constexpr float DefaultEyeDistance = 5.0f;
    // One turn of an Alt key: 5 degrees.
    static constexpr float KeyTurn = 0.0872665f;

    // Every member at its default, no key control.
    mvdirectx3dgraphaxis();
    // The same, then the key control as a child of parent.
    explicit mvdirectx3dgraphaxis(TWindow* parent);
    explicit mvdirectx3dgraphaxis(StreamableInit);
    // The key control stays: the page window's children go with it.
    ~mvdirectx3dgraphaxis() override;
    // A working copy (the axes sheet's): every setting by value, the object
    // lists and the lights shared, no key control of its own.
    mvdirectx3dgraphaxis& operator=(const mvdirectx3dgraphaxis& source);
    mvdirectx3dgraphaxis(const mvdirectx3dgraphaxis&) = delete;

    // mvobject
    // One step of the arcball's spin.
    void Recalculate() override;
    // The 3D axes settings sheet: its result (1 for OK, then the key is
    // refreshed), 2 when the sheet cannot be made.
    int Edit(TWindow* parent, mvstring& caption) override;

    // The model (mvdirectx3dgraphaxis.cpp)
    void CreateKeyControl(TWindow* parent);
    mv3dcursor* GetSelectedPoint() const;
    mv3daxisobject* GetSelectedObject() const;
    mv3daxisobject* GetSelectedTextBox() const;
    mv3dequation* GetCurrentEquation() const;
    void CountSelectedStyles(int* withPointOptions, int* filled) const;
    // The shape most of the selected points belong to, or null.
    mv3daxisobject* GetGroupOfSelectedPoints() const;
    void CollectConstants(mvconstantlist* list);
    void GetNextObjectColour(TColor* out) const;
    void GetContrastColour(TColor* out) const;
    int SelectAll();
    int SelectAllPoints();
    // The equation at the cursor of `equations` alone becomes the selection
    // (its row chosen in the key), with its details shown; 0 without one.
    int SelectCurrentEquation();
    int SetObjectsHidden(bool selectedOnly, bool show);
    bool DeleteEquation(int kind);
    void SetDrawOptionsOfSelection(const mvaxisobjectdrawoptions* options, int mask);
    int EditDrawOptionsOfSelection(TWindow* parent, mv3daxisobject* object);
    void ApplyDefaultAppearance();
    // Every 3D equation takes the page's transparency switch and percentage.
    void ApplyTransparency();
    void ApplyPreferences(const mvapplicationoptions& preferences, int flags);
    void SetGridSnapStep(double step);
    int AnimateSelectedObject(IDirect3DDevice9* device, TWindow* parent);
    int ToggleCoordinateBox();
    int EditGridSnap(TWindow* parent);
    int ShowEquationHistory(TWindow* parent);
    void OnConstantChanged(IDirect3DDevice9* device, const mvstring& name);
    void ShowSelectedDetails();
    int ShowDetailsInResultsBox(mv3daxisobject* object);
    mvstring CopyEquationsText() const;

    // The device life cycle, frame and view (mvdirectx3dgraphaxisview.cpp)
    HRESULT OneTimeSceneInit(IDirect3DDevice9* device);
    HRESULT InitDeviceObjects(IDirect3DDevice9* device);
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device);
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device);
    HRESULT DeleteDeviceObjects(IDirect3DDevice9* device);
    HRESULT FinalCleanup(IDirect3DDevice9* device);
    HRESULT OnLostDevice();
    HRESULT OnResetDevice();
    // Label fonts n times their size around a picture n times the view,
    // and back.
    HRESULT RestoreTextFonts(IDirect3DDevice9* device, int scale);
    HRESULT InvalidateTextFonts(IDirect3DDevice9* device);
    HRESULT FrameMove(IDirect3DDevice9* device);
    HRESULT Render(IDirect3DDevice9* device);
    HRESULT RenderFrame(IDirect3DDevice9* device) { return Render(device); }
    void ResizeView(const TRect* clientRect);
    void RecalculateAll(int angleUnit, int precision);
    void SetXYZOrientation();
    void SetXYOrientation();
    void ToggleBoundingBox();
    void ToggleGrid();
    void ZoomInAt(const D3DXVECTOR3* valuePoint, int axes);
    void ZoomOutAt(const D3DXVECTOR3* valuePoint, int axes);
    int UndoZoom();
    // Whether Undo Zoom would change the view: a zoom was saved and the
    // ranges now differ from the saved ones.
    bool CanUndoZoom() const;
    // One wheel notch: every axis zoomed about the value under the point,
    // or about the middle of the ranges when the point is off the box.
    void ZoomWheel(IDirect3DDevice9* device, const TPoint& point, bool in);
    void EqualRanges();
    void EqualAspect();
    void AutoScale();
    bool SlowPlotTimerStep() const;
    int FinishSlowPlots();
    int Replot(TWindow* parent);
    int FinishPlotting();
    int TogglePausePlotting();
    // The world transform of the frame: z mirrored, then the arcball.
    D3DXMATRIX WorldMatrix() const;

    // Keys, results and command states (mvdirectx3dgraphaxiskeys.cpp)
    int OnKeyDown(IDirect3DDevice9* device, int key, int repeat, int flags);
    int OnKeyUp(IDirect3DDevice9* device, int key, int repeat, int flags);
    int HandleRotationKey(IDirect3DDevice9* device, int key, int repeat, int flags);
    // The cursor resource of a tool: the drag cursors of tool 15, the
    // arrow (0) for tool 0, -1 to leave the cursor for other tools.
    int GetToolCursor(int tool) const;
    bool ShowScalarProduct();
    int ShowAngleBetween();
    // The state the rule gives the command now, with its caption (the rule
    // the command's row of the page's command table names, handed in by
    // the page).
    int GetCommandState(mv3drule rule, int commandId, mvstring* caption);
    int GetTransformationSelection(int typeId, int variant, mv3daxisobject** shape, mv3daxisobject** object,
                                   mv3dcursor** point);
    bool CanFindArea();

    // Commands and point placement (mvdirectx3dgraphaxiscommands.cpp)
    int EnterEquation(TWindow* page);
    int EditEquation(TWindow* page);
    int ManageList(TWindow* page);
    int EnterShape(TWindow* page);
    int EditObject(TWindow* page, mv3daxisobject* object);
    int DeleteObject(mv3daxisobject* object, bool ask);
    int DeletePoint(mv3dcursor* point);
    int DeleteObjectsCommand();
    int SetDefaultScales();
    void SetDefaultRanges();
    int ApplyColourScheme(int scheme, int keepFonts);
    // The colour scheme a Background command (Dark, Medium, Light) applies;
    // -1 for any other command.
    static int BackgroundSchemeOf(int command);
    // Whether the page shows the scheme's background colour.
    bool ShowsSchemeBackground(int scheme) const;
    // Fills a popup bar's controls collection with the commands that
    // available (the page's rows) offers, separators between non-empty
    // groups.
    void FillContextCommandBar(IDispatch* controls,
                               const std::function<int(int command, mvstring& caption)>& available);
    // Every command that menu may hold (0 ends a group).
    static std::span<const int> ContextMenuCommands();
    bool AddCommandBarControl(IDispatch* controls, int kind, int id, const mvstring& caption);
    int EnterCoordinates(TWindow* parent, mv3daxisobject* object, double x, double y, double z);
    int AttachPointToObject(mv3daxisobject* target, int kind, int flags);
    int AddTextBox(TWindow* parent);
    // The shape's vertex points made afresh at its vertices; nothing for
    // null.
    void RebuildShapePoints(mv3dgroupobject* shape);

    // The mouse (mvdirectx3dgraphaxismouse.cpp)
    // A left-button or move message under the application's tool: result
    // bits 1 details and status, 2 redraw, 4 recompute.
    int HandleMouse(TWindow* page, IDirect3DDevice9* device, UINT message, UINT keys, const TPoint* point);
    // The pick ray in the axes cube's space, direction of unit length: 1, or
    // 0 when an output or the device's transforms are missing.
    int GetPickRay(IDirect3DDevice9* device, const TPoint* point, D3DXVECTOR3* origin,
                   D3DXVECTOR3* direction) const;
    // The object under the point (an equation as its current branch), or
    // null; the selection stays.
    mv3daxisobject* PickObject(IDirect3DDevice9* device, const TPoint* point);
    // The middle of the ray's stretch inside the axes cube, in axes values:
    // 1, or 0 when the ray misses the cube.
    int GetPointInAxesBox(IDirect3DDevice9* device, const TPoint* point, D3DXVECTOR3* values);

    // Construction from the selection (mvdirectx3dgraphaxisconstruct.cpp)
    // The object of the type id wired to the selection: 1 added, 0 when
    // the factory does not make the type or its dialog was cancelled.
    int ConstructFromSelection(TWindow* page, int typeId, int variant);
    // A transformation (531 to 534) of the selected shape: 1 added, else 0.
    int AddTransformation(TWindow* page, int typeId, int variant);
    // The selected point onto the selected object (an equation's current
    // branch): the attachment's result, 0 without an object.
    int AttachToObject();
    // The selected points grouped into a shape, or the selected shape
    // ungrouped: 1 done, 0 nothing done.
    int GroupOrUngroupShape(bool ungroup);

    mv3dequationlistcontrol* GetKeyControl() const { return keyControl; }

    mvdirectx3dgrid grid;
    mv3dgridsnap gridSnap;
    mv3dequationlist equations;
    mv3daxisobjectlist points;
    mv3daxisobjectlist objects;
    mv3daxisobjectlist textBoxes;
    mv3dequationlistcontrol* keyControl = nullptr;
    int32_t keyRows = DefaultKeyRows;
    mvarcball arcball;
    TRect viewRect;
    TColor backgroundColour = TColor::Black;
    bool transparencyEnabled = false;
    double transparencyPercent = DefaultTransparency;
    D3DXVECTOR3 eye{0.0f, 0.0f, -DefaultEyeDistance};
    mvlightingoptions lighting;
    int32_t viewFlags = DEFAULT_VIEW_FLAGS;
    bool pointMoved = false;
    bool noShiftMultiSelect = false;
    bool pressedOnSelected = false;
    bool buttonDown = false;
    TPoint buttonDownPoint;
    double savedRanges[6] = {};
    bool zoomSaved = false;

    DECLARE_STREAMER(mvdirectx3dgraphaxis, 3);

private:
    // The mouse's steps (mvdirectx3dgraphaxismouse.cpp).
    int MouseMove(IDirect3DDevice9* device, int tool, UINT keys, const TPoint& point);
    int LeftButtonDown(TWindow* page, IDirect3DDevice9* device, int tool, UINT keys, const TPoint& point);
    int LeftButtonUp(IDirect3DDevice9* device, int tool, const TPoint& point);
    int DoubleClick(TWindow* page, IDirect3DDevice9* device, int tool, const TPoint& point);
    int ForwardMouse(IDirect3DDevice9* device, UINT message, UINT keys, const TPoint& point);
    void DragSelectedPoint(IDirect3DDevice9* device, const TPoint& point);
    void PlacePoint(IDirect3DDevice9* device, const TPoint& point);
    int EraseAt(IDirect3DDevice9* device, const TPoint& point);
    void Select(mv3daxisobject* picked);
    void DeselectEverything();
    // A new object's colours, recalculation and list (construct.cpp).
    void AddConstructed(mv3daxisobject* object);
    void AddHeadPoint(mv3daxisobject* vector);
    // Removes one equation's dependants from the page and detaches it;
    // removes it from the list too when asked.
    void DeleteOneEquation(mv3dequation* equation, bool remove);
    // The page's four lists as RemoveDependents takes them.
    void RemoveDependentsOf(mvaxisobject* object);
    // The images among the object's dependants build afresh from their
    // sources, after a change of vertices, with new vertex points.
    void RebuildDependentShapes(mv3daxisobject* object);
    // Saves the grid's ranges for undo zoom.
    void SaveRanges();
    // Where the key is not shown or not made: no layout of the key.
    void PlaceKey(int marginX, int marginY);
};
