// mvstatisticsaxis: the scene of a statistics page. To the axes base it adds
// the page's content in four owning lists (data sets, the objects built on
// them, text boxes and the selected text boxes) and its key, which is not
// drawn but made of two list windows beside or below the plot: one over the
// data sets, one over the objects. The current data set and the current
// object are the cursors of their lists, so whatever is appended, clicked
// in a key list or selected with the mouse becomes current.
//
// The model, layout, painting, axis modes, colours and record are in
// mvstatisticsaxis.cpp; the mouse, keys and selection in
// mvstatisticsaxismouse.cpp; the add commands in
// mvstatisticsaxisadd.cpp; editing, deleting and ordering in
// mvstatisticsaxisedit.cpp; command states and the context menu in
// mvstatisticsaxisstates.cpp; reports and fitting in
// mvstatisticsaxisreports.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/mvaxisobjectlist.h"
#include "core/mvdoublelist.h"
#include "scenes2d/mvaxis.h"
#include "statistics/data/mvstatisticsaxisrules.h"

class IDispatch;
class mvapplicationoptions;
class mvaxisobjectdrawoptions;
class mvdatalistcontrol;
class mvgroupeddatasetobject;
class mvstatisticsobjectlistcontrol;
class mvtextbox;

class mvstatisticsaxis : public mvaxis {
public:
    // Control ids of the key lists.
    static constexpr int DataListControlId = 5180;
    static constexpr int ObjectListControlId = 5181;
    static constexpr int32_t DefaultKeyRows = 3;
    // Answers of GetCommandState.
    enum : int {
        COMMAND_UNAVAILABLE = 0,
        COMMAND_AVAILABLE = 1,
        COMMAND_CHECKED = 3,
    };
    // Result bits of the mouse and key operations: the page changed (undo
    // step), redraw, recompute.
    enum : int {
        RESULT_CHANGED = 1,
        RESULT_REDRAW_SCENE = 2,
        RESULT_RECALCULATE = 4,
    };
    // Tools of the application's tool word that this scene handles itself.
    enum : int {
        TOOL_SCRIBBLE = 20,
        TOOL_ERASE = 21,
    };
    // Flags of AddMenuItem (those of a Windows menu entry).
    enum : int {
        MENU_BUTTON = 0,
        MENU_POPUP = 0x10,
        MENU_SEPARATOR = 0x800,
    };
    static constexpr int ColourSchemeCount = 6;

    // A scene bound to its page window (the key lists become its children).
    explicit mvstatisticsaxis(TWindow* page);
    // A scene without key lists.
    mvstatisticsaxis();
    // For reading: the axes part and four empty lists only.
    explicit mvstatisticsaxis(StreamableInit);
    // The key lists are child windows of the page, which destroys them.
    ~mvstatisticsaxis() override;

    // The axes part; the four lists and the key are shared with the other
    // scene. Returns this.
    mvstatisticsaxis& Assign(const mvstatisticsaxis& other);

    // mvaxis
    // The statistics axes sheet; on OK both key lists are refilled.
    int Edit(TWindow* parent) override;
    mvaxis* Clone() const override;
    void Layout(TDC& dc, const TRect& client) override;
    // Grid, then the objects in list order (unclipped), then the text boxes
    // clipped to the plot.
    void Paint(TDC& dc, int mode, int drawMode) override;
    // The key is made of windows: nothing to paint, no rectangle.
    void PaintKey(TDC& dc) override;
    TRect& GetKeyRect(TRect& out, TDC& dc) override;
    int MouseEvent(TWindow& page, TDC& dc, UINT message, UINT keys, TPoint point) override;
    // Tab and the arrow keys go to the current object.
    int KeyDown(TDC& dc) override;
    int KeyChar(TDC& dc, int key) override;
    void SetDefaultLabels() override;
    // The language's ranges (with an application of the program's own),
    // then ZoomToFit.
    int SetDefaultRanges() override;
    void SetAngleMode(int unit, int newPrecision) override;
    // Fits the ranges to the objects with nice bounds; a page whose only
    // object is a diagram or distribution takes that object's axis titles.
    void ZoomToFit() override;
    void UpdateStatusText() override;

