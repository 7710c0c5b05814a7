// The instructions editor's editing commands: undo, the clipboard, clear
// and select all; Find, Find Next and Replace through the platform's
// modeless find and replace dialogs; the Font dialog and the paragraph
// alignments. They work on the document the browser control shows, through
// its editing commands and the editing script below.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/mvrtfinstructionswindow.h"
#include "platform/gdiplus/mvshownpicture.h"
#include "platform/win/commdlgfind.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windialog.h"
#include "platform/win/wingdi.h"

namespace {

// Counts characters with the closing null, so the find and replace texts hold at most 255 each.
// ShowFindDialog sizes both buffers by it and gives the dialog the same number as its write limit.
constexpr WORD FindTextCapacity = 256;
constexpr int CannotFindString = 32554; // "Cannot find \"%s\"."
constexpr int InformationCaptionString = 5000;
constexpr int TwipsPerPoint = 20;
// Ten points, taken by CmFont when the script reports no usable size.
constexpr int DefaultTwips = 200;

// The editing script. The text is searched as the user reads it: the text
// nodes in order, each block (paragraph) ending in a line break, so that
// no match spans two paragraphs and a paragraph's end ends a word. A font
// change gives each selected piece of text an element of its own (the
// inline elements around it are split), whose style then says everything;
// a change with nothing selected starts an empty run of its own at the
// caret (a zero-width space, which the editor never reads back).
constexpr std::u16string_view EditingScript = uR"(var mvEditing = (function() {
  var RUN_MARK = '\u200B';
  function isBlock(e) { return e === document.body || getComputedStyle(e).display === 'block'; }
  function flatText() {
    var entries = [], text = '';
    function newline() { if (text.length && text[text.length - 1] !== '\n') text += '\n'; }
    (function walk(node) {
      for (var c = node.firstChild; c; c = c.nextSibling) {
        if (c.nodeType === 3) { entries.push({node: c, start: text.length}); text += c.data; }
        else if (c.nodeType === 1) {
          var block = c.nodeName === 'BR' || isBlock(c);
          if (block) newline();
          walk(c);
          if (block) newline();
        }
      }
    })(document.body);
    return {entries: entries, text: text};
  }
  function offsetOf(flat, container, offset) {
    var e = flat.entries, i;
    if (container.nodeType === 3) {
      for (i = 0; i < e.length; ++i) if (e[i].node === container) return e[i].start + offset;
    }
    var point = document.createRange();
    point.setStart(container, offset);
    for (i = 0; i < e.length; ++i) if (point.comparePoint(e[i].node, 0) >= 0) return e[i].start;
    return flat.text.length;
  }
  function positionAt(flat, at, isEnd) {
    var e = flat.entries;
    for (var i = 0; i < e.length; ++i) {
      var start = e[i].start, end = start + e[i].node.data.length;
      if (isEnd ? (at > start && at <= end) : (at >= start && at < end)) return [e[i].node, at - start];
    }
    return null;
  }
  function fold(s) {
    var out = '';
    for (var i = 0; i < s.length; ++i) { var l = s[i].toLowerCase(); out += l.length === 1 ? l : s[i]; }
    return out;
  }
  function isWord(c) { return c !== undefined && /[\p{L}\p{N}_]/u.test(c); }
  function select(range) { var s = getSelection(); s.removeAllRanges(); s.addRange(range); }
  function find(what, down, whole, matchCase) {
    if (!what) return 0;
    var flat = flatText(), hay = matchCase ? flat.text : fold(flat.text), needle = matchCase ? what : fold(what);
    var s = getSelection(), start = 0, end = 0;
    if (s.rangeCount) {
      var r = s.getRangeAt(0);
      start = offsetOf(flat, r.startContainer, r.startOffset);
      end = offsetOf(flat, r.endContainer, r.endOffset);
    }
    function fits(at) { return !whole || (!isWord(flat.text[at - 1]) && !isWord(flat.text[at + needle.length])); }
    var at;
    if (down) {
      at = hay.indexOf(needle, end);
      while (at >= 0 && !fits(at)) at = hay.indexOf(needle, at + 1);
    } else {
      at = start < needle.length ? -1 : hay.lastIndexOf(needle, start - needle.length);
      while (at >= 0 && !fits(at)) at = at === 0 ? -1 : hay.lastIndexOf(needle, at - 1);
    }
    var a = at < 0 ? null : positionAt(flat, at, false), b = at < 0 ? null : positionAt(flat, at + needle.length, true);
    if (!a || !b) return 0;
    var range = document.createRange();
    range.setStart(a[0], a[1]);
    range.setEnd(b[0], b[1]);
    select(range);
    if (a[0].parentElement) a[0].parentElement.scrollIntoView({block: 'nearest'});
    return 1;
  }
  function insert(text) {
    if (text) document.execCommand('insertText', false, text); else document.execCommand('delete');
  }
  function selectionIs(what, matchCase) {
    var s = getSelection();
    if (!s.rangeCount || s.isCollapsed) return false;
    return matchCase ? s.toString() === what : fold(s.toString()) === fold(what);
  }
  function replace(what, by, whole, matchCase) {
    if (selectionIs(what, matchCase)) insert(by);
    return find(what, true, whole, matchCase);
  }
  function replaceAll(what, by, whole, matchCase) {
    var range = document.createRange(), count = 0;
    range.setStart(document.body, 0);
    select(range);
    while (find(what, true, whole, matchCase)) { insert(by); ++count; }
    return count;
  }
  function styleOf(e) {
    var style = getComputedStyle(e), d = '';
    for (var p = e; p && p !== document.documentElement; p = p.parentElement) d += ' ' + getComputedStyle(p).textDecorationLine;
    return [style.fontFamily.split(',')[0].replace(/^["']|["']$/g, ''), Math.round(parseFloat(style.fontSize) * 15),
            parseInt(style.fontWeight, 10) >= 600 ? 1 : 0, style.fontStyle === 'italic' ? 1 : 0,
            d.indexOf('underline') >= 0 ? 1 : 0, d.indexOf('line-through') >= 0 ? 1 : 0, style.color];
  }
  function format() {
    var s = getSelection(), node = document.body;
    if (s.rangeCount) {
      var r = s.getRangeAt(0);
      node = r.startContainer;
      if (node.nodeType === 1 && node.childNodes[r.startOffset]) node = node.childNodes[r.startOffset];
    }
    var e = node.nodeType === 3 ? node.parentElement : node;
    while (e !== document.body && e.nodeType === 1 && !e.firstChild && e.parentElement) e = e.parentElement;
    if (isBlock(e)) e = e.querySelector('span') || e;
    return styleOf(e).join('\u0001');
  }
  function isolate(node) {
    for (var n = node, p = n.parentNode; p && !isBlock(p); n = p, p = n.parentNode) {
      if (n.previousSibling) {
        var before = p.cloneNode(false);
        while (p.firstChild !== n) before.appendChild(p.firstChild);
        p.parentNode.insertBefore(before, p);
      }
      if (n.nextSibling) {
        var after = p.cloneNode(false);
        while (n.nextSibling) after.appendChild(n.nextSibling);
        p.parentNode.insertBefore(after, p.nextSibling);
      }
    }
  }
  function styleText(text, f) {
    isolate(text);
    var span = text.parentNode;
    if (span.nodeName !== 'SPAN' || isBlock(span)) {
      span = document.createElement('span');
      text.parentNode.insertBefore(span, text);
      span.appendChild(text);
    }
    for (var p = span.parentNode; !isBlock(p); p = p.parentNode) p.style.textDecoration = 'none';
    span.style.fontFamily = JSON.stringify(f.face);
    span.style.fontSize = f.size + 'pt';
    span.style.fontWeight = f.bold ? 'bold' : 'normal';
    span.style.fontStyle = f.italic ? 'italic' : 'normal';
    span.style.textDecoration = ((f.underline ? 'underline ' : '') + (f.strike ? 'line-through' : '')).trim() || 'none';
    span.style.color = f.color;
  }
  function applyFormat(f) {
    var s = getSelection();
    if (!s.rangeCount) return 0;
    var range = s.getRangeAt(0), r;
    if (range.collapsed) {
      var mark = document.createTextNode(RUN_MARK);
      range.insertNode(mark);
      styleText(mark, f);
      r = document.createRange();
      r.setStart(mark, 1);
      select(r);
      return 1;
    }
    var sc = range.startContainer, so = range.startOffset, ec = range.endContainer, eo = range.endOffset;
    if (ec.nodeType === 3 && eo < ec.data.length) ec.splitText(eo);
    if (sc.nodeType === 3 && so > 0) {
      var rest = sc.splitText(so);
      if (ec === sc) { ec = rest; eo -= so; }
      sc = rest; so = 0;
    }
    range = document.createRange();
    range.setStart(sc, so);
    range.setEnd(ec, eo);
    var texts = [], walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (var n = walker.nextNode(); n; n = walker.nextNode()) if (n.data.length && range.intersectsNode(n)) texts.push(n);
    texts.forEach(function(t) { styleText(t, f); });
    if (!texts.length) return 0;
    r = document.createRange();
    r.setStart(texts[0], 0);
    r.setEnd(texts[texts.length - 1], texts[texts.length - 1].data.length);
    select(r);
    return texts.length;
  }
  return {find: find, replace: replace, replaceAll: replaceAll, format: format, applyFormat: applyFormat};
})();
)";

