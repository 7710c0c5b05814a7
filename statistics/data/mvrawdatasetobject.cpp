/*
 * Holds a column of numbers with validity codes, works out statistics over the valid ones, edits
 * the column in bulk and stores it in a stream. The figures computed from values go through
 * ValidValues, which drops invalid entries in one place. Edits that need memory fill a new vector
 * first and move it into entries_ when it is complete, so a failed allocation leaves the data as
 * they were. The dialog opened by Edit changes this same object by reference. Drawing a sample
 * needs a distribution first, from SelectDistribution, SetDistribution or a read, and transforming
 * needs a page in grid_.
 */
#include "statistics/data/mvrawdatasetobject.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>
#include <new>
#include <utility>

#include "core/mvrecordbounds.h"
#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvvalidatedvalue.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpressionresults.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/random.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvdatasort.h"
#include "statistics/data/mvrawdatasetdialog.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include "ui/mvselectdistributiondialog.h"

namespace {

// With this default, ApplyTransformation turns a value of 5 into 2·5 - 3 = 7.
constexpr const char16_t* DefaultTransformation = u"2x-3";
// Details text flags.
// Entry error codes of a transformation that does not parse.
constexpr int InvalidCharacter = -101;
constexpr int MissingBracket = -103;
constexpr int InvalidEntry = -119;

// The kinds of "Select Probability Distribution", in the order of its buttons.
constexpr int32_t DistributionChoices[mvselectdistributiondialog::ChoiceCount] = {258, 259, 260, 261,
                                                                                  262, 264, 263, 265};

// The generator is seeded once a process, so samples drawn within one
// second differ.
void SeedOnce() {
    // The initialiser of a local static runs on the first call only, so later calls cannot restart
    // the sequence. The bool carries no information; it exists to make the lambda run.
    static const bool seeded = [] {
        mvsrand(static_cast<unsigned int>(std::time(nullptr)));
        return true;
    }();
    (void)seeded;
}

} // namespace

// Construction

mvrawdatasetobject::mvrawdatasetobject()
    : name(mvstring::LoadLanguageText(NameStringId)), xLabel(mvstring::LoadLanguageText(XLabelStringId)),
      transformation(DefaultTransformation) {
    // ApplyTransformation hands GetInternalForm to the parser, so the default, written as a user
    // would type it, is converted here.
    transformation.ToInternalForm();
}

// Loads no language texts, because Read fills the name, the transformation and, from version 2 on,
// the x label.
mvrawdatasetobject::mvrawdatasetobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Defined here because the header only forward declares mvdistributionbaseobject, and deleting it
// through the unique_ptr needs the complete type.
mvrawdatasetobject::~mvrawdatasetobject() = default;

// Overridden operations

int mvrawdatasetobject::Edit(TWindow* parent, mvstring& /*caption*/) {
    // The record carries the settings that wait for OK. The values are not in it, since the dialog
    // gets *this and edits the entries directly.
    mvrawdatasetdialog::mvtransfer transfer;
    transfer.transformation = transformation;
    transfer.sampleSize = mvequationstring(mvstring(sampleSize));
    transfer.useAsName = (headerFlags & HEADER_AS_NAME) != 0 ? BST_CHECKED : BST_UNCHECKED;
    transfer.useAsLabel = (headerFlags & HEADER_AS_X_LABEL) != 0 ? BST_CHECKED : BST_UNCHECKED;
    // Copies at most 254 characters. The array starts zeroed and holds 255, so a terminator
    // remains after the longest copy.
    std::copy_n(name.GetText(), std::min(name.GetLength(), mvrawdatasetdialog::NameLimit - 1), transfer.name);
    mvrawdatasetdialog dialog(*this, parent, &transfer,
                              grouped ? mvrawdatasetdialog::GroupedResourceId
                                      : mvrawdatasetdialog::UngroupedResourceId);
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    transformation = transfer.transformation;
    sampleSize = SampleSizeOf(transfer.sampleSize.View());
    // Rebuilds the flags from the two check boxes alone; any other bit in headerFlags is dropped.
    headerFlags = (transfer.useAsName == BST_CHECKED ? HEADER_AS_NAME : 0) |
                  (transfer.useAsLabel == BST_CHECKED ? HEADER_AS_X_LABEL : 0);
    // Only the ungrouped template has a name edit, so a grouped data set keeps its name.
    if (!grouped) {
        name = mvstring(transfer.name);
    }
    return IDOK;
}

