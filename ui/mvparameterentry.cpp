/*
 * Helpers that load texts for the parameter dialogs, fill their name statics and apply their
 * flags; staticIds, names and edits are parallel arrays of count entries.
 */
#include "ui/mvparameterentry.h"

#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TDialog.h"
#include "platform/win/resource.h"

namespace {

constexpr int MessageStringId = 16202;

} // namespace

mvstring LoadParameterText(int id, const mvstring& builtIn) {
    mvstring text;
    text.LoadString(id, GetLanguageModule());
    // A string that loads as empty counts as missing.
    return text.IsEmpty() ? builtIn : text;
}

mvstring DefaultParameterMessage() {
    return LoadParameterText(MessageStringId, mvstring(u"Co-ordinates"));
}

void ShowParameterNames(TDialog& dialog, const int* staticIds, const mvstring* names, size_t count,
                        bool skipEmpty) {
    for (size_t i = 0; i < count; ++i) {
        if (!skipEmpty || !names[i].IsEmpty()) {
            SetDlgItemTextW(dialog.GetHandle(), staticIds[i], (names[i] + mvstring(u":")).GetText());
        }
    }
}

void ApplyParameterFlags(TDialog& dialog, int32_t flags, const int* staticIds,
                         mvequationeditcontrol* const* edits, size_t count) {
    // The low count bits disable, the next count bits remove. With count 3 and flags 10 (bits 1
    // and 3), edit 1 is disabled, static 0 is emptied and edit 0 is hidden.
    for (size_t i = 0; i < count; ++i) {
        if ((flags & (1 << i)) != 0) {
            edits[i]->EnableWindow(false);
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if ((flags & (1 << (count + i))) != 0) {
            SetDlgItemTextW(dialog.GetHandle(), staticIds[i], u"");
            edits[i]->ShowWindow(SW_HIDE);
        }
    }
}

void FocusFirstParameter(mvequationeditcontrol& edit) {
    edit.SetFocus();
    edit.SetSelection(0, edit.GetWindowTextLength());
}
