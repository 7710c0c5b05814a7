/*
 * Edits or shows a formatted text in an embedded browser and keeps it as an RTF file. The text as
 * last loaded or saved is in text_ and its file in fileName_, while the page holds what is being
 * edited. Text enters the page as HTML from ToHtml and comes back through a script, whose records
 * FromSerialized turns into paragraphs and runs. A difference between the page and text_ is what
 * counts as a change, and closing, New and Import ask about it through CanClear first. A viewer
 * has no menu or symbol buttons and works from text_ alone.
 */
#include "app/mvrtfinstructionswindow.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "app/TMVantaApp.h"
#include "app/mvappresults.h"
#include "platform/gdiplus/mvshownpicture.h"
#include "platform/owl/TButton.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TLayoutWindow.h"
#include "platform/owl/TRichEditPrintout.h"
#include "platform/win/commdlg.h"
#include "platform/win/mvreplacingfile.h"
#include "platform/win/mvrtf.h"
#include "platform/win/unicode.h"
#include "platform/win/windialog.h"
#include "platform/win/wingdi.h"
#include "ui/TRichEditPreviewFrame.h"
#include "ui/mvprinter.h"

namespace {

constexpr DWORD WindowExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
// Sizes are kept in twips, so 200 is 10 points. The script multiplies CSS pixels by 15 for the
// same unit, as an inch is 1440 twips or 96 pixels.
constexpr int TwipsPerPoint = 20;

// Indexed by the value of mvalignment, so the order here has to follow the enumerators.
constexpr const char* AlignmentNames[] = {"left", "center", "right"};

// Symbol buttons: place and size at 96 dpi.
constexpr int SymbolStepX = 24;
constexpr int SymbolStepY = 26;
// Smaller than the steps, which leaves gaps of 3 pixels across and 6 down between buttons.
constexpr int SymbolWidth = 21;
constexpr int SymbolHeight = 20;
// The height the two rows take above the edit, at 96 dpi.
constexpr int SymbolRowsHeight = 52;
constexpr int EditorFontPoints = 10;
// In characters, with the closing null; both file dialogs get a buffer of this length.
constexpr DWORD MaxSaveName = 4096;
// A label and its pattern, each ended by a null. The literal's own terminator adds the second null
// that ends the list.
constexpr const char16_t* RtfFilter = u"Rich Text Format (*.rtf)\0*.rtf\0";

constexpr int CannotReadString = 32551;  // "Unable to read file %s from disk."
constexpr int CannotWriteString = 32552; // "Unable to write file %s to disk."
constexpr int SaveQuestionString = 32553;
constexpr int UntitledString = 16078;
constexpr int PreviewTitleString = 16079;
constexpr int ErrorCaptionString = 4000;
constexpr int WarningCaptionString = 6000;

// The editor's text as the script below gives it: paragraphs "P<align>",
// runs "R<flags><size><colour><face><text>", pictures
// "I<flags><size><colour><face><address><width><height>" (twips), fields
// after a 0x1 separator, records after a 0x2 (neither is ever typed).
constexpr char16_t FieldSeparator = 0x1;
// The script strips both separators from a run's text, so typed text cannot break a record apart.
constexpr char16_t RecordSeparator = 0x2;
// Each block gives a P record before its content, so the reader can add runs to the last
// paragraph. A centred block with a bold black "Hi" in 10 point Arial gives P, c and then R, b,
// 200, rgb(0, 0, 0), Arial, Hi: 13.33 pixels times 15 is 200. Underline and strike-out are
// gathered from all ancestors, because the computed style of an element does not include its
// parents' decoration. A line break as the last child of its own paragraph is only a filler and
// starts no new one.
constexpr std::u16string_view SerializingScript = uR"((function() {
  var F = '\u0001', R = '\u0002', out = [];
  function align(element) {
    var a = getComputedStyle(element).textAlign;
    return a === 'center' ? 'c' : (a === 'right' || a === 'end') ? 'r' : 'l';
  }
  function format(e) {
    var style = getComputedStyle(e), flags = '', d = '';
    for (var p = e; p && p !== document.body.parentElement; p = p.parentElement) {
      d += ' ' + getComputedStyle(p).textDecorationLine;
    }
    flags += parseInt(style.fontWeight, 10) >= 600 ? 'b' : '';
    flags += style.fontStyle === 'italic' ? 'i' : '';
    flags += d.indexOf('underline') >= 0 ? 'u' : '';
    flags += d.indexOf('line-through') >= 0 ? 's' : '';
    var face = style.fontFamily.split(',')[0].replace(/^["']|["']$/g, '');
    return flags + F + Math.round(parseFloat(style.fontSize) * 15) + F + style.color + F + face;
  }
  function run(e, text) {
    out.push('R' + F + format(e) + F + text.replace(/[\u0001\u0002\u200B]/g, ''));
  }
  // A picture: its address and the size it shows at, in twips.
  function picture(img) {
    var style = getComputedStyle(img);
    out.push('I' + F + format(img.parentElement) + F + img.getAttribute('src') + F +
             Math.round(parseFloat(style.width) * 15) + F + Math.round(parseFloat(style.height) * 15));
  }
  function walk(node, paragraph) {
    for (var c = node.firstChild; c; c = c.nextSibling) {
      if (c.nodeType === 3) {
        if (c.data.length > 0) run(c.parentElement, c.data);
      } else if (c.nodeName === 'IMG') {
        picture(c);
      } else if (c.nodeName === 'BR') {
        if (c.nextSibling || c.parentNode !== paragraph) out.push('P' + F + align(paragraph));
      } else if (c.nodeType === 1 && getComputedStyle(c).display === 'block') {
        out.push('P' + F + align(c));
        var before = out.length;
        walk(c, c);
        // An empty paragraph keeps the format typing would get there.
        if (out.length === before) run(c.querySelector('span') || c, '');
      } else if (c.nodeType === 1) {
        walk(c, paragraph);
      }
    }
  }
  walk(document.body, document.body);
  return out.join(R);
})())";

