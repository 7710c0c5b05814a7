// mvhtmlexporteroptionspage: the Options page of the web-page export sheet
// (template 5141): the player's width and height, whether it shows its
// toolbar, and the object element that puts the activity into another web
// page, kept up to date with every keystroke and shown in "Courier New",
// with a button that copies it to the clipboard.
#pragma once

#include <memory>

#include "app/mvhtmlexporterpage.h"

class TCheckBox;
class TEdit;
class TFont;

class mvhtmlexporteroptionspage : public mvhtmlexporterpage {
public:
    static constexpr int ResourceId = 5141;
    static constexpr int WidthId = 8245;
    static constexpr int HeightId = 8246;
    static constexpr int ShowToolbarId = 8247;
    static constexpr int PlayerCodeId = 8248;
    static constexpr int CopyToClipboardId = 8249;
    static constexpr int CodeFontPoints = 8;

    mvhtmlexporteroptionspage(mvhtmlexportsettings& settings, TPropertySheet* sheet,
                              TModule* module = nullptr);
    ~mvhtmlexporteroptionspage() override;

    void SetupWindow() override;

    // The fields into the settings: a width or height that is no whole number is 0.
    void StoreFields();

protected:
    void UpdatePlayerCode();
    void BnClickedCopyToClipboard();
    LRESULT EvSetActive(PSHNOTIFY& notify);
    LRESULT EvApply(PSHNOTIFY& notify);

private:
    void ShowPlayerCode();

    mvequationeditcontrol* width_;
    mvequationeditcontrol* height_;
    TCheckBox* showToolbar_;
    TEdit* playerCode_;
    std::unique_ptr<TFont> codeFont_;
    bool filling_ = true; // the set-up is filling the fields

    DECLARE_RESPONSE_TABLE(mvhtmlexporteroptionspage);
};
