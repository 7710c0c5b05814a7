/*
 * Turns keystrokes in a maths edit field into the characters of an equation and refuses those that
 * cannot stand at the caret. In the two equation modes EvChar passes a character to Translate,
 * then to the doubled-y rule, and hands it to the standard edit control only if both defer. Rules
 * that produce another character send it back as a new WM_CHAR, so it runs through the same checks
 * again. Alt and Ctrl combinations enter by the same route. The rules keep no state between
 * keystrokes: they judge by the text before the caret, the variable names, the entry mode and the
 * locale.
 */
#include "expressions/mvequationeditcontrol.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/mvstringlocale.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

constexpr WCHAR Times = u'\u00D7';
constexpr WCHAR Minus = u'\u2212';
constexpr WCHAR PlusMinus = u'\u00B1';
constexpr WCHAR Half = u'\u00BD';
constexpr WCHAR Pi = u'\u03C0';
constexpr WCHAR LessOrEqual = u'\u2264';
constexpr WCHAR GreaterOrEqual = u'\u2265';
constexpr WCHAR SquareRoot = u'\u221A';
constexpr WCHAR CubeRoot = u'\u221B';
constexpr WCHAR RootTwo = u'\uF110';
constexpr WCHAR RightToLeftMark = u'\u200F';

// The superscripts 2 to 6 in the order typing the letter again runs through them.
constexpr std::u16string_view Superscripts = u"\u00B2\u00B3\u2074\u2075\u2076";
// Must keep the same order and length as Superscripts, since the rules pick entries by position:
// index 0 is the square and index 1 the cube in both sets.
constexpr std::u16string_view RightToLeftSuperscripts = u"\uFC22\uFC23\uFC24\uFC25\uFC26";
// Typed superscripts, and what may not stand right before one.
constexpr std::u16string_view TypedSuperscripts = u"\u00B2\u00B3\u2074\u2075\u2076\u207F\uF10C\uF10D\uF10E";
constexpr std::u16string_view NoSuperscriptAfter =
    u"\u00B2\u00B3\u2074\u2075\u2076\uF10D\uF10E\uF10C\u207F+-*/\u221A\uF110\u221B(='\"";
constexpr std::u16string_view RelationSigns = u"=<>\u2264\u2265";
// Characters no formula uses.
constexpr std::u16string_view Unused = u"~@&_\u00A3{}$[]#";
// Characters 3D equations do not take (the semicolon is checked apart).
constexpr std::u16string_view Unused3D = u"!\"':<>?#~{}[]`";

bool IsOneOf(WCHAR c, std::u16string_view set) {
    // GetCharBeforeCaret gives 0 where there is no character, so 0 belongs to no set. This is why
    // a superscript typed at the very start of the field is not refused.
    return c != 0 && set.find(c) != std::u16string_view::npos;
}

// The superscript after the one given, in the cycle of the set; 0 when it is not in the set.
WCHAR NextSuperscript(WCHAR current, std::u16string_view cycle) {
    const size_t at = cycle.find(current);
    // The remainder closes the cycle: ⁶ stands at index 4 of 5, and (4 + 1) % 5 gives index 0,
    // which is ² again.
    return at == std::u16string_view::npos ? 0 : cycle[(at + 1) % cycle.size()];
}

// Keys are listed in lower case because EvSysChar sends capitals again as small letters. An entry
// with in3D false has no effect in the 3D mode.
struct altcombination {
    WCHAR key;
    WCHAR leftToRight;
    WCHAR rightToLeft; // followed by the right-to-left mark when it differs
    bool in3D;
};

