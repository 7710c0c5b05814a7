/*
 * Runs the file, colour and font dialogs as synchronous calls on a caller-owned request structure.
 * Each entry point validates the request, notes the question for scripted tests, gets a choice
 * through Ask, and writes the request's results only once the choice is accepted. File choices
 * also pass through extension completion, the existence checks and the replace question, and a
 * declined replacement asks again. The installed back end and the last error are process-wide
 * state shared by the dialogs.
 */
#include "platform/win/commdlg.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/mvcommondialogask.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/unicode.h"
#include "platform/win/windialog.h"

namespace {

using mvcommondialog::Ask;
using mvcommondialog::CheckRequest;
using mvcommondialog::LastError;
using mvcommondialog::mvoutcome;

// Borrowed, never deleted here; null while no back end is installed.
mvcommondialogbackend* currentBackend = nullptr;

// Flattens the zero-separated list into one string for the record of what was asked. A pair
// "Tables" and "*.csv" becomes "Tables|*.csv|", with a bar after the last pattern too.
std::u16string FilterText(LPCWSTR filter) {
    std::u16string text;
    for (const auto& [description, patterns] : mvFilterPairs(filter)) {
        text += description + u"|" + patterns + u"|";
    }
    return text;
}

// Accepts both separators, so "C:\docs/a.txt" gives 8. A path ending in a separator gives its own
// length, which RefusalOf reads as a missing name.
size_t NameStart(const std::u16string& path) {
    const size_t slash = path.find_last_of(u"/\\");
    return slash == std::u16string::npos ? 0 : slash + 1;
}

// Where the extension begins; the path's length when the name has none, 0
// when the name ends in a dot (the platform's rule).
size_t ExtensionStart(const std::u16string& path) {
    const size_t dot = path.find_last_of(u'.');
    // A dot before the name belongs to a folder: in "v1.2/notes" the dot is at 2 and the name
    // starts at 5, so there is no extension.
    if (dot == std::u16string::npos || dot < NameStart(path)) {
        return path.size();
    }
    return dot + 1 == path.size() ? 0 : dot + 1;
}

// Only the first pattern of a list counts: "*.csv;*.txt" gives "csv", and "*.tar.gz" gives
// "tar.gz". A pattern that still holds a wildcard after its leading stars and dots, such as
// "*.htm*", gives nothing, as does "*.*".
std::u16string ExtensionOfPattern(std::u16string pattern) {
    pattern = pattern.substr(0, pattern.find(u';'));
    const size_t start = pattern.find_first_not_of(u"*.");
    std::u16string extension = start == std::u16string::npos ? u"" : pattern.substr(start);
    const bool concrete = extension.find_first_of(u"*?") == std::u16string::npos;
    return concrete ? extension : u"";
}

// A name without an extension takes the chosen filter's extension, or
// else the default one ("*.csv" and ".csv" count as "csv").
std::u16string WithDefaultExtension(const OPENFILENAMEW& request, std::u16string path, DWORD filterIndex) {
    // A null lpstrDefExt turns completion off altogether, even when the filter names an extension.
    // A name ending in a dot has ExtensionStart 0, not the path's length, so it is also left as
    // typed.
    if (request.lpstrDefExt == nullptr || ExtensionStart(path) != path.size()) {
        return path;
    }
    const auto filters = mvFilterPairs(request.lpstrFilter);
    std::u16string extension;
    // The index is 1-based, so 0 or a number past the last pair skips the filter and leaves the
    // default extension to apply.
    if (filterIndex >= 1 && filterIndex <= filters.size()) {
        extension = ExtensionOfPattern(filters[filterIndex - 1].second);
    }
    if (extension.empty()) {
        extension = ExtensionOfPattern(request.lpstrDefExt);
    }
    return extension.empty() ? path : path + u"." + extension;
}

// Used for disk queries only; the path handed back to the caller keeps its own separators. Turning
// backslashes into slashes lets parent_path find the folder on hosts where only the slash
// separates.
std::filesystem::path FileSystemPath(const std::u16string& path) {
    std::u16string portable = path;
    std::replace(portable.begin(), portable.end(), u'\\', u'/');
    return std::filesystem::path(Utf16ToUtf8(portable));
}

// The checks the dialog makes before it accepts a name; the reason it
// refuses one, or nothing.
std::optional<std::string> RefusalOf(const OPENFILENAMEW& request, const std::u16string& path, bool save) {
    if (path.empty() || NameStart(path) == path.size()) {
        return "no file name";
    }
    std::error_code error;
    const std::filesystem::path file = FileSystemPath(path);
    // A bare name has no parent path, so its folder is the current directory.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // The error_code overloads answer false instead of throwing, so a folder that cannot be
    // queried is refused like a missing one.
    if ((request.Flags & OFN_PATHMUSTEXIST) != 0 && !std::filesystem::is_directory(folder, error)) {
        return "a folder that does not exist";
    }
    if (!save && (request.Flags & OFN_FILEMUSTEXIST) != 0 && !std::filesystem::is_regular_file(file, error)) {
        return "a file that does not exist";
    }
    return std::nullopt;
}

// OFN_OVERWRITEPROMPT: the platform asks before an existing file is replaced.
bool MayReplace(const OPENFILENAMEW& request, const std::u16string& path) {
    std::error_code error;
    if ((request.Flags & OFN_OVERWRITEPROMPT) == 0 || !std::filesystem::exists(FileSystemPath(path), error)) {
        return true;
    }
    const std::u16string question =
        path.substr(NameStart(path)) + u" already exists.\nDo you want to replace it?";
    const std::u16string caption = request.lpstrTitle != nullptr ? request.lpstrTitle : u"Save As";
    return MessageBoxW(request.hwndOwner, question.c_str(), caption.c_str(), MB_YESNO | MB_ICONEXCLAMATION) ==
           IDYES;
}

// The capacity counts code units including the closing zero: "a.txt" needs 6. Text that does not
// fit is not truncated; the buffer stays untouched and the result is false.
bool CopyText(const std::u16string& text, LPWSTR buffer, DWORD capacity) {
    if (buffer == nullptr || text.size() + 1 > capacity) {
        return false;
    }
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    return true;
}

BOOL FillFileRequest(OPENFILENAMEW& request, const std::u16string& path, DWORD filterIndex) {
    if (!CopyText(path, request.lpstrFile, request.nMaxFile)) {
        LastError() = FNERR_BUFFERTOOSMALL;
        if (request.nMaxFile >= 1) {
            // The first code unit receives the size needed, closing zero included and capped at
            // 0xFFFF: a path of 300 units stores 301.
            request.lpstrFile[0] = static_cast<WCHAR>(std::min<size_t>(path.size() + 1, 0xFFFF));
        }
        return FALSE;
    }
    // For "C:\docs\a.txt" the name offset is 8 and the extension offset 10. Without an extension
    // the second offset is the path's length, so it points at the closing zero.
    request.nFileOffset = static_cast<WORD>(NameStart(path));
    request.nFileExtension = static_cast<WORD>(ExtensionStart(path));
    if (request.lpstrFileTitle != nullptr) {
        CopyText(path.substr(NameStart(path)), request.lpstrFileTitle, request.nMaxFileTitle);
    }
    if (filterIndex != 0) {
        request.nFilterIndex = filterIndex;
    }
    // Cleared first, because a caller may reuse the structure and a flag from an earlier run must
    // not survive a matching extension.
    request.Flags &= ~OFN_EXTENSIONDIFFERENT;
    if (request.lpstrDefExt != nullptr) {
        // Offset 0 means the name ends in a dot; without this test substr(0) would take the whole
        // path as the extension.
        const std::u16string extension =
            request.nFileExtension != 0 ? path.substr(request.nFileExtension) : u"";
        // Folds ASCII letters only, so "CSV" matches "csv" while other letters must match exactly.
        auto fold = [](std::u16string text) {
            std::transform(text.begin(), text.end(), text.begin(), [](char16_t c) {
                return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
            });
            return text;
        };
        if (fold(extension) != fold(ExtensionOfPattern(request.lpstrDefExt))) {
            request.Flags |= OFN_EXTENSIONDIFFERENT;
        }
    }
    return TRUE;
}

// Loops until a choice is accepted, cancelled or refused. A refusal by RefusalOf ends the call
// with FALSE, while a declined replacement goes round again; the result fields are filled only on
// the accepting pass.
BOOL RunFileDialog(OPENFILENAMEW* request, bool save) {
    if (!CheckRequest(request, [](const OPENFILENAMEW& file) {
            return file.lpstrFile != nullptr && file.nMaxFile != 0;
        })) {
        return FALSE;
    }
    const mvdialogkind kind = save ? mvdialogkind::SaveFile : mvdialogkind::OpenFile;
    const std::u16string title = request->lpstrTitle != nullptr ? request->lpstrTitle
                                 : save                         ? u"Save As"
                                                                : u"Open";
    // Stands before the loop, so asking again after a declined replacement is not noted as a
    // second dialog.
    mvscripteddialogs::NoteAsked(
        {kind, title, FilterText(request->lpstrFilter), request->Flags, request->hwndOwner});
    for (;;) {
        // Declared inside the loop so that nothing of a declined choice carries into the next one.
        mvfilechoice choice;
        const mvoutcome outcome = Ask(
            kind, choice, [&](mvcommondialogbackend& backend) { return backend.ChooseFile(*request, save); },
            [](const mvscriptedanswer& answer) { return answer.file; });
        if (outcome != mvoutcome::Chosen) {
            return FALSE;
        }
        const DWORD filterIndex = choice.filterIndex != 0 ? choice.filterIndex : request->nFilterIndex;
        const std::u16string path = WithDefaultExtension(*request, choice.path, filterIndex);
        // Checked after completion, because the completed name is the one returned: "report" with
        // a "csv" default is looked up as "report.csv".
        if (std::optional<std::string> refusal = RefusalOf(*request, path, save)) {
            mvscripteddialogs::ReportUnanswered("the " + std::string(save ? "save" : "open") +
                                                " dialog was given " + *refusal + ": \"" + Utf16ToUtf8(path) +
                                                "\"");
            return FALSE;
        }
        // Refusing to replace the file leaves the dialog open for another choice.
        if (!save || MayReplace(*request, path)) {
            return FillFileRequest(*request, path, choice.filterIndex);
        }
    }
}

// Weights below FW_BOLD count as regular, and italic is added on top: a bold italic screen font
// gives 0x2000 + 0x0100 + 0x0200 = 0x2300.
WORD FontTypeOf(const mvfontchoice& font, bool printer) {
    return static_cast<WORD>((printer ? PRINTER_FONTTYPE : SCREEN_FONTTYPE) |
                             (font.weight >= FW_BOLD ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                             (font.italic ? ITALIC_FONTTYPE : 0));
}

void FillFontRequest(CHOOSEFONTW& request, const mvfontchoice& font) {
    // Printer resolution needs both the flag and a device context; otherwise the screen is
    // measured. Only the screen's context is obtained here, so only that one is released.
    const bool printer = (request.Flags & CF_PRINTERFONTS) != 0 && request.hDC != nullptr;
    HDC screen = printer ? nullptr : GetDC(nullptr);
    const int dpi = GetDeviceCaps(printer ? request.hDC : screen, LOGPIXELSY);
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    const bool effects = (request.Flags & CF_EFFECTS) != 0;
    LOGFONTW& chosen = *request.lpLogFont;
    // Sizes are in tenths of a point and an inch has 72 points, hence 720: size 120 at 96 dpi
    // gives 120 * 96 / 720 = 16, stored as -16. The minus sign asks for character height rather
    // than cell height.
    chosen.lfHeight = -MulDiv(font.pointSize, dpi, 720);
    chosen.lfWidth = 0;
    chosen.lfEscapement = 0;
    chosen.lfOrientation = 0;
    chosen.lfWeight = font.weight;
    chosen.lfItalic = font.italic ? 1 : 0;
    chosen.lfUnderline = effects && font.underline ? 1 : 0;
    chosen.lfStrikeOut = effects && font.strikeOut ? 1 : 0;
    // The zero fill terminates the name. The copy has no bound of its own and relies on
    // FontRefusalOf having limited the face to LF_FACESIZE - 1 units.
    std::fill(std::begin(chosen.lfFaceName), std::end(chosen.lfFaceName), 0);
    std::copy(font.face.begin(), font.face.end(), chosen.lfFaceName);
    request.iPointSize = font.pointSize;
    request.nFontType = FontTypeOf(font, printer);
    // A choice names a face, style and size, whatever was mixed before.
    request.Flags &= ~(CF_NOFACESEL | CF_NOSTYLESEL | CF_NOSIZESEL | CF_NOSCRIPTSEL);
    if (effects) {
        request.rgbColors = font.color;
    }
}

std::optional<std::string> FontRefusalOf(const CHOOSEFONTW& request, const mvfontchoice& font) {
    if (font.face.empty() || font.face.size() >= LF_FACESIZE) {
        return "a face name that is empty or too long";
    }
    if (font.pointSize <= 0) {
        return "no size";
    }
    const bool limited = (request.Flags & CF_LIMITSIZE) != 0;
    // The limits are in whole points and the size in tenths: limits 8 and 72 admit 80 to 720
    // inclusive, so 725 is refused.
    if (limited && (font.pointSize < request.nSizeMin * 10 || font.pointSize > request.nSizeMax * 10)) {
        return "a size outside " + std::to_string(request.nSizeMin) + " to " +
               std::to_string(request.nSizeMax) + " points";
    }
    return std::nullopt;
}

} // namespace

// Walks the list until a description would start with a zero; a null or empty list gives no pairs.
std::vector<std::pair<std::u16string, std::u16string>> mvFilterPairs(LPCWSTR filter) {
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    for (LPCWSTR at = filter; at != nullptr && *at != 0;) {
        std::u16string description(at);
        at += description.size() + 1;
        std::u16string patterns(at);
        // Steps past the patterns and their zero. When the patterns are empty the cursor already
        // stands on the closing zero and must stay there, or the loop would read beyond the list;
        // the description is kept with empty patterns.
        at += *at != 0 ? patterns.size() + 1 : 0;
        pairs.emplace_back(std::move(description), std::move(patterns));
    }
    return pairs;
}

BOOL GetOpenFileNameW(OPENFILENAMEW* request) {
    return RunFileDialog(request, false);
}

BOOL GetSaveFileNameW(OPENFILENAMEW* request) {
    return RunFileDialog(request, true);
}

BOOL ChooseColorW(CHOOSECOLORW* request) {
    if (!CheckRequest(request, [](const CHOOSECOLORW& color) { return color.lpCustColors != nullptr; })) {
        return FALSE;
    }
    mvscripteddialogs::NoteAsked({mvdialogkind::Color, u"Color", u"", request->Flags, request->hwndOwner});
    COLORREF color = 0;
    const mvoutcome outcome = Ask(
        mvdialogkind::Color, color,
        [&](mvcommondialogbackend& backend) { return backend.ChooseColor(*request); },
        [](const mvscriptedanswer& answer) { return answer.color; });
    if (outcome != mvoutcome::Chosen) {
        return FALSE;
    }
    // Keeps the red, green and blue bytes and drops the top one: 0xFF0000FF becomes 0x000000FF.
    request->rgbResult = color & 0x00FFFFFF;
    return TRUE;
}

BOOL ChooseFontW(CHOOSEFONTW* request) {
    if (!CheckRequest(request, [](const CHOOSEFONTW& font) { return font.lpLogFont != nullptr; })) {
        return FALSE;
    }
    mvscripteddialogs::NoteAsked({mvdialogkind::Font, u"Font", u"", request->Flags, request->hwndOwner});
    mvfontchoice font;
    const mvoutcome outcome = Ask(
        mvdialogkind::Font, font,
        [&](mvcommondialogbackend& backend) { return backend.ChooseFont(*request); },
        [](const mvscriptedanswer& answer) { return answer.font; });
    if (outcome != mvoutcome::Chosen) {
        return FALSE;
    }
    // Must come before FillFontRequest, which writes into the caller's LOGFONTW unchecked; a
    // refused font leaves it as it was.
    if (std::optional<std::string> refusal = FontRefusalOf(*request, font)) {
        mvscripteddialogs::ReportUnanswered("the font dialog was given " + *refusal);
        return FALSE;
    }
    FillFontRequest(*request, font);
    return TRUE;
}

// Returns a reference so that callers can assign the code as well as read it. There is one value
// for the process, not one per thread.
DWORD& mvcommondialog::LastError() {
    static DWORD error = 0;
    return error;
}

// Reading does not clear the code.
DWORD CommDlgExtendedError() {
    return LastError();
}

// Returns the previous back end so that a caller can restore it later. Null uninstalls, and the
// caller must keep the object alive while it is installed.
mvcommondialogbackend* SetCommonDialogBackend(mvcommondialogbackend* backend) {
    return std::exchange(currentBackend, backend);
}

mvcommondialogbackend* GetCommonDialogBackend() {
    return currentBackend;
}
