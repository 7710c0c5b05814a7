/*
 * Holds a set of classes with whole-number frequencies, rebuilds them from typed lists or an owned
 * source set, and computes mean, deviation, mode and percentiles from them. The settings are
 * stored; the class vector is derived, so a change to a setting shows after RebuildClasses or
 * Recalculate has run. ReadIntegerRange, ClassCountWanted and ClassBounds turn the settings into
 * bounds, and then either the frequency list or the counted raw values fill them. CheckClasses
 * judges the classes as last built, so it belongs after a rebuild. Lists are split on the user's
 * list separator, both in typed text and in the defaults.
 */
#include "statistics/data/mvgroupeddatasetobject.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

#include "app/mvpageclientdc.h"
#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "expressions/mvevaluator.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/numberformat.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvgroupeddatasetdialog.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/data/mvstatisticsboxdialog.h"
#include "statistics/data/mvtypedlists.h"
#include "statistics/data/mvxfrawdatasetobject.h"

namespace {

constexpr const char16_t* DefaultIntegerRange = u"0-6";
// Written with commas; the constructor changes them to the user's list separator before the text
// is used.
constexpr const char16_t* DefaultBoundaries = u"0, 40, 50, 55, 60, 100";
constexpr const char16_t* FallbackName = u"Data Set";
// Strings.
constexpr int AdjustClassWidthId = 16093;
constexpr int ClassWidthParameterId = 16224;
constexpr int LowerBound = 1;
constexpr int UpperBound = 0;
// Class-width animation: the smallest width is this part of the range.
constexpr double SmallestWidthPart = 1000.0;
// How near to a whole number a stepped-down width must be to be taken as that number.
constexpr double SnapTolerance = 1e-8;

// The separator belongs to the user's locale, so a list typed under one setting may not split
// under another.
mvstring ListSeparator() {
    return GetListSeparator(LOCALE_USER_DEFAULT);
}

mvstring Text(int id) {
    return mvstring::LoadLanguageText(id);
}

} // namespace

using mvtypedlists::CountOf;
using mvtypedlists::LeadingInteger;
using mvtypedlists::LeadingNumber;
using mvtypedlists::ReplaceTabs;
using mvtypedlists::SplitAt;
using mvtypedlists::WithoutSpaces;

// Construction

mvgroupeddatasetobject::mvgroupeddatasetobject(int32_t mode) : sourceMode(mode) {
    name = Text(NameStringId);
    if (name.IsEmpty()) {
        name = mvstring(FallbackName);
    }
    xLabel = mvstring(u"x");
    frequencyLabel = mvstring(u"f");
    integerRangeText = mvstring(DefaultIntegerRange);
    boundariesText = mvstring(DefaultBoundaries);
    // Without this, a locale that separates with semicolons would find no separators in the
    // default text, and ClassCountWanted would give 0 classes instead of 5.
    boundariesText.Replace(mvstring(u","), ListSeparator());
}

// For the stream reader: the members keep their in-class defaults and the texts stay empty until
// Streamer::Read fills them.
mvgroupeddatasetobject::mvgroupeddatasetobject(StreamableInit) : mvaxisobject(streamableInit) {}

mvgroupeddatasetobject::~mvgroupeddatasetobject() {
    // The box clears its owner's pointer when it goes, so it is detached before it is deleted. The
    // source sets are not deleted here, because they are held as dependants.
    if (box_ != nullptr) {
        box_->DetachOwner();
        delete box_;
    }
    animation_.Reset();
}

// Overridden operations

mvstring mvgroupeddatasetobject::GetName() const {
    return HasUngroupedRawData() ? raw_->GetName() : name;
}

void mvgroupeddatasetobject::Recalculate() {
    RebuildClasses();
    UpdateStatisticsBox();
}

int mvgroupeddatasetobject::Edit(TWindow* parent, mvstring& /*caption*/) {
    if (HasUngroupedRawData()) {
        // The 1 that EditSourceDataSet returns after OK equals IDOK, which is what EditAndRefresh
        // tests for.
        return EditSourceDataSet(parent);
    }
    if (sourceMode == SOURCE_CLASSES) {
        BuildFrequenciesText();
    }
    mvgroupeddatasettransferbuffer transfer;
    transfer.Fill(*this);
    mvgroupeddatasetdialog dialog(*this, parent, &transfer);
    const int result = dialog.Execute();
    // The record is copied into the set after OK and nothing is rebuilt here; EditAndRefresh does
    // that for its callers.
    if (result == IDOK) {
        ApplyDialogData(transfer);
        return IDOK;
    }
    return IDCANCEL;
}

