// TEdit: an edit control. Its text limit counts the terminator: a limit of
// n lets the user type n - 1 characters, and its transfer slot is a text
// buffer of n characters (0: no limit and no slot). Transfer is on.
//
// A validator (SetValidator, owned by the edit) refuses typed characters
// that would make the text invalid input, and checks the whole text when
// the edit loses the focus to another control of its parent (not to the
// Cancel button) and when the parent asks CanClose; an invalid text is
// reported (TValidator::Error) and the edit keeps or gets back the focus.
#pragma once

#include <memory>
#include <string>

#include "platform/owl/TStatic.h"
#include "platform/owl/TValidator.h"

class TEdit : public TStatic {
public:
    TEdit(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height, UINT textLimit = 0,
          bool multiline = false, TModule* module = nullptr);
    TEdit(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);
    ~TEdit() override;

    void SetupWindow() override;
    bool CanClose() override;

    // Selection and caret, in characters.
    void GetSelection(int& start, int& end) const;
    void SetSelection(int start, int end);
    // The caret: the end of the selection.
    int GetCurrentPosition() const;
    // Replaces the selection (inserting at the caret when it is empty).
    void Insert(LPCWSTR text);
    void DeleteSelection() { Insert(u""); }
    void DeleteSubText(int start, int end);
    int GetNumLines() const;
    int GetLineLength(int lineNumber) const;
    std::u16string GetLine(int lineNumber) const;
    bool IsModified() const;
    void ClearModify();
    void SetReadOnly(bool readOnly);
    bool IsMultiLine() const { return (GetStyle() & ES_MULTILINE) != 0; }
    // The limit of typed characters (n - 1 of a text limit n).
    void LimitText(UINT characters);

    // The edit owns the validator; a new one replaces (and deletes) the old.
    void SetValidator(TValidator* validator);
    TValidator* GetValidator() const { return validator_.get(); }
    // Whether the text is valid; with report, an invalid one is reported and the edit takes the focus.
    bool IsValid(bool report = false);

protected:
    LPCWSTR GetClassName() override { return WC_EDIT; }

    void EvChar(UINT key, UINT repeatCount, UINT flags);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    UINT EvGetDlgCode(const MSG* message);
    void EvKillFocus(HWND getFocus);

private:
    // The text as it would be after the character replaced the selection.
    std::u16string TextAfterTyping(WCHAR character) const;

    std::unique_ptr<TValidator> validator_;

    DECLARE_RESPONSE_TABLE(TEdit);
};
