// mvrtfinstructionswindow: the window of a page's rich-text (.rtf)
// instructions, a viewer (read-only) or the instructions editor. The text
// is read and written with our RTF reader and writer (platform/win/mvrtf.h)
// and keeps its fonts, sizes, styles, colours and alignments. Until the
// platform has a rich edit control, the text is shown as a script-free
// document in the browser control, which stands in the edit's place (item
// 7590): read-only in the viewer, editable in the editor.
//
// The editor has a palette of 28 symbol buttons that insert mathematical
// characters in the private font, keeping the typing font; New, Save and
// closing ask to save a changed text first (a failed save keeps it), and
// closing tells the parent the file's name (message 0x504); Import reads a
// chosen file in as a change; Print prints the text as it shows, Print
// Preview shows its pages first and Page Setup chooses the paper. The edit
// commands (undo, clipboard, clear, select all), Find, Find Next and
// Replace (the platform's modeless find and replace dialogs), the Font
// dialog and the paragraph alignments work on the shown text
// (mvrtfinstructionsediting.cpp); the menu bar offers them all. A picture
// pasted (a page copied to the clipboard) or a PNG or JPEG file dropped
// into the editor is kept in the text and saved with it (\pict).
//
// Not here: undoing a font change (the browser's undo covers typing and
// the other edit commands).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/mvinstructionswindowmanager.h"
#include "core/mvstring.h"
#include "platform/browser/mvbrowser.h"
#include "platform/com/mvcomptr.h"
#include "platform/com/mvdispeventsink.h"
#include "platform/commandbars/mvcommandbarsids.h"
#include "platform/owl/TFrameWindow.h"
#include "platform/win/commdlgfind.h"
#include "platform/win/mvrichtext.h"

class TFont;
class TRichEditPreviewFrame;

class mvrtfinstructionswindow : public TFrameWindow, private mvbrowserevents {
public:
    // Mode flags.
    enum : uint32_t { MODE_VIEWER = 0x1 };
    static constexpr int EditId = 7590;
    // The edit's margin inside the window.
    static constexpr int Margin = 6;
    // Symbol buttons: ids 5259 to 5286 in two rows of 14; button n inserts
    // string n + 4741.
    static constexpr int FirstSymbolId = 5259;
    static constexpr int SymbolCount = 28;
    static constexpr int SymbolsPerRow = 14;
    static constexpr int SymbolStringOffset = 4741;
    // Commands.
    static constexpr UINT CmFileNew = 24331;
    static constexpr UINT CmFileImport = 24332;
    static constexpr UINT CmFileSave = 24333;
    static constexpr UINT CmFilePrint = 24337;
    static constexpr UINT CmFilePageSetup = 24338;
    static constexpr UINT CmFilePrintPreview = 24340;
    static constexpr UINT CmExit = 24310;
    static constexpr UINT CmEditUndo = 24321;
    static constexpr UINT CmEditCut = 24322;
    static constexpr UINT CmEditCopy = 24323;
    static constexpr UINT CmEditPaste = 24324;
    static constexpr UINT CmEditDelete = 24325;
    static constexpr UINT CmEditClear = 24326;
    static constexpr UINT CmEditSelectAll = 24330;
    static constexpr UINT CmEditFind = 24351;
    static constexpr UINT CmEditReplace = 24352;
    static constexpr UINT CmEditFindNext = 24353;
    static constexpr UINT CmFormatFont = 24371;
    static constexpr UINT CmAlignLeft = 24378;
    static constexpr UINT CmAlignCentre = 24379;
    static constexpr UINT CmAlignRight = 24380;
    // The message that gives the parent the file's name (an mvstring*).
    static constexpr UINT LinkedFileMessage = 0x504;
    static constexpr const char16_t* PrivateFontFace = u"Arial for Mirovanta Uni";
    // How long the editor waits for the shown document to answer: long, since
    // a loaded machine slows the browser and a text read short would be saved short.
    static constexpr unsigned ScriptWait = 60000;

    explicit mvrtfinstructionswindow(TWindow* parent, uint32_t modeFlags = MODE_VIEWER,
                                     TModule* module = nullptr);
    ~mvrtfinstructionswindow() override;

