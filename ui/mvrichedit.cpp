/*
 * Gives an edit control some abilities of a rich edit: character formats, paragraph alignment,
 * pictures, protected text and links. The control holds the text; beside it known_ is the text
 * last seen, formats_ has one entry for each of its characters and alignments_ one for each
 * paragraph. SyncFormats compares the control's text with known_ and moves both lists along, so it
 * has to run before they are read by index. Edits pass from the message handlers through
 * IsRefused, which may ask the parent, and Changing, which keeps the earlier state for undo.
 * ShowFormats hands the lists to the control.
 */
#include "ui/mvrichedit.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "app/TMVantaApp.h"
#include "platform/gdiplus/mvshownpicture.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TPopupMenu.h"
#include "platform/win/commctrl.h"
#include "platform/win/commdlg.h"
#include "platform/win/mvrtf.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windropfiles.h"
#include "ui/mvcontextmenu.h"

namespace {

// The beginnings that make a run of text a web address.
constexpr std::array<std::u16string_view, 5> LinkPrefixes = {u"http://", u"https://", u"www.", u"mailto:",
                                                             u"ftp://"};
// Characters that end a web address besides white space.
constexpr std::u16string_view LinkEnds = u"<>\"";
// Punctuation at the end of an address belongs to the sentence.
constexpr std::u16string_view TrailingPunctuation = u".,;:!?)";

bool EndsLink(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' ||
           LinkEnds.find(c) != std::u16string_view::npos;
}

// The control characters of Ctrl+A and Ctrl+C, which select and copy
// without editing.
constexpr UINT SelectAllCharacter = 0x01;
constexpr UINT CopyCharacter = 0x03;
// Ctrl+V and Ctrl+Z, which paste and undo through the editor's own handling.
constexpr UINT PasteCharacter = 0x16;
constexpr UINT UndoCharacter = 0x1A;
// A text that begins so is read as RTF.
constexpr std::u16string_view RtfStart = u"{\\rtf";

// The high bit of the key state says that the key is down; the low bit only tells whether it is
// toggled, as for Caps Lock.
bool IsKeyDown(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

// The right-button menu. The alignment popup's caption is string 12072.
constexpr int AlignmentPopupCaptionId = 12072;
using mvmenuitem = mvcontextmenu::mvitem;
constexpr mvmenuitem Separator = mvcontextmenu::Separator;
constexpr mvmenuitem ProtectedMenu[] = {
    {mvrichedit::CM_EDITCOPY, u"&Copy"}, Separator, {mvrichedit::CM_EDITSELECTALL, u"Select &All"}};
// The order counts: BuildContextMenu cuts the reduced menu from the front, and its eight entries
// up to Select All include two separators. An entry added among them needs ReducedMenuLength
// changed too.
constexpr mvmenuitem EditingMenu[] = {{mvrichedit::CM_EDITUNDO, u"&Undo"},
                                      Separator,
                                      {mvrichedit::CM_EDITCUT, u"Cu&t"},
                                      {mvrichedit::CM_EDITCOPY, u"&Copy"},
                                      {mvrichedit::CM_EDITPASTE, u"&Paste"},
                                      {mvrichedit::CM_EDITDELETE, u"&Delete"},
                                      Separator,
                                      {mvrichedit::CM_EDITSELECTALL, u"Select &All"},
                                      Separator,
                                      {mvrichedit::CM_FORMATFONT, u"&Font..."}};
// The font entry and the alignment popup go with the reduced menu.
constexpr size_t ReducedMenuLength = 8;
// The alignment popup's entries keep these texts.
constexpr mvmenuitem AlignmentMenu[] = {{mvrichedit::CM_ALIGNLEFT, u"&Left"},
                                        {mvrichedit::CM_ALIGNCENTRE, u"&Centre"},
                                        {mvrichedit::CM_ALIGNRIGHT, u"&Right"}};
constexpr UINT PastedFormats[] = {CF_TEXT,         CF_OEMTEXT,     CF_UNICODETEXT,
                                  CF_METAFILEPICT, CF_ENHMETAFILE, CF_DIB};

constexpr int TwipsPerInch = 1440;
// The character formats this editor keeps.
constexpr DWORD KeptFormats =
    CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_COLOR;

int ScreenPixelsPerInch() {
    HDC screen = GetDC(nullptr);
    const int pixels = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The formats in which two characters differ.
DWORD Differences(const mvrichedit::TCharFormat& one, const mvrichedit::TCharFormat& other) {
    // EmGetCharFormat clears these bits from its mask. Pictures are not compared, so a picture
    // among text of the same format does not make a selection mixed.
    return (one.face != other.face ? CFM_FACE : 0) | (one.twips != other.twips ? CFM_SIZE : 0) |
           (one.bold != other.bold ? CFM_BOLD : 0) | (one.italic != other.italic ? CFM_ITALIC : 0) |
           (one.underline != other.underline ? CFM_UNDERLINE : 0) |
           (one.strikeOut != other.strikeOut ? CFM_STRIKEOUT : 0) |
           (one.isProtected != other.isProtected ? CFM_PROTECTED : 0) |
           (one.colour != other.colour ? CFM_COLOR : 0);
}

// Protection is not passed on to the control; IsRefused looks it up in formats_. A face name too
// long for the style is cut, with the last element left free for the terminating null.
mveditcharstyle StyleOf(const mvrichedit::TCharFormat& format) {
    mveditcharstyle style;
    const size_t length = std::min(format.face.size(), std::size(style.face) - 1);
    std::copy_n(format.face.begin(), length, style.face);
    style.twips = format.twips;
    style.bold = format.bold;
    style.italic = format.italic;
    style.underline = format.underline;
    style.strikeOut = format.strikeOut;
    style.colour = format.colour;
    style.picture = format.picture;
    return style;
}

// Any other word, such as that for justified text, counts as left.
mvalignment AlignmentOfWord(WORD alignment) {
    return alignment == PFA_CENTER  ? mvalignment::Centre
           : alignment == PFA_RIGHT ? mvalignment::Right
                                    : mvalignment::Left;
}

WORD WordOfAlignment(mvalignment alignment) {
    return alignment == mvalignment::Centre  ? PFA_CENTER
           : alignment == mvalignment::Right ? PFA_RIGHT
                                             : PFA_LEFT;
}

// Protection and the picture stay at their defaults; SetRichText adds the picture. Colour 0 stands
// for the automatic colour, which GetRichText turns back into AutoColor.
mvrichedit::TCharFormat FormatOf(const mvcharformat& format) {
    mvrichedit::TCharFormat kept;
    kept.face = format.Face;
    kept.twips = format.Size;
    kept.bold = format.Bold;
    kept.italic = format.Italic;
    kept.underline = format.Underline;
    kept.strikeOut = format.StrikeOut;
    kept.colour = format.AutoColor ? 0 : format.Color;
    return kept;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvrichedit, TEdit)
    EV_COMMAND(mvrichedit::CM_EDITUNDO, CmUndo),
    EV_COMMAND(mvrichedit::CM_EDITCUT, CmCut),
    EV_COMMAND(mvrichedit::CM_EDITCOPY, CmCopy),
    EV_COMMAND(mvrichedit::CM_EDITPASTE, CmPaste),
    EV_COMMAND(mvrichedit::CM_EDITDELETE, CmDelete),
    EV_COMMAND(mvrichedit::CM_EDITCLEAR, CmClear),
    EV_COMMAND(mvrichedit::CM_EDITSELECTALL, CmSelectAll),
    EV_COMMAND(mvrichedit::CM_FORMATFONT, CmFont),
    EV_COMMAND(mvrichedit::CM_ALIGNLEFT, CmAlignLeft),
    EV_COMMAND(mvrichedit::CM_ALIGNCENTRE, CmAlignCentre),
    EV_COMMAND(mvrichedit::CM_ALIGNRIGHT, CmAlignRight),
    EV_COMMAND_ENABLE(mvrichedit::CM_EDITCUT, CeSelection),
    EV_COMMAND_ENABLE(mvrichedit::CM_EDITCOPY, CeSelection),
    EV_COMMAND_ENABLE(mvrichedit::CM_EDITDELETE, CeSelection),
    EV_COMMAND_ENABLE(mvrichedit::CM_EDITPASTE, CePaste),
    EV_WM_CONTEXTMENU,
    EV_WM_CHAR,
    EV_WM_KEYDOWN,
    EV_WM_LBUTTONUP,
    EV_MESSAGE(EM_SETCHARFORMAT, EmSetCharFormat),
    EV_MESSAGE(EM_GETCHARFORMAT, EmGetCharFormat),
    EV_MESSAGE(EM_SETPARAFORMAT, EmSetParaFormat),
    EV_MESSAGE(EM_GETPARAFORMAT, EmGetParaFormat),
    EV_MESSAGE(EM_SETEVENTMASK, EmSetEventMask),
    EV_MESSAGE(EM_GETEVENTMASK, EmGetEventMask),
    EV_MESSAGE(WM_SETTEXT, WmSetText),
    EV_MESSAGE(WM_CUT, WmEditing),
    EV_MESSAGE(WM_PASTE, WmEditing),
    EV_MESSAGE(WM_CLEAR, WmEditing),
    EV_MESSAGE(WM_UNDO, WmEditing),
    EV_MESSAGE(EM_REPLACESEL, WmEditing),
    EV_MESSAGE(WM_DROPFILES, WmDropFiles),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvrichedit::mvrichedit(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height,
                       uint32_t options, LPCWSTR, TModule* module)
    : TEdit(parent, id, text, x, y, width, height, 0, true, module), options_(options) {
    // Lines wrap at the width, as a rich edit's do.
    Attr.Style &= ~(ES_AUTOHSCROLL | WS_HSCROLL);
    // The style has to be in Attr before the window is created from it, so the options are applied
    // here and not in SetupWindow.
    ApplyOptions();
    BuildContextMenu();
}

mvrichedit::mvrichedit(TWindow* parent, int resourceId, uint32_t options, TModule* module)
    : TEdit(parent, resourceId, 0, module), options_(options) {
    ApplyOptions();
    BuildContextMenu();
}

// Defined here, where TPopupMenu is complete: the unique_ptr that holds the menu needs the full
// type to delete it.
mvrichedit::~mvrichedit() = default;

// Overridden operations

void mvrichedit::SetupWindow() {
    TEdit::SetupWindow();
    // Taking dropped files needs the window's handle, so it is turned on after the base class has
    // set the window up. A protected editor takes none.
    if (!IsProtected()) {
        DragAcceptFiles(GetHandle(), TRUE);
    }
}

// A text with pictures travels as RTF; so does a plain text that would
// read as RTF, so that it comes back as it went.
UINT mvrichedit::Transfer(void* buffer, TTransferDirection direction) {
    auto* text = static_cast<mvstring*>(buffer);
    if (text != nullptr && direction == tdGetData) {
        const std::u16string plain = CurrentText();
        *text = HasPictures() || plain.starts_with(RtfStart)
                    ? mvstring(std::u16string_view(Utf8ToUtf16(mvWriteRtf(GetRichText()))))
                    : mvstring(std::u16string_view(plain));
    } else if (text != nullptr && direction == tdSetData) {
        mvrichtext rich;
        // A text that starts like RTF but cannot be read as RTF is shown as it stands.
        if (text->View().starts_with(RtfStart) && mvReadRtf(Utf16ToUtf8(text->View()), rich)) {
            SetRichText(rich);
        } else {
            SetWindowText(text->GetText());
        }
    }
    return sizeof(mvstring);
}

// A protected editor swallows the keys that edit: Ctrl with Delete, V, X
// or Z, Shift+Insert and Delete; other keys with Ctrl or Shift go straight
// to the control, past any accelerators.
bool mvrichedit::PreProcessMsg(MSG& msg) {
    if (!IsProtected() || msg.message != WM_KEYDOWN) {
        return TEdit::PreProcessMsg(msg);
    }
    const auto key = static_cast<UINT>(msg.wParam);
    // Ctrl is tested first, so with Ctrl and Shift both down the rules for Ctrl hold. Ctrl+C and
    // Ctrl+Insert are not swallowed and still copy.
    if (IsKeyDown(VK_CONTROL)) {
        if (key == VK_DELETE || key == 'V' || key == 'X' || key == 'Z') {
            return true;
        }
    } else if (IsKeyDown(VK_SHIFT)) {
        if (key == VK_INSERT) {
            return true;
        }
    } else if (key == VK_DELETE) {
        return true;
    } else {
        return TEdit::PreProcessMsg(msg);
    }
    // TranslateMessage makes the WM_CHAR that EvChar expects for Ctrl+A and Ctrl+C; returning true
    // without it would lose them.
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

// With either option TEdit::CanClose is not called, so its check cannot keep the window open.
bool mvrichedit::CanClose() {
    return (options_ & (OPTION_PROTECTED | OPTION_NO_SAVE_PROMPT)) != 0 || TEdit::CanClose();
}

// New operations

bool mvrichedit::FindLink(std::u16string_view text, int index, int& start, int& end) {
    // start and end are set only when the result is true, and end is one past the last character.
    // An index on white space or at the end of the text finds nothing.
    if (index < 0 || index >= static_cast<int>(text.size()) || EndsLink(text[static_cast<size_t>(index)])) {
        return false;
    }
    size_t first = static_cast<size_t>(index);
    while (first > 0 && !EndsLink(text[first - 1])) {
        --first;
    }
    size_t last = static_cast<size_t>(index) + 1;
    while (last < text.size() && !EndsLink(text[last])) {
        ++last;
    }
    while (last > first && TrailingPunctuation.find(text[last - 1]) != std::u16string_view::npos) {
        --last;
    }
    const std::u16string_view word = text.substr(first, last - first);
    for (std::u16string_view prefix : LinkPrefixes) {
        if (word.size() > prefix.size() && word.substr(0, prefix.size()) == prefix &&
            static_cast<size_t>(index) < last) {
            start = static_cast<int>(first);
            end = static_cast<int>(last);
            return true;
        }
    }
    return false;
}

// Handlers

void mvrichedit::CmUndo() {
    if (!IsProtected()) {
        // The message comes back to WmEditing, so a menu command and a message sent from elsewhere
        // go through the same checks. CmCut, CmPaste and CmClear work this way too.
        SendMessage(WM_UNDO);
    }
}

void mvrichedit::CmCut() {
    if (!IsProtected()) {
        SendMessage(WM_CUT);
    }
}

// Copying works in every mode.
void mvrichedit::CmCopy() {
    SendMessage(WM_COPY);
}

void mvrichedit::CmPaste() {
    if (!IsProtected()) {
        SendMessage(WM_PASTE);
    }
}

void mvrichedit::CmDelete() {
    if (!IsProtected()) {
        DeleteSelection();
    }
}

void mvrichedit::CmClear() {
    if (!IsProtected()) {
        SendMessage(WM_CLEAR);
    }
}

void mvrichedit::CmSelectAll() {
    SetSelection(0, -1);
}

// The font dialog starts from what the whole selection shares and gives
// the selection what the user chose.
void mvrichedit::CmFont() {
    CHARFORMATW current;
    current.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_LINK |
                     CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET;
    // EmGetCharFormat answers this and leaves in dwMask what the whole selection shares; it does
    // not read the mask set above.
    SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&current));
    const DWORD valid = current.dwMask;
    LOGFONTW font{};
    CHOOSEFONTW request;
    request.hwndOwner = GetHandle();
    request.lpLogFont = &font;
    request.Flags = CF_SCREENFONTS | CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOVECTORFONTS;
    request.rgbColors = current.crTextColor;
    if ((valid & CFM_SIZE) != 0) {
        // A negative height means the character height in pixels: 200 twips (10 points) at 96
        // pixels per inch give -13.
        font.lfHeight = -(ScreenPixelsPerInch() * current.yHeight / TwipsPerInch);
    }
    // The dialog shows bold and italic as one style, so it can start with a style only if the
    // selection agrees on both.
    if ((valid & CFM_BOLD) != 0 && (valid & CFM_ITALIC) != 0) {
        font.lfWeight = (current.dwEffects & CFE_BOLD) != 0 ? FW_BOLD : FW_NORMAL;
        font.lfItalic = (current.dwEffects & CFE_ITALIC) != 0 ? 1 : 0;
    } else {
        request.Flags |= CF_NOSTYLESEL;
    }
    // CF_EFFECTS shows underline, strikeout and colour together, so all three must be shared.
    // Otherwise the dialog leaves them out and the selection keeps its own.
    if ((valid & CFM_COLOR) != 0 && (valid & CFM_UNDERLINE) != 0 && (valid & CFM_STRIKEOUT) != 0) {
        font.lfUnderline = (current.dwEffects & CFE_UNDERLINE) != 0 ? 1 : 0;
        font.lfStrikeOut = (current.dwEffects & CFE_STRIKEOUT) != 0 ? 1 : 0;
        request.Flags |= CF_EFFECTS;
    }
    if ((valid & CFM_CHARSET) != 0) {
        font.lfCharSet = current.bCharSet;
    } else {
        request.Flags |= CF_NOSCRIPTSEL;
    }
    if ((valid & CFM_FACE) != 0) {
        font.lfPitchAndFamily = current.bPitchAndFamily;
        std::copy(std::begin(current.szFaceName), std::end(current.szFaceName), font.lfFaceName);
    }
    request.hDC = GetDC(GetHandle());
    const BOOL chosen = ChooseFontW(&request);
    // Released before the answer is looked at, so cancelling gives the device context back too.
    ReleaseDC(GetHandle(), request.hDC);
    if (!chosen) {
        return;
    }
    CHARFORMATW choice;
    // What stays out of the mask is left as it is in each character, so a mixed selection is not
    // levelled where nothing was chosen.
    if ((request.Flags & CF_NOSTYLESEL) == 0) {
        choice.dwMask |= CFM_BOLD | CFM_ITALIC;
        choice.dwEffects |= (font.lfWeight == FW_BOLD ? CFE_BOLD : 0) | (font.lfItalic != 0 ? CFE_ITALIC : 0);
    }
    if ((request.Flags & CF_NOSIZESEL) == 0) {
        choice.dwMask |= CFM_SIZE;
        // iPointSize is in tenths of a point and a point is 20 twips: 12 points come as 120 and
        // become 240.
        choice.yHeight = request.iPointSize * 2;
    }
    if ((request.Flags & CF_NOFACESEL) == 0) {
        choice.dwMask |= CFM_FACE;
        choice.bPitchAndFamily = font.lfPitchAndFamily;
        std::copy(std::begin(font.lfFaceName), std::end(font.lfFaceName), choice.szFaceName);
    }
    if ((request.Flags & CF_EFFECTS) != 0) {
        choice.dwMask |= CFM_COLOR | CFM_UNDERLINE | CFM_STRIKEOUT;
        choice.crTextColor = request.rgbColors;
        choice.dwEffects |=
            (font.lfUnderline != 0 ? CFE_UNDERLINE : 0) | (font.lfStrikeOut != 0 ? CFE_STRIKEOUT : 0);
    }
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&choice));
}