// Alt with a key: superscripts, roots, relation signs and constants.
constexpr std::array<altcombination, 22> AltCombinations{{
    {u'+', PlusMinus, PlusMinus, true},
    {u'=', PlusMinus, PlusMinus, true},
    {u',', LessOrEqual, LessOrEqual, false},
    {u'<', LessOrEqual, LessOrEqual, false},
    {u'.', GreaterOrEqual, GreaterOrEqual, false},
    {u'>', GreaterOrEqual, GreaterOrEqual, false},
    {u'0', u'\u221E', u'\u221E', true},
    {u'1', u'\uF10C', u'\uFC0F', true},
    {u'2', u'\u00B2', u'\uFC22', true},
    {u'3', u'\u00B3', u'\uFC23', true},
    {u'4', u'\u2074', u'\uFC24', true},
    {u'5', u'\u2075', u'\uFC25', true},
    {u'6', u'\u2076', u'\uFC26', true},
    {u'7', u'\uF10D', u'\uFC0A', true},
    {u'x', u'\uF10D', u'\uFC0A', true},
    {u'8', u'\uF10E', u'\uFC0B', true},
    {u'9', u'\u207F', u'\uFC0E', true},
    {u'n', u'\u207F', u'\uFC0E', true},
    {u'h', Half, Half, true},
    {u'i', u'|', u'|', true},
    {u'p', Pi, Pi, true},
    {u'r', SquareRoot, SquareRoot, true},
}};

// Alt with a key: Greek letters, in every mode.
constexpr std::array<std::pair<WCHAR, WCHAR>, 8> AltGreekLetters{{
    {u'a', u'\u03B1'},
    {u'b', u'\u03B2'},
    {u'e', u'\u03B5'},
    {u'f', u'\u03C6'},
    {u'l', u'\u03BB'},
    {u'm', u'\u03BC'},
    {u's', u'\u03C3'},
    {u't', u'\u03B8'},
}};

// A dotted letter of a time-dependent equation: the variable, then the
// marks for one and for two dots (0: none).
struct dottedletter {
    WCHAR variable;
    WCHAR oneDot;
    WCHAR twoDots;
};
constexpr std::array<dottedletter, 4> DottedLetters{{
    {u'x', u'\u1E8B', u'\u1E8D'},
    {u'y', u'\u00CD', u'\u00CE'},
    {u'z', u'\u00CF', u'\u00D0'},
    {u'v', u'\uF108', 0},
}};

bool AcceptsAsVariableName(WCHAR c) {
    // The last range lets through everything up to the slash, which includes control characters
    // such as backspace, so the name can still be corrected. Digits and capitals lie above it and
    // are refused, as is the letter e.
    return (c >= u'a' && c <= u'z' && c != u'e') || (c >= u'\u03B1' && c <= u'\u03C3') || c <= u'\u002F';
}

} // namespace

// What the translation reads once per typed character.
struct mvequationeditcontrol::typingcontext {
    // EvChar fills this anew for each character in the equation modes, so a change of locale or
    // reading direction takes effect at the next keystroke.
    bool rightToLeft = false;
    std::u16string decimalSeparator;
    std::u16string listSeparator;
    int relationLimit = 2;

    // Whether ';' means something in this locale.
    bool UsesSemicolon() const { return decimalSeparator == u";" || listSeparator == u";"; }
};

namespace {
// A letter whose superscripts are typed by repeating it (x x gives x²).
struct squaringletter {
    WCHAR letter;
    bool rightToLeft;        // only with the right-to-left flag set
    bool inEquations;        // applies in mode 0 (mode 3 takes every letter)
    bool doublesInEquations; // in mode 0 the doubled letter gives ² at once
};
// In mode 0 a second x gives ² at once, whereas a second y is left standing and resolved by
// ApplyDoubledY when the next character arrives. The last three entries repeat this pattern for
// right-to-left typing.
constexpr std::array<squaringletter, 6> SquaringLetters{{
    {u'x', false, true, true},
    {u'y', false, true, false},
    {u'z', false, false, false},
    {u'\u0633', true, true, true},
    {u'\u0635', true, true, false},
    {u'\u0639', true, false, false},
}};
} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvequationeditcontrol, TEdit)
    EV_WM_CHAR,
    EV_WM_SYSCHAR,
    EV_WM_KEYDOWN,
    EV_WM_SYSKEYDOWN,
    EV_WM_GETDLGCODE,
    EV_WM_PAINT,
END_RESPONSE_TABLE;
// clang-format on

