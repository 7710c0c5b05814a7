// mvframewindow: the main window of the full application: an MDI frame
// whose menu bar, toolbars and popups are the command-bar component placed
// in its window, with the application's status bar along the bottom and
// the MDI client of the pages in between. It routes what the user does in
// the command bars to the pages, the MDI client and the application (an
// executed control becomes a command; a control asks its state through
// the command enablers), keeps the Window list, toggles toolbars and the
// tabbed workspace, and loads the command-bar layout ("designer file"):
// the default one beside the library for the user's level ("junior.xml"
// Standard, "advanced.xml" Advanced), fixed up after every load (captions
// from the language's strings, bar titles, the Window list, the hidden
// slow-plot bar with its slider, the thickness and colour popups and the
// mode group).
//
// Designer files are UTF-8, whatever the system's code page, so captions
// outside Latin-1 survive a save and a load.
//
// Tool windows go into docking panes (ShowInPane): the docking-pane
// component docks them on the sides of the client area, as tabs, or
// floating; the MDI client takes the room the panes leave. Focus that
// leaves a window inside a pane is not held for the frame's next
// activation (HoldFocusHWnd). The frame holds the windows of the
// line-thickness list and the slow-plot slider, which show in custom
// controls of the command bars (the thickness popup, the slow-plot bar); a
// thickness or colour chosen goes to the active page, a speed to the
// preferences.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/mvcommandids.h"
#include "core/mvstring.h"
#include "platform/com/mvcomptr.h"
#include "platform/com/mvdispeventsink.h"
#include "platform/com/oleauto.h"
#include "platform/owl/TMDIFrame.h"

class TMVantaMDIClient;
class mvapplicationoptions;
class mvlinethicknesslistboxhost;
class mvslowplotsliderhost;

class mvframewindow : public TMDIFrame {
public:
    // The program id the frame creates its command bars by.
    static constexpr const char16_t* CommandBarsProgramId = u"Codejock.CommandBars.13.1.0";
    // The program id of the docking panes.
    static constexpr const char16_t* DockingPanesProgramId = u"Codejock.DockingPane.13.1.0";
    // Commands the frame answers itself.
    static constexpr UINT CmDoNothingId = 20200;
    static constexpr UINT CmResetLayoutId = 20201;
    static constexpr UINT CmExitId = 24310;
    // Executing 20150 + n shows or hides bar n.
    static constexpr LONG ToggleBarFirstId = 20150;
    static constexpr LONG ToggleBarLastId = 20199;
    // The bars the layout's fix-ups look for: the main toolbar with the
    // Thick Line control, the modes bar and the slow-plot bar.
    static constexpr LONG MainBarIndex = 2;
    static constexpr LONG ModesBarIndex = 3;
    static constexpr LONG SlowPlotBarIndex = 7;
    // The mode buttons, shown as a group of which one is down: point,
    // line segment, vector and circle modes.
    static constexpr LONG ModeIds[] = {CmPointModeId, CmLineSegmentModeId, CmVectorModeId, CmCircleModeId};
    static constexpr LONG ThickLineId = CmThickLineId;
    static constexpr const char16_t* ThicknessPopupTitle = u"Line Thickness Popup";
    // The slow-plot bar's label and slider controls, and its title's string.
    static constexpr int SlowPlotSpeedTextId = 16393;
    // The colour controls of the main toolbar: the colour selector in their
    // popup (the bar of that number when there are as many), the popup's
    // title, its "More Colors..." button, and the picker the colour is for.
    struct TColourPopup {
        LONG selectorId;
        LONG barIndex;
        const char16_t* title;
        LONG moreId;
        WPARAM picker;
    };
    static constexpr TColourPopup ColourPopups[] = {
        {CmLineColourId, 8, u"Line Colour", CmMoreLineColoursId, 5162},
        {CmFillColourId, 9, u"Fill Colour", CmMoreFillColoursId, 5163}};
    static constexpr int MoreColoursTextId = 20590;
    // The title of the View popup that lists the toolbars.
    static constexpr int ToolbarsPopupTextId = 12069;
    // Bar titles are strings 30150 + k for the k-th menu bar or toolbar.
    static constexpr int BarTitleFirstId = 30150;
    // The page-window message of a changed instructions document.
    static constexpr UINT InstructionsFileMessage = 0x504;

    mvframewindow(LPCWSTR title, TResId menuResId, TMVantaMDIClient& client, bool trackMenuSelection = true,
                  TModule* module = nullptr);
    ~mvframewindow() override;