void mvrichedit::CmAlignLeft() {
    Align(PFA_LEFT);
}

void mvrichedit::CmAlignCentre() {
    Align(PFA_CENTER);
}

void mvrichedit::CmAlignRight() {
    Align(PFA_RIGHT);
}

void mvrichedit::CeSelection(TCommandEnabler& enabler) {
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    enabler.Enable(start != end);
}

// What the editor can paste: text, pictures or a bitmap.
void mvrichedit::CePaste(TCommandEnabler& enabler) {
    bool offered = false;
    // If another window holds the clipboard open this fails, and Paste stays disabled until the
    // command is asked about again.
    if (OpenClipboard(GetHandle())) {
        for (UINT format : PastedFormats) {
            offered = offered || IsClipboardFormatAvailable(format);
        }
        CloseClipboard();
    }
    enabler.Enable(offered);
}

void mvrichedit::EvContextMenu(HWND, int x, int y) {
    mvcontextmenu::Track(*contextMenu_, *this, x, y);
}

void mvrichedit::EvChar(UINT key, UINT repeatCount, UINT flags) {
    if (IsProtected() && key != SelectAllCharacter && key != CopyCharacter) {
        return;
    }
    if ((options_ & OPTION_MINUS_SIGN) != 0 && key == u'-') {
        // The character sent comes back to this handler and is then typed like any other.
        // MinusSign has to differ from '-', or this would never end.
        SendMessage(WM_CHAR, MinusSign, 0);
        return;
    }
    // As messages these reach WmEditing, which sees to pictures and formats. Passing the character
    // on to TEdit as well would do the work twice.
    if (key == PasteCharacter || key == UndoCharacter) {
        SendMessage(key == PasteCharacter ? WM_PASTE : WM_UNDO);
        return;
    }
    if (key != SelectAllCharacter && key != CopyCharacter) {
        int start = 0;
        int end = 0;
        EditedRange(WM_CHAR, key, start, end);
        if (IsRefused(WM_CHAR, key, 0, start, end)) {
            return;
        }
    }
    // The control does the typing, and Changing brings the formats in step after it. The 0 is
    // there only because Changing hands on a result.
    Changing([&] {
        TEdit::EvChar(key, repeatCount, flags);
        return LRESULT{0};
    });
}

