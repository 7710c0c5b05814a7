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
// chosen file in as a change; Print prints the text as it shows.
//
// Not here: the editor's menu, print preview, find and
// replace, and the font and alignment commands.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/mvinstructionswindowmanager.h"
#include "core/mvstring.h"
#include "platform/browser/mvbrowser.h"
#include "platform/owl/TFrameWindow.h"
#include "platform/win/mvrichtext.h"

class TFont;

class mvrtfinstructionswindow : public TFrameWindow {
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
    static constexpr UINT CmExit = 24310;
    // The message that gives the parent the file's name (an mvstring*).
    static constexpr UINT LinkedFileMessage = 0x504;
    static constexpr const char16_t* PrivateFontFace = u"Arial for Mirovanta Uni";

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

    bool CanClose() override;
    void CloseWindow(int retVal = 0) override;

    // The text as a document of its own, scripts refused.
    static std::string ToHtml(const mvrichtext& text);
    // Reads what the editor's serialising script returns.
    static mvrichtext FromSerialized(std::u16string_view serialized);

    mvinstructionswindowlink ManagerLink;

protected:
    void SetupWindow() override;
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;
    void EvSize(UINT sizeType, const TSize& size);
    void CmNew();
    // Reads a file chosen by the user into the editor (as a change to save).
    virtual void ImportFile();
    void CmSave();
    // Prints the text on the application's printer, through the print dialog.
    void CmPrint();
    void CmExitWindow();
    void CeExit(TCommandEnabler& enabler);

private:
    // The top of the edit: below the symbol buttons in the editor.
    int EditTop() const;
    void ShowText();
    void Show(const mvrichtext& text);
    void InsertSymbol(int id);
    // Asks whether to save a changed text: true when it may go.
    bool CanClear();
    bool Save();

    uint32_t modeFlags_;
    mvbrowser* browser_ = nullptr; // belongs to its window
    mvrichtext text_;              // the text last opened or saved
    mvstring fileName_;
    std::unique_ptr<TFont> font_;

    DECLARE_RESPONSE_TABLE(mvrtfinstructionswindow);
};
