// The "Edit" class: single-line edits (scrolled sideways to keep the caret
// in view) and multi-line edits (lines broken at CR LF, wrapped at words
// unless ES_AUTOHSCROLL or WS_HSCROLL, window scroll bars), with a caret, a
// selection made by the mouse (press and drag, Shift+click, double click
// for a word) and by Shift with the movement keys, Ctrl for words, typing
// that replaces the selection, ES_READONLY, ES_NUMBER, a text limit
// (EN_MAXTEXT when input is cut), one level of undo (typing undoes as one
// step), cut, copy, paste, clear and undo through the clipboard (the
// messages, the Ctrl keys and Shift+Delete, Ctrl+Insert, Shift+Insert).
// EN_UPDATE and EN_CHANGE follow every change by the user and by
// EM_REPLACESEL; WM_SETTEXT sends them for single-line edits only, as on the
// platform. EN_SETFOCUS and EN_KILLFOCUS follow the focus. WM_GETDLGCODE
// lets the dialog manager have Tab, Escape and (without ES_WANTRETURN) Enter.
// The text lives in the control's own record, so a subclassing procedure
// that calls this one keeps every behaviour. A rich edit that keeps
// character and paragraph formats gives the control each character's style
// (MV_EM_SETCHARSTYLES: the control's font with the style's face, size and
// effects, and the style's colour; lines as tall as their tallest font)
// and each paragraph's alignment (MV_EM_SETPARAALIGNMENTS); a character
// whose style holds a picture shows the picture, scaled down to the width
// the text wraps at, and the editor learns when undo states are saved
// (MV_EM_GETUNDOSTAMP) to keep its formats with them. A single-line
// ES_PASSWORD edit shows one "*" for each character and never puts its text
// on the clipboard (copy and cut do nothing); WM_GETTEXT gives the text.
//
// Tabs advance to evenly spaced stops: EM_SETTABSTOPS takes the first
// interval it is given (in dialog units, a quarter of the font's average
// character), and stops set one by one are not kept.
//
// Not here: EM_SETPASSWORDCHAR, ES_UPPERCASE, ES_LOWERCASE, ES_OEMCONVERT, the
// context menu, margins other than the default, EN_HSCROLL,
// EN_VSCROLL, input methods; the caret is drawn by the control itself and
// does not blink.
#include <algorithm>
#include <vector>

#include "platform/gdiplus/mvshownpicture.h"
#include "platform/win/ctlshared.h"
#include "platform/win/mveditbuffer.h"
#include "platform/win/mveditlayout.h"
#include "platform/win/richedit.h"
#include "platform/win/winclipboard.h"

namespace {

// Pixels kept free at the left and right edges; FormatRect adds no such gap at the top or bottom.
constexpr int Margin = 2;
constexpr WCHAR PasswordChar = u'*';

// One control's whole record. The layout is a cache computed from the buffer, the styles, the font
// and the window's size, so code that changes one of these clears layoutValid, and code that reads
// lines runs Layout first.
struct mveditstate : mvcontrolstate {
    mveditbuffer buffer;
    // Pixels scrolled sideways and lines scrolled down.
    int scrollX = 0;
    // An index into the laid-out lines, so a paragraph wrapped over three lines counts as three.
    // It can lie past the last line for a moment after the text shrinks, which TopOf allows for.
    int firstLine = 0;
    // True while a drag that began in this window holds the mouse capture.
    bool tracking = false;
    // The x the caret keeps through Up and Down, in text coordinates.
    int preferredX = -1;
    // Both flags are taken from the creation style in Create and are not read again from the live
    // style.
    bool wantsVertical = false;
    bool wantsHorizontal = false;
    mveditlayout layout;
    // Cleared to make the next Layout call do its work; Layout alone sets it.
    bool layoutValid = false;
    // A password edit shows the mask in place of the text (set by Layout).
    bool password = false;
    // Dialog units between tab stops; 0: the default.
    int tabUnits = 0;
    // Mutable because ShownText fills it for a const state. It is refilled at each call, so a
    // reference to it shows whatever the last call wrote.
    mutable std::u16string mask;
};

// Asked of the window each time, so a style changed while the control lives counts from the next
// call on.
DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

bool IsMultiLine(HWND window) {
    return (StyleOf(window) & ES_MULTILINE) != 0;
}

bool IsReadOnly(HWND window) {
    return (StyleOf(window) & ES_READONLY) != 0;
}

// Both bits are compared at once, so ES_PASSWORD on a multi-line edit has no effect.
bool IsPassword(HWND window) {
    return (StyleOf(window) & (ES_PASSWORD | ES_MULTILINE)) == ES_PASSWORD;
}

// False for a single-line edit too. Code that scrolls sideways asks this first, since wrapped
// lines fit the width.
bool Wraps(HWND window, const mveditstate& state) {
    return IsMultiLine(window) && (StyleOf(window) & ES_AUTOHSCROLL) == 0 && !state.wantsHorizontal;
}

// A device context of the control with its font selected, for measuring.
class mvmeasure {
public:
    // The initialisers run in the order the members are declared: previous_ needs dc_, so dc_ must
    // stay declared before it.
    mvmeasure(HWND window, const mveditstate& state)
        : window_(window), dc_(GetDC(window)), previous_(SelectObject(dc_, mvControlFont(state))) {}
    // The old font goes back before the context is released, so that the control's font is not
    // left selected in it.
    ~mvmeasure() {
        SelectObject(dc_, previous_);
        ReleaseDC(window_, dc_);
    }
    // A copy would restore the font and release the same context a second time.
    mvmeasure(const mvmeasure&) = delete;
    mvmeasure& operator=(const mvmeasure&) = delete;
    HDC dc() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ previous_;
};

// At least 1, because VisibleLines divides by it.
int LineHeight(const mveditstate& state) {
    return std::max(1, static_cast<int>(mvFontCell(mvControlFont(state)).cy));
}

// Where the text goes: the client area less the margins; a single line is centred vertically.
RECT FormatRect(HWND window, const mveditstate& state) {
    RECT client;
    GetClientRect(window, &client);
    // The right edge is held at or beyond the left one, so a client area narrower than both
    // margins gives a width of 0, not a negative one.
    RECT format{client.left + Margin, client.top, std::max(client.left + Margin, client.right - Margin),
                client.bottom};
    if (!IsMultiLine(window)) {
        // In a client area 30 pixels high, a 16 pixel line gets top (30 - 16) / 2 = 7 and bottom
        // 23. When the line is taller than the window, the top stays at 0 and the bottom is cut
        // off.
        format.top = std::max(0, (client.bottom - LineHeight(state)) / 2);
        format.bottom = format.top + LineHeight(state);
    }
    return format;
}

// The characters as they are shown: the text, or a password edit's mask.
const std::u16string& ShownText(const mveditstate& state) {
    // The flag is asked, not the style, so Layout has to run once before this can return the mask.
    if (!state.password) {
        return state.buffer.Text();
    }
    // The mask is as long as the text, so a position means the same character in both.
    state.mask.assign(state.buffer.Text().size(), PasswordChar);
    return state.mask;
}

// Callers pass the line's start as `from`: a tab's width depends on where it begins, so measuring
// from the middle of a line would put the stops elsewhere.
int Width(const mveditstate& state, HDC dc, int from, int to) {
    return state.layout.Width(dc, ShownText(state), from, to);
}

// ---------------------------------------------------------------------------
// Lines.

void Layout(HWND window, mveditstate& state) {
    // Cheap when nothing changed, so functions call it freely before they read lines.
    if (state.layoutValid) {
        return;
    }
    state.layout.SetBaseFont(mvControlFont(state));
    // Must be set before ShownText is called below; otherwise a password edit would be measured by
    // its real characters, not by the mask.
    state.password = IsPassword(window);
    mvmeasure measure(window, state);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measure.dc(), &metrics);
    // Stops measured in the control's font, whatever font a run is in.
    constexpr int DefaultTabUnits = 32;
    const int units = state.tabUnits > 0 ? state.tabUnits : DefaultTabUnits;
    // A unit is a quarter of the average character: with the default 32 units and an average width
    // of 6, stops stand 32 * 6 / 4 = 48 pixels apart. The interval is at least 1, so a tiny font
    // cannot bring it to 0.
    state.layout.SetTabInterval(std::max(1, units * static_cast<int>(metrics.tmAveCharWidth) / 4));
    RECT format = FormatRect(window, state);
    // The last argument is the width to wrap at, which is why a change of the window's size has to
    // clear layoutValid.
    state.layout.Build(measure.dc(), ShownText(state), IsMultiLine(window), Wraps(window, state),
                       format.right - format.left);
    state.layoutValid = true;
}