void mvrichedit::EvKeyDown(UINT key, UINT repeatCount, UINT flags) {
    // Shift+Insert becomes WM_PASTE so that WmEditing can check it and look for a picture first.
    if (key == VK_INSERT && IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL)) {
        SendMessage(WM_PASTE);
        return;
    }
    // Backspace needs no test here, since it arrives as a character and is checked in EvChar.
    if (key == VK_DELETE) {
        int start = 0;
        int end = 0;
        EditedRange(WM_KEYDOWN, key, start, end);
        if (IsRefused(WM_KEYDOWN, key, 0, start, end)) {
            return;
        }
    }
    // Keys that only move the caret pass through here too; the text is then unchanged and the
    // comparison in SyncFormats ends at once.
    Changing([&] {
        TEdit::EvKeyDown(key, repeatCount, flags);
        return LRESULT{0};
    });
}

// A picture on the clipboard is pasted as a picture; text as the control pastes it.
LRESULT mvrichedit::WmEditing(WPARAM wParam, LPARAM lParam) {
    const UINT message = GetCurrentEvent().Message;
    // Wherever the caret stands, a picture refused is said so.
    if (message == WM_PASTE && RefusesPictures() && !IsProtected() && mvClipboardPicture(GetHandle())) {
        SayPicturesRefused();
        return 0;
    }
    int start = 0;
    int end = 0;
    EditedRange(message, wParam, start, end);
    if (IsRefused(message, wParam, lParam, start, end)) {
        return 0;
    }
    // Undo needs its own way: Changing would work out the formats by comparing texts and lose
    // those of characters that come back.
    if (message == WM_UNDO) {
        return UndoWithFormats();
    }
    if (message == WM_PASTE && !IsProtected()) {
        // The picture goes in by an EM_REPLACESEL, which comes back to this handler and runs
        // through Changing.
        if (const std::optional<mvembeddedpicture> picture = mvClipboardPicture(GetHandle())) {
            InsertPicture(*picture);
            return 0;
        }
    }
    return Changing([this] { return DefaultProcessing(); });
}

