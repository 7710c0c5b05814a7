// The DIALOG block of the resource format (syntax in rcsource.h).
#include <algorithm>
#include <array>
#include <limits>

#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "rcnames.h"
#include "rcparser.h"

namespace rcgen {
namespace {

// Reads one DIALOG block from the token stream and appends it to the parser's output as a binary
// template. The dialog's id and rectangle come first, then its optional statements, then the
// controls between braces, which collect in a dialog template object that is serialized at the
// end. A table of statement forms supplies each control's class, implied style and argument order,
// so one routine can parse them all. The methods share the current token: each starts on its first
// token and leaves the one after its last as current.
constexpr uint32_t DialogType = 5; // RT_DIALOG
constexpr uint32_t MaxDialogId = 0xFFFF;
// A dialog without a STYLE statement.
constexpr DWORD DefaultDialogStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;
// Every control is a visible child unless its style says NOT WS_VISIBLE.
constexpr DWORD ControlBaseStyle = WS_CHILD | WS_VISIBLE;

// The shape decides which arguments ParseControl reads and in what order; a new statement with one
// of these layouts needs only a row in the table.
enum class controlshape {
    titled,   // KEYWORD text, id, x, y, width, height [, style [, extended style]]
    untitled, // KEYWORD id, x, y, width, height [, style [, extended style]]
    icon,     // ICON text or ordinal, id, x, y [, width, height [, style [, extended style]]]
    general,  // CONTROL text or ordinal, id, class, style, x, y, width, height [, extended style]
};

} // namespace

// One row of the statement table. ParseControl copies the class and style into the item, so
// parsing a control never alters the row.
struct parser::controlform {
    std::string_view keyword;
    std::u16string_view className; // empty for CONTROL, which names its class
    DWORD style;                   // added to ControlBaseStyle
    controlshape shape;
};

void parser::ParseDialog() {
    // The classic control statements with the styles they imply.
    static constexpr std::array<controlform, 16> Forms = {{
        {"LTEXT", WC_STATICW, SS_LEFT | WS_GROUP, controlshape::titled},
        {"RTEXT", WC_STATICW, SS_RIGHT | WS_GROUP, controlshape::titled},
        {"CTEXT", WC_STATICW, SS_CENTER | WS_GROUP, controlshape::titled},
        {"PUSHBUTTON", WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, controlshape::titled},
        {"DEFPUSHBUTTON", WC_BUTTONW, BS_DEFPUSHBUTTON | WS_TABSTOP, controlshape::titled},
        {"CHECKBOX", WC_BUTTONW, BS_CHECKBOX | WS_TABSTOP, controlshape::titled},
        {"AUTOCHECKBOX", WC_BUTTONW, BS_AUTOCHECKBOX | WS_TABSTOP, controlshape::titled},
        {"RADIOBUTTON", WC_BUTTONW, BS_RADIOBUTTON, controlshape::titled},
        {"AUTORADIOBUTTON", WC_BUTTONW, BS_AUTORADIOBUTTON, controlshape::titled},
        {"GROUPBOX", WC_BUTTONW, BS_GROUPBOX, controlshape::titled},
        {"EDITTEXT", WC_EDITW, ES_LEFT | WS_BORDER | WS_TABSTOP, controlshape::untitled},
        {"LISTBOX", WC_LISTBOXW, LBS_NOTIFY | WS_BORDER, controlshape::untitled},
        {"COMBOBOX", WC_COMBOBOXW, CBS_SIMPLE | WS_TABSTOP, controlshape::untitled},
        {"SCROLLBAR", WC_SCROLLBARW, SBS_HORZ, controlshape::untitled},
        {"ICON", WC_STATICW, SS_ICON, controlshape::icon},
        {"CONTROL", u"", 0, controlshape::general},
    }};
    // Saved now because the origin is recorded only after the closing brace, when the current
    // token has moved far past this line.
    const int line = current_.line;
    const uint32_t id = ParseId(MaxDialogId);
    mvdialogtemplate dialog;
    dialog.style = DefaultDialogStyle;
    ExpectComma();
    dialog.x = ParseCoordinate("an x");
    ExpectComma();
    dialog.y = ParseCoordinate("a y");
    ExpectComma();
    dialog.width = ParseCoordinate("a width");
    ExpectComma();
    dialog.height = ParseCoordinate("a height");
    bool hasCaption = false;
    // Optional statements may come in any order, and a repeated one overwrites the earlier value.
    // The CAPTION test must come before the call, which moves past the keyword.
    while (current_.kind == tokenkind::identifier) {
        hasCaption = hasCaption || IsKeyword("CAPTION");
        ParseDialogOption(dialog);
    }
    // Added after the loop because STYLE replaces the whole style: with CAPTION first and STYLE
    // WS_POPUP second, a bit set at once would be lost. WS_CAPTION is therefore added even if
    // STYLE leaves it out. ParseFont refuses size 0, so a nonzero size marks a given font.
    dialog.style |= (hasCaption ? WS_CAPTION : 0) | (dialog.pointSize != 0 ? DS_SETFONT : 0);
    Expect("{");
    while (!IsPunctuation("}")) {
        if (current_.kind != tokenkind::identifier) {
            Fail("a control statement was expected");
        }
        auto found = std::find_if(Forms.begin(), Forms.end(),
                                  [this](const controlform& form) { return IsKeyword(form.keyword); });
        if (found == Forms.end()) {
            Fail("unknown control statement " + current_.text);
        }
        Advance();
        dialog.items.push_back(ParseControl(*found));
    }
    Advance();
    out_.push_back({DialogType, id, dialog.Write(), tokens_.Origin(line)});
}

// STYLE, EXSTYLE, CAPTION, FONT or CLASS, between the dialog's size and its controls.
void parser::ParseDialogOption(mvdialogtemplate& dialog) {
    // Copied before Advance, which replaces the current token; the error message below still needs
    // the keyword.
    const std::string keyword = current_.text;
    Advance();
    if (keyword == "STYLE") {
        // Starts from 0, not from the default: STYLE WS_POPUP drops the default WS_BORDER and
        // WS_SYSMENU.
        dialog.style = ParseStyle(0);
    } else if (keyword == "EXSTYLE") {
        dialog.exStyle = ParseStyle(0);
    } else if (keyword == "CAPTION") {
        dialog.caption = ParseJoinedStrings();
    } else if (keyword == "FONT") {
        ParseFont(dialog);
    } else if (keyword == "CLASS") {
        dialog.className = ParseJoinedStrings();
    } else {
        Fail("unknown dialog statement " + keyword + " (STYLE, EXSTYLE, CAPTION, FONT or CLASS, then \"{\")");
    }
}

// FONT point size, "face" [, weight [, italic [, character set]]]
void parser::ParseFont(mvdialogtemplate& dialog) {
    dialog.pointSize = static_cast<WORD>(ParseUnsigned("a point size", 0x7FFF));
    if (dialog.pointSize == 0) {
        Fail("the point size must not be 0");
    }
    ExpectComma();
    dialog.fontFace = ParseJoinedStrings();
    // The optional values are positional, so each can be given only after the one before it. FONT
    // 8, "Face", 700 sets the weight and leaves italic and character set as the template object
    // had them.
    if (SkipComma()) {
        dialog.weight = static_cast<WORD>(ParseUnsigned("a weight", 1000));
        if (SkipComma()) {
            dialog.italic = static_cast<BYTE>(ParseUnsigned("an italic flag", 1));
            if (SkipComma()) {
                dialog.charSet = static_cast<BYTE>(ParseUnsigned("a character set", 255));
            }
        }
    }
}

// The table's style is only a starting point: LTEXT begins as WS_CHILD, WS_VISIBLE, SS_LEFT and
// WS_GROUP, and a style in the source then adds or clears bits.
mvdialogitem parser::ParseControl(const controlform& form) {
    mvdialogitem item;
    item.className = std::u16string(form.className);
    item.style = ControlBaseStyle | form.style;
    if (form.shape != controlshape::untitled) {
        ParseControlText(item);
        ExpectComma();
    }
    item.id = ParseControlId();
    switch (form.shape) {
    case controlshape::titled:
    case controlshape::untitled:
        ExpectComma();
        ParseControlGeometry(item, false);
        ParseTrailingStyles(item);
        break;
    case controlshape::icon:
        ExpectComma();
        ParseControlGeometry(item, true);
        ParseTrailingStyles(item);
        break;
    case controlshape::general:
        ExpectComma();
        // CONTROL names its class and style before the rectangle, so after the size only an
        // extended style can follow. Its row has style 0, leaving just the base style to build on.
        item.className = ParseJoinedStrings();
        if (item.className.empty()) {
            Fail("a control needs a class name");
        }
        ExpectComma();
        item.style = ParseStyle(item.style);
        ExpectComma();
        ParseControlGeometry(item, false);
        if (SkipComma()) {
            item.exStyle = ParseStyle(0);
        }
        break;
    }
    return item;
}

// A string, or a resource number (an icon's id).
void parser::ParseControlText(mvdialogitem& item) {
    // The token's kind alone decides, so the titled statements accept a number here as well as
    // ICON.
    if (current_.kind == tokenkind::number) {
        item.ordinal = static_cast<int32_t>(ParseUnsigned("a resource id", 0xFFFE));
    } else {
        item.text = ParseJoinedStrings();
    }
}

// x, y, width, height; with sizeOptional (ICON) only x, y are required.
void parser::ParseControlGeometry(mvdialogitem& item, bool sizeOptional) {
    item.x = ParseCoordinate("an x");
    ExpectComma();
    item.y = ParseCoordinate("a y");
    // Without a comma after y the size is left as it was. With one, both width and height must
    // follow, so an ICON cannot give a style without a size.
    if (sizeOptional && !IsPunctuation(",")) {
        return;
    }
    ExpectComma();
    item.width = ParseCoordinate("a width");
    ExpectComma();
    item.height = ParseCoordinate("a height");
}

// [, style [, extended style]]: the style adds to the statement's own.
void parser::ParseTrailingStyles(mvdialogitem& item) {
    if (SkipComma()) {
        item.style = ParseStyle(item.style);
        if (SkipComma()) {
            item.exStyle = ParseStyle(0);
        }
    }
}

// Applies the terms from left to right, starting from the given bits, and stops without consuming
// the token after the last term. NOT covers just the term behind it: from WS_CHILD | WS_VISIBLE,
// "NOT WS_VISIBLE | WS_BORDER" gives WS_CHILD | WS_BORDER. Order matters, since a bit cleared
// early can be set again by a later term.
uint32_t parser::ParseStyle(uint32_t initial) {
    uint32_t style = initial;
    for (;;) {
        const bool clear = IsKeyword("NOT");
        if (clear) {
            Advance();
        }
        uint32_t bits = 0;
        if (current_.kind == tokenkind::identifier) {
            std::optional<uint32_t> named = FindStyleName(current_.text);
            if (!named) {
                Fail("unknown style " + current_.text);
            }
            bits = *named;
            Advance();
        } else {
            // The full 32-bit range is needed because styles such as WS_POPUP use the top bit.
            bits = static_cast<uint32_t>(ParseUnsigned("a style", std::numeric_limits<uint32_t>::max()));
        }
        style = clear ? (style & ~bits) : (style | bits);
        if (!IsPunctuation("|")) {
            return style;
        }
        Advance();
    }
}

// A number from 0 to 65535, -1, or a standard id's name (IDOK, IDC_STATIC ...).
int32_t parser::ParseControlId() {
    if (current_.kind == tokenkind::identifier) {
        std::optional<int32_t> named = FindIdName(current_.text);
        if (!named) {
            Fail("unknown id " + current_.text);
        }
        Advance();
        return *named;
    }
    if (IsPunctuation("-")) {
        Advance();
        // The minus sign is a token of its own, so the number after it is checked separately. Its
        // text is compared, not its value, so another spelling of one is refused.
        if (current_.kind != tokenkind::number || current_.text != "1") {
            Fail("the only negative id is -1");
        }
        Advance();
        return -1;
    }
    return static_cast<int32_t>(ParseUnsigned("an id", 0xFFFF));
}

// The sign is read apart from the digits and the magnitude is limited to 32767, so the result fits
// 16 bits either way. The range is thus -32767 to 32767: "-5" gives -5, while -32768 is out of
// range.
int16_t parser::ParseCoordinate(const char* what) {
    const bool negative = IsPunctuation("-");
    if (negative) {
        Advance();
    }
    const auto value = static_cast<int32_t>(ParseUnsigned(what, 0x7FFF));
    return static_cast<int16_t>(negative ? -value : value);
}

} // namespace rcgen