mvequationeditcontrol::mvequationeditcontrol(TWindow* parent, int id, LPCWSTR text, int x, int y, int width,
                                             int height, UINT textLimit, bool multiline, TModule* module)
    : TEdit(parent, id, text, x, y, width, height, textLimit, multiline, module), xName(u"x") {}

mvequationeditcontrol::mvequationeditcontrol(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TEdit(parent, resourceId, textLimit, module) {}

mvequationeditcontrol::~mvequationeditcontrol() {
    // The window is destroyed before the font is deleted, because it goes on using the font
    // selected by WM_SETFONT for as long as it exists.
    Destroy();
    delete controlFont;
}

UINT mvequationeditcontrol::Transfer(void* buffer, TTransferDirection direction) {
    // The buffer must hold a constructed mvequationstring, since it is assigned to or read as one.
    // With a null buffer or another direction nothing is moved and only the size of the slot is
    // returned.
    if (buffer != nullptr && direction == tdGetData) {
        *static_cast<mvequationstring*>(buffer) = GetEquationString();
    } else if (buffer != nullptr && direction == tdSetData) {
        SetText(static_cast<mvequationstring*>(buffer)->GetText());
    }
    return sizeof(mvequationstring);
}

void mvequationeditcontrol::SetupWindow() {
    TEdit::SetupWindow();
    // The window can be created more than once for the same object, so the font of an earlier
    // creation is released first. WM_SETFONT does not pass ownership on, which leaves the deletion
    // to this class.
    delete controlFont;
    controlFont = nullptr;
    HDC screen = GetDC(GetHandle());
    // Converts 8 points to pixels: at 96 dots per inch 8 * 96 / 72 is 10.67, rounded to 11. The
    // minus sign asks for a character height instead of a cell height.
    const int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(GetHandle(), screen);
    controlFont = new TFont(u"Arial for Mirovanta Uni", height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0,
                            DEFAULT_CHARSET, 0, 0, 0);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(controlFont->GetHandle()), TRUE);
}

mvequationstring mvequationeditcontrol::GetEquationString() const {
    mvequationstring text{mvstring(GetText())};
    // A variable name is returned as typed; in the other modes the internal form is made as well.
    if (entryMode != ENTRY_VARIABLE) {
        text.ToInternalForm();
    }
    return text;
}

// A typed character replaces the selection, so what it follows is the text
// before the selection's start.
int mvequationeditcontrol::GetTypingPosition() const {
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    return std::min(start, end);
}

WCHAR mvequationeditcontrol::GetCharBeforeCaret(int n) const {
    // n counts backwards from 1: with "xy" before the caret, 1 gives y, 2 gives x and 3 gives 0
    // because it lies before the start.
    const int at = GetTypingPosition() - n;
    const std::u16string text = GetText();
    return at >= 0 && at < static_cast<int>(text.size()) ? text[static_cast<size_t>(at)] : 0;
}

void mvequationeditcontrol::DeleteCharBeforeCaret(int n) {
    // The selection is read before the deletion, because the positions are needed afterwards to
    // put it back. With the caret at 3 and n = 1, the character at index 2 goes and the caret ends
    // at 2.
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    const int at = std::min(start, end) - n;
    if (at < 0 || at >= GetWindowTextLength()) {
        return;
    }
    DeleteSubText(at, at + 1);
    // The selection (empty or not) moves back with the text behind it.
    SetSelection(start - 1, end - 1);
}

int mvequationeditcontrol::IsCharBeforeCaret(WCHAR character, int deleteIt) {
    return IsCharBeforeCaretInRange(character, character, deleteIt);
}

int mvequationeditcontrol::IsCharBeforeCaretInRange(WCHAR low, WCHAR high, int deleteIt) {
    // Both bounds belong to the range. The character is removed only when deleteIt is exactly 1;
    // the result tells whether it matched, not whether it was deleted.
    const WCHAR previous = GetCharBeforeCaret(1);
    if (previous == 0 || previous < low || previous > high) {
        return 0;
    }
    if (deleteIt == 1) {
        DeleteCharBeforeCaret(1);
    }
    return 1;
}

