// mvcontextmenu: the right-button menus of the program's own controls (the
// rich-text boxes, the spreadsheet grid), built from tables of entries and
// shown by the platform's popup menu (TPopupMenu), so that they look and
// answer as every other popup of the program. The owner's command enablers
// set the entries' states as the menu opens (TWindow answers
// WM_INITMENUPOPUP), and the chosen command comes to it as WM_COMMAND.
#pragma once

#include <span>
#include <string>

class TPopupMenu;
class TWindow;

class mvcontextmenu {
public:
    struct mvitem {
        int command; // 0: a separator
        const char16_t* caption;
    };
    static constexpr mvitem Separator{0, nullptr};
    // An entry's caption is the language's string of its command plus this,
    // where the language has one.
    static constexpr int CaptionOffset = 10000;

    // Appends the entries; with fromLanguage each takes the language's caption.
    static void Append(TPopupMenu& menu, std::span<const mvitem> items, bool fromLanguage = true);
    // The language's string of the id, else the built-in text.
    static std::u16string LanguageCaption(int id, const char16_t* builtIn);
    // Shows the menu for the owner at the screen point of its WM_CONTEXTMENU,
    // or at its corner for the menu key (-1, -1).
    static void Track(const TPopupMenu& menu, TWindow& owner, int x, int y);
};
