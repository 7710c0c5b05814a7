// TMVantaMDIBaseChild: the base of every page window (2D graph, statistics,
// complex numbers, 3D). It gives each page the same drawing coordinates
// (hundredths of a millimetre, y upwards, origin at the bottom left of the
// client area), the cursors of the page tools shared by all pages, the undo
// history of whole-page snapshots with undo, redo and stepping to a
// snapshot, the question whether to save changes before the page closes,
// and the page file: the frame, the bodies of the 2D graph and statistics
// pages, safe saving and reading a file into the page. The page kinds add
// their scene, painting, mouse and keyboard handling; they hand the members
// their page file stores to the base through GetBodyParts. For printing it
// makes the page's printout and print preview; while the application
// prints, a page may be sized far beyond the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "app/mvpagecommand.h"
#include "core/mvcommandids.h"
#include "core/mvrecordcache.h"
#include "core/mvstring.h"
#include "core/mvundolist.h"
#include "platform/com/mvcomptr.h"
#include "platform/com/oleauto.h"
#include "platform/owl/TBitmap.h"
#include "platform/owl/TWindow.h"
#include "platform/win/winmetafile.h"
#include "ui/mvconstructioncontroller.h"

class TDib;
class ipstream;
class mvapplicationoptions;
class mvequationlistcontrol;
class mvprinter;
class TApxPreviewWin;
class TMVantaMDIClient;
class TPrinter;
class TPrintout;
class mvundooutstream;
class opstream;

class TMVantaMDIBaseChild : public TWindow {
public:
    // Commands of the page windows.
    static constexpr UINT CmSave = 24333;          // the MDI client saves the active page
    static constexpr UINT CmCloseAllPages = 24365; // "Closes all open windows"
    // The menu bar's popup of toolbars, and the command that shows the key.
    static constexpr LONG ToolbarMenuId = ViewMenuId;
    static constexpr LONG ShowKeyCommand = CmShowKeyId;
    // The page-kind toolbars among the command bars (1-based): statistics,
    // 2D graph, 3D graph; then the slow-plotting bar.
    static constexpr LONG StatisticsToolbar = 4;
    static constexpr LONG GraphToolbar = 5;
    static constexpr LONG Graph3dToolbar = 6;
    static constexpr LONG SlowPlotToolbar = 7;
    // The notification code of a command from an accelerator.
    static constexpr UINT AcceleratorCode = 1;

    // The members of a page kind that its page-file body stores, for the
    // base's body reader and writer; null for what the kind does not have.
    struct TBodyParts {
        TStreamableBase* Scene = nullptr;              // the page's scene, by value
        uint32_t* AngleUnit = nullptr;                 // 0 degrees, 1 radians (2D graph page)
        mvstring* InstructionsPath = nullptr;          // the page's instructions document
        TStreamableBase* ConstantController = nullptr; // the controlled constants (2D graph page)
    };

    explicit TMVantaMDIBaseChild(TWindow* parent, TModule* module = nullptr);
    ~TMVantaMDIBaseChild() override;

    // Class-library operations.
    void SetupWindow() override;
    // The page's accelerators give commands to the window that holds the
    // page (the MDI child, or the control's window), which hands them back
    // as plain commands: the page leaves accelerator commands sent to it.
    bool PreProcessMsg(MSG& msg) override;
    bool CanClose() override;
    // A command with a row in the kind's table (app/mvpagecommand.h) takes
    // the row's road alone: its enabling, check and caption come from the
    // row's rule, and choosing it runs the row's handler while the rule
    // enables it, whichever way it came (menu, toolbar, context menu, key).
    // Other commands go the class library's road. Accelerators come back
    // as plain commands.
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;
    void EvCommandEnable(TCommandEnabler& enabler) override;
    LPCWSTR GetClassName() override;
    void GetWindowClass(WNDCLASSEXW& windowClass) override;

