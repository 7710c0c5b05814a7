/*
 * Turns the Win32 common-dialog requests for files, colours and fonts into GTK choosers, runs
 * them, and turns the answers back into Win32 terms. The three choosers take the same path: build
 * the dialog under the owner's window, seed it from the request, run it, and read the result while
 * the widget still exists. An empty optional means there is no answer. Printer and page-setup
 * requests are handed on to mvgtkprinting. The helpers convert filters, paths, colours and font
 * descriptions, and own nothing beyond their call.
 */
#include "platform/display/mvgtkdialogs.h"

#include <algorithm>
#include <cmath>
#include <gtk/gtk.h>
#include <string>
#include <vector>

#include "platform/display/mvgtkdisplay.h"
#include "platform/display/mvgtkprinting.h"
#include "platform/win/unicode.h"

namespace {

// Windows' "*.*" means every file; GTK would want a dot in the name.
constexpr char EveryFile[] = "*.*";

// A dialog that is destroyed however the function it belongs to ends.
class mvscopeddialog {
public:
    // Takes over the dialog: the destructor destroys it, so whatever is read from its chooser must
    // be read before this object goes out of scope. Copying is deleted because two owners would
    // destroy one widget twice.
    explicit mvscopeddialog(GtkWidget* dialog) : dialog_(dialog) {}
    ~mvscopeddialog() { gtk_widget_destroy(dialog_); }
    mvscopeddialog(const mvscopeddialog&) = delete;
    mvscopeddialog& operator=(const mvscopeddialog&) = delete;
    GtkWidget* Widget() const { return dialog_; }
    // Whether the user answered with the dialog's accepting response.
    bool Run(GtkResponseType accepted) const { return gtk_dialog_run(GTK_DIALOG(dialog_)) == accepted; }

private:
    GtkWidget* dialog_;
};

// Maps byte by byte. The cast to unsigned char is needed because tolower and toupper are undefined
// for negative values, which the bytes of non-ASCII UTF-8 are where char is signed.
std::string CaseMapped(std::string text, int (*map)(int)) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [map](char c) { return static_cast<char>(map(static_cast<unsigned char>(c))); });
    return text;
}

// Filters are added in the caller's order, one for each pair, because ChosenFilter later reports
// the choice by its position in that list.
void AddFilters(GtkFileChooser* chooser, const OPENFILENAMEW& request) {
    const auto pairs = mvFilterPairs(request.lpstrFilter);
    for (size_t i = 0; i < pairs.size(); ++i) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, Utf16ToUtf8(pairs[i].first).c_str());
        for (const std::string& pattern : mvFilterPatterns(pairs[i].second)) {
            gtk_file_filter_add_pattern(filter, pattern.c_str());
        }
        gtk_file_chooser_add_filter(chooser, filter);
        // nFilterIndex counts from 1, so 2 selects the pair at i == 1; 0 falls back to the first
        // pair.
        if (i + 1 == request.nFilterIndex || (i == 0 && request.nFilterIndex == 0)) {
            gtk_file_chooser_set_filter(chooser, filter);
        }
    }
}

// The 1-based index of the filter shown; 0 when there is none.
DWORD ChosenFilter(GtkFileChooser* chooser) {
    GtkFileFilter* shown = gtk_file_chooser_get_filter(chooser);
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    // g_slist_index gives -1 for a filter that is not in the list, so both failures become 0 once
    // 1 is added.
    const gint index = shown == nullptr ? -1 : g_slist_index(filters, shown);
    // Only the list itself is freed; the filters in it belong to the chooser.
    g_slist_free(filters);
    return static_cast<DWORD>(index + 1);
}

// The initial folder and name: the name given may carry a folder of its own.
void SetInitialPlace(GtkFileChooser* chooser, const OPENFILENAMEW& request, bool save) {
    std::string name = request.lpstrFile != nullptr ? Utf16ToUtf8(request.lpstrFile) : std::string();
    std::string folder = request.lpstrInitialDir != nullptr ? Utf16ToUtf8(request.lpstrInitialDir) : "";
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) {
        // The folder in the name replaces lpstrInitialDir. "/docs/a.mvg" gives "/docs" and
        // "a.mvg"; for "/a.mvg" the slash is at 0, and keeping at least one character leaves "/"
        // rather than an empty folder.
        folder = name.substr(0, std::max<size_t>(slash, 1));
        name = name.substr(slash + 1);
    }
    if (!folder.empty()) {
        gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    }
    if (name.empty()) {
        return;
    }
    // A name to save under is just text, as the file need not exist yet. Opening selects a file by
    // its full path, so a name without a folder is not passed on.
    if (save) {
        gtk_file_chooser_set_current_name(chooser, name.c_str());
    } else if (!folder.empty()) {
        gtk_file_chooser_set_filename(chooser, (folder + "/" + name).c_str());
    }
}