// Typed characters.
void mvequationeditcontrol::EvChar(UINT key, UINT repeatCount, UINT flags) {
    const auto c = static_cast<WCHAR>(key);
    // The name filter works alone: none of the translation rules apply to a variable name. Modes
    // other than this one and the two equation modes take characters unchanged.
    if (entryMode == ENTRY_VARIABLE) {
        if (AcceptsAsVariableName(c)) {
            TEdit::EvChar(key, repeatCount, flags);
        }
        return;
    }
    if (entryMode != ENTRY_EQUATION && entryMode != ENTRY_EQUATION_3D) {
        TEdit::EvChar(key, repeatCount, flags);
        return;
    }
    typingcontext context;
    context.rightToLeft = IsTypedRightToLeft();
    WCHAR decimal[5] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 5);
    context.decimalSeparator = decimal;
    context.listSeparator = std::u16string(GetListSeparator(LOCALE_USER_DEFAULT).View());
    context.relationLimit = entryMode == ENTRY_EQUATION_3D ? 3 : 2;

    // This comes before the translation, so characters such as the colon, the apostrophe and <
    // never reach their rules in the 3D mode.
    if (entryMode == ENTRY_EQUATION_3D && (IsOneOf(c, Unused3D) || (c == u';' && !context.UsesSemicolon()))) {
        return;
    }
    // Done means that the character has been dropped or replaced, so nothing more may be inserted
    // for it. The order matters: the doubled-y rule must see only characters that Translate has
    // left as they are.
    if (Translate(c, context) == outcome::Done) {
        return;
    }
    if (ApplyDoubledY(c, context.rightToLeft) == outcome::Done) {
        return;
    }
    TEdit::EvChar(key, repeatCount, flags);
}

// Alt combinations.
void mvequationeditcontrol::EvSysChar(UINT key, UINT, UINT) {
    const auto c = static_cast<WCHAR>(key);
    // The tables below hold only small letters, so a capital is sent again in lower case to find
    // its entry.
    if (c >= u'A' && c <= u'Z') {
        SendMessage(WM_SYSCHAR, c - u'A' + u'a', 0);
    }
    if (entryMode != ENTRY_VARIABLE) {
        const auto found = std::find_if(AltCombinations.begin(), AltCombinations.end(),
                                        [c](const altcombination& entry) { return entry.key == c; });
        if (found != AltCombinations.end() && (found->in3D || entryMode != ENTRY_EQUATION_3D)) {
            if (IsTypedRightToLeft()) {
                SendCharacter(found->rightToLeft);
                // The mark follows only where the right-to-left form is a different character;
                // signs such as ± are the same in both columns and go without it.
                if (found->rightToLeft != found->leftToRight) {
                    SendCharacter(RightToLeftMark);
                }
            } else {
                SendCharacter(found->leftToRight);
            }
        }
    }
    for (const auto& [letter, greek] : AltGreekLetters) {
        if (letter == c) {
            SendCharacter(greek);
            return;
        }
    }
    DefaultProcessing();
}

void mvequationeditcontrol::EvKeyDown(UINT key, UINT repeatCount, UINT flags) {
    // A negative key state means that the key is down. Virtual key codes of digits and letters
    // equal their character codes, which allows the comparisons with '2', '3' and 'A' below.
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (key == VK_RETURN && IsMultiLine()) {
        ForwardMessage(true);
    } else if (control && key == u'2') {
        SendCharacter(RootTwo);
        return;
    } else if (control && key == u'3') {
        SendCharacter(CubeRoot);
        return;
    } else if (control && key == u'A') {
        SetSelection(0, GetWindowTextLength());
    }
    TEdit::EvKeyDown(key, repeatCount, flags);
}

void mvequationeditcontrol::EvSysKeyDown(UINT, UINT, UINT) {
    DefaultProcessing();
}

// Alt combinations must reach the control instead of working as mnemonics.
UINT mvequationeditcontrol::EvGetDlgCode(const MSG* message) {
    UINT code = TEdit::EvGetDlgCode(message);
    if (message != nullptr && message->message == WM_SYSCHAR) {
        code |= DLGC_WANTMESSAGE;
    }
    return code;
}