    void SetupWindow() override;
    void Destroy(int retVal = 0) override;
    // Wheel messages go to the active page.
    bool PreProcessMsg(MSG& msg) override;
    // A window inside a docking pane is never held.
    bool HoldFocusHWnd(HWND hWndLose, HWND hWndGain) override;

    TMVantaMDIClient* GetMDIClient() const;

    // The designer file (empty: the default one of the current level beside
    // the library; "$APPPATH" at its start: the library's folder): 1, or
    // MV_LAYOUT_NOT_OPENED when it cannot be read or the command bars refuse it.
    int LoadDesignerFile(const mvstring& path);
    // The default designer file of the level: "junior.xml" or "advanced.xml" beside the library.
    mvstring DefaultDesignerFile() const;
    // The bars as they are, with English categories, into a designer file
    // (empty: the default one). 1, or MV_LAYOUT_NOT_OPENED when it could not
    // be written whole (an old file then stays as it was).
    int SaveDesignerFile(const mvstring& path);
    // The docking layout (empty: "layout.xml" beside the library): 1, or
    // MV_LAYOUT_NOT_OPENED when it cannot be read or the panes refuse it
    // (they then stay as they were).
    int LoadDockingLayout(const mvstring& path);
    int SaveDockingLayout(const mvstring& path);
    // Empty path: the user's own state (settings store and the user's
    // designer file, falling back to the default); else a toolbar layout
    // file (".mvc", INI text) with its two XML files beside it. The result
    // of the last layout operation run.
    int LoadSettings(const mvstring& path);
    int SaveSettings(const mvstring& path);
    // The user's designer file of the level: <settings folder>/Mirovanta/Version 4.0/<level file>.
    mvstring UserDesignerFile() const;
    // Gives categories their language's names (strings 16500 on), or back
    // the English keys, in every control.
    void DelocaliseCommandBars();

    // The 16 custom colours of the colour dialogs of both colour popups.
    static COLORREF CustomColours[16];
    // Puts every page of the MDI client in the Window list, the active one checked.
    void RebuildWindowList();
    // Gives the captions and descriptions of every control the language's
    // strings (id + 10000, a shortcut after a TAB).
    void LocaliseCommandBars();

    // Flags of ShowInPane.
    static constexpr unsigned PaneAttach = 0x1; // a new pane joins the first other pane as a tab
    static constexpr unsigned PaneClose = 0x2;  // close the pane, nothing else
    static constexpr unsigned PaneKeep =
        0x4; // with PaneClose: leave it; new: made closed, empty; else: not reopened
    static constexpr unsigned PaneSelect = 0x8;    // select the pane
    static constexpr unsigned PaneNoCreate = 0x10; // neither make a missing pane nor open or select it
    // The direction that floats a new pane (0 to 3 dock on a side).
    static constexpr int PaneFloat = 4;
    // Shows a window (null: none, "No Instructions") in the docking pane of
    // that id, making the pane on first use: 0 without docking panes, else
    // 2 when the pane is closed afterwards and 1 when it is open, was not
    // made, or was asked to close.
    int ShowInPane(TWindow* window, int paneId, int direction, unsigned flags);
    // Whether the pane of that id exists and is open.
    bool IsPaneOpen(int paneId) const;
    // The docking panes' action event: layout, pane marker and the pane
    // window's visibility.
    HRESULT OnPaneAction(LONG action, IDispatch* pane);
    // The panes and bars ask which borders of the client area to keep
    // free: the status bar's strip along the bottom.
    HRESULT OnClientBorders(LONG* left, LONG* top, LONG* right, LONG* bottom);
    // The preferences to every page (and the toolbar-hosted controls).
    void ApplyPreferences(const mvapplicationoptions& preferences, unsigned flags);

    // Events of the command bars.
    HRESULT OnControlExecute(IDispatch* control);
    HRESULT OnControlUpdate(IDispatch* control);
    HRESULT OnCommandBarsResize();
    // A popup is about to show: "&Toolbars" lists the toolbars, the
    // thickness popup gets the thickness list.
    HRESULT OnInitPopup(IDispatch* bar);

    mvstring SettingsKey; // the application's settings key
    mvcomptr<IDispatch> CommandBars;
    // The docking-pane control; null while there is none.
    mvcomptr<IDispatch> DockingPanes;
    // The toolbars' hosted windows: children of the frame, which deletes
    // them with its other children.
    mvlinethicknesslistboxhost* ThicknessHost = nullptr;
    mvslowplotsliderhost* SlowPlotHost = nullptr;

protected:
    void LayoutClient() override;