GdkRGBA ToRgba(COLORREF color) {
    return {GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0, 1.0};
}

// Clamps before scaling so that the result fits a BYTE, and rounds so that a channel survives the
// trip through ToRgba: 128 becomes about 0.502 and comes back as 128. Alpha is dropped.
COLORREF FromRgba(const GdkRGBA& color) {
    auto channel = [](double value) {
        return static_cast<BYTE>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    };
    return RGB(channel(color.red), channel(color.green), channel(color.blue));
}

// The caller's font as GTK describes it: face, weight, slant and size in points.
PangoFontDescription* DescribeFont(const LOGFONTW& font) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, Utf16ToUtf8(font.lfFaceName).c_str());
    // A weight of 0 means the caller does not mind, so it is left unset. Other weights pass
    // straight through, as both scales have 400 for normal and 700 for bold.
    if (font.lfWeight != 0) {
        pango_font_description_set_weight(description, static_cast<PangoWeight>(font.lfWeight));
    }
    pango_font_description_set_style(description, font.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const LONG height = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    if (height != 0 && dpi > 0) {
        // Pixels become points in Pango's units, 1024 to a point: a height of -16 at 96 dpi gives
        // 16 * 72 * 1024 / 96 = 12288, which is 12 points. A height of 0 leaves the size unset.
        pango_font_description_set_size(description, MulDiv(height, 72 * PANGO_SCALE, dpi));
    }
    return description;
}

mvfontchoice ChoiceOf(const PangoFontDescription* description, const CHOOSEFONTW& request) {
    mvfontchoice choice;
    const char* family = pango_font_description_get_family(description);
    choice.face = Utf8ToUtf16(family != nullptr ? family : "");
    // The size is in tenths of a point: 12288 Pango units give 120.
    choice.pointSize = MulDiv(pango_font_description_get_size(description), 10, PANGO_SCALE);
    choice.weight = static_cast<LONG>(pango_font_description_get_weight(description));
    // Oblique counts as italic too.
    choice.italic = pango_font_description_get_style(description) != PANGO_STYLE_NORMAL;
    choice.color = request.rgbColors;
    return choice;
}

} // namespace

std::optional<mvfilechoice> mvgtkdialogs::ChooseFile(const OPENFILENAMEW& request, bool save) {
    const std::string title = request.lpstrTitle != nullptr ? Utf16ToUtf8(request.lpstrTitle)
                              : save                        ? "Save As"
                                                            : "Open";
    mvscopeddialog dialog(gtk_file_chooser_dialog_new(
        title.c_str(), static_cast<GtkWindow*>(ParentOf(request.hwndOwner)),
        save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel", GTK_RESPONSE_CANCEL,
        save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr));
    auto* chooser = GTK_FILE_CHOOSER(dialog.Widget());
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
    // Only local files may be chosen, since the answer is returned as a file path.
    gtk_file_chooser_set_local_only(chooser, TRUE);
    AddFilters(chooser, request);
    SetInitialPlace(chooser, request, save);
    // Closing the window gives another response than the accepting one, so it counts as
    // cancelling.
    if (!dialog.Run(GTK_RESPONSE_ACCEPT)) {
        return std::nullopt;
    }
    gchar* path = gtk_file_chooser_get_filename(chooser);
    if (path == nullptr) {
        return std::nullopt;
    }
    // The filter is read here, while the dialog still holds its list.
    mvfilechoice choice{Utf8ToUtf16(path), ChosenFilter(chooser)};
    g_free(path);
    return choice;
}