    // Page-window operations, in slot order.
    //
    // The printout of the page for a print job or preview: the window's
    // text as its title (the parent frame's when the window has none, at
    // most 260 characters), scaled to the page.
    virtual std::unique_ptr<TPrintout> CreatePrintout(TPrinter& printer);
    // The print preview of the page (not made yet), titled "Print Preview",
    // over a new layout window, owned by parent.
    virtual std::unique_ptr<TApxPreviewWin> ShowPrintPreview(TWindow* parent, mvprinter& printer);
    // Gives the printout what the page knows before it prints (the place of
    // its printed key); the base gives nothing.
    virtual void PreparePrintout(TPrintout& printout);
    // Sets the page coordinates on a device context: MM_ANISOTROPIC with
    // 2540 by -2540 logical units per inch of the device, the origin at the
    // bottom left of the client area, clipped to the client area.
    virtual void PrepareDC(TDC& dc);
    // Refreshes the status text while the page is the active one.
    virtual void UpdateStatusText();
    // Applies a colour theme; 1 when done.
    virtual int ApplyTheme(int theme);
    static constexpr int WhiteboardTheme = 5;
    // Whiteboard mode lends the page its theme; when the mode ends the page
    // takes back the look it had. Pages that keep no look of their own keep
    // the theme.
    virtual int ApplyWhiteboardTheme();
    virtual void EndWhiteboardTheme() {}
    virtual void ShowContextMenu();
    // The page's instructions document, as stored (relative to the page file
    // when it could be made so).
    virtual mvstring GetInstructionsFile();
    // A wheel message (WM_MOUSEWHEEL or the registered wheel message) with
    // its delta and the point on the screen; 1 when the page used it.
    virtual int HandleMouseWheel(UINT message, int delta, const TPoint& screenPoint);
    // Takes the cursor of the application's page tool.
    virtual void UpdateCursor();
    virtual void ApplyPreferences(const mvapplicationoptions& preferences, int initial, int flags);
    // Whether an opened page takes the preferences before its window is
    // made (a page whose window setup builds what they change).
    virtual bool TakesPreferencesBeforeWindow() const { return false; }
    // Has the page painted again.
    virtual void Refresh();
    // Paints the scene into a given device context.
    virtual void PaintScene(TDC& dc);
    // "mvg2d", "mvg1d", "mvg3d" or "mvgcn"; empty for a window of no kind.
    virtual mvstring GetPageKindTag();
    // A picture dropped at a point of the screen: 1 (or the page's result)
    // when taken. The bitmap stays the caller's; the metafile becomes the
    // page's, which deletes it when it has no use for it.
    virtual int DropBitmap(HBITMAP bitmap, POINT& screenPoint);
    virtual int DropMetafile(HENHMETAFILE metafile, POINT& screenPoint);
    // Reads the body that follows the frame of a page file or snapshot into
    // the page: 1, MV_PAGE_NOT_LOADABLE for a version outside 1 to 6 (with
    // nothing read), or the stream's error.
    virtual int ReadPage(ipstream& is, uint32_t version);
    // Writes the whole page, frame and body; inside an undo snapshot the
    // page's undo list is left out. 1, or the stream's error.
    virtual int WritePage(opstream& os);
    // The page-kind word (mvpagefile::GraphPage...); -1 for no kind.
    virtual int GetPageKind();
    // The cursor of a WM_SETCURSOR: the page's own cursor over its client
    // area, the arrow elsewhere. True: the cursor was set.
    virtual bool SetDefaultCursor(HWND window, UINT hitTest, UINT mouseMessage);
    // The members the page file stores beyond the base's; none for the base.
    virtual TBodyParts GetBodyParts();
    // After a body was read into the page: the page kind passes the angle
    // unit and significant figures on to its scene and rebuilds what an
    // older version did not store.
    virtual void BodyRead(uint32_t version);