// Lays the text out first, so callers may follow it with direct reads of state.layout.
int LineOf(HWND window, mveditstate& state, int position) {
    Layout(window, state);
    return state.layout.LineOf(position);
}

// The height lines can fill: the whole client height for a multi-line edit, at most one line of
// the control's font for a single-line one.
int TextRoom(HWND window, const mveditstate& state) {
    RECT format = FormatRect(window, state);
    return static_cast<int>(format.bottom - format.top);
}

// Pixels from the text's top to the top of a line (lines past the end in the control's font).
int TopOf(const mveditstate& state, int line) {
    const int count = state.layout.Count();
    return line < count ? state.layout.Line(line).top
                        : state.layout.TotalHeight() + (line - count) * LineHeight(state);
}

// The lines that fit from the first one shown, counting lines of the
// control's font below the text.
int VisibleLines(HWND window, mveditstate& state) {
    Layout(window, state);
    const int room = TextRoom(window, state);
    const int top = TopOf(state, state.firstLine);
    int line = state.firstLine;
    // Counts whole lines only; one cut off at the bottom does not count.
    while (line < state.layout.Count() &&
           state.layout.Line(line).top + state.layout.Line(line).height - top <= room) {
        ++line;
    }
    int count = line - state.firstLine;
    if (line >= state.layout.Count()) {
        // The room left under the text is counted in blank lines: with a room of 100 and three 16
        // pixel lines to the end, 52 pixels remain, 52 / 16 = 3, and the result is 6.
        count += std::max(0, room - (TopOf(state, line) - top)) / LineHeight(state);
    }
    // At least 1, so that a page scroll still moves when the first line is taller than the window.
    return std::max(1, count);
}

// The first line to show so that a line's bottom is in view, as many lines above it as fit.
int FirstLineShowing(HWND window, mveditstate& state, int line) {
    const int room = TextRoom(window, state);
    const int bottom = state.layout.Line(line).top + state.layout.Line(line).height;
    int first = line;
    while (first > 0 && bottom - state.layout.Line(first - 1).top <= room) {
        --first;
    }
    return first;
}

// Where a line starts drawing: aligned by its paragraph's alignment, else
// by ES_CENTER or ES_RIGHT, while it fits, less the scrolling.
int LineX(HWND window, const mveditstate& state, HDC dc, int line) {
    RECT format = FormatRect(window, state);
    const mveditline& span = state.layout.Line(line);
    int room = (format.right - format.left) - Width(state, dc, span.start, span.end);
    int offset = 0;
    // A line wider than the room keeps offset 0 and starts at the left whatever its alignment, so
    // its beginning can be reached by scrolling.
    if (room > 0) {
        // 0 means the paragraph has no alignment of its own and the window style decides. Any
        // other value wins over the style: one that is neither centre nor right draws at the left
        // even in an ES_CENTER edit.
        const WORD own = state.layout.AlignmentOf(line);
        const DWORD style = StyleOf(window) & (ES_CENTER | ES_RIGHT);
        const bool centre = own != 0 ? own == PFA_CENTER : style == ES_CENTER;
        const bool right = own != 0 ? own == PFA_RIGHT : style == ES_RIGHT;
        offset = centre ? room / 2 : right ? room : 0;
    }
    // The result is a client coordinate, negative when the line's start is scrolled off to the
    // left.
    return format.left + offset - state.scrollX;
}

// Gives the top left corner of the caret at a position, in client coordinates. It may lie outside
// the window, as nothing is scrolled here.
POINT PositionOf(HWND window, mveditstate& state, int position) {
    int line = LineOf(window, state, position);
    mvmeasure measure(window, state);
    const mveditline& span = state.layout.Line(line);
    // A position past the line's end, such as one inside the line break, is measured as the line's
    // end.
    int x = LineX(window, state, measure.dc(), line) +
            Width(state, measure.dc(), span.start, std::min(position, span.end));
    // Counted from the first shown line, so a line above it gets a y above the text area.
    int y = FormatRect(window, state).top + TopOf(state, line) - TopOf(state, state.firstLine);
    return {x, y};
}

// The character boundary of a line nearest to an x in client coordinates.
int PositionInLine(HWND window, mveditstate& state, int line, int x) {
    mvmeasure measure(window, state);
    // Subtracting LineX takes alignment and sideways scrolling out of x, leaving the distance from
    // the line's own start.
    return state.layout.PositionInLine(measure.dc(), ShownText(state), line,
                                       x - LineX(window, state, measure.dc(), line));
}

int PositionAt(HWND window, mveditstate& state, POINT point) {
    Layout(window, state);
    const int below = point.y - FormatRect(window, state).top;
    // A point above the text means the line before the first one shown, so dragging above the
    // control moves the caret there and ScrollToCaret brings that line into view.
    int line = below < 0 ? state.firstLine - 1 : state.layout.LineAtY(TopOf(state, state.firstLine) + below);
    // On a single-line edit a click above the centred text gives line -1, which becomes 0 here.
    // The layout must hold at least one line, even for an empty text, or the bounds would cross.
    line = std::clamp(line, 0, state.layout.Count() - 1);
    return PositionInLine(window, state, line, point.x);
}