// A text as a JavaScript string literal.
std::u16string Quoted(std::u16string_view text) {
    // The result carries its own quotes, so callers splice it into a script as it is: it's becomes
    // 'it\'s'. Whatever text comes from the user or a file has to pass through here, or a quote in
    // it would end the literal early.
    std::u16string quoted = u"'";
    for (char16_t c : text) {
        switch (c) {
        case u'\'':
        case u'\\':
            quoted += u'\\';
            quoted += c;
            break;
        case u'\n':
            quoted += u"\\n";
            break;
        case u'\r':
            quoted += u"\\r";
            break;
        // U+2028 and U+2029 count as line ends in older JavaScript, where a bare one inside a
        // literal is a syntax error.
        case 0x2028:
        case 0x2029:
            quoted += c == 0x2028 ? u"\\u2028" : u"\\u2029";
            break;
        default:
            quoted += c;
        }
    }
    return quoted + u"'";
}

// Spelled as JavaScript boolean literals, since the word goes unquoted into a call.
std::u16string Flag(bool value) {
    return value ? u"true" : u"false";
}

std::u16string Number(long value) {
    return Utf8ToUtf16(std::to_string(value));
}

// Splits at the U+0001 that the script's format() joins its values with. Empty fields are kept, so
// n separators give n + 1 fields and an empty text gives one empty field; CmFont relies on that
// count.
std::vector<std::u16string> Fields(const std::u16string& text) {
    std::vector<std::u16string> fields;
    size_t start = 0;
    for (size_t at = text.find(u'\u0001'); at != std::u16string::npos; at = text.find(u'\u0001', start)) {
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The last field has no separator after it.
    fields.push_back(text.substr(start));
    return fields;
}

// Text that starts with no number gives 0, which CmFont takes as no size.
int ToInt(const std::u16string& text) {
    return std::atoi(Utf16ToUtf8(text).c_str());
}

// "rgb(r, g, b)" as a colour; black when it cannot be read.
COLORREF ColourOf(const std::u16string& css) {
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
    // The pattern is matched literally, so a colour with transparency, "rgba(0, 0, 0, 0.5)", fails
    // at the "a" and comes out black.
    if (std::sscanf(Utf16ToUtf8(css).c_str(), "rgb(%u, %u, %u)", &red, &green, &blue) != 3) {
        return RGB(0, 0, 0);
    }
    // RGB keeps only the low byte of each part: without the cap, 256 would wrap round to 0.
    return RGB(std::min(red, 255u), std::min(green, 255u), std::min(blue, 255u));
}

// The single quotes belong to the result, which is a finished script literal: pure red gives
// 'rgb(255,0,0)'. It must not go through Quoted as well.
std::u16string CssColour(COLORREF colour) {
    return u"'rgb(" + Number(GetRValue(colour)) + u"," + Number(GetGValue(colour)) + u"," +
           Number(GetBValue(colour)) + u")'";
}

} // namespace