// Outside input never runs as script or reaches the network from the page;
// pictures show only from the text's own bytes (data: addresses).
constexpr char DocumentHead[] =
    "<!DOCTYPE html><html><head><meta charset='utf-8'>"
    "<meta http-equiv='Content-Security-Policy' content=\"default-src 'none'; style-src 'unsafe-inline'; "
    "img-src data:\">"
    "</head><body "
    "style='margin:2px;white-space:pre-wrap;overflow-wrap:break-word;font-family:Arial;font-size:10pt'>";

// Going byte by byte is right for UTF-8, where the bytes of a longer character are all 0x80 or
// above and match no case here. The double quote matters because a font face ends up in a style
// attribute held in double quotes.
void AppendEscaped(std::string& html, std::u16string_view text) {
    for (char c : Utf16ToUtf8(text)) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        case '\'':
            html += "&#39;";
            break;
        default:
            html += c;
        }
    }
}

// Writes the format as CSS that the script later reads back as computed style, so both have to
// cover the same properties.
std::string StyleOf(const mvcharformat& format) {
    std::string style = "font-family:'";
    std::string face;
    AppendEscaped(face, format.Face);
    style += face + "';";
    char size[32];
    // %g drops needless zeros: 200 twips give 10pt and 210 give 10.5pt.
    std::snprintf(size, sizeof size, "font-size:%gpt;", static_cast<double>(format.Size) / TwipsPerPoint);
    style += size;
    if (format.Bold) {
        style += "font-weight:bold;";
    }
    if (format.Italic) {
        style += "font-style:italic;";
    }
    // Both lines go into one declaration, because a second text-decoration would override the
    // first.
    if (format.Underline || format.StrikeOut) {
        style += "text-decoration:";
        style += format.Underline ? " underline" : "";
        style += format.StrikeOut ? " line-through" : "";
        style += ";";
    }
    // An automatic colour writes nothing. The page then shows its default black, which ReadColour
    // takes back as automatic.
    if (!format.AutoColor) {
        char colour[24];
        std::snprintf(colour, sizeof colour, "color:#%02x%02x%02x;", GetRValue(format.Color),
                      GetGValue(format.Color), GetBValue(format.Color));
        style += colour;
    }
    return style;
}