// ---------------------------------------------------------------------------
// Scrolling.

void UpdateScrollBars(HWND window, mveditstate& state) {
    if (!IsMultiLine(window)) {
        return;
    }
    Layout(window, state);
    if (state.wantsVertical) {
        // VisibleLines lays the text out again: count the lines after it.
        const int visible = VisibleLines(window, state);
        // The range ends at the last line's index, hence the count less 1.
        mvSetWindowScrollBar(window, SB_VERT, state.layout.Count() - 1, visible, state.firstLine, true);
    }
    if (state.wantsHorizontal) {
        RECT format = FormatRect(window, state);
        mvSetWindowScrollBar(window, SB_HORZ, state.layout.Widest(), format.right - format.left,
                             state.scrollX, true);
    }
}

void SetFirstLine(HWND window, mveditstate& state, int line) {
    Layout(window, state);
    // The last first line leaves the text's end at the bottom.
    const int room = TextRoom(window, state);
    int last = state.layout.Count() - 1;
    while (last > 0 && state.layout.TotalHeight() - state.layout.Line(last - 1).top <= room) {
        --last;
    }
    // Callers may pass any number, even a negative one or one far past the end; the limits are
    // applied here.
    line = std::clamp(line, 0, last);
    if (line != state.firstLine) {
        state.firstLine = line;
        InvalidateRect(window, nullptr, TRUE);
    }
    // Done even when the first line stays the same, since the text's length or the room may have
    // changed.
    UpdateScrollBars(window, state);
}

// Holds only the lower bound; an upper one is for the caller to apply, as HorizontalScroll and
// ScrollToCaret do.
void SetScrollX(HWND window, mveditstate& state, int x) {
    x = std::max(0, x);
    if (x != state.scrollX) {
        state.scrollX = x;
        InvalidateRect(window, nullptr, TRUE);
    }
    UpdateScrollBars(window, state);
}

// Moves the view as little as needed: first down or up by lines, then sideways when lines are not
// wrapped. The layout is renewed first, so it may be called right after the text changed.
void ScrollToCaret(HWND window, mveditstate& state) {
    Layout(window, state);
    int caret = state.buffer.Caret();
    int line = LineOf(window, state, caret);
    if (IsMultiLine(window)) {
        const mveditline& shown = state.layout.Line(line);
        if (line < state.firstLine) {
            // A caret above the view makes its line the first one; a caret below it brings its
            // line to the bottom instead.
            SetFirstLine(window, state, line);
        } else if (line > state.firstLine &&
                   shown.top + shown.height - TopOf(state, state.firstLine) > TextRoom(window, state)) {
            SetFirstLine(window, state, FirstLineShowing(window, state, line));
        }
    }
    if (Wraps(window, state)) {
        return;
    }
    RECT format = FormatRect(window, state);
    int width = std::max(1, static_cast<int>(format.right - format.left));
    int caretX = 0;
    {
        mvmeasure measure(window, state);
        const mveditline& span = state.layout.Line(line);
        // Measured from the line's start without the alignment offset, the same origin scrollX
        // counts from.
        caretX = Width(state, measure.dc(), span.start, caret);
    }
    int scroll = state.scrollX;
    // The view jumps by a third of its width, so that typing does not scroll at each character.
    // With a width of 90, no scrolling so far and the caret at 100, scroll becomes 100 - 90 + 30 =
    // 40 and the caret shows at 60. If the widest line ends at 100 too, the cap below makes it 101
    // - 90 = 11 and the caret takes the last pixel column, 89.
    if (caretX - scroll >= width) {
        scroll = caretX - width + width / 3;
    } else if (caretX < scroll) {
        // May fall below 0 near the line's start; SetScrollX raises it to 0.
        scroll = caretX - width / 3;
    }
    // Never leave empty room on the right while text lies scrolled off on the left.
    scroll = std::min(scroll, std::max(0, state.layout.Widest() + 1 - width));
    SetScrollX(window, state, std::min(scroll, caretX));
}

// Returns the lines really moved after SetFirstLine's limits: at the top of the text, a step of -3
// returns 0. EM_SCROLL reports this number.
LRESULT ScrollLines(HWND window, mveditstate& state, int lines) {
    int before = state.firstLine;
    SetFirstLine(window, state, state.firstLine + lines);
    return state.firstLine - before;
}

LRESULT VerticalScroll(HWND window, mveditstate& state, WORD code) {
    // VisibleLines also lays the text out, which the SB_BOTTOM case needs for its count.
    int page = VisibleLines(window, state);
    SCROLLINFO info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(window, SB_VERT, &info);
    switch (code) {
    case SB_LINEUP:
        return ScrollLines(window, state, -1);
    case SB_LINEDOWN:
        return ScrollLines(window, state, 1);
    case SB_PAGEUP:
        return ScrollLines(window, state, -page);
    case SB_PAGEDOWN:
        return ScrollLines(window, state, page);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return ScrollLines(window, state, info.nTrackPos - state.firstLine);
    case SB_TOP:
        return ScrollLines(window, state, -state.firstLine);
    case SB_BOTTOM:
        // More than enough from any first line; SetFirstLine stops where the text's end meets the
        // bottom.
        return ScrollLines(window, state, state.layout.Count());
    default:
        return 0;
    }
}

LRESULT HorizontalScroll(HWND window, mveditstate& state, WORD code) {
    RECT format = FormatRect(window, state);
    int page = format.right - format.left;
    // One step is the width of the control font's cell, and at least one pixel so that the arrows
    // move the text.
    int line = std::max(1, static_cast<int>(mvFontCell(mvControlFont(state)).cx));
    SCROLLINFO info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(window, SB_HORZ, &info);
    // One pixel more than the widest line is reachable, for the caret bar after its last
    // character: with a widest line of 500 and a page of 200 the furthest position is 301, showing
    // pixels 301 to 500.
    int maximum = std::max(0, state.layout.Widest() - page + 1);
    int target = state.scrollX;
    switch (code) {
    case SB_LINELEFT:
        target -= line;
        break;
    case SB_LINERIGHT:
        target += line;
        break;
    case SB_PAGELEFT:
        target -= page;
        break;
    case SB_PAGERIGHT:
        target += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        target = info.nTrackPos;
        break;
    case SB_LEFT:
        target = 0;
        break;
    case SB_RIGHT:
        target = maximum;
        break;
    default:
        return 0;
    }
    // The upper bound is applied here, the lower one in SetScrollX, so the cases above need not
    // check either.
    SetScrollX(window, state, std::min(target, maximum));
    return 0;
}

// ---------------------------------------------------------------------------
// Painting.