// The one gate for scripts that change or search the text: in the viewer, or without a browser, it
// returns false and leaves result untouched. Callers that start with an empty result can therefore
// tell "did not run" from an answer such as "0".
bool mvrtfinstructionswindow::RunEditing(std::u16string_view call, std::u16string* result) {
    if (IsViewer() || browser_ == nullptr) {
        return false;
    }
    // The editing script goes ahead of each call, so a call needs no earlier setup in the document
    // shown. The call comes last, which makes its value the value of the whole script, handed back
    // as text.
    std::u16string script(EditingScript);
    script += call;
    return browser_->RunScript(script, result, ScriptWait);
}

// Clipboard, undo and selection

void mvrtfinstructionswindow::CmUndo() {
    if (!IsViewer() && browser_ != nullptr) {
        browser_->ExecuteEditingCommand(mveditingcommand::Undo);
    }
}

void mvrtfinstructionswindow::CmCut() {
    if (!IsViewer() && browser_ != nullptr) {
        browser_->ExecuteEditingCommand(mveditingcommand::Cut);
    }
}

// Copying also works in the viewer.
void mvrtfinstructionswindow::CmCopy() {
    if (browser_ != nullptr) {
        browser_->ExecuteEditingCommand(mveditingcommand::Copy);
    }
}