    // Model (mvstatisticsaxis.cpp).
    // Replaces the key lists by new ones, children of the page window.
    void BindToPage(TWindow* page);
    mvgroupeddatasetobject* GetCurrentDataSet() const;
    mvaxisobject* GetCurrentObject() const;
    bool HasObjects() const { return MemberCountOf(objects) > 0; }
    void RefillKeyLists();
    // The five axis modes: titles, and on a page without objects the
    // mode's ranges. 1.
    int SetupFrequencyAxes();
    int SetupCumulativeFrequencyAxes();
    int SetupProbabilityAxes();
    int SetupDensityAxes();
    int SetupPercentageAxes();
    void UpdateAxisTitlesFromDataSet();
    // The colour of a new object by the number already on the page.
    void NextPaletteColour(TColor& colour, bool pastel) const;
    // Schemes 0 to 5: 1; any other changes nothing: 0.
    int ApplyColourScheme(unsigned scheme);
    // Every object's selected and fifth colours contrast with the background.
    void RestyleObjects();
    void ApplyOutputSettings(const mvapplicationoptions& preferences, int flags);
    // Prepare / Invalidate(0) on every object while the results stay
    // positive: the last result (1 for none).
    int UpdateObjects();
    int InvalidateObjects();

    // Mouse, keys and selection (mvstatisticsaxismouse.cpp).
    // Escape: leaves a tool other than select (0), else clears the
    // selection (3).
    int ClearSelection(TDC& dc);
    mvtextbox* TextBoxAt(const TPoint& point) const;
    // Each text box's selected flag follows the selected-text-box list.
    void SyncTextBoxSelection(TWindow* page, TDC& dc);
    // The current object, which the key list and the status bar show and
    // the object commands take, is the one object drawn selected (a page
    // read from a file or a step).
    void SelectCurrentObjectAlone();

    // Adding (mvstatisticsaxisadd.cpp): 1 when added.
    int AddRawDataSet(TWindow* page);
    int AddGroupedDataSet(TWindow* page);
    int AddDistribution(TWindow* page);
    int AddNormalApproximation();
    int AddPoissonApproximation();
    int AddProbabilityCalculation(TWindow* page);
    int AddHistogram(TWindow* page);
    int AddProbabilityByArea(TWindow* page);
    int AddCumulativeFrequency(TWindow* page);
    int AddCumFreqMeasurement(TWindow* page);
    int AddBoxAndWhisker(TWindow* page, bool manual);
    int AddLineGraph(TWindow* page);
    int AddMovingAverage(TWindow* page);
    int AddDotPlot(TWindow* page);
    int AddSampleMeans(TWindow* page);
    int AddMeanPlusMinusThreeSD();
    void AddTextBox(TWindow* page, TDC& dc);

    // Editing, deleting, ordering and selecting (mvstatisticsaxisedit.cpp).
    int EditCurrentDataSet(TWindow* page);
    int GroupRawData(TWindow* page);
    int DeleteCurrentDataSet();
    int SetDiscretePlotting(bool on);
    void SelectDataSetOfCurrentObject();
    int EditSelectedObject(TWindow* page, TDC& dc);
    int EditDrawOptions(TWindow* page, mvaxisobject* object);
    void ApplyDrawOptions(const mvaxisobjectdrawoptions& options, int mask);
    // 1 when deleted; 0 without an object or when the user said No.
    int DeleteObjectWithDependants(mvaxisobject* object, bool ask);
    int DeleteSelection();
    int ShowObjects(bool selectedOnly, bool show);
    int ChangeObjectOrder(int which);
    int AnimateSelectedObject(TWindow* page);
    int SelectAll(TDC& dc);
    int SelectAllScribbles(TDC& dc);

    // Command states and the context menu (mvstatisticsaxisstates.cpp): the
    // state the rule gives the command now, with its caption (the rule its
    // row of the page's command table names, handed in by the page); the
    // menu's entries as available (the page's rows) answers.
    int GetCommandState(mvstatisticsrule rule, int commandId, mvstring& caption);
    void BuildContextMenu(IDispatch* popup,
                          const std::function<int(int command, mvstring& caption)>& available);
    // Every command that menu may hold.
    static std::vector<int> ContextMenuCommands();
    // popupEntries: the submenu's entries (id, caption) for MENU_POPUP.
    bool AddMenuItem(IDispatch* popup, int flags, int commandId, const mvstring& caption,
                     const std::vector<std::pair<int, mvstring>>& popupEntries = {});