mvstring mvrawdatasetobject::GetDetailsText(int flags) {
    // The page supplies the precision for the mean and the deviation, so without one there is
    // nothing to format.
    if (grid_ == nullptr) {
        return {};
    }
    const bool rightToLeft = (flags & DETAILS_RIGHT_TO_LEFT) != 0;
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    mvstring text;
    if ((flags & DETAILS_NO_NAME) == 0) {
        text = name + mvstring(u": ");
    }
    // The count shown is that of the valid entries, the same ones the mean and deviation use, not
    // GetCount. For right-to-left text, n and s become Arabic letters, while m stays and gets a
    // right-to-left mark.
    text += mvstring(rightToLeft ? u"\u0646=" : u"n=") + mvstring(GetValidCount()) + separator;
    text += mvstring(rightToLeft ? u"m\u200F=" : u"m=") + mvstring(GetMean(), grid_->precision) + separator;
    text += mvstring(rightToLeft ? u"\u0639=" : u"s=") + mvstring(GetStandardDeviation(), grid_->precision);
    return text;
}

// Statistics

int mvrawdatasetobject::GetValidCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const mventry& entry) { return entry.IsValid(); }));
}

double mvrawdatasetobject::GetValue(int i) {
    return i >= 0 && i < GetCount() ? entries_[static_cast<size_t>(i)].value : 0.0;
}

bool mvrawdatasetobject::IsValid(int i) const {
    return i >= 0 && i < GetCount() && entries_[static_cast<size_t>(i)].IsValid();
}

