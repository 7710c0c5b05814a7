// The common dialogs of the GTK display: GTK's file chooser (open and save,
// with the caller's filters, initial folder and name), colour chooser, font
// chooser, print dialog and page-setup dialog (mvgtkprinting), each modal
// over the owner's window. They only ask; commdlg
// checks the answer and fills the caller's structure, and asks the question
// about replacing a file itself, so GTK's own is off.
//
// Not here: the colour dialog's custom colours, and the font dialog's
// effects (underline, strike-out, colour), which GTK's chooser lacks: the
// caller's colour is kept and the effects come back off.
#pragma once

#include <string>
#include <vector>

#include "platform/win/mvcommondialogbackend.h"

class mvgtkdisplay;

class mvgtkdialogs : public mvcommondialogbackend {
public:
    explicit mvgtkdialogs(const mvgtkdisplay& display) : display_(display) {}

    std::optional<mvfilechoice> ChooseFile(const OPENFILENAMEW& request, bool save) override;
    std::optional<COLORREF> ChooseColor(const CHOOSECOLORW& request) override;
    std::optional<mvfontchoice> ChooseFont(const CHOOSEFONTW& request) override;
    std::optional<mvprintchoice> ChoosePrinter(const PRINTDLGW& request,
                                               const mvprinterdevice& current) override;
    std::optional<mvprinterdevice> ChoosePageSetup(const PAGESETUPDLGW& request,
                                                   const mvprinterdevice& current) override;
    mvprinterdevice DefaultPrinter() override;

private:
    // The GtkWindow (as a void*) showing the owner's top-level window, or null.
    void* ParentOf(HWND owner) const;

    const mvgtkdisplay& display_;
};

// The patterns of a filter ("*.mvg;*.MVS") as GTK matches them, which is
// case-sensitive: each in its own, lower and upper case, without repeats.
std::vector<std::string> mvFilterPatterns(const std::u16string& patterns);