    // Undo. Records the page as it is now after a change, described by the
    // hint of the command being dispatched; marks the page modified or not.
    // A page just as its current snapshot holds it records nothing.
    void SaveUndoState(bool modified);
    // Writes the page into a new snapshot and keeps it: 1, NothingChanged
    // (nothing kept: the current snapshot holds the same page),
    // MV_OUT_OF_MEMORY, or WritePage's failure (no snapshot kept then).
    static constexpr int NothingChanged = 0;
    int PushUndoSnapshot(const mvstring& description);
    // Records the page as just read whole from its file (or a download) as
    // the state saved: it takes the place of the history's newest entry, the
    // file's own record of the same page, written before the page met this
    // window and the preferences; a step after it would undo nothing a user
    // sees.
    void RecordOpenedPage();
    // PageReloadedMessage's wParam: the page was changed from outside (a
    // step of its history), or read whole from its file (RecordOpenedPage).
    static constexpr WPARAM ReloadedWithChange = 0;
    static constexpr WPARAM ReloadedFromFile = 1;
    void RecordReloadedPage(WPARAM how);
    // Shows the next older or newer snapshot, or the step-th from the oldest:
    // ReadPage's result, or 0 when there is none to go to.
    int Undo();
    int Redo();
    int GoToSnapshot(int step);

    // Page files. Writes the page to PageFilePath without risking the old
    // file: 1, with the page no longer modified; on failure the error is
    // shown, the page stays modified and the old file stays as it was.
    int SavePageFile();
    // Reads a page file of this page's kind into the page: 1, or the error
    // (shown), with the page as it was.
    int ReadPageFile(const mvstring& path);

    // The page settings dialog over the page's name, instructions path,
    // significant figures and angle unit. On OK the page takes its name (a
    // page with a file is renamed by its path, folder and extension kept;
    // the file itself is not touched) and its figures (a text that is not
    // a whole number from 1 to 10 keeps them), and instructions and degrees
    // take the dialog's; false when it was cancelled.
    bool EditPageSettings(mvstring& instructions, bool& degrees);

    mvstring GetPageFilePath() const { return PageFilePath; }
    // A path given relative to the page file's folder made absolute; other
    // paths as they are.
    mvstring ResolvePagePath(const mvstring& path) const;
    // On the full frame, the accuracy gadget shows SignificantFigures again
    // when this is the active page (preferences or a page file set them
    // after the page took the focus).
    void ShowAccuracyStatus();

    mvstring PageFilePath; // the page file, once the page was opened or saved
    mvundolist UndoList{mvundolist::PageMaximum, mvundolist::PageInterval};
    // The records of the last snapshot, which the next one copies where
    // their objects did not change.
    mvrecordcache SnapshotRecords;
    // Replays UndoList: shares its snapshots and cursor (declared after it).
    mvconstructioncontroller ConstructionController{UndoList};
    int SignificantFigures = 4;
    int Modified = 0; // changes not yet saved: the page differs from its file
    // The command bars of the control or frame that shows the page (one
    // reference held, let go with the page), for its context menus and
    // toolbar switching; null without command bars.
    mvcomptr<IDispatch> CommandBars;
    // Whether the page may show its kind's toolbar when it is activated (a
    // host can hide every toolbar).
    bool PageToolbarAllowed = true;
    // The popup bar of the page's context menu, made on first use.
    mvcomptr<IDispatch> ContextMenuBar;

protected:
    // The kind's command table: whether the command has a row; the state
    // its rule gives it now (COMMAND_ in app/mvpagecommand.h) with the
    // caption the rule chooses; and running its handler with the steps the
    // kind takes after it. A page kind without a table of its own has the
    // base's rows: the tools, undo and redo, the construction controller
    // and the page's bitmap.
    virtual bool HasCommandRow(UINT id) const;
    virtual int CommandRowState(UINT id, mvstring& caption);
    virtual void RunCommandRow(UINT id);
    // The page's own rules that every kind's table names: the tools
    // (enabled, checked while theirs is the current one), Undo and Redo (by
    // the history), the instructions window (checked while it shows), and
    // commands the page always carries out.
    template <class Page> static int ToolRule(Page& page, UINT id, mvstring&) { return page.ToolState(id); }
    template <class Page> static int UndoRule(Page& page, UINT, mvstring&) { return page.UndoState(); }
    template <class Page> static int RedoRule(Page& page, UINT, mvstring&) { return page.RedoState(); }
    template <class Page> static int InstructionsRule(Page& page, UINT, mvstring&) {
        return page.InstructionsState();
    }
    template <class Page> static int AlwaysRule(Page&, UINT, mvstring&) { return 1; }
    // Handlers of the base's rows.
    static int RunTool(TMVantaMDIBaseChild& page, UINT id) { return page.CmMouseMode(id), 0; }
    static int RunConstructionController(TMVantaMDIBaseChild& page, UINT) {
        return page.CmConstructionController(), 0;
    }
    static int RunCopyPageBitmap(TMVantaMDIBaseChild& page, UINT) { return page.CmCopyPageBitmap(), 0; }
    static int RunSavePageBitmap(TMVantaMDIBaseChild& page, UINT) { return page.CmSavePageBitmap(), 0; }
    int ToolState(UINT id) const;
    int UndoState();
    int RedoState();
    int InstructionsState() const;