void mvgroupeddatasetobject::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    if (sourceMode != SOURCE_RAW_DATA) {
        return;
    }
    CreateSourceDataSet();
    if (raw_ != nullptr) {
        raw_->SetAxis(grid);
        // The raw set takes this set's name each time the grid is set, because GetName answers
        // with the raw set's name while it is ungrouped.
        raw_->name = name;
    }
}

int mvgroupeddatasetobject::EditAnimation(TWindow* window, mvstring&) {
    // Both texts are written afresh from the current width and step, so the window opens on the
    // values in force and not on what was last typed.
    animationTexts.first = mvequationstring(mvstring(classWidth));
    animationTexts.first.ToInternalForm();
    animationTexts.second = mvequationstring(mvstring(widthStep));
    animationTexts.second.ToInternalForm();
    mvparameteranimationdialog* adjust = animation_.Ensure([this] { return MakeAnimationWindow(); });
    if (adjust == nullptr) {
        return 0;
    }
    adjust->SetCaption(Text(AdjustClassWidthId).GetText());
    adjust->parameterName = Text(ClassWidthParameterId);
    animation_.Show(window);
    return 1;
}

void mvgroupeddatasetobject::ApplyAnimationTexts() {
    // A class may be as wide as the whole range, or one more when the extra class is on: 0 to 100
    // allows 100, or 101 with it.
    const double limit = classEnd - classStart + (includeExtraClass ? 1.0 : 0.0);
    double width = 0.0;
    // A text that does not evaluate, or a width outside the limits, leaves the old width in place.
    if (EvaluateTypedNumber(animationTexts.first, width) && width > 0 && width <= limit) {
        classWidth = width;
    }
    double step = 0.0;
    if (EvaluateTypedNumber(animationTexts.second, step)) {
        widthStep = step;
    }
}

void mvgroupeddatasetobject::AdjustStep(TWindow* window, int action, double value, int) {
    if (groupingKind == GROUP_INTEGERS) {
        // At width 1 these give the same classes.
        groupingKind = GROUP_BY_WIDTH;
        // ClassCountWanted takes one class off for the width kind unless this is set. The range
        // 0-6 has 7 classes as integers; without the flag the class [6, 7) would vanish at the
        // first step.
        includeExtraClass = true;
    }
    // Taken after the change of grouping kind above, since that sets the flag this depends on. For
    // 0-6 the limit is 7 and the smallest width 0.006.
    const double limit = classEnd - classStart + (includeExtraClass ? 1.0 : 0.0);
    const double smallest = (classEnd - classStart) / SmallestWidthPart;
    switch (action) {
    case ANIMATE_STEP_UP:
        // A step that would pass the limit is dropped, not cut down to the limit.
        if (classWidth + widthStep <= limit) {
            classWidth += widthStep;
        }
        break;
    case ANIMATE_STEP_DOWN: {
        // Repeated subtraction of a fractional step drifts by rounding, and a width just off a
        // whole number could change the class count.
        const double width = mvnumericutilities().SnapToInteger(classWidth - widthStep, SnapTolerance);
        // This keeps the width above 0 and bounds the class count: for 0 to 100 the smallest width
        // is 0.1, about 1000 classes, well under MaxClasses.
        if (width >= smallest) {
            classWidth = width;
        }
        break;
    }
    case ANIMATE_SET_VALUE:
        if (value >= smallest && value <= limit) {
            classWidth = value;
        }
        break;
    // Any other action means that the typed texts are to be taken over.
    default:
        ApplyAnimationTexts();
        break;
    }
    // The classes must be rebuilt before the dependants recalculate, as those take their numbers
    // from them.
    Recalculate();
    mvpageclientdc context(window);
    RecalculateDependents(context.Get(), 0);
    if (window != nullptr && window->GetHandle() != nullptr) {
        window->Invalidate(true);
    }
}

void mvgroupeddatasetobject::SetParent(mvaxisobject* parent, int index) {
    // A source already held is skipped here; TakeSource turns away objects that are neither kind
    // of source set.
    if (index != 0 || parent == nullptr || parent == raw_ || parent == table_) {
        return;
    }
    TakeSource(parent);
}