HBRUSH EditBrush(HWND window, HDC dc) {
    // A read-only or disabled edit asks for its colours as a static control does, which is how it
    // gets the grey look and how a parent can tell the two apart.
    bool looksStatic = IsReadOnly(window) || !IsWindowEnabled(window);
    return mvControlBrush(window, dc, looksStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
}

// Draws the characters from `from` to `to` of a line drawn from x and y,
// run by run in their styles' fonts on the line's baseline and in the
// colours colourOf gives; pictures stand on the baseline, framed in the
// highlight colour when selected.
template <typename ColourOf>
void DrawRuns(const mveditstate& state, HDC dc, int x, int y, const mveditline& line, int from, int to,
              ColourOf colourOf, bool selected = false) {
    // For a password edit this is the mask, so the real characters do not reach the drawing calls.
    const std::u16string& text = ShownText(state);
    for (int start = from; start < to;) {
        // A run is a stretch the layout treats as one style, cut at `to`. It must end after
        // `start`, or the loop would not advance.
        const int end = state.layout.RunEnd(start, to);
        const int left = x + Width(state, dc, line.start, start);
        if (const SIZE size = state.layout.PictureSize(start); size.cx > 0) {
            const mveditcharstyle style = state.layout.StyleAt(start);
            // Each character of the run stands for one copy of the picture, set side by side.
            for (int index = 0; index < end - start; ++index) {
                // The bottom edge rests on the baseline: with y 100, a line ascent of 40 and a
                // picture 30 high, it covers 110 to 140.
                const int top = y + line.ascent - static_cast<int>(size.cy);
                const RECT box{left + index * size.cx, top, left + (index + 1) * size.cx, top + size.cy};
                style.picture->Draw(dc, box);
                if (selected) {
                    // The picture covers the highlight painted behind it, so the frame is what
                    // shows that it is selected.
                    FrameRect(dc, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
                }
            }
            start = end;
            continue;
        }
        SetTextColor(dc, colourOf(state.layout.StyleAt(start)));
        HFONT font = state.layout.FontAt(start);
        mvscopedfont selectedFont(dc, font);
        // Each piece between tabs stands where the tabs before it put it.
        for (int piece = start; piece < end;) {
            const size_t tab = text.find(u'\t', static_cast<size_t>(piece));
            // For "ab", a tab and "cd" in one run, the pieces are 0 to 2 and 3 to 5; the second is
            // placed by measuring the line up to 3, tab included.
            const int pieceEnd = tab == std::u16string::npos ? end : std::min(static_cast<int>(tab), end);
            if (pieceEnd > piece) {
                // The font's own ascent is taken off the line's: a font with ascent 12 in a line
                // with ascent 20 starts 8 pixels lower, which puts all fonts on one baseline.
                TextOutW(dc, x + Width(state, dc, line.start, piece),
                         y + line.ascent - state.layout.AscentOf(font), text.data() + piece,
                         pieceEnd - piece);
            }
            // Steps over the tab, which is not drawn. Two tabs in a row give an empty piece,
            // skipped by the check above.
            piece = pieceEnd + 1;
        }
        start = end;
    }
}

void PaintLine(HWND window, mveditstate& state, HDC dc, int line, int y, bool showSelection) {
    const mveditline& span = state.layout.Line(line);
    int x = LineX(window, state, dc, line);
    int height = span.height;
    const bool enabled = IsWindowEnabled(window) != FALSE;
    // The colour left in the context is the normal one, so this must be read before DrawRuns
    // changes it.
    COLORREF color = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    DrawRuns(state, dc, x, y, span, span.start, span.end, [&](const mveditcharstyle& style) {
        // A style colour of 0 counts as none and falls back to the control's. A disabled edit
        // ignores the style colours and is grey throughout.
        return enabled && style.colour != 0 ? style.colour : color;
    });
    // The part of the selection on this line: a selection from 5 to 15 on a line from 10 to 20
    // gives 10 to 15. On a line it does not touch, from is not below to and nothing is
    // highlighted.
    int from = std::max(state.buffer.SelectionStart(), span.start);
    int to = std::min(state.buffer.SelectionEnd(), span.end);
    if (showSelection && from < to) {
        int left = x + Width(state, dc, span.start, from);
        int right = x + Width(state, dc, span.start, to);
        RECT highlight{left, y, right, y + height};
        // The fill covers the characters already drawn there, so the selected part is drawn once
        // more on top, still measured from the line's start so that nothing shifts.
        FillRect(dc, &highlight, GetSysColorBrush(COLOR_HIGHLIGHT));
        DrawRuns(
            state, dc, x, y, span, from, to,
            [](const mveditcharstyle&) { return GetSysColor(COLOR_HIGHLIGHTTEXT); }, true);
    }
    // The next line and the caret read the context's text colour as the normal one; without this
    // they would take over the last run's colour.
    SetTextColor(dc, color);
}

void Paint(HWND window, mveditstate& state) {
    // Everything below reads the layout directly, so it has to be valid before the first line is
    // looked up.
    Layout(window, state);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    mvscopedfont font(dc, mvControlFont(state));
    RECT client;
    GetClientRect(window, &client);
    // The brush is asked for before any text is drawn, because a parent that answers the colour
    // message may also set the context's text colour, which PaintLine then uses.
    FillRect(dc, &client, EditBrush(window, dc));
    RECT format = FormatRect(window, state);
    // Text scrolled sideways is cut at the margins; up and down the whole client area may be drawn
    // on.
    IntersectClipRect(dc, format.left, client.top, format.right, client.bottom);
    SetBkMode(dc, TRANSPARENT);
    bool focused = GetFocus() == window;
    // Without the focus the selection is kept but hidden, unless ES_NOHIDESEL asks for it to stay
    // visible.
    bool showSelection = focused || (StyleOf(window) & ES_NOHIDESEL) != 0;
    const int firstTop = TopOf(state, state.firstLine);
    for (int line = state.firstLine; line < state.layout.Count(); ++line) {
        int y = format.top + state.layout.Line(line).top - firstTop;
        // A line that starts inside the window is drawn even if its bottom is cut off; the first
        // one starting below ends the loop.
        if (y >= client.bottom) {
            break;
        }
        PaintLine(window, state, dc, line, y, showSelection);
    }
    if (focused) {
        const int caretAt = state.buffer.Caret();
        POINT caret = PositionOf(window, state, caretAt);
        // The bar is as tall as the caret's line, which may be taller than the control's font when
        // the line holds larger characters or a picture.
        const int height = state.layout.Line(state.layout.LineOf(caretAt)).height;
        RECT bar{caret.x, caret.y, caret.x + 1, caret.y + height};
        mvFillSolid(dc, bar, GetTextColor(dc));
    }
    EndPaint(window, &paint);
}

// ---------------------------------------------------------------------------
// Changes.

void Notify(HWND window, WORD code) {
    mvNotifyParent(window, code);
}

// The text changed: lay out again, keep the caret in view, repaint and, when asked, tell the parent.
void TextChanged(HWND window, mveditstate& state, bool notify) {
    // Must come first: ScrollToCaret and UpdateScrollBars would otherwise work with lines of the
    // old text.
    state.layoutValid = false;
    // The x kept for Up and Down belongs to the old text, so the next vertical move takes a new
    // one.
    state.preferredX = -1;
    ScrollToCaret(window, state);
    UpdateScrollBars(window, state);
    InvalidateRect(window, nullptr, TRUE);
    if (notify) {
        Notify(window, EN_UPDATE);
        // The parent's handler may have destroyed the control, so the window is checked between
        // the two messages, and the state is not touched after the first one.
        if (IsWindow(window)) {
            Notify(window, EN_CHANGE);
        }
    }
}

// Replaces the selection as the user's input does (refused on a read-only edit unless forced).
void Replace(HWND window, mveditstate& state, std::u16string_view text, bool undoable, bool typing = false,
             bool evenReadOnly = false) {
    if (IsReadOnly(window) && !evenReadOnly) {
        return;
    }
    // `typing` marks a character that may join the typing before it in one undo step; pastes and
    // deletions pass false.
    mveditbuffer::mvreplaced result = state.buffer.ReplaceSelection(text, undoable, typing);
    if (result.changed) {
        TextChanged(window, state, true);
    }
    // Separate from `changed`, as a text may be cut and still change the edit. Only the local
    // result is used here, because the notifications above may have ended the window.
    if (result.truncated && IsWindow(window)) {
        Notify(window, EN_MAXTEXT);
    }
}

// The text is the same, so the layout stays valid. The x kept for Up and Down is left alone,
// because those keys come through here too.
void SelectionMoved(HWND window, mveditstate& state) {
    ScrollToCaret(window, state);
    InvalidateRect(window, nullptr, TRUE);
}

void MoveCaret(HWND window, mveditstate& state, int target, bool extend) {
    // Without `extend` the anchor and the caret fall together, which removes any selection.
    int anchor = extend ? state.buffer.Anchor() : target;
    state.buffer.Select(anchor, target);
    SelectionMoved(window, state);
}

LRESULT SetText(HWND window, mveditstate& state, LPARAM lParam) {
    auto* text = reinterpret_cast<LPCWSTR>(lParam);
    state.buffer.SetText(text == nullptr ? std::u16string_view() : std::u16string_view(text));
    // Set back before TextChanged, whose scrolling starts from these values.
    state.scrollX = 0;
    state.firstLine = 0;
    TextChanged(window, state, !IsMultiLine(window));
    return TRUE;
}

// ---------------------------------------------------------------------------
// The clipboard.

LRESULT Copy(HWND window, const mveditstate& state) {
    // With nothing selected the clipboard keeps what it had.
    if (state.buffer.HasSelection() && !IsPassword(window)) {
        mvSetClipboardText(window, state.buffer.SelectedText());
    }
    return 0;
}

LRESULT Cut(HWND window, mveditstate& state) {
    // Copy's conditions are repeated here, since on a password edit Copy would do nothing and
    // Replace would still delete the text.
    if (!IsReadOnly(window) && !IsPassword(window) && state.buffer.HasSelection()) {
        Copy(window, state);
        Replace(window, state, u"", true);
    }
    return 0;
}

LRESULT Paste(HWND window, mveditstate& state) {
    std::optional<std::u16string> text = mvGetClipboardText(window);
    if (!text || IsReadOnly(window)) {
        return 0;
    }
    // On a single-line edit "one", CR LF, "two" is cut to "one"; a lone CR or LF ends the line as
    // well.
    size_t lineEnd = text->find_first_of(u"\r\n");
    if (!IsMultiLine(window) && lineEnd != std::u16string::npos) {
        // A single line takes the clipboard's first line.
        text->resize(lineEnd);
    }
    Replace(window, state, *text, true);
    return 0;
}

LRESULT Clear(HWND window, mveditstate& state) {
    if (state.buffer.HasSelection()) {
        // A read-only edit is refused inside Replace.
        Replace(window, state, u"", true);
    }
    return 0;
}

LRESULT Undo(HWND window, mveditstate& state) {
    if (IsReadOnly(window) || !state.buffer.Undo()) {
        // FALSE tells the caller that nothing was undone; no notification is sent then.
        return FALSE;
    }
    TextChanged(window, state, true);
    return TRUE;
}

// ---------------------------------------------------------------------------
// The keyboard.

int LineStep(HWND window, mveditstate& state, int lines) {
    int caret = state.buffer.Caret();
    int line = LineOf(window, state, caret);
    // Taken on the first vertical step and kept for the following ones, so that passing through a
    // short line does not lose the column. Adding scrollX makes it independent of scrolling:
    // client x 50 with 30 scrolled off is kept as 80.
    if (state.preferredX < 0) {
        const int x = PositionOf(window, state, caret).x;
        state.preferredX = x + state.scrollX;
    }
    // A step past either end stops at the first or last line, as Page Down near the end does.
    int target = std::clamp(line + lines, 0, state.layout.Count() - 1);
    if (target == line) {
        // Already on the outermost line: going up leads to its start, going down to its end.
        return lines < 0 ? state.layout.Line(line).start : state.layout.Line(line).end;
    }
    // Back to client coordinates, with the scrolling of this moment.
    return PositionInLine(window, state, target, state.preferredX - state.scrollX);
}

// The caret's target for a movement key; -1 for other keys.
int MovementTarget(HWND window, mveditstate& state, WPARAM key, bool control, bool shift) {
    // Only works out where the caret would go; KeyDown moves it, so Shift can keep the anchor
    // there.
    const mveditbuffer& buffer = state.buffer;
    int caret = buffer.Caret();
    // A plain arrow with a selection goes to the selection's edge: with 3 to 7 selected, Left
    // gives 3 and Right gives 7, wherever the caret is. With Ctrl the word move is made from the
    // caret instead.
    bool collapse = buffer.HasSelection() && !shift;
    bool multi = IsMultiLine(window);
    switch (key) {
    case VK_LEFT:
        return control    ? buffer.PreviousWordStart(caret)
               : collapse ? buffer.SelectionStart()
                          : buffer.PreviousPosition(caret);
    case VK_RIGHT:
        return control    ? buffer.NextWordStart(caret)
               : collapse ? buffer.SelectionEnd()
                          : buffer.NextPosition(caret);
    case VK_UP:
        // A single line has nowhere to go up or down, so Up acts as Left and, below, Down as
        // Right.
        return multi ? LineStep(window, state, -1) : MovementTarget(window, state, VK_LEFT, control, shift);
    case VK_DOWN:
        return multi ? LineStep(window, state, 1) : MovementTarget(window, state, VK_RIGHT, control, shift);
    case VK_PRIOR:
        // -1 here makes KeyDown ignore the page keys on a single-line edit.
        return multi ? LineStep(window, state, -VisibleLines(window, state)) : -1;
    case VK_NEXT:
        return multi ? LineStep(window, state, VisibleLines(window, state)) : -1;
    case VK_HOME:
        // LineOf is the laid-out line, so on a wrapped paragraph Home and End stop at the ends of
        // the row shown, not of the paragraph.
        return control || !multi ? 0 : state.layout.Line(LineOf(window, state, caret)).start;
    case VK_END:
        return control || !multi ? buffer.Length() : state.layout.Line(LineOf(window, state, caret)).end;
    default:
        return -1;
    }
}

LRESULT KeyDown(HWND window, mveditstate& state, WPARAM key) {
    bool shift = mvIsKeyDown(VK_SHIFT);
    bool control = mvIsKeyDown(VK_CONTROL);
    if (key == VK_DELETE) {
        if (shift) {
            return Cut(window, state);
        }
        if (!state.buffer.HasSelection()) {
            int caret = state.buffer.Caret();
            // Delete without a selection selects the character after the caret and then clears it;
            // if that selects nothing, Clear does nothing.
            state.buffer.Select(caret, state.buffer.NextPosition(caret));
        }
        return Clear(window, state);
    }
    if (key == VK_INSERT) {
        // Ctrl is asked first, so Ctrl+Shift+Insert copies.
        return control ? Copy(window, state) : shift ? Paste(window, state) : 0;
    }
    int target = MovementTarget(window, state, key, control, shift);
    if (target < 0) {
        return 0;
    }
    MoveCaret(window, state, target, shift);
    bool vertical = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
    // Any other movement sets a new column, so the kept x is dropped; the four vertical keys keep
    // it for the next press.
    if (!vertical) {
        state.preferredX = -1;
    }
    return 0;
}

LRESULT Backspace(HWND window, mveditstate& state) {
    // Checked before the selection is touched; Replace would refuse later, but the character
    // before the caret would already be selected.
    if (IsReadOnly(window)) {
        return 0;
    }
    if (!state.buffer.HasSelection()) {
        int caret = state.buffer.Caret();
        if (caret == 0) {
            return 0;
        }
        // The same step as the Left key, so Backspace removes what Left would pass over.
        state.buffer.Select(state.buffer.PreviousPosition(caret), caret);
    }
    Replace(window, state, u"", true);
    return 0;
}

LRESULT Character(HWND window, mveditstate& state, WPARAM wParam) {
    auto character = static_cast<char16_t>(wParam);
    switch (character) {
    // Ctrl with a letter arrives as the letter's number in the alphabet: A is 1, C is 3, V is 22,
    // X is 24 and Z is 26.
    case 0x01: // Ctrl+A
        state.buffer.Select(0, state.buffer.Length());
        SelectionMoved(window, state);
        return 0;
    case 0x03: // Ctrl+C
        return Copy(window, state);
    case 0x16: // Ctrl+V
        return Paste(window, state);
    case 0x18: // Ctrl+X
        return Cut(window, state);
    case 0x1A: // Ctrl+Z
        return Undo(window, state);
    case u'\b':
        return Backspace(window, state);
    case u'\r':
        if (IsMultiLine(window)) {
            // A line break is stored as the pair CR LF and is passed without `typing`, unlike the
            // characters around it.
            Replace(window, state, u"\r\n", true);
        }
        return 0;
    case u'\t':
        if (IsMultiLine(window)) {
            Replace(window, state, u"\t", true, true);
        }
        return 0;
    default:
        break;
    }
    // Drops the control characters not handled above, such as Escape, and 0x7F, which
    // Ctrl+Backspace sends.
    if (character < u' ' || character == 0x7F) {
        return 0;
    }
    // Only typed characters pass through here; pasted text and EM_REPLACESEL are not held to
    // digits.
    if ((StyleOf(window) & ES_NUMBER) != 0 && (character < u'0' || character > u'9')) {
        return 0;
    }
    Replace(window, state, std::u16string_view(&character, 1), true, true);
    return 0;
}

LRESULT DialogCode(HWND window, LPARAM lParam) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!IsMultiLine(window)) {
        return code;
    }
    code |= DLGC_WANTALLKEYS;
    auto* message = reinterpret_cast<const MSG*>(lParam);
    // The message is present only when the dialog manager asks about a particular key; without it
    // the general answer stands.
    if (message != nullptr && message->message == WM_KEYDOWN) {
        // Tab and Escape stay the dialog's; Enter too unless the edit wants returns.
        bool dialogs = message->wParam == VK_TAB || message->wParam == VK_ESCAPE ||
                       (message->wParam == VK_RETURN && (StyleOf(window) & ES_WANTRETURN) == 0);
        if (dialogs) {
            // Giving up this flag for the one key lets the dialog manager act on it, to move the
            // focus or press a button.
            code &= ~DLGC_WANTALLKEYS;
        }
    }
    return code;
}