void mvrtfinstructionswindow::CmPaste() {
    // The picture is tried first, and only when none went in does the browser's own paste run; the
    // other order would insert the clipboard's content twice.
    if (!IsViewer() && browser_ != nullptr && !PastePicture()) {
        browser_->ExecuteEditingCommand(mveditingcommand::Paste);
    }
}

// False also when the clipboard held a picture but the document did not take it, so that CmPaste
// still falls back to the ordinary paste.
bool mvrtfinstructionswindow::PastePicture() {
    if (IsViewer() || browser_ == nullptr) {
        return false;
    }
    const std::optional<mvembeddedpicture> picture = mvClipboardPicture(GetHandle());
    return picture && InsertPicture(*picture);
}

// execCommand answers with a boolean that arrives as the text "true" or "false"; the picture
// counts as inserted only when the script ran and the answer was "true". The HTML is quoted as a
// whole, since it contains quotes of its own.
bool mvrtfinstructionswindow::InsertPicture(const mvembeddedpicture& picture) {
    std::u16string inserted;
    return RunEditing(u"document.execCommand('insertHTML', false, " +
                          Quoted(Utf8ToUtf16(PictureHtml(picture))) + u")",
                      &inserted) &&
           inserted == u"true";
}

// Each PNG or JPEG file goes in at its own size in pixels, where the
// pointer let it go.
void mvrtfinstructionswindow::PicturesDropped(const std::vector<std::u16string>& files, POINT at) {
    if (IsViewer() || browser_ == nullptr) {
        return;
    }
    // The caret is moved to the drop point before the files are read, because InsertPicture
    // inserts at the selection. The point is taken in the coordinates of the browser's view; where
    // no text position is found there, the selection stays and the pictures go in at the old
    // caret.
    RunEditing(u"(function() { var at = document.caretRangeFromPoint(" + Number(at.x) + u", " + Number(at.y) +
               u"); if (at) { getSelection().removeAllRanges(); getSelection().addRange(at); } })()");
    // A file that yields no picture is skipped without stopping the rest. Each insertion leaves
    // the caret behind it, so the pictures follow one another in the order of the list.
    for (const std::u16string& file : files) {
        if (const std::optional<mvembeddedpicture> picture = mvPictureOfFile(file)) {
            InsertPicture(*picture);
        }
    }
}