// Each PNG or JPEG file dropped goes in as a picture where it was dropped.
LRESULT mvrichedit::WmDropFiles(WPARAM drop, LPARAM) {
    const auto handle = reinterpret_cast<HDROP>(drop);
    POINT point{};
    // DragQueryPoint gives 0 for a drop outside the client area, and then nothing is inserted.
    if (!IsProtected() && DragQueryPoint(handle, &point)) {
        const int at = LOWORD(SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y)));
        SetSelection(at, at);
        const UINT count = DragQueryFileW(handle, 0xFFFFFFFF, nullptr, 0);
        for (UINT index = 0; index < count; ++index) {
            // The length comes without the terminating null: a name of 12 characters needs room
            // for 13, and the count from the second call cuts the null off again.
            std::u16string name(DragQueryFileW(handle, index, nullptr, 0) + 1, u'\0');
            name.resize(DragQueryFileW(handle, index, name.data(), static_cast<UINT>(name.size())));
            // Other files are passed over. The caret stands behind each picture inserted, so
            // several files follow one another in the order of the drop.
            if (const std::optional<mvembeddedpicture> picture = mvPictureOfFile(name)) {
                InsertPicture(*picture);
            }
        }
    }
    // Frees the memory of the drop, also when nothing was taken from it.
    DragFinish(handle);
    return 0;
}

LRESULT mvrichedit::WmSetText(WPARAM, LPARAM) {
    const LRESULT result = DefaultProcessing();
    // The lists are made anew instead of by SyncFormats, which would carry old formats over
    // wherever the two texts begin or end alike.
    known_ = CurrentText();
    formats_.assign(known_.size(), TCharFormat());
    // There is one paragraph more than there are line feeds, so a text with one line feed gets two
    // alignments.
    alignments_.assign(static_cast<size_t>(std::count(known_.begin(), known_.end(), u'\n')) + 1, PFA_LEFT);
    insertionSet_ = false;
    undoState_.reset();
    ShowFormats();
    return result;
}