    bool IsViewer() const { return (modeFlags_ & MODE_VIEWER) != 0; }
    // Shows the file (an empty name: a new empty text; with ask, only once a
    // changed text may go): 1, or -241 when it cannot be read as RTF.
    int OpenFile(const mvstring& name, bool ask = false);
    // Writes a changed text to its file (asking for a name when it has
    // none): true when nothing is left unsaved.
    virtual bool SaveIfModified();
    const mvstring& GetFileName() const { return fileName_; }
    // The text as shown now (the editor's, with the user's changes).
    mvrichtext GetText();
    bool IsModified();
    mvbrowser* GetBrowser() const { return browser_; }
    // The find or replace dialog while it shows, else null.
    HWND GetFindDialog() const { return findDialog_; }
    // The menu bar's command bars (editor only; null without them).
    IDispatch* GetMenuBars() const { return menuBars_.Get(); }
    // The print preview while it shows, else null.
    TRichEditPreviewFrame* GetPreview() const { return preview_.get(); }

    bool CanClose() override;
    void CloseWindow(int retVal = 0) override;
    // The find dialog's keys (Tab, Enter, Escape) go to its dialog manager.
    bool PreProcessMsg(MSG& msg) override;

    // The text as a document of its own, scripts refused.
    static std::string ToHtml(const mvrichtext& text);
    // A picture as that document shows it.
    static std::string PictureHtml(const mvembeddedpicture& picture);
    // Reads what the editor's serialising script returns.
    static mvrichtext FromSerialized(std::u16string_view serialized);

    mvinstructionswindowlink ManagerLink;

protected:
    void SetupWindow() override;
    void CleanupWindow() override;
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;
    void EvSize(UINT sizeType, const TSize& size);
    void CmNew();
    // Reads a file chosen by the user into the editor (as a change to save).
    virtual void ImportFile();
    void CmSave();
    // Prints the text on the application's printer, through the print dialog.
    void CmPrint();
    // Shows the printout's pages in a preview frame over this window.
    void CmPreview();
    void CmPageSetup();
    void CmExitWindow();
    void CeExit(TCommandEnabler& enabler);

    // Editing (mvrtfinstructionsediting.cpp).
    void CmUndo();
    void CmCut();
    void CmCopy();
    void CmPaste();
    void CmDeleteSelection();
    void CmSelectAll();
    void CmFind();
    void CmFindNext();
    void CmReplace();
    LRESULT EvFindReplace(WPARAM wParam, LPARAM lParam);
    void CmFont();
    void CmLeft();
    void CmCentre();
    void CmRight();

private:
    // The top of the edit: below the symbol buttons in the editor.
    int EditTop() const;
    void LayoutChildren();
    // The menu bar (mvrtfinstructionsmenu.cpp): made from its layout, its
    // height, and let go before the window goes.
    bool CreateMenuBar();
    int MenuHeight() const;
    void DestroyMenuBar();
    void ShowText();
    void Show(const mvrichtext& text);
    void InsertSymbol(int id);
    // Asks whether to save a changed text: true when it may go.
    bool CanClear();
    bool Save();
    // The text as the document shows it now; false when the document did not answer.
    bool ReadShownText(mvrichtext& text);
    // Runs one of the editing script's operations on the shown text; its
    // answer in result.
    bool RunEditing(std::u16string_view call, std::u16string* result = nullptr);
    // Opens the find (or replace) dialog, closing the other.
    void ShowFindDialog(bool replace);
    // Searches from the selection with the dialog's last choices; tells the
    // user when the text is not found.
    bool FindNext();
    void ReportNotFound();
    void Align(std::u16string_view command);
    // Puts a picture on the clipboard (CF_DIB, as a page copies itself) in
    // the text at the caret, as PNG: false when the clipboard holds text
    // or no picture.
    bool PastePicture();
    // Whether the message is a paste key (Ctrl+V, Shift+Insert) for the text.
    bool IsPasteKey(const MSG& msg) const;
    // A picture in the text at the caret: false when the document refused it.
    bool InsertPicture(const mvembeddedpicture& picture);
    // Lets PNG and JPEG files dropped or pasted into the shown document
    // go into the text as pictures.
    void AcceptPictures();
    // Picture files dragged from another program go into the text where
    // they were dropped.
    void PicturesDropped(const std::vector<std::u16string>& files, POINT at) override;

    uint32_t modeFlags_;
    mvbrowser* browser_ = nullptr; // belongs to its window
    mvrichtext text_;              // the text last opened or saved
    mvstring fileName_;
    std::unique_ptr<TFont> font_;
    // The find and replace dialogs' texts and choices, kept between uses.
    std::u16string findWhat_;
    std::u16string replaceWith_;
    FINDREPLACEW findData_{};
    HWND findDialog_ = nullptr;
    std::unique_ptr<TRichEditPreviewFrame> preview_;
    mvcomptr<IDispatch> menuBars_;
    mvdispeventsink menuSink_{DIID_CommandBarsEvents};

    DECLARE_RESPONSE_TABLE(mvrtfinstructionswindow);
};
