// TRichEditPreviewFrame: the print preview of a rich text: the page
// preview frame (TApxPreviewWin) showing the text's printout
// (TRichEditPrintout) on the application's printer, one or two pages at a
// time over as many pages as the text fills. Print sends the print command
// to the window whose text it shows.
#pragma once

#include "platform/win/mvrichtext.h"
#include "ui/TApxPreviewWin.h"

class TRichEditPreviewFrame : public TApxPreviewWin {
public:
    // The frame keeps its own copy of the text; window: where Print goes.
    TRichEditPreviewFrame(TWindow* parent, mvprinter& printer, TWindow* window, const mvrichtext& text,
                          LPCWSTR title, TLayoutWindow* client);

    // The print command the shown window answers.
    static constexpr UINT CmPrintText = 24337;

protected:
    std::unique_ptr<TPrintout> CreatePrintout(LPCWSTR title) override;
    void CmPrintPage() override;

private:
    mvrichtext text_;
};