// ---------------------------------------------------------------------------
// The mouse.

LRESULT ButtonDown(HWND window, mveditstate& state, UINT message, LPARAM lParam) {
    // Before the position is worked out: SetFocus notifies the parent at once, and its handler may
    // change the text or the scrolling.
    if (GetFocus() != window) {
        SetFocus(window);
    }
    int position = PositionAt(window, state, mvPointFromLParam(lParam));
    if (message == WM_LBUTTONDBLCLK) {
        std::pair<int, int> word = state.buffer.WordAround(position);
        // No capture is taken after a double click, so moving the mouse with the button down does
        // not alter the selected word.
        state.buffer.Select(word.first, word.second);
        SelectionMoved(window, state);
        return 0;
    }
    MoveCaret(window, state, position, mvIsKeyDown(VK_SHIFT));
    // With the capture, moves outside the window still arrive, which lets a drag scroll the text
    // past the edge.
    SetCapture(window);
    state.tracking = true;
    return 0;
}

LRESULT MouseMoved(HWND window, mveditstate& state, LPARAM lParam) {
    if (state.tracking) {
        // The anchor stays where the press put it; only the caret end follows the mouse.
        MoveCaret(window, state, PositionAt(window, state, mvPointFromLParam(lParam)), true);
    }
    return 0;
}