// On an empty selection the format waits for what is typed next.
LRESULT mvrichedit::EmSetCharFormat(WPARAM which, LPARAM format) {
    const auto* given = reinterpret_cast<const CHARFORMATW*>(format);
    if (given == nullptr) {
        return 0;
    }
    SyncFormats();
    int start = 0;
    int end = 0;
    FormatRange(which, start, end);
    // Only what the mask names is changed. A size of 0 or less is ignored, and a face name ends at
    // its first null or at the end of the array.
    const auto apply = [given](TCharFormat& target) {
        if ((given->dwMask & CFM_FACE) != 0) {
            const WCHAR* face = given->szFaceName;
            target.face.assign(face, std::find(face, face + std::size(given->szFaceName), u'\0'));
        }
        if ((given->dwMask & CFM_SIZE) != 0 && given->yHeight > 0) {
            target.twips = given->yHeight;
        }
        // For these four formats the CFM_ and CFE_ bits have the same value, so one mask serves
        // for both fields.
        const auto effect = [given](DWORD mask, bool& value) {
            if ((given->dwMask & mask) != 0) {
                value = (given->dwEffects & mask) != 0;
            }
        };
        effect(CFM_BOLD, target.bold);
        effect(CFM_ITALIC, target.italic);
        effect(CFM_UNDERLINE, target.underline);
        effect(CFM_STRIKEOUT, target.strikeOut);
        if ((given->dwMask & CFM_PROTECTED) != 0) {
            target.isProtected = (given->dwEffects & CFE_PROTECTED) != 0;
        }
        if ((given->dwMask & CFM_COLOR) != 0) {
            target.colour = (given->dwEffects & CFE_AUTOCOLOR) != 0 ? 0 : given->crTextColor;
        }
    };
    // SyncFormats gives this format to the next characters inserted and then drops it.
    if (which != SCF_ALL && start == end) {
        insertion_ = GetCharFormat(start);
        apply(insertion_);
        insertionSet_ = true;
        return 1;
    }
    // The parent may refuse a change to protected characters; 0 tells the caller that nothing was
    // changed.
    if (IsRefused(EM_SETCHARFORMAT, which, format, start, end)) {
        return 0;
    }
    for (int index = start; index < end; ++index) {
        apply(formats_[static_cast<size_t>(index)]);
    }
    ShowFormats();
    return 1;
}

// A selection's format is its first character's; what the other
// characters do not share is left out of the mask.
LRESULT mvrichedit::EmGetCharFormat(WPARAM which, LPARAM format) {
    auto* out = reinterpret_cast<CHARFORMATW*>(format);
    if (out == nullptr) {
        return 0;
    }
    SyncFormats();
    int start = 0;
    int end = 0;
    FormatRange(which, start, end);
    TCharFormat found = GetCharFormat(start);
    // Each character clears the bits in which it differs from the first. With a bold "a" and a
    // plain "b" selected CFM_BOLD goes, while CFE_BOLD below still tells of the "a".
    DWORD valid = KeptFormats;
    for (int index = start + 1; index < end; ++index) {
        valid &= ~Differences(found, formats_[static_cast<size_t>(index)]);
    }
    // An empty face or a size of 0 means that the control's own font applies, so the caller gets
    // that font's values.
    const TCharFormat own = ControlFontFormat();
    if (found.face.empty()) {
        found.face = own.face;
    }
    if (found.twips == 0) {
        found.twips = own.twips;
    }
    *out = CHARFORMATW();
    out->dwMask = valid | CFM_CHARSET;
    out->dwEffects = (found.bold ? CFE_BOLD : 0) | (found.italic ? CFE_ITALIC : 0) |
                     (found.underline ? CFE_UNDERLINE : 0) | (found.strikeOut ? CFE_STRIKEOUT : 0) |
                     (found.isProtected ? CFE_PROTECTED : 0);
    out->yHeight = found.twips;
    out->crTextColor = found.colour;
    out->bCharSet = DEFAULT_CHARSET;
    const size_t length = std::min(found.face.size(), std::size(out->szFaceName) - 1);
    std::copy_n(found.face.begin(), length, out->szFaceName);
    return static_cast<LRESULT>(out->dwMask);
}

// Only the alignment is kept; it goes to every paragraph the selection touches.
LRESULT mvrichedit::EmSetParaFormat(WPARAM, LPARAM format) {
    const auto* given = reinterpret_cast<const PARAFORMAT2*>(format);
    if (given == nullptr) {
        return 0;
    }
    SyncFormats();
    if ((given->dwMask & PFM_ALIGNMENT) == 0) {
        return 1;
    }
    const WORD alignment = given->wAlignment;
    // Refused before a paragraph is touched, so no other value gets into alignments_ this way.
    if (alignment != PFA_LEFT && alignment != PFA_CENTER && alignment != PFA_RIGHT) {
        return 0;
    }
    int first = 0;
    int last = 0;
    SelectedParagraphs(first, last);
    for (int paragraph = first; paragraph <= last; ++paragraph) {
        alignments_[static_cast<size_t>(paragraph)] = alignment;
    }
    ShowFormats();
    return 1;
}

// Reports the first paragraph's alignment. The mask tells whether the others share it: a left
// paragraph followed by a centred one gives PFA_LEFT with a mask of 0.
LRESULT mvrichedit::EmGetParaFormat(WPARAM, LPARAM format) {
    auto* out = reinterpret_cast<PARAFORMAT2*>(format);
    if (out == nullptr) {
        return 0;
    }
    SyncFormats();
    int first = 0;
    int last = 0;
    SelectedParagraphs(first, last);
    out->wAlignment = alignments_[static_cast<size_t>(first)];
    out->dwMask = PFM_ALIGNMENT;
    for (int paragraph = first + 1; paragraph <= last; ++paragraph) {
        if (alignments_[static_cast<size_t>(paragraph)] != out->wAlignment) {
            out->dwMask = 0;
        }
    }
    return static_cast<LRESULT>(out->dwMask);
}

// The mask is kept in this class, where its ENM_PROTECTED bit decides whether IsRefused asks the
// parent. The previous mask is returned so that a caller can put it back.
LRESULT mvrichedit::EmSetEventMask(WPARAM, LPARAM mask) {
    const DWORD previous = eventMask_;
    eventMask_ = static_cast<DWORD>(mask);
    return static_cast<LRESULT>(previous);
}

LRESULT mvrichedit::EmGetEventMask(WPARAM, LPARAM) {
    return static_cast<LRESULT>(eventMask_);
}