// A file's picture shows at its own size in pixels; files of other kinds
// are left to the browser.
void mvrtfinstructionswindow::AcceptPictures() {
    // Every run adds a fresh set of listeners to the document, so this must run once for each
    // document loaded; a second run would insert each picture twice. Dragover has to be cancelled
    // or the browser would not let files drop on the text. The listeners act in the capture phase,
    // ahead of those on the elements below. Insertion waits for two loads, the file's and then the
    // image's, since the pixel size is known only after the second.
    RunEditing(uR"((function() {
  function pictures(list) {
    return Array.prototype.filter.call(list || [], function(f) { return /^image\/(png|jpeg)$/.test(f.type); });
  }
  function insert(files) {
    files.forEach(function(file) {
      var reader = new FileReader();
      reader.onload = function() {
        var img = new Image();
        img.onload = function() {
          document.execCommand('insertHTML', false, '<img src="' + reader.result + '" style="width:' +
                               img.naturalWidth + 'px;height:' + img.naturalHeight + 'px">');
        };
        img.src = reader.result;
      };
      reader.readAsDataURL(file);
    });
  }
  document.addEventListener('dragover', function(e) {
    if (e.dataTransfer && Array.prototype.indexOf.call(e.dataTransfer.types, 'Files') >= 0) e.preventDefault();
  }, true);
  document.addEventListener('drop', function(e) {
    var files = pictures(e.dataTransfer && e.dataTransfer.files);
    if (!files.length) return;
    e.preventDefault();
    var at = document.caretRangeFromPoint(e.clientX, e.clientY);
    if (at) { getSelection().removeAllRanges(); getSelection().addRange(at); }
    insert(files);
  }, true);
  document.addEventListener('paste', function(e) {
    var files = pictures(e.clipboardData && e.clipboardData.files);
    if (!files.length) return;
    e.preventDefault();
    insert(files);
  }, true);
})())");
}

// The test for a collapsed selection keeps a bare caret from deleting: execCommand('delete') would
// then take away the character before it, as Backspace does.
void mvrtfinstructionswindow::CmDeleteSelection() {
    RunEditing(u"getSelection().isCollapsed || document.execCommand('delete')");
}

// Like copying, this changes nothing in the text, so it has no viewer test.
void mvrtfinstructionswindow::CmSelectAll() {
    if (browser_ != nullptr) {
        browser_->ExecuteEditingCommand(mveditingcommand::SelectAll);
    }
}

// Find and replace

void mvrtfinstructionswindow::CmFind() {
    ShowFindDialog(false);
}

void mvrtfinstructionswindow::CmReplace() {
    ShowFindDialog(true);
}

// The dialog is modeless: the application's loop offers its messages to
// this window, its owner. The paste keys in the text take the road of Edit >
// Paste, so that a picture on the clipboard goes in (the shown document
// would paste text only).
bool mvrtfinstructionswindow::PreProcessMsg(MSG& msg) {
    // The dialog's window and its controls are both matched, as the message's window is usually
    // the control with the focus. IsDialogMessageW supplies Tab, Enter and Escape; a message it
    // handled must not be dispatched again, hence the true. IsWindow guards against a handle whose
    // window is already gone.
    if (findDialog_ != nullptr && ::IsWindow(findDialog_) &&
        (msg.hwnd == findDialog_ || ::IsChild(findDialog_, msg.hwnd)) &&
        IsDialogMessageW(findDialog_, &msg)) {
        return true;
    }
    // The key is swallowed whether or not anything was pasted, so the browser never adds a paste
    // of its own.
    if (IsPasteKey(msg)) {
        CmPaste();
        return true;
    }
    return TFrameWindow::PreProcessMsg(msg);
}

