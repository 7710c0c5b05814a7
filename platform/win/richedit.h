// The rich edit control's character and paragraph formats and its
// protected-text notification, as far as the program's rich-text editor
// (ui/mvrichedit) keeps them: face, size, bold, italic, underline,
// strike-out, colour and protection, set and read on the selection or the
// whole text; paragraph alignment; EN_PROTECTED asking the parent before
// protected text changes; and the messages by which such an editor has the
// edit control show each character's font and colour and each paragraph's
// alignment.
#pragma once

#include <memory>

#include "platform/win/commctrl.h"
#include "platform/win/windef.h"
#include "platform/win/winmessages.h"

constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
constexpr UINT EM_SETPARAFORMAT = WM_USER + 71;
constexpr UINT EM_GETPARAFORMAT = WM_USER + 61;

// Our own: the styles the edit control shows its characters in (wParam
// the count, lParam the first mveditcharstyle; characters past the count
// show plainly, all of them after a count of 0).
constexpr UINT MV_EM_SETCHARSTYLES = WM_USER + 0x200;

// Our own: the paragraphs' alignments (wParam the count, lParam the first
// WORD, a PFA_ value; 0 and paragraphs past the count keep the control's
// ES_ alignment).
constexpr UINT MV_EM_SETPARAALIGNMENTS = WM_USER + 0x201;

class mvshownpicture;

// Our own: the count of states the control has saved for undo (it grows
// each time a change saves the state before it), so that an editor that
// keeps formats beside the text saves them at the same moments.
constexpr UINT MV_EM_GETUNDOSTAMP = WM_USER + 0x202;

// How one character shows: its face (empty: the control's), size in twips
// (0: the control's), effects, and colour (0: the control's text colour).
// A character with a picture (the object character of a picture kept in
// the text) shows as the picture at its size, scaled down to the width of
// the control's text, standing on the line's baseline.
struct mveditcharstyle {
    WCHAR face[32] = {};
    LONG twips = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    COLORREF colour = 0;
    std::shared_ptr<const mvshownpicture> picture;
    bool operator==(const mveditcharstyle&) const = default;
    // The style with only what chooses its font (no colour, no picture).
    mveditcharstyle FontOnly() const {
        mveditcharstyle font = *this;
        font.colour = 0;
        font.picture = nullptr;
        return font;
    }
    // Whether two styles use the same font (they may differ in colour).
    bool SameFont(const mveditcharstyle& other) const { return other.FontOnly() == FontOnly(); }
};

constexpr UINT EN_PROTECTED = 0x0704;
constexpr DWORD ENM_PROTECTED = 0x00200000;

// EM_SETCHARFORMAT's wParam.
constexpr WPARAM SCF_DEFAULT = 0x0000;
constexpr WPARAM SCF_SELECTION = 0x0001;
constexpr WPARAM SCF_ALL = 0x0004;

constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_PROTECTED = 0x00000010;
constexpr DWORD CFM_LINK = 0x00000020;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_OFFSET = 0x10000000;
constexpr DWORD CFM_CHARSET = 0x08000000;
constexpr DWORD CFE_BOLD = 0x00000001;
constexpr DWORD CFE_ITALIC = 0x00000002;
constexpr DWORD CFE_UNDERLINE = 0x00000004;
constexpr DWORD CFE_STRIKEOUT = 0x00000008;
constexpr DWORD CFE_PROTECTED = 0x00000010;
constexpr DWORD CFE_AUTOCOLOR = 0x40000000;

// Paragraph formats: only the alignment is kept.
constexpr DWORD PFM_ALIGNMENT = 0x00000008;
constexpr WORD PFA_LEFT = 1;
constexpr WORD PFA_RIGHT = 2;
constexpr WORD PFA_CENTER = 3;

struct PARAFORMAT2 {
    UINT cbSize = sizeof(PARAFORMAT2);
    DWORD dwMask = 0;
    WORD wNumbering = 0;
    WORD wEffects = 0;
    LONG dxStartIndent = 0;
    LONG dxRightIndent = 0;
    LONG dxOffset = 0;
    WORD wAlignment = 0;
    SHORT cTabCount = 0;
    LONG rgxTabs[32] = {};
    LONG dySpaceBefore = 0;
    LONG dySpaceAfter = 0;
    LONG dyLineSpacing = 0;
    SHORT sStyle = 0;
    BYTE bLineSpacingRule = 0;
    BYTE bOutlineLevel = 0;
    WORD wShadingWeight = 0;
    WORD wShadingStyle = 0;
    WORD wNumberingStart = 0;
    WORD wNumberingStyle = 0;
    WORD wNumberingTab = 0;
    WORD wBorderSpace = 0;
    WORD wBorderWidth = 0;
    WORD wBorders = 0;
};

struct CHARFORMATW {
    UINT cbSize = sizeof(CHARFORMATW);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0;
    LONG yOffset = 0;
    COLORREF crTextColor = 0;
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    WCHAR szFaceName[32] = {};
};

struct CHARRANGE {
    LONG cpMin = 0;
    LONG cpMax = 0;
};

// Sent to the parent (WM_NOTIFY) before protected text would change; a
// non-zero answer refuses the change.
struct ENPROTECTED {
    NMHDR nmhdr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CHARRANGE chrg;
};