LRESULT ButtonUp(mveditstate& state) {
    if (state.tracking) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this window at
        // once. Without a drag the capture is left alone.
        state.tracking = false;
        ReleaseCapture();
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Edit messages.

LRESULT GetSelection(const mveditstate& state, WPARAM start, LPARAM end) {
    auto first = static_cast<DWORD>(state.buffer.SelectionStart());
    auto last = static_cast<DWORD>(state.buffer.SelectionEnd());
    // Either pointer may be null. The full positions go out through them, as the return value has
    // only 16 bits for each: 70000 is returned as 65535.
    if (auto* out = reinterpret_cast<DWORD*>(start)) {
        *out = first;
    }
    if (auto* out = reinterpret_cast<DWORD*>(end)) {
        *out = last;
    }
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::min<DWORD>(first, 0xFFFF)),
                                         static_cast<WORD>(std::min<DWORD>(last, 0xFFFF))));
}

LRESULT SetSelection(HWND window, mveditstate& state, WPARAM start, LPARAM end) {
    auto from = static_cast<int>(static_cast<LONG_PTR>(start));
    auto to = static_cast<int>(end);
    int length = state.buffer.Length();
    if (from == -1) {
        // -1 removes the selection and leaves the caret where it is.
        int caret = state.buffer.Caret();
        state.buffer.Select(caret, caret);
    } else {
        // A negative start other than -1 means the text's end, and so does any negative end: 0 and
        // -1 select everything.
        from = from < 0 ? length : from;
        to = to < 0 ? length : to;
        state.buffer.Select(from, to);
    }
    state.preferredX = -1;
    SelectionMoved(window, state);
    return 0;
}