    // The rows of the equation key's own commands, Paste Equation from
    // History and Duplicate Equation, for the kinds that show the key
    // (Page::EquationKey): the key carries them out and tells the page of
    // the change (0x501). Paste applies while the history holds an
    // equation, Duplicate while the key has one selected; neither without
    // a key.
    template <class Page> static int KeyCommandRule(Page& page, UINT id, mvstring&) {
        return KeyCommandState(page.EquationKey(), id);
    }
    template <class Page> static int RunKeyCommand(Page& page, UINT id) {
        return SendToKey(page.EquationKey(), id), 0;
    }
    static int KeyCommandState(const mvequationlistcontrol* key, UINT id);
    static void SendToKey(mvequationlistcontrol* key, UINT id);

    // Cursor resource of a drag while the left button is down.
    static constexpr int DragButtonDownCursor = 24002;

    void EvSize(UINT sizeType, const TSize& size);
    bool EvSetCursor(HWND window, UINT hitTest, UINT mouseMessage);
    // A click of any button on the page gives it the focus (unless a window
    // of its own holds it), so that its keys reach it.
    LRESULT EvMouseActivate(WPARAM topLevel, LPARAM hitTestAndMessage);
    // The page's own context menu (ShowContextMenu) at the pointer, for a
    // right click or the menu key on the page; asked for on another window,
    // the menu bar's toolbar menu with "Show Key".
    void EvContextMenu(HWND window, int x, int y);
    // The toolbar menu (popup ToolbarMenuId of the menu bar) with a "Show
    // Key" entry while it shows.
    void ShowToolbarMenu();
    // With the page-kind toolbars among the command bars: the page's own
    // (pageToolbar) is shown and marked "1" on its first control when it is
    // hidden; the other kinds' bars that were shown that way are hidden and
    // their marker cleared. A bar the user showed (no marker) stays.
    void SwitchPageToolbars(LONG pageToolbar);
    // The bar by its 1-based index among the command bars, hidden or shown;
    // false when there is no such bar.
    bool HideCommandBar(LONG index) { return ShowCommandBar(index, false); }
    bool ShowCommandBar(LONG index, bool visible);
    // On the full frame, its status bar's gadgets show the page's
    // significant figures ("4 s.f.") and angleText.
    void ShowFrameStatus(const mvstring& angleText);
    // Fills ContextMenuBar with the layout's context menu popupId (type
    // popup), each entry's caption the string of its id + 10000: the bar,
    // or null when the command bars have no such menu.
    IDispatch* BuildContextMenu(LONG popupId, const mvstring& barName);
    void EvGetMinMaxInfo(MINMAXINFO& info);
    // The tool of a tool command (zooms, drag, move, select, point, line
    // segment, vector, circle, start point, scribble, erase).
    void CmMouseMode(UINT id);
    // The tool of a tool command, -1 for another command.
    static int ToolOfCommand(UINT id);
    // The application's current tool, 0 (select) without an application.
    static int CurrentTool();
    // Tool keys (TMVantaMDIBaseChildTools.cpp): a held key chooses its tool.
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    // Swaps the application's tool with its alternate (Alt held).
    void ToggleAlternateTool();
    // Whether the key chooses a tool while neither Shift nor Ctrl is down.
    static bool IsToolKey(UINT key);
    // Shows a cursor resource of the page's module as the page's cursor.
    void SetPageCursor(int resource);
    // Paints through a memory bitmap of the client's size that keeps dc's
    // mapping and clip: filled with background, drawn by draw, then copied
    // to dc at once, so that the page never flickers. The bitmap is kept for
    // the next paint of that size.
    // Hands a client context and the client area in page units to layout;
    // nothing before the window exists.
    void LayoutInClientArea(const std::function<void(TDC&, const TRect&)>& layout);
    void PaintThroughBackBuffer(TDC& dc, const TColor& background, const std::function<void(TDC&)>& draw);
    // Copy Page (Bitmap): the page and its key painted into a bitmap of its
    // client area (not the screen's pixels, so a window over the page is not copied),
    // put on the clipboard as a device-independent bitmap; false when the
    // clipboard could not be taken or emptied, or the bitmap not made.
    bool CopyPageToClipboard();
    // Save Page (Bitmap): the same picture written as a BMP file; false
    // when it could not be made or written whole.
    bool SavePageBitmap(const std::string& path);
    // The page as its picture commands draw it, into dc of the client
    // area's size: by default painted under the page's coordinates.
    virtual HRESULT DrawPage(TDC& dc);
    // Copy Page and Save Page (Bitmap), the latter asking for the file
    // and saying when it could not be written.
    void CmCopyPageBitmap();
    void CmSavePageBitmap();
    // A save dialog for a picture (filter text id, its patterns and default
    // extension): the chosen path, empty when cancelled.
    mvstring AskPicturePath(int filterTextId, std::u16string_view patterns, std::u16string_view extension);
    void ReportPictureNotSaved();
    // Makes a stored absolute instructions path relative to the page file.
    void MakeInstructionsPathRelative(mvstring& path) const;
    // Opens the construction controller's tool window over the page.
    void CmConstructionController();

private:
    // The base's rows: no scene rules.
    using TBaseCommand = mvpagecommand<TMVantaMDIBaseChild, int (*)()>;
    static std::span<const TBaseCommand> BaseCommands();
    // The frame's MDI client when its status gadgets exist, else null.
    static TMVantaMDIClient* FrameClientWithStatus();
    void ShowAccuracyIn(TMVantaMDIClient& client) const;
    // Sets the page coordinates on the window's own device context.
    void PrepareClientDC();
    // The page as the user sees it, its child windows (the key) included,
    // in a 32-bit bitmap; not OK when it could not be made.
    TDib PaintPageToDib();
    // Lays the visible child windows, as they show, over the page's picture in dc.
    void PrintChildWindows(TDC& dc);
    // Reads the snapshot back into the page; 0 for none.
    int RestoreSnapshot(mvundooutstream* snapshot);
    // Test build: aborts when the snapshot, written with kept records, is
    // not what a full write of the page gives.
    void CheckKeptRecords(const mvundooutstream& snapshot);
    // Reads a page's body, putting the page back as it was when that fails.
    int ReadPageKeepingState(ipstream& is, uint32_t version);

    HCURSOR cursor_ = nullptr; // the page's own cursor, null for the class's
    // The back buffer of the last paint, and whether a paint draws into it
    // now: a new one for each paint cost a fresh window-sized allocation
    // touched page by page.
    std::unique_ptr<TBitmap> backBuffer_;
    bool backBufferInUse_ = false;

    // The page as it was last saved, opened or made, as its snapshot holds
    // it: a page brought back to it (a change undone, a look lent and given
    // back) has nothing to save.
    void RememberSavedState();
    bool DiffersFromSaved() const;
    std::string savedContent_;
    bool savedContentKnown_ = false;

    DECLARE_RESPONSE_TABLE(TMVantaMDIBaseChild);
};
