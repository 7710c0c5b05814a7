// mvpagecommand: one command of a page kind, in one row: its id, when it
// applies (a rule of the page's scene, named in the scene's rules header)
// and what choosing it does. Each page kind keeps its commands in one table
// of these rows; its enabler (which menus, toolbars, context menus and keys
// all ask) and its command road both read the row, so a command cannot be
// offered without being carried out, nor carried out while refused.
//
// A row without a handler is a control of the frame's toolbars (line
// thickness, line and fill colours): the control carries the choice out
// and sends the page its own message; the row gives its enabling.
#pragma once

#include <algorithm>
#include <span>

#include "platform/win/windef.h"

template <class Rule, class Run> struct mvpagecommand {
    UINT id;
    Rule rule;
    Run run;
    // The page kind's steps after the handler (0: none).
    unsigned after = 0;
};

// The row of the command, or null for a command that is not the page kind's.
template <class Row> const Row* FindPageCommand(std::span<const Row> rows, UINT id) {
    const auto found = std::find_if(rows.begin(), rows.end(), [id](const Row& row) { return row.id == id; });
    return found != rows.end() ? &*found : nullptr;
}
