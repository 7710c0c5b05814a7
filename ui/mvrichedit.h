// mvrichedit: the program's rich-text edit control, a multi-line edit with
// four behaviour options: protected (read-only to the user: typing, cut,
// paste, delete, clear and undo change nothing, from keys, commands and
// messages alike; copying and selecting still work), no save question on
// closing, a reduced menu, and the hyphen key typing the minus sign U+2212.
// Web addresses in the text are links: releasing the left button on one
// opens it through the application.
//
// Character formats: face, size, bold, italic, underline, strike-out,
// colour and protection per character (EM_SETCHARFORMAT and
// EM_GETCHARFORMAT on the selection or the whole text; reading a selection
// marks valid only what all its characters share). Typed text takes the
// format set on an empty selection, else that of the character before it.
// Paragraphs keep an alignment (EM_SETPARAFORMAT, EM_GETPARAFORMAT). With
// ENM_PROTECTED in the event mask, a change that would touch protected text
// (typing or deleting at or inside it, cut, paste, clear, replacing the
// selection, undo, a format change) first asks the parent with
// EN_PROTECTED, which may refuse it. The text is set all plain and left
// aligned by WM_SETTEXT. The control shows each character in its font and
// colour and each paragraph in its alignment. The Font command runs the
// font dialog on the selection; Left, Centre and Right align it.
//
// The right-button menu (also from the menu key) holds Copy and Select All
// when protected; otherwise Undo, Cut, Copy, Paste, Delete and Select All,
// and, without the reduced-menu option, Font and an alignment popup. Its
// captions are the language's (command id + 10000) where it has them; Copy,
// Cut and Delete are greyed without a selection, Paste without text to paste.
//
// Pictures: a picture pasted (the clipboard holding a picture and no text)
// or a PNG or JPEG file dropped is kept in the text as one object character
// (U+FFFC) whose format holds the picture; the control lays it out and draws
// it at its size, scaled down to the text's width. Undo brings back the
// formats (pictures with them) of the text it brings back. The text with
// its formats, alignments and pictures is read and written as a rich text
// (mvrichtext, whose RTF form the instructions share); the transfer slot
// carries that RTF when the text holds a picture.
//
// Not here: character sets and offsets, and embedded objects other than
// pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/mvstring.h"
#include "platform/owl/TEdit.h"
#include "platform/win/mvrichtext.h"
#include "platform/win/richedit.h"

class TCommandEnabler;
class TPopupMenu;

class mvrichedit : public TEdit {
public:
    // Option bits.
    enum : uint32_t {
        OPTION_PROTECTED = 0x1,
        OPTION_NO_SAVE_PROMPT = 0x2,
        OPTION_REDUCED_MENU = 0x4,
        OPTION_MINUS_SIGN = 0x8,
    };
    // Commands.
    enum : int {
        CM_EDITUNDO = 24321,
        CM_EDITCUT = 24322,
        CM_EDITCOPY = 24323,
        CM_EDITPASTE = 24324,
        CM_EDITDELETE = 24325,
        CM_EDITCLEAR = 24326,
        CM_EDITSELECTALL = 24330,
        CM_FORMATFONT = 24371,
        CM_ALIGNLEFT = 24378,
        CM_ALIGNCENTRE = 24379,
        CM_ALIGNRIGHT = 24380,
    };
    static constexpr WCHAR MinusSign = 0x2212;

    mvrichedit(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height, uint32_t options,
               LPCWSTR fileName = nullptr, TModule* module = nullptr);
    mvrichedit(TWindow* parent, int resourceId, uint32_t options, TModule* module = nullptr);
    ~mvrichedit() override;

    // The transfer slot is one mvstring: the whole text.
    UINT Transfer(void* buffer, TTransferDirection direction) override;
    size_t GetTransferAlignment() override { return alignof(mvstring); }
    bool PreProcessMsg(MSG& msg) override;
    bool CanClose() override;

    uint32_t GetOptions() const { return options_; }
    bool IsProtected() const { return (options_ & OPTION_PROTECTED) != 0; }
    // The start and end (one past) of the web address that holds the
    // character at index, or false when there is none.
    static bool FindLink(std::u16string_view text, int index, int& start, int& end);