bool ReadFile(const mvstring& name, std::string& data) {
    std::ifstream file(name.ToUtf8(), std::ios::binary);
    if (!file) {
        return false;
    }
    // An empty file is no failure here: the insertion then marks only the string stream. The data
    // is empty, and mvReadRtf decides what that means.
    std::ostringstream read;
    read << file.rdbuf();
    data = read.str();
    return !file.bad();
}

// The parts are views into the text, which has to outlive them. Empty parts are kept, since a run
// without flags has an empty field and FromSerialized counts fields: "a,,b" split at commas gives
// three parts, and an empty text gives one.
std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string_view> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::u16string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// An unknown code counts as left.
mvalignment AlignmentOf(std::u16string_view code) {
    return code == u"c" ? mvalignment::Centre : code == u"r" ? mvalignment::Right : mvalignment::Left;
}

// "rgb(r, g, b)": black is the window text colour, as a new text's is.
void ReadColour(std::u16string_view css, mvcharformat& format) {
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
    // All three numbers have to be read. A colour with alpha, "rgba(...)", fails at the bracket
    // and leaves the format's colour as it was.
    if (std::sscanf(Utf16ToUtf8(css).c_str(), "rgb(%u, %u, %u)", &red, &green, &blue) == 3 &&
        (red | green | blue) != 0) {
        format.AutoColor = false;
        // Held to 255 because each part has one byte in the colour.
        format.Color = RGB(std::min(red, 255u), std::min(green, 255u), std::min(blue, 255u));
    }
}

constexpr int TwipsPerPixel = mvshownpicture::TwipsPerPixel;
// The picture kinds the text keeps, as their data: addresses begin.
struct mvpicturekind {
    const char* type;
    std::u16string_view prefix;
};
constexpr mvpicturekind PictureKinds[] = {{"png", u"data:image/png;base64,"},
                                          {"jpeg", u"data:image/jpeg;base64,"}};

// The picture of a data: address of a kind kept; none for other addresses.
std::optional<mvembeddedpicture> PictureOfAddress(std::u16string_view address, std::u16string_view width,
                                                  std::u16string_view height) {
    for (const mvpicturekind& kind : PictureKinds) {
        // The comparison is exact, letter case included; an address that fits no kind falls
        // through to nullopt below.
        if (address.substr(0, kind.prefix.size()) != kind.prefix) {
            continue;
        }
        const std::string text = Utf16ToUtf8(address.substr(kind.prefix.size()));
        gsize length = 0;
        guchar* bytes = g_base64_decode(text.c_str(), &length);
        mvembeddedpicture picture;
        picture.Type = kind.type;
        // Copied with its length, as picture bytes may contain nulls, and before the buffer is
        // given back to GLib.
        picture.Data.assign(reinterpret_cast<const char*>(bytes), length);
        g_free(bytes);
        // The script writes "NaN" for a size it cannot work out; atoi makes that 0, and
        // PictureHtml takes 0 as no size given.
        picture.WidthTwips = std::max(0, std::atoi(Utf16ToUtf8(width).c_str()));
        picture.HeightTwips = std::max(0, std::atoi(Utf16ToUtf8(height).c_str()));
        if (picture.Data.empty()) {
            return std::nullopt;
        }
        return picture;
    }
    return std::nullopt;
}

// The run format of the serialized fields from the first (flags, size, colour, face).
mvcharformat FormatOfFields(const std::vector<std::u16string_view>& fields, size_t first) {
    // Reads four fields from the first on, so the caller checks the count beforehand. Runs and
    // pictures both start them at 1: flags 1, size 2, colour 3, face 4.
    mvcharformat format;
    format.Bold = fields[first].find(u'b') != std::u16string_view::npos;
    format.Italic = fields[first].find(u'i') != std::u16string_view::npos;
    format.Underline = fields[first].find(u'u') != std::u16string_view::npos;
    format.StrikeOut = fields[first].find(u's') != std::u16string_view::npos;
    // At least one twip, so an unreadable size does not become a font of height 0.
    format.Size = std::max(1, std::atoi(Utf16ToUtf8(fields[first + 1]).c_str()));
    ReadColour(fields[first + 2], format);
    format.Face = std::u16string(fields[first + 3]);
    return format;
}

