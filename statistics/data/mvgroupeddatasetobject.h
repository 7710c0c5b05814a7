// mvgroupeddatasetobject: the data set of the statistics page (type id
// 251): classes [lower, upper) with whole-number frequencies, from which
// histograms, line graphs, box-and-whisker plots and fitted distributions
// take their numbers. The classes come from one of three sources:
//   0 typed: boundaries (a minimum, maximum and width, an integer range or
//     a list of boundaries) and a list of frequencies;
//   1 raw data: an owned mvrawdatasetobject whose values are counted into
//     classes built the same ways;
//   2 an owned (x, f) table whose rows give the left limits and frequencies.
// The source set is parent 0 and owned as this set's dependant (the
// reverse of the usual link, so that the walks see what this set owns). The classes are derived data, rebuilt
// by Recalculate and never stored. The set draws nothing; it offers details, a table of values, a
// stem-and-leaf text, a modeless statistics box and an animation of the class width.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvequationstring.h"
#include "core/mvstring.h"
#include "core/mvtypeids.h"
#include "statistics/data/mvgroupeddataclass.h"
#include "ui/mvanimationwindowslot.h"
#include "ui/mvparameteranimationdialog.h"

class mvrawdatasetobject;
class mvstatisticsboxdialog;
class mvxfrawdatasetobject;
struct mvgroupeddatasettransferbuffer;

class mvgroupeddatasetobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_GROUPED_DATA_SET;
    static constexpr int NameStringId = 15084; // "Grouped Data"
    // More classes than this are refused (-221) and never built.
    static constexpr int MaxClasses = 10000;
    enum : int32_t { SOURCE_CLASSES = 0, SOURCE_RAW_DATA = 1, SOURCE_XF_TABLE = 2 };
    enum : int32_t { GROUP_BY_WIDTH = 0, GROUP_INTEGERS = 1, GROUP_BY_BOUNDARIES = 2 };
    // Label-source flags: which labels came from the source's headers.
    enum : int32_t { LABEL_X_FROM_SOURCE = 0x1, LABEL_F_FROM_SOURCE = 0x2 };
    // Results of CheckClasses.
    enum : int {
        MINIMUM_NOT_BELOW_MAXIMUM = -220,
        BAD_CLASS_WIDTH = -221,
        FREQUENCY_COUNT_MISMATCH = -222,
        LIMITS_NOT_ASCENDING = -223,
        VALUES_OUTSIDE_CLASSES = -224,
    };

    explicit mvgroupeddatasetobject(int32_t sourceMode = SOURCE_CLASSES);
    explicit mvgroupeddatasetobject(StreamableInit);
    ~mvgroupeddatasetobject() override;
    mvgroupeddatasetobject(const mvgroupeddatasetobject&) = delete;
    mvgroupeddatasetobject& operator=(const mvgroupeddatasetobject&) = delete;

    // mvobject
    // The name, or an ungrouped raw data set's own.
    mvstring GetName() const override;
    // RebuildClasses, then the statistics box.
    void Recalculate() override;
    // "Edit Grouped Data Set" (the raw set's own dialog when it is shown
    // ungrouped): 1 after OK, 2 after Cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    // In mode 1 also makes the raw data set, binds it and gives it the name.
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    // The class-width tool window: 1, or 0 when it cannot be made.
    int EditAnimation(TWindow* window, mvstring& caption) override;
    void ApplyAnimationTexts() override;
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    double GetValue(int) override { return classWidth; }
    double GetAltValue(int) override { return widthStep; }
    // Parent 0 is the source set of the mode: a raw data set (250) or an
    // (x, f) table (273), taken over with a reference.
    void SetParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;
    mvstring GetTableOfValues(double start, double end, double step) override;

    // Classes and statistics (an index outside the classes gives 0).
    int GetClassCount() const { return static_cast<int>(classes_.size()); }
    double GetClassLower(int i) const;
    double GetClassUpper(int i) const;
    int GetClassFrequency(int i) const;
    const std::vector<mvgroupeddataclass>& GetClasses() const { return classes_; }
    int GetTotalFrequency() const;
    // The class's mid-value, less half a unit for discrete data.
    double GetMidValue(const mvgroupeddataclass& c) const;
    double GetMean() const;
    // Population form.
    double GetStandardDeviation() const;
    double GetModalClassLower() const;
    // Linear within the class where the running total reaches cf; 0 for cf
    // not above 0 or above the total.
    double GetValueAtCumulativeFrequency(double cf) const;
    // p held to 0..100; less half a unit for discrete data.
    double GetPercentile(double p) const;
    mvstring GetXLabel() const { return xLabel; }
    mvstring GetFrequencyLabel() const { return frequencyLabel; }
    // Also an ungrouped raw data set's name.
    void SetName(const mvstring& text);
    int32_t GetSourceMode() const { return sourceMode; }
    mvrawdatasetobject* GetRawDataSet() const { return raw_; }
    mvxfrawdatasetobject* GetXfTable() const { return table_; }
    // A raw data set that the page shows as such.
    bool HasUngroupedRawData() const;
    // Whether there is anything to draw or report: a valid raw value, or a
    // class with a frequency.
    bool HoldsData() const;
    // The values the set spans: its raw values' least and greatest while
    // they are ungrouped, else its classes' outer bounds. False when it
    // holds no data.
    bool GetValueRange(double& low, double& high) const;

    // Texts.
    mvstring GetStemAndLeafText(mvstring& out) const;
    // A class's first column in tables of values: the value of integer
    // data, "a ≤ x ≤ b" of discrete data (one value alone), else "a ≤ x < b".
    mvstring ClassIntervalText(double lower, double upper) const;
    // The sums and statistics that end a table of values (from its empty
    // line on): sums of f, fx and fx² at the page's precision, then the
    // mean, standard deviation and variance.
    mvstring TableSummary(double sf, double sfx, double sfx2) const;
    void BuildBoundariesText();
    void BuildFrequenciesText();

    // Source and classes.
    void CreateSourceDataSet();
    void SetDefaultClassesFromRawData();
    // The source set's own dialog: 1 after its OK, else 0.
    int EditSourceDataSet(TWindow* parent);
    // Edit; after OK the classes, the dependants and the statistics box.
    int EditAndRefresh(TWindow* parent);
    void ApplyDialogData(const mvgroupeddatasettransferbuffer& transfer);
    void RebuildClasses();
    void BuildClassesFromSource();
    // 1, or the first failing code (see the enum); difference receives
    // classes less frequencies for FREQUENCY_COUNT_MISMATCH.
    int CheckClasses(int* difference) const;

    // The modeless statistics box, made on first use; 1.
    int ShowStatisticsBox(TWindow* parent);
    // Fills a shown box.
    void UpdateStatisticsBox();
    mvstatisticsboxdialog* GetStatisticsBox() const { return box_; }
    mvparameteranimationdialog* GetAnimationWindow() const { return animation_.Get(); }

    mvstring name;
    mvstring xLabel;
    mvstring frequencyLabel;
    double classStart = 0.0;
    double classEnd = 100.0;
    double classWidth = 10.0;
    double widthStep = 1.0;
    mvstring integerRangeText;
    mvstring boundariesText;
    mvstring frequenciesText;
    int32_t discrete = 0;
    double unit = 1.0;
    int32_t groupingKind = GROUP_BY_WIDTH;
    int32_t sourceMode = SOURCE_CLASSES;
    bool includeExtraClass = false;
    int32_t labelSources = 0;
    mvequationstringpair animationTexts;

    DECLARE_STREAMER(mvgroupeddatasetobject, 3);

private:
    // The class count the settings ask for (kinds 0 and 1 rounded in mode
    // 0, truncated from the source), or -1 when it is no count or above
    // MaxClasses; kind 2 counts the boundaries text's separators.
    int ClassCountWanted(bool fromSource) const;
    // Kind 1: the integer range text without spaces gives start and end,
    // width 1.
    void ReadIntegerRange();
    // The bounds of N classes by the grouping kind (kind 2: without spaces).
    std::vector<mvgroupeddataclass> ClassBounds(int count);
    // The source set is held as a dependant, so that the dependency walks
    // (and the readers' ring checks) see what this set owns. A source that
    // was made a dependant of this set lets go of it first; one that still
    // leads back to this set (only a damaged file makes one) is not taken,
    // as the two would keep each other alive.
    void TakeSource(mvaxisobject* source);
    mvparameteranimationdialog* MakeAnimationWindow();

    mvrawdatasetobject* raw_ = nullptr;     // held as a dependant
    mvxfrawdatasetobject* table_ = nullptr; // held as a dependant
    mvstatisticsboxdialog* box_ = nullptr;  // a child of its page; it clears this when it goes
    mvanimationwindowslot<mvparameteranimationdialog> animation_;
    std::vector<mvgroupeddataclass> classes_;
};
