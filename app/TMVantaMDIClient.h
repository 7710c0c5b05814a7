// TMVantaMDIClient: the MDI client of the full application's frame. It owns
// the open pages: it makes new pages of every kind (titled "Page - n" from
// one counter), opens page files into new pages of the kind the file
// names, saves, saves under another name and reloads the active page,
// closes it and steps between pages, keeps the frame's Window list (on the
// command bars) and the page gadgets of the status bar in step with the
// pages, routes printing and previewing to the active page, and applies
// changed preferences to every page.
//
// Window-list entries carry the page's MDI child window handle as their id:
// a small number that is never reused, so an entry of a closed page never
// finds another page.
//
// The Extras commands (2080 to 2085) make pages that play the program's
// movies (TMVantaMDIShockwaveChild).
//
// Page kinds are rows of one table (TMVantaMDIClient.cpp): the New command
// that makes the page, its kind word in page files and its icon.
#pragma once

#include <cstdint>
#include <memory>

#include "core/mvcommandids.h"
#include "core/mvstring.h"
#include "platform/com/mvcomptr.h"
#include "platform/com/oleauto.h"
#include "platform/owl/TMDIClient.h"

class ipstream;
class mvapplicationoptions;
class TMDIChild;
class TMVantaMDIBaseChild;
class TTextGadget;

class TMVantaMDIClient : public TMDIClient {
public:
    // Commands.
    static constexpr UINT CmOpenId = 24332;
    static constexpr UINT CmSaveId = 24333;
    static constexpr UINT CmSaveAsId = 24334;
    static constexpr UINT CmExportWebPageId = 24335;
    static constexpr UINT CmCloseId = 24339;
    static constexpr UINT CmPrintId = 24337;
    static constexpr UINT CmPrintSetupId = 24338;
    static constexpr UINT CmPrintPreviewId = 24340;
    // The Window popup of the command bars and its last entry.
    static constexpr LONG WindowPopupId = WindowMenuId;
    static constexpr LONG WindowsDialogId = CmWindowsId;
    // The category of the Window popup's page entries.
    static constexpr const char16_t* WindowListCategory = u"WindowList";
    // The popup's own entries before the pages, and the page entries shown.
    static constexpr LONG WindowPopupOwnEntries = 6;
    static constexpr LONG WindowListLimit = 16;
    // Posted to itself by SetupWindow: the start page once the loop runs.
    static constexpr UINT StartPageMessage = 0xC75;
    // A kind of page: the New command that makes one, its kind word in page
    // files (NoFileKind: it has no file of its own), its window's icon and
    // its maker.
    static constexpr int NoFileKind = -1;
    struct TPageKind {
        UINT newCommand;
        int fileKind;
        int icon;
        TMVantaMDIBaseChild* (*make)();
    };

    explicit TMVantaMDIClient(TModule* module = nullptr);
    ~TMVantaMDIClient() override;

    void SetupWindow() override;

    // Opens a page file into a new page; null: the file name held in the
    // application's file-dialog data. 1, or the error (shown).
    int OpenPage(const mvstring* path);
    // Adds the child to the Window list unless it is there; check marks it
    // as the active page.
    void UpdateWindowList(TMDIChild& child, bool check);
    // Drops every page entry of the Window list (a loaded designer file's
    // entries name the pages of another run).
    void ClearWindowList();
    void ApplyPreferencesToAll(const mvapplicationoptions& preferences, unsigned flags);
    void CreateStatusGadgets();
    // The page window of the active child, or null.
    TMVantaMDIBaseChild* GetActivePage() const;
    // The page window an MDI child holds, or null.
    static TMVantaMDIBaseChild* PageOf(const TMDIChild* child);
    // The controls of the command bars' Window popup, or null when they have none.
    static mvcomptr<IDispatch> WindowPopupControls(IDispatch* commandBars);
    // The Window-list id of a child: its window handle's number.
    static LONG WindowListId(const TMDIChild& child);

    mvcomptr<IDispatch> CommandBars; // the frame's command bars, for the pages and the Window list
    bool StartPage = true;           // make a 2D page once the loop runs
    int32_t PageCounter = 0;         // numbers the titles of new pages
    TTextGadget* AngleGadget = nullptr;
    TTextGadget* AccuracyGadget = nullptr;

protected:
    void ChildRemoved(TMDIChild* child, HWND window) override;

    LRESULT EvStartPage(WPARAM wParam, LPARAM lParam);
    // Hands dropped files to the main window, which opens the pages among them.
    LRESULT EvDropFiles(WPARAM drop, LPARAM);
    void EvLButtonUp(UINT keys, const TPoint& point);
    // A new page of the kind the New command makes.
    void CmNewPage(UINT id);
    void CmNewExtrasPage(UINT id);
    void CmOpen();
    void CmSave();
    void CmSaveAs();
    // Exports the active page as a web page through the export dialog.
    void CmExportWebPage();
    void CmRefreshCurrentPage();
    void CmClose();
    void CmNextPage();
    void CmPreviousPage();
    void CmPrint();
    void CmPrintSetup();
    void CmPrintPreview();
    void CmDisplaySymbolicForm();
    void CeSaveGroup(TCommandEnabler& enabler);
    void CePrintGroup(TCommandEnabler& enabler);
    void CeRefreshCurrentPage(TCommandEnabler& enabler);
    void CeDisplaySymbolicForm(TCommandEnabler& enabler);

private:
    // The title of a new page: "Page - n", counting on.
    mvstring NextPageTitle();
    // Shows a page made by a New command and records its first snapshot.
    void ShowNewPage(TMDIChild& child);
    // A new page of the kind in its MDI child under the next page title. A
    // page that fails while it is made (an int code below 0, as a 3D page
    // without a device throws) is discarded.
    void NewPage(const TPageKind& kind);
    // Maximises a child under the rule of new pages, hands it the command
    // bars, creates it and lists it in the Window list; a child that cannot
    // be created is discarded (false).
    bool ShowChild(TMDIChild& child);
    // Destroys and deletes a child that failed while it was being made.
    void DiscardChild(TMDIChild* child);
    // The kind a page file's kind word names, or null.
    static const TPageKind* KindOfFile(int fileKind);
    // Whether a new page starts maximised: the active one is, or the
    // workspace is tabbed.
    bool NewPageMaximized() const;
    // Reads a page file into a new page and shows it: 1, the error (its
    // message text in failure), or 0 when the page failed and said why
    // itself.
    int ReadNewPage(const mvstring& path, const mvstring& title, mvstring& failure);
    // A page read from a file takes its path and the preferences, and the
    // file joins the recent ones.
    void ShowOpenedPage(TMVantaMDIBaseChild& page, const mvstring& path);
    void ApplyOpenedPagePreferences(TMVantaMDIBaseChild& page);
    // The child whose page was opened from or saved to that file, or null.
    TMDIChild* ChildOfFile(const mvstring& path) const;
    // Writes the page to path and names the child after it when asked: 1 or the error (shown).
    int SavePageAs(TMVantaMDIBaseChild& page, const mvstring& path, bool retitle);
    void RemoveFromWindowList(LONG id);
    // The child's entry takes its present title.
    void RenameInWindowList(TMDIChild& child);
    void RemoveStatusGadgets();
    void ReportError(int code, const mvstring* text = nullptr);

    DECLARE_RESPONSE_TABLE(TMVantaMDIClient);
};