mvstring LoadText(int id) {
    return mvstring::LoadLanguageText(id);
}

// The text of a string with its "%s" replaced by a name.
mvstring WithName(int id, const mvstring& name) {
    // A plain replacement of the first "%s", not a printf, so a percent sign in a file name stays
    // as it is.
    std::u16string text(LoadText(id).View());
    const size_t at = text.find(u"%s");
    if (at != std::u16string::npos) {
        text.replace(at, 2, name.View());
    }
    return mvstring(text);
}

// MulDiv rounds to the nearest pixel: 24 stays 24 at 96 dpi and becomes 36 at 144, while 21 at 120
// dpi is 26.25 and gives 26.
int Scaled(int pixels, int resolution) {
    return MulDiv(pixels, resolution, 96);
}

int ScreenResolution(int axis) {
    HDC screen = GetDC(nullptr);
    const int resolution = screen != nullptr ? GetDeviceCaps(screen, axis) : 0;
    ReleaseDC(nullptr, screen);
    // Falls back to 96 dpi, at which Scaled changes nothing.
    return resolution > 0 ? resolution : 96;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvrtfinstructionswindow, TFrameWindow)
    EV_WM_SIZE,
    EV_COMMAND(CmFileNew, CmNew),
    EV_COMMAND(CmFileImport, ImportFile),
    EV_COMMAND(CmFileSave, CmSave),
    EV_COMMAND(CmFilePrint, CmPrint),
    EV_COMMAND(CmFilePrintPreview, CmPreview),
    EV_COMMAND(CmFilePageSetup, CmPageSetup),
    EV_COMMAND(CmExit, CmExitWindow),
    EV_COMMAND_ENABLE(CmExit, CeExit),
    EV_COMMAND(CmEditUndo, CmUndo),
    EV_COMMAND(CmEditCut, CmCut),
    EV_COMMAND(CmEditCopy, CmCopy),
    EV_COMMAND(CmEditPaste, CmPaste),
    EV_COMMAND(CmEditDelete, CmDeleteSelection),
    EV_COMMAND(CmEditClear, CmDeleteSelection),
    EV_COMMAND(CmEditSelectAll, CmSelectAll),
    EV_COMMAND(CmEditFind, CmFind),
    EV_COMMAND(CmEditFindNext, CmFindNext),
    EV_COMMAND(CmEditReplace, CmReplace),
    EV_MESSAGE(RegisterWindowMessageW(FINDMSGSTRINGW), EvFindReplace),
    EV_COMMAND(CmFormatFont, CmFont),
    EV_COMMAND(CmAlignLeft, CmLeft),
    EV_COMMAND(CmAlignCentre, CmCentre),
    EV_COMMAND(CmAlignRight, CmRight),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvrtfinstructionswindow::mvrtfinstructionswindow(TWindow* parent, uint32_t modeFlags, TModule* module)
    : TFrameWindow(parent, u"Instructions", nullptr, false, module), modeFlags_(modeFlags) {
    mvPrepareInstructionsWindow(*this);
    Attr.ExStyle = WindowExStyle;
    if (IsViewer()) {
        return;
    }
    const int x = ScreenResolution(LOGPIXELSX);
    const int y = ScreenResolution(LOGPIXELSY);
    // Fills the grid row by row; the button's id also leads to its text, at a fixed offset. The
    // menu does not exist yet, so its height is missing here and LayoutChildren adds it later.
    for (int index = 0; index < SymbolCount; ++index) {
        const int row = index / SymbolsPerRow;
        const int column = index % SymbolsPerRow;
        const int id = FirstSymbolId + index;
        new TButton(this, id, LoadText(id + SymbolStringOffset).GetText(),
                    column * Scaled(SymbolStepX, x) + Margin, row * Scaled(SymbolStepY, y) + Margin,
                    Scaled(SymbolWidth, x), Scaled(SymbolHeight, y));
    }
}

mvrtfinstructionswindow::~mvrtfinstructionswindow() = default;

// Overridden operations

