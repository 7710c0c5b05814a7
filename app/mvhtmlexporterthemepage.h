// mvhtmlexporterthemepage: the Theme page of the web-page export sheet
// (template 5139): the style sheets found in "Templates" beside the
// library, listed by name without ".css", and the icon of the chosen one
// (the ".ico" of the same name; none shows when it is missing). The choice
// is stored as soon as it changes.
#pragma once

#include "app/mvhtmlexporterpage.h"
#include "platform/win/windef.h"

class TComboBox;

class mvhtmlexporterthemepage : public mvhtmlexporterpage {
public:
    static constexpr int ResourceId = 5139;
    static constexpr int ThemeId = 8234;
    static constexpr int PreviewId = 8235;

    mvhtmlexporterthemepage(mvhtmlexportsettings& settings, TPropertySheet* sheet, TModule* module = nullptr);
    ~mvhtmlexporterthemepage() override;

    void SetupWindow() override;

    // Lists the themes.
    void FillThemeList();
    // Shows the chosen theme's icon: 1 when it loaded, else 0 (no icon shown).
    int ShowThemePreview();

protected:
    void CbnSelChangeTheme();
    LRESULT EvApply(PSHNOTIFY& notify);

private:
    TComboBox* theme_;
    HICON icon_ = nullptr; // the icon shown, owned

    DECLARE_RESPONSE_TABLE(mvhtmlexporterthemepage);
};
