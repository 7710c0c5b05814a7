// mvpagecommand: one command of a page kind, in one row: its id, when it
// applies and what it is called (a rule), and what choosing it does. Each
// page kind keeps every command it offers in one table of these rows; the
// menu bar, the toolbars, the context menu and the keys all ask the row
// (TMVantaMDIBaseChild::EvCommandEnable) and a chosen command runs the
// row's handler only while the rule enables it, so a command cannot be
// offered without being carried out, nor carried out while refused.
//
// A rule is either the scene's (named in the scene's rules header, reading
// the selection) or the page's own (reading the page: its undo history, the
// current tool, the angle unit). Both answer COMMAND_GREYED, _ENABLED or
// _CHECKED and may replace the command's plain caption (the string of its
// id + 10000) with one that says what the selection gets.
//
// A row without a handler is a control of the frame's toolbars (line
// thickness, line and fill colours): the control carries the choice out
// and sends the page its own message; the row gives its enabling.
#pragma once

#include <algorithm>
#include <span>

#include "core/mvstring.h"
#include "platform/win/windef.h"

// The answers of a command's rule: bit 0 enabled, bit 1 checked.
enum : int { COMMAND_GREYED = 0, COMMAND_ENABLED = 1, COMMAND_CHECKED = 3 };

constexpr int CommandState(bool enabled, bool checked = false) {
    return enabled ? (checked ? COMMAND_CHECKED : COMMAND_ENABLED) : COMMAND_GREYED;
}

// The plain caption of a command: the string of its id + 10000.
constexpr int CommandCaptionOffset = 10000;
inline mvstring PlainCommandCaption(UINT id) {
    return mvstring::LoadLanguageText(static_cast<int>(id) + CommandCaptionOffset);
}

// A rule of the page's own state, asked with the page.
template <class Page> using mvpagerule = int (*)(Page& page, UINT id, mvstring& caption);

// The rule of a row: the scene's or the page's.
template <class Page, class SceneRule> struct mvcommandrule {
    SceneRule scene = nullptr;
    mvpagerule<Page> page = nullptr;
    constexpr mvcommandrule(SceneRule rule) : scene(rule) {}
    constexpr mvcommandrule(mvpagerule<Page> rule) : page(rule) {}
};

template <class Page, class SceneRule> struct mvpagecommand {
    using page_type = Page;
    UINT id;
    mvcommandrule<Page, SceneRule> rule;
    int (*run)(Page& page, UINT id);
    // The page kind's steps after the handler (0: none).
    unsigned after = 0;
};

// The row of the command, or null for a command that is not the page kind's.
template <class Row> const Row* FindPageCommand(std::span<const Row> rows, UINT id) {
    const auto found = std::find_if(rows.begin(), rows.end(), [id](const Row& row) { return row.id == id; });
    return found != rows.end() ? &*found : nullptr;
}

// The state of a row's command now, and its caption: the page's rule, or
// the scene's asked through askScene (which sets the plain caption itself).
template <class Row, class Page, class AskScene>
int PageCommandState(const Row* row, Page& page, UINT id, mvstring& caption, AskScene askScene) {
    if (row == nullptr) {
        caption = PlainCommandCaption(id);
        return COMMAND_GREYED;
    }
    if (row->rule.page != nullptr) {
        caption = PlainCommandCaption(id);
        return row->rule.page(page, id, caption);
    }
    return askScene(row->rule.scene);
}