void mvrtfinstructionswindow::SetupWindow() {
    TFrameWindow::SetupWindow();
    if (!IsViewer()) {
        // Comes before the browser, because EditTop counts the menu's height. The result may be
        // ignored: without a menu that height is 0.
        CreateMenuBar();
    }
    const TRect client = GetClientRect();
    browser_ = mvbrowser::Create(GetHandle(), EditId,
                                 TRect(Margin, EditTop(), client.right - Margin, client.bottom - Margin));
    if (browser_ != nullptr) {
        browser_->SetEvents(this);
    }
    if (!IsViewer()) {
        // A negative height asks for the character height instead of the cell height: 10 points at
        // 96 dpi give -13. The font is a member because WM_SETFONT does not take it over, so it
        // has to live as long as the buttons use it.
        font_ = std::make_unique<TFont>(PrivateFontFace,
                                        -MulDiv(EditorFontPoints, ScreenResolution(LOGPIXELSY), 72));
        for (int index = 0; index < SymbolCount; ++index) {
            SendDlgItemMessage(FirstSymbolId + index, WM_SETFONT,
                               reinterpret_cast<WPARAM>(font_->GetHandle()), 1);
        }
    }
    LayoutChildren();
    ShowText();
    if (browser_ != nullptr) {
        ::SetFocus(browser_->GetHandle());
    }
}

// The find dialog works on this window's data: it goes first.
void mvrtfinstructionswindow::CleanupWindow() {
    if (findDialog_ != nullptr && ::IsWindow(findDialog_)) {
        ::DestroyWindow(findDialog_);
    }
    findDialog_ = nullptr;
    if (browser_ != nullptr) {
        // Detached so that the browser sends no more events to a window being taken down.
        browser_->SetEvents(nullptr);
    }
    DestroyMenuBar();
    TFrameWindow::CleanupWindow();
}

bool mvrtfinstructionswindow::CanClose() {
    // A viewer has nothing to save, so it closes without a question.
    return IsViewer() || CanClear();
}

// The parent takes the file's name as its instructions, also when the
// text was never saved.
void mvrtfinstructionswindow::CloseWindow(int retVal) {
    if (!CanClose()) {
        return;
    }
    Destroy(retVal);
    if (TWindow* parent = GetParentO(); parent != nullptr && parent->IsWindow()) {
        // The message carries the address of this local copy. SendMessage returns once the parent
        // has handled it, so the parent has to copy the name if it keeps it.
        mvstring name = fileName_;
        parent->SendMessage(LinkedFileMessage, reinterpret_cast<WPARAM>(&name), 0);
        parent->SetFocus();
    }
}

LRESULT mvrtfinstructionswindow::EvCommand(UINT id, HWND control, UINT notifyCode) {
    const LRESULT result = TFrameWindow::EvCommand(id, control, notifyCode);
    // The symbol ids form one range, handled here instead of by an entry each in the response
    // table.
    if (!IsViewer() && static_cast<int>(id) >= FirstSymbolId &&
        static_cast<int>(id) < FirstSymbolId + SymbolCount) {
        InsertSymbol(static_cast<int>(id));
    }
    return result;
}

// New operations

int mvrtfinstructionswindow::OpenFile(const mvstring& name, bool ask) {
    // The question comes only for an empty name with ask set. A refusal returns 1, as a success
    // does, and changes nothing.
    if (name.IsEmpty() && ask && !CanClear()) {
        return 1;
    }
    // Read into locals first, so a failed load leaves the text, the file name and the page as they
    // were. An empty name skips the reading and gives an empty text.
    mvrichtext text;
    std::string data;
    if (!name.IsEmpty() && (!ReadFile(name, data) || !mvReadRtf(data, text))) {
        return MV_INSTRUCTIONS_NOT_LOADED;
    }
    text_ = std::move(text);
    fileName_ = name;
    ShowText();
    return 1;
}

// Falls back to the last loaded or saved text when the page cannot be read. Save needs to know of
// that case and calls ReadShownText itself.
mvrichtext mvrtfinstructionswindow::GetText() {
    mvrichtext text;
    return ReadShownText(text) ? text : text_;
}

bool mvrtfinstructionswindow::ReadShownText(mvrichtext& text) {
    if (IsViewer() || browser_ == nullptr) {
        text = text_;
        return true;
    }
    std::u16string serialized;
    // On failure the caller's text is left untouched.
    if (!browser_->RunScript(SerializingScript, &serialized, ScriptWait)) {
        return false;
    }
    text = FromSerialized(serialized);
    return true;
}

