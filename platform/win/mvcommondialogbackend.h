// The live common dialogs of a display back end (the GTK back end's file,
// colour and font choosers, print and page-setup dialogs). The back end
// only asks the user; commdlg.cpp checks the answer and fills the caller's
// structure, the same way it does for scripted answers. The headless
// display has none.
#pragma once

#include <optional>

#include "platform/win/commdlg.h"

class mvcommondialogbackend {
public:
    virtual ~mvcommondialogbackend() = default;
    // Each shows its dialog modally over request.hwndOwner; nothing when the user cancels.
    virtual std::optional<mvfilechoice> ChooseFile(const OPENFILENAMEW& request, bool save) = 0;
    virtual std::optional<COLORREF> ChooseColor(const CHOOSECOLORW& request) = 0;
    virtual std::optional<mvfontchoice> ChooseFont(const CHOOSEFONTW& request) = 0;
    // The print system's printer and page, starting from the current setup.
    virtual std::optional<mvprintchoice> ChoosePrinter(const PRINTDLGW& request,
                                                       const mvprinterdevice& current) = 0;
    virtual std::optional<mvprinterdevice> ChoosePageSetup(const PAGESETUPDLGW& request,
                                                           const mvprinterdevice& current) = 0;
    // The setup of the print system's default printer.
    virtual mvprinterdevice DefaultPrinter() = 0;
};

// Installs the back end's dialogs (null removes them) and returns the
// previous ones; the caller keeps ownership.
mvcommondialogbackend* SetCommonDialogBackend(mvcommondialogbackend* backend);
mvcommondialogbackend* GetCommonDialogBackend();