void mvequationeditcontrol::EvPaint() {
    // The standard painting comes first, so that the edge drawn afterwards is not painted over. It
    // has also finished the paint cycle, so the edge is drawn through GetDC and not through a
    // second BeginPaint.
    DefaultProcessing();
    if ((styleFlags & StyleRecessedBorder) == 0) {
        return;
    }
    RECT client = GetClientRect();
    HDC dc = GetDC(GetHandle());
    DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
    ReleaseDC(GetHandle(), dc);
}

// Step 4 of the typed-character translation; Deferred leaves c to the doubled-y rule and the standard
// handling.
mvequationeditcontrol::outcome mvequationeditcontrol::Translate(WCHAR c, const typingcontext& context) {
    const WCHAR previous = GetCharBeforeCaret(1);
    switch (c) {
    case u'"':
    case u'\'':
        return TranslateDottedLetter(c);
    case u'*':
    case u'\u00AC':
        SendCharacter(Times);
        return outcome::Done;
    case u'-':
    case u'`':
    case Minus:
        // A minus typed after a plus turns "+" into "±". Otherwise the plain hyphen is sent again
        // as the real minus sign, and that sign must be deferred when it comes back, or it would
        // be sent without end.
        if (previous == u'+') {
            ReplaceCharBeforeCaret(PlusMinus);
            return outcome::Done;
        }
        if (c == Minus) {
            return outcome::Deferred;
        }
        SendCharacter(Minus);
        return outcome::Done;
    case u':':
        SendCharacter(u',');
        return outcome::Done;
    case u'\\':
        SendCharacter(u'|');
        return outcome::Done;
    case u'h':
        // A typed capital H reaches this case too: it is sent again as h further down, and while
        // Shift is still held it becomes ½. With Caps Lock alone Shift is not down, so a plain h
        // is typed.
        if (GetKeyState(VK_SHIFT) < 0) {
            SendCharacter(Half);
            return outcome::Done;
        }
        return outcome::Deferred;
    case u'i':
        // Typing "pi" removes the p and leaves π. An i after another character is typed as it is.
        if (previous == u'p') {
            ReplaceCharBeforeCaret(Pi);
            return outcome::Done;
        }
        return outcome::Deferred;
    case u';':
        return context.UsesSemicolon() ? outcome::Deferred : outcome::Done;
    default:
        break;
    }
    if (IsOneOf(c, RelationSigns)) {
        return ApplyRelationRule(context);
    }
    for (const squaringletter& letter : SquaringLetters) {
        if (letter.letter == c && (!letter.rightToLeft || context.rightToLeft) &&
            (letter.inEquations || entryMode == ENTRY_EQUATION_3D)) {
            // In the 3D mode each listed letter doubles at once, so x, y and z behave alike there.
            const bool doubles = entryMode == ENTRY_EQUATION_3D || letter.doublesInEquations;
            return TranslateSquaringLetter(letter.letter, doubles,
                                           letter.rightToLeft ? RightToLeftSuperscripts : Superscripts);
        }
    }
    if (IsOneOf(c, TypedSuperscripts)) {
        // "x²" followed by another ² stays unchanged, because a superscript may not follow a
        // superscript, an operator, a root or an opening bracket.
        return IsOneOf(previous, NoSuperscriptAfter) ? outcome::Done : outcome::Deferred;
    }
    // The small letter is sent as a new character so that the rules for x, y, h and i apply to
    // capitals as well. E is exempt and keeps its case.
    if (c >= u'A' && c <= u'Z' && c != u'E') {
        SendCharacter(static_cast<WCHAR>(c - u'A' + u'a'));
        return outcome::Done;
    }
    return IsOneOf(c, Unused) ? outcome::Done : outcome::Deferred;
}

