// mvhtmlexportercontentpage: the Content page of the web-page export sheet
// (template 5138): the title, author and the descriptions shown above and
// below the activity.
#pragma once

#include "app/mvhtmlexporterpage.h"

class mvhtmlexportercontentpage : public mvhtmlexporterpage {
public:
    static constexpr int ResourceId = 5138;
    static constexpr int TitleId = 8230;
    static constexpr int AuthorId = 8231;
    static constexpr int DescriptionAboveId = 8232;
    static constexpr int DescriptionBelowId = 8233;

    mvhtmlexportercontentpage(mvhtmlexportsettings& settings, TPropertySheet* sheet,
                              TModule* module = nullptr);

    void SetupWindow() override;

protected:
    LRESULT EvApply(PSHNOTIFY& notify);

private:
    mvequationeditcontrol* title_;
    mvequationeditcontrol* author_;
    mvequationeditcontrol* descriptionAbove_;
    mvequationeditcontrol* descriptionBelow_;

    DECLARE_RESPONSE_TABLE(mvhtmlexportercontentpage);
};