LRESULT LimitText(mveditstate& state, WPARAM limit) {
    // 0 asks for the largest limit the buffer allows. Text already there is not cut to a smaller
    // limit.
    state.buffer.limit = limit == 0 ? mveditbuffer::LargestLimit : static_cast<size_t>(limit);
    return 0;
}

LRESULT LineIndex(HWND window, mveditstate& state, WPARAM wParam) {
    Layout(window, state);
    auto line = static_cast<int>(static_cast<LONG_PTR>(wParam));
    // A negative number means the caret's line. A line past the last gives -1.
    if (line < 0) {
        line = LineOf(window, state, state.buffer.Caret());
    }
    return line < state.layout.Count() ? state.layout.Line(line).start : -1;
}

LRESULT LineLength(HWND window, mveditstate& state, WPARAM wParam) {
    auto position = static_cast<int>(static_cast<LONG_PTR>(wParam));
    // The parameter is a character position, not a line number; the text's very end is still
    // accepted.
    if (position > state.buffer.Length()) {
        return 0;
    }
    int line = LineOf(window, state, position < 0 ? state.buffer.Caret() : position);
    const mveditline& span = state.layout.Line(line);
    return span.end - span.start;
}

LRESULT LineFromPosition(HWND window, mveditstate& state, WPARAM wParam) {
    auto position = static_cast<int>(static_cast<LONG_PTR>(wParam));
    // A negative position means the line where the selection starts, not the caret's line.
    return LineOf(window, state, position < 0 ? state.buffer.SelectionStart() : position);
}

LRESULT GetLine(HWND window, mveditstate& state, WPARAM wParam, LPARAM lParam) {
    auto* buffer = reinterpret_cast<WCHAR*>(lParam);
    if (buffer == nullptr) {
        return 0;
    }
    Layout(window, state);
    // The line number is ignored on a single-line edit.
    int line = IsMultiLine(window) ? static_cast<int>(wParam) : 0;
    if (line < 0 || line >= state.layout.Count()) {
        return 0;
    }
    // The buffer's first word holds its capacity; the line is copied without a terminator.
    WORD capacity = 0;
    // Read before the line is written, since both use the same memory; copied as bytes because a
    // WCHAR buffer is not a WORD object.
    std::copy_n(reinterpret_cast<const BYTE*>(buffer), sizeof(capacity), reinterpret_cast<BYTE*>(&capacity));
    const mveditline& span = state.layout.Line(line);
    int count = std::min(static_cast<int>(capacity), span.end - span.start);
    std::copy_n(state.buffer.Text().begin() + span.start, count, buffer);
    return count;
}

LRESULT ScrollMessage(HWND window, mveditstate& state, WPARAM code) {
    if (!IsMultiLine(window)) {
        return FALSE;
    }
    LRESULT lines = VerticalScroll(window, state, static_cast<WORD>(code));
    // The low word holds the lines moved, negative for upward, so the caller must read it as a
    // signed 16-bit number.
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(lines), TRUE));
}

LRESULT LineScroll(HWND window, mveditstate& state, WPARAM characters, LPARAM lines) {
    if (!IsMultiLine(window)) {
        return FALSE;
    }
    ScrollLines(window, state, static_cast<int>(lines));
    if (!Wraps(window, state)) {
        int step = static_cast<int>(mvFontCell(mvControlFont(state)).cx);
        // The first parameter counts characters and is signed: 3 with a cell 7 pixels wide moves
        // the text by 21 pixels. SetScrollX stops at 0 on the left.
        SetScrollX(window, state, state.scrollX + static_cast<int>(static_cast<LONG_PTR>(characters)) * step);
    }
    return TRUE;
}

LRESULT PositionFromCharacter(HWND window, mveditstate& state, WPARAM index) {
    // The position after the last character is refused as well, so an empty edit gives -1 for any
    // index.
    if (static_cast<LONG_PTR>(index) < 0 || static_cast<LONG_PTR>(index) >= state.buffer.Length()) {
        return -1;
    }
    POINT point = PositionOf(window, state, static_cast<int>(index));
    // Coordinates of a character scrolled out of view may be negative, so the words are to be read
    // as signed.
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

LRESULT CharacterFromPosition(HWND window, mveditstate& state, LPARAM point) {
    int position = PositionAt(window, state, mvPointFromLParam(point));
    int line = LineOf(window, state, position);
    // The low word is the position and the high word the line, counted from the text's first line,
    // not the first shown.
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(position), static_cast<WORD>(line)));
}

// A line index for a multi-line edit; for a single-line one the character boundary nearest to the
// left edge, which grows as the text scrolls sideways.
LRESULT FirstVisible(HWND window, mveditstate& state) {
    if (IsMultiLine(window)) {
        return state.firstLine;
    }
    RECT format = FormatRect(window, state);
    return PositionAt(window, state, {format.left, format.top});
}

LRESULT SetReadOnly(HWND window, WPARAM readOnly) {
    DWORD style = StyleOf(window);
    DWORD wanted = readOnly != 0 ? (style | ES_READONLY) : (style & ~ES_READONLY);
    if (wanted != style) {
        SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(wanted));
        // The repaint is needed because EditBrush picks another background for a read-only edit.
        InvalidateRect(window, nullptr, TRUE);
    }
    return TRUE;
}