// Compares whole texts, so a change that was typed and taken back counts as none. Outside a viewer
// each call runs the script in the page.
bool mvrtfinstructionswindow::IsModified() {
    return !IsViewer() && !(GetText() == text_);
}

// True means nothing is left to save; false means the save failed or was cancelled.
bool mvrtfinstructionswindow::SaveIfModified() {
    return !IsModified() || Save();
}

// The counts include the record's letter: a run has 1 + 4 format fields + its text = 6, a picture
// 1 + 4 + address, width and height = 8. Records of another shape are skipped, so an empty result,
// which splits into one empty field, gives no paragraphs.
mvrichtext mvrtfinstructionswindow::FromSerialized(std::u16string_view serialized) {
    std::vector<mvparagraph> paragraphs;
    for (std::u16string_view record : Split(serialized, RecordSeparator)) {
        const std::vector<std::u16string_view> fields = Split(record, FieldSeparator);
        if (fields.size() == 2 && fields[0] == u"P") {
            paragraphs.emplace_back().Alignment = AlignmentOf(fields[1]);
        } else if (fields.size() == 6 && fields[0] == u"R") {
            // Text lying directly in the body comes without a P record before it, so it opens a
            // paragraph of its own.
            if (paragraphs.empty()) {
                paragraphs.emplace_back();
            }
            mvformattedrun run;
            run.Format = FormatOfFields(fields, 1);
            run.Text = std::u16string(fields[5]);
            paragraphs.back().Runs.push_back(std::move(run));
        } else if (fields.size() == 8 && fields[0] == u"I") {
            // Pictures whose bytes are not the text's own (not data:) are left out.
            std::optional<mvembeddedpicture> picture = PictureOfAddress(fields[5], fields[6], fields[7]);
            // Tested before a paragraph is opened, so a dropped picture leaves no empty paragraph
            // behind.
            if (!picture) {
                continue;
            }
            if (paragraphs.empty()) {
                paragraphs.emplace_back();
            }
            paragraphs.back().Runs.push_back(
                mvrichtext::PictureRun(std::move(*picture), FormatOfFields(fields, 1)));
        }
    }
    return mvrichtext::FromParagraphs(std::move(paragraphs));
}

// A data: address of its bytes, at its size (its own when the text gives none).
std::string mvrtfinstructionswindow::PictureHtml(const mvembeddedpicture& picture) {
    // A type other than "jpeg" is written as png.
    const mvpicturekind& kind = picture.Type == "jpeg" ? PictureKinds[1] : PictureKinds[0];
    gchar* encoded =
        g_base64_encode(reinterpret_cast<const guchar*>(picture.Data.data()), picture.Data.size());
    // Base64 has no quotes or angle brackets, so it needs no escaping in the attribute.
    std::string html = "<img src=\"" + Utf16ToUtf8(kind.prefix) + encoded + "\"";
    g_free(encoded);
    // Both sizes are needed; with one missing the browser uses the picture's own size.
    if (picture.WidthTwips > 0 && picture.HeightTwips > 0) {
        char size[64];
        std::snprintf(size, sizeof size, " style=\"width:%gpx;height:%gpx\"",
                      static_cast<double>(picture.WidthTwips) / TwipsPerPixel,
                      static_cast<double>(picture.HeightTwips) / TwipsPerPixel);
        html += size;
    }
    return html + ">";
}

// One div for each paragraph and one span for each run, the shape the script walks: a block
// becomes a P record and its text an R record with the span's format.
std::string mvrtfinstructionswindow::ToHtml(const mvrichtext& text) {
    std::string html = DocumentHead;
    for (const mvparagraph& paragraph : text.Paragraphs()) {
        html += "<div style='text-align:";
        html += AlignmentNames[static_cast<int>(paragraph.Alignment)];
        html += "'>";
        for (const mvformattedrun& run : paragraph.Runs) {
            html += "<span style=\"" + StyleOf(run.Format) + "\">";
            if (run.Picture) {
                html += PictureHtml(*run.Picture);
            } else {
                AppendEscaped(html, run.Text);
            }
            html += "</span>";
        }
        // An empty div would collapse to no height, so the break gives it a line. The script makes
        // no paragraph of this break, because it is the div's last child.
        if (paragraph.Length() == 0) {
            html += "<br>";
        }
        html += "</div>";
    }
    return html + "</body></html>";
}