// Ctrl+V or Shift+Insert pressed in the editor's text.
bool mvrtfinstructionswindow::IsPasteKey(const MSG& msg) const {
    // The focus may be in a child window of the browser control, so its descendants count as the
    // text too. Keys pressed in the find dialog belong to another window and are left alone.
    if (IsViewer() || browser_ == nullptr || msg.message != WM_KEYDOWN ||
        (msg.hwnd != browser_->GetHandle() && !::IsChild(browser_->GetHandle(), msg.hwnd))) {
        return false;
    }
    // A negative GetKeyState means the key was down when this message was queued.
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    // Windows reports AltGr as Ctrl and Alt together, so without this test AltGr+V would pass for
    // Ctrl+V.
    if (GetKeyState(VK_MENU) < 0) {
        return false; // AltGr types characters with its keys
    }
    // Each pair excludes the other modifier: Ctrl+Shift+V and Ctrl+Shift+Insert are no paste keys
    // here and go on to the frame window.
    return (msg.wParam == 'V' && control && !shift) || (msg.wParam == VK_INSERT && shift && !control);
}

// With nothing to find yet, Find Next asks what to find.
void mvrtfinstructionswindow::CmFindNext() {
    // Two states mean "nothing to find": the buffer is empty until a dialog was first shown, and
    // afterwards it always has 256 characters, with a null in front when no text was entered.
    if (findWhat_.empty() || findWhat_[0] == u'\0') {
        ShowFindDialog(false);
        return;
    }
    FindNext();
}

// Find and Replace share findData_ and both buffers, so only one dialog exists at a time. These
// are members because the modeless dialog goes on reading and writing them long after this method
// returned.
void mvrtfinstructionswindow::ShowFindDialog(bool replace) {
    if (IsViewer()) {
        return;
    }
    // The old dialog must go before the shared record is filled again, even when it is of the same
    // kind.
    if (findDialog_ != nullptr && ::IsWindow(findDialog_)) {
        ::DestroyWindow(findDialog_);
    }
    findDialog_ = nullptr;
    // Done on first use only: later dialogs open with the last texts and options. The buffers keep
    // their size from then on, so the pointers handed to the dialog stay valid.
    if (findWhat_.empty()) {
        findWhat_.assign(FindTextCapacity, u'\0');
        replaceWith_.assign(FindTextCapacity, u'\0');
        findData_.Flags = FR_DOWN;
    }
    findData_.lStructSize = sizeof(FINDREPLACEW);
    findData_.hwndOwner = GetHandle();
    findData_.lpstrFindWhat = findWhat_.data();
    findData_.wFindWhatLen = FindTextCapacity;
    findData_.lpstrReplaceWith = replaceWith_.data();
    findData_.wReplaceWithLen = FindTextCapacity;
    // Keeps the user's three options and drops what the last notification left behind: FR_DOWN
    // with FR_FINDNEXT, 0x1 | 0x8 = 0x9, goes back to 0x1. A leftover action or closing bit would
    // otherwise be passed in as an option of the new dialog.
    findData_.Flags &= FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE;
    // The result is null when the dialog could not be created; each use of findDialog_ allows for
    // that.
    findDialog_ = replace ? ReplaceTextW(&findData_) : FindTextW(&findData_);
}