// x x gives x², and each further x the next superscript (after ⁶ comes ² again).
mvequationeditcontrol::outcome mvequationeditcontrol::TranslateSquaringLetter(WCHAR letter, bool doubles,
                                                                              std::u16string_view cycle) {
    // Typing x four times runs through x, x², x³ and x⁴: the second x finds an x before it, and
    // the later ones find a superscript with x in front of it. Without the look at the second
    // character back, the x in "a²x" would change the superscript of a.
    const WCHAR previous = GetCharBeforeCaret(1);
    if (doubles && previous == letter) {
        SendCharacter(cycle.front());
        return outcome::Done;
    }
    const WCHAR next = NextSuperscript(previous, cycle);
    if (next != 0 && GetCharBeforeCaret(2) == letter) {
        ReplaceCharBeforeCaret(next);
        return outcome::Done;
    }
    return outcome::Deferred;
}

// Apostrophes and quotation marks stand only after the dependent variable;
// in a time-dependent equation they make its dotted mark.
mvequationeditcontrol::outcome mvequationeditcontrol::TranslateDottedLetter(WCHAR c) {
    const WCHAR previous = GetCharBeforeCaret(1);
    // At the start of the field, or after anything but the dependent variable, the mark is
    // dropped. A name of more than one character never equals the single character before the
    // caret.
    if (previous == 0 || !(mvstring(previous) == yName)) {
        return outcome::Done;
    }
    // Only t as the independent variable makes dots: with x as the dependent variable, x and an
    // apostrophe become ẋ. In other equations the apostrophe itself is typed, as in y'.
    if (!(xName == u"t")) {
        return outcome::Deferred;
    }
    for (const dottedletter& letter : DottedLetters) {
        const WCHAR mark = c == u'\'' ? letter.oneDot : letter.twoDots;
        // An entry whose mark is 0, as for two dots on v, is passed over, and the quotation mark
        // is then typed itself.
        if (mark != 0 && previous == letter.variable && yName == std::u16string_view(&letter.variable, 1)) {
            ReplaceCharBeforeCaret(mark);
            return outcome::Done;
        }
    }
    return outcome::Deferred;
}

// An equation holds one relation sign, or more only where a list separator
// divides them (piecewise and parametric entries); "<" then another sign
// makes "≤".
mvequationeditcontrol::outcome mvequationeditcontrol::ApplyRelationRule(const typingcontext& context) {
    if (!IsRelationAllowed(context)) {
        return outcome::Done;
    }
    const WCHAR previous = GetCharBeforeCaret(1);
    if (previous == u'<' || previous == u'>') {
        // The old sign is deleted before the new one is sent. The new sign runs through this rule
        // again and would otherwise be counted together with the sign it replaces.
        ReplaceCharBeforeCaret(previous == u'<' ? LessOrEqual : GreaterOrEqual);
        return outcome::Done;
    }
    return outcome::Deferred;
}

bool mvequationeditcontrol::IsRelationAllowed(const typingcontext& context) {
    const std::u16string text = GetText();
    const int caret = std::clamp(GetCurrentPosition(), 0, static_cast<int>(text.size()));
    // The selection collapses to the caret, so a relation sign is inserted beside selected text
    // and does not replace it. That is why the whole text is counted below.
    SetSelection(caret, caret);
    const auto count =
        std::count_if(text.begin(), text.end(), [](WCHAR ch) { return IsOneOf(ch, RelationSigns); });
    if (count >= context.relationLimit) {
        return false;
    }
    const std::u16string_view before(text.data(), static_cast<size_t>(caret));
    const std::u16string_view after = std::u16string_view(text).substr(static_cast<size_t>(caret));
    const auto separated = [&context](std::u16string_view between) {
        // The check for an empty separator is needed because an empty string is found in any text,
        // which would make every pair of signs look separated.
        return !context.listSeparator.empty() &&
               between.find(context.listSeparator) != std::u16string_view::npos;
    };
    // Both sides must agree. With a comma as list separator, "x=t,y" takes another equals sign
    // because "t,y" lies between the two, but "y=x" does not.
    return IsRelationAllowedBefore(before, separated) && IsRelationAllowedAfter(after, separated);
}