    // One character's format.
    // An empty face and a size of 0 are the control's font.
    struct TCharFormat {
        std::u16string face;
        LONG twips = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        bool isProtected = false;
        COLORREF colour = 0;
        // Set on the object character of a picture.
        std::shared_ptr<const mvshownpicture> picture;
        bool operator==(const TCharFormat&) const = default;
    };
    // The format of the character at index (the insertion format past the end).
    TCharFormat GetCharFormat(int index);
    // The alignment (a PFA_ value) of the paragraph that holds the character at index.
    WORD GetAlignment(int index);
    // The text with its formats, alignments and pictures (an empty face or
    // a size of 0 given as the control's font's).
    mvrichtext GetRichText();
    // Replaces the text (as WM_SETTEXT does, forgetting undo) with a rich
    // text; pictures that do not decode are left out.
    void SetRichText(const mvrichtext& text);
    bool HasPictures();
    // Puts the picture in place of the selection as one character (an undo
    // step of its own): false in a protected editor, when it does not decode
    // or when the editor refuses pictures.
    bool InsertPicture(const mvembeddedpicture& picture);
    // From now on a picture pasted or dropped is refused with this message
    // (for texts that cannot keep pictures), so that none shows only to be
    // lost later.
    void RefusePictures(std::u16string message) { pictureRefusal_ = std::move(message); }
    bool RefusesPictures() const { return !pictureRefusal_.empty(); }
    // Puts the caret at the end and scrolls by the line count, which leaves
    // the last line in view.
    void ShowEnd();
    // The right-button menu, made with the control.
    const TPopupMenu& GetContextMenu() const { return *contextMenu_; }

protected:
    void SetupWindow() override;
    void CmUndo();
    void CmCut();
    void CmCopy();
    void CmPaste();
    void CmDelete();
    void CmClear();
    void CmSelectAll();
    void CmFont();
    void CmAlignLeft();
    void CmAlignCentre();
    void CmAlignRight();
    void CeSelection(TCommandEnabler& enabler);
    void CePaste(TCommandEnabler& enabler);
    void EvContextMenu(HWND window, int x, int y);
    void EvChar(UINT key, UINT repeatCount, UINT flags);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvLButtonUp(UINT keys, const TPoint& point);
    LRESULT EmSetCharFormat(WPARAM which, LPARAM format);
    LRESULT EmGetCharFormat(WPARAM which, LPARAM format);
    LRESULT EmSetParaFormat(WPARAM, LPARAM format);
    LRESULT EmGetParaFormat(WPARAM, LPARAM format);
    LRESULT EmSetEventMask(WPARAM, LPARAM mask);
    LRESULT EmGetEventMask(WPARAM, LPARAM);
    LRESULT WmSetText(WPARAM, LPARAM text);
    LRESULT WmEditing(WPARAM wParam, LPARAM lParam);
    LRESULT WmDropFiles(WPARAM drop, LPARAM);

private:
    // The text with its formats, as undo keeps it.
    struct TState {
        std::u16string text;
        std::vector<TCharFormat> formats;
        std::vector<WORD> alignments;
    };
    // Runs a change of the control's text; when the control saves an undo
    // state for it, the formats from before it are saved with that state.
    template <class Change> LRESULT Changing(Change change);
    // The control's undo, with the formats of the text it brings back.
    LRESULT UndoWithFormats();
    // Protected editors are read-only controls, so that no editing path
    // of the control itself can change the text either.
    void ApplyOptions();
    void BuildContextMenu();
    void OpenLinkAt(const TPoint& point);
    // The refusal's message, over the editor's dialog.
    void SayPicturesRefused();
    // Brings the formats in step with the text: what changed between the
    // text they follow and the present one takes the insertion format.
    void SyncFormats();
    void ShowFormats();
    // The range a format message works on: the selection, or all with SCF_ALL.
    void FormatRange(WPARAM which, int& start, int& end);
    // The control's own font as a format: its face and size in twips.
    TCharFormat ControlFontFormat();
    void Align(WORD alignment);
    int ParagraphOf(int index) const;
    void SelectedParagraphs(int& first, int& last);
    std::u16string CurrentText() const;
    // Whether a change of the range (an insertion when empty) touches
    // protected text, and, when it does, whether the parent refuses it.
    bool IsRefused(UINT message, WPARAM wParam, LPARAM lParam, int start, int end);
    // The range that a message would change.
    void EditedRange(UINT message, WPARAM wParam, int& start, int& end);

    uint32_t options_;
    std::unique_ptr<TPopupMenu> contextMenu_;
    DWORD eventMask_ = 0;
    std::u16string known_;
    std::vector<TCharFormat> formats_;
    // One alignment per paragraph (PFA_LEFT by default).
    std::vector<WORD> alignments_{PFA_LEFT};
    TCharFormat insertion_;
    bool insertionSet_ = false;
    // The formats of the text the control's undo would bring back.
    std::optional<TState> undoState_;
    // Said when a picture is refused; empty while pictures are taken.
    std::u16string pictureRefusal_;

    DECLARE_RESPONSE_TABLE(mvrichedit);
};