double mvrawdatasetobject::GetMinimum() const {
    const std::vector<double> values = ValidValues();
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// Filtering matters most here: an empty cell holds the largest double and would otherwise always
// be the maximum.
double mvrawdatasetobject::GetMaximum() const {
    const std::vector<double> values = ValidValues();
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

double mvrawdatasetobject::GetMean() const {
    const std::vector<double> values = ValidValues();
    double sum = 0.0;
    for (double value : values) {
        sum += value;
    }
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// Takes the mean of the squares less the square of the mean, divided by n and not n - 1. For 2, 4,
// 6 the squares add up to 56, so 56/3 - 16 = 2.667 and the result is 1.633.
double mvrawdatasetobject::GetStandardDeviation() const {
    const std::vector<double> values = ValidValues();
    if (values.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    double squares = 0.0;
    for (double value : values) {
        sum += value;
        squares += value * value;
    }
    const double n = static_cast<double>(values.size());
    const double mean = sum / n;
    // Rounding can leave the difference a little below 0 for equal values.
    return std::sqrt(std::max(squares / n - mean * mean, 0.0));
}

int mvrawdatasetobject::CountInRange(double lo, double hi) const {
    int count = 0;
    for (double value : ValidValues()) {
        const double shifted = value + DBL_EPSILON;
        count += lo <= shifted && shifted < hi ? 1 : 0;
    }
    return count;
}

// An empty column gives false, but a column holding only invalid entries gives true, because the
// loop finds nothing to reject.
bool mvrawdatasetobject::AreAllValuesIntegers() const {
    if (entries_.empty()) {
        return false;
    }
    for (double value : ValidValues()) {
        // The range is tested before the cast, since converting a double outside 32 bits to an
        // integer is undefined. Written as a negation, the test also rejects NaN, for which both
        // comparisons are false.
        if (!(value >= INT_MIN && value <= INT_MAX) ||
            value != static_cast<double>(static_cast<int32_t>(value))) {
            return false;
        }
    }
    return true;
}

// Sorts its own copy, so the stored order stays. The position counts from 1: for 1, 2, 3, 4 the
// lower quartile is at 5 · 0.25 = 1.25, a quarter of the way from the first value to the second,
// which gives 1.25. Any argument other than LOWER_QUARTILE or MEDIAN gives the upper quartile.
double mvrawdatasetobject::GetQuartile(int which) const {
    std::vector<double> values = ValidValues();
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const double n = static_cast<double>(values.size());
    const double position = which == LOWER_QUARTILE ? (n + 1) * 0.25
                            : which == MEDIAN       ? (n + 1) * 0.5
                                                    : (n + 1) * 0.25 * 3;
    const double whole = std::floor(position);
    const double fraction = position - whole;
    const int last = static_cast<int>(values.size()) - 1;
    // Holds the index within the values, as short columns put the position outside them. With one
    // value the lower position is 0.5, so whole - 1 is -1; both neighbours become that single
    // value and it is the result.
    const auto index = [last](double k) {
        return static_cast<size_t>(std::max(std::min(k, double(last)), 0.0));
    };
    const double below = values[index(whole - 1)];
    const double above = values[index(whole)];
    return below + fraction * (above - below);
}

// Stops at the first character that is not a digit, so "250 items" gives 250, while an empty text
// or a leading sign or space gives 0.
int32_t mvrawdatasetobject::SampleSizeOf(std::u16string_view text) {
    int32_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') {
            break;
        }
        // Limiting at each digit, not at the end, keeps the product small: value never exceeds
        // 10000, so the next step reaches at most 100009 and cannot overflow however long the text
        // is.
        value = std::min(value * 10 + (c - u'0'), MaxSampleSize);
    }
    return value;
}

// Editing

int mvrawdatasetobject::SetCount(int n) {
    try {
        // A negative count is taken as 0. The old entries are replaced, not resized, so no earlier
        // value survives.
        std::vector<mventry> entries(static_cast<size_t>(std::max(n, 0)));
        entries_ = std::move(entries);
    } catch (const std::bad_alloc&) {
        return MV_OUT_OF_MEMORY;
    }
    return MV_OK;
}

// Never grows the column: an index outside it is ignored, so SetCount has to make room first.
void mvrawdatasetobject::SetEntry(int i, double value, int32_t code) {
    if (i >= 0 && i < GetCount()) {
        entries_[static_cast<size_t>(i)] = {value, code};
    }
}

void mvrawdatasetobject::SortValues() {
    if (GetCount() > 1) {
        QuickSortDataEntries(entries_, 0, GetCount() - 1, [](const mventry& entry) { return entry.value; });
    }
}

int mvrawdatasetobject::StoreBackup() {
    // The earlier backup is given up before the copy starts, so it does not survive a failed one.
    // The entries themselves are only read.
    backup_.clear();
    try {
        backup_ = entries_;
    } catch (const std::bad_alloc&) {
        return MV_OUT_OF_MEMORY;
    }
    return MV_OK;
}

int mvrawdatasetobject::InsertBackup(int at) {
    at = std::max(at, 0);
    // The column never shrinks. With 3 entries and a backup of 4 written at index 2, end is max(3,
    // 2 + 4) = 6: entries 0 and 1 stay and 2 to 5 come from the backup. Written at index 5
    // instead, end is 9 and indexes 3 and 4 become empty cells.
    const size_t end = std::max(entries_.size(), static_cast<size_t>(at) + backup_.size());
    if (end < 1) {
        return MV_OK;
    }
    try {
        std::vector<mventry> entries = entries_;
        entries.resize(end, mventry{EmptyValue, EmptyCellCode});
        std::copy(backup_.begin(), backup_.end(), entries.begin() + at);
        entries_ = std::move(entries);
    } catch (const std::bad_alloc&) {
        return MV_OUT_OF_MEMORY;
    } catch (const std::length_error&) {
        return MV_OUT_OF_MEMORY;
    }
    return MV_OK;
}

int mvrawdatasetobject::AppendSample() {
    // Added in 64 bits so that the sum cannot overflow before it is tested.
    const int64_t total = static_cast<int64_t>(GetCount()) + sampleSize;
    if (distribution_ == nullptr || total <= 0 || sampleSize <= 0) {
        return 0;
    }
    try {
        std::vector<mventry> entries = entries_;
        entries.reserve(static_cast<size_t>(total));
        SeedOnce();
        for (int32_t i = 0; i < sampleSize; ++i) {
            // Code 0 marks a drawn value as valid. The reserve above covers the whole sample, so
            // the loop does not reallocate.
            entries.push_back({distribution_->GetRandomValue(), 0});
        }
        entries_ = std::move(entries);
    } catch (const std::bad_alloc&) {
        return MV_OUT_OF_MEMORY;
    }
    return MV_OK;
}

int mvrawdatasetobject::ApplyTransformation() {
    if (grid_ == nullptr) {
        return 0;
    }
    mvevaluator evaluator;
    evaluator.SetAngleMode(grid_->angleUnit, true);
    evaluator.SetMainVariableName(mvstring(u"x"));
    // The expression is parsed once, before any entry is touched; a text that does not parse
    // therefore returns with the column unchanged.
    const int parsed = evaluator.Parse(transformation.GetInternalForm());
    if (parsed != mvexpressionresults::ParseOk) {
        return TransformationParseError(parsed);
    }
    // Validity codes are left alone, so an empty cell stays invalid after the transformation.
    for (mventry& entry : entries_) {
        double value = 0.0;
        evaluator.Evaluate(&value, entry.value);
        entry.value = grid_->ZeroIfNegligible(value, mvgrid::KIND_X);
    }
    return MV_OK;
}

int mvrawdatasetobject::SelectDistribution(TWindow* parent) {
    mvselectdistributiondialog::mvtransfer transfer;
    if (distribution_ != nullptr) {
        for (int i = 0; i < mvselectdistributiondialog::ChoiceCount; ++i) {
            // Checks the button of the present kind. Buttons and type ids are matched through the
            // table because its order is not numeric: 264 comes before 263.
            transfer.states[i] = DistributionChoices[i] == distribution_->GetTypeId() ? 1 : 0;
        }
    }
    mvselectdistributiondialog dialog(parent, &transfer);
    if (dialog.Execute() == IDOK) {
        for (int i = 0; i < mvselectdistributiondialog::ChoiceCount; ++i) {
            if (transfer.states[i] == 0) {
                continue;
            }
            // A new object is made even when the present kind is chosen again, so the old
            // distribution and its parameters are replaced. Cancel skips this and keeps it.
            mvaxisobject* made = CreateObjectOfType(DistributionChoices[i]);
            auto* chosen = dynamic_cast<mvdistributionbaseobject*>(made);
            // An object of another class is deleted here, since nothing else owns it.
            // SetDistribution then receives null, which also removes the previous distribution.
            if (chosen == nullptr) {
                delete made;
            }
            SetDistribution(chosen);
            break;
        }
    }
    return distribution_ != nullptr ? distribution_->GetTypeId() : -1;
}

void mvrawdatasetobject::EditDistribution(TWindow* parent) {
    if (distribution_ == nullptr) {
        return;
    }
    mvstring caption;
    if (distribution_->Edit(parent, caption) == IDOK) {
        distribution_->Recalculate();
    }
}

// Call this only for a failed parse: ParseOk has no case of its own and would come out as the
// general entry error.
int mvrawdatasetobject::TransformationParseError(int result) {
    switch (result) {
    case mvexpressionresults::ParseUnknownCharacter:
        return InvalidCharacter;
    case mvexpressionresults::ParseUnbalancedBracket:
        return MissingBracket;
    case mvexpressionresults::OutOfMemory:
        return MV_OUT_OF_MEMORY;
    default:
        return InvalidEntry;
    }
}

// The mvaxisobject part is not copied either. The distribution has a single owner, so this object
// keeps whichever one it had.
mvrawdatasetobject& mvrawdatasetobject::CopyDataFrom(const mvrawdatasetobject& other) {
    name = other.name;
    xLabel = other.xLabel;
    transformation = other.transformation;
    sampleSize = other.sampleSize;
    headerFlags = other.headerFlags;
    grouped = other.grouped;
    entries_ = other.entries_;
    backup_ = other.backup_;
    return *this;
}

void mvrawdatasetobject::SetDistribution(mvdistributionbaseobject* distribution) {
    // Deletes the previous distribution, so pointers taken from GetDistribution end here. The
    // argument must not be the one already held, or it would be deleted while still in use.
    distribution_.reset(distribution);
    if (distribution_ != nullptr) {
        // The page is set before Recalculate, so that the distribution has it while it
        // recalculates.
        distribution_->SetAxis(grid_);
        distribution_->Recalculate();
    }
}

// Helpers

std::vector<double> mvrawdatasetobject::ValidValues() const {
    std::vector<double> values;
    // The count of all entries is the upper limit, so the loop never reallocates.
    values.reserve(entries_.size());
    for (const mventry& entry : entries_) {
        if (entry.IsValid()) {
            values.push_back(entry.value);
        }
    }
    return values;
}

// Persistence
//
// Record, version 2:
//   word32 4, the mvaxisobject part
//   name, x label: mvstring, embedded
//   count, sample size: word32 (a sample size above MaxSampleSize, the
//     dialog's limit, fails the read)
//   transformation: mvequationstring, embedded
//   grouped: word32 1 or 0
//   count entries: mvvalidatedvalue, embedded
//   word32 1 and the generating distribution (its type id as word32, then
//   its record embedded), or word32 0 for none
// Version 1 has no x label and no grouped word, and its entries are bare
// doubles, each valid. Header flags and the backup are not stored. Any
// other version fails with PS_UNKNOWN_VERSION and changes nothing; a
// distribution type id the factory cannot make fails with -204.

void mvrawdatasetobject::Streamer::Write(opstream& os) const {
    // The order of these writes must match Read step by step, as the record has no field names. A
    // change of layout needs a new version number and a branch in Read.
    const mvrawdatasetobject& data = *GetObject();
    WriteBaseObject<mvaxisobject>(&data, os);
    WriteEmbeddedObject(os, data.name);
    WriteEmbeddedObject(os, data.xLabel);
    os.writeWord32(static_cast<uint32_t>(data.GetCount()));
    os.writeWord32(static_cast<uint32_t>(data.sampleSize));
    WriteEmbeddedObject(os, data.transformation);
    os.writeWord32(data.grouped ? 1 : 0);
    for (const mventry& entry : data.entries_) {
        WriteEmbeddedObject(os, mvvalidatedvalue(entry.value, entry.code));
    }
    os.writeWord32(data.distribution_ != nullptr ? 1 : 0);
    if (data.distribution_ != nullptr) {
        os.writeWord32(static_cast<uint32_t>(data.distribution_->GetTypeId()));
        WriteEmbeddedObject(os, *data.distribution_);
    }
}

int mvrawdatasetobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvrawdatasetobject& data = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&data, is) != PS_OK) {
        return is.result();
    }
    ReadEmbeddedObject(is, data.name);
    if (classVersion >= 2) {
        ReadEmbeddedObject(is, data.xLabel);
    }
    // Count, sample size, grouped and entries go into locals first and reach the object once all
    // have been read. The name, label and transformation are read straight into it.
    const uint32_t count = is.readWord32();
    const int32_t sampleSize = mvReadCountUpTo(is, MaxSampleSize);
    ReadEmbeddedObject(is, data.transformation);
    // Version 1 has no such word, so the object keeps the setting it already has.
    bool grouped = data.grouped;
    if (classVersion >= 2) {
        grouped = is.readWord32() != 0;
    }
    // An embedded entry is at least its frame and 16 bytes; a bare one 8.
    if (!is.good() || !is.checkCount(count, classVersion >= 2 ? 16 : 8)) {
        return is.result();
    }
    // Allocated only after checkCount has compared the count with the stream, so a damaged count
    // does not ask for a huge block.
    std::vector<mventry> entries(count);
    for (mventry& entry : entries) {
        if (classVersion >= 2) {
            mvvalidatedvalue value;
            ReadEmbeddedObject(is, value);
            entry = {value.value, value.code};
        } else {
            entry = {is.readDouble(), 0};
        }
    }
    if (!is.good()) {
        return is.result();
    }
    data.sampleSize = sampleSize;
    data.grouped = grouped;
    data.entries_ = std::move(entries);
    if (is.readWord32() == 0 || !is.good()) {
        return is.result();
    }
    const auto typeId = static_cast<int32_t>(is.readWord32());
    // The id is tested before the factory runs, so an id of some other object type in the record
    // creates nothing.
    mvaxisobject* made = is.good() && IsDistributionType(typeId) ? CreateObjectOfType(typeId) : nullptr;
    auto* distribution = dynamic_cast<mvdistributionbaseobject*>(made);
    if (distribution == nullptr) {
        delete made;
        // An error the stream already has is kept; the type error is set only when reading itself
        // went well.
        if (is.good()) {
            is.setError(MV_UNKNOWN_OBJECT_TYPE);
        }
        return is.result();
    }
    // Ownership is taken before the record is read, so the distribution is freed with the data set
    // even if that read fails.
    data.distribution_.reset(distribution);
    ReadEmbeddedObject(is, *distribution);
    return is.result();
}

REGISTER_STREAMABLE(mvrawdatasetobject);
REGISTER_OBJECT_TYPE(mvrawdatasetobject, mvrawdatasetobject::TypeId);
