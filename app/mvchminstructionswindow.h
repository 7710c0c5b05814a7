// mvchminstructionswindow: the window that shows a page's instructions when
// they are a compiled help file (.chm): the file is read with chmlib
// (platform/chm) and its default topic shown in the browser control, whose
// links then move among the file's own pages.
#pragma once

#include "app/mvinstructionswindowmanager.h"
#include "core/mvstring.h"
#include "platform/browser/mvbrowser.h"
#include "platform/owl/TWindow.h"

class mvchminstructionswindow : public TWindow {
public:
    static constexpr int BrowserId = 100;

    explicit mvchminstructionswindow(TWindow* parent, TModule* module = nullptr);
    ~mvchminstructionswindow() override;

    // Shows the file's default topic: 1; 0 when the browser control is not
    // available (no display for it); -241 when the file is no readable
    // compiled help file or names no topic. Makes the window's browser on
    // first use.
    int OpenFile(const mvstring& name);
    const mvstring& GetFileName() const { return fileName_; }
    mvbrowser* GetBrowser() const { return browser_; }

    mvinstructionswindowlink ManagerLink;

protected:
    void SetupWindow() override;
    void EvSize(UINT sizeType, const TSize& size);

private:
    void MakeBrowser();

    mvbrowser* browser_ = nullptr; // belongs to its window
    int served_ = 0;               // the file's number in mvchmpages, 0 for none
    mvstring fileName_;

    DECLARE_RESPONSE_TABLE(mvchminstructionswindow);
};