// Backwards the first kind of sign that occurs is taken, not the nearest sign.
bool mvequationeditcontrol::IsRelationAllowedBefore(
    std::u16string_view before, const std::function<bool(std::u16string_view)>& separated) {
    for (WCHAR sign : std::u16string_view(u"=\u2264\u2265")) {
        const size_t at = before.rfind(sign);
        if (at != std::u16string_view::npos) {
            return separated(before.substr(at + 1));
        }
    }
    for (WCHAR sign : std::u16string_view(u"<>")) {
        const size_t at = before.rfind(sign);
        // A < or > right at the caret is let through so that the next sign can merge with it: "y<"
        // and "=" give "y≤". In "y<x" the sign is no longer at the caret, and a second one is
        // refused.
        if (at != std::u16string_view::npos && at + 1 != before.size()) {
            return false;
        }
    }
    return true;
}

bool mvequationeditcontrol::IsRelationAllowedAfter(
    std::u16string_view after, const std::function<bool(std::u16string_view)>& separated) {
    for (WCHAR sign : RelationSigns) {
        const size_t at = after.find(sign);
        if (at != std::u16string_view::npos) {
            // The text from the caret up to the later sign must hold a separator. With the caret
            // after x in "x,y=t" that text is ",y", so a sign may be typed there.
            return separated(after.substr(0, at));
        }
    }
    return true;
}

// Two y stand for y² while the next character is awaited.
mvequationeditcontrol::outcome mvequationeditcontrol::ApplyDoubledY(WCHAR c, bool rightToLeft) {
    const WCHAR letter = rightToLeft && GetCharBeforeCaret(1) == u'\u0635' ? u'\u0635' : u'y';
    // The rule applies only when two of the letter stand right before the caret; a single y waits
    // for what comes next.
    if (GetCharBeforeCaret(1) != letter || GetCharBeforeCaret(2) != letter) {
        return outcome::Deferred;
    }
    const std::u16string_view cycle = letter == u'y' ? Superscripts : RightToLeftSuperscripts;
    // Backspace must reach the edit control to remove the second y, and an apostrophe belongs to
    // that y alone, as in the product yy'.
    if (c == u'\'' || c == u'\b') {
        return outcome::Deferred;
    }
    if (c == letter) {
        // The third y replaces the second by ³, so "yyy" becomes y³. Further ones are raised by
        // TranslateSquaringLetter.
        ReplaceCharBeforeCaret(cycle[1]);
        return outcome::Done;
    }
    const size_t typed = cycle.find(c);
    if (typed != std::u16string_view::npos) {
        // The typed superscript belongs to the second y, and the first y adds one: "yy" and ² give
        // y³. The index is capped so that it cannot run past the end of the set.
        ReplaceCharBeforeCaret(cycle[std::min(typed + 1, cycle.size() - 1)]);
        return outcome::Done;
    }
    if (c == u'\r') {
        // Enter only settles the pending square; no line break is typed.
        ReplaceCharBeforeCaret(cycle.front());
        return outcome::Done;
    }
    DeleteCharBeforeCaret(1);
    // With "yy" and a plus sign, the second y goes and "²+" is inserted in one step, giving "y²+".
    // Inserting the text directly avoids a second translation of c, which Translate has already
    // deferred.
    const WCHAR replacement[3] = {cycle.front(), c, 0};
    SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(replacement));
    return outcome::Done;
}

void mvequationeditcontrol::SendCharacter(WCHAR c) {
    // SendMessage returns only after EvChar has handled the character, so the text is up to date
    // for the caller's next step. A rule that sends characters must not answer its own output by
    // sending it again.
    SendMessage(WM_CHAR, c, 0);
}

void mvequationeditcontrol::ReplaceCharBeforeCaret(WCHAR c) {
    // Deleting first lets the new character be judged by what will stand before it: ³ sent while ²
    // was still there would be refused as a superscript after a superscript.
    DeleteCharBeforeCaret(1);
    SendCharacter(c);
}

bool mvequationeditcontrol::IsTypedRightToLeft() const {
    // Both the user's locale and the control itself must be right-to-left; otherwise the
    // left-to-right characters are used.
    return IsRightToLeftLocale(LOCALE_USER_DEFAULT) && IsRightToLeft();
}
