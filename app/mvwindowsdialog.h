// mvwindowsdialog: the "Windows" dialog (template 5000) that lists every
// open page (the Window list's entries, their ids as item data) in list
// box 5200; OK or a double click chooses the selected one. Help has no
// topic to open yet.
#pragma once

#include "platform/owl/TListBoxData.h"
#include "ui/mvdialog.h"

class TListBox;

class mvwindowsdialog : public mvdialog {
public:
    static constexpr int TemplateId = 5000;
    static constexpr int PageListId = 5200;

    // buffer: the pages, filled by the caller; the selection on OK.
    mvwindowsdialog(TWindow* parent, TListBoxData& buffer, TResId resId = TemplateId,
                    TModule* module = nullptr);

protected:
    void LbnDblClk();

private:
    TListBox* list_;

    DECLARE_RESPONSE_TABLE(mvwindowsdialog);
};