void mvrichedit::EvLButtonUp(UINT keys, const TPoint& point) {
    TEdit::EvLButtonUp(keys, point);
    OpenLinkAt(point);
}

// An index outside the text stands for the place after its end: a waiting format goes first, then
// the last character's, and an empty text gives the defaults. Inside the text the waiting format
// is not looked at.
mvrichedit::TCharFormat mvrichedit::GetCharFormat(int index) {
    SyncFormats();
    if (index >= 0 && index < static_cast<int>(formats_.size())) {
        return formats_[static_cast<size_t>(index)];
    }
    if (insertionSet_) {
        return insertion_;
    }
    return formats_.empty() ? TCharFormat() : formats_.back();
}

// An index outside the text is moved to its nearest end, so it gives the first or the last
// paragraph.
WORD mvrichedit::GetAlignment(int index) {
    SyncFormats();
    return alignments_[static_cast<size_t>(
        ParagraphOf(std::clamp(index, 0, static_cast<int>(known_.size()))))];
}

mvrichtext mvrichedit::GetRichText() {
    SyncFormats();
    const TCharFormat own = ControlFontFormat();
    // Fills in from the control's font what a character leaves open; if that has no size either,
    // the default size of mvcharformat is used.
    const auto formatOf = [&](const TCharFormat& kept) {
        mvcharformat format;
        format.Face = kept.face.empty() ? own.face : kept.face;
        format.Size = kept.twips > 0 ? static_cast<int>(kept.twips) : static_cast<int>(own.twips);
        format.Size = format.Size > 0 ? format.Size : mvcharformat().Size;
        format.Bold = kept.bold;
        format.Italic = kept.italic;
        format.Underline = kept.underline;
        format.StrikeOut = kept.strikeOut;
        format.AutoColor = kept.colour == 0;
        format.Color = kept.colour;
        return format;
    };
    std::vector<mvparagraph> paragraphs(1);
    paragraphs.back().Alignment = AlignmentOfWord(alignments_.front());
    for (size_t index = 0; index < known_.size(); ++index) {
        const char16_t c = known_[index];
        // A line feed ends a paragraph with or without a carriage return before it. A carriage
        // return alone stays a character of the text.
        if (c == u'\n' || (c == u'\r' && index + 1 < known_.size() && known_[index + 1] == u'\n')) {
            index += c == u'\r' ? 1 : 0;
            paragraphs.emplace_back();
            paragraphs.back().Alignment =
                AlignmentOfWord(alignments_[std::min(paragraphs.size() - 1, alignments_.size() - 1)]);
            continue;
        }
        const TCharFormat& kept = formats_[index];
        if (kept.picture != nullptr) {
            paragraphs.back().Runs.push_back(mvrichtext::PictureRun(kept.picture->Picture(), formatOf(kept)));
        } else {
            paragraphs.back().Runs.push_back(
                mvformattedrun{std::u16string(1, c), formatOf(kept), std::nullopt});
        }
    }
    for (mvparagraph& paragraph : paragraphs) {
        // An empty paragraph gets an empty run, so that it still carries a format: the one that
        // holds at the end of the text.
        if (paragraph.Runs.empty()) {
            paragraph.Runs.push_back(
                mvformattedrun{u"", formatOf(GetCharFormat(static_cast<int>(known_.size()))), std::nullopt});
        }
    }
    return mvrichtext::FromParagraphs(std::move(paragraphs));
}

void mvrichedit::SetRichText(const mvrichtext& text) {
    std::u16string shown;
    std::vector<TCharFormat> formats;
    std::vector<WORD> alignments;
    for (const mvparagraph& paragraph : text.Paragraphs()) {
        // The break goes before each paragraph but the first. formats grows with shown, one entry
        // for each character: paragraphs "a" and "b" make four characters, four formats and two
        // alignments.
        if (!alignments.empty()) {
            shown += u"\r\n";
            formats.resize(shown.size(), formats.empty() ? TCharFormat() : formats.back());
        }
        alignments.push_back(WordOfAlignment(paragraph.Alignment));
        for (const mvformattedrun& run : paragraph.Runs) {
            TCharFormat format = FormatOf(run.Format);
            if (run.Picture) {
                format.picture = mvshownpicture::Make(*run.Picture);
                // A picture that cannot be made is left out together with its text, so shown and
                // formats stay the same length.
                if (format.picture == nullptr) {
                    continue;
                }
            }
            shown += run.Text;
            formats.resize(shown.size(), format);
        }
    }
    // Setting the text runs WmSetText, which resets the formats, so the new ones can only be put
    // in afterwards.
    SetWindowText(reinterpret_cast<LPCWSTR>(shown.c_str()));
    // If the control does not hold exactly this text, the lists would not match its characters and
    // are dropped.
    if (known_ == shown) {
        formats_ = std::move(formats);
        alignments_ = std::move(alignments);
        ShowFormats();
    }
}

// The message is captioned as the dialog that holds the editor.
void mvrichedit::SayPicturesRefused() {
    TWindow* owner = GetParentO() != nullptr ? GetParentO() : this;
    WCHAR caption[256] = {};
    owner->GetWindowText(caption, static_cast<int>(std::size(caption)));
    MessageBoxW(owner->GetHandle(), pictureRefusal_.c_str(), caption, MB_OK | MB_ICONINFORMATION);
}

bool mvrichedit::HasPictures() {
    SyncFormats();
    return std::any_of(formats_.begin(), formats_.end(),
                       [](const TCharFormat& format) { return format.picture != nullptr; });
}

bool mvrichedit::InsertPicture(const mvembeddedpicture& picture) {
    if (IsProtected() || GetHandle() == nullptr) {
        return false;
    }
    if (RefusesPictures()) {
        SayPicturesRefused();
        return false;
    }
    // Made before the text is touched, so a picture that cannot be made changes nothing.
    std::shared_ptr<const mvshownpicture> shown = mvshownpicture::Make(picture);
    if (shown == nullptr) {
        return false;
    }
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    // The picture takes the format of the character at the start of the selection, so what is
    // typed behind it goes on in that format.
    insertion_ = GetCharFormat(std::min(start, end));
    insertion_.picture = std::move(shown);
    // The picture waits in insertion_ until SyncFormats, run by Changing for the message below,
    // finds the new object character and gives it the picture.
    insertionSet_ = true;
    const char16_t object[] = {ObjectCharacter, u'\0'};
    SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(object));
    // If the parent refused the replacement the picture is still waiting, and without this the
    // next object character would take it.
    insertion_.picture = nullptr;
    insertionSet_ = false;
    return true;
}