mvaxisobject* mvgroupeddatasetobject::GetParent(int index) const {
    if (index != 0) {
        return nullptr;
    }
    // The mode picks the parent. A source of the other kind can still be held after a change of
    // mode, but it is not reported.
    switch (sourceMode) {
    case SOURCE_RAW_DATA:
        return raw_;
    case SOURCE_XF_TABLE:
        return table_;
    default:
        return nullptr;
    }
}

// Classes and statistics

double mvgroupeddatasetobject::GetClassLower(int i) const {
    return i >= 0 && i < GetClassCount() ? classes_[static_cast<size_t>(i)].lower : 0.0;
}

double mvgroupeddatasetobject::GetClassUpper(int i) const {
    return i >= 0 && i < GetClassCount() ? classes_[static_cast<size_t>(i)].upper : 0.0;
}

int mvgroupeddatasetobject::GetClassFrequency(int i) const {
    return i >= 0 && i < GetClassCount() ? classes_[static_cast<size_t>(i)].frequency : 0;
}

int mvgroupeddatasetobject::GetTotalFrequency() const {
    // Summed in 64 bits and held to the int range: two classes of 2,000,000,000 give INT_MAX
    // instead of overflowing.
    long long total = 0;
    for (const mvgroupeddataclass& c : classes_) {
        total += c.frequency;
    }
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

double mvgroupeddatasetobject::GetMidValue(const mvgroupeddataclass& c) const {
    // A discrete class [10, 15) with unit 1 holds 10 to 14, so its middle is 12.5 - 0.5 = 12.
    return (c.lower + c.upper) / 2.0 - (discrete != 0 ? unit / 2.0 : 0.0);
}

double mvgroupeddatasetobject::GetMean() const {
    const int n = GetTotalFrequency();
    // An empty set, or one whose frequencies add up to nothing, gives 0 and avoids the division.
    if (n < 1) {
        return 0.0;
    }
    double sum = 0.0;
    for (const mvgroupeddataclass& c : classes_) {
        sum += c.frequency * GetMidValue(c);
    }
    return sum / n;
}

double mvgroupeddatasetobject::GetStandardDeviation() const {
    const int n = GetTotalFrequency();
    if (n < 1) {
        return 0.0;
    }
    // Mean of the squares less the square of the mean. Mid-values 5 and 15, once each, give 250 /
    // 2 - 100 = 25 and so a deviation of 5.
    double squares = 0.0;
    for (const mvgroupeddataclass& c : classes_) {
        const double m = GetMidValue(c);
        squares += c.frequency * m * m;
    }
    const double mean = GetMean();
    // Rounding can leave the difference a little below 0 for one class.
    return std::sqrt(std::max(squares / n - mean * mean, 0.0));
}

double mvgroupeddatasetobject::GetModalClassLower() const {
    const mvgroupeddataclass* modal = nullptr;
    for (const mvgroupeddataclass& c : classes_) {
        // The strict comparison lets the first of several equally frequent classes win.
        if (c.frequency > 0 && (modal == nullptr || c.frequency > modal->frequency)) {
            modal = &c;
        }
    }
    return modal != nullptr ? modal->lower : 0.0;
}

double mvgroupeddatasetobject::GetValueAtCumulativeFrequency(double cf) const {
    // Written as a negation so that a NaN is refused as well.
    if (!(cf > 0) || cf > GetTotalFrequency()) {
        return 0.0;
    }
    double total = 0.0;
    for (const mvgroupeddataclass& c : classes_) {
        if (total >= cf) {
            break;
        }
        total += c.frequency;
        // Empty classes are passed over, which also keeps the division below from being by 0.
        if (c.frequency > 0 && cf <= total) {
            // The total before this class is taken off cf, and the rest is a share of the class's
            // width. With [0, 10) holding 4 and [10, 20) holding 6, cf 7 gives 10 + (7 - 4) / 6 *
            // 10 = 15.
            return c.lower + (cf - (total - c.frequency)) / c.frequency * (c.upper - c.lower);
        }
    }
    return 0.0;
}

double mvgroupeddatasetobject::GetPercentile(double p) const {
    p = std::clamp(p, 0.0, 100.0);
    // The position is a plain share of the total: the median of 10 values is looked up at 5, not
    // at 5.5.
    const double value = GetValueAtCumulativeFrequency(GetTotalFrequency() * p / 100.0);
    return discrete != 0 ? value - unit / 2.0 : value;
}

void mvgroupeddatasetobject::SetName(const mvstring& text) {
    name = text;
    // GetName reads the raw set's name while it is ungrouped, so changing this set's own name
    // alone would not show.
    if (HasUngroupedRawData()) {
        raw_->name = text;
    }
}

bool mvgroupeddatasetobject::HasUngroupedRawData() const {
    return raw_ != nullptr && !raw_->grouped;
}

bool mvgroupeddatasetobject::HoldsData() const {
    // The raw values are asked, not the classes, so a raw set still counts as holding data when
    // its classes could not be built or miss its values.
    if (sourceMode == SOURCE_RAW_DATA && raw_ != nullptr) {
        return raw_->GetValidCount() > 0;
    }
    return GetTotalFrequency() > 0;
}

bool mvgroupeddatasetobject::GetValueRange(double& low, double& high) const {
    if (!HoldsData()) {
        return false;
    }
    // Empty classes get this far when a raw set has values but its settings gave no classes; the
    // values themselves then give the range.
    if (HasUngroupedRawData() || classes_.empty()) {
        if (raw_ == nullptr) {
            return false;
        }
        low = raw_->GetMinimum();
        high = raw_->GetMaximum();
        return true;
    }
    low = classes_.front().lower;
    high = classes_.front().upper;
    // All classes are searched because typed boundaries need not ascend, so the first and last
    // need not be the outer ones.
    for (const mvgroupeddataclass& c : classes_) {
        low = std::min(low, c.lower);
        high = std::max(high, c.upper);
    }
    return true;
}

// Source and classes

void mvgroupeddatasetobject::CreateSourceDataSet() {
    if (sourceMode == SOURCE_RAW_DATA && raw_ == nullptr) {
        TakeSource(new mvrawdatasetobject);
        // Relies on TakeSource having accepted the new set and stored it in raw_.
        raw_->SetAxis(grid_);
    } else if (sourceMode == SOURCE_XF_TABLE && table_ == nullptr) {
        TakeSource(new mvxfrawdatasetobject);
        table_->SetAxis(grid_);
    }
}

void mvgroupeddatasetobject::SetDefaultClassesFromRawData() {
    if (sourceMode != SOURCE_RAW_DATA || raw_ == nullptr) {
        return;
    }
    const mvnumericutilities numbers;
    classStart = numbers.NiceAxisBound(raw_->GetMinimum(), LowerBound);
    classEnd = numbers.NiceAxisBound(raw_->GetMaximum(), UpperBound);
    // Aims at about ten classes, with the width rounded to a convenient number.
    classWidth = numbers.NiceAxisBound((classEnd - classStart) / 10.0, UpperBound);
    if (classEnd - classStart < 20 && raw_->AreAllValuesIntegers()) {
        groupingKind = GROUP_INTEGERS;
        // The text must be written as well, since ReadIntegerRange takes start and end from it at
        // the next rebuild. Bounds 0 and 6 give "0-6".
        integerRangeText = mvstring(classStart) + mvstring(u"-") + mvstring(classEnd);
    } else {
        groupingKind = GROUP_BY_WIDTH;
    }
}

int mvgroupeddatasetobject::EditSourceDataSet(TWindow* parent) {
    mvstring caption;
    TDC noDevice(nullptr);
    if (sourceMode == SOURCE_RAW_DATA && raw_ != nullptr) {
        if (raw_->Edit(parent, caption) != IDOK) {
            return 0;
        }
        name = raw_->GetName();
        // The flags are worked out afresh from the headers; a label whose header is no longer used
        // keeps its last text.
        labelSources = 0;
        if ((raw_->headerFlags & mvrawdatasetobject::HEADER_AS_X_LABEL) != 0) {
            xLabel = raw_->xLabel;
            labelSources |= LABEL_X_FROM_SOURCE;
        }
        if ((raw_->headerFlags & mvrawdatasetobject::HEADER_AS_NAME) != 0) {
            // Comes after the name was taken from the set above, so a column header marked as the
            // name wins.
            name = raw_->xLabel;
        }
        // TakeSource removes this set from the raw set's dependants, so this call does not stand
        // in for rebuilding its own classes. EditAndRefresh does that afterwards.
        raw_->RecalculateDependents(&noDevice, 0);
        return 1;
    }
    if (sourceMode == SOURCE_XF_TABLE && table_ != nullptr) {
        if (table_->Edit(parent, caption) != IDOK) {
            return 0;
        }
        labelSources = 0;
        if ((table_->xHeaderFlags & mvxfrawdatasetobject::HEADER_AS_LABEL) != 0) {
            xLabel = table_->xLabel;
            labelSources |= LABEL_X_FROM_SOURCE;
        }
        if ((table_->xHeaderFlags & mvxfrawdatasetobject::HEADER_AS_NAME) != 0) {
            name = table_->xLabel;
        }
        if ((table_->fHeaderFlags & mvxfrawdatasetobject::HEADER_AS_LABEL) != 0) {
            frequencyLabel = table_->fLabel;
            labelSources |= LABEL_F_FROM_SOURCE;
        }
        return 1;
    }
    return 0;
}

int mvgroupeddatasetobject::EditAndRefresh(TWindow* parent) {
    mvstring caption;
    if (Edit(parent, caption) != IDOK) {
        return 0;
    }
    // The classes come first, then the dependants that read them.
    Recalculate();
    TDC noDevice(nullptr);
    RecalculateDependents(&noDevice, 0);
    if (box_ != nullptr) {
        box_->variableLabel = xLabel;
    }
    return 1;
}

void mvgroupeddatasetobject::ApplyDialogData(const mvgroupeddatasettransferbuffer& transfer) {
    const mvstring separator = ListSeparator();
    name = transfer.name;
    if (transfer.byBoundaries != 0) {
        groupingKind = GROUP_BY_BOUNDARIES;
        // A list of boundaries has no common width to animate.
        flags_ &= ~FLAG_ANIMATABLE;
    } else {
        groupingKind = transfer.integers != 0 ? GROUP_INTEGERS : GROUP_BY_WIDTH;
        flags_ |= FLAG_ANIMATABLE;
    }
    classStart = LeadingNumber(transfer.minimum);
    classEnd = LeadingNumber(transfer.maximum);
    classWidth = LeadingNumber(transfer.width);
    includeExtraClass = transfer.includeExtraClass == BST_CHECKED;
    integerRangeText = mvstring(transfer.integerRange);
    // Tabs, as between cells copied from a spreadsheet, become the separator on which the lists
    // are later split.
    boundariesText = ReplaceTabs(transfer.boundaries, separator);
    frequenciesText = ReplaceTabs(transfer.frequencies, separator);
    discrete = transfer.discrete == BST_CHECKED ? 1 : 0;
    unit = LeadingNumber(transfer.unit);
    if (transfer.useRawData == BST_CHECKED) {
        sourceMode = SOURCE_RAW_DATA;
    } else if (transfer.useXfTable == BST_CHECKED) {
        sourceMode = SOURCE_XF_TABLE;
        // The table's rows fix the limits, so there is no width to animate. This must follow the
        // grouping choice above, which may just have set the flag.
        flags_ &= ~FLAG_ANIMATABLE;
    } else {
        sourceMode = SOURCE_CLASSES;
    }
}

void mvgroupeddatasetobject::RebuildClasses() {
    if (sourceMode != SOURCE_CLASSES) {
        BuildClassesFromSource();
        return;
    }
    // Cleared first, so that settings which give no classes leave the set empty and not with its
    // old classes.
    classes_.clear();
    if (groupingKind == GROUP_INTEGERS) {
        // Must come before the count, which is worked out from the start, end and width that this
        // sets.
        ReadIntegerRange();
    }
    const int count = ClassCountWanted(false);
    if (count <= 0) {
        return;
    }
    std::vector<mvgroupeddataclass> classes = ClassBounds(count);
    // The items are views into frequenciesText, so that text must not change while they are in
    // use.
    const std::vector<std::u16string_view> items = SplitAt(frequenciesText.View(), ListSeparator().View());
    for (size_t i = 0; i < classes.size(); ++i) {
        // Missing frequencies become 0 and surplus ones are ignored: three classes with two items,
        // 4 and 7, get 4, 7 and 0. CheckClasses reports the mismatch.
        classes[i].frequency = i < items.size() ? LeadingInteger(items[i]) : 0;
    }
    classes_ = std::move(classes);
}

// Counting sorts the values once and finds each class's share by binary
// search, with the raw data set's rule that a value on a boundary counts
// in the class above it.
void mvgroupeddatasetobject::BuildClassesFromSource() {
    if (sourceMode == SOURCE_RAW_DATA && raw_ != nullptr) {
        classes_.clear();
        if (groupingKind == GROUP_INTEGERS) {
            ReadIntegerRange();
        }
        const int count = ClassCountWanted(true);
        if (count <= 0) {
            return;
        }
        std::vector<double> values = raw_->ValidValues();
        for (double& value : values) {
            // Lifts a value that rounding left just under its boundary. With start 0 and width
            // 0.1, the seventh boundary is computed as 0.7000000000000001; a raw 0.7 lies below it
            // and would fall into the class beneath.
            value += DBL_EPSILON;
        }
        std::sort(values.begin(), values.end());
        std::vector<mvgroupeddataclass> classes = ClassBounds(count);
        for (mvgroupeddataclass& c : classes) {
            // A class whose bounds are equal or reversed keeps the frequency 0; the subtraction
            // could otherwise go negative.
            if (c.lower < c.upper) {
                // Each search gives the number of values below a bound, so the difference counts
                // those from lower up to, but not including, upper. For sorted values 1, 2, 2, 3
                // the class [2, 3) gets 3 - 1 = 2.
                c.frequency = static_cast<int32_t>(std::lower_bound(values.begin(), values.end(), c.upper) -
                                                   std::lower_bound(values.begin(), values.end(), c.lower));
            }
        }
        classes_ = std::move(classes);
    } else if (sourceMode == SOURCE_XF_TABLE && table_ != nullptr) {
        classes_.clear();
        const int rows = table_->GetCount();
        // The classes stay empty here, and CheckClasses answers BAD_CLASS_WIDTH for the same
        // condition.
        if (rows - 1 > MaxClasses) {
            return;
        }
        // Each row's x is closed by the next row's, so four rows make at most three classes and
        // the last row's frequency is not used.
        for (int i = 0; i + 1 < rows; ++i) {
            const int frequency = table_->GetFrequency(i);
            // A row with a negative frequency makes no class, which leaves a gap between its
            // neighbours.
            if (frequency >= 0) {
                classes_.emplace_back(table_->GetX(i), table_->GetX(i + 1), frequency);
            }
        }
    }
}

int mvgroupeddatasetobject::CheckClasses(int* difference) const {
    // The negated comparison also refuses a NaN limit.
    if (!(classEnd > classStart)) {
        return MINIMUM_NOT_BELOW_MAXIMUM;
    }
    // Table classes do not depend on the width settings, so the rows are counted instead;
    // otherwise a negative count means above MaxClasses.
    const bool tooMany = sourceMode == SOURCE_XF_TABLE
                             ? table_ != nullptr && table_->GetCount() - 1 > MaxClasses
                             : ClassCountWanted(sourceMode != SOURCE_CLASSES) < 0;
    if (!(classWidth > 0) || classEnd - classStart < classWidth || tooMany) {
        return BAD_CLASS_WIDTH;
    }
    if (sourceMode == SOURCE_CLASSES) {
        const std::u16string_view text = frequenciesText.View();
        // Items are separators plus one, except that an empty text has none and not one.
        const int items = text.empty() ? 0 : static_cast<int>(CountOf(text, ListSeparator().View())) + 1;
        // The difference is positive when frequencies are missing: five classes with three items
        // give 2.
        if (items != GetClassCount()) {
            if (difference != nullptr) {
                *difference = GetClassCount() - items;
            }
            return FREQUENCY_COUNT_MISMATCH;
        }
    }
    // Compares lower limits alone. In a boundaries list each upper limit is the next class's lower
    // one, so the last upper limit is left for the test that follows.
    for (size_t i = 1; i < classes_.size(); ++i) {
        if (!(classes_[i].lower > classes_[i - 1].lower)) {
            return LIMITS_NOT_ASCENDING;
        }
    }
    if (!classes_.empty() && classes_.back().lower > classes_.back().upper) {
        return LIMITS_NOT_ASCENDING;
    }
    // The least value may lie on the first limit, but the greatest must be below the last, because
    // upper limits are exclusive. Values up to 100 fail with classes 0 to 100 by 10; the extra
    // class [100, 110) takes them in.
    if (sourceMode == SOURCE_RAW_DATA && raw_ != nullptr && raw_->GetValidCount() > 0 &&
        (classes_.empty() || classes_.front().lower > raw_->GetMinimum() ||
         !(classes_.back().upper > raw_->GetMaximum()))) {
        return VALUES_OUTSIDE_CLASSES;
    }
    return 1;
}

// Helpers

int mvgroupeddatasetobject::ClassCountWanted(bool fromSource) const {
    if (groupingKind == GROUP_BY_BOUNDARIES) {
        // Six boundaries have five separators between them and bound five classes.
        const size_t separators = CountOf(boundariesText.View(), ListSeparator().View());
        return separators > static_cast<size_t>(MaxClasses) ? -1 : static_cast<int>(separators);
    }
    if (!(classWidth > 0)) {
        return 0;
    }
    const double steps = (classEnd - classStart) / classWidth;
    // Both forms count one class beyond the range. They differ on an uneven range: 0 to 95 by 10
    // is 9.5 steps, giving 11 when rounded for typed data and 10 when truncated for a source.
    double count = fromSource ? std::trunc(steps + 1.0) : std::floor(steps + 1.5);
    // Takes off the class beyond the end, so 0 to 100 by 10 gives 10 classes. Integer ranges keep
    // it, since 0-6 needs [6, 7) for the value 6.
    if (groupingKind == GROUP_BY_WIDTH && !includeExtraClass) {
        count -= 1.0;
    }
    // Tested while still a double: a NaN or huge count is caught here, as converting it to int
    // would be undefined.
    if (!(count <= MaxClasses)) {
        return -1;
    }
    return count > 0 ? static_cast<int>(count) : 0;
}

void mvgroupeddatasetobject::ReadIntegerRange() {
    integerRangeText = WithoutSpaces(integerRangeText);
    // The view is taken after the spaces are removed, because the assignment above replaces the
    // text it points into.
    const std::u16string_view text = integerRangeText.View();
    // The search starts at the second character so that a leading minus stays a sign: "-3-6" gives
    // -3 and 6, and "-5--2" gives -5 and -2.
    const size_t dash = text.size() > 1 ? text.find(u'-', 1) : std::u16string_view::npos;
    classStart = LeadingNumber(text.substr(0, dash));
    // Without a dash the whole text is the start and the end is 0.
    classEnd = dash != std::u16string_view::npos ? LeadingNumber(text.substr(dash + 1)) : 0.0;
    classWidth = 1.0;
}

std::vector<mvgroupeddataclass> mvgroupeddatasetobject::ClassBounds(int count) {
    std::vector<mvgroupeddataclass> classes;
    classes.reserve(static_cast<size_t>(count));
    if (groupingKind == GROUP_BY_BOUNDARIES) {
        boundariesText = WithoutSpaces(boundariesText);
        const std::vector<std::u16string_view> items = SplitAt(boundariesText.View(), ListSeparator().View());
        // Neighbouring items are paired, so 0, 40, 50 gives [0, 40) and [40, 50).
        for (int i = 0; i < count && static_cast<size_t>(i) + 1 < items.size(); ++i) {
            classes.emplace_back(LeadingNumber(items[static_cast<size_t>(i)]),
                                 LeadingNumber(items[static_cast<size_t>(i) + 1]), 0);
        }
        return classes;
    }
    for (int i = 0; i < count; ++i) {
        // Multiplied out from the start instead of adding widths up, so rounding errors do not
        // accumulate.
        const double lower = classStart + i * classWidth;
        // The cap lets the extra class reach one width past the end, and no further.
        classes.emplace_back(lower, std::min(lower + classWidth, classEnd + classWidth), 0);
    }
    return classes;
}

// The source set is held as a dependant, so that the dependency walks (and
// the readers' ring checks) see what this set owns. A source that was made
// a dependant of this set lets go of it first; one that still leads back
// to this set (only a damaged file makes one) is not taken, as the two
// would keep each other alive.
void mvgroupeddatasetobject::TakeSource(mvaxisobject* source) {
    // The object's type decides, not sourceMode: in the stored record the parent comes before the
    // mode, so the mode may not be known yet.
    auto* raw = dynamic_cast<mvrawdatasetobject*>(source);
    auto* table = dynamic_cast<mvxfrawdatasetobject*>(source);
    if (raw == nullptr && table == nullptr) {
        return;
    }
    source->GetChildren().GetInstance()->RemoveObject(this, mvdoublelistinstance::KeepObject);
    if (source->LeadsTo(*this)) {
        return;
    }
    // Only a source of the same kind is replaced; one of the other kind stays held.
    mvaxisobject* old = raw != nullptr ? static_cast<mvaxisobject*>(raw_) : table_;
    if (old == source) {
        return;
    }
    if (old != nullptr) {
        RemoveChild(old);
    }
    // A source that is already among the dependants must not be added a second time.
    if (children_.GetInstance()->IndexOf(source, 0) < 0) {
        AddChild(source);
    }
    if (raw != nullptr) {
        raw_ = raw;
    } else {
        table_ = table;
    }
}

mvparameteranimationdialog* mvgroupeddatasetobject::MakeAnimationWindow() {
    // The window works on animationTexts through its address, and ApplyAnimationTexts reads what
    // was entered there.
    return new mvparameteranimationdialog(this, nullptr, &animationTexts);
}

// Persistence
//
// Record, version 3:
//   word32 4, the mvaxisobject part (its parent is the source set)
//   name: mvstring, embedded
//   class start, class end, class width, width step: doubles
//   integer range, boundaries and frequencies texts: mvstring, embedded
//   discrete: word32; unit: double; grouping kind, source mode: word32
//   include extra class: word32 0 or 1
//   the animation window: word32 1 and its record, or word32 0
// Version 2 has no animation window; version 1 neither the extra-class
// word (left clear). The labels, the label sources and the animation texts
// are not stored, nor the classes: they are rebuilt after reading. Any
// other version fails with PS_UNKNOWN_VERSION.

void mvgroupeddatasetobject::Streamer::Write(opstream& os) const {
    const mvgroupeddatasetobject& data = *GetObject();
    WriteBaseObject<mvaxisobject>(&data, os);
    WriteEmbeddedObject(os, data.name);
    // The order of these and the following values is the file format; Read must take them in the
    // same order.
    for (double value : {data.classStart, data.classEnd, data.classWidth, data.widthStep}) {
        os.writeDouble(value);
    }
    WriteEmbeddedObject(os, data.integerRangeText);
    WriteEmbeddedObject(os, data.boundariesText);
    WriteEmbeddedObject(os, data.frequenciesText);
    os.writeWord32(static_cast<uint32_t>(data.discrete));
    os.writeDouble(data.unit);
    os.writeWord32(static_cast<uint32_t>(data.groupingKind));
    os.writeWord32(static_cast<uint32_t>(data.sourceMode));
    os.writeWord32(data.includeExtraClass ? 1 : 0);
    data.animation_.Write(os);
}

int mvgroupeddatasetobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Checked before anything is read, since the layout of an unknown version cannot be relied on.
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvgroupeddatasetobject& data = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&data, is) != PS_OK) {
        return is.result();
    }
    // A source refused as a ring (a damaged file) keeps no link to this set.
    for (mvaxisobject* source :
         {static_cast<mvaxisobject*>(data.raw_), static_cast<mvaxisobject*>(data.table_)}) {
        if (source != nullptr) {
            source->GetChildren().GetInstance()->RemoveObject(&data, mvdoublelistinstance::KeepObject);
        }
    }
    ReadEmbeddedObject(is, data.name);
    data.classStart = is.readDouble();
    data.classEnd = is.readDouble();
    data.classWidth = is.readDouble();
    data.widthStep = is.readDouble();
    ReadEmbeddedObject(is, data.integerRangeText);
    ReadEmbeddedObject(is, data.boundariesText);
    ReadEmbeddedObject(is, data.frequenciesText);
    data.discrete = static_cast<int32_t>(is.readWord32());
    data.unit = is.readDouble();
    data.groupingKind = static_cast<int32_t>(is.readWord32());
    data.sourceMode = static_cast<int32_t>(is.readWord32());
    // For version 1 the word is not there, and reading it would take bytes that belong to whatever
    // follows.
    if (classVersion >= 2) {
        data.includeExtraClass = is.readWord32() != 0;
    }
    // Stops before classes are built from settings that were only partly read.
    if (!is.good()) {
        return is.result();
    }
    // Needs the source set and all the settings above, so it cannot come earlier.
    data.RebuildClasses();
    if (classVersion >= 3) {
        // The callback lets the slot make a window tied to this set when the record holds one.
        data.animation_.Read(is, [&data] { return data.MakeAnimationWindow(); });
    }
    return is.result();
}

REGISTER_STREAMABLE(mvgroupeddatasetobject);
REGISTER_OBJECT_TYPE(mvgroupeddatasetobject, mvgroupeddatasetobject::TypeId);
