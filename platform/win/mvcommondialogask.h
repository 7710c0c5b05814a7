// What every common dialog does before and after asking the user: check
// the caller's structure, then ask the display back end's live dialog or,
// in tests, take the scripted answer. Shared by the file, colour and font
// dialogs (commdlg.cpp) and the print dialogs (commdlgprint.cpp).
#pragma once

#include <optional>

#include "platform/win/mvcommondialogbackend.h"
#include "platform/win/mvscripteddialogs.h"

namespace mvcommondialog {

// The error CommDlgExtendedError reports.
DWORD& LastError();

enum class mvoutcome { Chosen, Cancelled, Failed };

// The checks every common dialog makes first: the structure's size and the
// fields it cannot do without; the error is kept for CommDlgExtendedError.
template <typename Request, typename Ready> bool CheckRequest(const Request* request, Ready ready) {
    LastError() = request == nullptr || request->lStructSize != sizeof(Request) ? CDERR_STRUCTSIZE
                  : !ready(*request)                                            ? CDERR_INITIALIZATION
                                                                                : 0;
    return LastError() == 0;
}

// Asks the display back end's live dialog, or else the script (which
// reports a dialog nobody can answer).
template <typename Choice, typename FromBackend, typename FromScript>
mvoutcome Ask(mvdialogkind kind, Choice& choice, FromBackend fromBackend, FromScript fromScript) {
    mvcommondialogbackend* backend = GetCommonDialogBackend();
    if (!mvscripteddialogs::IsActive() && backend != nullptr) {
        std::optional<Choice> live = fromBackend(*backend);
        if (!live) {
            return mvoutcome::Cancelled;
        }
        choice = std::move(*live);
        return mvoutcome::Chosen;
    }
    std::optional<mvscriptedanswer> answer = mvscripteddialogs::TakeCommonDialogAnswer(kind);
    if (!answer) {
        return mvoutcome::Failed;
    }
    if (answer->kind == mvanswerkind::Cancel) {
        return mvoutcome::Cancelled;
    }
    choice = fromScript(*answer);
    return mvoutcome::Chosen;
}

} // namespace mvcommondialog