LRESULT EditMessage(HWND window, mveditstate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case EM_GETSEL:
        return GetSelection(state, wParam, lParam);
    case EM_SETSEL:
        return SetSelection(window, state, wParam, lParam);
    case EM_REPLACESEL:
        // The program may replace text on a read-only edit, hence the last argument; wParam
        // decides whether the change can be undone.
        Replace(window, state,
                lParam == 0 ? std::u16string_view() : std::u16string_view(reinterpret_cast<LPCWSTR>(lParam)),
                wParam != 0, false, true);
        return 0;
    case EM_LIMITTEXT:
        return LimitText(state, wParam);
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(state.buffer.limit);
    case EM_GETMODIFY:
        return state.buffer.modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        state.buffer.modified = wParam != 0;
        return 0;
    case EM_CANUNDO:
        return state.buffer.CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
        return Undo(window, state);
    case EM_EMPTYUNDOBUFFER:
        state.buffer.ForgetUndo();
        return 0;
    case EM_GETLINECOUNT:
        Layout(window, state);
        return state.layout.Count();
    case EM_LINEINDEX:
        return LineIndex(window, state, wParam);
    case EM_LINELENGTH:
        return LineLength(window, state, wParam);
    case EM_LINEFROMCHAR:
        return LineFromPosition(window, state, wParam);
    case EM_SETTABSTOPS:
        // No stops, a null pointer or a negative first interval all give 0, which Layout takes as
        // the default.
        state.tabUnits = wParam >= 1 && lParam != 0 ? std::max(0, *reinterpret_cast<const int*>(lParam)) : 0;
        state.layoutValid = false;
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    case EM_GETLINE:
        return GetLine(window, state, wParam, lParam);
    case EM_GETFIRSTVISIBLELINE:
        return FirstVisible(window, state);
    case EM_SCROLL:
        return ScrollMessage(window, state, wParam);
    case EM_LINESCROLL:
        return LineScroll(window, state, wParam, lParam);
    case EM_SCROLLCARET:
        ScrollToCaret(window, state);
        return TRUE;
    case EM_SETREADONLY:
        return SetReadOnly(window, wParam);
    case EM_GETRECT:
        if (auto* rect = reinterpret_cast<RECT*>(lParam)) {
            *rect = FormatRect(window, state);
        }
        return 0;
    case EM_POSFROMCHAR:
        return PositionFromCharacter(window, state, wParam);
    case EM_CHARFROMPOS:
        return CharacterFromPosition(window, state, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT Create(mveditstate& state, const CREATESTRUCTW* create) {
    // Runs during WM_NCCREATE.
    state.wantsVertical = (create->style & WS_VSCROLL) != 0;
    state.wantsHorizontal = (create->style & WS_HSCROLL) != 0;
    // The name may be a resource number in place of a pointer, which must not be read as a string.
    // The text goes straight into the buffer, so the parent is not notified of it.
    if (create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName)) {
        state.buffer.SetText(create->lpszName);
    }
    return TRUE;
}

LRESULT FocusChanged(HWND window, mveditstate& state, bool gained) {
    // Ends the current typing step, so what is typed after the focus returns is undone separately.
    state.buffer.EndTyping();
    if (!gained && state.tracking) {
        ButtonUp(state);
    }
    // The caret and, without ES_NOHIDESEL, the selection are drawn only with the focus, so both
    // gaining and losing it need a repaint.
    InvalidateRect(window, nullptr, TRUE);
    // Last, because the parent's handler may destroy the control.
    Notify(window, gained ? EN_SETFOCUS : EN_KILLFOCUS);
    return 0;
}

LRESULT EditHandler(HWND window, mveditstate& state, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The window's own scroll bars see each message first; what they handle goes no further.
    if (IsMultiLine(window) && mvWindowScrollBarMessage(window, message, wParam, lParam, &result)) {
        return result;
    }
    switch (message) {
    case WM_NCCREATE:
        DefWindowProcW(window, message, wParam, lParam);
        return Create(state, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    case WM_CREATE:
        UpdateScrollBars(window, state);
        return 0;
    case WM_PAINT:
        Paint(window, state);
        return 0;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        auto dc = reinterpret_cast<HDC>(wParam);
        FillRect(dc, &client, EditBrush(window, dc));
        return 1;
    }
    case WM_SIZE:
    case WM_SETFONT:
        // The wrap width or the fonts' measures have changed, so the lines have to be broken again
        // before the scroll bars are set from them.
        state.layoutValid = false;
        UpdateScrollBars(window, state);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_SETTEXT:
        return SetText(window, state, lParam);
    case WM_GETTEXT:
        return mvCopyText(state.buffer.Text(), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return state.buffer.Length();
    case WM_SETFOCUS:
        return FocusChanged(window, state, true);
    case WM_KILLFOCUS:
        return FocusChanged(window, state, false);
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(window, lParam);
    case WM_KEYDOWN:
        return KeyDown(window, state, wParam);
    case WM_CHAR:
        return Character(window, state, wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return ButtonDown(window, state, message, lParam);
    case WM_MOUSEMOVE:
        return MouseMoved(window, state, lParam);
    case WM_LBUTTONUP:
        return ButtonUp(state);
    case WM_CAPTURECHANGED:
        // The message names the window that gets the capture. If it is another one, the drag is
        // over, and there is no capture left to release.
        state.tracking = state.tracking && reinterpret_cast<HWND>(lParam) == window;
        return 0;
    case WM_MOUSEWHEEL:
        if (IsMultiLine(window)) {
            // Three lines for each notch, upward when the wheel turns away from the user: a turn
            // of -240 is -2 notches and gives -3 * -2 = 6 lines down.
            ScrollLines(window, state, -3 * (static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA));
            return 0;
        }
        // A single-line edit leaves the wheel to DefWindowProcW, which passes it on to the parent.
        break;
    case WM_VSCROLL:
        VerticalScroll(window, state, LOWORD(wParam));
        return 0;
    case WM_HSCROLL:
        return HorizontalScroll(window, state, LOWORD(wParam));
    case WM_CUT:
        return Cut(window, state);
    case WM_COPY:
        return Copy(window, state);
    case WM_PASTE:
        return Paste(window, state);
    case WM_CLEAR:
        return IsReadOnly(window) ? 0 : Clear(window, state);
    case WM_UNDO:
        return Undo(window, state);
    case MV_EM_SETCHARSTYLES: {
        const auto* styles = reinterpret_cast<const mveditcharstyle*>(lParam);
        // wParam is the number of entries. They are copied, so the sender's array has to last only
        // for the call; a null pointer removes the styles.
        state.layout.SetStyles(styles != nullptr ? std::vector<mveditcharstyle>(styles, styles + wParam)
                                                 : std::vector<mveditcharstyle>());
        state.layoutValid = false;
        UpdateScrollBars(window, state);
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    }
    case MV_EM_GETUNDOSTAMP:
        return static_cast<LRESULT>(state.buffer.UndoStamp());
    case MV_EM_SETPARAALIGNMENTS: {
        const auto* alignments = reinterpret_cast<const WORD*>(lParam);
        // Copied like the styles. The layout stays valid, because alignment only shifts a line's
        // start in LineX and does not change where lines break.
        state.layout.SetAlignments(alignments != nullptr ? std::vector<WORD>(alignments, alignments + wParam)
                                                         : std::vector<WORD>());
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    }
    default:
        return EditMessage(window, state, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

// The one function here visible outside the file; it ties the record type to EditHandler, so each
// message is handled with its own control's state.
LRESULT mvEditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return mvControlProcedure<mveditstate, EditHandler>(window, message, wParam, lParam);
}
