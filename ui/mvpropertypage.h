// mvpropertypage: the base of the pages of the program's property sheets.
// Its template comes from the current language module unless a module is
// given; after its set-up it holds the common font for the controls that
// derived pages give it (SetControlFont). The sheet's Help (PSN_HELP) and
// the "?" open the help topic of the page's template (its id minus 2000,
// unless the page names another). Right-to-left layout is the sheet's.
#pragma once

#include <memory>

#include "platform/owl/TFont.h"
#include "platform/owl/TPropertyPage.h"

class mvpropertypage : public TPropertyPage {
public:
    // A null module takes the current language module.
    mvpropertypage(TPropertySheet* sheet, TResId resId, LPCWSTR title = nullptr, TResId iconRes = TResId(),
                   TModule* module = nullptr);
    ~mvpropertypage() override;

    // The page's set-up, then the common font (made anew on each set-up).
    void SetupWindow() override;
    // Gives a control the common font (no redraw); nothing before the set-up.
    void SetControlFont(HWND control);
    virtual int GetHelpTopic() const;
    // The common font; null before the set-up.
    const TFont* GetCommonFont() const { return font_.get(); }

protected:
    void EvSysCommand(UINT command, const TPoint& point);
    LRESULT EvHelpNotify(PSHNOTIFY& notify);

private:
    std::unique_ptr<TModule> languageModule_;
    std::unique_ptr<TFont> font_;

    DECLARE_RESPONSE_TABLE(mvpropertypage);
};