void mvrichedit::ShowEnd() {
    const int end = GetWindowTextLength();
    SetSelection(end, end);
    // The line count is at least as much as is left to scroll, and the control stops at its last
    // line.
    SendMessage(EM_LINESCROLL, 0, SendMessage(EM_GETLINECOUNT));
}

// Helpers

template <class Change> LRESULT mvrichedit::Changing(Change change) {
    // The sync comes first so that the state saved here has formats that belong to its text.
    SyncFormats();
    TState before{known_, formats_, alignments_};
    const LRESULT stamp = SendMessage(MV_EM_GETUNDOSTAMP);
    const LRESULT result = change();
    SyncFormats();
    // If the stamp has not moved, undoState_ keeps the earlier state, so that it goes with the
    // text the control itself can bring back.
    if (SendMessage(MV_EM_GETUNDOSTAMP) != stamp) {
        undoState_ = std::move(before);
    }
    return result;
}

// The control's undo swaps its text with the one it saved; the formats
// saved with that text come back with it, and those of the text it left
// wait for the next undo.
LRESULT mvrichedit::UndoWithFormats() {
    SyncFormats();
    TState before{known_, formats_, alignments_};
    const LRESULT result = DefaultProcessing();
    const std::u16string now = CurrentText();
    // The formats are swapped only when undo has brought back the saved text. After a bold "b" is
    // deleted from "ab", undo finds "ab" saved and the "b" is bold again; comparing texts would
    // have given it the format of the "a".
    if (undoState_ && undoState_->text == now && now != before.text) {
        known_ = now;
        formats_ = std::move(undoState_->formats);
        alignments_ = std::move(undoState_->alignments);
        undoState_ = std::move(before);
        ShowFormats();
    } else {
        SyncFormats();
    }
    return result;
}

std::u16string mvrichedit::CurrentText() const {
    if (GetHandle() == nullptr) {
        return {};
    }
    // The control writes a terminating null, hence the extra element; the count it returns leaves
    // the null out.
    const int length = GetWindowTextLength();
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowText(text.data(), length + 1)));
    return text;
}

void mvrichedit::SyncFormats() {
    const std::u16string current = CurrentText();
    // An unchanged text leaves everything alone, including a format that waits for the next
    // insertion.
    if (current == known_ && formats_.size() == known_.size()) {
        return;
    }
    // Both lists get the size that known_ calls for, since the erasing below counts on it.
    formats_.resize(known_.size());
    alignments_.resize(static_cast<size_t>(ParagraphOf(static_cast<int>(known_.size()))) + 1, PFA_LEFT);
    // The change is taken to lie between the longest common beginning and the longest common end.
    // From "abcd" to "abXd" the prefix is 2 and the suffix 1, so one character goes and one comes.
    const size_t shorter = std::min(current.size(), known_.size());
    size_t prefix = 0;
    while (prefix < shorter && current[prefix] == known_[prefix]) {
        ++prefix;
    }
    size_t suffix = 0;
    // The suffix may not reach into the prefix: from "aa" to "aaa" the prefix is 2 and the suffix
    // stays 0, which leaves one character added.
    while (suffix < shorter - prefix &&
           current[current.size() - 1 - suffix] == known_[known_.size() - 1 - suffix]) {
        ++suffix;
    }
    // New characters take the waiting format, else that of the character before them, and at the
    // start of the text that of the character which stood there. It is copied before the erasing.
    TCharFormat inserted = insertionSet_              ? insertion_
                           : prefix > 0               ? formats_[prefix - 1]
                           : prefix < formats_.size() ? formats_[prefix]
                                                      : TCharFormat();
    formats_.erase(formats_.begin() + static_cast<std::ptrdiff_t>(prefix),
                   formats_.begin() + static_cast<std::ptrdiff_t>(known_.size() - suffix));
    // With these characters inserted formats_ has prefix + added + suffix entries, which is the
    // length of the new text.
    const size_t added = current.size() - suffix - prefix;
    // Only the object character inserted with a picture shows it; other
    // characters never take a neighbouring picture.
    TCharFormat plain = inserted;
    plain.picture = nullptr;
    formats_.insert(formats_.begin() + static_cast<std::ptrdiff_t>(prefix), added, plain);
    for (size_t index = prefix; insertionSet_ && inserted.picture != nullptr && index < prefix + added;
         ++index) {
        if (current[index] == ObjectCharacter) {
            formats_[index].picture = inserted.picture;
        }
    }
    // A waiting format serves one insertion; a mere deletion leaves it waiting.
    if (added > 0) {
        insertionSet_ = false;
    }
    // Paragraphs joined by a removed line feed keep the first one's
    // alignment; those a new line feed starts take it too.
    const auto breaks = [](const std::u16string& text, size_t from, size_t to) {
        return std::count(text.begin() + static_cast<std::ptrdiff_t>(from),
                          text.begin() + static_cast<std::ptrdiff_t>(to), u'\n');
    };
    // known_ is still the old text here, so this finds the paragraph in which the change begins.
    // Removing the line break between a left and a centred paragraph erases the second entry, and
    // the joined paragraph is left.
    const auto paragraph = alignments_.begin() + ParagraphOf(static_cast<int>(prefix));
    const WORD kept = *paragraph;
    alignments_.erase(paragraph + 1, paragraph + 1 + breaks(known_, prefix, known_.size() - suffix));
    alignments_.insert(alignments_.begin() + ParagraphOf(static_cast<int>(prefix)) + 1,
                       static_cast<size_t>(breaks(current, prefix, current.size() - suffix)), kept);
    // Set only now, because the counts of line feeds above need the old text.
    known_ = current;
    ShowFormats();
}

// The control shows each character in its bold and colour.
void mvrichedit::ShowFormats() {
    if (GetHandle() == nullptr) {
        return;
    }
    std::vector<mveditcharstyle> styles;
    styles.reserve(formats_.size());
    for (const TCharFormat& format : formats_) {
        styles.push_back(StyleOf(format));
    }
    // The styles live only until this function returns. SendMessage comes back when the control
    // has dealt with the message, so the control may not keep the pointer.
    SendMessage(MV_EM_SETCHARSTYLES, styles.size(), reinterpret_cast<LPARAM>(styles.data()));
    SendMessage(MV_EM_SETPARAALIGNMENTS, alignments_.size(), reinterpret_cast<LPARAM>(alignments_.data()));
}

