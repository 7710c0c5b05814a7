// mvpropertysheet: the base of the program's property sheets. Its pages
// come from the current language module unless a module is given; after
// its set-up it holds the common font, and under a right-to-left language
// in a right-to-left user locale the sheet and its tabs are mirrored. Help
// always comes from the current page: the caption's "?" presses the Help
// button, which asks the page, and a Help command that reaches the sheet
// itself is ignored.
#pragma once

#include <memory>

#include "platform/owl/TFont.h"
#include "platform/owl/TPropertySheet.h"

class mvpropertysheet : public TPropertySheet {
public:
    // A null module takes the current language module.
    mvpropertysheet(TWindow* parent, LPCWSTR title, UINT startPage = 0, bool isWizard = false,
                    uint32_t flags = PSH_DEFAULT, TModule* module = nullptr);
    ~mvpropertysheet() override;

    void SetupWindow() override;
    // The caption's "?" (SC_CONTEXTHELP) presses Help and counts as handled.
    bool PreProcessMsg(MSG& msg) override;

    // The common font; null before the set-up.
    const TFont* GetCommonFont() const { return font_.get(); }

protected:
    void EvSysCommand(UINT command, const TPoint& point);
    void CmHelp() {}

private:
    std::unique_ptr<TModule> languageModule_;
    std::unique_ptr<TFont> font_;

    DECLARE_RESPONSE_TABLE(mvpropertysheet);
};