    // Reports and fitting (mvstatisticsaxisreports.cpp).
    int FitDistributionToData();
    int ShowStatisticsBox(TWindow* page);
    int ShowTableOfStatistics();
    int ShowStemAndLeaf();
    int ShowChiSquaredTest();
    // The chi-squared table of the current data set against the current
    // distribution; empty when either is missing.
    mvstring ChiSquaredText();

    mvdoublelist dataSets;
    mvaxisobjectlist objects;
    mvaxisobjectlist textBoxes;
    mvaxisobjectlist selectedTextBoxes;
    mvdatalistcontrol* dataSetControl = nullptr;            // belongs to the page window
    mvstatisticsobjectlistcontrol* objectControl = nullptr; // belongs to the page window
    int32_t keyRows = DefaultKeyRows;

    // The nice x range around values from low to high (low <= high): about
    // ten steps of 1, 2, 3, 4 or 5 times a power of ten, with half a step
    // to spare at either end, so that the values fill most of the axis.
    static void XRangeAround(double low, double high, double& xMin, double& xMax);

    DECLARE_STREAMER(mvstatisticsaxis, 3);

private:
    static int32_t MemberCountOf(const mvdoublelist& list);
    mvaxisobject* FirstObject() const;
    void SetListContexts();
    void PlaceKey(TDC& dc, const TRect& given);
    void MakeClientSquare();
    void SetAxisTitles(const mvstring& x, const mvstring& y, const mvstring& secondX,
                       const mvstring& secondY);
    void SetModeRanges(double xMin, double xMax, double yMin, double yMax);
    // Mouse steps.
    int MouseMove(TWindow& page, TDC& dc, UINT keys, const TPoint& point, int tool, bool& done);
    int SelectClick(TWindow& page, TDC& dc, UINT keys, const TPoint& point);
    int DoubleClick(TWindow& page, TDC& dc, const TPoint& point);
    int StartScribble(TDC& dc);
    int EraseAt(const TPoint& point);
    void RemoveTextBox(mvaxisobject& box);
    // Adding: colour, attach, finish, discard.
    void ColourNew(mvaxisobject& object, bool pastel) const;
    static void Attach(mvaxisobject& object, mvaxisobject& parent, int index);
    void Finish(mvaxisobject& object, bool recalculate = true);
    static void Discard(mvaxisobject* object);
    // When a diagram's dialog runs: not at all, before it takes its parent
    // (Cancel deletes it) or after (Cancel detaches it).
    enum class TDiagramDialog { None, BeforeAttach, AfterAttach };
    struct TDiagramSteps {
        bool pastel;
        TDiagramDialog dialog;
        bool recalculate; // on joining the page
    };
    int AddDiagram(TWindow* page, int32_t type, mvaxisobject* parent, const TDiagramSteps& steps);
    int AddDataSetThroughDialog(TWindow* page, mvgroupeddatasetobject* dataSet);
    // Until the user sets the axes, a data set given values brings the x
    // axis to them and to the diagrams on the page.
    void FitXRangeToData(const mvgroupeddatasetobject& dataSet);
    // The ranges as the scene last fitted them; ranges that differ were set
    // by the user.
    void RememberFittedRanges();
    bool AxesSetByUser() const;
    int AddDistributionApproximation(int32_t type);
    int RemoveDependantsOf(mvaxisobject& object);
    void AfterDataSetEdit(mvgroupeddatasetobject& dataSet);
    bool AskToDeleteDependants() const;
    // Reading.
    int ReadDataSets(ipstream& is);
    int ReadObjects(ipstream& is);
    int ReadReferences(ipstream& is, mvdoublelist& list);
    int ReadTextBoxes(ipstream& is, uint32_t version);
    int ReadKeyControls(ipstream& is);
    void PlaceTextBox(mvobject* box);

    double fittedRanges_[4] = {0.0, 0.0, 1.0, 1.0};
};