// Whatever the control reports, start is not above end and both lie within formats_. The caller
// has to sync first, since the size of formats_ sets the limits.
void mvrichedit::FormatRange(WPARAM which, int& start, int& end) {
    const int size = static_cast<int>(formats_.size());
    start = 0;
    end = size;
    if (which != SCF_ALL) {
        GetSelection(start, end);
        if (start > end) {
            std::swap(start, end);
        }
        start = std::clamp(start, 0, size);
        end = std::clamp(end, start, size);
    }
}

mvrichedit::TCharFormat mvrichedit::ControlFontFormat() {
    TCharFormat format;
    LOGFONTW font{};
    // Without a window or a font to ask, the face stays empty and the size 0.
    if (GetHandle() == nullptr ||
        GetObjectW(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)), sizeof font, &font) == 0) {
        return format;
    }
    format.face = font.lfFaceName;
    // The sign only tells how the height is measured: -13 pixels at 96 per inch give 195 twips.
    format.twips = MulDiv(std::abs(font.lfHeight), TwipsPerInch, ScreenPixelsPerInch());
    return format;
}

// Sent as a message, so that the commands and outside callers share EmSetParaFormat.
void mvrichedit::Align(WORD alignment) {
    PARAFORMAT2 format;
    format.dwMask = PFM_ALIGNMENT;
    format.wAlignment = alignment;
    SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
}

// The paragraphs the selection touches (a selection ending just after a
// line feed does not reach into the next paragraph).
void mvrichedit::SelectedParagraphs(int& first, int& last) {
    int start = 0;
    int end = 0;
    FormatRange(SCF_SELECTION, start, end);
    first = ParagraphOf(start);
    // In a text of "a", carriage return, line feed and "b", the selection 0 to 3 ends behind the
    // line feed; counting from 2 keeps it in paragraph 0.
    last = ParagraphOf(end > start && known_[static_cast<size_t>(end - 1)] == u'\n' ? end - 1 : end);
}

// A paragraph's number is the count of line feeds before the index, so a line feed itself still
// belongs to the paragraph it ends.
int mvrichedit::ParagraphOf(int index) const {
    const auto end = known_.begin() + std::clamp(index, 0, static_cast<int>(known_.size()));
    return static_cast<int>(std::count(known_.begin(), end, u'\n'));
}

// Finds the characters an edit is about to touch: the selection, or without one the character that
// Backspace or Delete would remove. Other edits get the empty range at the caret. The sync comes
// first because IsRefused reads formats_ by these indices.
void mvrichedit::EditedRange(UINT message, WPARAM wParam, int& start, int& end) {
    SyncFormats();
    GetSelection(start, end);
    if (start > end) {
        std::swap(start, end);
    }
    if (start != end) {
        return;
    }
    if (message == WM_CHAR && wParam == VK_BACK && start > 0) {
        --start;
    } else if (message == WM_KEYDOWN && wParam == VK_DELETE && end < static_cast<int>(formats_.size())) {
        ++end;
    }
}

bool mvrichedit::IsRefused(UINT message, WPARAM wParam, LPARAM lParam, int start, int end) {
    // Protection of single characters counts only once the parent has asked for the notice with
    // ENM_PROTECTED.
    if ((eventMask_ & ENM_PROTECTED) == 0) {
        return false;
    }
    const int size = static_cast<int>(formats_.size());
    const auto protectedAt = [&](int index) {
        return index >= 0 && index < size && formats_[static_cast<size_t>(index)].isProtected;
    };
    // At a bare caret the characters on both sides count. With characters 2 to 4 protected, a
    // caret at 5 touches protection through character 4.
    bool touches = start == end && (protectedAt(start) || protectedAt(start - 1));
    for (int index = start; index < end && !touches; ++index) {
        touches = protectedAt(index);
    }
    if (!touches) {
        return false;
    }
    // The parent learns which message is about to change which range, and a nonzero answer refuses
    // the edit. Without a parent the edit goes ahead.
    ENPROTECTED notice;
    notice.nmhdr.hwndFrom = GetHandle();
    notice.nmhdr.idFrom = static_cast<UINT_PTR>(GetId());
    notice.nmhdr.code = EN_PROTECTED;
    notice.msg = message;
    notice.wParam = wParam;
    notice.lParam = lParam;
    notice.chrg.cpMin = start;
    notice.chrg.cpMax = end;
    HWND parent = ::GetParent(GetHandle());
    return parent != nullptr && ::SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(GetId()),
                                               reinterpret_cast<LPARAM>(&notice)) != 0;
}

void mvrichedit::ApplyOptions() {
    // ES_READONLY keeps the user from typing, but the control still carries out EM_REPLACESEL and
    // WM_SETTEXT, so the program can go on changing the text.
    if (IsProtected()) {
        Attr.Style |= ES_READONLY;
    }
}

void mvrichedit::BuildContextMenu() {
    contextMenu_ = std::make_unique<TPopupMenu>();
    if (IsProtected()) {
        mvcontextmenu::Append(*contextMenu_, ProtectedMenu);
        return;
    }
    const bool reduced = (options_ & OPTION_REDUCED_MENU) != 0;
    mvcontextmenu::Append(*contextMenu_,
                          std::span(EditingMenu).first(reduced ? ReducedMenuLength : std::size(EditingMenu)));
    if (!reduced) {
        TPopupMenu alignment;
        mvcontextmenu::Append(alignment, AlignmentMenu, false);
        contextMenu_->AppendPopup(
            alignment, mvcontextmenu::LanguageCaption(AlignmentPopupCaptionId, u"&Alignment").c_str());
    }
}

void mvrichedit::OpenLinkAt(const TPoint& point) {
    // Only a TMVantaApp can open an address here; under another application a click does nothing
    // more.
    TMVantaApp* application = dynamic_cast<TMVantaApp*>(GetApplication());
    if (application == nullptr) {
        return;
    }
    const LRESULT found = SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y));
    const int index = LOWORD(found);
    const int length = GetWindowTextLength();
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowText(text.data(), length + 1)));
    int start = 0;
    int end = 0;
    // FindLink turns down an index at the end of the text, so a click in an empty editor opens
    // nothing.
    if (FindLink(text, index, start, end)) {
        application->OpenUrl(mvstring(
            std::u16string_view(text).substr(static_cast<size_t>(start), static_cast<size_t>(end - start))));
    }
}
