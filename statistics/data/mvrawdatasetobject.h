// mvrawdatasetobject: one column of numbers (type id 250) that a user
// types, pastes, imports or draws as a sample from a distribution. On the
// statistics page a grouped data set owns it as its parent 0 and builds
// classes and diagrams from it; it draws nothing and takes no input itself.
//
// Entries are values with a validity code: an empty grid cell is the
// largest double with code -4, and every statistic passes over invalid
// entries while the count includes them.
#pragma once

#include <cfloat>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvequationstring.h"
#include "core/mvstring.h"
#include "core/mvtypeids.h"

class mvdistributionbaseobject;

class mvrawdatasetobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_RAW_DATA_SET;
    static constexpr int NameStringId = 15083;   // "Raw Data"
    static constexpr int XLabelStringId = 19081; // "x"
    // An empty cell's value and code.
    static constexpr double EmptyValue = DBL_MAX;
    static constexpr int32_t EmptyCellCode = -4;
    static constexpr int32_t DefaultSampleSize = 100;
    static constexpr int32_t MaxSampleSize = 10000;
    // Header flags: what the grouped data set takes the column header for.
    enum : int32_t {
        HEADER_AS_NAME = 0x1,
        HEADER_AS_X_LABEL = 0x2,
    };
    // Quartiles.
    enum : int { LOWER_QUARTILE = 0, MEDIAN = 1, UPPER_QUARTILE = 2 };

    struct mventry {
        double value = 0.0;
        int32_t code = 0;
        bool IsValid() const { return code >= 0; }
    };

    mvrawdatasetobject();
    // For reading: empty name, label and transformation.
    explicit mvrawdatasetobject(StreamableInit);
    ~mvrawdatasetobject() override;
    mvrawdatasetobject(const mvrawdatasetobject&) = delete;
    mvrawdatasetobject& operator=(const mvrawdatasetobject&) = delete;

    // mvobject
    mvstring GetName() const override { return name; }
    // "Edit Raw Data Set" (with a name edit when ungrouped): 1 after OK,
    // which takes the transformation, the sample size and the header
    // choices (and the name); 2 after Cancel. Commands in the dialog change
    // the values either way.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // "<name>: n=3, m=4, s=1.633": the valid count, mean and standard
    // deviation at the page's precision (flag 2 leaves the name out, flag 8
    // the right-to-left letters); empty without a page.
    mvstring GetDetailsText(int flags) override;

    // Statistics over the valid entries (0 when there is none).
    int GetCount() const { return static_cast<int>(entries_.size()); }
    int GetValidCount() const;
    // Entry i's value, valid or not; 0 outside the entries (the data set
    // has no animated parameter, so the base's value is this).
    double GetValue(int i) override;
    bool IsValid(int i) const;
    double GetMinimum() const;
    double GetMaximum() const;
    double GetMean() const;
    // Population standard deviation.
    double GetStandardDeviation() const;
    // Valid values v with lo <= v + DBL_EPSILON < hi.
    int CountInRange(double lo, double hi) const;
    // Some entry, and every valid one a whole number within 32 bits.
    bool AreAllValuesIntegers() const;
    // Linear between the sorted values at (n + 1) × 1/4, 1/2, 3/4.
    double GetQuartile(int which) const;
    const std::vector<mventry>& GetEntries() const { return entries_; }

    // Editing. Results: 1, or -100 without memory (the data unchanged).
    // n entries of value 0, valid.
    int SetCount(int n);
    void SetEntry(int i, double value, int32_t code);
    // Ascending by value; empty entries (the largest double) last.
    void SortValues();
    // "Memory": the backup becomes a copy of the entries.
    int StoreBackup();
    // "Recall": the backup written over the entries from index at, the
    // entries grown (with empty ones) to reach its end.
    int InsertBackup(int at);
    // "Create Sample": appends sampleSize values drawn from the generating
    // distribution; 0 without one or when nothing would be left.
    int AppendSample();
    // "Scale-x": every value becomes the transformation at it, through the
    // page's negligible-value rule. A transformation that does not parse
    // changes nothing and gives its entry error code (-101, -103, -119 or
    // -100); 0 without a page; else 1.
    int ApplyTransformation();
    // Lets the user choose the kind of the generating distribution: its
    // type id, or -1 when there is none (also when the kind chosen cannot
    // be made).
    int SelectDistribution(TWindow* parent);
    // The generating distribution's own dialog; on OK it recalculates.
    void EditDistribution(TWindow* parent);
    // Everything but the distribution, both arrays duplicated.
    mvrawdatasetobject& CopyDataFrom(const mvrawdatasetobject& other);

    // A sample size typed as text: its leading decimal number, held to
    // 0 .. MaxSampleSize.
    static int32_t SampleSizeOf(std::u16string_view text);
    // The entry error code of a transformation that does not parse (-101,
    // -103, -119 or -100), from the evaluator's parse result.
    static int TransformationParseError(int parseResult);

    mvdistributionbaseobject* GetDistribution() const { return distribution_.get(); }
    // Takes the distribution over (null: none).
    void SetDistribution(mvdistributionbaseobject* distribution);

    mvstring name;
    mvstring xLabel;
    mvequationstring transformation;
    int32_t sampleSize = DefaultSampleSize;
    int32_t headerFlags = 0;
    bool grouped = true;

    DECLARE_STREAMER(mvrawdatasetobject, 2);

    // The valid values, in stored order.
    std::vector<double> ValidValues() const;

private:
    std::vector<mventry> entries_;
    std::vector<mventry> backup_;
    std::unique_ptr<mvdistributionbaseobject> distribution_;
};