void mvrtfinstructionswindow::ShowText() {
    Show(text_);
}

// Leaves text_ alone, which lets ImportFile show a text that then counts as a change.
void mvrtfinstructionswindow::Show(const mvrichtext& text) {
    if (browser_ == nullptr) {
        return;
    }
    browser_->SetEditable(!IsViewer());
    browser_->LoadHtml(ToHtml(text));
    if (!IsViewer()) {
        // The editor's commands work on the document shown.
        browser_->WaitUntilLoaded(ScriptWait);
        AcceptPictures();
    }
}

// A viewer has no symbol rows and needs one margin. At 96 dpi without a menu an editor gives 52
// plus two margins, one above the rows and one below.
int mvrtfinstructionswindow::EditTop() const {
    return MenuHeight() +
           (IsViewer() ? Margin : Scaled(SymbolRowsHeight, ScreenResolution(LOGPIXELSY)) + 2 * Margin);
}

// The symbol buttons and the edit below the menu bar.
void mvrtfinstructionswindow::LayoutChildren() {
    // Size events and the menu's resize event also lead here, so the window, the buttons and the
    // browser are each tested before use.
    if (!IsWindow()) {
        return;
    }
    const int menu = MenuHeight();
    const int x = ScreenResolution(LOGPIXELSX);
    const int y = ScreenResolution(LOGPIXELSY);
    // The constructor's grid, moved down by the menu's height. The size of 0, 0 is ignored because
    // of SWP_NOSIZE.
    for (int index = 0; !IsViewer() && index < SymbolCount; ++index) {
        if (HWND button = GetDlgItem(FirstSymbolId + index)) {
            ::SetWindowPos(button, nullptr, (index % SymbolsPerRow) * Scaled(SymbolStepX, x) + Margin,
                           (index / SymbolsPerRow) * Scaled(SymbolStepY, y) + Margin + menu, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (browser_ != nullptr) {
        const TRect client = GetClientRect();
        // In a client area 30 high with a top of 60 the height would be negative; it is held at 0
        // below.
        const int top = EditTop();
        ::SetWindowPos(browser_->GetHandle(), nullptr, Margin, top,
                       std::max<int>(client.Width() - 2 * Margin, 0),
                       std::max<int>(client.Height() - top - Margin, 0), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// True means the shown text may be dropped: it is unchanged, was saved, or the user chose No.
// Cancel and a failed save give false, and the callers then stop.
bool mvrtfinstructionswindow::CanClear() {
    if (!IsModified()) {
        return true;
    }
    const mvstring name = fileName_.IsEmpty() ? LoadText(UntitledString) : fileName_;
    switch (MessageBoxW(GetHandle(), WithName(SaveQuestionString, name).GetText(),
                        LoadText(WarningCaptionString).GetText(), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return Save();
    case IDNO:
        return true;
    default:
        return false;
    }
}

// Writes the text to its file, asking for a name when it has none.
bool mvrtfinstructionswindow::Save() {
    // A local name, so a cancelled dialog or a failed write leaves fileName_ as it was.
    mvstring name = fileName_;
    if (name.IsEmpty()) {
        std::u16string chosen(MaxSaveName, u'\0');
        OPENFILENAMEW request;
        request.hwndOwner = GetHandle();
        request.lpstrFilter = RtfFilter;
        request.nFilterIndex = 1;
        request.lpstrFile = chosen.data();
        request.nMaxFile = MaxSaveName;
        request.lpstrDefExt = u"rtf";
        request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
        if (!GetSaveFileNameW(&request)) {
            return false;
        }
        // Takes the characters up to the first null, not all 4096 of the buffer.
        name = mvstring(std::u16string_view(chosen.c_str()));
    }
    // A text the editor could not read is not saved as if it were the old one.
    mvrichtext text;
    const bool read = ReadShownText(text);
    const std::string data = mvWriteRtf(text);
    const std::filesystem::path target(name.ToUtf8());
    mvreplacingfile file(target);
    // The steps run in this order and stop at the first failure, so the target is replaced only
    // after the data has been written, synced and closed. A page that could not be read ends in
    // the same message.
    if (!read || !file.IsOpen() || !file.SetPermissions(mvreplacingfile::PermissionsFor(target)) ||
        !file.WriteAll(data) || !file.SyncAndClose() || !file.Replace(target)) {
        MessageBoxW(GetHandle(), WithName(CannotWriteString, name).GetText(),
                    LoadText(ErrorCaptionString).GetText(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Set only after the file is in place; from here on IsModified compares with the saved text.
    fileName_ = name;
    text_ = text;
    return true;
}

// Handlers

void mvrtfinstructionswindow::EvSize(UINT sizeType, const TSize& size) {
    // The base class handles the new size first, then the children are placed in it.
    TFrameWindow::EvSize(sizeType, size);
    LayoutChildren();
}

void mvrtfinstructionswindow::CmNew() {
    // Without a file name the next save asks for one.
    if (CanClear()) {
        fileName_ = mvstring();
        text_ = mvrichtext();
        ShowText();
    }
}

// The imported text replaces the shown one but not the saved one, so it
// counts as a change; the file name stays the editor's.
void mvrtfinstructionswindow::ImportFile() {
    // Asked before the file dialog opens, so unsaved text is settled before a file is chosen.
    if (IsViewer() || !CanClear()) {
        return;
    }
    std::u16string chosen(MaxSaveName, u'\0');
    OPENFILENAMEW request;
    request.hwndOwner = GetHandle();
    request.lpstrFilter = RtfFilter;
    request.nFilterIndex = 1;
    request.lpstrFile = chosen.data();
    request.nMaxFile = MaxSaveName;
    request.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameW(&request)) {
        return;
    }
    const mvstring name{std::u16string_view(chosen.c_str())};
    mvrichtext text;
    std::string data;
    // A file that cannot be read or is not understood leaves the page as it was.
    if (!ReadFile(name, data) || !mvReadRtf(data, text)) {
        MessageBoxW(GetHandle(), WithName(CannotReadString, name).GetText(),
                    LoadText(ErrorCaptionString).GetText(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Show(text);
}

void mvrtfinstructionswindow::CmSave() {
    // The result is not needed, since Save itself reports a failed write.
    Save();
}

void mvrtfinstructionswindow::CmPrint() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    // Prints the text as shown, unsaved changes included.
    const mvrichtext text = GetText();
    const mvstring title = fileName_.IsEmpty() ? LoadText(UntitledString) : fileName_;
    TRichEditPrintout printout(text, title.GetText());
    application->GetPrinter().Print(this, printout, true);
}

// The preview runs modally over the editor, which it hides meanwhile.
void mvrtfinstructionswindow::CmPreview() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    const mvstring title = LoadText(PreviewTitleString);
    // Raised before the preview exists and lowered at the end also when its creation fails, so the
    // count stays balanced.
    ++application->PrintingDepth;
    preview_ = std::make_unique<TRichEditPreviewFrame>(this, application->GetPrinter(), this, GetText(),
                                                       title.GetText(), new TLayoutWindow(nullptr));
    if (preview_->Create()) {
        preview_->MoveWindow(GetWindowRect(), true);
        preview_->ShowWindow(SW_SHOW);
        ShowWindow(SW_HIDE);
        // Returns when the modal run ends; only then is the editor shown again and the preview
        // freed.
        application->BeginModal(this);
        ShowWindow(SW_SHOW);
    }
    preview_.reset();
    --application->PrintingDepth;
}

void mvrtfinstructionswindow::CmPageSetup() {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->GetPrinter().Setup(this);
    }
}

void mvrtfinstructionswindow::CmExitWindow() {
    // Goes through CloseWindow, so leaving by the menu asks about changes and tells the parent the
    // file name as well.
    CloseWindow();
}

void mvrtfinstructionswindow::CeExit(TCommandEnabler& enabler) {
    // Exit is enabled without a condition, in a viewer as in an editor.
    enabler.Enable(true);
}