std::optional<COLORREF> mvgtkdialogs::ChooseColor(const CHOOSECOLORW& request) {
    mvscopeddialog dialog(
        gtk_color_chooser_dialog_new("Color", static_cast<GtkWindow*>(ParentOf(request.hwndOwner))));
    auto* chooser = GTK_COLOR_CHOOSER(dialog.Widget());
    gtk_color_chooser_set_use_alpha(chooser, FALSE);
    // rgbResult holds a starting colour only when the caller sets this flag.
    if ((request.Flags & CC_RGBINIT) != 0) {
        const GdkRGBA initial = ToRgba(request.rgbResult);
        gtk_color_chooser_set_rgba(chooser, &initial);
    }
    // GTK's colour and font dialogs answer OK, unlike the file dialog, whose button was given
    // ACCEPT above.
    if (!dialog.Run(GTK_RESPONSE_OK)) {
        return std::nullopt;
    }
    GdkRGBA chosen;
    gtk_color_chooser_get_rgba(chooser, &chosen);
    return FromRgba(chosen);
}

std::optional<mvfontchoice> mvgtkdialogs::ChooseFont(const CHOOSEFONTW& request) {
    mvscopeddialog dialog(
        gtk_font_chooser_dialog_new("Font", static_cast<GtkWindow*>(ParentOf(request.hwndOwner))));
    auto* chooser = GTK_FONT_CHOOSER(dialog.Widget());
    if ((request.Flags & CF_INITTOLOGFONTSTRUCT) != 0 && request.lpLogFont != nullptr) {
        PangoFontDescription* initial = DescribeFont(*request.lpLogFont);
        gtk_font_chooser_set_font_desc(chooser, initial);
        pango_font_description_free(initial);
    }
    if (!dialog.Run(GTK_RESPONSE_OK)) {
        return std::nullopt;
    }
    // This description is a new one that has to be freed here, after ChoiceOf has converted the
    // family name it holds.
    PangoFontDescription* chosen = gtk_font_chooser_get_font_desc(chooser);
    if (chosen == nullptr) {
        return std::nullopt;
    }
    mvfontchoice choice = ChoiceOf(chosen, request);
    pango_font_description_free(chosen);
    return choice;
}

std::optional<mvprintchoice> mvgtkdialogs::ChoosePrinter(const PRINTDLGW& request,
                                                         const mvprinterdevice& current) {
    return mvgtkprinting::ChoosePrinter(ParentOf(request.hwndOwner), request, current);
}

std::optional<mvprinterdevice> mvgtkdialogs::ChoosePageSetup(const PAGESETUPDLGW& request,
                                                             const mvprinterdevice& current) {
    // Only the owner is taken from the request; the starting settings come from current.
    return mvgtkprinting::ChoosePageSetup(ParentOf(request.hwndOwner), current);
}

mvprinterdevice mvgtkdialogs::DefaultPrinter() {
    return mvgtkprinting::DefaultPrinter();
}

void* mvgtkdialogs::ParentOf(HWND owner) const {
    // The owner may be a child window, but the display knows top-level windows only, hence the
    // step to the root.
    return owner != nullptr ? display_.WidgetOf(GetAncestor(owner, GA_ROOT)) : nullptr;
}

// Splits at semicolons, trims spaces and skips empty parts. "*.mvg;*.MVS" gives *.mvg, *.MVG,
// *.MVS, *.mvs: each pattern's own form comes first and repeats are dropped.
std::vector<std::string> mvFilterPatterns(const std::u16string& patterns) {
    std::vector<std::string> result;
    const std::string text = Utf16ToUtf8(patterns);
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find(';', at);
        end = end == std::string::npos ? text.size() : end;
        std::string pattern = text.substr(at, end - at);
        pattern.erase(0, pattern.find_first_not_of(' '));
        // For a part of spaces only, the line before has already emptied it; here npos + 1 wraps
        // to 0, which is still a valid place to erase from.
        pattern.erase(pattern.find_last_not_of(' ') + 1);
        if (pattern == EveryFile) {
            pattern = "*";
        }
        for (const std::string& form :
             {pattern, CaseMapped(pattern, tolower), CaseMapped(pattern, toupper)}) {
            if (!form.empty() && std::find(result.begin(), result.end(), form) == result.end()) {
                result.push_back(form);
            }
        }
        // Steps past the semicolon; after the last part this is text.size() + 1, which ends the
        // loop.
        at = end + 1;
    }
    return result;
}
