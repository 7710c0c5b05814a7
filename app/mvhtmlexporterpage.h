// mvhtmlexporterpage: the base of the four pages of the web-page export
// sheet. A page keeps the settings record its sheet edits (not owned) and
// opens the export's help topic. When the user presses "Preview" or
// "Generate", every page made stores its fields into the record, in page
// order; the last page made then previews or generates (FinishApply), so
// that it works from every page's fields, and the sheet stays open.
#pragma once

#include "core/mvstring.h"
#include "ui/mvpropertypage.h"

class mvhtmlexportsettings;
class mvequationeditcontrol;

class mvhtmlexporterpage : public mvpropertypage {
public:
    static constexpr int HelpTopic = 3138;

    mvhtmlexporterpage(mvhtmlexportsettings& settings, TPropertySheet* sheet, TResId resId,
                       TModule* module = nullptr);

    int GetHelpTopic() const override { return HelpTopic; }

    // Shows the message of a failed export step over the page.
    void ReportResult(int result);

protected:
    // After the page stored its fields: the last page made previews (Apply
    // Now) or generates (OK) and keeps the sheet open; the others let the
    // sheet go on to the next page.
    LRESULT FinishApply(const PSHNOTIFY& notify);
    // A text field of the page: a maths edit taking plain text.
    mvequationeditcontrol* MakeTextField(int id);
    static mvstring TextOf(const mvequationeditcontrol& field);

    mvhtmlexportsettings& settings_;
};