    void CeToggleModesBar(TCommandEnabler& enabler);
    void CmToggleModesBar(UINT id);
    void DoNothing();
    // Closes the main window, which asks every page first.
    void CmExit();
    // Exit is offered with the recent files listed before it.
    void CeExit(TCommandEnabler& enabler);
    void CmRecentFile(UINT id);
    void CeRecentFile(TCommandEnabler& enabler);
    void CmResetLayout();
    void CeTabbedWorkspace(TCommandEnabler& enabler);
    void CmTabbedWorkspace();
    LRESULT EvInstructionsFile(WPARAM wParam, LPARAM lParam);
    // A thickness chosen in the toolbar's list goes to the active page, in
    // the page's units, and the page takes the keyboard focus.
    void EvThicknessChosen();
    // A colour chosen on the toolbars (wParam 5162 line, 5163 fill) goes to
    // the active page, unless wParam is negative.
    LRESULT EvColorPickerMessage(WPARAM wParam, LPARAM lParam);
    // The slow-plot slider's moves keep its speed in the preferences.
    void EvHScroll(UINT scrollCode, UINT thumbPos, HWND control);

private:
    mvcomptr<IDispatch> CreateListenedComponent(LPCWSTR programId, mvdispeventsink& sink);
    bool CreateCommandBars();
    bool CreateDockingPanes();
    // Shows the missing-component message and has the application end.
    void ReportMissingComponent();
    void LocaliseControls(IDispatch* controls);
    // Each control's category to its language's name, or back to English.
    void TranslateCategories(IDispatch* controls, bool toEnglish);
    void ForEachBarControls(const std::function<void(IDispatch*)>& action);
    static mvstring DefaultDockingLayout();
    // The file read whole as UTF-8; nothing when it cannot be read.
    static std::optional<std::u16string> ReadUtf8File(const mvstring& path);
    void LoadDockingState();
    void SaveDockingState();
    int LoadRegistrySettings();
    int SaveRegistrySettings();
    int LoadLayoutFile(const mvstring& path);
    int SaveLayoutFile(const mvstring& path);
    // The placement of the frame, from the settings key's or a layout file's values.
    void SavePlacement(const std::function<void(LPCWSTR, int)>& write);
    // Shows the frame as the stored command says (none when below 0), unless embedded.
    void ApplyShowCommand(int show);
    // A path starting with "$APPPATH" in the library's folder.
    static mvstring ResolveAppPath(const mvstring& path);
    void TitleBars();
    void FixUpSlowPlotBar();
    void FixUpThicknessPopup();
    void FixUpColourPopup(const TColourPopup& colours);
    mvcomptr<IDispatch> MainBarControl(LONG id) const;
    // A colour control executed: its colour, or one chosen in the colour
    // dialog after "More Colors...", goes to the frame for the active page.
    // False for other controls.
    bool ExecuteColourControl(IDispatch* control, LONG id);
    // Shows the mode button of that id down and the other modes up.
    void SelectMode(LONG id);
    void ListToolbars(IDispatch* controls);
    // Closes whatever popup of the command bars shows.
    void ClosePopups();
    // The command bars show the pages as tabs, or stop showing them.
    void ShowTabWorkspace(bool shown);
    void ShowThicknessList(IDispatch* controls);
    // Bar index (1-based) of the command bars, or null.
    mvcomptr<IDispatch> Bar(LONG index) const;
    // The pages of the Window popup: caption and id, "&Windows..." left out.
    std::vector<std::pair<std::u16string, LONG>> WindowListEntries() const;
    // Activates the page whose Window-list entry this is.
    void ActivateWindowListEntry(LONG id);

    void RecalcCommandBarsLayout();
    // A window in a pane is a plain child: no caption, system menu or frame.
    static void MakePaneChild(TWindow& window);
    mvcomptr<IDispatch> CreatePane(int paneId, int direction, unsigned flags);
    void AttachToFirstOtherPane(IDispatch* pane);
    void GiveWindowToPane(IDispatch* pane, TWindow* window);
    void OpenPane(IDispatch* pane, int paneId, unsigned flags);

    mvdispeventsink commandBarsSink_;
    mvdispeventsink dockingPanesSink_;

    DECLARE_RESPONSE_TABLE(mvframewindow);
};
