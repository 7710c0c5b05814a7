// mvrtfinstructionswindow: the window that shows a page's instructions when
// they are a rich-text (.rtf) file, read-only: the text is read with our
// RTF reader (platform/win/mvrtf.h) and shown with its fonts, sizes,
// styles, colours and alignments. Until the platform has a rich edit
// control, the text is shown as a script-free document in the browser
// control, which stands in the edit's place (item 7590) and lays it out.
//
// Not here: the editor mode (menu, symbol buttons, New, Import, Save,
// printing, find and replace), which needs that rich edit control.
#pragma once

#include <string>

#include "app/mvinstructionswindowmanager.h"
#include "core/mvstring.h"
#include "platform/browser/mvbrowser.h"
#include "platform/owl/TFrameWindow.h"
#include "platform/win/mvrichtext.h"

class mvrtfinstructionswindow : public TFrameWindow {
public:
    static constexpr int EditId = 7590;
    // The edit's margin inside the window.
    static constexpr int Margin = 6;

    explicit mvrtfinstructionswindow(TWindow* parent, TModule* module = nullptr);

    // Shows the file (an empty name: an empty text): 1, or -241 when it
    // cannot be read as RTF.
    int OpenFile(const mvstring& name);
    const mvstring& GetFileName() const { return fileName_; }
    const mvrichtext& GetText() const { return text_; }
    mvbrowser* GetBrowser() const { return browser_; }

    mvinstructionswindowlink ManagerLink;

    // The text as a document of its own, scripts refused.
    static std::string ToHtml(const mvrichtext& text);

protected:
    void SetupWindow() override;
    void EvSize(UINT sizeType, const TSize& size);

private:
    void ShowText();

    mvbrowser* browser_ = nullptr; // belongs to its window
    mvrichtext text_;
    mvstring fileName_;

    DECLARE_RESPONSE_TABLE(mvrtfinstructionswindow);
};
