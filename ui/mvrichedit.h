// mvrichedit: the program's rich-text edit control, a multi-line edit with
// four behaviour options: protected (read-only to the user: typing, cut,
// paste, delete, clear and undo change nothing, from keys, commands and
// messages alike; copying and selecting still work), no save question on
// closing, a reduced menu, and the hyphen key typing the minus sign U+2212.
// Web addresses in the text are links: releasing the left button on one
// opens it through the application.
//
// Not here: character and paragraph formats (the font dialog and the
// alignment commands), the context menu (the platform has no pop-up menus
// yet) and embedded objects; the text is plain text in one font.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/mvstring.h"
#include "platform/owl/TEdit.h"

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
    };
    static constexpr WCHAR MinusSign = 0x2212;

    mvrichedit(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height, uint32_t options,
               LPCWSTR fileName = nullptr, TModule* module = nullptr);
    mvrichedit(TWindow* parent, int resourceId, uint32_t options, TModule* module = nullptr);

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

protected:
    void CmUndo();
    void CmCut();
    void CmPaste();
    void CmDelete();
    void CmClear();
    void CmSelectAll();
    void EvChar(UINT key, UINT repeatCount, UINT flags);
    void EvLButtonUp(UINT keys, const TPoint& point);

private:
    // Protected editors are read-only controls, so that no editing path
    // of the control itself can change the text either.
    void ApplyOptions();
    void OpenLinkAt(const TPoint& point);

    uint32_t options_;

    DECLARE_RESPONSE_TABLE(mvrichedit);
};