// Receives the notifications of the find and replace dialogs. lParam points at the record the
// dialog was opened with, so one that belongs to another record is ignored.
LRESULT mvrtfinstructionswindow::EvFindReplace(WPARAM, LPARAM lParam) {
    if (reinterpret_cast<FINDREPLACEW*>(lParam) != &findData_) {
        return 0;
    }
    const DWORD flags = findData_.Flags;
    // The dialog is closing itself, so its handle is only forgotten, not destroyed. Texts and
    // options stay for Find Next, and the focus returns to the text.
    if ((flags & FR_DIALOGTERM) != 0) {
        findDialog_ = nullptr;
        if (browser_ != nullptr) {
            ::SetFocus(browser_->GetHandle());
        }
    } else if ((flags & FR_FINDNEXT) != 0) {
        FindNext();
    } else if ((flags & FR_REPLACE) != 0) {
        // The script replaces the selection only if it is the searched text, then selects the next
        // match. The first press may therefore only find, and the answer tells of the next match,
        // not of the replacement.
        std::u16string found;
        RunEditing(u"mvEditing.replace(" + Quoted(findWhat_.c_str()) + u", " + Quoted(replaceWith_.c_str()) +
                       u", " + Flag((flags & FR_WHOLEWORD) != 0) + u", " + Flag((flags & FR_MATCHCASE) != 0) +
                       u")",
                   &found);
        if (found == u"0") {
            ReportNotFound();
        }
    } else if ((flags & FR_REPLACEALL) != 0) {
        // The count of replacements. The script starts at the top of the document whatever the
        // caret or the direction option, and each search goes on behind the text just inserted, so
        // replacing "a" by "aa" comes to an end.
        std::u16string count;
        RunEditing(u"mvEditing.replaceAll(" + Quoted(findWhat_.c_str()) + u", " +
                       Quoted(replaceWith_.c_str()) + u", " + Flag((flags & FR_WHOLEWORD) != 0) + u", " +
                       Flag((flags & FR_MATCHCASE) != 0) + u")",
                   &count);
        if (count == u"0") {
            ReportNotFound();
        }
    }
    return 0;
}

// Needs no open dialog, as text and options are members. The search does not wrap round: downwards
// it starts at the selection's end, upwards it takes matches that end at or before the selection's
// start. With the selection at 10 and a text of 3 characters, the last position tried upwards is
// 7.
bool mvrtfinstructionswindow::FindNext() {
    const DWORD flags = findData_.Flags;
    std::u16string found;
    // c_str() cuts the text at its first null; the string itself is always 256 characters long and
    // would carry the unused rest into the script.
    RunEditing(u"mvEditing.find(" + Quoted(findWhat_.c_str()) + u", " + Flag((flags & FR_DOWN) != 0) + u", " +
                   Flag((flags & FR_WHOLEWORD) != 0) + u", " + Flag((flags & FR_MATCHCASE) != 0) + u")",
               &found);
    // Compared with "0" rather than "not 1": when RunEditing runs nothing, found stays empty and
    // no message claims that the text is missing.
    if (found == u"0") {
        ReportNotFound();
    }
    return found == u"1";
}

void mvrtfinstructionswindow::ReportNotFound() {
    // The searched text is put in by plain replacement, not by a format call, so percent signs in
    // it appear as typed. A translation without %s is shown unchanged.
    std::u16string text(mvstring::LoadLanguageText(CannotFindString).View());
    if (const size_t at = text.find(u"%s"); at != std::u16string::npos) {
        text.replace(at, 2, findWhat_.c_str());
    }
    // With the find dialog open the box belongs to it, so that it appears above the dialog and
    // blocks it until answered.
    HWND owner = findDialog_ != nullptr && ::IsWindow(findDialog_) ? findDialog_ : GetHandle();
    MessageBoxW(owner, text.c_str(), mvstring::LoadLanguageText(InformationCaptionString).GetText(),
                MB_OK | MB_ICONINFORMATION);
}

// Format

