// mvgroupeddatasetdialog: "Edit Grouped Data Set" (template 5079). The
// user sets the name, the classes (minimum, maximum and width; an integer
// range; or a list of boundaries), where the frequencies come from (typed,
// counted from the raw data set, or an (x, f) table) and the data type.
// Its buttons work on the data set while the dialog is open: the two
// "Recalculate" buttons take the values over and show the boundaries or
// frequencies that follow, "Edit" opens the source set's own dialog, and
// OK checks the classes. What the buttons did stays after Cancel.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class mvgroupeddatasetobject;
class TCheckBox;
class TEdit;
class TRadioButton;

// The dialog's transfer record, in the order of its controls.
struct mvgroupeddatasettransferbuffer {
    static constexpr int TextLimit = 255;

    // The data set's values as the dialog shows them.
    void Fill(const mvgroupeddatasetobject& data);

    mvequationstring name;
    uint16_t byWidth = 1;
    uint16_t integers = 0;
    uint16_t byBoundaries = 0;
    char16_t minimum[TextLimit] = {};
    char16_t maximum[TextLimit] = {};
    char16_t width[TextLimit] = {};
    uint16_t includeExtraClass = 0;
    char16_t integerRange[TextLimit] = {};
    mvequationstring boundaries;
    uint16_t enterManually = 1;
    uint16_t useRawData = 0;
    uint16_t useXfTable = 0;
    mvequationstring frequencies;
    uint16_t continuous = 1;
    uint16_t discrete = 0;
    char16_t unit[TextLimit] = {};
};

class mvgroupeddatasetdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5079;
    enum : int {
        ByWidthId = 7330,
        IntegersId = 7331,
        ByBoundariesId = 7332,
        MinimumId = 7333,
        MaximumId = 7334,
        WidthId = 7335,
        IncludeExtraClassId = 7336,
        IntegerRangeId = 7337,
        BoundariesId = 7338,
        ContinuousId = 7339,
        DiscreteId = 7340,
        UnitId = 7341,
        NameId = 7350,
        RecalculateClassesId = 7351,
        EnterManuallyId = 7352,
        UseRawDataId = 7353,
        UseXfTableId = 7354,
        EditSourceId = 7356,
        RecalculateFrequenciesId = 7357,
        FrequenciesId = 7358,
    };
    // Strings of the frequency-count detail line.
    enum : int {
        OneMissingId = 65213,
        SomeMissingId = 65212,
        MissingAfterCountId = 65211,
        OneExtraId = 65210,
        SomeExtraId = 65209,
        ExtraAfterCountId = 65208,
    };

    mvgroupeddatasetdialog(mvgroupeddatasetobject& data, TWindow* parent,
                           mvgroupeddatasettransferbuffer* transfer, TModule* module = nullptr);

    void SetupWindow() override;
    // OK: the values taken over and the classes checked; an error keeps
    // the dialog open with the focus on the field at fault.
    void CloseWindow(int retVal = IDCANCEL) override;

    // The enabled state of every control from the radio buttons.
    void UpdateControls();
    // The detail line of a frequency count that is off by difference.
    static mvstring DifferenceLine(int difference);

protected:
    void CmGroupingKind();
    void CmFrequencySource();
    void CmEditSource();
    void CmRecalculateClasses();
    void CmRecalculateFrequencies();
    // The classes the raw data suggests, shown in the class fields.
    void ProposeClasses();

private:
    // The controls into the transfer record, and the record into the data set.
    void ApplyControls();

    mvgroupeddatasetobject& data_;
    mvgroupeddatasettransferbuffer* transfer_;
    mvequationeditcontrol* name_;
    TRadioButton* byWidth_;
    TRadioButton* integers_;
    TRadioButton* byBoundaries_;
    TEdit* minimum_;
    TEdit* maximum_;
    TEdit* width_;
    TCheckBox* includeExtraClass_;
    TEdit* integerRange_;
    mvequationeditcontrol* boundaries_;
    TRadioButton* enterManually_;
    TRadioButton* useRawData_;
    TRadioButton* useXfTable_;
    mvequationeditcontrol* frequencies_;
    TRadioButton* continuous_;
    TRadioButton* discrete_;
    TEdit* unit_;

    DECLARE_RESPONSE_TABLE(mvgroupeddatasetdialog);
};
