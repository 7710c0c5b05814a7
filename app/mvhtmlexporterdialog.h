// mvhtmlexporterdialog: the "Export to Web Page" sheet over one export
// settings record: the Content, Theme, Options and Publish pages. Its OK
// button reads "Generate" and its Apply button "Preview"; both leave the
// sheet open (the last page made does the work once every page made has
// stored its fields), and so does "Publish Activity": it closes by Cancel
// or its close box. Help opens the export's topic.
#pragma once

#include "ui/mvpropertysheet.h"

class mvhtmlexportsettings;
class mvhtmlexportercontentpage;
class mvhtmlexporterthemepage;
class mvhtmlexporteroptionspage;
class mvhtmlexporteruploadpage;

class mvhtmlexporterdialog : public mvpropertysheet {
public:
    static constexpr int CaptionStringId = 16101;
    static constexpr int GenerateStringId = 16277;
    static constexpr int PreviewStringId = 16278;
    static constexpr uint32_t SheetFlags = PSH_HASHELP;

    // The pages are children of the sheet, which deletes them with itself.
    mvhtmlexporterdialog(mvhtmlexportsettings& settings, TWindow* parent, TModule* module = nullptr);

    void SetupWindow() override;

    // The last page, in page order, whose window exists; null before any.
    TPropertyPage* GetLastCreatedPage() const;

    mvhtmlexportercontentpage* GetContentPage() const { return content_; }
    mvhtmlexporterthemepage* GetThemePage() const { return theme_; }
    mvhtmlexporteroptionspage* GetOptionsPage() const { return options_; }
    mvhtmlexporteruploadpage* GetUploadPage() const { return upload_; }

private:
    mvhtmlexportercontentpage* content_;
    mvhtmlexporterthemepage* theme_;
    mvhtmlexporteroptionspage* options_;
    mvhtmlexporteruploadpage* upload_;
};