// The dialog starts from the format where the selection starts and gives
// its choice to the whole selection, or to what is typed next.
void mvrtfinstructionswindow::CmFont() {
    std::u16string current;
    if (!RunEditing(u"mvEditing.format()", &current)) {
        return;
    }
    const std::vector<std::u16string> fields = Fields(current);
    // The script's styleOf gives exactly seven values: face, size, bold, italic, underline,
    // strike-out and colour. The indexes below depend on that order, so both sides must change
    // together.
    if (fields.size() != 7) {
        return;
    }
    // The script reports pixels times 15, which is twips at 96 pixels to the inch: 16 pixels give
    // 240 twips, or 12 points.
    const int twips = ToInt(fields[1]) > 0 ? ToInt(fields[1]) : DefaultTwips;
    HDC screen = GetDC(nullptr);
    const int resolution = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    ReleaseDC(nullptr, screen);
    LOGFONTW font{};
    // The minus sign asks for the height of the characters rather than of the line cell. 240 twips
    // at 96 dots to the inch give 240 * 96 / (20 * 72) = 16, so -16.
    font.lfHeight = -MulDiv(twips, resolution, TwipsPerPoint * 72);
    font.lfWeight = fields[2] == u"1" ? FW_BOLD : FW_NORMAL;
    font.lfItalic = fields[3] == u"1" ? 1 : 0;
    font.lfUnderline = fields[4] == u"1" ? 1 : 0;
    font.lfStrikeOut = fields[5] == u"1" ? 1 : 0;
    // lfFaceName has 32 places with the closing null, so the name is cut to 31; the null itself
    // comes from the zeroed structure.
    const std::u16string face = fields[0].substr(0, LF_FACESIZE - 1);
    std::copy(face.begin(), face.end(), font.lfFaceName);
    CHOOSEFONTW request;
    request.hwndOwner = GetHandle();
    request.lpLogFont = &font;
    // CF_EFFECTS adds underline, strike-out and colour to the dialog, and CF_INITTOLOGFONTSTRUCT
    // makes it start from the font filled in above.
    request.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    request.rgbColors = ColourOf(fields[6]);
    // Counted in tenths of a point: 240 twips become 120, which is 12 points.
    request.iPointSize = twips / 2;
    // On Cancel the text keeps its format.
    if (!ChooseFontW(&request)) {
        return;
    }
    // The size goes out in points, from tenths: 120 is written as 12 and 105 as 10.5. The script
    // sets every property on each selected piece, so a selection of mixed formats comes out
    // uniform.
    RunEditing(u"mvEditing.applyFormat({face: " + Quoted(font.lfFaceName) + u", size: " +
               Number(request.iPointSize / 10) + (request.iPointSize % 10 != 0 ? u".5" : u"") + u", bold: " +
               Flag(font.lfWeight >= FW_BOLD) + u", italic: " + Flag(font.lfItalic != 0) + u", underline: " +
               Flag(font.lfUnderline != 0) + u", strike: " + Flag(font.lfStrikeOut != 0) + u", color: " +
               CssColour(request.rgbColors) + u"})");
    if (browser_ != nullptr) {
        ::SetFocus(browser_->GetHandle());
    }
}

void mvrtfinstructionswindow::CmLeft() {
    Align(u"justifyLeft");
}

void mvrtfinstructionswindow::CmCentre() {
    Align(u"justifyCenter");
}

void mvrtfinstructionswindow::CmRight() {
    Align(u"justifyRight");
}

// The command is put between quotes without escaping, so it must be a plain command name like the
// three constants above. RunEditing turns the call away in the viewer.
void mvrtfinstructionswindow::Align(std::u16string_view command) {
    RunEditing(u"document.execCommand('" + std::u16string(command) + u"')");
}

// Symbols

// The symbol goes in in the private font; typing then goes on in the font
// it had.
void mvrtfinstructionswindow::InsertSymbol(int id) {
    if (browser_ == nullptr) {
        return;
    }
    // The symbols' characters are string resources, numbered from SymbolStringOffset by the
    // symbol's id.
    const mvstring symbol = mvstring::LoadLanguageText(id + SymbolStringOffset);
    // The font is read before it is changed, since afterwards the query would answer with the
    // private font. All steps run in one script, and the old face stays in a script variable, so
    // it needs no quoting on the way back.
    RunEditing(u"(function() { var face = document.queryCommandValue('fontName');"
               u" document.execCommand('fontName', false, " +
               Quoted(PrivateFontFace) + u"); document.execCommand('insertText', false, " +
               Quoted(symbol.View()) + u"); document.execCommand('fontName', false, face); })()");
    ::SetFocus(browser_->GetHandle());
}
